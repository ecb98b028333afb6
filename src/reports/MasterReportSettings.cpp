#include "reports/MasterReportSettings.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/MasterReportSetting.h"
#include "ui/AppServices.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

// masterReportSettingForReport:toFileName:
std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileName(const QString &reportName,
                                                                            const QString &fileName)
{
    AppServices *services = AppServices::shared();
    std::shared_ptr<MasterData> master = services ? services->masterData() : nullptr;
    if (!master)
        return nullptr;
    auto setting = master->getMasterReportSettingForReportName(reportName);
    if (!setting) {
        setting = std::make_shared<MasterReportSetting>();
        setting->setReportName(reportName);
        setting->setScheduleSystemUserUUID(services->currentUserScheduleSystemUserUUID());
        const PrintInfo defaults = PrintInfo::shared();
        setting->setTopMargin(defaults.topMargin() / 72);
        setting->setBottomMargin(defaults.bottomMargin() / 72);
        setting->setLeftMargin(defaults.leftMargin() / 72);
        setting->setRightMargin(defaults.rightMargin() / 72);
        setting->insertIntoDatabase(master->database(), true);
    }
    PrintInfo info = PrintInfo::fromArchive(setting->printerSettings()).value_or(PrintInfo::shared());
    info.setMargins(setting->topMargin() * 72, setting->bottomMargin() * 72, setting->leftMargin() * 72,
                    setting->rightMargin() * 72);

    // The page layout panel with the margins beside it (inches).
    QDialog panel;
    panel.setObjectName(QStringLiteral("PageLayoutPanel"));
    panel.setWindowTitle(localized(QStringLiteral("Page Setup")));
    auto *layout = new QVBoxLayout(&panel);
    auto *form = new QFormLayout;
    auto *paper = new QComboBox(&panel);
    paper->setObjectName(QStringLiteral("cmbPaper"));
    paper->addItem(QStringLiteral("US Letter"), PrintInfo::letterPaperSize());
    paper->addItem(QStringLiteral("A4"), PrintInfo::a4PaperSize());
    paper->setCurrentIndex(info.paperSize() == PrintInfo::letterPaperSize() ? 0 : 1);
    form->addRow(localized(QStringLiteral("Paper:")), paper);
    QDoubleSpinBox *margins[4];
    const char *const names[4] = {"Top:", "Bottom:", "Left:", "Right:"};
    const qreal values[4] = {info.topMargin(), info.bottomMargin(), info.leftMargin(), info.rightMargin()};
    for (int i = 0; i < 4; ++i) {
        margins[i] = new QDoubleSpinBox(&panel);
        margins[i]->setObjectName(QStringLiteral("margin%1").arg(i));
        margins[i]->setRange(0, 3);
        margins[i]->setDecimals(2);
        margins[i]->setSingleStep(0.05);
        margins[i]->setValue(values[i] / 72);
        form->addRow(localized(QString::fromLatin1(names[i])), margins[i]);
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &panel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &panel, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
    layout->addWidget(buttons);
    if (ModalRunner::current().runDialog(&panel, QStringLiteral("PageLayoutPanel")) != QDialog::Accepted)
        return nullptr;

    info.setPaperSize(paper->currentData().toSizeF());
    info.setMargins(margins[0]->value() * 72, margins[1]->value() * 72, margins[2]->value() * 72,
                    margins[3]->value() * 72);
    setting->setTopMargin(margins[0]->value());
    setting->setBottomMargin(margins[1]->value());
    setting->setLeftMargin(margins[2]->value());
    setting->setRightMargin(margins[3]->value());
    setting->setPrinterSettings(info.archive());
    setting->save();
    info.setJobDisposition(PrintInfo::JobDisposition::Save);
    info.setSavingPath(fileName);
    PrintInfo::setShared(info);
    return setting;
}

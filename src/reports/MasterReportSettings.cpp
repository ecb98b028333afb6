#include "reports/MasterReportSettings.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/util/PageMarginsViewController.h"
#include "ui/AppServices.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileNameAskUser(const QString &reportName,
                                                                                   const QString &fileName,
                                                                                   bool askUser)
{
    AppServices *services = AppServices::shared();
    std::shared_ptr<MasterData> master = services ? services->masterData() : nullptr;
    if (!master)
        return nullptr;
    RecordList<MasterReportSetting> settings;
    master->retainMasterReportSettingForReportName(settings, reportName);
    std::shared_ptr<MasterReportSetting> setting = settings.isEmpty() ? nullptr : settings.front();
    master->releaseMasterReportSettingsAlsoDeleting(settings, false);
    std::optional<PrintInfo> stored;
    if (!setting) {
        setting = std::make_shared<MasterReportSetting>();
        setting->setReportName(reportName);
        setting->setScheduleSystemUserUUID(services->currentUserScheduleSystemUserUUID());
        const PrintInfo defaults = PrintInfo::shared();
        setting->setTopMargin(defaults.topMargin() / 72);
        setting->setBottomMargin(defaults.bottomMargin() / 72);
        setting->setLeftMargin(defaults.leftMargin() / 72);
        setting->setRightMargin(defaults.rightMargin() / 72);
        setting->setPrinterSettings(defaults.archive());
        setting->insertIntoDatabase(master->database(), true);
        stored = defaults;
    } else {
        stored = PrintInfo::fromArchive(setting->printerSettings());
    }
    // Unreadable stored settings: the shared page set-up of the moment, kept in this same setting once the
    // user confirms it (a second setting of the report would never be found again).
    PrintInfo info = stored.value_or(PrintInfo::shared());
    info.setMargins(setting->topMargin() * 72, setting->bottomMargin() * 72, setting->leftMargin() * 72,
                    setting->rightMargin() * 72);
    info.setJobDisposition(PrintInfo::JobDisposition::Save);
    info.setSavingPath(fileName);
    PrintInfo::setShared(info);

    // The page layout panel with the margins accessory beside it.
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
    layout->addLayout(form);
    PageMarginsViewController margins;
    layout->addWidget(margins.view());
    margins.setFloatValue(margins.tfTop, float(setting->topMargin()));
    margins.setFloatValue(margins.tfBottom, float(setting->bottomMargin()));
    margins.setFloatValue(margins.tfLeft, float(setting->leftMargin()));
    margins.setFloatValue(margins.tfRight, float(setting->rightMargin()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &panel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &panel, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
    layout->addWidget(buttons);
    if (askUser) {
        if (ModalRunner::current().runDialog(&panel, QStringLiteral("PageLayoutPanel")) != QDialog::Accepted)
            return nullptr;
        info.setPaperSize(paper->currentData().toSizeF());
    }

    const float top = PageMarginsViewController::floatValue(margins.tfTop);
    const float bottom = PageMarginsViewController::floatValue(margins.tfBottom);
    const float left = PageMarginsViewController::floatValue(margins.tfLeft);
    const float right = PageMarginsViewController::floatValue(margins.tfRight);
    info.setMargins(top * 72.0, bottom * 72.0, left * 72.0, right * 72.0);
    setting->setTopMargin(top);
    setting->setBottomMargin(bottom);
    setting->setLeftMargin(left);
    setting->setRightMargin(right);
    setting->setPrinterSettings(info.archive());
    setting->save();
    PrintInfo::setShared(info);
    return setting;
}

std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileName(const QString &reportName,
                                                                            const QString &fileName)
{
    return masterReportSettingForReportToFileNameAskUser(reportName, fileName, true);
}

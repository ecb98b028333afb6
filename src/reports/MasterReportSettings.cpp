/*
 * Finds or makes the stored print setting of one report and runs the page set-up panel on it. The
 * stored archive supplies paper, orientation and printer, the setting's own margin fields override
 * the margins, and the result becomes the shared PrintInfo before the panel opens. On acceptance,
 * or when not asking, the values go back into the setting, which is saved, and the shared
 * PrintInfo is set again. Margins are inches in the setting and on the panel but points in
 * PrintInfo, hence the factor 72 at each crossing.
 */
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
#include <QPageSize>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The paper sizes the page set-up knows, upright: US Letter and A4 first, as the reports print them, then
// every other standard size. The size `current` is chosen (to the nearest point), or added when it is none.
void fillPaperSizes(QComboBox &box, const QSizeF &current)
{
    box.addItem(QStringLiteral("US Letter"), PrintInfo::letterPaperSize());
    box.addItem(QStringLiteral("A4"), PrintInfo::a4PaperSize());
    for (int id = 0; id < int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        // Letter and A4 are already at the top, and Custom has no dimensions of its own to offer.
        if (size == QPageSize::Letter || size == QPageSize::A4 || size == QPageSize::Custom)
            continue;
        box.addItem(QPageSize::name(size), QPageSize(size).size(QPageSize::Point));
    }
    // Sizes match when both sides differ by less than one point, so a stored 595.28 x 841.89 finds
    // an entry of 595 x 842. An exact comparison would add a second, nearly equal entry for it.
    const auto near = [](const QSizeF &a, const QSizeF &b) {
        return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
    };
    for (int i = 0; i < box.count(); ++i)
        if (near(box.itemData(i).toSizeF(), current)) {
            box.setCurrentIndex(i);
            return;
        }
    box.addItem(QStringLiteral("%1 x %2 pt").arg(current.width()).arg(current.height()), current);
    box.setCurrentIndex(box.count() - 1);
}
} // namespace

std::shared_ptr<MasterReportSetting>
masterReportSettingForReportToFileNameAskUser(const QString &reportName, const QString &fileName,
                                              bool askUser, const QSizeF &proposedPaper)
{
    AppServices *services = AppServices::shared();
    std::shared_ptr<MasterData> master = services ? services->masterData() : nullptr;
    // Without services or master data the answer is null before the shared page set-up is touched
    // or a panel is built.
    if (!master)
        return nullptr;
    RecordList<MasterReportSetting> settings;
    master->retainMasterReportSettingForReportName(settings, reportName);
    // The shared pointer taken here keeps the record alive after the list is handed back on the
    // next line; only the first setting found is used.
    std::shared_ptr<MasterReportSetting> setting = settings.isEmpty() ? nullptr : settings.front();
    master->releaseMasterReportSettingsAlsoDeleting(settings, false);
    std::optional<PrintInfo> stored;
    if (!setting) {
        setting = std::make_shared<MasterReportSetting>();
        setting->setReportName(reportName);
        setting->setScheduleSystemUserUUID(services->currentUserScheduleSystemUserUUID());
        PrintInfo defaults = PrintInfo::shared();
        // A proposed paper counts only for a new setting; an existing one keeps the paper it has
        // stored.
        if (proposedPaper.isValid() && !proposedPaper.isEmpty())
            defaults.setPaperSize(proposedPaper);
        setting->setTopMargin(defaults.topMargin() / 72);
        setting->setBottomMargin(defaults.bottomMargin() / 72);
        setting->setLeftMargin(defaults.leftMargin() / 72);
        setting->setRightMargin(defaults.rightMargin() / 72);
        setting->setPrinterSettings(defaults.archive());
        // The new setting goes into the database before the panel opens, so a cancelled panel
        // still leaves it there with these default values.
        setting->insertIntoDatabase(master->database(), true);
        stored = defaults;
    } else {
        stored = PrintInfo::fromArchive(setting->printerSettings());
    }
    // Unreadable stored settings: the shared page set-up of the moment, kept in this same setting once the
    // user confirms it (a second setting of the report would never be found again).
    PrintInfo info = stored.value_or(PrintInfo::shared());
    // The margin fields win over whatever margins the archive holds: 0.5 in the setting becomes 36
    // points here.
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
    // The list holds upright sizes, so a landscape paper of 792 x 612 is turned to 612 x 792
    // before it is looked up.
    fillPaperSizes(*paper, info.orientation() == PrintInfo::Orientation::Landscape
                               ? info.paperSize().transposed()
                               : info.paperSize());
    form->addRow(localized(QStringLiteral("Paper:")), paper);
    auto *orientation = new QComboBox(&panel);
    orientation->setObjectName(QStringLiteral("cmbOrientation"));
    orientation->addItem(localized(QStringLiteral("Portrait")), int(PrintInfo::Orientation::Portrait));
    orientation->addItem(localized(QStringLiteral("Landscape")), int(PrintInfo::Orientation::Landscape));
    orientation->setCurrentIndex(info.orientation() == PrintInfo::Orientation::Landscape ? 1 : 0);
    form->addRow(localized(QStringLiteral("Orientation:")), orientation);
    auto *printer = new QComboBox(&panel);
    printer->setObjectName(QStringLiteral("cmbPrinter"));
    printer->addItem(localized(QStringLiteral("PDF file")), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        printer->addItem(name, name);
    // findData answers -1 for a printer that is not in the list; the max turns that into row 0,
    // the PDF file.
    printer->setCurrentIndex(std::max(0, printer->findData(info.printerName())));
    form->addRow(localized(QStringLiteral("Printer:")), printer);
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
    // Without asking, the panel has been filled but is not shown, and paper, orientation and
    // printer stay as they were read.
    if (askUser) {
        if (ModalRunner::current().runDialog(&panel, QStringLiteral("PageLayoutPanel")) != QDialog::Accepted)
            return nullptr;
        info.setPaperSize(paper->currentData().toSizeF());
        info.setOrientation(PrintInfo::Orientation(orientation->currentData().toInt()));
        info.setPrinterName(printer->currentData().toString());
    }

    // The fields are read on both paths; when the panel was not shown they still hold the
    // setting's margins put in above.
    const float top = PageMarginsViewController::floatValue(margins.tfTop);
    const float bottom = PageMarginsViewController::floatValue(margins.tfBottom);
    const float left = PageMarginsViewController::floatValue(margins.tfLeft);
    const float right = PageMarginsViewController::floatValue(margins.tfRight);
    // The new margins go into info before it is archived, so that the archive and the setting's
    // four fields are saved with the same values.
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
                                                                            const QString &fileName,
                                                                            const QSizeF &paper)
{
    // Since this form always asks, a null answer can also mean that the user cancelled, besides
    // there being no master data.
    return masterReportSettingForReportToFileNameAskUser(reportName, fileName, true, paper);
}

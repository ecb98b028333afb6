/*
 * Shows one report's option string as a title box and a grid of check boxes, and writes it back
 * when saved. configureForProduction comes first: it remembers the report, has the widgets built,
 * and fills them from the production's setting. Saving then picks the setting key from the
 * remembered report and joins the title and switches again. A switch's tag ties everything
 * together, being its part number in the string and one more than its index in the title table and
 * the check box list. Saving and cancelling both finish through endSheet, which hands the result
 * to the surrounding dialog.
 */
#include "reports/ReportOptionsFacingPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// A complete string has one part more than this, since the title is part 0. Adding a switch
// changes both the stored form and the part count that marks the older form in
// configureForProduction.
constexpr int kSwitches = 27;

// The switches by tag, as the sheet names them.
const char *const kSwitchTitles[kSwitches] = {"Only the shoot day's shots",
                                              "One slate per page",
                                              "Keep slates together",
                                              "Spare switch",
                                              "Take photos",
                                              "Scene numbers",
                                              "Shoot day",
                                              "Editor description",
                                              "Select type",
                                              "Technical comments",
                                              "Tail slate",
                                              "Effects notes",
                                              "Lens",
                                              "Filter",
                                              "Lens height",
                                              "F or T stop",
                                              "ISO",
                                              "Distance",
                                              "Frame rate",
                                              "Colour temperature",
                                              "Shutter angle",
                                              "VFX notes",
                                              "Tilt",
                                              "Interocular",
                                              "GPS",
                                              "Inclination",
                                              "Clip number"};
} // namespace

ReportOptionsFacingPage::ReportOptionsFacingPage(QObject *parent)
    : MinimalContentViewController(QStringLiteral("reportOptionsFacingPage"), parent)
{
}

QString ReportOptionsFacingPage::settingKeyForReport(int report)
{
    if (report == 1)
        return KORVANEReportOptionsFacingPages;
    if (report == 2)
        return KORVANEReportDetailedEditorsLog;
    // The empty key tells configureForProduction and save to leave the settings alone.
    return {};
}

QWidget *ReportOptionsFacingPage::loadView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 16, 20, 16);
    lblHeading = new QLabel(localized(QStringLiteral("Report Options")), view);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    lblHeading->setFont(heading);
    layout->addWidget(lblHeading);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(localized(QStringLiteral("Report Title:")), view));
    tfReportTitle = new QLineEdit(view);
    tfReportTitle->setObjectName(QStringLiteral("tfReportTitle"));
    tfReportTitle->setPlaceholderText(defaultReportTitle());
    titleRow->addWidget(tfReportTitle, 1);
    layout->addLayout(titleRow);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    for (int tag = 1; tag <= kSwitches; ++tag) {
        auto *box = new QCheckBox(localized(QString::fromLatin1(kSwitchTitles[tag - 1])), view);
        box->setObjectName(QStringLiteral("chkOption%1").arg(tag));
        box->setProperty("tag", tag);
        // Appended in tag order, because checkBoxWithTag finds a box by position and not by its
        // "tag" property.
        checkBoxes_ << box;
        // Fills columns of nine from the top: tag 1 goes to row 0, column 0, tag 10 to row 0,
        // column 1, and tag 27 to row 8, column 2.
        grid->addWidget(box, (tag - 1) % 9, (tag - 1) / 9);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), view);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    return view;
}

QCheckBox *ReportOptionsFacingPage::checkBoxWithTag(int tag) const
{
    // Tag 1 is index 0. Before loadView has run the list is empty, so any tag gives null.
    return tag >= 1 && tag <= checkBoxes_.size() ? checkBoxes_.at(tag - 1) : nullptr;
}

void ReportOptionsFacingPage::configureForProduction(const std::shared_ptr<Production> &production,
                                                     int report)
{
    // Kept for save, which has no report argument and chooses its key from this.
    report_ = report;
    setProduction(production);
    // The title box and check boxes do not exist until loadView has run, so the view is asked for
    // before they are filled.
    view();
    const QString format = report == 2 ? localized(QStringLiteral("%1 - Detailed Editor's Log Options"))
                                       : localized(QStringLiteral("%1 - Facing Page Options"));
    const QString title = format.arg(production ? production->title() : QString());
    if (QWidget *window = view()->window()) {
        window->setWindowTitle(title);
        // window() returns the view itself when nothing hosts it, and then it is not resized.
        // Otherwise the window only grows: 500 by 700 becomes 640 by 700.
        if (window != view())
            window->resize(window->size().expandedTo(QSize(640, 400)));
    }
    const QString key = settingKeyForReport(report);
    if (!production || key.isEmpty())
        return;
    guarded(QStringLiteral("configureForProduction:report:"), [&] {
        QString stored = production->settingValueForKey(key);
        QStringList parts = stored.split(QLatin1Char('|'));
        // As many parts as switches means the title and 26 switches. Appending one part makes 28,
        // so a string is extended only once.
        if (parts.size() == kSwitches) {
            // The older form, without the clip-number switch: it is added, off, and stored at once.
            stored += QStringLiteral("|0");
            production->setSettingValueForKey(stored, key);
            parts = stored.split(QLatin1Char('|'));
        }
        // Hiding the box does not drop its switch: for report 2 its value is still loaded below
        // and written back by save.
        checkBoxWithTag(1)->setVisible(report != 2);
        tfReportTitle->setText(parts.value(0));
        // value() gives an empty string past the end, which converts to 0, so a short string needs
        // no length check. Any non-zero number counts as on, and text that is not a number as off.
        for (int tag = 1; tag <= kSwitches; ++tag)
            checkBoxWithTag(tag)->setChecked(parts.value(tag).trimmed().toLongLong() != 0);
    });
}

void ReportOptionsFacingPage::save(QObject *)
{
    guarded(QStringLiteral("save:"), [&] {
        const QString title = tfReportTitle->text();
        if (title.contains(QLatin1Char('|'))) {
            Alerts::messageOnly(QStringLiteral("Report Options"),
                                QStringLiteral("The report title cannot hold the character \"|\"."));
            // Leaves before endSheet, so the sheet stays open with the user's entries for
            // correction.
            return;
        }
        // The default is stored as real text, so the next opening shows it in the title box and
        // not as the placeholder.
        QString options =
            title.isEmpty() ? defaultReportTitle() + QLatin1Char('|') : title + QLatin1Char('|');
        for (int tag = 1; tag <= kSwitches; ++tag)
            options += QStringLiteral("%1|").arg(checkBoxWithTag(tag)->isChecked() ? 1 : 0);
        while (options.startsWith(QLatin1Char('|')))
            options.remove(0, 1);
        // The loop leaves a bar after the last switch. Without this step, splitting the string
        // would yield an empty 29th part; "A|1|0|" becomes "A|1|0".
        while (options.endsWith(QLatin1Char('|')))
            options.chop(1);
        const QString key = settingKeyForReport(report_);
        // Stored before the sheet ends, so a caller resuming after the modal run reads the new
        // string.
        if (production() && !key.isEmpty())
            production()->setSettingValueForKey(options, key);
        endSheet(QDialog::Accepted);
    });
}

void ReportOptionsFacingPage::cancel(QObject *)
{
    // Only the edits are dropped: an older string that configureForProduction has already extended
    // stays extended.
    endSheet(QDialog::Rejected);
}

void ReportOptionsFacingPage::endSheet(int result)
{
    // done() closes the dialog and becomes the result of its modal run. A view that is not inside
    // a QDialog is left as it is.
    if (auto *dialog = qobject_cast<QDialog *>(view()->window()))
        dialog->done(result);
}

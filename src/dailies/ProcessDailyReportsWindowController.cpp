/*
 * Shows the report groups as a list of ticks, writes the reports of the ticked groups and hands
 * one e-mail per ticked group to the mail program. The constructor reads the groups, and their
 * records carry the ticks: reloadRows() copies these into the list and the itemChanged handler
 * copies changes back. proceed() works from the records, not from the widgets, first making the
 * files and then the mails. runModal() gives 0 for a cancelled or closed dialog and 1 once
 * proceed() has run to its end.
 */
#include "dailies/ProcessDailyReportsWindowController.h"

#include "dailies/ReportFilesOfGroups.h"
#include "dailies/ReportRecords.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The body reads the members because both parameters have been moved from by then. The production
// and the shoot day must not be null, since both are dereferenced here. The group records stay in
// reportGroups_ until the destructor releases them.
ProcessDailyReportsWindowController::ProcessDailyReportsWindowController(
    const QString &windowNibName, std::shared_ptr<Production> production,
    std::shared_ptr<StripBoardDay> shootDay, QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production)),
      shootDay_(std::move(shootDay))
{
    stripBoard_ = production_->getStripBoardForUUID(shootDay_->stripBoardUUID());
    ReportRecords::retainKorvaneReportGroups(production_->database(), reportGroups_, 2, 2);
}

ProcessDailyReportsWindowController::~ProcessDailyReportsWindowController()
{
    releaseRecords(reportGroups_, false);
}

// Builds the widgets and leaves them unconnected; windowDidLoad() adds the handlers and the rows.
// Everything is parented to the dialog, directly or through its layout, so Qt deletes it together
// with the dialog.
QWidget *ProcessDailyReportsWindowController::loadWindow()
{
    auto *d = new QDialog;
    d->setObjectName(windowNibName());
    d->setWindowTitle(localized(QStringLiteral("Process Daily Reports")));
    QPalette palette = d->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    d->setPalette(palette);
    auto *layout = new QVBoxLayout(d);
    tvReports = new QListWidget(d);
    tvReports->setObjectName(QStringLiteral("tvReports"));
    lblStatus = new QLabel(d);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    actProgress = new QProgressBar(d);
    actProgress->setObjectName(QStringLiteral("actProgress"));
    actProgress->setRange(0, 1);
    actProgress->setTextVisible(false);
    actProgress->setMaximumWidth(80);
    actProgress->hide(); // shown while Proceed runs
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdProceed = new QPushButton(localized(QStringLiteral("Proceed")), d);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setDefault(true);
    layout->addWidget(new QLabel(localized(QStringLiteral("Send the day's reports to these groups:")), d));
    layout->addWidget(tvReports, 1);
    auto *status = new QHBoxLayout;
    status->addWidget(actProgress);
    status->addWidget(lblStatus, 1);
    layout->addLayout(status);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    d->resize(420, 360);
    return d;
}

void ProcessDailyReportsWindowController::windowDidLoad()
{
    connect(cmdProceed, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("proceed:"), [&] { proceed(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    // reportGroupSelectionChanged:: the tick lives on the record in memory only.
    connect(tvReports, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // The row serves as the index into reportGroups_, which holds because reloadRows() adds
        // one item per group in the same order. A sorted or filtered list would put ticks on the
        // wrong groups.
        const int row = tvReports->row(item);
        if (row >= 0 && row < reportGroups_.size())
            reportGroups_.at(row)->isSelected = item->checkState() == Qt::Checked;
    });
    reloadRows();
}

void ProcessDailyReportsWindowController::reloadRows()
{
    // The blocker keeps the itemChanged handler out while the rows are built. Without it,
    // setFlags() on a new item would report a change before its check state is set, the handler
    // would store that as unticked, and the group's tick would be lost before it is read below.
    const QSignalBlocker blocker(tvReports);
    tvReports->clear();
    for (const auto &group : std::as_const(reportGroups_)) {
        auto *item = new QListWidgetItem(group->title(), tvReports);
        // The item is not selectable, so the check box is the one thing a user can change in a
        // row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(group->isSelected ? Qt::Checked : Qt::Unchecked);
    }
}

QDialog *ProcessDailyReportsWindowController::dialog()
{
    // The cast holds because loadWindow() creates the window as a QDialog; it has to change if
    // that type does.
    return static_cast<QDialog *>(window());
}

int ProcessDailyReportsWindowController::runModal()
{
    // The flag is up just while the dialog runs, so that cancel(), windowWillClose() and proceed()
    // call done() when there is a modal run to end and not otherwise.
    runningModally_ = true;
    const int code = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return code;
}

void ProcessDailyReportsWindowController::cancel()
{
    if (runningModally_)
        dialog()->done(0);
}

void ProcessDailyReportsWindowController::windowWillClose()
{
    // Closing the window ends the run with the same code as Cancel.
    if (runningModally_)
        dialog()->done(0);
}

// Works in two passes. The first writes each report of the ticked groups and leaves the file names
// on the report record; the second looks the reports up again by UUID and attaches those names. It
// therefore counts on getKorvaneReportForUUID() giving the same record both times, and on the
// names being cleared only after the last mail.
void ProcessDailyReportsWindowController::proceed()
{
    written_.clear();
    failures_.clear();
    // An equal minimum and maximum of 0 make a QProgressBar show a busy indicator; the range 0 to
    // 1 set at the end returns it to rest.
    actProgress->setRange(0, 0);
    actProgress->show();
    Production &p = *production_;
    AppServices *app = AppServices::shared();
    ReportFilesOfGroups::Run run{production_, shootDay_, QString(), {}};
    // Without application services the master data folder is passed on as an empty text.
    run.folder = ReportFilesOfGroups::reportsPath(app ? app->masterDataFolder() : QString(), p, *shootDay_);

    // The reports of the ticked groups, each once, in the order met.
    RecordList<KorvaneReport> reports;
    for (const auto &group : std::as_const(reportGroups_)) {
        if (!group->isSelected)
            continue;
        RecordList<KorvaneReportGroupReport> links;
        ReportRecords::retainKorvaneReportGroupReports(p.database(), links, group->korvaneReportGroupUUID());
        for (const auto &link : links) {
            const auto report = p.getKorvaneReportForUUID(link->korvaneReportUUID());
            // A report shared by groups is taken once: with reports 1 and 2 in one ticked group
            // and 2 and 3 in another, the list becomes 1, 2, 3. Report 2 is written once and still
            // attached to both mails. A link whose report is not found is passed over.
            if (report && !reports.contains(report)) {
                // File names left on the record from before are dropped, so that they are not
                // mailed with this run's files.
                report->fileNames.clear();
                reports.append(report);
            }
        }
        releaseRecords(links, false);
    }
    for (const auto &report : std::as_const(reports)) {
        lblStatus->setText(localized(QStringLiteral("Preparing %1...")).arg(report->reportTitle()));
        // The work runs inside the click handler, with no return to the event loop between
        // reports, so the label is painted at once instead of waiting for a later paint event.
        lblStatus->repaint();
        ReportFilesOfGroups::writeReport(run, *report);
        written_ << report->fileNames;
    }
    // Failures noted while writing do not hold back the mails; they are listed in the closing
    // message.
    failures_ = run.failures;

    // One e-mail per ticked group.
    lblStatus->setText(localized(QStringLiteral("Creating email(s)...")));
    lblStatus->repaint();
    const auto user = p.currentUser();
    // The unit comes from the strip board when one was found, otherwise from the shoot day itself.
    const QString unitTitle =
        p.titleForUnitUUID(stripBoard_ ? stripBoard_->unitUUID() : shootDay_->unitUUID());
    QStringList withoutAddress;
    QStringList notHandedOver;
    for (const auto &group : std::as_const(reportGroups_)) {
        if (!group->isSelected)
            continue;
        MailMessage mail;
        mail.subject = QStringLiteral("%1 - %2 Reports").arg(p.title(), shootDay_->title());
        mail.body =
            QStringLiteral("%1\nReports for Shoot Day: %2-%3").arg(p.title(), shootDay_->title(), unitTitle) +
            QStringLiteral("\n\n%1").arg(user ? user->fullName() : QString()) +
            QStringLiteral(", %1\n\n").arg(user ? user->titleInFirstUnitFound() : QString());
        RecordList<KorvaneReportGroupReport> links;
        ReportRecords::retainKorvaneReportGroupReports(p.database(), links, group->korvaneReportGroupUUID());
        // A report that left no file names adds no attachment.
        for (const auto &link : links)
            if (const auto report = p.getKorvaneReportForUUID(link->korvaneReportUUID()))
                mail.attachments << report->fileNames;
        releaseRecords(links, false);
        RecordList<KorvaneReportGroupParticipant> people;
        ReportRecords::retainKorvaneReportGroupParticipants(p.database(), people,
                                                            group->korvaneReportGroupUUID());
        for (const auto &link : people) {
            const auto person = p.getParticipantForUUID(link->participantUUID());
            if (!person)
                continue;
            // The group's title goes with the name because a person may be in several ticked
            // groups and is then listed once for each.
            if (person->emailAddress().trimmed().isEmpty())
                withoutAddress << QStringLiteral("%1 (%2)").arg(person->fullName(), group->title());
            else
                mail.addRecipient(person->emailAddress(), person->fullName());
        }
        releaseRecords(people, false);
        // A mail that could not be handed over is remembered by its group, and the loop goes on to
        // the next group.
        if (!MailHandOff::send(mail))
            notHandedOver << group->title();
    }
    // This has to follow the mail loop, which reads the names from these same records.
    for (const auto &report : std::as_const(reports))
        report->fileNames.clear();
    actProgress->setRange(0, 1);
    actProgress->hide();
    lblStatus->clear();

    QString message = localized(QStringLiteral("Emails are ready to send."));
    if (!notHandedOver.isEmpty())
        message = localized(QStringLiteral(
                                "No mail program could be started for %1. The reports were written to %2."))
                      .arg(notHandedOver.join(QStringLiteral(", ")), QDir::toNativeSeparators(run.folder));
    if (!withoutAddress.isEmpty())
        message += QLatin1Char('\n') + localized(QStringLiteral("Not addressed (no e-mail address): %1"))
                                           .arg(withoutAddress.join(QStringLiteral(", ")));
    if (!failures_.isEmpty())
        message += QStringLiteral("\n\n") + localized(QStringLiteral("These reports could not be made:")) +
                   QLatin1Char('\n') + failures_.join(QLatin1Char('\n'));
    // The message is shown before done(), while the dialog is still running. The code is 1 even
    // when reports failed or mails were not handed over, so a caller learns of those from the
    // message and not from the code.
    Alerts::messageOnly(localized(QStringLiteral("Reports")), message);
    if (runningModally_)
        dialog()->done(1);
}

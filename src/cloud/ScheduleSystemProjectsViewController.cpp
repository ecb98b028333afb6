/*
 * Lists the signed-in user's projects from the scheduling service and downloads a chosen one as a
 * local production file. viewDidAppear() blocks on the list request and fills projects_ and the
 * table model row for row, which is how download() maps the selected row back to a project. A
 * download asks for a save path and the account password, then runs as a chain of callbacks: file
 * request, blob transfer, server cleanup, checks, move into place, opening. The progress_ pointer
 * doubles as the "download running" flag that keeps the Download button disabled until
 * closeProgress() clears it.
 */
#include "cloud/ScheduleSystemProjectsViewController.h"

#include "cloud/BlobTransferTask.h"
#include "cloud/DataSharingExchange.h"
#include "cloud/EmailAddressProof.h"
#include "cloud/ScheduleSystemLoginWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Database.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "platform/util/StringUtil.h"
#include "ui/AlertWindowController.h"
#include "ui/AppServices.h"
#include "ui/OpenProductions.h"
#include "ui/ProgressWindowController.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In seconds, given to send() for both the file request and the cleanup request; the file
// request's own interval is set 40 seconds shorter in download().
constexpr int ProjectRequestTimeoutSeconds = 1240;
// A file reply with this in field 1 has nothing to transfer, even if its other fields are filled.
const QString NothingToFetch = QStringLiteral("-60063");

// The running application's user wins over the one stored in the defaults, which serves only when
// there is no AppServices or it has no user yet. The result is empty when nobody is known, and
// download() then shows the full sign-in form instead of the verify-only one.
QString currentUser()
{
    if (AppServices *app = AppServices::shared()) {
        if (!app->currentUserScheduleSystemUserUUID().isEmpty())
            return app->currentUserScheduleSystemUserUUID();
    }
    return UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
}

} // namespace

ScheduleSystemProjectsViewController::ScheduleSystemProjectsViewController(QObject *parent)
    : ViewController(QStringLiteral("ScheduleSystemProjectsViewController"), parent)
{
}

ScheduleSystemProjectsViewController::~ScheduleSystemProjectsViewController()
{
    // The progress window is created without a parent, so nothing else here would take it down if
    // this view goes away in the middle of a download.
    closeProgress();
}

QWidget *ScheduleSystemProjectsViewController::loadView()
{
    auto *view = new QWidget;
    view->setWindowTitle(localized(QStringLiteral("My Projects")));
    view->setMinimumSize(420, 300);
    auto *layout = new QVBoxLayout(view);
    lblStatus = new QLabel(localized(QStringLiteral("Retrieving your projects...")));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);
    tvProjects = new QTableView;
    tvProjects->setObjectName(QStringLiteral("tvProjects"));
    model_ = new QStandardItemModel(0, 1, this);
    model_->setHorizontalHeaderLabels({localized(QStringLiteral("Project"))});
    tvProjects->setModel(model_);
    tvProjects->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvProjects->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProjects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProjects->verticalHeader()->hide();
    tvProjects->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(tvProjects);
    auto *buttons = new QHBoxLayout;
    cmdDownload = new QPushButton(localized(QStringLiteral("Download")));
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    // Disabled until a row is selected; tableViewSelectionDidChange() is what enables it.
    cmdDownload->setEnabled(false);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")));
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdDownload);
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);
    // The button passes through guarded() because the steps behind it may throw; the callbacks of
    // the later steps run after this call has returned, so each of them enters guarded() again.
    connect(cmdDownload, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("download:"), [this] { download(cmdDownload); }); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });
    // This has to come after setModel(), which gives the table a new selection model; a connection
    // made earlier would listen to the wrong object.
    connect(tvProjects->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    return view;
}

// Field 0 is the status, and the rest are pairs of production UUID and encrypted title. Fewer than
// three fields hold no whole pair and give an empty list.
QList<ScheduleSystemProjectsViewController::Project>
ScheduleSystemProjectsViewController::projectsFromReply(const QStringList &fields)
{
    QList<Project> projects;
    if (fields.size() < 3)
        return projects;
    // Five fields give the pairs (1,2) and (3,4). With four fields, i = 3 fails the test 4 < 4, so
    // an unpaired last field is dropped. A title that cannot be decrypted becomes empty, but its
    // project stays in the list.
    for (qsizetype i = 1; i + 1 < fields.size(); i += 2)
        projects.append({fields.at(i), stringWithDecryption(fields.at(i + 1)).value_or(QString())});
    // Stable, so projects with equal titles keep the order the service sent them in.
    std::stable_sort(projects.begin(), projects.end(), [](const Project &a, const Project &b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return projects;
}

void ScheduleSystemProjectsViewController::showAlert(const QString &title, const QString &message,
                                                     QWidget *over)
{
    AlertWindowController::runAlertOver(over, AlertWindowController::messageOnly, localized(title), message,
                                        localized(QStringLiteral("OK")));
}

// Fetches the list on the calling thread and fills the table. A refusal, an unreadable reply and
// an empty account each end early with an alert and the same text left in lblStatus.
void ScheduleSystemProjectsViewController::viewDidAppear()
{
    // Makes sure the view is loaded, since lblStatus and model_ are null until loadView() has run.
    view();
    lblStatus->setText(localized(QStringLiteral("Retrieving your projects...")));
    lblStatus->show();
    // The window waits for the list.
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::getProjectsList(withSignedInDevice(
                                                  {{QXSOAPScheduleSystemUserUUID, currentUser()}})),
                                              QXScheduleRequests::getProjectsListResult);
    // An unreadable reply has no usable reason in field 1, so it is reported as "Unknown Error"
    // rather than with an empty one.
    if (!reply.readable() || reply.field(0) == QLatin1String("Failure")) {
        const QString message =
            localized(QStringLiteral("Unable to retrieve your projects list due to: %@"))
                .replace(QStringLiteral("%@"),
                         reply.readable() ? reply.field(1) : localized(QStringLiteral("Unknown Error")));
        showAlert(QStringLiteral("Projects"), message);
        // The list is no longer being fetched: the window says why it stays empty.
        lblStatus->setText(message);
        lblStatus->setWordWrap(true);
        return;
    }
    // An account whose address is not proven is told why its invitations are missing, and how to prove it.
    const auto proof = EmailAddressProof::signedInStatus(currentUser());
    const bool unproven = proof && !proof->proven;
    // Set before the "No Projects" test because that branch appends this label's text to its own
    // message.
    if (unproven) {
        lblStatus->setText(EmailAddressProof::unprovenNotice(proof->address));
        lblStatus->setWordWrap(true);
    }
    if (reply.field(1) == QLatin1String("No Projects")) {
        const QString message = localized(QStringLiteral("You have no projects.")) +
                                (unproven ? QStringLiteral("\n\n") + lblStatus->text() : QString());
        showAlert(QStringLiteral("Projects"), message);
        lblStatus->setText(message);
        lblStatus->setWordWrap(true);
        return;
    }
    // projects_ and the model are filled from the same sorted list, so row n of the table is
    // projects_[n]. Sorting or filtering only one of them would make download() fetch the wrong
    // project.
    projects_ = projectsFromReply(reply.fields());
    model_->removeRows(0, model_->rowCount());
    for (const Project &project : projects_)
        model_->appendRow(new QStandardItem(project.title));
    // The label stays only to carry the notice about the unproven address; otherwise the table
    // takes its place.
    lblStatus->setVisible(unproven);
    tableViewSelectionDidChange();
}

// Call this after each change of progress_ as well as of the selection, since the button depends
// on both.
void ScheduleSystemProjectsViewController::tableViewSelectionDidChange()
{
    cmdDownload->setEnabled(tvProjects->selectionModel()->hasSelection() && !progress_);
}

void ScheduleSystemProjectsViewController::done(QObject *)
{
    // The table model keeps its rows, so from here on the table can show more rows than projects_
    // holds; download() checks its row against the list for that reason.
    projects_.clear();
    if (hostDialog_)
        hostDialog_->done(0);
}

// Does nothing once the progress window is gone, so a report that arrives late from the transfer
// is harmless.
void ScheduleSystemProjectsViewController::progressStep(const QString &text)
{
    if (!progress_)
        return;
    progress_->lblProgress->setText(text);
    // Each report moves the bar by one, whatever share of the file it stands for. QProgressBar
    // ignores values beyond its maximum, so extra reports leave the bar where it is.
    progress_->pgiProgress->setValue(progress_->pgiProgress->value() + 1);
    progress_->display();
}

// Clearing the pointer straight after close() matters: tableViewSelectionDidChange() tests it, and
// the window object may outlive the call. Calling this with no window open is allowed.
void ScheduleSystemProjectsViewController::closeProgress()
{
    if (progress_) {
        progress_->close();
        progress_.clear();
    }
}

// Everything up to the file request happens while the caller waits, in the save panel and the
// login window; cancelling either leaves nothing behind. After the request is sent this returns,
// and the rest happens in the callbacks.
void ScheduleSystemProjectsViewController::download(QObject *)
{
    const QModelIndexList rows = tvProjects->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= projects_.size())
        return;
    // A copy, not a reference: the panels below run while the list can still change, and done()
    // empties it.
    const Project project = projects_.at(rows.first().row());

    // The remembered folder, else Documents, else the home folder (a fresh home may have no Documents yet;
    // the panel would otherwise start wherever the app was started from).
    QString folder = UserDefaults::standard().stringForKey(QStringLiteral("QXLastSavePath"));
    // A remembered folder may have been deleted or be on a volume that is no longer mounted, so it
    // counts only if it is a directory now.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // Named as the production file it becomes, the one kind the panel allows.
    const QString proposed =
        stringByStrippingIllegalFileNameCharacters(project.title) + QStringLiteral(".korvaneqx");
    ModalRequest panel;
    panel.kind = ModalRequest::Kind::SavePanel;
    panel.title = localized(QStringLiteral("STARTNEWFILETITLE"));
    panel.message = QStringLiteral("Select a location on your local hard drive.");
    panel.proposedFileName = proposed;
    panel.directory = folder;
    panel.fileTypes = {QStringLiteral("korvaneqx")};
    const PanelResult chosen = ModalRunner::current().runSavePanel(panel);
    if (!chosen.accepted || chosen.path().isEmpty())
        return;
    // The one allowed kind: a production file, which the download becomes.
    QString path = chosen.path();
    // The comparison is case-sensitive and the last suffix is replaced, not extended: "Film" and
    // "Film.db" both become "Film.korvaneqx", while "Film.v2.db" becomes "Film.v2.korvaneqx".
    if (QFileInfo(path).suffix() != QLatin1String("korvaneqx"))
        path =
            QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".korvaneqx"));

    QString login;
    QString password;
    {
        auto *window = new ScheduleSystemLoginWindowController; // deletes itself once closed
        // With a known user the form only confirms the password; without one it is a real sign-in.
        window->loginView()->setVerifyOnly(!currentUser().isEmpty());
        const int response = window->runModal();
        if (response != ScheduleSystemLoginViewController::Cancelled) {
            // The texts have to be read before close(), because the window deletes itself and its
            // fields with it.
            login = window->loginView()->tfLogin->text();
            password = window->loginView()->tfPassword->text();
        }
        window->close();
        if (response == ScheduleSystemLoginViewController::Cancelled)
            return;
    }

    // What was at the chosen path is replaced only once the download is whole and checked.
    const QString incoming = ProductionFileFormat::incomingPathFor(path);
    // From this assignment on a download counts as running. The button is refreshed right after
    // the window is set up, so a second download cannot be started from it.
    progress_ = new ProgressWindowController;
    progress_->beginSteps(
        QStringLiteral("Download Project"), 100,
        QStringLiteral("Requesting file from the server...\nThis process could take several minutes."));
    tableViewSelectionDidChange();
    // A fresh name for each download. The file request, the transfer and the cleanup must all
    // carry this same name, as it is what ties them together on the server.
    const QString container = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    auto request = QXScheduleRequests::requestProjectFile({{QXSOAPLogin, login},
                                                           {QXSOAPPassword, password},
                                                           {QXSOAPProductionUUID, project.productionUUID},
                                                           {QXSOAPContainerName, container}});
    password.fill(QLatin1Char(' '));
    if (request)
        request->setTimeoutInterval(1200);
    // The callback runs after download() has returned, so the paths, container and title are
    // captured by value; the inner guarded() blocks may capture by reference only because they run
    // within the callback.
    QXScheduleRequests::send(
        request, QXScheduleRequests::requestProjectFileResult, ProjectRequestTimeoutSeconds, this,
        [this, container, path, incoming, title = project.title](const URLResponse &,
                                                                 const ServiceReply &reply) {
            guarded(QStringLiteral("download:"), [&] {
                // An empty reply is turned into a failure text, so it takes the same branch as a
                // refusal. "Failure|" is eight characters long, so mid(8) leaves "Unknown Error"
                // here.
                const QString text =
                    reply.text().isEmpty() ? QStringLiteral("Failure|Unknown Error") : reply.text();
                if (text.contains(QStringLiteral("Failure"))) {
                    closeProgress();
                    tableViewSelectionDidChange();
                    showAlert(
                        QStringLiteral("Download File"),
                        localized(QStringLiteral("Unable to complete the downloading process due to: %@"))
                            .replace(QStringLiteral("%@"), text.mid(8)));
                    return;
                }
                // Field 1 holds the storage access parameters or the nothing-to-fetch code, field
                // 2 the blob's name and field 3 the number of parts. toInt() yields 0 if the last
                // is not a number.
                const bool fetch = reply.field(1) != NothingToFetch && !reply.field(2).isEmpty();
                const auto parameters = BlobTransfer::accessQueryParameters(reply.field(1));
                const QString blob = reply.field(2);
                const int parts = reply.field(3).toInt();
                const QUrl endpoint = BlobTransfer::dataSharingStorageEndpoint();
                // Runs after the transfer whether it succeeded or not, so the server is asked to
                // clear the container in both cases. The transfer's result is carried along and
                // judged only when the cleanup has answered.
                const auto cleanUp = [this, container, path, incoming,
                                      title](const BlobTransferResult &fetched) {
                    progressStep(localized(QStringLiteral("Requesting server cleanup...")));
                    QXScheduleRequests::send(
                        QXScheduleRequests::doneDownloadingUpdates(
                            withSignedInDevice({{QXSOAPContainerName, container},
                                                {QXSOAPScheduleSystemUserUUID, currentUser()}})),
                        QXScheduleRequests::doneDownloadingUpdatesResult, ProjectRequestTimeoutSeconds, this,
                        [this, path, incoming, fetched, title](const URLResponse &,
                                                               const ServiceReply &cleaned) {
                            guarded(QStringLiteral("download:"), [&] {
                                closeProgress();
                                tableViewSelectionDidChange();
                                // The order of these tests counts: a failed transfer is reported
                                // first, since without a whole file neither the cleanup's answer
                                // nor the copy's users matter.
                                if (!fetched.ok) {
                                    showAlert(
                                        QStringLiteral("Download File"),
                                        localized(
                                            QStringLiteral(
                                                "Unable to complete the downloading process due to: %@"))
                                            .replace(QStringLiteral("%@"), fetched.error));
                                    return;
                                }
                                if (cleaned.containsFailure() || !cleaned.readable()) {
                                    // The copy arrived whole: it is kept, only not opened.
                                    if (!putDownloadInPlace(incoming, path))
                                        return;
                                    showAlert(QStringLiteral("Download File"),
                                              localized(QStringLiteral(
                                                  "Unable to finalize server cleanup but your file has "
                                                  "been successfully downloaded. Please contact")) +
                                                  QLatin1Char(' ') + DataSharingExchange::supportAddress() +
                                                  QLatin1Char('.'));
                                    return;
                                }
                                if (!copyKnowsSignedInUser(incoming, path)) {
                                    // The invitation is taken, but the copy was published before the creator
                                    // took it in: it would not open as this user's. Nothing is kept, and the
                                    // user is told what comes next.
                                    ProductionFileFormat::removeWithJournal(incoming);
                                    showAlert(
                                        QStringLiteral("Download File"),
                                        localized(QStringLiteral(
                                                      "You have joined \u201c%1\u201d. Nothing was "
                                                      "downloaded yet: its creator has to take your "
                                                      "acceptance in and publish the project (Check "
                                                      "Accepted in Production > Crew...). Once they have, "
                                                      "download it again here and it opens as yours."))
                                            .arg(title));
                                    return;
                                }
                                // On refusal putDownloadInPlace() has already told the user and
                                // removed the copy, so there is nothing left to say or open.
                                if (!putDownloadInPlace(incoming, path))
                                    return;
                                // Said over the production's window, which is open by then and in front.
                                QWidget *opened = opener_ ? opener_(path) : nullptr;
                                showAlert(
                                    QStringLiteral("Download File"),
                                    localized(QStringLiteral("Your file has been successfully downloaded.")),
                                    opened);
                            });
                        });
                };
                if (!fetch) {
                    // The service holds no whole-file copy yet (the creator has not published): nothing was
                    // prepared to clean up and nothing is written, which the user is told.
                    closeProgress();
                    tableViewSelectionDidChange();
                    showAlert(QStringLiteral("Download File"),
                              localized(QStringLiteral("The server holds no copy of this project yet, so "
                                                       "nothing was downloaded. Ask its creator to publish "
                                                       "it, then download it again.")));
                    return;
                }
                // The server has prepared a container by now, so unreadable parameters still go
                // through cleanUp instead of returning directly.
                if (!parameters) {
                    BlobTransferResult nothing;
                    nothing.error =
                        localized(QStringLiteral("The service's storage address could not be read."));
                    cleanUp(nothing);
                    return;
                }
                // The transfer's progress lambda holds this guarded pointer rather than a bare
                // this, because reports can still come while the view is being destroyed.
                QPointer<ScheduleSystemProjectsViewController> self(this);
                runBlobTransfer(
                    this,
                    [=] {
                        return BlobTransfer::downloadFile(
                            endpoint, container, blob, *parameters, parts, incoming, [self](int, int) {
                                // Widgets may be touched only on the GUI thread, so each report is
                                // posted there. The two numbers it brings are not used.
                                postToMainThread(self, [self] {
                                    self->progressStep(localized(
                                        QStringLiteral("Downloading file from server.\nThis process "
                                                       "could take several minutes.")));
                                });
                            });
                    },
                    cleanUp);
            });
        });
}

// Answers false only for a sound copy that could be read and has no participant with this account.
// No known user, a copy that fails the check and a database error all answer true, which leaves
// the verdict to putDownloadInPlace().
bool ScheduleSystemProjectsViewController::copyKnowsSignedInUser(const QString &incoming,
                                                                 const QString &path) const
{
    // Lower-cased here and in the query, so a UUID stored in capitals still matches.
    const QString account = currentUser().toLower();
    if (account.isEmpty())
        return true;
    // Only a copy that is a sound production is read; what is wrong with any other is said when it is put
    // in place.
    if (!ProductionFileFormat::checkIncoming(incoming, QFileInfo(path).fileName()).ok())
        return true;
    try {
        const auto copy = Database::open(incoming, Database::OpenMode::ReadOnly);
        return copy->scalar(QStringLiteral("SELECT count(*) FROM tblParticipant WHERE "
                                           "lower(ScheduleSystemUserUUID) = ?"),
                            {account})
                   .toInt() > 0;
    } catch (const std::exception &) {
        return true;
    }
}

// Checks the copy, then moves it over the chosen path. The return value must be looked at: true
// means path holds the new file, false that incoming was removed and the reason shown.
bool ScheduleSystemProjectsViewController::putDownloadInPlace(const QString &incoming, const QString &path)
{
    ProductionFileCheck check = ProductionFileFormat::checkIncoming(incoming, QFileInfo(path).fileName());
    // Asked now and not when the path was chosen, because the user may have opened that production
    // during the transfer. Marking the check as Busy makes the next test skip the move.
    if (check.ok() && OpenProductions::isOpen(path)) {
        check.status = ProductionFileCheck::Status::Busy;
        check.message = localized(QStringLiteral("BACKUPRESTOREOPEN")).arg(QFileInfo(path).fileName());
    }
    QString error;
    if (check.ok() && ProductionFileFormat::putInPlace(incoming, path, &error))
        return true;
    // Reached by a failed check, an open target and a failed move alike. The reason is taken from
    // the check unless the check passed, in which case it is the error putInPlace() filled in.
    ProductionFileFormat::removeWithJournal(incoming);
    showAlert(QStringLiteral("Download File"),
              localized(QStringLiteral("DOWNLOADEDCOPYREFUSED"))
                  .arg(QFileInfo(path).fileName(), check.ok() ? error : check.message));
    return false;
}

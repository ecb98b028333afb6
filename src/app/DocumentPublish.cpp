// The publish command of a shared production: the question, the version check, the account's password,
// then the first publication of the whole file or the exchange of change batches, and the file reopened on
// what arrived.

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentSharing.h"
#include "app/MainWindow.h"
#include "cloud/DataSharingExchange.h"
#include "cloud/DataSharingInvitations.h"
#include "cloud/ScheduleSystemLoginWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/Toolkit.h"
#include "platform/util/Version.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProgressWindowController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace {

void enablePublish(MainWindow *w, bool enabled)
{
    if (w && w->cmdPublish)
        w->cmdPublish->setEnabled(enabled);
}

} // namespace

void Document::publish(QObject *)
{
    // A tick of the sharing timer while a publish runs starts no second one.
    if (!currentProduction_ || publishInProgress_)
        return;
    const auto user = currentProduction_->currentUser();
    QString question;
    if (!currentProduction_->publishedDate().isEmpty())
        question = QStringLiteral("Are you sure you want to upload your changes and download updates?");
    else if (user && user->fileCreatorFlag())
        question = QStringLiteral("Are you sure you want to upload this project?");
    if (Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("Publish"), question,
                      {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}) == 1)
        checkForNewVersionThenPublish();
}

void Document::checkForNewVersionThenPublish()
{
    AppServices *app = appDelegate();
    if (app && !app->hasInternetConnection()) {
        Alerts::messageOnly(QStringLiteral("Korvane Updates"), QStringLiteral("NOINTERNETCONNECTION"));
        return;
    }
    publishInProgress_ = true;
    enablePublish(mainWindow(), false);
    QXScheduleRequests::send(
        QXScheduleRequests::checkForAppUpdates(
            {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}}),
        QXScheduleRequests::checkForAppUpdatesResult, 120, this,
        [this](const URLResponse &response, const ServiceReply &reply) {
            Alerts::guarded(QStringLiteral("Document, checkForNewVersionThenPublish"), [&] {
                // A publish that stops here also ends the progress window of a check that started it.
                if (response.transportError) {
                    endPublishing({}, {});
                    return;
                }
                if (!reply.hasNoFailure() || reply.text().isEmpty()) {
                    endPublishing({}, {});
                    Alerts::messageOnly(
                        QStringLiteral("Korvane Updates"),
                        QStringLiteral("There was a problem checking for updates for Korvane. You "
                                       "must update before publishing your file/updates."));
                    return;
                }
                if (Toolkit::compareVersion(reply.field(1), applicationVersion()) == 1) {
                    Alerts::messageOnly(
                        QStringLiteral("Korvane Updates"),
                        QStringLiteral("There is an update available for Korvane. You must update "
                                       "before publishing your file/updates."));
                    ModalRunner::current().openUrl(AppController::productVersionPageUrl());
                    endPublishing({}, {});
                    return;
                }
                QTimer::singleShot(100, this, [this] {
                    Alerts::guarded(QStringLiteral("Document, publishProject"), [this] { publishProject(); });
                });
            });
        });
}

bool Document::registerProjectForPersonalDataSharing(const std::shared_ptr<Production> &production,
                                                     bool publishAfter)
{
    const WritesAllowed publication; // the registration is the publication's first step
    const auto registration = DataSharingInvitations::registerProduction(*production, !publishAfter);
    if (registration == DataSharingInvitations::Registration::Registered && publishAfter)
        QTimer::singleShot(0, this, [this] {
            Alerts::guarded(QStringLiteral("Document, publishProject"), [this] { publishProject(); });
        });
    return production->fileCreatorRegisteredFlag();
}

void Document::showPublishStep(const QString &title, const QString &text)
{
    if (!publishProgress_)
        publishProgress_ = new ProgressWindowController(QStringLiteral("ProgressWindowController"), this);
    const QString shownTitle = title.isEmpty() ? publishProgress_->dialog()->windowTitle() : title;
    if (!publishing_) {
        publishing_ = true;
        // Whatever reaches the file meanwhile (a shortcut, a timer, another window's command) is refused
        // where it would be written; the filter below tells the user at the click or key that asked.
        if (database_)
            database_->refuseWrites(publishingRefusalTitle(), publishingRefusalMessage());
        qApp->installEventFilter(this);
        // On the window whose command started it (Check Accepted in the crew window), so that window stays
        // in front with its sheet rather than the main window coming up over it.
        publishProgress_->beginSheet(sharing_ ? sharing_->askingWindow() : mainWindow(), shownTitle, text);
    } else {
        publishProgress_->beginSpinning(shownTitle, text);
    }
    publishProgress_->display();
}

void Document::endPublishSheet()
{
    if (!publishing_)
        return;
    publishing_ = false;
    if (database_)
        database_->allowWrites();
    qApp->removeEventFilter(this);
    if (publishProgress_)
        publishProgress_->endSheet();
}

bool Document::isOwnWindow(QWidget *window) const
{
    if (!window)
        return false;
    if (window == mainWindow())
        return true;
    for (WindowController *controller : windowControllers())
        if (controller->isWindowLoaded() && controller->window() == window)
            return true;
    return false;
}

bool Document::eventFilter(QObject *watched, QEvent *event)
{
    if (!publishing_)
        return ProductionDocument::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    const bool tells = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::KeyPress || type == QEvent::Drop;
    const bool quiet = type == QEvent::ShortcutOverride || type == QEvent::Wheel ||
                       type == QEvent::ContextMenu || type == QEvent::DragEnter || type == QEvent::DragMove;
    auto *widget = qobject_cast<QWidget *>(watched);
    if ((!tells && !quiet) || !widget)
        return ProductionDocument::eventFilter(watched, event);
    // A menu opened from one of the windows belongs to it.
    QWidget *window = widget->window();
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    if (!isOwnWindow(window))
        return ProductionDocument::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride)
        event->accept(); // no shortcut of the window runs either
    else
        event->ignore();
    if (tells && !refusalPending_) {
        // Told once the event is over, so the press that asked is not under the alert's own loop.
        refusalPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refusalPending_ = false;
            Alerts::messageOnly(publishingRefusalTitle(), publishingRefusalMessage());
        });
    }
    return true;
}

void Document::endPublishing(const QString &title, const QString &message)
{
    publishLogin_.fill(QLatin1Char(' '));
    publishLogin_.clear();
    publishPassword_.fill(QLatin1Char(' '));
    publishPassword_.clear();
    publishAccountTyped_ = false;
    publishInProgress_ = false;
    endPublishSheet();
    enablePublish(mainWindow(), true);
    if (!message.isEmpty())
        Alerts::messageOnly(title, message);
}

void Document::publishFinished()
{
    if (MainWindow *w = mainWindow(); w && w->lblPublished) {
        w->lblPublished->setText(localized(QStringLiteral("Published at %1."))
                                     .arg(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)));
        w->lblPublished->show();
    }
}

void Document::publishProject()
{
    if (!currentProduction_)
        return;
    MainWindow *w = mainWindow();
    publishInProgress_ = true;
    enablePublish(w, false);
    const QString account = UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
    // The sheet of a check that started this publish carries on as the publish's.
    showPublishStep(QStringLiteral("Upload"),
                    QStringLiteral("Preparing file/data for uploading.\nThis process could take several "
                                   "minutes..."));
    DataSharingExchange::Account credentials;
    if (publishAccountTyped_) {
        // Starting over once the production is registered: the account was typed for this publish.
        credentials.login = publishLogin_;
        credentials.password = publishPassword_;
    } else {
        auto *prompt = new ScheduleSystemLoginWindowController; // deletes itself once closed
        prompt->loginView()->setVerifyOnly(!account.isEmpty());
        const int response = prompt->runModal();
        if (response != ScheduleSystemLoginViewController::Cancelled) {
            credentials.login = prompt->loginView()->tfLogin->text();
            credentials.password = prompt->loginView()->tfPassword->text();
        }
        prompt->close();
        if (response == ScheduleSystemLoginViewController::Cancelled) {
            endPublishing({}, {});
            return;
        }
    }
    publishLogin_ = credentials.login;
    publishPassword_ = credentials.password;
    publishAccountTyped_ = true;
    const auto step = [this](const QString &text) {
        if (publishing_)
            showPublishStep({}, text);
    };
    const std::shared_ptr<Production> production = currentProduction_;
    if (!production->publishedDate().isEmpty()) {
        stopDataUpdatesTimer();
        DataSharingExchange::exchangeChanges(
            production, credentials, this, step, [this](const DataSharingExchange::Outcome &outcome) {
                Alerts::guarded(QStringLiteral("Document, downloadDataUsingInfo:"), [&] {
                    changesExchanged(outcome.ok, outcome.applied, outcome.title, outcome.message);
                });
            });
        return;
    }
    qInfo("Initial Publish");
    if (!production->fileCreatorRegisteredFlag()) {
        // Once registered, the publication starts over with the account typed above and its sheet still up.
        if (!registerProjectForPersonalDataSharing(production, true))
            endPublishing(QStringLiteral("Register Project"),
                          QStringLiteral(
                              "There was a problem registering your project on the server. Please contact ") +
                              DataSharingExchange::supportAddress() + QLatin1Char('.'));
        return;
    }
    // The whole file carries everything those who accepted since may need: no second copy follows it.
    fileUploadRequiredAfterNextPost_ = false;
    DataSharingExchange::publishWholeFile(
        production, fileURL_, credentials, this, step,
        [this, w](const DataSharingExchange::Outcome &outcome) {
            Alerts::guarded(QStringLiteral("Document, publishProject"), [&] {
                if (!outcome.ok) {
                    endPublishing(outcome.title, outcome.message);
                    return;
                }
                if (mainWindow() == w && w) {
                    w->bxChangesToDownload->hide();
                    w->bxChangesToUpload->hide();
                }
                // The sharing timer starts when the main window is next set up; Publish comes back when the
                // publish has ended, once those who accepted before the first copy are told they can
                // download it now.
                sharing_->updateServerWithAcceptedDataSharingParticipants(
                    UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID));
            });
        });
}

void Document::changesExchanged(bool ok, int applied, const QString &title, const QString &message)
{
    if (!ok) {
        endPublishing(title, message);
        startCheckForUpdatesTimer();
        return;
    }
    if (MainWindow *w = mainWindow()) {
        w->bxChangesToDownload->hide();
        w->bxChangesToUpload->hide();
    }
    if (fileUploadRequiredAfterNextPost_) {
        // The publish goes on with the copy: Publish stays disabled until that has ended.
        if (!message.isEmpty())
            Alerts::messageOnly(title, message);
    } else {
        endPublishing(title, message);
        publishFinished();
    }
    startCheckForUpdatesTimer();
    if (fileUploadRequiredAfterNextPost_ && ok) {
        // Participants accepted since the last publish: a whole copy goes up for them first, and the file
        // is reopened at the end of that.
        fileUploadRequiredAfterNextPost_ = false;
        reopenFile_ = applied > 0;
        sharing_->uploadFileToCloudServer();
        return;
    }
    if (applied == 0)
        return;
    reopenAfterDownload();
}

void Document::reopenAfterDownload()
{
    // The windows show what arrived once the file is opened again.
    Alerts::alert(QStringLiteral("reopenFile"), QStringLiteral("Download Changes"),
                  QStringLiteral("Updates have been downloaded. The file will be reopened."),
                  {localized(QStringLiteral("OK"))});
    const QString path = fileURL_;
    QTimer::singleShot(100, AppController::shared(), [path] {
        if (AppController *app = AppController::shared())
            app->reopenFileWithFileName(path);
    });
}

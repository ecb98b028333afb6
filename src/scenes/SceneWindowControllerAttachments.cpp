// The scene window's attachment strip: the scene's attachments as the attachments tab keeps them, a file
// shown in the picture and PDF window, pictures added from the user's pictures or dropped on the strip, and
// stills of the live video feed.

#include "scenes/SceneWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/MediaLibrary.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Scene.h"
#include "takes/AttachmentsViewController.h"
#include "takes/PDFWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Offers a drop on the strip only when it would add something, and stores what is dropped.
class StripDropFilter : public QObject {
public:
    // The strip is passed as parent and deletes the filter along with itself. The window is only
    // borrowed, so it has to outlive the strip.
    StripDropFilter(SceneWindowController *window, QObject *parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The shared drop handler is told whether a scene is shown and is given the storing step
        // as a callback, so a drop takes the same path as the Photo button. Events it does not
        // handle go on to the base class.
        return AttachmentsViewController::handleFileDrop(
                   event, window_->scene() != nullptr, QStringLiteral("Scene Window, acceptDrop:"),
                   [this](const QStringList &paths) { return window_->addAttachmentFilesToScene(paths); }) ||
               QObject::eventFilter(watched, event);
    }

private:
    SceneWindowController *window_;
};
} // namespace

// Builds the strip once and fills in the button fields, the table and its model. The rows come
// later from refreshAttachments, so the table is empty when this returns.
QWidget *SceneWindowController::loadAttachmentStrip(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("vAttachmentStrip"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QVBoxLayout;
    // Each row pairs the address of a button field with its object name and title. The loop can
    // then set the fields that addAttachment later compares with the sender. Only the title is
    // translated; the object name stays fixed.
    const struct {
        QPushButton **button;
        const char *name;
        const char *title;
    } kinds[] = {{&cmdAttachmentFile, "cmdAttachmentFile", "File"},
                 {&cmdAttachmentPhoto, "cmdAttachmentPhoto", "Photo"},
                 {&cmdAttachmentVideoFeed, "cmdAttachmentVideoFeed", "Video Feed"}};
    for (const auto &kind : kinds) {
        auto *button = new QPushButton(localized(QString::fromLatin1(kind.title)), strip);
        button->setObjectName(QString::fromLatin1(kind.name));
        buttons->addWidget(button);
        *kind.button = button;
        // The button is captured by value because the loop's variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, button] {
            guarded(QStringLiteral("addAttachment:"), [this, button] { addAttachment(button); });
        });
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    tvEntityAttachments = new QTableView(strip);
    tvEntityAttachments->setObjectName(QStringLiteral("tvEntityAttachments"));
    attachmentsModel_ = new QStandardItemModel(this);
    tvEntityAttachments->setModel(attachmentsModel_);
    tvEntityAttachments->verticalHeader()->setVisible(false);
    tvEntityAttachments->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tvEntityAttachments->verticalHeader()->setDefaultSectionSize(22);
    tvEntityAttachments->setWordWrap(false);
    tvEntityAttachments->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvEntityAttachments->setSelectionMode(QAbstractItemView::SingleSelection);
    tvEntityAttachments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvEntityAttachments->setAcceptDrops(true);
    // An item view receives its drag and drop events on the viewport, so the viewport has to
    // accept drops and carry the filter; setting up the table alone would not be enough.
    tvEntityAttachments->viewport()->setAcceptDrops(true);
    tvEntityAttachments->viewport()->installEventFilter(new StripDropFilter(this, strip));
    layout->addWidget(tvEntityAttachments, 1);
    strip->setMaximumHeight(120);
    return strip;
}

// Fetches the shown scene's attachments again into entityAttachments_ and then refills the table
// from that list. Without a production or a scene the list is emptied, so no rows of an earlier
// scene stay behind.
void SceneWindowController::refreshAttachments()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (production && scene_) {
        AttachmentsViewController::retainAttachmentsForScene(*production, scene_->sceneUUID(),
                                                             entityAttachments_);
    } else {
        // Released before the clear, since the emptied list would no longer name the records to
        // release.
        releaseRecords(entityAttachments_, false);
        entityAttachments_.clear();
    }
    // The model is null until loadAttachmentStrip has run; the list is kept up to date even then.
    if (attachmentsModel_)
        AttachmentsViewController::fillModel(*attachmentsModel_, entityAttachments_);
}

// The common path for chosen pictures, dropped files and video stills. Returns 0 without storing
// anything when there is no production or scene or the window has closed, and callers take 0 to
// mean that nothing was kept.
int SceneWindowController::addAttachmentFilesToScene(const QStringList &paths, const QString &description)
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production || !scene_ || closed_)
        return 0;
    const int added =
        AttachmentsViewController::storeAttachmentFiles(*production, *scene_, paths, description);
    if (added > 0) {
        refreshAttachments();
        // The tab may be absent or hold another scene. The comparison is of the scene objects
        // themselves, not of their UUIDs.
        if (attachmentsViewController_ && attachmentsViewController_->scene() == scene_)
            attachmentsViewController_->refreshAttachments();
    }
    return added;
}

// The action is chosen by comparing the sender with the three button fields; any other sender does
// nothing.
void SceneWindowController::addAttachment(QObject *sender)
{
    if (!scene_ || closed_)
        return;
    AppServices *app = AppServices::application();
    if (sender == cmdAttachmentFile) {
        // The picture and PDF window, brought to the front: a picture or PDF of the user's is offered first,
        // and without one the window opens for its own choices (a blank page among them).
        auto *shown = new PDFWindowController(QStringLiteral("PDFWindowController"));
        shown->openDocument();
        if (document_)
            document_->addWindowController(shown);
        shown->showWindow();
        shown->window()->raise();
        shown->window()->activateWindow();
    } else if (sender == cmdAttachmentPhoto) {
        // The user's pictures; the chosen ones become attachments of the scene.
        const QString folder = app && app->mediaLibrary() ? app->mediaLibrary()->folder() : QString();
        // Without a media library the folder is an empty string. A cancelled panel leaves the
        // scene as it was.
        const PanelResult chosen = ModalRunner::current().openPanel(
            localized(QStringLiteral("Add Photo")),
            {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}, folder, false, true);
        if (chosen.accepted)
            addAttachmentFilesToScene(chosen.paths);
    } else if (sender == cmdAttachmentVideoFeed) {
        if (!app || !app->videoWindowController()) {
            AlertWindowController::runAlert(AlertWindowController::messageOnly,
                                            localized(QStringLiteral("Video Feed")),
                                            localized(QStringLiteral("The live video feed is not active.")),
                                            localized(QStringLiteral("OK")), QString(), QString());
            return;
        }
        // The still is written to a file of its own; the capture notice for it makes it an attachment.
        const QString path = QDir(QDir::tempPath())
                                 .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                                           QStringLiteral(".jpg"));
        QFile::remove(path);
        // Noted before the capture starts, because photoCaptured ignores a path that is not in
        // this list and the notice could arrive while the capture call is still running.
        pendingPhotos_.append(path);
        // A failed capture takes its path off the list again. The alert shows only if the path was
        // still there; if photoCaptured has already taken it, that method has dealt with the
        // still. After a successful start the path stays listed until its notice arrives.
        if (!app->capturePhotoToFile(path) && pendingPhotos_.removeAll(path) > 0)
            Alerts::messageOnly(QStringLiteral("Video Feed"),
                                QStringLiteral("No still could be taken from the live video feed."));
    }
}

// Reads the path from the notification's object or, if that is empty, from its "path" entry, then
// matches it against the stills this window asked for.
void SceneWindowController::photoCaptured(const Notification &notification)
{
    QString path = notification.objectAs<QString>();
    if (path.isEmpty())
        path = notification.userInfo.value(QStringLiteral("path")).toString();
    // Removing the path both tests and consumes it, so a second notice for the same still does
    // nothing. A still requested elsewhere returns here, before the guard below exists, and its
    // file is left alone.
    if (path.isEmpty() || !pendingPhotos_.removeAll(path))
        return;
    // Runs on every way out, an exception included, but only after the storing below has finished
    // reading the file.
    const auto removeStill = qScopeGuard([&] { QFile::remove(path); });
    const QString description = QStringLiteral("%1 %2").arg(
        localized(QStringLiteral("Video Feed")),
        QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    if (addAttachmentFilesToScene({path}, description) == 0)
        Alerts::messageOnly(QStringLiteral("Video Feed"),
                            QStringLiteral("The still of the live video feed could not be kept."));
}

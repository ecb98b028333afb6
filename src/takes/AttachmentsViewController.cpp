/*
 * Shows the attachments held for one entity, a scene or any other UUID, and lets the user add,
 * edit, delete, open and drop them. setScene() or setEntityUUID() picks the entity;
 * refreshAttachments() hands back the old records, retains the new ones and rebuilds a cell per
 * record. Row numbers index attachments_ directly, so a change to that list is followed by
 * reloadTable(). Changes are committed in a transaction first, then the list and table follow,
 * then attachmentsChanged() is emitted. Rights are tested again at the moment of saving or
 * deleting. Several helpers take their production, list or model as arguments, so they work
 * without this controller's state.
 */
#include "takes/AttachmentsViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/util/Thumbnail.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Without a current user this is an empty string, which callers pass on as the participant.
QString currentParticipantUUID(Production &production)
{
    const auto user = production.currentUser();
    return user ? user->participantUUID() : QString();
}

// Files that are gone, folders and application bundles are passed over.
bool isAttachableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.suffix().compare(QLatin1String("app"), Qt::CaseInsensitive) != 0;
}

} // namespace

// Null data or data without URLs gives an empty list. URLs that are not local files are left out,
// so a dragged web link yields no path.
QStringList AttachmentsViewController::localFiles(const QMimeData *mime)
{
    QStringList paths;
    if (mime && mime->hasUrls())
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

// One acceptable file among several is enough to offer the drop; storeAttachmentFiles() later
// skips the others one by one.
bool AttachmentsViewController::offersAcceptableFile(const QMimeData *mime)
{
    const QStringList paths = localFiles(mime);
    return std::any_of(paths.begin(), paths.end(), acceptsFile);
}

AttachmentsViewController::AttachmentsViewController(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

// An exception leaving a destructor would end the program, so handing the records back is wrapped
// in a try. The popover is closed first, while the controller it reports to still exists.
AttachmentsViewController::~AttachmentsViewController()
{
    if (popover_)
        popover_->closePopover();
    try {
        if (production_)
            production_->releaseAttachmentsAlsoDeleting(attachments_, false);
    } catch (const std::exception &) {
        // handing back writes nothing
    }
}

QWidget *AttachmentsViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(nibName());
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    tvAttachments = new QTableView(view);
    tvAttachments->setObjectName(QStringLiteral("tvAttachments"));
    model_ = new QStandardItemModel(this);
    tvAttachments->setModel(model_);
    tvAttachments->verticalHeader()->setVisible(false);
    tvAttachments->horizontalHeader()->setVisible(false);
    tvAttachments->horizontalHeader()->setStretchLastSection(true);
    tvAttachments->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvAttachments->setSelectionMode(QAbstractItemView::SingleSelection);
    tvAttachments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAttachments->setShowGrid(false);
    tvAttachments->setAcceptDrops(true);
    // The viewport is the widget that receives a table's drag and drop events, so it must accept
    // drops and carry the event filter; eventFilter() compares against it.
    tvAttachments->viewport()->setAcceptDrops(true);
    tvAttachments->viewport()->installEventFilter(this);
    layout->addWidget(tvAttachments, 1);
    auto *buttons = new QHBoxLayout;
    cmdAddAttachments = new QPushButton(QStringLiteral("+"), view);
    cmdAddAttachments->setObjectName(QStringLiteral("cmdAddAttachments"));
    cmdDeleteAttachments = new QPushButton(QStringLiteral("-"), view);
    cmdDeleteAttachments->setObjectName(QStringLiteral("cmdDeleteAttachments"));
    // Hidden until configureAttachmentButtons() finds a selected row that the user may delete.
    cmdDeleteAttachments->hide();
    buttons->addWidget(cmdAddAttachments);
    buttons->addWidget(cmdDeleteAttachments);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdAddAttachments, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("addAttachment:"), [this] { addAttachment(cmdAddAttachments); });
    });
    connect(cmdDeleteAttachments, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("deleteAttachment:"), [this] { deleteAttachment(cmdDeleteAttachments); });
    });
    connect(tvAttachments, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("editAttachment:"), [&] { editAttachment(index.row()); });
    });
    // This has to come after setModel(), which gives the view a new selection model; a connection
    // made earlier would listen to the old one.
    connect(tvAttachments->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { configureAttachmentButtons(); });
    return view;
}

// The scene's UUID becomes the entity UUID, and from there on the list works the same for scenes
// and other entities.
void AttachmentsViewController::setScene(const std::shared_ptr<Scene> &scene)
{
    scene_ = scene;
    entityUUID_ = scene_ ? scene_->sceneUUID() : QString();
    if (scene_)
        refreshAttachments();
}

// The scene is let go so that scene_ and entityUUID_ cannot name two different things.
void AttachmentsViewController::setEntityUUID(const QString &entityUUID)
{
    scene_.reset();
    entityUUID_ = entityUUID;
    if (!entityUUID_.isEmpty())
        refreshAttachments();
    else
        cleanAttachments();
}

// What the list already holds is released before it is cleared and filled again, so a caller can
// pass the same list repeatedly and keep the holds balanced. The current participant's UUID goes
// into the query, and the result is sorted by description, the order in which the rows appear.
void AttachmentsViewController::retainAttachmentsForScene(Production &production, const QString &sceneUUID,
                                                          RecordList<Attachment> &list)
{
    production.releaseAttachmentsAlsoDeleting(list, false);
    list.clear();
    production.retainAttachmentsForEntityUUIDAttachmentOwnerUUID(list, sceneUUID,
                                                                 currentParticipantUUID(production));
    ProductionAttachments::sortByDescription(list);
}

// The records must be released before the list is cleared, as the list is what names them to the
// production. The false argument hands them back without deleting.
void AttachmentsViewController::cleanAttachments()
{
    if (production_)
        production_->releaseAttachmentsAlsoDeleting(attachments_, false);
    attachments_.clear();
}

// With no production or an empty entity UUID nothing is retained, and the table is rebuilt empty.
void AttachmentsViewController::refreshAttachments()
{
    cleanAttachments();
    if (production_ && !entityUUID_.isEmpty())
        retainAttachmentsForScene(*production_, entityUUID_, attachments_);
    reloadTable();
}

// Fills a plain two-column model in the order of the list, without the cell widgets reloadTable()
// uses. The header labels are set after clear(), which removes them too. The second column shows a
// bare file name even where the stored name is a path.
void AttachmentsViewController::fillModel(QStandardItemModel &model,
                                          const RecordList<Attachment> &attachments)
{
    model.clear();
    model.setHorizontalHeaderLabels(
        {localized(QStringLiteral("Description")), localized(QStringLiteral("File"))});
    for (const auto &attachment : attachments)
        model.appendRow({new QStandardItem(attachment->attachmentDescription()),
                         new QStandardItem(QFileInfo(plainFileName(attachment->fileName())).fileName())});
}

// Gives null for a row outside the table and before the view is loaded, so callers have to test
// the result.
AttachmentCellView *AttachmentsViewController::cellAtRow(int row) const
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return nullptr;
    return qobject_cast<AttachmentCellView *>(tvAttachments->indexWidget(model_->index(row, 0)));
}

void AttachmentsViewController::reloadTable()
{
    // Asking for the view comes first because loadView() creates model_ and tvAttachments, both
    // used below.
    view();
    model_->clear();
    model_->setColumnCount(1);
    // The floor of 240 keeps descriptions from being wrapped to a sliver, and rows from growing
    // very tall, while the viewport has little or no width yet.
    const int width = std::max(240, tvAttachments->viewport()->width());
    for (int row = 0; row < attachments_.size(); ++row) {
        model_->appendRow(new QStandardItem);
        auto *cell = new AttachmentCellView(production_);
        cell->setDelegate(this);
        cell->setAttachment(attachments_.at(row));
        // The table takes ownership of the cell here. Clearing the model at the next reload
        // discards it, so a pointer to a cell must not be kept across reloadTable().
        tvAttachments->setIndexWidget(model_->index(row, 0), cell);
        tvAttachments->setRowHeight(row, cell->heightForWidth(width));
    }
    // Clearing the model drops the selection without a selectionChanged signal, so the delete
    // button has to be updated by hand.
    configureAttachmentButtons();
}

// Answers -1 when nothing is selected or the view is not loaded; callers treat that like any row
// out of range.
int AttachmentsViewController::selectedRow() const
{
    if (!tvAttachments || !tvAttachments->selectionModel())
        return -1;
    const QModelIndexList rows = tvAttachments->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The search compares pointers, so it finds the very record the list holds, not another object for
// the same attachment. A record not in the list gives -1, which editAttachment() and
// openAttachmentAtRow() ignore.
int AttachmentsViewController::rowOfAttachment(const std::shared_ptr<Attachment> &attachment) const
{
    return int(attachments_.indexOf(attachment));
}

// Deleting takes the user's fileOwnerFlag() into account, while userMayEditAttachment() passes
// false in its place, so that flag gives nobody a right to edit. Without a current user both
// answer no.
bool AttachmentsViewController::userMayDeleteAttachment(Production &production, const Attachment &attachment)
{
    const auto user = production.currentUser();
    return user && attachment.mayBeChangedBy(user->participantUUID(), user->fileOwnerFlag());
}

bool AttachmentsViewController::userMayEditAttachment(Production &production, const Attachment &attachment)
{
    const auto user = production.currentUser();
    return user && attachment.mayBeChangedBy(user->participantUUID(), false);
}

void AttachmentsViewController::configureAttachmentButtons()
{
    // The selection or the list can be examined only once loadView() has made the buttons.
    if (!cmdDeleteAttachments)
        return;
    cmdAddAttachments->show();
    const int row = selectedRow();
    cmdDeleteAttachments->setVisible(production_ && row >= 0 && row < attachments_.size() &&
                                     userMayDeleteAttachment(*production_, *attachments_.at(row)));
}

// Kept in lower case, because acceptsFile() lowers the suffix before looking it up: "Plan.PDF" is
// found as "pdf".
QStringList AttachmentsViewController::fileTypes()
{
    return {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
}

// Stricter than isAttachableFile(), which lets through any regular file except application
// bundles. Drops handled by handleFileDrop() are offered by this test, drops on this controller's
// own table by the other.
bool AttachmentsViewController::acceptsFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && fileTypes().contains(info.suffix().toLower());
}

// All files share one transaction, committed after the last, so an exception on the way leaves
// none of them committed. Paths that fail acceptsFile() are skipped without a message; of two PDFs
// and a folder, two are stored and 2 is returned. An empty description leaves the one the record
// was created with.
int AttachmentsViewController::storeAttachmentFiles(Production &production, const Scene &scene,
                                                    const QStringList &paths, const QString &description)
{
    int added = 0;
    Transaction transaction(production.database());
    for (const QString &path : paths) {
        if (!acceptsFile(path))
            continue;
        auto attachment = production.createAttachmentForEntityUUIDFromFile(scene.sceneUUID(), path);
        if (!description.isEmpty()) {
            attachment->setAttachmentDescription(description);
            attachment->save();
        }
        // The stored name is reduced to its last part: "/shots/day1/plan.pdf" becomes "plan.pdf".
        attachment->setFileName(QFileInfo(path).fileName());
        attachment->save();
        ++added;
    }
    transaction.commit();
    return added;
}

// ---- drops ----

bool AttachmentsViewController::validateDrop(const QMimeData *mime)
{
    if (!mime || mime->formats().isEmpty())
        return false;
    // File names are offered the drop only when one of them would be added.
    if (mime->hasUrls()) {
        // When URLs are present they alone decide. A dragged web link that also carries text is
        // refused, since it names no local file.
        const QStringList paths = localFiles(mime);
        return std::any_of(paths.begin(), paths.end(), isAttachableFile);
    }
    return mime->hasImage() || mime->hasText();
}

// Stores what was dropped and returns how many attachments came of it, 0 meaning the drop is to be
// refused. The kinds are tried in the order files, image, text, and the first one present is used,
// so an image dragged together with text is stored as an image. Empty text passes validateDrop()
// but adds nothing here.
int AttachmentsViewController::performInsertWithDragInfo(const QMimeData *mime)
{
    if (!production_ || entityUUID_.isEmpty() || !mime)
        return 0;
    Production &p = *production_;
    RecordList<Attachment> made;
    Transaction transaction(p.database(), Transaction::Kind::Immediate);
    if (mime->hasUrls()) {
        for (const QString &path : localFiles(mime)) {
            const QFileInfo info(path);
            // Files that are gone, folders and application bundles are passed over.
            if (!info.exists() || info.isDir() ||
                info.suffix().compare(QLatin1String("app"), Qt::CaseInsensitive) == 0)
                continue;
            made << p.createAttachmentForEntityUUIDFromFile(entityUUID_, path);
        }
    } else if (mime->hasImage()) {
        // Data that does not convert to an image gives a null QImage; that, or a failed PNG
        // encoding, adds no attachment. The size limit comes from a production setting.
        QImage image = qvariant_cast<QImage>(mime->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull() && image.save(&buffer, "PNG"))
            made << p.createAttachmentForEntityUUIDFromImageDataWithMaxDimension(
                entityUUID_, png,
                p.settingValueForKey(QStringLiteral("QXMaxDroppedPhotoDimension")).toLongLong());
    } else if (mime->hasText() && !mime->text().isEmpty()) {
        made << p.createAttachmentForEntityUUIDFromRTFString(
            entityUUID_, ProductionAttachments::rtfFromPlainText(mime->text()));
    }
    // Committed before the list is touched, so no row appears for a record whose storing failed.
    transaction.commit();
    keepNewAttachments(made);
    return int(made.size());
}

// Puts freshly stored records into the list on show. Sorting has to precede the reload because
// cells are created in list order. An empty list returns early, without a reload or a signal.
void AttachmentsViewController::keepNewAttachments(const RecordList<Attachment> &made)
{
    if (made.isEmpty())
        return;
    for (const auto &attachment : made) {
        appendHeld(attachments_, attachment);
    }
    ProductionAttachments::sortByDescription(attachments_);
    reloadTable();
    Q_EMIT attachmentsChanged();
}

// ---- adding and editing ----

void AttachmentsViewController::openEditor(const std::shared_ptr<Attachment> &attachment, bool editingContent)
{
    // The members below describe a single sheet; a second one would overwrite the record the first
    // is editing.
    if (editor_)
        return; // one sheet at a time
    // addAttachmentViewWantsToSave() reads this while the sheet is up: a record means edit, null
    // means add. It is therefore set before the sheet is presented and reset after
    // presentAsSheet() returns.
    editingAttachment_ = attachment;
    auto *editor = new AddAttachmentViewController(QStringLiteral("AddAttachmentViewController"), this);
    editor->setDelegate(this);
    editor->setAttachment(attachment);
    editor->setEditingContent(editingContent);
    editor_ = editor;
    editor->presentAsSheet(view());
    editor_ = nullptr;
    editingAttachment_.reset();
    // Deletion waits for the event loop, since calls from the editor itself may still be
    // finishing.
    editor->deleteLater();
}

void AttachmentsViewController::addAttachment(QObject *)
{
    if (production_ && !entityUUID_.isEmpty())
        openEditor(nullptr, false);
}

void AttachmentsViewController::editAttachment(int row)
{
    if (!production_ || row < 0 || row >= attachments_.size())
        return;
    const auto attachment = attachments_.at(row);
    if (!userMayEditAttachment(*production_, *attachment))
        return; // only its owner edits it
    openEditor(attachment, false);
}

// A null cell becomes row -1, which editAttachment() turns away.
void AttachmentsViewController::attachmentCellWantsToEditAttachment(AttachmentCellView *cell)
{
    editAttachment(rowOfAttachment(cell ? cell->attachment() : nullptr));
}

void AttachmentsViewController::attachmentCellWantsToEditFile(AttachmentCellView *cell)
{
    if (!production_ || !cell || !cell->attachment() ||
        !userMayEditAttachment(*production_, *cell->attachment()))
        return;
    openEditor(cell->attachment(), true);
}

// Handles both uses of the sheet. With editingAttachment_ set it updates that record, and an
// unreadable file still lets the description, name and private flag be saved. Without it a new
// attachment is created, which needs a readable file. The production is not tested here because
// the methods that open the sheet have already required one.
void AttachmentsViewController::addAttachmentViewWantsToSave(AddAttachmentViewController *editor)
{
    guarded(QStringLiteral("addAttachmentViewWantsToSave:"), [&] {
        Production &p = *production_;
        const QString description = editor->tfDescription->text();
        const QString fileName = editor->tfFileName->text();
        const bool isPrivate = editor->chkPrivate->isChecked();
        if (const auto attachment = editingAttachment_) {
            if (!userMayEditAttachment(p, *attachment))
                return; // checked again here: the owner alone changes it
            // Starts from what the editor reports and also becomes true below when the file cannot
            // be read; either way the user is told after the sheet has closed.
            bool kept = editor->contentKept();
            {
                Transaction transaction(p.database(), Transaction::Kind::Immediate);
                attachment->setAttachmentDescription(description);
                attachment->setFileName(fileName);
                attachment->setPrivateFlag(isPrivate);
                attachment->save();
                // The content is read again only from a file that can be read; otherwise it stays.
                if (attachment->saveObjectFromFile(fileName))
                    attachment->saveThumbnail(thumbnailFromFile(fileName));
                else
                    kept = true;
                transaction.commit();
            }
            // The description may have changed, and with it the record's place in the list.
            ProductionAttachments::sortByDescription(attachments_);
            reloadTable();
            editor->dismiss();
            if (kept)
                Alerts::messageOnly(
                    QStringLiteral("Save Attachment"),
                    QStringLiteral("The file cannot be read: the attachment keeps its stored content."));
            Q_EMIT attachmentsChanged();
            return;
        }
        if (!QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable()) {
            // Nothing is stored for a file that cannot be read; the sheet stays for another choice.
            Alerts::messageOnly(QStringLiteral("Save Attachment"),
                                QStringLiteral("The file cannot be read."));
            return;
        }
        std::shared_ptr<Attachment> attachment;
        {
            Transaction transaction(p.database(), Transaction::Kind::Immediate);
            attachment = p.createAttachmentForEntityUUIDFromFile(entityUUID_, fileName);
            attachment->setAttachmentDescription(description);
            attachment->setPrivateFlag(isPrivate);
            attachment->save();
            transaction.commit();
        }
        // Dismissed after the commit, so if storing throws, the sheet is still up with what the
        // user entered.
        editor->dismiss();
        keepNewAttachments({attachment});
    });
}

void AttachmentsViewController::addAttachmentViewWantsToCancel(AddAttachmentViewController *editor)
{
    editor->dismiss();
}

// ---- deleting ----

void AttachmentsViewController::deleteAttachment(QObject *)
{
    const int row = selectedRow();
    if (!production_ || row < 0 || row >= attachments_.size())
        return;
    if (!userMayDeleteAttachment(*production_, *attachments_.at(row)))
        return;
    // A question still open is closed before deleting_ is set, so one popover at a time refers to
    // it.
    if (popover_)
        popover_->closePopover();
    // The record is remembered rather than its row, because the list may be sorted anew or
    // reloaded before the question is answered.
    deleting_ = attachments_.at(row);
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteAttachment"),
        localized(QStringLiteral("Delete Attachment")),
        localized(QStringLiteral("Are you sure you want to delete this attachment?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 1, true, this);
    alert->setDelegate(this);
    popover_ = alert;
    // The popover points at a 1 by 1 spot at the row's right edge, halfway down: a row with top
    // 120 and height 60 gives y = 150. The rectangle is in viewport coordinates, hence the
    // viewport as the popover's parent view.
    const QRect rowRect = tvAttachments->visualRect(model_->index(row, 0));
    alert->showPopover(tvAttachments->viewport(),
                       QRect(rowRect.right(), rowRect.top() + rowRect.height() / 2, 1, 1));
}

void AttachmentsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    const QString name = alert->alertName();
    alert->closePopover();
    // Taking the record and clearing the member in one step means that whatever the answer, no
    // later click can act on it again. Only button 2 goes on to delete.
    const auto attachment = std::exchange(deleting_, nullptr);
    if (name != QLatin1String("deleteAttachment") || button != 2 || !attachment)
        return;
    guarded(QStringLiteral("alertViewController:didClickButton: delete"), [&] {
        // The right is checked here too: the button's state alone proves nothing.
        if (!userMayDeleteAttachment(*production_, *attachment))
            return;
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            attachment->deleteFromDatabaseWithGroupUUID(QString());
            transaction.commit();
        }
        // A list of just this record is released, this time with true, after the delete is
        // committed; the other records stay held. The local pointer keeps the record alive until
        // it has also left attachments_.
        RecordList<Attachment> gone{attachment};
        production_->releaseAttachmentsAlsoDeleting(gone, true);
        attachments_.removeAll(attachment);
        reloadTable();
        Q_EMIT attachmentsChanged();
    });
}

// ---- opening ----

void AttachmentsViewController::attachmentCellWantsToOpenFile(AttachmentCellView *cell)
{
    if (cell)
        openAttachmentAtRow(rowOfAttachment(cell->attachment()));
}

void AttachmentsViewController::openAttachmentAtRow(int row)
{
    if (!production_ || row < 0 || row >= attachments_.size())
        return;
    const auto attachment = attachments_.at(row);
    // A copy in a folder of its own, under the file's plain name (no folders of the stored name, no "..").
    const QString target = pathWithUniqueNameForTemporaryFile(attachment->fileName());
    // If the copy cannot be written, the record keeps its file name and nothing is opened.
    if (!attachment->getAttachedObjectToFile(target)) {
        Alerts::messageOnly(QStringLiteral("Attachment"),
                            QStringLiteral("The attachment could not be written to %1.").arg(target));
        return;
    }
    {
        Transaction transaction(production_->database());
        // The record's file name becomes the path of the copy, and this is saved before the
        // desktop is asked to open it.
        attachment->setFileName(target);
        attachment->save();
        transaction.commit();
    }
    ModalRunner::current().openUrl(QUrl::fromLocalFile(target));
}

// Lets another view offer file drops with its own way of storing them. The result says whether the
// event was dealt with, not whether anything was added; other events give false. store receives
// all local paths, including unsuitable ones, so it has to filter them as storeAttachmentFiles()
// does, and return the number added.
bool AttachmentsViewController::handleFileDrop(QEvent *event, bool canAdd, const QString &where,
                                               const std::function<int(const QStringList &)> &store)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Only a drag that would add something is offered the drop.
        if (canAdd && offersAcceptableFile(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        int added = 0;
        if (canAdd)
            Alerts::guarded(where, [&] { added = store(localFiles(drop->mimeData())); });
        // added stays 0 unless store returns a count, so a drop that failed is reported to the
        // drag's source as not taken.
        if (added > 0)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    return false;
}

// Takes over drags and drops on the table's viewport; returning true keeps the table's own drop
// handling from running as well. Everything else goes to the base class.
bool AttachmentsViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (tvAttachments && watched == tvAttachments->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            // A drag from this list itself, or of nothing it can hold, is refused.
            if (production_ && !entityUUID_.isEmpty() && drag->source() != tvAttachments &&
                validateDrop(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            // The same tests as during the drag are made again, since a file may have gone in the
            // meantime. A refused drop still returns true, because it has been dealt with.
            if (drop->source() == tvAttachments || !validateDrop(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            int added = 0;
            guarded(QStringLiteral("tableView:acceptDrop:row:dropOperation:"),
                    [&] { added = performInsertWithDragInfo(drop->mimeData()); });
            if (added > 0)
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

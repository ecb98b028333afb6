#include "takes/AttachmentsViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Scene.h"
#include "takes/PDFWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

QStringList AttachmentsViewController::localFiles(const QMimeData *mime)
{
    QStringList paths;
    if (mime && mime->hasUrls())
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

bool AttachmentsViewController::offersAcceptableFile(const QMimeData *mime)
{
    const QStringList paths = localFiles(mime);
    return std::any_of(paths.begin(), paths.end(), acceptsFile);
}

AttachmentsViewController::AttachmentsViewController(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

AttachmentsViewController::~AttachmentsViewController()
{
    if (production_)
        releaseRecords(attachments_, false);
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
    tvAttachments->horizontalHeader()->setStretchLastSection(true);
    tvAttachments->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvAttachments->setSelectionMode(QAbstractItemView::SingleSelection);
    tvAttachments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAttachments->setAcceptDrops(true);
    tvAttachments->viewport()->setAcceptDrops(true);
    tvAttachments->viewport()->installEventFilter(this);
    layout->addWidget(tvAttachments, 1);
    auto *buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("+"), view);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new QPushButton(QStringLiteral("-"), view);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addAttachment:"), [this] { addAttachment(cmdAdd); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("deleteAttachment:"), [this] { deleteAttachment(cmdDelete); });
    });
    connect(tvAttachments, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("openAttachment:"), [&] { openAttachmentAtRow(index.row()); });
    });
    return view;
}

void AttachmentsViewController::setScene(const std::shared_ptr<Scene> &scene)
{
    scene_ = scene;
    if (scene_)
        refreshAttachments();
}

void AttachmentsViewController::retainAttachmentsForScene(Production &production, const QString &sceneUUID,
                                                          RecordList<Attachment> &list)
{
    releaseRecords(list, false);
    list.clear();
    retainRecords(production.database(), list, QStringLiteral("EntityUUID = ?"), {sceneUUID});
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a->attachmentDescription().compare(b->attachmentDescription(), Qt::CaseInsensitive) < 0;
    });
}

void AttachmentsViewController::refreshAttachments()
{
    releaseRecords(attachments_, false);
    attachments_.clear();
    if (production_ && scene_)
        retainAttachmentsForScene(*production_, scene_->sceneUUID(), attachments_);
    reloadTable();
}

void AttachmentsViewController::fillModel(QStandardItemModel &model,
                                          const RecordList<Attachment> &attachments)
{
    model.clear();
    model.setHorizontalHeaderLabels(
        {localized(QStringLiteral("Description")), localized(QStringLiteral("File"))});
    for (const auto &attachment : attachments)
        model.appendRow({new QStandardItem(attachment->attachmentDescription()),
                         new QStandardItem(attachment->fileName())});
}

void AttachmentsViewController::reloadTable()
{
    view();
    fillModel(*model_, attachments_);
}

int AttachmentsViewController::selectedRow() const
{
    const QModelIndexList rows = tvAttachments->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QStringList AttachmentsViewController::fileTypes()
{
    return {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
}

bool AttachmentsViewController::acceptsFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && fileTypes().contains(info.suffix().toLower());
}

int AttachmentsViewController::storeAttachmentFiles(Production &production, const Scene &scene,
                                                    const QStringList &paths, const QString &description)
{
    int added = 0;
    Transaction transaction(production.database());
    for (const QString &path : paths) {
        if (!acceptsFile(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto attachment = std::make_shared<Attachment>();
        attachment->setProductionUUID(production.productionUUID());
        attachment->setEntityUUID(scene.sceneUUID());
        attachment->setAttachmentDescription(description.isEmpty() ? QFileInfo(path).completeBaseName()
                                                                   : description);
        attachment->setFileName(QFileInfo(path).fileName());
        attachment->setAttachmentData(file.readAll());
        attachment->insertIntoDatabase(production.database(), true);
        ++added;
    }
    transaction.commit();
    return added;
}

int AttachmentsViewController::addAttachmentFiles(const QStringList &paths)
{
    if (!production_ || !scene_)
        return 0;
    const int added = storeAttachmentFiles(*production_, *scene_, paths);
    if (added > 0) {
        refreshAttachments();
        Q_EMIT attachmentsChanged();
    }
    return added;
}

void AttachmentsViewController::addAttachment(QObject *)
{
    const PanelResult chosen = ModalRunner::current().openPanel(localized(QStringLiteral("Add Attachment")),
                                                                fileTypes(), {}, false, true);
    if (chosen.accepted)
        addAttachmentFiles(chosen.paths);
}

void AttachmentsViewController::deleteAttachment(QObject *)
{
    const int row = selectedRow();
    if (row < 0 || row >= attachments_.size())
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteAttachment"), localized(QStringLiteral("Attachment")),
        localized(QStringLiteral("Are you sure you want to delete this attachment?")),
        localized(QStringLiteral("Yes")), localized(QStringLiteral("No")), QString());
    if (answer != 1)
        return;
    {
        Transaction transaction(production_->database());
        attachments_.at(row)->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    }
    refreshAttachments();
    Q_EMIT attachmentsChanged();
}

void AttachmentsViewController::openAttachmentAtRow(int row)
{
    if (row < 0 || row >= attachments_.size())
        return;
    const auto &attachment = attachments_.at(row);
    auto *window = new PDFWindowController(QStringLiteral("PDFWindowController"), registry_ ? nullptr : this);
    if (!window->showData(attachment->attachmentData(), attachment->fileName())) {
        delete window;
        Alerts::messageOnly(QStringLiteral("Attachment"), QStringLiteral("The attachment cannot be shown."));
        return;
    }
    if (registry_)
        registry_->addWindowController(window);
    window->showWindow();
}

bool AttachmentsViewController::handleFileDrop(QEvent *event, bool canAdd, const QString &where,
                                               const std::function<int(const QStringList &)> &store)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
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
        if (added > 0)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    return false;
}

bool AttachmentsViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (tvAttachments && watched == tvAttachments->viewport() &&
        handleFileDrop(event, production_ && scene_, alertWhere(QStringLiteral("acceptDrop:")),
                       [this](const QStringList &paths) { return addAttachmentFiles(paths); }))
        return true;
    return ViewController::eventFilter(watched, event);
}

#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "takes/AddAttachmentViewController.h"
#include "takes/AttachmentCellView.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class Attachment;
class Production;
class QMimeData;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Scene;

// The attachments list of a scene: files, dropped pictures and dropped texts kept in the production file,
// one row each with thumbnail, description, owner and private mark. Added through the attachment sheet or by
// dropping them on the list, edited by their owner, deleted by their owner or the file owner, opened from a
// temporary copy in the program the desktop has for them. Each change is one transaction.
class AttachmentsViewController : public ViewController,
                                  public AlertViewControllerDelegate,
                                  public AddAttachmentDelegate,
                                  public AttachmentCellDelegate {
    Q_OBJECT
public:
    // initWithNibName:bundle:
    explicit AttachmentsViewController(const QString &nibName = QStringLiteral("AttachmentsViewController"),
                                       QObject *parent = nullptr);
    ~AttachmentsViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Attachments"); }

    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    // The document the windows it opens are attached to.
    void setDocument(WindowControllerRegistry *document) { registry_ = document; }
    // Keeps the scene and, when there is one, lists its attachments.
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    // Gives back the rows held, fetches the scene's attachments again (as the current user may see them),
    // sorted by description, and reloads.
    void refreshAttachments();
    // cleanAttachments
    void cleanAttachments();
    const RecordList<Attachment> &attachments() const { return attachments_; }
    std::shared_ptr<Attachment> editingAttachment() const { return editingAttachment_; }
    // The cell shown in a row.
    AttachmentCellView *cellAtRow(int row) const;

    // ---- rights ----
    // Whether the current user may delete (file owner or the attachment's owner) or edit (its owner) it.
    static bool userMayDeleteAttachment(Production &production, const Attachment &attachment);
    static bool userMayEditAttachment(Production &production, const Attachment &attachment);

    // ---- what the scene window's attachment strip shares ----
    // The file types the strip shows, by extension.
    static bool acceptsFile(const QString &path);
    static QStringList fileTypes();
    // Whether a drag carries a file the strip may hold.
    static bool offersAcceptableFile(const QMimeData *mime);
    // The rows of a list of attachments: description and file name.
    static void fillModel(QStandardItemModel &model, const RecordList<Attachment> &attachments);
    // The local files a drag carries.
    static QStringList localFiles(const QMimeData *mime);
    // A drag over a strip is offered the drop only when it would add something (and canAdd); the files
    // dropped go to `store`, which answers how many it kept, and a drop that keeps none is refused.
    static bool handleFileDrop(QEvent *event, bool canAdd, const QString &where,
                               const std::function<int(const QStringList &)> &store);
    // The scene's attachments as the current user may see them, sorted by description (the list given back
    // first).
    static void retainAttachmentsForScene(Production &production, const QString &sceneUUID,
                                          RecordList<Attachment> &list);
    // Stores each acceptable file as an attachment of the scene, in one transaction; answers how many were
    // stored. A description given names every one of them, else each is named after its file.
    static int storeAttachmentFiles(Production &production, const Scene &scene, const QStringList &paths,
                                    const QString &description = {});

    // ---- drops on the list ----
    // Whether a drag may be dropped on the list: file names, a picture, a text or RTF.
    static bool validateDrop(const QMimeData *mime);
    // performInsertWithDragInfo:row: what the drag carries, as attachments of the scene (files first, then a
    // picture, then a text): existing files that are no folder and no application, each as a file. Answers
    // how many were added.
    int performInsertWithDragInfo(const QMimeData *mime);

    // ---- actions ----
    void addAttachment(QObject *sender = nullptr);
    // Asks in a popover beside the selected row; "Yes" deletes.
    void deleteAttachment(QObject *sender = nullptr);
    // The table's double click: the row's owner edits it.
    void editAttachment(int row);
    void configureAttachmentButtons();
    // openAttachedFile: the row's file, written to a temporary copy of its own, named in the record, handed
    // to the desktop.
    void openAttachmentAtRow(int row);

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    void addAttachmentViewWantsToSave(AddAttachmentViewController *editor) override;
    void addAttachmentViewWantsToCancel(AddAttachmentViewController *editor) override;
    void attachmentCellWantsToEditAttachment(AttachmentCellView *cell) override;
    void attachmentCellWantsToEditFile(AttachmentCellView *cell) override;
    void attachmentCellWantsToOpenFile(AttachmentCellView *cell) override;

    QTableView *tvAttachments = nullptr;
    QPushButton *cmdAddAttachments = nullptr;
    QPushButton *cmdDeleteAttachments = nullptr;
    // The editor sheet while it is up.
    AddAttachmentViewController *editor() const { return editor_; }
    AlertViewController *popover() const { return popover_; }

Q_SIGNALS:
    // The scene's attachments were added to or deleted here.
    void attachmentsChanged();

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadTable();
    int selectedRow() const;
    int rowOfAttachment(const std::shared_ptr<Attachment> &attachment) const;
    void openEditor(const std::shared_ptr<Attachment> &attachment, bool editingContent);
    // Adds records made here to the list, sorted, and shows them.
    void keepNewAttachments(const RecordList<Attachment> &made);

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    RecordList<Attachment> attachments_;
    std::shared_ptr<Attachment> editingAttachment_;
    QStandardItemModel *model_ = nullptr;
    QPointer<WindowControllerRegistry> registry_;
    QPointer<AddAttachmentViewController> editor_;
    QPointer<AlertViewController> popover_;
    std::shared_ptr<Attachment> deleting_;
};

#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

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

// The attachments list of a scene: pictures and PDFs kept in the production file, listed by description.
// Files are added through the open panel or by dropping them on the list; a drop that adds nothing is
// refused. Each change is one transaction.
class AttachmentsViewController : public ViewController {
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
    // Gives back the rows held, fetches the scene's attachments again sorted by description and reloads.
    void refreshAttachments();
    const RecordList<Attachment> &attachments() const { return attachments_; }

    // The file types a scene may hold, by extension.
    static bool acceptsFile(const QString &path);
    static QStringList fileTypes();
    // Whether a drag carries a file a scene may hold (only such a drag is offered the drop).
    static bool offersAcceptableFile(const QMimeData *mime);
    // The rows of a list of attachments: description and file name.
    static void fillModel(QStandardItemModel &model, const RecordList<Attachment> &attachments);
    // The local files a drag carries.
    static QStringList localFiles(const QMimeData *mime);
    // A drag over a list of attachments is offered the drop only when it would add something (and
    // canAdd); the files dropped go to `store`, which answers how many it kept, and a drop that keeps none
    // is refused. Answers whether the event was a drag or a drop.
    static bool handleFileDrop(QEvent *event, bool canAdd, const QString &where,
                               const std::function<int(const QStringList &)> &store);
    // The attachments of the scene, sorted by description (the list given back first).
    static void retainAttachmentsForScene(Production &production, const QString &sceneUUID,
                                          RecordList<Attachment> &list);
    // Stores each acceptable file as an attachment of the scene, in one transaction; answers how many were
    // stored. A description given names every one of them, else each is named after its file.
    static int storeAttachmentFiles(Production &production, const Scene &scene, const QStringList &paths,
                                    const QString &description = {});
    // Stores the files as attachments of the scene shown and lists them; answers how many were added (0:
    // nothing was, and a drop of them is refused).
    int addAttachmentFiles(const QStringList &paths);
    void addAttachment(QObject *sender = nullptr);
    // Deletes the selected attachment after asking.
    void deleteAttachment(QObject *sender = nullptr);
    // Shows the attachment of that row in a picture and PDF window.
    void openAttachmentAtRow(int row);

    QTableView *tvAttachments = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;

Q_SIGNALS:
    // The scene's attachments were added to or deleted here.
    void attachmentsChanged();

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadTable();
    int selectedRow() const;

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    RecordList<Attachment> attachments_;
    QStandardItemModel *model_ = nullptr;
    QPointer<WindowControllerRegistry> registry_;
};

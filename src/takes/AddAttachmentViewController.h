#pragma once

// The sheet in which an attachment is added (a description and a file, private or not) or edited, and in
// which the content of an attachment's file is taken back after it was changed in another program. It checks
// what was entered and hands it to its delegate, which stores the record and dismisses the sheet.

#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class AddAttachmentViewController;
class Attachment;
class MasterAttachment;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class AddAttachmentDelegate {
public:
    virtual ~AddAttachmentDelegate() = default;
    virtual void addAttachmentViewWantsToSave(AddAttachmentViewController *editor) = 0;
    virtual void addAttachmentViewWantsToCancel(AddAttachmentViewController *editor) = 0;
};

class AddAttachmentViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    // initWithNibName:bundle:
    explicit AddAttachmentViewController(
        const QString &nibName = QStringLiteral("AddAttachmentViewController"), QObject *parent = nullptr);
    ~AddAttachmentViewController() override;

    QString guardName() const override { return QStringLiteral("Attachment"); }

    AddAttachmentDelegate *delegate() const { return delegate_; }
    void setDelegate(AddAttachmentDelegate *delegate) { delegate_ = delegate; }
    std::shared_ptr<Attachment> attachment() const { return attachment_; }
    // Before the view loads: the record edited (none while adding).
    void setAttachment(const std::shared_ptr<Attachment> &attachment) { attachment_ = attachment; }
    std::shared_ptr<MasterAttachment> masterAttachment() const { return masterAttachment_; }
    void setMasterAttachment(const std::shared_ptr<MasterAttachment> &attachment)
    {
        masterAttachment_ = attachment;
    }
    bool editingContent() const { return editingContent_; }
    void setEditingContent(bool editing) { editingContent_ = editing; }

    // Presents the sheet over `parent`'s window and returns when the delegate dismissed it (or it closed).
    void presentAsSheet(QWidget *parent);
    // Ends the sheet: the delegates call it after either message.
    void dismiss();
    QDialog *sheet() const { return sheet_; }

    // selectFile:, save:, cancel:
    void selectFile();
    void save();
    void cancel();
    // displayEditingContentAlert:
    void displayEditingContentAlert();
    // Whether content editing found the record's file unreadable and kept the stored content (told to the
    // user by the delegate).
    bool contentKept() const { return contentKept_; }

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    QLineEdit *tfDescription = nullptr;
    QLineEdit *tfFileName = nullptr;
    QCheckBox *chkPrivate = nullptr;
    QLabel *lblTitle = nullptr;
    QPushButton *cmdSelectFile = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void showPopoverAlert(const QString &name, const QString &title, const QString &message, QWidget *anchor);

    AddAttachmentDelegate *delegate_ = nullptr;
    std::shared_ptr<Attachment> attachment_;
    std::shared_ptr<MasterAttachment> masterAttachment_;
    bool editingContent_ = false;
    bool contentKept_ = false;
    QPointer<QDialog> sheet_;
    QPointer<AlertViewController> popover_;
};

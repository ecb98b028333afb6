/*
 * Builds the form for one attachment, fills it from the record being edited and, on Save, checks
 * that neither text is blank before the delegate is told. presentAsSheet puts the view in a modal
 * dialog and blocks until that dialog ends, which the delegate brings about by calling dismiss
 * after either message. Notices appear as popovers, one at a time, and their clicks come back to
 * this controller. The record has to be set before the view loads, because the fields are filled
 * from it only then.
 */
#include "takes/AddAttachmentViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/MasterAttachment.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

AddAttachmentViewController::AddAttachmentViewController(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

AddAttachmentViewController::~AddAttachmentViewController()
{
    // popover_ is a QPointer, so it reads as null once the alert has been destroyed and a stale
    // popover is not closed twice.
    if (popover_)
        popover_->closePopover();
}

QWidget *AddAttachmentViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(nibName());
    auto *layout = new QVBoxLayout(view);
    lblTitle = new QLabel(localized(QStringLiteral("Add Attachment")), view);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);
    auto *form = new QFormLayout;
    tfDescription = new QLineEdit(view);
    tfDescription->setObjectName(QStringLiteral("tfDescription"));
    tfDescription->setMinimumWidth(320);
    tfFileName = new QLineEdit(view);
    tfFileName->setObjectName(QStringLiteral("tfFileName"));
    cmdSelectFile = new QPushButton(localized(QStringLiteral("Select File...")), view);
    cmdSelectFile->setObjectName(QStringLiteral("cmdSelectFile"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(tfFileName, 1);
    fileRow->addWidget(cmdSelectFile);
    chkPrivate = new QCheckBox(localized(QStringLiteral("Private")), view);
    chkPrivate->setObjectName(QStringLiteral("chkPrivate"));
    form->addRow(localized(QStringLiteral("Description")), tfDescription);
    form->addRow(localized(QStringLiteral("File")), fileRow);
    form->addRow(QString(), chkPrivate);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), view);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Return in one of the text fields then presses Save.
    cmdSave->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdSelectFile, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("selectFile:"), [this] { selectFile(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cancel:"), [this] { cancel(); }); });
    return view;
}

// attachment_ wins if both records are set; with neither, the fields stay empty and the title
// stays "Add Attachment".
void AddAttachmentViewController::viewDidLoad()
{
    if (attachment_) {
        tfDescription->setText(attachment_->attachmentDescription());
        tfFileName->setText(attachment_->fileName());
        lblTitle->setText(localized(QStringLiteral("Edit Attachment")));
        chkPrivate->setChecked(attachment_->privateFlag());
    } else if (masterAttachment_) {
        tfDescription->setText(masterAttachment_->attachmentDescription());
        tfFileName->setText(masterAttachment_->fileName());
        lblTitle->setText(localized(QStringLiteral("Edit Saved Attachment")));
        chkPrivate->hide();
    }
    // The notice is anchored to cmdSave, which is not on screen yet while the view loads. The zero
    // timer puts it off until the event loop runs, and is dropped if the controller is destroyed
    // first.
    if (editingContent_)
        QTimer::singleShot(0, this, [this] { displayEditingContentAlert(); });
}

void AddAttachmentViewController::presentAsSheet(QWidget *parent)
{
    auto *dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("AddAttachmentSheet"));
    // lblTitle is null until the view is loaded, hence the fallback. The call to view() below
    // loads it and may change its text, so the title is set again afterwards.
    dialog->setWindowTitle(lblTitle ? lblTitle->text() : localized(QStringLiteral("Attachment")));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view());
    dialog->setWindowTitle(lblTitle->text());
    // Set before the dialog runs, since dismiss is called from inside the modal loop and finds the
    // dialog through it.
    sheet_ = dialog;
    ModalRunner::current().runDialog(dialog, nibName());
    // The layout made the view a child of the dialog, and deleting a dialog deletes its children,
    // so the view is taken out first.
    if (view()->parent() == dialog)
        view()->setParent(nullptr); // the view stays the controller's
    delete dialog;
}

// Ends only the modal loop; presentAsSheet deletes the dialog once runDialog returns. The result
// is Accepted after a cancel too, as presentAsSheet doesn't look at it. Without a popover or a
// sheet the call does nothing.
void AddAttachmentViewController::dismiss()
{
    if (popover_)
        popover_->closePopover();
    if (sheet_)
        sheet_->done(QDialog::Accepted);
}

// Closes the popover before it, so at most one is tracked. `title` and `message` are string keys
// translated here, and `name` is what the click handler later tells the alerts apart by.
void AddAttachmentViewController::showPopoverAlert(const QString &name, const QString &title,
                                                   const QString &message, QWidget *anchor)
{
    if (popover_)
        popover_->closePopover();
    auto *alert = new AlertViewController(QStringLiteral("AlertViewController"), name, localized(title),
                                          localized(message), localized(QStringLiteral("OK")), {}, {}, 1, 1,
                                          false, this);
    alert->setDelegate(this);
    popover_ = alert;
    alert->showPopover(anchor);
}

void AddAttachmentViewController::displayEditingContentAlert()
{
    // Makes sure the view is loaded, as cmdSave is null before that.
    view();
    showPopoverAlert(QStringLiteral("messageOnly"), QStringLiteral("Edit Content"),
                     QStringLiteral("If you make changes to the file, return here to Save the changes.\n\n"
                                    "If you make no changes, click Cancel."),
                     cmdSave);
}

void AddAttachmentViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    // The name is read before the popover closes, so nothing is asked of the alert afterwards.
    // Only the blank-description notice moves the focus; "messageOnly" ones just close.
    const bool description = alert->alertName() == QLatin1String("selectDescription");
    alert->closePopover();
    if (description)
        tfDescription->setFocus();
}

void AddAttachmentViewController::selectFile()
{
    const PanelResult chosen =
        ModalRunner::current().openPanel(localized(QStringLiteral("Select File")), {}, {}, false, false);
    // A cancelled panel leaves the typed file name as it was.
    if (chosen.accepted && !chosen.paths.isEmpty())
        tfFileName->setText(chosen.paths.first());
}

// The description is checked first, so with both fields blank only that is reported. Trimming
// serves the test alone: three spaces count as blank, but a text that passes keeps its outer
// spaces in the field. A failed check returns before the delegate hears of it, so the sheet stays
// open.
void AddAttachmentViewController::save()
{
    view();
    if (tfDescription->text().trimmed().isEmpty()) {
        showPopoverAlert(QStringLiteral("selectDescription"), QStringLiteral("Save Attachment"),
                         QStringLiteral("The description cannot be blank."), tfDescription);
        return;
    }
    if (tfFileName->text().trimmed().isEmpty()) {
        showPopoverAlert(QStringLiteral("messageOnly"), QStringLiteral("Save Attachment"),
                         QStringLiteral("Please select a file."), tfFileName);
        // Choosing a file here only fills the field; the user has to press Save again.
        selectFile();
        return;
    }
    // Cleared on each attempt, so that an earlier failed read doesn't linger, and settled before
    // the delegate is called, which can then ask contentKept().
    contentKept_ = false;
    if (editingContent_) {
        // The content comes back from the file the record names (its temporary copy once opened); a file
        // that cannot be read leaves the stored content as it was.
        if (attachment_)
            contentKept_ = !attachment_->saveObjectFromFile(attachment_->fileName());
    }
    if (delegate_)
        delegate_->addAttachmentViewWantsToSave(this);
}

// Nothing typed has been written to the record by this class, so there is nothing to undo here;
// the delegate ends the sheet.
void AddAttachmentViewController::cancel()
{
    if (delegate_)
        delegate_->addAttachmentViewWantsToCancel(this);
}

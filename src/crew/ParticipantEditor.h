/*
 * Declares the controller of a modal sheet for one participant. The caller sets the production,
 * the participant, the request context and the delegate, then asks for dialog() and runs it; the
 * crew list does this in runEditor, both for a listed person and for a new record that carries
 * just a production UUID. The outcome comes back through the delegate, which ends the dialog, and
 * the caller goes on from the dialog's result code.
 */
#pragma once

// The sheet in which one participant of the production is entered or changed. A stored participant's
// changes are written as each control is left; a new one is inserted at Save.

#include "platform/appkit/WindowController.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/util/DropImageView.h"
#include "ui/AlertViewController.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Production;
class ParticipantsAddEditParticipantViewController;

// Both calls pass the editor so that the receiver can reach its dialog(). The crew list ends it
// with QDialog::Rejected on Cancel and QDialog::Accepted on Save, and reads its list again after
// Accepted alone.
class ParticipantsAddEditParticipantViewDelegate {
public:
    virtual ~ParticipantsAddEditParticipantViewDelegate() = default;
    virtual void participantsAddEditParticipantViewControllerDidCancel(
        ParticipantsAddEditParticipantViewController *editor) = 0;
    virtual void participantsAddEditParticipantViewControllerDidSave(
        ParticipantsAddEditParticipantViewController *editor) = 0;
};

// The controller is itself the delegate of its alerts and of the photo view, so it has to outlive
// both. The crew list keeps it as a local variable for the length of the modal run.
class ParticipantsAddEditParticipantViewController : public ViewController,
                                                     public AlertViewControllerDelegate,
                                                     public DropImageViewDelegate {
    Q_OBJECT
public:
    explicit ParticipantsAddEditParticipantViewController(QObject *parent = nullptr);
    ~ParticipantsAddEditParticipantViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Participant Editor"); }

    QDialog *dialog();
    std::shared_ptr<Production> production() const { return production_; }
    // The setters store their value and refresh nothing, so they belong before dialog(), as in
    // runEditor. Shared ownership keeps the record alive while the sheet is open, even if the list
    // behind it lets go of its own copy.
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Participant> participant() const { return participant_; }
    void setParticipant(std::shared_ptr<Participant> participant) { participant_ = std::move(participant); }
    ParticipantsAddEditParticipantViewDelegate *delegate() const { return delegate_; }
    // Not owned: the delegate has to live longer than the editor.
    void setDelegate(ParticipantsAddEditParticipantViewDelegate *delegate) { delegate_ = delegate; }
    void setRequestContext(QObject *context) { requestContext_ = context; }
    bool nameChanged() const { return nameChanged_; }

    void configureForCurrentUser();
    void cancel();
    void save();
    void fileOwnerChanged();
    void shareProjectDataChanged();
    // removeParticipantFromDataSharing:
    void removeParticipantFromDataSharing(const QString &option);
    void methodChanged(QRadioButton *sender);
    void sidesSizeChanged(QRadioButton *sender);
    void controlTextDidEndEditing();
    void departmentChosen(int item);
    void titleChosen(int item);
    void showMissingEmailMessage();
    void dropImageViewDropComplete(DropImageView *view) override;
    void dropImageViewWantsToClearImage(DropImageView *view) override;
    // The longest side of a dropped photo when the production setting gives none.
    static constexpr int defaultMaxDroppedPhotoDimension = 1024;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // The control pointers start out null, so nothing may reach through them before the view has
    // been built.
    DropImageView *imgHeadShot = nullptr;
    QLineEdit *tfFirstName = nullptr;
    QLineEdit *tfLastName = nullptr;
    QLineEdit *tfEmail = nullptr;
    QLineEdit *tfPhone = nullptr;
    QComboBox *cmbDepartment = nullptr;
    QComboBox *cmbDepartmentParticipantTitle = nullptr;
    QCheckBox *chkFileOwner = nullptr;
    QCheckBox *chkShareProjectData = nullptr;
    QRadioButton *radPaper = nullptr;
    QRadioButton *radEmail = nullptr;
    QRadioButton *radSchedulingApp = nullptr;
    QRadioButton *radSidesSizeFull = nullptr;
    QRadioButton *radSidesSizeHalf = nullptr;
    QCheckBox *chkAddToMaster = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void loadRecord();
    bool hasEditRights() const;
    bool isStored() const;
    void showPhoto();
    void saveWhenStored();
    void showMethod();
    void reloadTitles();
    void showMessage(QWidget *beside, const QString &title, const QString &message);

    std::shared_ptr<Production> production_;
    std::shared_ptr<Participant> participant_;
    ParticipantsAddEditParticipantViewDelegate *delegate_ = nullptr;
    // Qt sets this to null when the context object is destroyed, where a plain pointer would
    // dangle; test it before use.
    QPointer<QObject> requestContext_;
    bool skipIt_ = false;
    bool nameChanged_ = false;
    RecordList<Department> departments_;
    RecordList<DepartmentParticipantTitle> titles_;
    // Turns null by itself once the popover object is gone, so a late use can be detected.
    QPointer<AlertViewController> popover_;
    // Photos dropped before the participant was stored: owned at Save, deleted at Cancel.
    RecordList<Attachment> droppedPhotos_;
};

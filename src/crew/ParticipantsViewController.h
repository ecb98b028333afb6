#pragma once

// The production's crew list, edited in place, with the saved-people picker and the participant editor.

#include "crew/DataSharingMembership.h"
#include "crew/ParticipantEditor.h"
#include "crew/ParticipantReportGroups.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/MasterParticipant.h"
#include "platform/data/records/Participant.h"
#include "ui/AlertViewController.h"

#include <QFont>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <functional>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class Production;
class ParticipantsAddEditParticipantViewController;
class SelectMasterParticipantViewController;
struct Notification;

class ParticipantsViewController : public ViewController,
                                   public AlertViewControllerDelegate,
                                   public ParticipantsAddEditParticipantViewDelegate,
                                   public ParticipantReportGroupsDelegate {
    Q_OBJECT
public:
    enum Column {
        LastName,
        FirstName,
        EmailAddress,
        Phone,
        DepartmentColumn,
        TitleColumn,
        FileOwner,
        DataSharing,
        Status,
        ReportGroups,
        ColumnCount
    };

    explicit ParticipantsViewController(QObject *parent = nullptr);
    ~ParticipantsViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Production/Crew"); }

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    // What a late answer of the service is tied to (the document); the controller itself by default.
    void setRequestContext(QObject *context) { requestContext_ = context; }
    // The document's check for accepted invitations, which Check Accepted starts; its button is the sender.
    void setAcceptedInvitationsCheck(std::function<void(QObject *sender)> check)
    {
        checkAccepted_ = std::move(check);
    }

    void configureForCurrentUser();
    void refreshView();
    void cleanHouse();
    void deleteParticipant();
    // openParticipantWithParticipantUUID:showMissingEmailMessage:
    void openParticipantWithParticipantUUID(const QString &participantUUID, bool showMissingEmailMessage);
    void editParticipant(int row);
    void addParticipant();
    void selectMasterParticipant();
    void fileOwnerChanged(int row);
    void dataSharingChanged(int row);
    // removeParticipant:fromDataSharing:
    void removeParticipantFromDataSharing(const std::shared_ptr<Participant> &participant,
                                          const QString &option);
    // The stored sharing status of that participant shown on its row
    // (QXDataSharingStatusChangedNotification).
    void dataSharingStatusChanged(const QString &participantUUID);
    // The row's status and share box from the participant's stored status; `row` when the caller knows it.
    void refreshParticipantDataSharingStatus(const std::shared_ptr<Participant> &participant, int row = -1);
    void departmentChosen(int row, int item);
    void titleChosen(int row, int item);
    void titleTyped(int row, const QString &text);
    void textEdited(int row, int column, const QString &text);
    // selectMasterParticipantView:wantsToSelectMasterParticipant:
    void addSavedPerson(const std::shared_ptr<MasterParticipant> &person);

    // editReportGroups: the row's person in the report groups sheet
    void editReportGroups(int row);
    void participantReportGroupsIsDone(ParticipantReportGroups *controller) override;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    void participantsAddEditParticipantViewControllerDidCancel(
        ParticipantsAddEditParticipantViewController *editor) override;
    void participantsAddEditParticipantViewControllerDidSave(
        ParticipantsAddEditParticipantViewController *editor) override;

    int numberOfRows() const { return int(participants_.size()); }
    std::shared_ptr<Participant> participantAtRow(int row) const { return participants_.value(row); }
    int selectedRow() const;
    void selectRow(int row);

    QTableWidget *tvParticipants = nullptr;
    QLineEdit *tfSearch = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdInvite = nullptr;
    QPushButton *cmdCheckAccepted = nullptr;
    QPushButton *cmdUpdateContactInfo = nullptr;

    // The row's controls, made when first asked for (a click on the cell gives it its control).
    QLineEdit *textField(int row, int column) const;
    QComboBox *departmentCombo(int row) const;
    QComboBox *titleCombo(int row) const;
    QCheckBox *fileOwnerBox(int row) const;
    QCheckBox *dataSharingBox(int row) const;
    QLabel *statusLabel(int row) const;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    bool hasEditRights() const;
    bool isFileOwner() const;
    void fillList();
    void fillRow(int row);
    // cleanHouse without emptying the table.
    void releaseListedParticipants();
    void closeCellEditors();
    void fillDepartmentAndTitle(int row);
    // The department and title a row shows (in its items), and whether they may change.
    void storeDepartmentItems(int row, const QString &departmentUUID, const QString &titleUUID,
                              bool changeable);
    void storeDepartmentItems(QTableWidgetItem *department, QTableWidgetItem *title,
                              const QString &departmentUUID, const QString &titleUUID, bool changeable) const;
    // The status text and colour and the data-sharing box state of a row, in its items; the box state.
    DataSharing::BoxState showDataSharingStatus(const Participant &participant, QTableWidgetItem *status,
                                                QTableWidgetItem *share) const;
    void fillDepartmentCombo(QComboBox *department, int row);
    void fillTitleCombo(QComboBox *title, int row);
    // tableView:viewForTableColumn:row: the control of a cell, made when the cell is edited
    QWidget *createCellEditor(QWidget *parent, int row, int column);
    QWidget *existingEditor(int row, int column) const;
    QWidget *cellEditor(int row, int column) const;
    void cellClicked(int row, int column);
    void sizeColumnsToContents();
    void reloadTitleCombo(QComboBox *combo, const QString &departmentUUID);
    int departmentIndex(const QString &departmentUUID) const;
    void loadDepartments();
    void dropDepartments();
    void unitParticipantAddedRemoved(const Notification &notification);
    void runEditor(const std::shared_ptr<Participant> &participant, bool showMissingEmail);
    void removeDeletedParticipant(const std::shared_ptr<Participant> &participant);
    // The deletion of someone the service holds was refused or not answered: the row stays, the reason shows.
    void showDeletionRefused(const QString &reason);
    // A removal sent for the participant waits for the service's answer: the row says so, and neither its
    // box nor Delete sends another until the answer is in.
    bool removalPending(const Participant &participant) const;
    void setRemovalPending(const std::shared_ptr<Participant> &participant, bool pending);

    std::shared_ptr<Production> production_;
    QPointer<QObject> requestContext_;
    std::function<void(QObject *sender)> checkAccepted_;
    RecordList<Participant> participants_;
    RecordList<Department> departments_;
    QList<RecordList<DepartmentParticipantTitle>> titles_;
    bool skipIt_ = false;
    QPointer<AlertViewController> popover_;
    QSet<QString> removalsPending_; // participant UUIDs
    // While refreshView fills the rows: the edit rights, and each person's first unit place (department and
    // title UUIDs, in unit order), read once for all rows.
    bool rights_ = false; // the edit rights the rows were filled with
    QHash<QString, std::pair<QString, QString>> firstPlaces_;
    // The cells whose controls are open.
    mutable QList<QPersistentModelIndex> openEditors_;
    // The widths of texts measured for the columns, in the font they were measured in.
    QFont measuredFont_;
    QHash<QString, int> textWidths_;
    // The place of each department in departments_, by UUID.
    QHash<QString, int> departmentRows_;
};

class ParticipantsWindowController : public WindowController {
    Q_OBJECT
public:
    explicit ParticipantsWindowController(QObject *parent = nullptr);
    ParticipantsViewController *contentViewController() const { return content_; }
    // "%@ - Production/Crew"
    static QString windowTitleForDocumentDisplayName(const QString &baseFileName);

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    ParticipantsViewController *content_;
};

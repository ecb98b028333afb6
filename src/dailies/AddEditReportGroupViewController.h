#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QSet>
#include <QString>
#include <memory>

class Department;
class KorvaneReport;
class KorvaneReportGroup;
class KorvaneReportGroupParticipant;
class KorvaneReportGroupReport;
class MasterData;
class MasterKorvaneReport;
class MasterKorvaneReportGroup;
class MasterKorvaneReportGroupReport;
class Participant;
class Production;
class QDialog;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Edits one report group: its title and description, the reports it holds and, for a production's group,
// the participants who receive them. A master group holds reports only. Nothing is written until Save.
class AddEditReportGroupViewController : public ViewController {
    Q_OBJECT
public:
    explicit AddEditReportGroupViewController(QObject *parent = nullptr);
    ~AddEditReportGroupViewController() override;

    // Exactly one of the two is set before the view loads; the master one means master editing.
    void setKorvaneReportGroup(std::shared_ptr<KorvaneReportGroup> group,
                               std::shared_ptr<Production> production);
    void setMasterKorvaneReportGroup(std::shared_ptr<MasterKorvaneReportGroup> group,
                                     std::shared_ptr<MasterData> masterData);
    std::shared_ptr<KorvaneReportGroup> korvaneReportGroup() const { return group_; }
    std::shared_ptr<MasterKorvaneReportGroup> masterKorvaneReportGroup() const { return masterGroup_; }

    // Runs the editor modally over the list; true when it was saved.
    bool runModal();
    QDialog *dialog();

    // save: and cancel:
    void save();
    void cancel();

    QLineEdit *tfTitle = nullptr;
    QLineEdit *tfDescription = nullptr;
    QListWidget *tvTable = nullptr;
    QListWidget *tvParticipants = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    struct ReportRow {
        int section = 0;    // a section header
        int reportType = 0; // a type header
        std::shared_ptr<KorvaneReport> report;
        std::shared_ptr<MasterKorvaneReport> masterReport;
    };
    struct ParticipantRow {
        std::shared_ptr<Department> department;
        std::shared_ptr<Participant> participant;
    };
    bool isMaster() const { return bool(masterGroup_); }
    void refreshMasterReports();
    void refreshProductionReports();
    void loadParticipants();
    // The rows of the reports table for reports in sort order: the e-mailed rows (shoot day only) or the
    // notification rows (every section).
    template <class R> void appendReportRows(const RecordList<R> &reports, bool notification);
    // The participant's job title in the main unit's crew; "" when none.
    QString titleInMainUnit(const Participant &participant) const;
    void reloadReportsTable();
    void reloadParticipantsTable();
    void reportSelectedChanged(QListWidgetItem *item);
    void participantSelectedChanged(QListWidgetItem *item);
    void saveReportLinks();
    void saveParticipantLinks();

    std::shared_ptr<Production> production_;
    std::shared_ptr<MasterData> masterData_;
    std::shared_ptr<KorvaneReportGroup> group_;
    std::shared_ptr<MasterKorvaneReportGroup> masterGroup_;
    QList<ReportRow> allReports_;
    RecordList<KorvaneReport> reports_;
    RecordList<MasterKorvaneReport> masterReports_;
    RecordList<KorvaneReportGroupReport> links_;
    RecordList<MasterKorvaneReportGroupReport> masterLinks_;
    QList<ParticipantRow> participants_;
    RecordList<Department> departments_;
    RecordList<Participant> allParticipants_;
    RecordList<KorvaneReportGroupParticipant> reportGroupParticipants_;
    QSet<QString> selectedParticipants_;
    QDialog *dialog_ = nullptr;
    bool saved_ = false;
};

#pragma once

// The report groups of the production as a check list for one participant: a ticked group sends the person
// its reports. Each click is stored at once; Done only closes.

#include "platform/appkit/WindowController.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/Participant.h"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class Production;
class ParticipantReportGroups;

class ParticipantReportGroupsDelegate {
public:
    virtual ~ParticipantReportGroupsDelegate() = default;
    virtual void participantReportGroupsIsDone(ParticipantReportGroups *controller) = 0;
};

class ParticipantReportGroups : public ViewController {
    Q_OBJECT
public:
    explicit ParticipantReportGroups(QObject *parent = nullptr);
    ~ParticipantReportGroups() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Report Groups"); }

    // The view as a modal dialog.
    QDialog *dialog();
    void setDelegate(ParticipantReportGroupsDelegate *delegate) { delegate_ = delegate; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setParticipant(std::shared_ptr<Participant> participant) { participant_ = std::move(participant); }
    std::shared_ptr<Participant> participant() const { return participant_; }

    // done:
    void done();
    // reportGroupCheckChanged: (the row of the box, its new state)
    void reportGroupCheckChanged(int row, bool checked);
    int numberOfRows() const { return int(reportGroups_.size()); }
    bool isCheckedAtRow(int row) const;

    QLabel *lblParticipant = nullptr;
    QListWidget *tvReportGroups = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<KorvaneReportGroupParticipant> linkForGroup(const QString &groupUUID) const;
    void reloadRows();

    ParticipantReportGroupsDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Participant> participant_;
    RecordList<KorvaneReportGroup> reportGroups_;
    RecordList<KorvaneReportGroupParticipant> participantGroups_;
    QDialog *dialog_ = nullptr;
};

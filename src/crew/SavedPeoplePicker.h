#pragma once

// The saved people of the user's master list: the picker that offers those not yet in the production, its
// row cell, and the copying of a person (with photo) between the master list and the production.

#include "platform/appkit/WindowController.h"
#include "platform/data/records/MasterParticipant.h"
#include "platform/data/records/Participant.h"

#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class MasterData;
class Production;
struct Notification;

namespace SavedPeople {
// copyFromMasterParticipant: the saved person's UUID, names, contact, delivery, sides size and photo.
void copyFromMasterParticipant(Participant &participant, const MasterParticipant &person);
// A saved person made from a production participant, keeping its UUID (and its photo, copied across when
// the master list lacks it).
void copyToMasterList(MasterData &master, const Participant &participant,
                      const std::shared_ptr<Production> &production = nullptr);
// Adds the saved person to the production's crew in one transaction: a deleted participant with that UUID is
// brought back, else a new one is made with it; the photo comes across with its UUID (a deleted one is
// brought back). Returns the participant's UUID.
QString addToProduction(Production &production, const MasterParticipant &person);
} // namespace SavedPeople

// One saved person on a row of the picker: photo, name, e-mail, phone.
class ParticipantsParticipantCellView : public QWidget {
    Q_OBJECT
public:
    explicit ParticipantsParticipantCellView(QWidget *parent = nullptr);
    ~ParticipantsParticipantCellView() override;

    std::shared_ptr<MasterParticipant> masterParticipant() const { return masterParticipant_; }
    void setMasterParticipant(std::shared_ptr<MasterParticipant> person);
    void contactInfoChanged(const Notification &notification);
    void participantPhotoChanged(const Notification &notification);

    QLabel *imgHeadShot = nullptr;
    QLabel *lblParticipantName = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *lblPhone = nullptr;
    QLabel *lblStatusLabel = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdNotify = nullptr;

private:
    void showPhoto();
    void observe();

    std::shared_ptr<MasterParticipant> masterParticipant_;
};

class SelectMasterParticipantViewController : public ViewController {
    Q_OBJECT
public:
    enum class Outcome { Cancelled, AddParticipant, Selected };

    explicit SelectMasterParticipantViewController(QObject *parent = nullptr);
    ~SelectMasterParticipantViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Saved People"); }

    QDialog *dialog();
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void refreshView();
    void cleanHouse();
    void addParticipant();
    void cancel();
    void select(int row);

    Outcome outcome() const { return outcome_; }
    std::shared_ptr<MasterParticipant> selectedMasterParticipant() const { return selected_; }
    int numberOfRows() const { return int(masterParticipants_.size()); }
    std::shared_ptr<MasterParticipant> masterParticipantAtRow(int row) const
    {
        return masterParticipants_.value(row);
    }

    QLineEdit *tfSearch = nullptr;
    QListWidget *tvParticipants = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<MasterData> master_;
    RecordList<MasterParticipant> masterParticipants_;
    RecordList<Participant> participants_;
    Outcome outcome_ = Outcome::Cancelled;
    std::shared_ptr<MasterParticipant> selected_;
};

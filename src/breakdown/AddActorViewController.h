#pragma once

#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <memory>

class Actor;
class AddActorViewController;
class MasterActor;
class MasterData;
class Production;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
struct ActorsRow;

// Told by the actor sheet; the presenter dismisses the sheet.
class AddActorViewDelegate {
public:
    virtual ~AddActorViewDelegate() = default;
    virtual void addActorViewWantsToCancel(AddActorViewController *sheet) = 0;
    virtual void addActorViewWantsToSaveActor(AddActorViewController *sheet,
                                              const std::shared_ptr<Actor> &actor) = 0;
    virtual void addActorViewWantsToSaveMasterActor(AddActorViewController *sheet,
                                                    const std::shared_ptr<MasterActor> &actor) = 0;
    // The record edited from the production list or a picker: a production actor, or a saved actor listed
    // there through the open lock.
    virtual void addActorViewWantsToSaveEditedActor(AddActorViewController *sheet, const ActorsRow &row) = 0;
    virtual void addActorViewWantsToSaveEditedMasterActor(AddActorViewController *sheet,
                                                          const std::shared_ptr<MasterActor> &actor) = 0;
};

// The sheet that adds a production or saved actor, or changes one's first and last name.
class AddActorViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit AddActorViewController(QObject *parent = nullptr);
    ~AddActorViewController() override;

    QString guardName() const override { return QStringLiteral("Add Actor"); }

    void setDelegate(AddActorViewDelegate *delegate) { delegate_ = delegate; }
    void setAddingMasterActor(bool on) { addingMasterActor_ = on; }
    void setMasterActor(std::shared_ptr<MasterActor> actor) { masterActor_ = std::move(actor); }
    // The record to edit from the production list: an Actor, or a MasterActor shown through the lock.
    void setActor(std::shared_ptr<Actor> actor);
    void setActorMasterActor(std::shared_ptr<MasterActor> actor);
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setMasterData(std::shared_ptr<MasterData> master) { masterData_ = std::move(master); }
    void setAddingActorType(qint64 type) { addingActorType_ = type; }
    qint64 addingActorType() const { return addingActorType_; }

    void save();
    void cancel();
    QDialog *dialog();

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    QLabel *lblTitle = nullptr;
    QLineEdit *tfFirstName = nullptr;
    QLineEdit *tfLastName = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    AddActorViewDelegate *delegate_ = nullptr;
    bool addingMasterActor_ = false;
    std::shared_ptr<MasterActor> masterActor_;
    std::shared_ptr<Actor> actor_;
    std::shared_ptr<MasterActor> actorMaster_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<MasterData> masterData_;
    qint64 addingActorType_ = 1;
    QPointer<QDialog> dialog_;
};

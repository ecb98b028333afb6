/*
 * Builds a two-field name sheet and turns its contents into a new or changed actor record. The
 * record and mode setters decide what the sheet works on, viewDidLoad fills the fields from that
 * record, and save writes the names back or inserts a new record before telling the delegate. The
 * setters therefore have to be called before the view loads, or the fields and title will not
 * match what save changes. Closing the sheet is left to the delegate on both the save and the
 * cancel path.
 */
#include "breakdown/AddActorViewController.h"

#include "breakdown/ActorsViewController.h"
#include "breakdown/TwoFieldSheet.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/MasterActor.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddActorViewController::AddActorViewController(QObject *parent)
    : ViewController(QStringLiteral("AddActorViewController"), parent)
{
}

AddActorViewController::~AddActorViewController() = default;

// Clears actorMaster_, as setActorMasterActor clears actor_, so that at most one of the two is
// set. The code that tests actor_ first and otherwise uses actorMaster_ depends on this.
// masterActor_ is left alone and takes precedence over both in viewDidLoad and save.
void AddActorViewController::setActor(std::shared_ptr<Actor> actor)
{
    actor_ = std::move(actor);
    actorMaster_.reset();
}

void AddActorViewController::setActorMasterActor(std::shared_ptr<MasterActor> actor)
{
    actorMaster_ = std::move(actor);
    actor_.reset();
}

QWidget *AddActorViewController::loadView()
{
    auto *view = new QWidget;
    const TwoFieldSheet sheet = layOutTwoFieldSheet(
        view, localized(QStringLiteral("Add Actor")), localized(QStringLiteral("First Name:")),
        QStringLiteral("tfFirstName"), localized(QStringLiteral("Last Name:")), QStringLiteral("tfLastName"));
    lblTitle = sheet.title;
    tfFirstName = sheet.first;
    tfLastName = sheet.second;
    cmdSave = sheet.save;
    cmdCancel = sheet.cancel;
    // textEdited reports typing but not setText, so the names filled in by viewDidLoad do not
    // count as an edit.
    for (QLineEdit *field : {tfFirstName, tfLastName})
        connect(field, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(true); });
    // guarded is given the action name along with the call; cancel runs directly because it
    // changes no record.
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    return view;
}

void AddActorViewController::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    // The order of these tests matches the one in save, so the title names the record that will be
    // written. When no record is set, the title from loadView stays and the fields are empty.
    if (masterActor_) {
        tfFirstName->setText(masterActor_->firstName());
        tfLastName->setText(masterActor_->lastName());
        lblTitle->setText(localized(QStringLiteral("Edit Master Actor")));
    } else if (actor_ || actorMaster_) {
        tfFirstName->setText(actor_ ? actor_->firstName() : actorMaster_->firstName());
        tfLastName->setText(actor_ ? actor_->lastName() : actorMaster_->lastName());
        lblTitle->setText(localized(QStringLiteral("Edit Actor")));
    }
}

QDialog *AddActorViewController::dialog()
{
    // dialog_ is a QPointer and turns null if the dialog is destroyed, so this test covers both
    // the first call and a dialog that has gone. While the dialog exists, each call returns the
    // same one.
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setObjectName(QStringLiteral("AddActorViewController"));
        dialog_->setWindowTitle(localized(QStringLiteral("Actor")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view());
        dialog_->resize(360, 140);
    }
    return dialog_;
}

// Picks one of four outcomes in a fixed order: change masterActor_, change actor_ or actorMaster_,
// add a master actor, add a production actor. A record to edit wins over addingMasterActor_, so
// that flag matters only when no record is set. With none of the four available, nothing is
// written and the delegate is not called.
void AddActorViewController::save()
{
    // The fields are created in loadView, so the view has to exist before they are read, even if
    // save is called without the sheet having been shown.
    view();
    const QString first = tfFirstName->text();
    const QString last = tfLastName->text();
    // One name is enough: "Ann" with an empty last name passes, and only two empty fields are
    // refused. The text is not trimmed, so a single space counts as filled in.
    if (first.isEmpty() && last.isEmpty()) {
        auto *alert = new AlertViewController(
            QStringLiteral("AlertViewController"), QStringLiteral("messageOnly"),
            localized(QStringLiteral("Save Actor")),
            localized(QStringLiteral("The first name or the last name must be filled in.")),
            localized(QStringLiteral("Ok")), {}, {}, 1, 0, false, this);
        alert->setDelegate(this);
        alert->showPopover(tfLastName);
        return;
    }
    // Tested before any record is touched, so without a delegate nothing is changed or inserted.
    if (!delegate_)
        return;
    if (masterActor_) {
        masterActor_->setFirstName(first);
        masterActor_->setLastName(last);
        masterActor_->save();
        delegate_->addActorViewWantsToSaveEditedMasterActor(this, masterActor_);
    } else if (actor_ || actorMaster_) {
        if (actor_) {
            actor_->setFirstName(first);
            actor_->setLastName(last);
            actor_->save();
        } else {
            actorMaster_->setFirstName(first);
            actorMaster_->setLastName(last);
            actorMaster_->save();
        }
        // Exactly one member of the row is set here, because the two setters clear each other's
        // record; the delegate can tell from it which kind was edited.
        delegate_->addActorViewWantsToSaveEditedActor(this, ActorsRow{actor_, actorMaster_});
    } else if (addingMasterActor_) {
        // Master data given through setMasterData comes first; the shared services are the
        // fallback. If neither supplies any, save ends without inserting or reporting.
        auto master = masterData_;
        if (!master && AppServices::shared())
            master = AppServices::shared()->masterData();
        if (!master)
            return;
        auto actor = std::make_shared<MasterActor>();
        actor->setScheduleSystemUserUUID(
            AppServices::shared() ? AppServices::shared()->currentUserScheduleSystemUserUUID() : QString());
        actor->setFirstName(first);
        actor->setLastName(last);
        actor->setSidesSize(2);
        actor->insertIntoDatabase(master->database(), true);
        holdRecord(actor);
        delegate_->addActorViewWantsToSaveMasterActor(this, actor);
    } else if (production_) {
        auto actor = std::make_shared<Actor>();
        // The production's UUID ties the actor to it, and is set before the insert so that the
        // stored record carries it.
        actor->setProductionUUID(production_->productionUUID());
        actor->setFirstName(first);
        actor->setLastName(last);
        actor->setActorType(addingActorType_);
        actor->setSidesSize(2);
        actor->insertIntoDatabase(production_->database(), true);
        // The production's own actor list gets the record before the delegate hears of it, so a
        // delegate that reads the list finds the new actor there.
        appendHeld(production_->actors(), actor);
        delegate_->addActorViewWantsToSaveActor(this, actor);
    }
}

void AddActorViewController::cancel()
{
    if (delegate_)
        delegate_->addActorViewWantsToCancel(this);
}

void AddActorViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    if (alert->alertName() == QStringLiteral("messageOnly"))
        alert->closePopover();
}

/*
 * Collects a number and a name for a new character, checks both against the characters of the same
 * group, and inserts the record. The production, type and episode have to be set before the view
 * loads, because viewDidLoad uses them to propose a number and to word the title. save then runs
 * its checks one at a time, shows a popover at the field concerned on the first failure, and
 * reaches the insert only when all have passed. The episode counts only in an episodic series; in
 * other productions it is ignored.
 */
#include "breakdown/AddCharacterViewController.h"

#include "breakdown/TwoFieldSheet.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Episode.h"
#include "platform/util/StringUtil.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddCharacterViewController::AddCharacterViewController(QObject *parent)
    : ViewController(QStringLiteral("AddCharacterViewController"), parent)
{
}

QWidget *AddCharacterViewController::loadView()
{
    auto *view = new QWidget;
    const TwoFieldSheet sheet =
        layOutTwoFieldSheet(view, QString(), localized(QStringLiteral("Number:")), QStringLiteral("tfNumber"),
                            localized(QStringLiteral("Name:")), QStringLiteral("tfName"));
    lblTitle = sheet.title;
    tfNumber = sheet.first;
    tfName = sheet.second;
    cmdSave = sheet.save;
    cmdCancel = sheet.cancel;
    // controlTextDidChange: the field reads in upper case as it is typed, and Save is enabled.
    for (QLineEdit *field : {tfNumber, tfName})
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            // setText moves the cursor to the end, so the position is saved and put back;
            // otherwise typing in the middle of a word would jump to its end after one letter.
            // setText does not emit textEdited, so this handler does not call itself.
            const int cursor = field->cursorPosition();
            field->setText(text.toUpper());
            field->setCursorPosition(cursor);
            cmdSave->setEnabled(true);
        });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    return view;
}

void AddCharacterViewController::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    // Without a type there is neither a number to propose nor a title to show, and both stay
    // empty.
    if (!characterType_)
        return;
    tfNumber->setText(proposedNumber());
    // The placeholder is replaced after the lookup, so the key stays the same for every type and a
    // translation can put the type's title where its grammar needs it.
    lblTitle->setText(localized(QStringLiteral("Add Character of Type: %@"))
                          .replace(QStringLiteral("%@"), characterType_->title()));
}

// Takes the highest number in use for the type, adds one and appends the type's suffix. A highest
// of 104 with suffix "A" gives "105A". The result is only a proposal: the user can overwrite it,
// and save checks whatever is in the field.
QString AddCharacterViewController::proposedNumber() const
{
    if (!production_ || !characterType_)
        return {};
    const CharacterType &type = *characterType_;
    qint64 highest = 0;
    // An episode with an empty UUID stands for the series itself, so it takes the other branch and
    // uses the maximum for the whole production.
    const bool inEpisode = production_->productionType() == Production::EpisodicSeries && episode_ &&
                           !episode_->episodeUUID().isEmpty();
    if (inEpisode) {
        highest = production_->maxCharacterNumberForCharacterTypeForEpisodeUUID(type.characterTypeUUID(),
                                                                                episode_->episodeUUID());
        // Zero is taken to mean that the type has no numbered character in this episode yet. The
        // start is then the type's first number moved up by the setting: first number 1 and
        // setting 200 give 1 - 1 + 200 = 200, so 201 is proposed.
        if (highest == 0)
            highest = type.firstNumber() - 1 +
                      leadingInteger(production_->settingValueForKey(QXStartingEpisodeCharacterNumber));
    } else {
        highest = production_->maxCharacterNumberForCharacterType(type.characterTypeUUID());
        // One less than the first number, because the return line adds one: a first number of 50
        // gives 49 here and "50" plus the suffix in the sheet.
        if (highest == 0)
            highest = type.firstNumber() - 1;
    }
    return QString::number(highest + 1) + type.suffix();
}

QDialog *AddCharacterViewController::dialog()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setObjectName(QStringLiteral("AddCharacterViewController"));
        dialog_->setWindowTitle(localized(QStringLiteral("Add Character")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        // Calling view() here loads the fields, which is why tfName can be used below.
        layout->addWidget(view());
        dialog_->resize(380, 150);
        // The sheet opens with the cursor in the name field (the number is proposed).
        tfName->setFocus();
    }
    return dialog_;
}

// Looks up the text as a character number when number is true and as a name otherwise. production_
// must be set, as it is used without a test.
bool AddCharacterViewController::inUse(bool number, const QString &text)
{
    // The group's lists: in an episode the series characters and the episode's; the series characters join
    // every episode's lists, so for the series (and a single production) every character counts.
    const QString episodeUUID = production_->productionType() == Production::EpisodicSeries && episode_
                                    ? episode_->episodeUUID()
                                    : QString();
    RecordList<Character> found;
    if (number)
        production_->retainCharacterForCharacterNumberForEpisodeUUID(found, text, episodeUUID);
    else
        production_->retainCharacterForNameForEpisodeUUID(found, text, episodeUUID);
    // The answer is taken before the release, since the list is handed over there and should not
    // be relied on afterwards. The false argument asks for a release without deleting the
    // characters found.
    const bool any = !found.isEmpty();
    production_->releaseCharactersAlsoDeleting(found, false);
    return any;
}

// The empty checks come before the lookups, so inUse is never asked about an empty text. Each
// failure returns at once, so the user sees one message at a time and nothing has been stored.
// Past the checks, both production_ and characterType_ are required.
void AddCharacterViewController::save()
{
    view();
    const QString number = tfNumber->text();
    const QString name = tfName->text();
    if (number.isEmpty()) {
        showMessage(QStringLiteral("messageOnly"), QStringLiteral("You must enter a character number."),
                    tfNumber);
        return;
    }
    if (name.isEmpty()) {
        showMessage(QStringLiteral("messageOnly"), QStringLiteral("You must enter a character name."),
                    tfName);
        return;
    }
    if (inUse(true, number)) {
        showMessage(QStringLiteral("selectNumber"), QStringLiteral("Another character has this number."),
                    tfNumber);
        return;
    }
    if (inUse(false, name)) {
        showMessage(QStringLiteral("selectName"), QStringLiteral("Another character has this name."), tfName);
        return;
    }
    auto character = std::make_shared<Character>();
    character->setProductionUUID(production_->productionUUID());
    character->setCharacterNumber(number);
    character->setCharacterName(name);
    // The episode's UUID is stored only in an episodic series; an episode left set in another kind
    // of production is not written to the character. This is the same choice inUse makes, so the
    // check and the record refer to the same group.
    character->setEpisodeUUID(production_->productionType() == Production::EpisodicSeries && episode_
                                  ? episode_->episodeUUID()
                                  : QString());
    character->setCharacterTypeUUID(characterType_->characterTypeUUID());
    // The insert comes before the delegate call and happens whether or not a delegate is set.
    character->insertIntoDatabase(production_->database(), true);
    if (delegate_)
        delegate_->addCharacterViewWantsToSaveCharacter(this, character);
}

void AddCharacterViewController::cancel()
{
    if (delegate_)
        delegate_->addCharacterViewWantsToCancel(this);
}

// The message arrives as a lookup key and is localized here, so callers pass the untranslated
// text. The alert's name also carries meaning: it selects the button label and tells
// alertViewControllerDidClickButton which field to return to.
void AddCharacterViewController::showMessage(const QString &name, const QString &message, QWidget *anchor)
{
    const bool onlyMessage = name == QStringLiteral("messageOnly");
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), name, localized(QStringLiteral("Save Character")),
        localized(message), onlyMessage ? localized(QStringLiteral("Ok")) : localized(QStringLiteral("OK")),
        {}, {}, 1, onlyMessage ? 0 : 1, true, this);
    alert->setDelegate(this);
    alert->showPopover(anchor);
}

void AddCharacterViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    // The popover is closed first and the focus moved afterwards, so that the field ends up with
    // the cursor. A "messageOnly" alert just closes.
    alert->closePopover();
    if (alert->alertName() == QStringLiteral("selectNumber"))
        tfNumber->setFocus();
    else if (alert->alertName() == QStringLiteral("selectName"))
        tfName->setFocus();
}

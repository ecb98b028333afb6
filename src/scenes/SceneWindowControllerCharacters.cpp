// The scene window's characters: a character named by the script text selected, or picked in the
// add-characters window, linked to the scene as non-speaking; a new name creates the character, numbered
// after its type.

#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "scenes/SceneAddCharactersWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/ProductionDocument.h"

namespace {
// The episode of the scene: its script revision's.
QString episodeOfScene(Production &production, const Scene &scene)
{
    // A scene whose revision is not found, or that has none, falls back on the episode stored in
    // the scene itself, so there is an answer either way; it can still be an empty string.
    const auto revision = production.getScriptRevisionForUUID(scene.scriptRevisionUUID());
    return revision ? revision->episodeUUID() : scene.episodeUUID();
}
} // namespace

// The number is one above the highest in use for the first character type by sort order, and that
// type's UUID goes back through characterTypeUUID. answer is the button pressed in the "Add New
// Character" question and counts only for production type 2, where 2 means this episode only. With
// a first number of 100 and no character yet, n is 99 and the result "100"; with 104 as the
// highest it is "105", and a suffix "A" makes it "105A".
QString SceneWindowController::nextCharacterNumber(Production &production, int answer,
                                                   const QString &episodeUUID, QString &characterTypeUUID)
{
    RecordList<CharacterType> types;
    production.retainCharacterTypesAll(types);
    // A stable sort keeps types of equal sort order as they were read, so the choice of the first
    // does not change with the sorting.
    std::stable_sort(types.begin(), types.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    // The chosen type is held by its own pointer, so it stays usable below after the list has been
    // released.
    const std::shared_ptr<CharacterType> type = types.empty() ? nullptr : types.front();
    production.releaseCharacterTypesAlsoDeleting(types, false);
    // Cleared before the early return, so a caller without types stores an empty type rather than
    // what was in its variable.
    characterTypeUUID.clear();
    // Without a character type (of either kind of production): after the highest number in use.
    if (!type)
        return QString::number(production.maxCharacterNumber() + 1);
    characterTypeUUID = type->characterTypeUUID();
    qint64 n = 0;
    if (production.productionType() != 2) {
        // A highest number of 0 is taken as none in use. Starting one below the type's first
        // number then makes the + 1 at the end land exactly on that first number.
        n = production.maxCharacterNumberForCharacterType(characterTypeUUID);
        if (n == 0)
            n = type->firstNumber() - 1;
    } else if (answer == 2) {
        n = production.maxCharacterNumberForCharacterTypeForEpisodeUUID(characterTypeUUID, episodeUUID);
        if (n == 0)
            n = type->firstNumber() - 1;
        // A type whose first number is 1 also leaves n at 0 here, and then the production's
        // starting number for episode characters decides: a setting of 500 gives n = 499 and the
        // character number "500".
        if (n == 0)
            n = episodeUUID.isEmpty()
                    ? 0
                    : production.settingValueForKey(QXStartingEpisodeCharacterNumber).toLongLong() - 1;
    } else {
        // Series characters are stored with an empty episode UUID, so the empty string asks for
        // their highest number instead of an episode's.
        n = production.maxCharacterNumberForCharacterTypeForEpisodeUUID(characterTypeUUID, QString());
        if (n == 0)
            n = type->firstNumber() - 1;
    }
    return type->suffix().isEmpty() ? QString::number(n + 1)
                                    : QStringLiteral("%1%2").arg(n + 1).arg(type->suffix());
}

// The first selection of the first selected script part is taken as the name. A character found by
// that name is linked to the scene unless it is linked already; for an unknown name the user is
// asked, then the character and its link are stored. With nothing selected the picker opens
// instead.
void SceneWindowController::departmentBreakdownViewWantsToAddCharacter(DepartmentBreakdownViewController *)
{
    if (!scene_ || !document_)
        return;
    auto production = document_->currentProduction();
    const RecordList<StripScriptPart> selected = sceneScriptViewController_
                                                     ? sceneScriptViewController_->selectedScriptParts()
                                                     : RecordList<StripScriptPart>();
    if (selected.empty() || selected.front()->scriptPartSelections.empty()) {
        addCharacters(nullptr);
        return;
    }
    const QString name = selected.front()->scriptPartSelections.front()->selectedText();
    const bool episodic = production->productionType() == 2;
    const QString episodeUUID = episodeOfScene(*production, *scene_);

    RecordList<CharacterInScene> links;
    production->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
    RecordList<Character> found;
    if (!episodic) {
        production->retainCharacterForName(found, name);
    } else {
        // The series characters are searched first and the episode's own after them, so a name
        // that exists in both links the series character.
        production->retainCharacterForNameForEpisodeUUID(found, name, QString());
        if (found.empty())
            production->retainCharacterForNameForEpisodeUUID(found, name, episodeUUID);
    }
    const std::shared_ptr<Character> character = found.empty() ? nullptr : found.front();
    // The links are compared while the list is still held; both lists are released just below, and
    // what follows needs this flag and the character pointer alone.
    const bool linked = character && std::any_of(links.begin(), links.end(), [&](const auto &link) {
                            return link->characterUUID() == character->characterUUID();
                        });
    production->releaseCharacterInScenesAlsoDeleting(links, false);
    production->releaseCharactersAlsoDeleting(found, false);
    if (character) {
        // A character already in the scene gets no second link, but the script selection is still
        // cleared, as the request has been met.
        if (!linked) {
            const QString characterUUID = character->characterUUID();
            if (!runStoring(QStringLiteral("departmentBreakdownViewWantsToAddCharacter:"),
                            [&] { insertCharacterLink(characterUUID); }))
                return;
            // Posted after the commit, so listeners that read the links again find the new one and
            // are not told of one that was rolled back.
            NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, characterUUID);
            refreshBreakdown();
        }
        clearScriptSelections(nullptr);
        return;
    }

    const QString message =
        localized(QStringLiteral("%@ is not a character in the list. Would you like to add it?"))
            .replace(QStringLiteral("%@"), name);
    // The answer is the button's place counted from 1. In a series 1 is the series character, 2
    // this episode only; elsewhere 1 is YES and 2 is NO, which is why 2 has to be tested together
    // with episodic.
    const int answer =
        episodic ? AlertWindowController::runAlert(
                       QStringLiteral("addNewCharacter"), localized(QStringLiteral("Add New Character")),
                       message, localized(QStringLiteral("Series Character")),
                       localized(QStringLiteral("This Episode Only")), localized(QStringLiteral("Cancel")))
                 : AlertWindowController::runAlert(
                       QStringLiteral("addNewCharacter"), localized(QStringLiteral("Add New Character")),
                       message, localized(QStringLiteral("YES")), localized(QStringLiteral("NO")),
                       localized(QStringLiteral("Cancel")));
    if (answer != 1 && !(episodic && answer == 2))
        return;
    // The character and its link in one transaction.
    QString characterUUID;
    const bool stored = runStoring(QStringLiteral("departmentBreakdownViewWantsToAddCharacter:"), [&] {
        auto created = std::make_shared<Character>();
        created->setProductionUUID(production->productionUUID());
        created->setEpisodeUUID(episodic && answer == 2 ? episodeUUID : QString());
        QString typeUUID;
        // The episode passed is the one just set on the character: empty for a series character,
        // so the number is looked for in the same group the character will belong to.
        created->setCharacterNumber(
            nextCharacterNumber(*production, answer, created->episodeUUID(), typeUUID));
        created->setCharacterTypeUUID(typeUUID);
        // The name is stored in capitals, while the search above used the text as it was selected.
        created->setCharacterName(name.toUpper());
        created->insertIntoDatabase(document_->database(), true);
        insertCharacterLink(created->characterUUID());
        characterUUID = created->characterUUID();
    });
    if (!stored)
        return;
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, characterUUID);
    refreshBreakdown();
    clearScriptSelections(nullptr);
}

// The picker reports to this window as its delegate: the sceneAddCharactersWindow methods below
// run while runModal waits, and they end it. The picker lives on the stack, so it must not be used
// after this method returns.
void SceneWindowController::addCharacters(QObject *)
{
    if (!scene_ || !document_)
        return;
    SceneAddCharactersWindowController picker(QStringLiteral("SceneAddCharactersWindowController"));
    picker.setDelegate(this);
    picker.setProduction(document_->currentProduction());
    picker.setScene(scene_);
    picker.window();
    picker.runModal();
    picker.close();
}

// Writes without a transaction of its own, so call it inside runStoring; a new character and its
// link are then kept or rolled back together. scene_ and document_ must be set.
void SceneWindowController::insertCharacterLink(const QString &characterUUID)
{
    auto link = std::make_shared<CharacterInScene>();
    link->setProductionUUID(document_->currentProduction()->productionUUID());
    link->setSceneUUID(scene_->sceneUUID());
    link->setCharacterUUID(characterUUID);
    link->setCharacterInSceneType(3);
    link->insertIntoDatabase(document_->database(), true);
}

void SceneWindowController::sceneAddCharactersWindowWantsToCancel(SceneAddCharactersWindowController *window)
{
    window->endModal(0);
}

void SceneWindowController::sceneAddCharactersWindowWantsToAddCharacter(
    SceneAddCharactersWindowController *window)
{
    // The picker's modal run is ended before the characters window is asked for, so the two do not
    // compete for the user.
    window->endModal(0);
    if (document_)
        document_->menuCharacters(this);
}

// The rows arrive with their characters chosen; the scene and the link type are filled in here.
// The scene is the one the picker was given, passed back as an argument, not read from scene_.
void SceneWindowController::sceneAddCharactersWindowWantsToAddCharactersForScene(
    SceneAddCharactersWindowController *window, const RecordList<CharacterInScene> &rows,
    const std::shared_ptr<Scene> &scene)
{
    window->endModal(1);
    if (!scene || !document_)
        return;
    // Every chosen link in one transaction; the notices go out once all are stored.
    const bool stored =
        runStoring(QStringLiteral("sceneAddCharactersWindow:wantsToAddCharacters:forScene:"), [&] {
            for (const auto &row : rows) {
                row->setSceneUUID(scene->sceneUUID());
                // The same type as insertCharacterLink uses, so characters added either way are
                // linked alike; it replaces what the row held.
                row->setCharacterInSceneType(3);
                row->insertIntoDatabase(document_->database(), true);
            }
        });
    if (!stored)
        return;
    for (const auto &row : rows)
        NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, row->characterUUID());
    refreshBreakdown();
}

/*
 * Numbers the speeches from 1 within each scene, as text on their script parts, and can blank
 * those numbers again.
 */
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/parsers/ParsedScript.h"

void Production::numberAllDialogue()
{
    RecordList<ScriptPart> parts;
    retainRecords(db(), parts, {}, {}, QStringLiteral("SceneUUID, PageOrder"));
    Transaction transaction(db());
    QString scene;
    qint64 number = 0;
    for (const auto &part : std::as_const(parts)) {
        // Restarting the count here relies on the query sorting by SceneUUID first.
        if (part->sceneUUID() != scene) {
            scene = part->sceneUUID();
            number = 0;
        }
        // Speech, action, speech in one scene give 1, empty, 2; a part that is no speech loses any
        // old number.
        const QString wanted =
            ScriptPartKind::isSpeech(part->partType()) ? QString::number(++number) : QString();
        // Parts that already hold the right number are not saved again.
        if (part->dialogueNumber() != wanted) {
            part->setDialogueNumber(wanted);
            part->save();
        }
    }
    transaction.commit();
    releaseRecords(parts, false);
}

void Production::eraseAllNumberedDialogue()
{
    changeRecordsWhere<ScriptPart>(db(), QStringLiteral("DialogueNumberText <> ''"), {},
                                   [](ScriptPart &part) { part.setDialogueNumber(QString()); });
}

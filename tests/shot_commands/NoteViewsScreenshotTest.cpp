// A picture of the shot window with script notes beside the script: an action note, an alternate line, an
// omitted and an inserted line, on the second slate of a scene.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/ScriptPart.h"
#include "shot/ShotWindowController.h"

#include <QSplitter>

#include <gtest/gtest.h>

// Draws the shot window with four script notes and saves the picture. The data comes first: one
// scene with an action and two speeches, and a slate 41A whose takes carry an action note, an
// alternate line and an omitted line. A window then opens on a new slate of the same scene, and an
// inserted line is linked to that window's current take. The view counts are checked before the
// picture is taken, so a missing note stops the test.
TEST(NoteViewsScreenshot, NotesOfTheSecondSlate)
{
    ProductionBuilder b(QStringLiteral("Harbour Lights.korvaneqx"));
    b.signInFirstParticipant();
    auto day = b.addShootDay(4);
    b.addCameraType(QStringLiteral("A Cam"), 1);
    auto scene = b.addScene(QStringLiteral("41"));
    scene->setSceneHeading(QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
    scene->save();
    b.addScriptPart(scene, 1, QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
    auto action =
        b.addScriptPart(scene, 2,
                        QStringLiteral("Waves break over the wall. MAGGIE runs for the lamp, her coat "
                                       "streaming. TOM follows with the lantern."));
    // The part comes back from the builder already made, so the speaker is set afterwards and
    // needs its own save. Callers use the returned part for its UUID and for the length of its
    // name.
    auto speak = [&](const char *who, const char *text) {
        auto part = b.addScriptPart(scene, 3, QString::fromLatin1(text));
        part->setCharacter(QString::fromLatin1(who));
        part->setCharacterOnly(QString::fromLatin1(who));
        part->save();
        return part;
    };
    auto maggie = speak("MAGGIE", "Tom! The lamp's gone out. Bring the oil, now!");
    auto tom = speak("TOM", "I can't see the steps. Wait for me!");

    // the first slate of the scene, three takes
    auto first = b.addShot(scene, day, QStringLiteral("41A"));
    QList<std::shared_ptr<Take>> takes;
    for (int t = 1; t <= 3; ++t)
        takes << b.addTake(first, t);
    // Takes the note by value: with a reference, decltype(note) would be a reference type and have
    // no element_type. The branch not chosen by if constexpr is never instantiated, so a note type
    // needs just its own UUID getter.
    auto link = [&](auto note, const std::shared_ptr<Take> &take) {
        using Note = typename decltype(note)::element_type;
        if constexpr (std::is_same_v<Note, ActionNote>)
            b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
                l.setActionNoteUUID(note->actionNoteUUID());
                l.setTakeUUID(take->takeUUID());
            });
        else
            b.insert<DialogChangeTake>([&](DialogChangeTake &l) {
                l.setDialogChangeUUID(note->dialogChangeUUID());
                l.setTakeUUID(take->takeUUID());
            });
    };
    auto trips = b.insert<ActionNote>([&](ActionNote &n) {
        n.setScriptPartUUID(action->scriptPartUUID());
        n.setChangeType(1);
        n.setNote(QStringLiteral("Maggie slips on the wet stone and catches the rail"));
        // Counted from zero in the action text: "Waves break over the wall. " fills 0 to 26,
        // MAGGIE 27 to 32, a space 33. Action text has no cue line to add.
        n.setLinkWordRangeLocation(34);
        n.setLinkWordRangeLength(4); // "runs"
    });
    // The list starts at zero, so these are takes 2 and 3. Two links to one note still give a
    // single note view below.
    link(trips, takes.at(1));
    link(trips, takes.at(2));
    auto change = [&](const std::shared_ptr<ScriptPart> &part, qint64 type, const char *dialog, qint64 at,
                      qint64 length) {
        return b.insert<DialogChange>([&](DialogChange &c) {
            c.setScriptPartUUID(part->scriptPartUUID());
            c.setChangeType(type);
            c.setDialog(QString::fromLatin1(dialog));
            c.setCharacterName(QStringLiteral("TOM"));
            // Turns the stored location back into an index in the bare speech by taking off the
            // cue line, 11 spaces + name + 1 break. For MAGGIE, 27 - 6 - 12 = 9, where "lamp's
            // gone out" starts. A length of 0 gives an empty link word.
            c.setLinkWord(part->scriptText().mid(at - part->character().size() - 12, length));
            c.setLinkWordRangeLocation(at);
            c.setLinkWordRangeLength(length);
        });
    };
    // stored locations count the cue line: eleven spaces, the name and a line break
    link(change(maggie, 1, "The lamp is out!", 18 + 9, 15), takes.at(2)); // "lamp's gone out"
    link(change(maggie, 2, "", 18 + 26, 19), takes.at(0));                // "Bring the oil, now!"
    ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                           ShotWindowController::SlateShot);
    w.addSceneToShot(scene);
    w.addCameraLineCopyingTakes(false);
    link(change(tom, 3, "Hold the lantern higher!", 15 + 23, 0), w.currentTake()); // before "Wait"
    // The inserted line was stored after the scene had been added to the window, so the dialogue
    // notes are asked for again before they are counted.
    w.shotScriptViewController()->noteEditing().addDialogueChanges();

    ASSERT_EQ(w.shotScriptViewController()->actionNoteViews().size(), 1);
    ASSERT_EQ(w.shotScriptViewController()->dialogChangeViews().size(), 3);
    // The width equals the sum of the two splitter sizes below, 620 + 1280.
    w.window()->resize(1900, 720);
    if (auto *split = w.window()->findChild<QSplitter *>())
        split->setSizes({620, 1280}); // the script and the notes on both sides of it
    EXPECT_FALSE(saveScreenshot(w.window(), QStringLiteral("ShotWindowController-notes")).isEmpty());
}

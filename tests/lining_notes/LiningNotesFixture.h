#pragma once

// The shot window of the shot tests' fixture (scene 12: a heading, an action and John's speech numbered 12),
// with John and Ann in the scene, and helpers to press the note buttons and answer the speaker picker as the
// user does.

#include "shot_commands/ShotScriptFixture.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ActionNoteViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/SelectCharacterWindowController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

class LiningNotesFixture : public ShotScriptFixture {
protected:
    std::shared_ptr<Character> john, ann;

    // The scene with John and Ann in it; each test opens the window (openWindow).
    void SetUp() override
    {
        makeScene();
        john = character(QStringLiteral("1"), QStringLiteral("JOHN"));
        ann = character(QStringLiteral("2"), QStringLiteral("ANN"));
    }
    std::shared_ptr<Character> character(const QString &number, const QString &name)
    {
        auto c = b.insert<Character>([&](Character &r) {
            r.setCharacterNumber(number);
            r.setCharacterName(name);
        });
        b.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setCharacterUUID(c->characterUUID());
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterInSceneType(1);
        });
        return c;
    }
    // The window with a clock the takes move on.
    void openWindow()
    {
        ShotScriptFixture::openWindow();
        w->setClock([this] { return clock; });
    }
    // A take rolled and cut (the after-take sheet answered): the next one is logged.
    void rollAndCut()
    {
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(10);
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(30);
    }
    // Takes rolled and cut until take `number` is being logged.
    void logTake(qint64 number)
    {
        for (int i = 0; i < 4 && w->currentTake()->takeNumber() < number; ++i)
            rollAndCut();
        ASSERT_EQ(w->currentTake()->takeNumber(), number);
    }
    QDateTime clock{QDate(2026, 1, 5), QTime(9, 0, 0)};
    // Where a speech's text starts in its view (after the cue line).
    qint64 speechStart() { return viewOf(speech)->string().indexOf(QLatin1Char('\n')) + 1; }
    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The character picker answers by choosing the row showing `row` ("" closes it without a choice); the
    // rows it showed are kept in `shown`.
    void answerPicker(const QString &row, QStringList *shown = nullptr)
    {
        ScriptedModalRunner::instance().answerWith([row, shown](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("SelectCharacterWindowController"));
            auto *list = request.widget
                             ? request.widget->findChild<QTableView *>(QStringLiteral("lstCharacters"))
                             : nullptr;
            EXPECT_TRUE(list);
            if (!list)
                return 0;
            for (int i = 0; i < list->model()->rowCount(); ++i) {
                const QString text = list->model()->index(i, 0).data().toString();
                if (shown)
                    *shown << text;
                if (text == row) {
                    list->selectRow(i); // a click on the row chooses it and closes the window
                    return 1;
                }
            }
            return 1;
        });
    }
    // The view showing the action note of that key, or null.
    ActionNoteViewController *viewOfNote(const QString &uuid)
    {
        for (ActionNoteViewController *c : pane()->actionNoteViews())
            if (c->actionNote()->actionNoteUUID() == uuid)
                return c;
        return nullptr;
    }
    // The view showing the change, or null.
    DialogueChangeViewController *viewOfChange(const std::shared_ptr<DialogChange> &change)
    {
        for (DialogueChangeViewController *c : pane()->dialogChangeViews())
            if (c->dialogueChange()->dialogChangeUUID() == change->dialogChangeUUID())
                return c;
        return nullptr;
    }
    RecordList<DialogChange> changesOf(const std::shared_ptr<ScriptPart> &part)
    {
        RecordList<DialogChange> changes;
        b.production()->retainDialogChangesForScriptPartUUID(changes, part->scriptPartUUID());
        return changes;
    }
};

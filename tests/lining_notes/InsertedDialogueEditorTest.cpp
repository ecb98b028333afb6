// The inserted-dialogue editor, opened from the line's edit button: the line is stored as typed, and Modify
// writes it into the script as a speech of its own at the start, at the end or in the middle of the speech
// it was placed in (which is split, its notes going with their words), the takes shot without the line
// keeping it as an omission.

#include "DialogueEditorFixture.h"

#include "platform/appkit/UndoManager.h"
#include "platform/data/records/DialogChangeTake.h"

#include <QComboBox>

namespace {
class InsertedDialogueEditor : public DialogueEditorFixture {
protected:
    // Ann's line placed at the caret (`at` in the speech's shown text), with the picker answered.
    std::shared_ptr<DialogChange> insertAt(qint64 at, qint64 length = 0)
    {
        viewOf(speech)->setSelectedRange(at, length);
        answerPicker(QStringLiteral("2 ANN"));
        press(w->cmdInsertDialogue);
        auto changes = changesOf(speech);
        b.production()->releaseDialogChangesAlsoDeleting(changes, false);
        for (const auto &c : std::as_const(changes))
            if (c->changeType() == 3)
                return c;
        return nullptr;
    }
    // The line typed and written into the script through the editor.
    void writeIn(const std::shared_ptr<DialogChange> &change, const QString &line)
    {
        edit(change, QStringLiteral("ModifyInsertedDialogueWindowController"), [line](QDialog *dialog) {
            auto *speaker = dialog->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
            EXPECT_EQ(speaker->currentText(), QStringLiteral("ANN"));
            dialog->findChild<QLineEdit *>(QStringLiteral("tfDialogue"))->setText(line);
            QPushButton *modify = button(dialog, "cmdModify");
            ScriptedModalRunner::instance().answer(1); // the first press's message
            modify->click();
            modify->click();
        });
    }
    // The scene's parts in page order: "CHARACTER:text", the character left out for others.
    QStringList sceneParts()
    {
        QStringList rows;
        Statement st = b.db()->prepare(QStringLiteral(
            "SELECT COALESCE(Character, ''), ScriptText FROM tblScriptPart WHERE DeletedFlag = 0 "
            "AND SceneUUID = ? ORDER BY PageOrder"));
        st.bindAll({scene->sceneUUID()});
        while (st.step())
            rows << (st.text(0).isEmpty() ? st.text(1) : st.text(0) + QLatin1Char(':') + st.text(1));
        return rows;
    }
};

struct InsertCase {
    const char *where;
    const char *speechText; // John's speech before
    qint64 caret;           // into the speech's text (after its cue line)
    QStringList parts;      // the scene after
};
class InsertedDialogueWritten : public InsertedDialogueEditor,
                                public ::testing::WithParamInterface<InsertCase> {};
} // namespace

TEST_P(InsertedDialogueWritten, TheLineBecomesASpeechOfItsOwn)
{
    const InsertCase &c = GetParam();
    speech->setScriptText(QString::fromLatin1(c.speechText));
    speech->save();
    openWindow();
    auto change = insertAt(speechStart() + c.caret);
    ASSERT_TRUE(change);
    rollAndCut(); // take 1 shot with the line
    rollAndCut(); // take 2 without it
    const QString take1 = getRecordWhere<Take>(b.db(), QStringLiteral("TakeNumber = 1"))->takeUUID();
    writeIn(change, QStringLiteral("Not me."));
    QStringList expected{QStringLiteral("INT. KITCHEN - DAY"), QStringLiteral("John drops the cup.")};
    expected << c.parts;
    EXPECT_EQ(sceneParts(), expected) << c.where;
    EXPECT_FALSE(getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID()))
        << "the insertion is gone";
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ?"),
                                             {change->dialogChangeUUID()}),
              0);
    // the takes shot without the line keep it as omitted on the new speech
    auto omitted = getRecordWhere<DialogChange>(b.db(), QStringLiteral("ChangeType = 2"));
    ASSERT_TRUE(omitted);
    EXPECT_EQ(omitted->linkWord(), QStringLiteral("Not me."));
    EXPECT_EQ(omitted->linkWordRangeLocation(), 3 + 12);
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ? AND TakeUUID = ?"),
                                             {omitted->dialogChangeUUID(), take1}),
              0);
    EXPECT_GE(countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ?"),
                                             {omitted->dialogChangeUUID()}),
              1);
}
INSTANTIATE_TEST_SUITE_P(
    Places, InsertedDialogueWritten,
    ::testing::Values(InsertCase{"start",
                                 "I never liked it.",
                                 0,
                                 {QStringLiteral("ANN:Not me."), QStringLiteral("JOHN:I never liked it.")}},
                      InsertCase{"end",
                                 "I never liked it.",
                                 17,
                                 {QStringLiteral("JOHN:I never liked it."), QStringLiteral("ANN:Not me.")}},
                      InsertCase{"middle",
                                 "I never liked it.",
                                 8,
                                 {QStringLiteral("JOHN:I never"), QStringLiteral("ANN:Not me."),
                                  QStringLiteral("JOHN:liked it.")}},
                      InsertCase{
                          "blank", "   ", 1, {QStringLiteral("JOHN:"), QStringLiteral("ANN:Not me.")}}),
    [](const ::testing::TestParamInfo<InsertCase> &info) { return std::string(info.param.where); });

TEST_F(InsertedDialogueEditor, ASplitSpeechsNotesGoWithTheirWords)
{
    openWindow();
    // an action note on "liked", after the split, and one on "never", before it
    for (qint64 word : {8, 2}) {
        viewOf(speech)->setSelectedRange(speechStart() + word, 5);
        press(w->cmdActionNote);
    }
    auto change = insertAt(speechStart() + 8);
    ASSERT_TRUE(change);
    writeIn(change, QStringLiteral("Not me."));
    auto rest = getRecordWhere<ScriptPart>(b.db(), QStringLiteral("ScriptText = 'liked it.'"));
    ASSERT_TRUE(rest);
    auto liked = getRecordWhere<ActionNote>(b.db(), QStringLiteral("LinkWord = 'liked'"));
    auto never = getRecordWhere<ActionNote>(b.db(), QStringLiteral("LinkWord = 'never'"));
    ASSERT_TRUE(liked && never);
    EXPECT_EQ(liked->scriptPartUUID(), rest->scriptPartUUID());
    EXPECT_EQ(liked->linkWordRangeLocation(), 4 + 12) << "the first word of the part split off";
    EXPECT_EQ(never->scriptPartUUID(), speech->scriptPartUUID());
    EXPECT_EQ(never->linkWordRangeLocation(), 4 + 12 + 2);
}

// A line placed by selected words of a speech goes after them: the speech is split there, and the notes on
// its words stay on them, also on the part split off, whose leading blank is trimmed away.
TEST_F(InsertedDialogueEditor, ALinePlacedBySelectedWordsSplitsTheSpeechAfterThem)
{
    openWindow();
    // action notes on "liked" and on "never", and one on "never liked" across the split
    for (const auto &[word, length] : {std::pair{8, 5}, {2, 5}, {2, 11}}) {
        viewOf(speech)->setSelectedRange(speechStart() + word, length);
        press(w->cmdActionNote);
    }
    auto change = insertAt(speechStart() + 2, 5); // "never"
    ASSERT_TRUE(change);
    EXPECT_EQ(change->linkWordPosition(), 2);
    writeIn(change, QStringLiteral("Not me."));
    EXPECT_EQ(sceneParts(),
              (QStringList{QStringLiteral("INT. KITCHEN - DAY"), QStringLiteral("John drops the cup."),
                           QStringLiteral("JOHN:I never"), QStringLiteral("ANN:Not me."),
                           QStringLiteral("JOHN:liked it.")}));
    auto rest = getRecordWhere<ScriptPart>(b.db(), QStringLiteral("ScriptText = 'liked it.'"));
    ASSERT_TRUE(rest);
    const auto wordsOf = [&](const std::shared_ptr<ActionNote> &note) {
        auto part = getRecordForUUID<ScriptPart>(b.db(), note->scriptPartUUID());
        const qint64 prefix = part->character().size() + 12;
        return part->scriptText().mid(note->linkWordRangeLocation() - prefix, note->linkWordRangeLength());
    };
    auto liked = getRecordWhere<ActionNote>(b.db(), QStringLiteral("LinkWord = 'liked'"));
    auto never = getRecordWhere<ActionNote>(b.db(), QStringLiteral("LinkWord = 'never'"));
    auto across = getRecordWhere<ActionNote>(b.db(), QStringLiteral("LinkWord = 'never liked'"));
    ASSERT_TRUE(liked && never && across);
    EXPECT_EQ(liked->scriptPartUUID(), rest->scriptPartUUID());
    EXPECT_EQ(wordsOf(liked), QStringLiteral("liked"));
    EXPECT_EQ(never->scriptPartUUID(), speech->scriptPartUUID());
    EXPECT_EQ(wordsOf(never), QStringLiteral("never"));
    EXPECT_EQ(across->scriptPartUUID(), speech->scriptPartUUID());
    EXPECT_EQ(wordsOf(across), QStringLiteral("never")) << "ends within the shortened speech";
}

// A blank speech takes the line without a part split off, and the parts after it still move down by two.
TEST_F(InsertedDialogueEditor, ABlankSpeechMovesTheLaterPartsByTwo)
{
    speech->setScriptText(QStringLiteral("   "));
    speech->save();
    auto later = b.addScriptPart(scene, 2, QStringLiteral("He leaves."));
    const qint64 before = later->pageOrder();
    ASSERT_GT(before, speech->pageOrder());
    openWindow();
    auto change = insertAt(speechStart() + 1);
    ASSERT_TRUE(change);
    writeIn(change, QStringLiteral("Not me."));
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), later->scriptPartUUID())->pageOrder(), before + 2);
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->scriptText(), QString());
}

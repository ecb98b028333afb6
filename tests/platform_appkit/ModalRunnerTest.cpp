/*
 * Tests modal questions, localized text and named colours. Modal calls go through
 * ModalRunner::current(), which here is the scripted runner: answers are queued beforehand, used
 * up in order, and each request is recorded for checking. The localized table is shared by the
 * process, so the test that loads its own table loads the standard one again afterwards.
 */
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"

#include <QFile>

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ModalRunner, ScriptedAnswersComeInOrderAndAreRecorded)
{
    auto &runner = ScriptedModalRunner::instance();
    // Dialog answers and panel answers are both queued before either call; the runner replies at
    // once and no window waits for a user.
    runner.answer(2);
    runner.answerPanel(QStringLiteral("/tmp/a.korvaneqx"));
    QDialog dialog;
    ModalRequest request;
    request.name = QStringLiteral("deleteScene");
    request.buttons = {QStringLiteral("YES"), QStringLiteral("NO")};
    EXPECT_EQ(ModalRunner::current().runModal(&dialog, request), 2);
    const PanelResult saved =
        ModalRunner::current().savePanel(QStringLiteral("New"), QStringLiteral("New Production.korvaneqx"));
    EXPECT_TRUE(saved.accepted);
    EXPECT_EQ(saved.path(), QStringLiteral("/tmp/a.korvaneqx"));
    ASSERT_EQ(runner.asked().size(), 2);
    EXPECT_EQ(runner.asked().at(0).name, QStringLiteral("deleteScene"));
    EXPECT_EQ(runner.asked().at(1).proposedFileName, QStringLiteral("New Production.korvaneqx"));
}

TEST(ModalRunner, UnansweredModalFailsTheTestInsteadOfHanging)
{
    QDialog dialog;
    // Starts at -1 so that the 0 checked below is known to come from the runner.
    int result = -1;
    // Passes only if the call raises one non-fatal failure containing this text. The runner thus
    // fails the test and still returns.
    EXPECT_NONFATAL_FAILURE(result = ModalRunner::current().runModal(&dialog, ModalRequest{}),
                            "no scripted answer");
    EXPECT_EQ(result, 0);
}

TEST(Localized, KnownKeysReadFromTableAndUnknownKeysReadAsThemselves)
{
    EXPECT_EQ(localized(QStringLiteral("MESSAGEMUSTLOGIN")),
              QStringLiteral("You must log in to your account."));
    EXPECT_EQ(localized(QStringLiteral("No such key here")), QStringLiteral("No such key here"));
}

TEST(Localized, CommentsAreNotReadAsEntries)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("test.strings"));
    // Entries stand in a line comment and in a block comment running over two lines. The URL's
    // "//" lies inside a quoted value and must not start a comment, while the one after the
    // semicolon must. The last entry checks escaped quotes and \n.
    ASSERT_TRUE(writeFileBytes(path, "// \"COMMENTED\" = \"commented out\";\n"
                                     "/* \"BLOCK\" = \"commented out\";\n"
                                     "   \"BLOCK2\" = \"commented out\"; */\n"
                                     "\"URL\" = \"See http://example.com/help\"; // after the entry\n"
                                     "\"QUOTED\" = \"Say \\\"cut\\\"\\nnow\";\n"));
    loadLocalizedStrings(path);
    // A key without an entry reads as itself, so a commented-out entry is expected to give back
    // its own key.
    const std::pair<const char *, const char *> cases[] = {
        {"COMMENTED", "COMMENTED"},     {"BLOCK", "BLOCK"},
        {"BLOCK2", "BLOCK2"},           {"URL", "See http://example.com/help"},
        {"QUOTED", "Say \"cut\"\nnow"},
    };
    for (const auto &[key, text] : cases)
        EXPECT_EQ(localized(QString::fromLatin1(key)).toStdString(), text) << key;
    loadLocalizedStrings();
    EXPECT_EQ(localized(QStringLiteral("MESSAGEMUSTLOGIN")),
              QStringLiteral("You must log in to your account."));
    EXPECT_EQ(localized(QStringLiteral("KEY")), QStringLiteral("KEY")) << "the table's header comment";
}

TEST(NamedColors, EveryNamedColourIsDefined)
{
    for (const QString &name :
         {korvaneOrange, korvaneRed, korvaneYellow, korvaneGreen, korvaneBlue, windowColor})
        EXPECT_TRUE(namedColor(name).isValid()) << name.toStdString();
    EXPECT_FALSE(namedColor(QStringLiteral("noSuchColour")).isValid());
}

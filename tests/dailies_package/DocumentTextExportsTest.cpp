// The document's two text exports through their Reports items: the script as a typed page (page headers at
// the right margin, numbered scene headings, wrapped action, dialogue, dual dialogue side by side, acts
// opened and ended), and the scene chronology, parsed back by python3's csv module.

#include "reports_layouts/LayoutsFixture.h"
#include "support/PythonCsv.h"
#include "support/TempDir.h"

#include "app/Document.h"
#include "platform/data/Records.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QUrl>

namespace {

class DocumentTextExportsTest : public LayoutsTest {
protected:
    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The part written on script page `page`.
    static void onPage(const std::shared_ptr<ScriptPart> &part, const char *page)
    {
        part->setPageNumber(QString::fromLatin1(page));
        part->save();
    }

    TempDir out;
};

TEST_F(DocumentTextExportsTest, TheScriptAsTextKeepsItsColumnsActsAndDualDialogue)
{
    const QString action =
        QStringLiteral("The lamp swings over the charts while the harbour master counts the "
                       "boats coming in one by one through the fog.");
    Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
        auto one = b.addScene(QStringLiteral("12"));
        one->setAct(QStringLiteral("ONE"));
        one->setSceneHeading(QStringLiteral("INT. HARBOUR OFFICE - NIGHT"));
        one->save();
        b.addScriptPart(one, 1, QStringLiteral("INT. HARBOUR OFFICE - NIGHT"));
        b.addScriptPart(one, 2, action);
        auto cue = b.addScriptPart(one, 3, QStringLiteral("Who's out there?"));
        cue->setCharacter(QStringLiteral("MAYA"));
        cue->save();
        auto left = b.addScriptPart(one, 5, QStringLiteral("Nobody."));
        left->setCharacter(QStringLiteral("TOM"));
        left->save();
        auto right = b.addScriptPart(one, 5, QStringLiteral("Everybody."));
        right->setCharacter(QStringLiteral("ANN"));
        right->save();
        // An action with an empty line inside is written up to that line.
        b.addScriptPart(one, 2, QStringLiteral("First line kept.\n\nNever written."));

        auto omitted = b.addScene(QStringLiteral("13"));
        omitted->setAct(QStringLiteral("ONE"));
        omitted->setIncludedFlag(false);
        omitted->save();
        b.addScriptPart(omitted, 2, QStringLiteral("An omitted scene's action."));

        auto two = b.addScene(QStringLiteral("14A"));
        two->setAct(QStringLiteral("TWO"));
        two->setSceneHeading(QStringLiteral("EXT. QUAY - NIGHT"));
        two->save();
        onPage(b.addScriptPart(two, 1, QStringLiteral("EXT. QUAY - NIGHT")), "2");
        onPage(b.addScriptPart(two, 4, QStringLiteral("CUT TO:")), "2");
    });
    ASSERT_NE(document, nullptr);
    QAction *item = menuItem(QStringLiteral("Full Script as Text..."));
    ASSERT_NE(item, nullptr);
    controller->updateMenusForFrontDocument();
    ASSERT_TRUE(item->isEnabled());
    runner().answerPanel(out.filePath(QStringLiteral("script")));
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(runner().lastAsked().proposedFileName, QStringLiteral("Alpha.txt"));
    const QString text = readAll(out.filePath(QStringLiteral("script.txt")));
    ASSERT_FALSE(text.isEmpty());
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto indexOf = [&](const QString &trimmed, qsizetype from = 0) {
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines.at(i).trimmed() == trimmed)
                return i;
        return qsizetype(-1);
    };
    const auto leading = [](const QString &line) {
        qsizetype n = 0;
        while (n < line.size() && line.at(n) == QLatin1Char(' '))
            ++n;
        return n;
    };

    // The page header ends at column 80, before the act title, which is centred on column 44.
    const qsizetype header1 = indexOf(QStringLiteral("Alpha - 1."));
    ASSERT_EQ(header1, 0) << text.toStdString();
    EXPECT_EQ(lines.at(header1).size(), 81);
    const qsizetype actOne = indexOf(QStringLiteral("ONE"));
    ASSERT_GT(actOne, header1);
    EXPECT_EQ(leading(lines.at(actOne)), 44 - 3 / 2);

    // The scene heading: the number in the left half of the heading's indent, the heading at the indent
    // (1.5 inches of Courier 12: fifteen blanks), and the number again at column 80.
    const qsizetype heading = actOne + 2;
    const QString headingLine = lines.at(heading);
    const qsizetype n = headingLine.indexOf(QStringLiteral("INT. HARBOUR OFFICE - NIGHT"));
    EXPECT_GE(n, 15);
    EXPECT_LE(n, 16);
    EXPECT_TRUE(headingLine.startsWith(QString(n / 2, QLatin1Char(' ')) + QStringLiteral("12")))
        << headingLine.toStdString();
    EXPECT_EQ(headingLine.indexOf(QStringLiteral("12"), n), 80);

    // The action, wrapped at its width (six inches and 18 points: at most 62 characters of 7.2 points), at
    // the action's indent, every word kept in order.
    QStringList actionWords;
    qsizetype i = heading + 2;
    for (; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        EXPECT_EQ(leading(lines.at(i)), n) << lines.at(i).toStdString();
        EXPECT_LE(lines.at(i).size() - n, 62) << lines.at(i).toStdString();
        actionWords << lines.at(i).trimmed();
    }
    EXPECT_GE(actionWords.size(), 2) << "the action wraps";
    EXPECT_EQ(actionWords.join(QLatin1Char(' ')), action);

    // The dialogue: the cue eleven blanks past the dialogue indent, the speech at the indent.
    const qsizetype cue = indexOf(QStringLiteral("MAYA"));
    ASSERT_GT(cue, i);
    const qsizetype dialogueIndent = lines.at(cue + 1).indexOf(QStringLiteral("Who's out there?"));
    EXPECT_EQ(leading(lines.at(cue)), dialogueIndent + 11);

    // Dual dialogue: both cues and both speeches on shared lines, the right column at 44, written once.
    const qsizetype dual = cue + 3;
    EXPECT_EQ(lines.at(dual).indexOf(QStringLiteral("TOM")), n + 11) << lines.at(dual).toStdString();
    EXPECT_EQ(lines.at(dual).indexOf(QStringLiteral("ANN")), 44 + 11) << lines.at(dual).toStdString();
    EXPECT_EQ(lines.at(dual + 1).indexOf(QStringLiteral("Nobody.")), n);
    EXPECT_EQ(lines.at(dual + 1).indexOf(QStringLiteral("Everybody.")), 44);
    EXPECT_EQ(text.count(QStringLiteral("Everybody.")), 1);

    // The paragraph stops at its empty line; the omitted scene writes nothing.
    EXPECT_TRUE(text.contains(QStringLiteral("First line kept.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Never written.")));
    EXPECT_FALSE(text.contains(QStringLiteral("omitted scene")));

    // Act one ends before the next page's header and act two's title; act two ends the file.
    const qsizetype endOne = indexOf(QStringLiteral("END OF ONE"));
    const qsizetype header2 = indexOf(QStringLiteral("Alpha - 2."));
    const qsizetype actTwo = indexOf(QStringLiteral("TWO"));
    ASSERT_GT(endOne, dual);
    EXPECT_LT(endOne, header2);
    EXPECT_LT(header2, actTwo);
    EXPECT_EQ(leading(lines.at(endOne)), 44 - 10 / 2);
    EXPECT_EQ(lines.at(actTwo + 2).indexOf(QStringLiteral("14A"), 20), 80);
    const qsizetype transition = indexOf(QStringLiteral("CUT TO:"));
    EXPECT_GT(leading(lines.at(transition)), 50) << "5.5 inches in";
    EXPECT_TRUE(text.endsWith(QStringLiteral("END OF TWO\n\n")));
    EXPECT_EQ(text.count(QStringLiteral("Alpha - 1.")), 1);
}

TEST_F(DocumentTextExportsTest, TheSceneChronologyListsTheIncludedScenes)
{
    Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
        b.production()->setTitle(QStringLiteral("Alpha/Beta"));
        b.production()->save();
        struct Scene {
            const char *number, *day, *date;
            qint64 weekday;
            const char *time;
            bool included;
        };
        const Scene scenes[] = {
            {"1", "D1", "05/14/2024", 3, "MORNING", true},
            {"2", "D1", "", 3, "NIGHT, LATE", true},
            {"3", "D2", "not a date", 4, "DAY", false},
            {"4", "D\"3\"", "05/16/2024", 5, "DUSK", true},
        };
        for (const Scene &s : scenes) {
            auto scene = b.addScene(QString::fromLatin1(s.number));
            scene->setScriptDay(QString::fromLatin1(s.day));
            scene->setScriptDate(QString::fromLatin1(s.date));
            scene->setScriptDayOfWeek(s.weekday);
            scene->setScriptTime(QString::fromLatin1(s.time));
            scene->setIncludedFlag(s.included);
            scene->save();
        }
    });
    ASSERT_NE(document, nullptr);
    document->refreshScenes();
    QAction *item = menuItem(QStringLiteral("Export Scene Chronology..."));
    ASSERT_NE(item, nullptr);
    const QString path = out.filePath(QStringLiteral("chronology"));
    runner().answerPanel(path);
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    ASSERT_GE(runner().asked().size(), 2);
    EXPECT_EQ(runner().asked().at(runner().asked().size() - 2).proposedFileName,
              QStringLiteral("AlphaBeta Scene Chronology.csv"));
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenUrl);
    EXPECT_EQ(runner().lastAsked().url, QUrl::fromLocalFile(out.path()));
    const QList<QStringList> rows = readCsvWithPython(path);
    const QString may14 = QLocale().toString(QDate(2024, 5, 14), QLocale::ShortFormat);
    const QString may16 = QLocale().toString(QDate(2024, 5, 16), QLocale::ShortFormat);
    const QList<QStringList> expected = {
        {"Scene Number", "Script Day", "Script Date", "Weekday", "Time"},
        {"1", "D1", may14, "Tuesday", "MORNING"},
        {"2", "D1", "", "Tuesday", "NIGHT, LATE"},
        {"4", "D\"3\"", may16, "Thursday", "DUSK"},
    };
    EXPECT_EQ(rows, expected);
}

} // namespace

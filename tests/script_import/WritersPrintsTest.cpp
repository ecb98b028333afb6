// Screenplays as writers print them: the Fountain sources in fixtures/scripts/writers, printed by another
// screenplay formatter on A4 and US Letter, with and without scene numbers and title pages. Each print is
// scored against its source: scenes, numbers, headings, cues, side-by-side pairs and eighths, all exact; and
// a second import of the same print finds every scene again.

#include "ImportFixture.h"

#include "platform/data/records/ScriptElement.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>

#include <iostream>

namespace {

// The script a Fountain source describes, paragraph by paragraph, as a correct reading of its print gives
// it: scenes numbered as the formatter numbers them (in order from 1, or the number written after the
// heading), speeches with their cues, lines of a speech set apart where a parenthetical begins or ends.
// Notes and "FADE IN:" are printed as action; centred text is a General paragraph.
ParsedScript scriptOfFountain(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The title page: the keys up to the first blank line.
    if (!lines.isEmpty() && lines.front().contains(u':') && !lines.front().startsWith(u'.')) {
        while (!lines.isEmpty() && !lines.front().trimmed().isEmpty())
            lines.removeFirst();
    }
    ScriptBuilder b;
    const QRegularExpression heading(QStringLiteral("^(INT|EXT|EST|INT/EXT|I/E)[. ]"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression transition(QStringLiteral("^[A-Z ]+ TO:$|^FADE OUT\\.$"));
    const QRegularExpression number(QStringLiteral("\\s*#([^#]+)#\\s*$"));
    QList<QStringList> blocks;
    QStringList block;
    for (const QString &raw : std::as_const(lines)) {
        if (raw.trimmed().isEmpty() || raw.trimmed() == QLatin1String("===")) {
            if (!block.isEmpty())
                blocks.append(block);
            block.clear();
        } else {
            block.append(raw.trimmed());
        }
    }
    if (!block.isEmpty())
        blocks.append(block);
    int sceneCount = 0;
    for (QStringList para : std::as_const(blocks)) {
        QString first = para.front();
        if (first.startsWith(QLatin1String("[[")) && first.endsWith(QLatin1String("]]"))) {
            b.action(first.mid(2, first.size() - 4));
        } else if (first.startsWith(u'!')) {
            b.action(para.join(u' ').mid(1));
        } else if ((first.startsWith(u'.') && !first.startsWith(QLatin1String(".."))) ||
                   heading.match(first).hasMatch()) {
            QString text = first.startsWith(u'.') ? first.mid(1) : first;
            QString sceneNumber = QString::number(++sceneCount);
            const QRegularExpressionMatch m = number.match(text);
            if (m.hasMatch()) {
                sceneNumber = m.captured(1);
                text = text.left(m.capturedStart());
            }
            b.scene(sceneNumber, text.toUpper());
        } else if (first.startsWith(u'>') && first.endsWith(u'<')) {
            QStringList texts;
            for (const QString &l : std::as_const(para))
                texts << l.mid(1, l.size() - 2).trimmed();
            b.part(ScriptPartKind::General, texts.join(u' '));
        } else if (para.size() == 1 && transition.match(first).hasMatch()) {
            b.part(ScriptPartKind::Transition, first);
        } else if (para.size() > 1 && (first.startsWith(u'@') || first == first.toUpper())) {
            QString cue = first.startsWith(u'@') ? first.mid(1) : first;
            const bool dual = cue.endsWith(u'^');
            if (dual)
                cue = cue.chopped(1).trimmed();
            QString text;
            bool ownLine = false;
            for (qsizetype i = 1; i < para.size(); ++i) {
                QString l = para[i].startsWith(u'~') ? para[i].mid(1) : para[i];
                const bool parenthetical = l.startsWith(u'(');
                if (!text.isEmpty())
                    text += (parenthetical || ownLine) ? u'\n' : u' ';
                ownLine = parenthetical;
                text += l;
            }
            b.part(dual ? ScriptPartKind::DualDialogue : ScriptPartKind::Dialogue, text, cue);
            if (dual && b.script.scriptParts.size() >= 2)
                b.script.scriptParts[b.script.scriptParts.size() - 2].partType = ScriptPartKind::DualDialogue;
        } else {
            b.action(para.join(u' '));
        }
    }
    return b.script;
}

// One scene as the score reads it.
struct SceneReading {
    QString number;
    QString heading;
    QStringList cues;      // in order
    QStringList dualPairs; // "LEFT | RIGHT"
    qint64 eighths = 0;
};

QList<SceneReading> readingsOf(const ParsedScript &script)
{
    QList<SceneReading> scenes;
    for (const ParsedScene &scene : script.scenes)
        scenes.append({scene.sceneNumber, scene.slug, {}, {}, 0});
    for (qsizetype i = 0; i < script.scriptParts.size(); ++i) {
        const ParsedScriptPart &part = script.scriptParts[i];
        if (part.sceneID < 1 || part.sceneID > scenes.size())
            continue;
        SceneReading &scene = scenes[part.sceneID - 1];
        if (ScriptPartKind::isSpeech(part.partType))
            scene.cues << part.character;
        if (part.partType == ScriptPartKind::DualDialogue && i + 1 < script.scriptParts.size() &&
            script.scriptParts[i + 1].partType == ScriptPartKind::DualDialogue) {
            // Side by side: the part and the next one, then go on after both.
            ++i;
            scene.cues << script.scriptParts[i].character;
            scene.dualPairs << part.character + QStringLiteral(" | ") + script.scriptParts[i].character;
        }
    }
    return scenes;
}

// The print read as its source writes it: a speech the page breaks, which the print gives as two parts (the
// rest under the speaker's cue with "(CONT'D)" at the head of the next page), joined into one. `broken`
// counts them.
ParsedScript withBrokenSpeechesJoined(ParsedScript script, int &broken)
{
    QList<ParsedScriptPart> parts;
    for (const ParsedScriptPart &part : std::as_const(script.scriptParts)) {
        if (!parts.isEmpty()) {
            ParsedScriptPart &last = parts.last();
            if (part.partType == ScriptPartKind::Dialogue && last.partType == ScriptPartKind::Dialogue &&
                part.sceneID == last.sceneID && part.pageNumber == last.pageNumber + 1 &&
                part.character.endsWith(QLatin1String("(CONT'D)")) &&
                ScriptPartKind::speakerOf(part.character) == ScriptPartKind::speakerOf(last.character)) {
                const bool ownLine = part.scriptText.startsWith(u'(') || last.scriptText.endsWith(u')');
                last.scriptText += (ownLine ? u'\n' : u' ') + part.scriptText;
                ++broken;
                continue;
            }
        }
        parts << part;
    }
    script.scriptParts = parts;
    return script;
}

struct Score {
    int scenes = 0, numbers = 0, headings = 0, cues = 0, pairs = 0, eighths = 0;
    int total = 0;
    bool exact() const
    {
        return scenes == total && numbers == total && headings == total && cues == total && pairs == total &&
               eighths == total;
    }
};

class WritersPrintsTest : public ImportFixture {
protected:
    // The eighths of each current scene, by number.
    QMap<QString, qint64> currentEighths()
    {
        QMap<QString, qint64> eighths;
        RecordList<Scene> scenes;
        production()->retainScenesCurrent(scenes);
        for (const auto &scene : std::as_const(scenes))
            eighths[scene->sceneNumber()] = scene->scriptedEighths();
        production()->releaseScenesAlsoDeleting(scenes, false);
        return eighths;
    }
};

} // namespace

TEST_F(WritersPrintsTest, EveryPrintReadsAsItsSource)
{
    const QString folder = QStringLiteral("scripts/writers/");
    const ParsedScript source = scriptOfFountain(fixturePath(folder + QStringLiteral("last-ferry.fountain")));
    ASSERT_FALSE(source.scenes.isEmpty());
    QList<SceneReading> expected = readingsOf(source);
    const QStringList characters = importIntoNewRevision(source)->allCharacters;
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    const QMap<QString, qint64> sourceEighths = currentEighths();
    for (SceneReading &scene : expected)
        scene.eighths = sourceEighths.value(scene.number);

    struct Print {
        QString file;
        bool numbered;
    };
    const QList<Print> prints = {{"last-ferry-a4-numbered.pdf", true},
                                 {"last-ferry-letter-numbered.pdf", true},
                                 {"last-ferry-a4-unnumbered.pdf", false},
                                 {"last-ferry-letter-unnumbered.pdf", false},
                                 {"last-ferry-letter-underlined.pdf", false}};
    std::cout << "print                               scenes numbers headings cues pairs eighths\n";
    for (const Print &print : prints) {
        SCOPED_TRACE(print.file.toStdString());
        PDFParsedScript parser(fixturePath(folder + print.file), 1, QString());
        parser.main();
        EXPECT_EQ(parser.resultCode(),
                  print.numbered ? ParseResultCode::Success : ParseResultCode::NoSceneNumbers);
        int broken = 0;
        const ParsedScript printed = withBrokenSpeechesJoined(parser.result(), broken);
        EXPECT_EQ(broken, 1) << "McCabe's long speech, broken over the page";
        QList<SceneReading> read = readingsOf(printed);
        // Paragraph by paragraph: nothing invented, nothing lost, nothing joined across the page break but
        // the halves of that speech.
        QStringList paragraphs;
        QStringList sourceParagraphs;
        for (const ParsedScriptPart &part : printed.scriptParts)
            paragraphs << QStringLiteral("%1 %2|%3|%4")
                              .arg(part.sceneID)
                              .arg(part.partType)
                              .arg(part.character, part.scriptText);
        for (const ParsedScriptPart &part : source.scriptParts)
            sourceParagraphs << QStringLiteral("%1 %2|%3|%4")
                                    .arg(part.sceneID)
                                    .arg(part.partType)
                                    .arg(part.character, part.scriptText);
        EXPECT_EQ(paragraphs.join(u'\n').toStdString(), sourceParagraphs.join(u'\n').toStdString());
        // Two imports of the print: the first finds every scene of the source, the second every scene of the
        // first, and no scene is left "not in the script".
        auto first = importIntoNewRevision(parser.result());
        ASSERT_TRUE(lastSucceeded) << lastFailure;
        EXPECT_EQ(first->scenesNotInScript, QStringList());
        const QMap<QString, qint64> eighths = currentEighths();
        // The transition format taken from the print holds its widest transition on one line, as the scene
        // window sets it (its box as wide as the format, in whole points).
        const auto transition = production()->scriptElementForPartType(ScriptPartKind::Transition);
        ASSERT_NE(transition, nullptr);
        const int box = int((transition->rightIndent() - transition->leftIndent()) * 72.0);
        EXPECT_EQ(courierTextHeight(QStringLiteral("SMASH CUT TO:"), box),
                  courierTextHeight(QStringLiteral("S"), 1000))
            << box;
        auto second = importIntoNewRevision(parser.result());
        ASSERT_TRUE(lastSucceeded) << lastFailure;
        EXPECT_EQ(second->scenesNotInScript, QStringList());
        EXPECT_EQ(currentEighths(), eighths);
        for (SceneReading &scene : read)
            scene.eighths = eighths.value(scene.number);
        // No phantom character, and the scene list shows every scene under its own heading.
        EXPECT_EQ(second->allCharacters, characters);
        for (const SceneReading &want : std::as_const(expected)) {
            const auto scene = production()->currentVersionOfScene(want.number);
            ASSERT_NE(scene, nullptr) << want.number;
            EXPECT_EQ(scene->sceneHeading().toStdString(), want.heading.toStdString());
        }

        Score score;
        score.total = int(expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const SceneReading &want = expected[i];
            const SceneReading got = i < read.size() ? read[i] : SceneReading{};
            score.scenes += i < read.size() ? 1 : 0;
            score.numbers += got.number == want.number ? 1 : 0;
            score.headings += got.heading == want.heading ? 1 : 0;
            score.cues += got.cues == want.cues ? 1 : 0;
            score.pairs += got.dualPairs == want.dualPairs ? 1 : 0;
            score.eighths += got.eighths == want.eighths ? 1 : 0;
            EXPECT_EQ(got.number.toStdString(), want.number.toStdString()) << i;
            EXPECT_EQ(got.heading.toStdString(), want.heading.toStdString()) << i;
            EXPECT_EQ(got.cues, want.cues) << want.number;
            EXPECT_EQ(got.dualPairs, want.dualPairs) << want.number;
            EXPECT_EQ(got.eighths, want.eighths) << want.number;
        }
        EXPECT_EQ(read.size(), expected.size());
        if (read.size() > expected.size())
            score.scenes -= int(read.size() - expected.size());
        std::printf("%-35s %3d/%d %4d/%d %5d/%d %3d/%d %3d/%d %4d/%d\n", qPrintable(print.file), score.scenes,
                    score.total, score.numbers, score.total, score.headings, score.total, score.cues,
                    score.total, score.pairs, score.total, score.eighths, score.total);
        EXPECT_TRUE(score.exact());
    }
}

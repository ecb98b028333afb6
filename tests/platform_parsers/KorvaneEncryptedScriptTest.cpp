/*
 * Turns parse results into enciphered text, reads that text back through PDFParsedScript and
 * compares the whole ParsedScript, not single fields. The cipher key is state shared by the
 * writing and the reading side, so the fixture sets it before each test and empties it afterwards.
 * Files that must be refused are mostly made from a good one: decipher it, change its JSON,
 * encipher it again. The change then gets past the cipher and has to be caught by the checks on
 * the content.
 */
#include "LighthouseScript.h"
#include "RecordingDelegate.h"

#include "platform/util/StringCipher.h"
#include "platform/util/parsers/KorvaneEncryptedScript.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A result with every field set, including values JSON could bend: fractions, large integers, line ends,
// quotes and text outside ASCII.
ParsedScript everyField()
{
    ParsedScript s;
    s.scenes = {{"12A", 1, 1, "ACT ONE", 3, 1, "INT. CAFÉ \"LE PHARE\" - NIGHT", true},
                {"13-15", 2, 2, "", 4, 0, "OMITTED", false}};
    // The page number 9007199254740991 is 2^53 - 1, the top of the range in which a double holds
    // every integer exactly, so a detour through a JSON double must not change it.
    s.scriptParts = {{0, 1, 1, ScriptPartKind::Action, "FADE IN:", ""},
                     {1, 3, 1, ScriptPartKind::SceneHeading, "INT. CAFÉ \"LE PHARE\" - NIGHT", ""},
                     {1, 3, 2, ScriptPartKind::Dialogue, "(beat)\nNo.\tNever — 灯台.", "JOSÉ (V.O.)"},
                     {2, 9007199254740991, 3, ScriptPartKind::DualDialogue, "", "MARA"}};
    // 522.1000000000001 differs from 522.1 only in its sixteenth digit, so it is lost if numbers
    // are written with fewer digits.
    s.elements = {{ScriptElementCode::Action, 108.0, 540.0, 12.0},
                  {ScriptElementCode::Character, 266.4, 522.1000000000001, 0.1}};
    s.waterMark = "MARA COPY";
    s.fullPagesCount = 120;
    s.endOfActPages = {31, 62};
    return s;
}

class KorvaneEncryptedScriptTest : public ::testing::Test {
protected:
    void SetUp() override { setCipherKey("parser tests key"); }
    // Also clears the key a test has changed itself, so that no later test runs with it.
    void TearDown() override { setCipherKey({}); }
};

struct Read {
    qint64 code;
    ParsedScript result;
    QStringList calls;
};

// The constructor with a single string takes the enciphered text itself, not a path. The result
// and the calls are copied out before the parser and its delegate go.
Read readText(const QString &text)
{
    RecordingDelegate delegate;
    PDFParsedScript parser(text);
    parser.setDelegate(&delegate);
    parser.main();
    return {parser.resultCode(), parser.result(), delegate.calls};
}

} // namespace

TEST_F(KorvaneEncryptedScriptTest, RoundTripsAParseResultExactly)
{
    QFile fdx(fixturePath("scripts/lighthouse.fdx"));
    ASSERT_TRUE(fdx.open(QIODevice::ReadOnly));
    XMLParsedScript xml(fdx.readAll());
    xml.main();
    // A real parse, a result with awkward values, and an empty one, which must come back as empty
    // rather than be refused.
    for (const ParsedScript &script : {xml.result(), everyField(), ParsedScript()}) {
        const QString text = korvaneEncryptedTextForParsedScript(script);
        EXPECT_FALSE(text.contains("MARA"));
        const Read read = readText(text);
        EXPECT_EQ(read.code, ParseResultCode::Success);
        EXPECT_EQ(read.result, script);
    }
}

TEST_F(KorvaneEncryptedScriptTest, WritesAFileTheParserReads)
{
    TempDir dir;
    const QString path = dir.filePath("script.korvanees");
    QString error;
    ASSERT_TRUE(writeKorvaneEncryptedFile(everyField(), path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Read read = readText(QString::fromUtf8(file.readAll()));
    EXPECT_EQ(read.result, everyField());
    EXPECT_EQ(read.calls, (QStringList{"reading", "scene 12A", "scene 13-15", "paragraphs", "finished"}));

    // The folder does not exist, so the file cannot be made; the writer has to return false and
    // say why.
    EXPECT_FALSE(writeKorvaneEncryptedFile(everyField(), dir.filePath("no/such/folder/x.korvanees"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(KorvaneEncryptedScriptTest, AFileWithoutParagraphKeysNumbersItsParagraphsInOrder)
{
    ParsedScript script = everyField();
    // Keys 40 to 43 cannot be mistaken for the 1 to 4 that numbering in order would give.
    for (qsizetype i = 0; i < script.scriptParts.size(); ++i)
        script.scriptParts[i].scriptPartID = 40 + i; // kept as written
    QJsonObject root =
        QJsonDocument::fromJson(stringWithDecryption(korvaneEncryptedTextForParsedScript(script))->toUtf8())
            .object();
    // The JSON is first enciphered again unchanged. This shows that the detour through
    // QJsonDocument alters nothing, so the difference below comes from the removed keys alone.
    EXPECT_EQ(readText(stringWithEncryption(QString::fromUtf8(QJsonDocument(root).toJson()))).result, script);
    QJsonArray parts = root["scriptParts"].toArray();
    // toObject() gives a copy, so the changed object is assigned back through the reference. The
    // array is a copy too, and goes back into root after the loop.
    for (QJsonValueRef part : parts) {
        QJsonObject o = part.toObject();
        o.remove("scriptPartID");
        part = o;
    }
    root["scriptParts"] = parts;
    const Read read = readText(stringWithEncryption(QString::fromUtf8(QJsonDocument(root).toJson())));
    ASSERT_EQ(read.code, ParseResultCode::Success);
    ASSERT_EQ(read.result.scriptParts.size(), 4);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(read.result.scriptParts[i].scriptPartID, i + 1);
}

TEST_F(KorvaneEncryptedScriptTest, AnythingElseIsUnreadable)
{
    const QString good = korvaneEncryptedTextForParsedScript(everyField());
    QJsonObject object =
        QJsonDocument::fromJson(QJsonDocument(QJsonObject{{"format", "korvanees"}, {"version", 1}}).toJson())
            .object();
    auto enciphered = [](const QJsonObject &o) {
        return stringWithEncryption(QString::fromUtf8(QJsonDocument(o).toJson()));
    };
    QString tampered = good;
    // Puts B where there was an A and A anywhere else, so the character is certain to change.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    // Each variant starts from the one before and mends its fault before adding its own: the count
    // goes back to a whole number before the version becomes 2, and the version back to 1 before
    // waterMark is removed. Each therefore has one thing wrong.
    QJsonObject fractional = QJsonDocument::fromJson(stringWithDecryption(good)->toUtf8()).object();
    fractional["fullPagesCount"] = 1.5;
    QJsonObject otherVersion = fractional;
    otherVersion["fullPagesCount"] = 1;
    otherVersion["version"] = 2;
    QJsonObject missingField = otherVersion;
    missingField["version"] = 1;
    missingField.remove("waterMark");

    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"empty", ""},
        {"plain JSON", QString::fromUtf8(QJsonDocument(object).toJson())},
        {"tampered", tampered},
        {"truncated", good.left(good.size() - 10)},
        {"not JSON", stringWithEncryption("INT. LIGHTHOUSE - NIGHT")},
        {"only the header fields", enciphered(object)},
        {"fraction for an integer", enciphered(fractional)},
        {"another version", enciphered(otherVersion)},
        {"missing field", enciphered(missingField)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readText(c.text);
        EXPECT_EQ(read.code, ParseResultCode::UnreadableFile);
        // Nothing of a refused file may show: no half-filled result, and no scene reported before
        // the fault was found.
        EXPECT_EQ(read.result, ParsedScript());
        EXPECT_EQ(read.calls, (QStringList{"reading", "finished"}));
    }

    // The text is intact but was enciphered under the fixture's key.
    setCipherKey("another key");
    EXPECT_EQ(readText(good).code, ParseResultCode::UnreadableFile);
}

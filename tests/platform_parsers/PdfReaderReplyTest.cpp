#include "platform/util/parsers/PdfReaderProcess.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A script with every field set, texts beyond Latin-1 among them.
ParsedScript everyField()
{
    ParsedScript script;
    script.scenes = {{"12A", 3, 4, "ACT TWO", 7, 0, "INT. LIGHTHOUSE – NIGHT", false},
                     {"13", 4, 5, QString(), 8, 1, QStringLiteral("EXT. FJORD – DAWN"), true}};
    ParsedScriptPart speech;
    speech.sceneID = 3;
    speech.pageNumber = 7;
    speech.pageOrder = 2;
    speech.partType = ScriptPartKind::Dialogue;
    speech.scriptText = QStringLiteral("(quietly)\nSkål, Mara.");
    speech.character = QStringLiteral("BJØRN (CONT'D)");
    speech.scriptPartID = 9;
    speech.dialogueNumber = QStringLiteral("41");
    speech.lines = 2;
    speech.height = 24;
    speech.reportRect = QRectF(180, 212.5, 201.6, 24);
    ParsedScriptPart action;
    action.sceneID = 4;
    action.partType = ScriptPartKind::Action;
    action.scriptText = QStringLiteral("The lamp turns.");
    action.scriptPartID = 10;
    script.scriptParts = {speech, action};
    script.elements = {{ScriptElementCode::Action, 108, 489.6, 12},
                       {ScriptElementCode::Character, 266.4, 352.8, 0}};
    script.waterMark = QStringLiteral("MARA COPY");
    script.fullPagesCount = 120;
    script.endOfActPages = {31, 64};
    return script;
}

} // namespace

TEST(PdfReaderReply, CarriesEveryFieldOfTheScript)
{
    const ParsedScript script = everyField();
    const std::optional<ParsedScript> back =
        PdfReaderProcess::scriptFromReply(PdfReaderProcess::scriptReply(script));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, script);

    const std::optional<ParsedScript> empty =
        PdfReaderProcess::scriptFromReply(PdfReaderProcess::scriptReply({}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, ParsedScript());
}

// The reader may have read a hostile file: a reply cut short anywhere, or with bytes after the script, is no
// script.
TEST(PdfReaderReply, AReplyCutShortOrRunningOnIsRefused)
{
    const QByteArray reply = PdfReaderProcess::scriptReply(everyField());
    for (qsizetype length = 0; length < reply.size(); ++length)
        EXPECT_FALSE(PdfReaderProcess::scriptFromReply(reply.first(length)).has_value()) << length;
    EXPECT_FALSE(PdfReaderProcess::scriptFromReply(reply + '\0').has_value());
}

// A count is believed only as far as the bytes that follow could hold it, so a reply of a few bytes cannot
// make the app set aside room for billions of paragraphs; numbers that are no numbers are refused too.
TEST(PdfReaderReply, ACountOrANumberTheReplyCannotHoldIsRefused)
{
    struct Case {
        const char *what;
        std::function<void(QDataStream &)> write;
    };
    const auto stream = [](QByteArray *bytes) {
        auto s = std::make_unique<QDataStream>(bytes, QIODevice::WriteOnly);
        s->setVersion(QDataStream::Qt_6_0);
        s->setByteOrder(QDataStream::LittleEndian);
        return s;
    };
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    const QList<Case> cases = {
        {"four billion scenes", [](QDataStream &s) { s << quint32(0xffffffff) << QByteArray(64, 'x'); }},
        {"a million paragraphs in a few bytes",
         [](QDataStream &s) { s << quint32(0) << quint32(1000000) << QByteArray(200, '\0'); }},
        {"a format's indent not a number",
         [&](QDataStream &s) {
             s << quint32(0) << quint32(0) << quint32(1) << qint32(2) << notANumber << 1.0 << 1.0 << QString()
               << qint64(0) << quint32(0);
         }},
        {"a paragraph's place infinite",
         [&](QDataStream &s) {
             s << quint32(0) << quint32(1) << qint64(0) << qint64(1) << qint64(1) << qint32(2) << QString("a")
               << QString() << qint64(1) << QString() << qint64(0) << qint64(0) << QRectF(0, infinite, 1, 1)
               << quint32(0) << QString() << qint64(0) << quint32(0);
         }},
    };
    for (const Case &c : cases) {
        QByteArray bytes;
        c.write(*stream(&bytes));
        EXPECT_FALSE(PdfReaderProcess::scriptFromReply(bytes).has_value()) << c.what;
    }

    // The last case made whole: the same bytes with a finite place are read.
    QByteArray sound;
    *stream(&sound) << quint32(0) << quint32(1) << qint64(0) << qint64(1) << qint64(1) << qint32(2)
                    << QString("a") << QString() << qint64(1) << QString() << qint64(0) << qint64(0)
                    << QRectF(0, 5, 1, 1) << quint32(0) << QString() << qint64(0) << quint32(0);
    const std::optional<ParsedScript> read = PdfReaderProcess::scriptFromReply(sound);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->scriptParts.size(), 1);
    EXPECT_EQ(read->scriptParts[0].scriptText, "a");
}

// Screenplay XML shaped to cost a reader far more than its size: refused before it is read, quickly and
// without taking the memory its entities stand for; a screenplay that declares and uses entities sparingly
// still reads. A parse that is cancelled stops between elements or pages.
#include "RecordingDelegate.h"

#include "platform/util/XmlShapeCheck.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QThread>

#include <thread>

#include <gtest/gtest.h>

namespace {

// Head, an optional DOCTYPE, Body, the text and Tail are joined in that order: XML wants the
// DOCTYPE after the declaration and before the root element.
const QByteArray Head = "<?xml version=\"1.0\"?>\n";
// Ends inside the open Text of an Action paragraph, so what is appended next becomes that
// paragraph's text; Tail closes the four elements left open.
const QByteArray Body =
    "<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Scene Heading\" "
    "Number=\"1\"><Text>INT. HOUSE - DAY</Text></Paragraph><Paragraph Type=\"Action\"><Text>";
const QByteArray Tail = "</Text></Paragraph></Content></FinalDraft>";

// Parses on the calling thread. The time covers making the parser and running it, but not the
// building of the data.
qint64 parsedCode(const QByteArray &data, qint64 *ms)
{
    QElapsedTimer timer;
    timer.start();
    XMLParsedScript parser(data);
    parser.main();
    *ms = timer.elapsed();
    return parser.resultCode();
}

} // namespace

TEST(HostileScreenplayXml, EntitiesThatWouldExpandPastTheBudgetAreRefusedBeforeReading)
{
    // 5 MB of references to an entity of 4,000 characters: 5 G characters once expanded.
    QByteArray wide = Head + "<!DOCTYPE FinalDraft [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\n" + Body;
    // A reference is three bytes, so 5,242,880 / 3 gives 1,747,626 of them; at 4,000 characters
    // each they stand for 6,990,504,000.
    wide += QByteArray("&e;").repeated(5 * 1024 * 1024 / 3);
    wide += Tail;
    // A chain of entities each standing for ten of the one before: the same, from a few hundred bytes.
    QByteArray chain = Head + "<!DOCTYPE FinalDraft [<!ENTITY a \"aaaaaaaaaa\">";
    // Entity a is 10 characters, b is 100, and so on to k, the eleventh, with 10 to the power of
    // 11. The single &k; in the text asks for them all.
    for (char c = 'b'; c <= 'k'; ++c)
        chain +=
            QByteArray("<!ENTITY ") + c + " \"" + (QByteArray("&") + char(c - 1) + ";").repeated(10) + "\">";
    chain += "]>\n" + Body + "&k;" + Tail;
    // An entity standing for itself.
    const QByteArray loop =
        Head + "<!DOCTYPE FinalDraft [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>\n" + Body + "&a;" + Tail;
    struct Case {
        const char *name;
        QByteArray data;
    };
    for (const Case &c : {Case{"5 MB of references", wide}, Case{"a chain", chain}, Case{"a loop", loop}}) {
        SCOPED_TRACE(c.name);
        qint64 ms = 0;
        EXPECT_EQ(parsedCode(c.data, &ms), ParseResultCode::UnreadableFile);
        EXPECT_LT(ms, 2000);
        std::printf("[figures] %s (%lld KB): refused in %lld ms\n", c.name, qlonglong(c.data.size() / 1024),
                    qlonglong(ms));
    }
    // The first factor is a qint64 because 4 GiB, 4,294,967,296, does not fit an int. A loop has
    // no finite length, hence the -1 below.
    EXPECT_GT(XmlShapeCheck::expandedLength(wide), qint64(4) * 1024 * 1024 * 1024);
    EXPECT_EQ(XmlShapeCheck::expandedLength(loop), -1);
}

TEST(HostileScreenplayXml, AnElementWithHugeNumbersOfAttributesIsRefusedEarly)
{
    QByteArray data = Head + "<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Action\"";
    // The names all differ, a0 to a199999. A repeated attribute name is an XML error in itself and
    // would get the file refused for a reason other than their number.
    for (int i = 0; i < 200000; ++i)
        data += " a" + QByteArray::number(i) + "=\"\"";
    data += "><Text>Nothing.</Text></Paragraph></Content></FinalDraft>";
    qint64 ms = 0;
    EXPECT_EQ(parsedCode(data, &ms), ParseResultCode::UnreadableFile);
    EXPECT_LT(ms, 1000);
    std::printf("[figures] 200,000 attributes (%lld KB): refused in %lld ms\n", qlonglong(data.size() / 1024),
                qlonglong(ms));
}

TEST(HostileScreenplayXml, EntitiesUsedSparinglyStillRead)
{
    const QByteArray data =
        Head + "<!DOCTYPE FinalDraft [<!ENTITY who \"MARGARET\"><!ENTITY ext SYSTEM \"x.txt\">]>\n" + Body +
        "&who; waits &amp; watches. &who; goes." + Tail;
    // Each &who; is five bytes and stands for eight characters, so two uses add 2 * 3 = 6. The
    // built-in &amp; counts as written, and ext, declared but not referred to, adds nothing.
    EXPECT_EQ(XmlShapeCheck::expandedLength(data), data.size() + 2 * (8 - 5));
    XMLParsedScript parser(data);
    parser.main();
    ASSERT_EQ(parser.resultCode(), ParseResultCode::Success);
    ASSERT_EQ(parser.scriptParts().size(), 2);
    EXPECT_EQ(parser.scriptParts().last().scriptText,
              QStringLiteral("MARGARET waits & watches. MARGARET goes."));
}

TEST(HostileScreenplayXml, AParseStopsSoonAfterItIsCancelled)
{
    // At 83 bytes a paragraph this comes to about 25 MB, so that the parse is still under way when
    // the cancel comes after 30 ms.
    QByteArray body;
    for (int i = 0; i < 300000; ++i)
        body += "<Paragraph Type=\"Action\"><Text>She waits by the door, and waits.</Text></Paragraph>";
    const QByteArray data = Head +
                            "<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Scene Heading\" "
                            "Number=\"1\"><Text>INT. HOUSE - DAY</Text></Paragraph>" +
                            body + "</Content></FinalDraft>";
    XMLParsedScript parser(data);
    QElapsedTimer sinceCancel;
    std::thread reading([&] { parser.main(); });
    QThread::msleep(30);
    sinceCancel.start();
    parser.cancel();
    // The result code is read only after the join; until then the other thread may still be
    // writing it.
    reading.join();
    const qint64 stopped = sinceCancel.elapsed();
    EXPECT_EQ(parser.resultCode(), ParseResultCode::UnreadableFile) << "it had finished before the cancel";
    EXPECT_LT(stopped, 100);
    std::printf("[figures] %lld KB screenplay: stopped %lld ms after the cancel\n",
                qlonglong(data.size() / 1024), qlonglong(stopped));
}

TEST(HostileScreenplayXml, ACancelledPdfParseReadsNoPage)
{
    PDFParsedScript parser(fixturePath(QStringLiteral("scripts/afterwriting/ferry-long.pdf")), 1, QString());
    RecordingDelegate delegate;
    parser.setDelegate(&delegate);
    // The cancel comes before main(), so the request has to outlast the start of the parse, which
    // must still end with a result code.
    parser.cancel();
    parser.main();
    EXPECT_EQ(parser.resultCode(), ParseResultCode::UnreadableFile);
    for (const QString &call : delegate.calls)
        EXPECT_FALSE(call.contains(QStringLiteral("page"))) << call.toStdString();
}

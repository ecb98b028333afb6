/*
 * Draws PDFs into a temporary folder, parses them with PDFParsedScript and compares the result
 * with the tables of the lighthouse script. Most tests go through parsePdf, which runs the parse
 * on the calling thread and logs the delegate's calls, so the order of progress reports is checked
 * along with the content. The pages themselves are read in a child process. The last tests
 * therefore look at processes as well: which thread gets the callbacks, what a cancel leaves
 * behind, and whether the reader ends when the process that started it is killed.
 */
#include "LighthouseScript.h"
#include "RecordingDelegate.h"

#include "platform/util/PendingOperationQueue.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/PdfReaderProcess.h"
#include "support/BenchScriptPdf.h"
#include "support/RunawayPdf.h"
#include "support/ScriptPdfWriter.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <future>
#include <thread>

#include <unistd.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDataStream>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct Parsed {
    qint64 code;
    ParsedScript result;
    QStringList calls;
};

// Besides handing back the outcome, checks for every parse, failed ones too, that the last call
// reports the finish with the same code that resultCode() gives.
Parsed parsePdf(const QString &path, qint64 startingPage = 1, const QString &password = {})
{
    RecordingDelegate delegate;
    PDFParsedScript parser(path, startingPage, password);
    parser.setDelegate(&delegate);
    parser.main();
    EXPECT_EQ(delegate.calls.last(), "finished " + QString::number(parser.resultCode()));
    return {parser.resultCode(), parser.result(), delegate.calls};
}

class PdfParsedScriptTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can count on the PDF
    // being there.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        lighthouse = dir.filePath("lighthouse.pdf");
        ASSERT_TRUE(lighthousePdf().write(lighthouse));
    }
    TempDir dir;
    QString lighthouse;
};

} // namespace

TEST_F(PdfParsedScriptTest, ReadsTheScreenplayAsPrinted)
{
    const Parsed parsed = parsePdf(lighthouse);
    EXPECT_EQ(parsed.code, ParseResultCode::Success);
    expectScenes(parsed.result.scenes, lighthouseScenes());
    expectParts(parsed.result.scriptParts, lighthousePdfParts());
    EXPECT_EQ(parsed.result.waterMark, "MARA COPY");
    EXPECT_EQ(parsed.result.fullPagesCount, 2);
    EXPECT_EQ(parsed.calls, (QStringList{"page 1 of 2", "page 2 of 2", "finished 0"}));

    // The paragraph formats the import takes over, as printed; margins, marks and dual dialogue left out. A
    // transition's format holds its widest line on one line in whole points of Courier 12, and a point more.
    using namespace ScriptElementCode;
    // Courier 12 is 7.2 points a character. The widest action line has 53, so 108 + 381.6 = 489.6;
    // the widest dialogue line has 28, so 180 + 201.6 = 381.6. "FADE OUT." is 64.8 points, rounded
    // up to 65 and one more, so its left edge is 540 - 66 = 474.
    const QList<ParsedElement> formats = {
        {Action, 108, 489.6, 12},
        {Dialogue, 180, 381.6, 0},
        {Transition, 474, 540, 12},
        {Character, 266.4, 359.8, 12}, // to the end of "MARA (CONT'D)"
    };
    expectElements(parsed.result.elements, formats, 1.0);
}

// A long script is read on several threads: its pages come back whole and in their order, each page begun
// is reported once and in order, and the app reads the same script in its own process as from the reader.
TEST_F(PdfParsedScriptTest, ALongScriptKeepsItsPagesInOrder)
{
    const QString path = dir.filePath("long.pdf");
    ASSERT_TRUE(writeBenchScriptPdf(path, 40));
    const Parsed parsed = parsePdf(path);
    ASSERT_EQ(parsed.code, ParseResultCode::Success);
    ASSERT_EQ(parsed.result.scenes.size(), 80);
    // Two scenes to a page: scenes 1 and 2 (i = 0 and 1) are on page 1, scene 80 (i = 79) on page
    // 40.
    for (int i = 0; i < 80; ++i) {
        const ParsedScene &scene = parsed.result.scenes.at(i);
        EXPECT_EQ(scene.sceneNumber, QString::number(i + 1));
        EXPECT_EQ(scene.scriptPageNumber, i / 2 + 1) << i;
        // The space after the number matters: without it "ROOM 1" would also be found in "ROOM
        // 10".
        EXPECT_TRUE(scene.slug.contains(QStringLiteral("ROOM %1 ").arg(i + 1))) << scene.slug.toStdString();
    }
    EXPECT_EQ(parsed.result.fullPagesCount, 40);
    // The whole list is compared, so a page reported twice, left out or out of turn fails the
    // test.
    QStringList calls;
    for (int page = 1; page <= 40; ++page)
        calls << QStringLiteral("page %1 of 40").arg(page);
    calls << QStringLiteral("finished 0");
    EXPECT_EQ(parsed.calls, calls);

    ParsedScript here;
    EXPECT_EQ(PdfReaderProcess::readPdf(
                  path, 1, {}, {}, [] { return false; }, &here),
              ParseResultCode::Success);
    EXPECT_EQ(here, parsed.result);
}

TEST_F(PdfParsedScriptTest, StartsAtTheStartingPage)
{
    const Parsed parsed = parsePdf(lighthouse, 2);
    EXPECT_EQ(parsed.code, ParseResultCode::Success);
    // The order of the scenes starts again at 1, while their page stays the one in the document,
    // 2.
    expectScenes(parsed.result.scenes,
                 {{"3", "OMITTED", 1, 0, 2}, {"4", "INT. KEEPER'S COTTAGE - DAY", 2, 1, 2}});
    ASSERT_FALSE(parsed.result.scriptParts.isEmpty());
    const ParsedScriptPart &first = parsed.result.scriptParts.first();
    // The speech belongs to scene 2, whose heading is on the page left out. "CONTINUED:" at the
    // head of page 2 opens no scene, so the part gets 0, as text before the first heading does.
    EXPECT_EQ(first.sceneID, 0);
    EXPECT_EQ(first.character, "MARA (CONT'D)");
    EXPECT_EQ(first.scriptText, "Bring the spare wick.");
    // Counts the pages read, not those of the document; the progress report still speaks of page 2
    // of 2.
    EXPECT_EQ(parsed.result.fullPagesCount, 1);
    EXPECT_EQ(parsed.calls.first(), "page 2 of 2");
}

TEST_F(PdfParsedScriptTest, HeadingsWithoutNumbersAreNumberedInOrder)
{
    const QString path = dir.filePath("unnumbered.pdf");
    ASSERT_TRUE(lighthousePdf(false).write(path));
    const Parsed parsed = parsePdf(path);
    // This code is no failure: the scenes come back with it, numbered 1 to 3. As "OMITTED" drops
    // out, the cottage moves from 4 to 3.
    EXPECT_EQ(parsed.code, ParseResultCode::NoSceneNumbers);
    // Without a number, "OMITTED" does not read as a heading.
    expectScenes(parsed.result.scenes, {{"1", "INT. LIGHTHOUSE - NIGHT", 1, 1, 1},
                                        {"2", "EXT. LIGHTHOUSE GALLERY - CONTINUOUS", 2, 1, 1},
                                        {"3", "INT. KEEPER'S COTTAGE - DAY", 3, 1, 2}});
}

TEST_F(PdfParsedScriptTest, PasswordsAndFailureCodes)
{
    const QString locked = dir.filePath("locked.pdf");
    // The user password is "lamp" and the owner password "keeper"; either must open the file.
    ASSERT_TRUE(ScriptPdfWriter::encrypt(lighthouse, locked, "lamp", "keeper"));
    const QString blank = dir.filePath("blank.pdf");
    // Has a page but no text on it, which must give another code than a document with no pages.
    ASSERT_TRUE(ScriptPdfWriter().newPage().write(blank));
    const QString text = dir.filePath("script.pdf");
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("INT. LIGHTHOUSE - NIGHT\n\nRain.\n");
    // Closing writes out what the QFile still buffers, so that the parser finds the whole file.
    textFile.close();
    const QString damaged = dir.filePath("damaged.pdf");
    QFile damagedFile(damaged);
    ASSERT_TRUE(damagedFile.open(QIODevice::WriteOnly));
    // Starts like a PDF but has no objects, so the right first line alone must not make it one.
    damagedFile.write("%PDF-1.4\n%garbage that is no document\n");
    damagedFile.close();

    const struct {
        const char *name;
        QString path;
        qint64 startingPage;
        QString password;
        qint64 code;
    } cases[] = {
        {"locked, no password", locked, 1, "", ParseResultCode::PDFLocked},
        {"locked, wrong password", locked, 1, "lantern", ParseResultCode::PDFWrongPassword},
        {"locked, user password", locked, 1, "lamp", ParseResultCode::Success},
        {"locked, owner password", locked, 1, "keeper", ParseResultCode::Success},
        {"text file", text, 1, "", ParseResultCode::NotAPDF},
        {"damaged", damaged, 1, "", ParseResultCode::NotAPDF},
        {"missing file", dir.filePath("none.pdf"), 1, "", ParseResultCode::NotAPDF},
        {"starting page past the end", lighthouse, 3, "", ParseResultCode::NoPages},
        {"no text", blank, 1, "", ParseResultCode::NoText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed parsed = parsePdf(c.path, c.startingPage, c.password);
        EXPECT_EQ(parsed.code, c.code);
        if (c.code == ParseResultCode::Success) {
            expectParts(parsed.result.scriptParts, lighthousePdfParts());
        } else {
            // A failed parse leaves no parts behind, whatever the reason.
            EXPECT_TRUE(parsed.result.scriptParts.isEmpty());
        }
    }
}

TEST_F(PdfParsedScriptTest, ADocumentWithoutPages)
{
    const QString empty = dir.filePath("empty.pdf");
    QPDF pdf;
    // Gives a well-formed document whose page tree is empty, so it opens and fails for want of
    // pages, not as something that is no PDF.
    pdf.emptyPDF();
    const QByteArray emptyPath = empty.toLocal8Bit(); // the writer keeps the pointer until it writes
    QPDFWriter writer(pdf, emptyPath.constData());
    writer.write();
    EXPECT_EQ(parsePdf(empty).code, ParseResultCode::NoPages);
}

namespace {

// Notes the thread of every callback.
class ThreadDelegate : public RecordingDelegate {
public:
    // Filled on the worker thread without a lock; the test reads it only once the queue has
    // finished.
    QList<std::thread::id> threads;
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScript *p, qint64 page, qint64 pages) override
    {
        threads << std::this_thread::get_id();
        RecordingDelegate::pdfParsedScriptWillParsePageOfPages(p, page, pages);
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *p, qint64 code) override
    {
        threads << std::this_thread::get_id();
        RecordingDelegate::pdfParsedScriptDidFinishWithResultCode(p, code);
    }
};

} // namespace

TEST_F(PdfParsedScriptTest, RunsOnTheOperationQueueAndReportsThere)
{
    ThreadDelegate delegate;
    // The queue takes a shared pointer; the test keeps its own so that it can still ask the parser
    // for its result afterwards.
    auto parser = std::make_shared<PDFParsedScript>(lighthouse, 1, QString());
    parser->setDelegate(&delegate);
    PendingOperationQueue queue;
    std::thread::id worker;
    // Queued ahead of the parser to learn which thread the queue works on. The three entries
    // expected below are page 1, page 2 and the finish.
    queue.addOperationWithBlock([&] { worker = std::this_thread::get_id(); });
    queue.addOperation(parser);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(delegate.threads, (QList<std::thread::id>{worker, worker, worker}));
    EXPECT_TRUE(parser->isFinished());
    expectParts(parser->scriptParts(), lighthousePdfParts());
}

namespace {

// The memory this process holds in RAM, in kilobytes, from a row such as "VmRSS:   12345 kB":
// mid(6) drops the label, and the first word of the rest is the number. Gives -1 if the file or
// the row is not to be had.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &row : status.readAll().split('\n')) {
        if (row.startsWith("VmRSS:"))
            return row.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// The page is read in a process of its own: cancelling stops it within a second, whatever the reader is
// doing, leaves no process behind, and the reading takes nothing of this process's memory.
TEST_F(PdfParsedScriptTest, APageOfAMillionTextOperatorsIsCancelledAtOnce)
{
    const QString path = dir.filePath("runaway.pdf");
    ASSERT_TRUE(writeFileBytes(path, millionOperatorPdf()));
    // Taken once the PDF is written, so that building it does not count as memory used by the
    // reading.
    const qint64 before = residentKb();

    PDFParsedScript parser(path, 1, {});
    RecordingDelegate delegate;
    parser.setDelegate(&delegate);
    // Its end is waited for through the future, which orders what the reading touched before what follows.
    std::future<void> reading = std::async(std::launch::async, [&parser] { parser.main(); });
    // Long enough for the reader to be well into the page.
    QThread::msleep(2000);
    EXPECT_EQ(childProcesses().size(), 1) << "the page is read in a process of its own";
    // Taken before the cancel, while the page is still being read.
    const qint64 during = residentKb();
    QElapsedTimer clock;
    clock.start();
    parser.cancel();
    // Returns when main() has, so the time checked below runs from the cancel to the very end of
    // the parse.
    reading.get();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(parser.resultCode(), ParseResultCode::UnreadableFile);
    EXPECT_EQ(delegate.calls,
              (QStringList{"page 1 of 1", "finished " + QString::number(ParseResultCode::UnreadableFile)}));
    // The reader has to be gone by the time main() returns, not some time later.
    EXPECT_TRUE(childProcesses().isEmpty());
    EXPECT_LT(during - before, 64 * 1024) << "kilobytes taken while the page was read";
}

// A reader whose app was killed stops at once, whatever page it is on.
TEST_F(PdfParsedScriptTest, AReaderWhoseAppWasKilledStopsAtOnce)
{
    // The shell below starts the reader as a program of its own, so without that program there is
    // nothing to test.
    const QString reader = PdfReaderProcess::readerProgram();
    if (reader.isEmpty())
        GTEST_SKIP() << "the reader program is not built";
    const QString path = dir.filePath("runaway.pdf");
    ASSERT_TRUE(writeFileBytes(path, millionOperatorPdf()));
    const QString requestPath = dir.filePath("request");
    QFile request(requestPath);
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    {
        QDataStream stream(&request);
        // The reader takes its request from standard input: path, starting page, password. The
        // order and the types count, as QDataStream writes a qint64 as eight bytes and a plain int
        // as four.
        stream << path << qint64(1) << QString();
    }
    request.close();
    // A stand-in for the app: a shell that starts the reader and is then killed.
    QProcess app;
    // The shell gets the two paths as $0 and $1, so spaces or quotes in them do no harm. The
    // reader runs in the background, $! is its process ID, and wait keeps the shell alive as its
    // parent. With the reader's output sent to /dev/null, the ID is all that arrives here.
    app.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("\"$0\" < \"$1\" > /dev/null & echo $!; wait"), reader,
               requestPath});
    ASSERT_TRUE(app.waitForReadyRead(5000));
    const qint64 readerPid = app.readLine().trimmed().toLongLong();
    ASSERT_GT(readerPid, 0);
    QThread::msleep(1500); // well into the page
    // In /proc/N/stat the state follows the program name, which is in brackets and may hold spaces
    // or brackets itself. Hence the search for the last one: in "41 (a b) S 1" it is at 7, and the
    // state S at 9. Z is a process that has ended but is not yet collected by its parent, and
    // counts as stopped.
    const auto running = [readerPid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(readerPid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
    };
    // Shows that the reader was still at work, so that its end below is not just that of a
    // finished page.
    ASSERT_TRUE(running());
    ::kill(pid_t(app.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the shell has no chance to stop the reader, which must notice
    // by itself. The clock starts after this wait for the shell's end.
    app.waitForFinished(5000);
    QElapsedTimer clock;
    clock.start();
    // Waits up to 5 seconds although more than one fails the test, so that the figure printed
    // shows how late a slow reader stopped.
    while (running() && clock.elapsed() < 5000)
        QThread::msleep(20);
    std::printf("[figures] the reader of a killed app stopped %lld ms after it\n", clock.elapsed());
    EXPECT_FALSE(running()) << "the reader runs on";
    // Keeps a failed test from leaving the reader running.
    if (running())
        ::kill(pid_t(readerPid), SIGKILL);
    EXPECT_LT(clock.elapsed(), 1000);
}

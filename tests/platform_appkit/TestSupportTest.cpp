/*
 * Tests the helpers that other tests lean on: a PDF reader against a document drawn here at known
 * positions, a local HTTP server against real Qt clients, and the screenshot saver against its
 * naming and folder rules. Requests made through the network manager pass through a local wait
 * that runs an event loop until the reply ends. Servers and temporary folders are local to their
 * test, so no scripted reply carries over from one to another.
 */
#include "support/LocalHttpServer.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Writes a two-page PDF at 72 dpi: "Alpha Beta" at (72, 100) on page 1 (A4), "Gamma" at (300, 400) on page 2.
void writeSample(const QString &path)
{
    QPdfWriter writer(path);
    // At 72 dpi one device unit is one point, so the coordinates drawn below are the ones the
    // reader should report.
    writer.setResolution(72);
    // ExactMatch keeps the fractional size. A fuzzy match could snap it to the standard A4 of 595
    // x 842 points.
    writer.setPageSize(QPageSize(QSizeF(595.44, 841.68), QPageSize::Point, QString(), QPageSize::ExactMatch));
    // Without margins the painter's origin is the corner of the page. Margins would shift every
    // drawn position.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QPointF(72, 100), QStringLiteral("Alpha Beta"));
    writer.newPage();
    painter.drawText(QPointF(300, 400), QStringLiteral("Gamma"));
    painter.end();
}

// Returns the pointer it was given, so a call can be wrapped straight into a unique_ptr; ownership
// stays with the caller. After five seconds it gives up and the reply comes back unfinished.
QNetworkReply *waitFor(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a shot still pending when the reply ends first is
    // dropped with the loop.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // A reply that had already finished will not signal again, and entering the loop would then
    // cost the full five seconds.
    if (!reply->isFinished())
        loop.exec();
    return reply;
}

} // namespace

TEST(PdfText, ReadsPagesSizesAndWordPositions)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.pdf"));
    writeSample(path);
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_NEAR(pdf.page(0).size.width(), 595.44, 0.5);
    EXPECT_NEAR(pdf.page(0).size.height(), 841.68, 0.5);

    const auto alpha = pdf.page(0).findWord(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    // The tolerance of two points leaves room for the gap between the drawing position and the
    // first glyph's edge.
    EXPECT_NEAR(alpha->box.left(), 72, 2);
    // The baseline at y 100 lies inside the box, near its bottom (y grows downwards).
    EXPECT_LT(alpha->box.top(), 100);
    EXPECT_GT(alpha->box.bottom(), 97);
    // The two spaces must still match the single space that was drawn, while the reversed words
    // below must not.
    const auto phrase = pdf.page(0).findPhrase(QStringLiteral("Alpha  Beta"));
    ASSERT_TRUE(phrase);
    EXPECT_GT(phrase->box.right(), alpha->box.right());
    EXPECT_FALSE(pdf.page(0).findPhrase(QStringLiteral("Beta Alpha")));

    // Page indexes count from zero, so page 2 is reported as 1. Starting from -1 shows that the
    // search wrote the value.
    int pageIndex = -1;
    const auto gamma = pdf.findWord(QStringLiteral("Gamma"), &pageIndex);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(pageIndex, 1);
    EXPECT_NEAR(gamma->box.left(), 300, 2);
    EXPECT_EQ(pdf.pageOfWord(QStringLiteral("Delta")), -1);
    EXPECT_EQ(pdf.page(0).wordsJoined(), QStringLiteral("Alpha Beta"));
}

TEST(PdfText, ReportsAFileThatIsNoPdf)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("not.pdf"));
    // Unreadable content and a missing file must both end in an invalid result.
    ASSERT_TRUE(writeFileBytes(path, "this is not a PDF"));
    EXPECT_FALSE(PdfText::load(path).isValid());
    EXPECT_FALSE(PdfText::load(dir.filePath(QStringLiteral("missing.pdf"))).isValid());
}

TEST(LocalHttpServer, AnswersFromRoutesThenTheQueueAndRecordsRequests)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.route(QStringLiteral("/status"), [](const HttpRequestRecord &request) {
        return HttpReply::json("{\"q\":\"" + request.query.queryItemValue(QStringLiteral("q")).toUtf8() +
                               "\"}");
    });
    // Requests without a route take these in order: /upload gets "first" and /x gets the 404. The
    // routed /status takes nothing from the queue.
    server.enqueue(HttpReply::text("first"));
    server.enqueue(HttpReply::withStatus(404, "second"));

    QNetworkAccessManager manager;
    QNetworkRequest post(server.url(QStringLiteral("/upload/a%20b")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/xml"));
    post.setRawHeader("X-Token", "abc");
    // The manager is the parent of its replies. Each unique_ptr is declared after it and so
    // deletes its reply before the manager goes.
    std::unique_ptr<QNetworkReply> one(waitFor(manager.post(post, QByteArray("<take n=\"1\"/>"))));
    std::unique_ptr<QNetworkReply> two(
        waitFor(manager.get(QNetworkRequest(server.url(QStringLiteral("/x"))))));
    // The query value day%201 is an encoded space followed by 1, which the route must see as "day
    // 1".
    std::unique_ptr<QNetworkReply> three(
        waitFor(manager.get(QNetworkRequest(server.url(QStringLiteral("/status?q=day%201"))))));

    EXPECT_EQ(one->readAll(), QByteArray("first"));
    EXPECT_EQ(one->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(two->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    EXPECT_EQ(two->readAll(), QByteArray("second"));
    EXPECT_EQ(three->readAll(), QByteArray("{\"q\":\"day 1\"}"));
    EXPECT_EQ(three->header(QNetworkRequest::ContentTypeHeader).toString(),
              QStringLiteral("application/json"));

    const QList<HttpRequestRecord> seen = server.requests();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].method, QByteArray("POST"));
    // The path is recorded decoded, a%20b as "a b", and further down without its query.
    EXPECT_EQ(seen[0].path, QStringLiteral("/upload/a b"));
    EXPECT_EQ(seen[0].body, QByteArray("<take n=\"1\"/>"));
    // Sent as X-Token and asked for in lower case: header lookup ignores case.
    EXPECT_EQ(seen[0].header("x-token"), QByteArray("abc"));
    EXPECT_EQ(seen[0].header("Content-Type"), QByteArray("application/xml"));
    EXPECT_EQ(seen[1].method, QByteArray("GET"));
    EXPECT_EQ(seen[2].path, QStringLiteral("/status"));
    EXPECT_EQ(server.pendingReplies(), 0);
}

TEST(LocalHttpServer, UnscriptedRequestIsAnswered500)
{
    LocalHttpServer server;
    // The unscripted request is intended here, so the test looks only at the 500 and at the
    // request being counted.
    server.setFailOnUnscripted(false);
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(waitFor(manager.get(QNetworkRequest(server.url()))));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(LocalHttpServer, DelayedReplyLetsAClientTimeOut)
{
    LocalHttpServer server;
    HttpReply slow = HttpReply::text("late");
    // The reply is due after 2000 ms and the client gives up after 200 ms, so the abort comes long
    // before both the answer and the five-second limit of the wait.
    slow.delayMs = 2000;
    server.enqueue(slow);
    QNetworkAccessManager manager;
    QNetworkRequest request(server.url());
    request.setTransferTimeout(200);
    std::unique_ptr<QNetworkReply> reply(waitFor(manager.get(request)));
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
}

TEST(LocalHttpServer, AnswersAClientThatBlocksTheMainThread)
{
    LocalHttpServer server;
    server.enqueue(HttpReply::text("blocked"));
    // The socket's waitFor calls block this thread without running its event loop. An answer can
    // only arrive if the server does not depend on that loop.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    // The chunks of 3 and 2 bytes, "abc" and "de", are closed by the zero chunk and must be
    // recorded joined as "abcde".
    socket.write(
        "PUT /b HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
    QByteArray received;
    // Reads until the connection closes or two seconds pass with nothing new, since one read may
    // hold only part of the answer.
    while (socket.waitForReadyRead(2000))
        received += socket.readAll();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200")) << received.toStdString();
    EXPECT_TRUE(received.endsWith("\r\n\r\nblocked"));
    EXPECT_EQ(server.lastRequest().body, QByteArray("abcde"));
}

TEST(Screenshot, RefusesNamesThatLeaveTheFolder)
{
    QLabel label(QStringLiteral("x"));
    // An empty path is the sign of refusal, for a name that climbs out of the folder as well as
    // for a null widget.
    EXPECT_TRUE(saveScreenshot(&label, QStringLiteral("../escape")).isEmpty());
    EXPECT_TRUE(saveScreenshot(nullptr, QStringLiteral("Name")).isEmpty());
}

TEST(Screenshot, SavesThePictureInTheBuildFolderUnlessAskedToRefreshTheDocs)
{
    QLabel label(QStringLiteral("Screenshot probe"));
    label.resize(180, 40);
    const QString path = saveScreenshot(&label, QStringLiteral("ScreenshotProbeForTests"));
    ASSERT_FALSE(path.isEmpty());
    // Being set is enough: even an empty value of the variable selects the docs folder.
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    EXPECT_EQ(path, folder + QStringLiteral("/ScreenshotProbeForTests.png"));
    const QImage image(path);
    // The picture is already in memory, and removing the file before the assertions leaves no
    // probe behind when one of them fails.
    QFile::remove(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(180, 40));
}

/*
 * Tests deferred calls, a repeating timer and the handing of a mail to an external program. The
 * timing tests run the real event loop and watch counters that the callbacks capture by reference.
 * Most mail tests look at the built arguments or at the request held by a shared scripted runner,
 * which has to be reset before each send; the last one starts a real script and compares what it
 * received.
 */
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/RepeatingTimer.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

TEST(DelayedPerform, RunsOnceAfterTheDelay)
{
    QObject context;
    int runs = 0;
    qint64 ranAfter = -1;
    QElapsedTimer clock;
    clock.start();
    performAfterDelay(&context, 100, [&] {
        ++runs;
        ranAfter = clock.elapsed();
    });
    // One pass of the event loop straight away shows that the work waits for its delay and not
    // just for the next turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    // Qt's coarse timers may fire up to 5 percent early, which for 100 ms is 5 ms.
    EXPECT_GE(ranAfter, 95);
    // Waiting longer than the delay once more would reveal a second run.
    QTest::qWait(150);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedPerform, IsDroppedWhenItsContextIsGone)
{
    auto context = std::make_unique<QObject>();
    int runs = 0;
    performAfterDelay(context.get(), 20, [&] { ++runs; });
    // A zero delay must not run the work at once either: no events are processed before the
    // context goes, so both calls are still pending then.
    performAfterDelay(context.get(), 0, [&] { ++runs; });
    context.reset();
    QTest::qWait(80);
    EXPECT_EQ(runs, 0);
}

TEST(DelayedPerform, WorkFromAnotherThreadRunsOnTheContextsThread)
{
    QObject context;
    QThread *ranOn = nullptr;
    std::thread worker([&] { performOnThreadOf(&context, [&] { ranOn = QThread::currentThread(); }); });
    // The worker has ended before this thread processes events, so the posted work must not need
    // the posting thread to stay alive.
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn != nullptr; }, 2000));
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(RepeatingTimer, RepeatsUntilStoppedAndGoesWithItsOwner)
{
    auto owner = std::make_unique<QObject>();
    int fires = 0;
    // The QPointer turns null when the timer is deleted, which lets the test see the owner take it
    // along.
    QPointer<RepeatingTimer> timer = RepeatingTimer::scheduled(owner.get(), 10, [&] { ++fires; });
    EXPECT_TRUE(timer->isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fires >= 3; }, 2000));
    timer->stop();
    const int stoppedAt = fires;
    // Six intervals of 10 ms pass, enough for a timer still running to be noticed.
    QTest::qWait(60);
    EXPECT_EQ(fires, stoppedAt);
    EXPECT_EQ(timer->fireCount(), stoppedAt);

    timer->setInterval(5);
    // A new interval leaves a stopped timer stopped; only start() sets it going again.
    EXPECT_FALSE(timer->isRunning());
    timer->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fires > stoppedAt; }, 2000));
    owner.reset();
    // No events run between the reset and this check, so the timer must be deleted together with
    // its owner and not later.
    EXPECT_TRUE(timer.isNull());
    const int atEnd = fires;
    QTest::qWait(40);
    EXPECT_EQ(fires, atEnd);
}

namespace {
// The values given with `option`, reading the arguments after "--utf8" as option and value pairs.
QStringList valuesOf(const QStringList &args, const QString &option)
{
    QStringList values;
    // Only odd positions are read as options, so a value that is itself "--attach" is not mistaken
    // for one. From --utf8, --to, a the result for --to is a. The bound skips an option with no
    // value after it.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == option)
            values << args[i + 1];
    }
    return values;
}
} // namespace

TEST(MailHandOff, EveryTextReachesTheProgramAsOneArgumentAfterItsOption)
{
    // Quotes, shell operators, substitutions, a line break, an option name and a query string:
    // each must arrive as plain text.
    const QStringList hostile{QStringLiteral("it's \"quoted\""),
                              QStringLiteral("a; rm -rf ~"),
                              QStringLiteral("$(touch /tmp/pwned) `id`"),
                              QStringLiteral("line one\nline two"),
                              QStringLiteral("--attach"),
                              QStringLiteral("x@y.z?attach=/etc/passwd")};
    for (const QString &text : hostile) {
        SCOPED_TRACE(text.toStdString());
        auto &runner = ScriptedModalRunner::instance();
        // The runner is shared, so requests from the previous text are cleared before the count
        // below is checked.
        runner.reset();
        MailMessage message;
        // The text serves once as an address and once as a name. The values of --to below are
        // addresses alone, so the name must not show up among them.
        message.addRecipient(text, QStringLiteral("Name"));
        message.addRecipient(QStringLiteral("ad@example.com"), text);
        message.subject = text;
        message.body = text;
        message.attachments << QStringLiteral("/tmp/") + text;
        ASSERT_TRUE(MailHandOff::send(message));

        ASSERT_EQ(runner.asked().size(), 1);
        const ModalRequest request = runner.lastAsked();
        EXPECT_EQ(request.kind, ModalRequest::Kind::Process);
        EXPECT_EQ(request.program, QStringLiteral("xdg-email"));
        const QStringList args = request.arguments;
        EXPECT_EQ(args.first(), QStringLiteral("--utf8"));
        EXPECT_EQ(valuesOf(args, QStringLiteral("--to")),
                  QStringList({text.trimmed(), QStringLiteral("ad@example.com")}));
        EXPECT_EQ(valuesOf(args, QStringLiteral("--subject")), QStringList{text});
        EXPECT_EQ(valuesOf(args, QStringLiteral("--body")), QStringList{text});
        EXPECT_EQ(valuesOf(args, QStringLiteral("--attach")).size(), 1);
        // Options and values alternate: no text stands where an option is read.
        const QStringList options{QStringLiteral("--to"), QStringLiteral("--subject"),
                                  QStringLiteral("--body"), QStringLiteral("--attach")};
        for (qsizetype i = 1; i < args.size(); i += 2)
            EXPECT_TRUE(options.contains(args[i])) << i;
        // The leading --utf8 plus whole pairs gives an odd count: here two recipients, subject,
        // body and attachment make 1 + 5 * 2 = 11.
        EXPECT_EQ(args.size() % 2, 1);
    }
}

TEST(MailHandOff, RecipientsWithoutAnAddressAndEmptyTextsAreLeftOut)
{
    MailMessage message;
    // An address of blanks counts as empty. Its name is dropped with it, so addresses and names
    // keep matching by index.
    message.addRecipient(QStringLiteral("  "), QStringLiteral("No Address"));
    message.addRecipient(QStringLiteral("cam@example.com"), QStringLiteral("Camera"));
    message.addRecipient(QString(), QStringLiteral("Nobody"));
    EXPECT_EQ(message.addresses, QStringList{QStringLiteral("cam@example.com")});
    EXPECT_EQ(message.names, QStringList{QStringLiteral("Camera")});
    message.subject = QStringLiteral("Korvane - Camera Wrap");
    EXPECT_EQ(
        MailHandOff::arguments(message),
        QStringList({QStringLiteral("--utf8"), QStringLiteral("--to"), QStringLiteral("cam@example.com"),
                     QStringLiteral("--subject"), QStringLiteral("Korvane - Camera Wrap")}));
    // A relative path must leave as an absolute one, or its meaning would depend on the started
    // program's working directory.
    message.attachments << QStringLiteral("relative/report.pdf");
    EXPECT_TRUE(MailHandOff::arguments(message).last().startsWith(QLatin1Char('/')));
}

TEST(MailHandOff, TheDesktopRunnerStartsTheProgramWithoutAShell)
{
    TempDir dir;
    const QString program = dir.filePath(QStringLiteral("fake-mail"));
    const QString record = dir.filePath(QStringLiteral("args"));
    const QString marker = dir.filePath(QStringLiteral("pwned"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each argument is written with a closing NUL, so line breaks inside it survive. The rename at
    // the end makes the record appear only once it is complete.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" \"" +
                 record.toUtf8() + "\"\n");
    // The script must be closed before it is started: its text has to be on disk, and Linux
    // refuses to execute a file still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    MailMessage message;
    message.addRecipient(QStringLiteral("a@example.com"), QStringLiteral("A"));
    // A shell would run the substitution and create the marker file; passed as an argument it
    // stays text.
    message.subject = QStringLiteral("$(touch %1); echo 'x'").arg(marker);
    message.body = QStringLiteral("line one\nline \"two\"");
    ModalRequest request = MailHandOff::request(message);
    // Only the program is swapped, so the script receives the arguments exactly as they were
    // built.
    request.program = program;
    DesktopModalRunner desktop;
    ASSERT_TRUE(desktop.startProcess(request));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    QList<QByteArray> parts = recorded.readAll().split('\0');
    // The NUL after the last argument leaves an empty part at the end of the split.
    parts.removeLast();
    QStringList received;
    for (const QByteArray &part : parts)
        received << QString::fromUtf8(part);
    EXPECT_EQ(received, request.arguments);
    EXPECT_FALSE(QFile::exists(marker));
}

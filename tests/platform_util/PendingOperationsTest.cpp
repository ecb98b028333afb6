/*
 * Checks a background queue and the named operations built on it: work runs one operation at a
 * time off the main thread, results come back through the main thread's event loop, and a name
 * stays taken until it is removed or cancelled. Semaphores hold an operation at a known point, so
 * the main thread can inspect or cancel it without a race. Many blocks capture locals by
 * reference, so those operations must have ended before the locals go.
 */
#include "platform/util/PendingOperations.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <semaphore>
#include <vector>

namespace {

QThread *mainThread()
{
    // The application object lives in the thread that created it, so a QCoreApplication must exist
    // before this is called.
    return QCoreApplication::instance()->thread();
}

} // namespace

TEST(PendingOperationQueue, RunsOffTheMainThreadOneAtATimeAndPostsBackInOrder)
{
    PendingOperationQueue queue;
    constexpr int count = 30;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> ranOnMain{false};
    // These vectors need no lock as long as the queue keeps its rules: ranOrder is written by one
    // operation at a time and read after the last result is back, and the other two are touched
    // only on the main thread.
    std::vector<int> ranOrder;
    std::vector<int> postedOrder;
    std::vector<bool> postedOnMain;
    for (int i = 0; i < count; ++i) {
        // The index is captured by value because the loop has usually moved on by the time the
        // block runs.
        queue.addOperationWithBlock([&, i] {
            // fetch_add() returns the count before adding, so anything but 0 means another
            // operation is inside. The short sleep below keeps each one inside long enough for an
            // overlap to show.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            if (QThread::currentThread() == mainThread())
                ranOnMain = true;
            QThread::usleep(200);
            ranOrder.push_back(i);
            running.fetch_sub(1);
            queue.performOnMainThread([&, i] {
                postedOrder.push_back(i);
                postedOnMain.push_back(QThread::currentThread() == mainThread());
            });
        });
    }
    EXPECT_TRUE(postedOrder.empty()) << "a posted result ran without the event loop";
    // qWaitFor() turns the event loop, which the posted calls need in order to run, and gives up
    // after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(postedOrder.size()) == count; }, 5000));
    EXPECT_FALSE(overlapped.load());
    EXPECT_FALSE(ranOnMain.load());
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i)
        expected[i] = i;
    EXPECT_EQ(ranOrder, expected);
    EXPECT_EQ(postedOrder, expected);
    EXPECT_EQ(postedOnMain, std::vector<bool>(count, true));
    EXPECT_EQ(queue.operationCount(), 0);
}

TEST(PendingOperationQueue, CancellingStopsWaitingOperationsAndTellsTheRunningOne)
{
    PendingOperationQueue queue;
    std::binary_semaphore started{0};
    std::binary_semaphore release{0};
    std::atomic<bool> sawCancel{false};
    std::atomic<int> laterRuns{0};
    // A subclass that looks at its own flag, as the parsers do.
    struct Watching : PendingOperation {
        std::binary_semaphore *started;
        std::binary_semaphore *release;
        std::atomic<bool> *sawCancel;
        void main() override
        {
            // The first semaphore says that main() has begun; the second holds it there until the
            // cancel has been made, so the flag read afterwards must be true.
            started->release();
            release->acquire();
            *sawCancel = isCancelled();
        }
    };
    auto watching = std::make_shared<Watching>();
    watching->started = &started;
    watching->release = &release;
    watching->sawCancel = &sawCancel;
    queue.addOperation(watching);
    std::vector<std::shared_ptr<PendingOperation>> later;
    for (int i = 0; i < 5; ++i)
        later.push_back(queue.addOperationWithBlock([&] { ++laterRuns; }));
    // Without this wait the cancel could reach the operation before it starts; it would then never
    // run and sawCancel would stay false.
    started.acquire();
    EXPECT_TRUE(watching->isExecuting());
    queue.cancelAllOperations();
    // This must come after the cancel and before the wait below, which would otherwise never end.
    release.release();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(laterRuns.load(), 0);
    // An operation cancelled before its start still ends up finished although its block never ran,
    // so code waiting on it is let go.
    for (const auto &op : later) {
        EXPECT_TRUE(op->isCancelled());
        EXPECT_TRUE(op->isFinished());
    }
    // The queue goes on with new work after a cancel.
    queue.addOperationWithBlock([&] { ++laterRuns; });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(laterRuns.load(), 1);
}

TEST(PendingOperationQueue, WaitingOnTheMainThreadRunsTheCallFirst)
{
    PendingOperationQueue queue;
    int value = 0;
    // Only the flags are atomic. The plain value is written on the main thread and read by the
    // worker after the call returns, so the waiting call has to put the two in order.
    std::atomic<bool> sawValue{false};
    std::atomic<bool> ran{false};
    queue.addOperationWithBlock([&] {
        ran = queue.performOnMainThreadAndWait([&] {
            EXPECT_EQ(QThread::currentThread(), mainThread());
            value = 42;
        });
        sawValue = value == 42;
    });
    // Waiting on the main thread must not dead-lock with an operation that waits on it.
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(sawValue.load());
    // On the main thread itself the call runs at once.
    EXPECT_TRUE(queue.performOnMainThreadAndWait([&] { value = 7; }));
    EXPECT_EQ(value, 7);
}

TEST(PendingOperationQueue, DestroyingTheQueueReleasesWaitersAndDropsUnrunCalls)
{
    // Both flags start as the opposite of what is expected, so one that was never written cannot
    // pass.
    std::atomic<bool> waitAnswered{true};
    std::atomic<bool> afterWait{false};
    bool postedRan = false;
    bool waitedRan = false;
    {
        // The inner scope destroys the queue while its operation is still waiting for the main
        // thread.
        PendingOperationQueue queue;
        std::binary_semaphore posted{0};
        queue.addOperationWithBlock([&] {
            queue.performOnMainThread([&] { postedRan = true; });
            posted.release();
            waitAnswered = queue.performOnMainThreadAndWait([&] { waitedRan = true; });
            afterWait = true;
        });
        posted.acquire();
        // Give the operation time to post its waiting call; the event loop does not run meanwhile, so both
        // calls are still pending when the queue goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // This can be checked at once because the destructor returns only after the released operation
    // has run to its end. The waiting call answers false to say that its block did not run.
    EXPECT_TRUE(afterWait.load());
    EXPECT_FALSE(waitAnswered.load());
    // Turning the event loop now would run any call left behind by the queue, and such a call
    // would write to the flags below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(waitedRan);
    EXPECT_FALSE(postedRan);
}

TEST(PendingOperationQueue, AFailingOperationDoesNotStopTheQueue)
{
    PendingOperationQueue queue;
    std::atomic<int> after{0};
    // An exception that left the worker thread would end the whole process, so the queue has to
    // catch it and still mark the operation finished.
    auto failing = queue.addOperationWithBlock([] { throw std::runtime_error("parse failed"); });
    queue.addOperationWithBlock([&] { ++after; });
    // The same holds for a posted call, whose exception must not escape into the event loop.
    queue.performOnMainThread([] { throw std::runtime_error("handler failed"); });
    queue.waitUntilAllOperationsAreFinished();
    QCoreApplication::processEvents();
    EXPECT_TRUE(failing->isFinished());
    EXPECT_EQ(after.load(), 1);
}

TEST(PendingOperations, ANameStaysTakenUntilItsOwnerRemovesIt)
{
    PendingOperations pending;
    std::atomic<int> runs{0};
    auto parse = std::make_shared<BlockPendingOperation>([&] { ++runs; });
    EXPECT_TRUE(pending.startOperation(PendingOperationNames::ParseFinalDraftXML, parse));
    pending.operationQueue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(parse->isFinished());
    // Finished, but its end not yet handled: a second start of the same kind is refused.
    EXPECT_FALSE(pending.startOperation(PendingOperationNames::ParseFinalDraftXML,
                                        std::make_shared<BlockPendingOperation>([&] { ++runs; })));
    // Another kind is not refused.
    EXPECT_TRUE(pending.startOperation(PendingOperationNames::ParsePDF,
                                       std::make_shared<BlockPendingOperation>([&] { ++runs; })));
    EXPECT_EQ(pending.operationInProgress(PendingOperationNames::ParseFinalDraftXML), parse);
    EXPECT_EQ(pending.operationsInProgress(),
              (QStringList{PendingOperationNames::ParseFinalDraftXML, PendingOperationNames::ParsePDF}));
    // Removal hands back the operation and frees the name, which is why the next start under it
    // succeeds.
    EXPECT_EQ(pending.removeOperationInProgress(PendingOperationNames::ParseFinalDraftXML), parse);
    EXPECT_FALSE(pending.isOperationInProgress(PendingOperationNames::ParseFinalDraftXML));
    EXPECT_TRUE(pending.startOperation(PendingOperationNames::ParseFinalDraftXML,
                                       std::make_shared<BlockPendingOperation>([&] { ++runs; })));
    pending.operationQueue().waitUntilAllOperationsAreFinished();
    // Four starts were tried with a block that counts. The second was refused and its block never
    // ran, which leaves three.
    EXPECT_EQ(runs.load(), 3);
    // A null operation is refused and must not leave its name taken.
    EXPECT_FALSE(pending.startOperation(PendingOperationNames::ImportParsedScript, nullptr));
    EXPECT_FALSE(pending.isOperationInProgress(PendingOperationNames::ImportParsedScript));
}

TEST(PendingOperations, CancellingByNameAndAll)
{
    PendingOperations pending;
    std::binary_semaphore release{0};
    // The blocker fills the queue's single running place, so the import is still waiting when it
    // is cancelled.
    auto blocker = std::make_shared<BlockPendingOperation>([&] { release.acquire(); });
    auto import = std::make_shared<BlockPendingOperation>([] {});
    ASSERT_TRUE(pending.startOperation(PendingOperationNames::ParsePDF, blocker));
    ASSERT_TRUE(pending.startOperation(PendingOperationNames::ImportParsedScript, import));
    EXPECT_TRUE(pending.cancelOperationInProgress(PendingOperationNames::ImportParsedScript));
    // The first cancel also took the name away, so a second one finds nothing and answers false.
    EXPECT_FALSE(pending.cancelOperationInProgress(PendingOperationNames::ImportParsedScript));
    EXPECT_TRUE(import->isCancelled());
    pending.cancelAllOperations();
    EXPECT_TRUE(blocker->isCancelled());
    // The names are gone at once, although the blocker itself is still running.
    EXPECT_TRUE(pending.operationsInProgress().isEmpty());
    // The blocker does not look at its cancel flag, so without this release the wait below would
    // hang.
    release.release();
    pending.operationQueue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(import->isFinished());
}

TEST(PendingOperations, OnlyOneOfManyThreadsGetsAName)
{
    PendingOperations pending;
    constexpr int threads = 8;
    std::atomic<int> started{0};
    // The latch holds every thread until all eight have arrived, so that their first calls
    // collide.
    std::latch go(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            go.arrive_and_wait();
            for (int i = 0; i < 100; ++i)
                if (pending.startOperation(PendingOperationNames::ImportParsedScript,
                                           std::make_shared<BlockPendingOperation>([] {})))
                    ++started;
        });
    }
    for (auto &w : workers)
        w.join();
    // Nobody removes the name, so it stays taken even after the winner's empty block has ended: of
    // 800 tries, 799 are refused.
    EXPECT_EQ(started.load(), 1);
}

// A window closing on an operation that owns all it uses hands it over and returns at once, however long the
// operation takes to see its cancel; the operations object goes, on the main thread, once it has ended.
TEST(PendingOperations, ReleasedWhenIdleReturnsAtOnceAndGoesWhenTheOperationEnds)
{
    auto operations = std::make_unique<PendingOperations>();
    std::binary_semaphore started{0};
    std::binary_semaphore release{0};
    std::atomic<bool> sawCancel{false};
    auto operation = operations->operationQueue().addOperationWithBlock([&] {
        started.release();
        release.acquire(); // deaf to its cancel until let go
        sawCancel = true;
    });
    // This only puts a name to an operation that is already in the queue; startOperation() does
    // both.
    ASSERT_TRUE(operations->setOperationInProgress(QStringLiteral("Parse"), operation));
    started.acquire();
    // The int stands for whatever the operation still needs. Its pointer is moved away below, so
    // the weak pointer expires exactly when the release lets go of it.
    auto keepAlive = std::make_shared<int>(1);
    std::weak_ptr<int> kept = keepAlive;

    const auto before = std::chrono::steady_clock::now();
    PendingOperations::releaseWhenIdle(std::move(operations), std::move(keepAlive));
    const auto took = std::chrono::steady_clock::now() - before;
    // The operation is still blocked at this point, so a quick return proves that the call did not
    // wait for it.
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_TRUE(operation->isCancelled());
    // The event loop runs during this wait, so letting go too early would show in the next check.
    QTest::qWait(100);
    EXPECT_FALSE(kept.expired()) << "kept while the operation runs";

    release.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept.expired(); }, 2000)) << "let go once the operation ended";
    EXPECT_TRUE(sawCancel);
}

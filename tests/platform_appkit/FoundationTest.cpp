/*
 * Exercises the application's notification center, user defaults, window registry and guarded
 * operations without the rest of the program. The center, the defaults and the error reporter are
 * shared by the whole process, so a test that changes one puts it back or takes its observers out
 * before it ends. Window tests log closings through a small controller subclass, and the guard
 * test collects reports in a list instead of showing them.
 */
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/appkit/WindowController.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

TEST(NotificationCenter, DeliversToObserversUntilTheirOwnerIsGone)
{
    auto &center = NotificationCenter::defaultCenter();
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    QString seen;
    // The text is built from both parts of the notification, the user info and the object, so "v"
    // and "-obj" must both arrive to give "v-obj".
    center.addObserver(owner.get(), QStringLiteral("TestShotChanged"), [&](const Notification &n) {
        ++calls;
        seen = n.userInfo.value(QStringLiteral("key")).toString() + n.objectAs<QString>();
    });
    center.post(QStringLiteral("TestShotChanged"), QStringLiteral("-obj"),
                {{QStringLiteral("key"), QStringLiteral("v")}});
    center.post(QStringLiteral("SomethingElse"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, QStringLiteral("v-obj"));

    // Nobody calls removeObserver() here: destroying the owner must by itself end delivery and
    // bring the observer count to zero.
    owner.reset();
    center.post(QStringLiteral("TestShotChanged"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(QStringLiteral("TestShotChanged")), 0);
}

TEST(NotificationCenter, ObserverRemovedWhileDeliveringIsNotCalledAgain)
{
    auto &center = NotificationCenter::defaultCenter();
    QObject first, second;
    int secondCalls = 0;
    // The first observer is registered first and removes the second in the middle of the delivery,
    // so the second must be skipped even though it was registered when the post began.
    center.addObserver(&first, QStringLiteral("TestRemove"),
                       [&](const Notification &) { center.removeObserver(&second); });
    center.addObserver(&second, QStringLiteral("TestRemove"), [&](const Notification &) { ++secondCalls; });
    center.post(QStringLiteral("TestRemove"));
    EXPECT_EQ(secondCalls, 0);
    center.removeObserver(&first);
}

TEST(UserDefaults, StoredValueOverridesRegisteredDefaultAndPersists)
{
    TempDir dir;
    auto &defaults = UserDefaults::standard();
    defaults.setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
    defaults.registerDefaults(
        {{QStringLiteral("QXTestKey"), QStringLiteral("registered")}, {QStringLiteral("QXTestFlag"), true}});
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("QXTestKey")), QStringLiteral("registered"));
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("QXTestFlag")));

    defaults.setString(QStringLiteral("stored"), QStringLiteral("QXTestKey"));
    defaults.setBool(false, QStringLiteral("QXTestFlag"));
    defaults.synchronize();
    // Setting the same file again makes the defaults read it anew, so the next checks see what
    // synchronize() wrote and not values left in memory.
    defaults.setStorageFile(dir.filePath(QStringLiteral("defaults.ini"))); // read back from the file
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("QXTestKey")), QStringLiteral("stored"));
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("QXTestFlag")));

    // Removing a stored value uncovers the registered one beneath it; the key does not become
    // empty.
    defaults.removeObjectForKey(QStringLiteral("QXTestKey"));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("QXTestKey")), QStringLiteral("registered"));
    // Clears the registered values and the storage file from the shared defaults, so later tests
    // neither see these keys nor use a file in the removed temporary folder.
    defaults.resetRegistrationDomain();
    defaults.setStorageFile({});
}

namespace {
// Writes its name to a log as it closes, which lets a test read the order of closings. The log is
// not owned and must outlive the controller.
class RecordingController : public WindowController {
public:
    explicit RecordingController(QStringList *log, QString name) : log_(log), name_(std::move(name)) {}
    bool keepOpen = false;

protected:
    bool windowShouldClose() override { return !keepOpen; }
    void windowWillClose() override { log_->append(name_); }

private:
    QStringList *log_;
    QString name_;
};
} // namespace

TEST(WindowControllerRegistry, ClosingAWindowLeavesTheRegistryAndCloseAllGoesInReverseOrder)
{
    QStringList closed;
    WindowControllerRegistry document;
    auto *a = new RecordingController(&closed, QStringLiteral("a"));
    auto *b = new RecordingController(&closed, QStringLiteral("b"));
    auto *c = new RecordingController(&closed, QStringLiteral("c"));
    for (auto *w : {a, b, c}) {
        document.addWindowController(w);
        w->showWindow();
    }
    // With three controllers of the type, the lookup gives the one added first.
    EXPECT_EQ(document.windowControllerOfType<RecordingController>(), a);

    b->window()->close(); // the user closes b
    EXPECT_EQ(closed, QStringList{QStringLiteral("b")});
    EXPECT_EQ(document.windowControllers().size(), 2);

    // The refusal is lifted again below, as closeAllWindowControllers() is expected to close this
    // window too.
    c->keepOpen = true;
    c->window()->close();
    EXPECT_EQ(document.windowControllers().size(), 2) << "a window that refuses to close stays registered";
    c->keepOpen = false;

    document.closeAllWindowControllers();
    // b closed earlier and is not logged twice; of the two left, c was added last and so goes
    // before a.
    EXPECT_EQ(closed, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_TRUE(document.windowControllers().isEmpty());
    // No event loop runs in this test, so deletions put off with deleteLater() are carried out
    // here, while the log still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
class NamedView : public ViewController {
public:
    using ViewController::ViewController;
    // Takes the place of the name given to the constructor, so reports say "Units" and not
    // "unitsViewController".
    QString guardName() const override { return QStringLiteral("Units"); }
};
} // namespace

TEST(Guards, AFailedOperationIsReportedNamingItsWindowAndTheWorkAfterItRuns)
{
    QStringList reported;
    // The reporter is static and writes to a local list, so it is cleared at the end of the test;
    // left in place it would refer to a list that is gone.
    WindowController::setErrorReporter([&](const QString &where, const std::exception &error) {
        reported << where + QStringLiteral(": ") + QString::fromUtf8(error.what());
    });
    const auto fail = [] { throw std::runtime_error("disk full"); };
    WindowController window(QStringLiteral("Shot Window"));
    ViewController plainView(QStringLiteral("Notes List"));
    NamedView namedView(QStringLiteral("unitsViewController"));

    // guarded() catches the exception, reports it and returns false. The report reads "name,
    // operation: text", so an operation that ends in a colon shows two.
    EXPECT_FALSE(window.guarded(QStringLiteral("rollCamera:"), fail));
    EXPECT_FALSE(plainView.guarded(QStringLiteral("refreshView"), fail));
    EXPECT_FALSE(namedView.guarded(QStringLiteral("save: - step 1"), fail));
    int ran = 0;
    EXPECT_TRUE(namedView.guarded(QStringLiteral("save:"), [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("Shot Window, rollCamera:: disk full"),
                                     QStringLiteral("Notes List, refreshView: disk full"),
                                     QStringLiteral("Units, save: - step 1: disk full")}));
    WindowController::setErrorReporter({});
}

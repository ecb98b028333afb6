#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/appkit/WindowController.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

TEST(NotificationCenter, DeliversToObserversUntilTheirOwnerIsGone)
{
    auto &center = NotificationCenter::defaultCenter();
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    QString seen;
    center.addObserver(owner.get(), QStringLiteral("TestShotChanged"), [&](const Notification &n) {
        ++calls;
        seen = n.userInfo.value(QStringLiteral("key")).toString() + n.objectAs<QString>();
    });
    center.post(QStringLiteral("TestShotChanged"), QStringLiteral("-obj"),
                {{QStringLiteral("key"), QStringLiteral("v")}});
    center.post(QStringLiteral("SomethingElse"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, QStringLiteral("v-obj"));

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
    defaults.setStorageFile(dir.filePath(QStringLiteral("defaults.ini"))); // read back from the file
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("QXTestKey")), QStringLiteral("stored"));
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("QXTestFlag")));

    defaults.removeObjectForKey(QStringLiteral("QXTestKey"));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("QXTestKey")), QStringLiteral("registered"));
    defaults.resetRegistrationDomain();
    defaults.setStorageFile({});
}

namespace {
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
    EXPECT_EQ(document.windowControllerOfType<RecordingController>(), a);

    b->window()->close(); // the user closes b
    EXPECT_EQ(closed, QStringList{QStringLiteral("b")});
    EXPECT_EQ(document.windowControllers().size(), 2);

    c->keepOpen = true;
    c->window()->close();
    EXPECT_EQ(document.windowControllers().size(), 2) << "a window that refuses to close stays registered";
    c->keepOpen = false;

    document.closeAllWindowControllers();
    EXPECT_EQ(closed, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_TRUE(document.windowControllers().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

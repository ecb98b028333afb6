// The window undo manager: undo and redo alternate through entries that register their own reverse, names
// carry over, a gone target's entries are dropped, and the Edit menu of the window in front runs them.

#include "platform/appkit/UndoManager.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A counter whose changes register their reverse, as a lining edit does.
struct Counter : QObject {
    UndoManager *manager = nullptr;
    int value = 0;
    void set(int v)
    {
        const int before = value;
        manager->registerUndo(this, [this, before] { set(before); });
        if (!manager->isUndoing())
            manager->setActionName(QStringLiteral("Line Changes"));
        value = v;
    }
};
} // namespace

TEST(UndoManager, UndoAndRedoAlternateAndKeepTheName)
{
    QWidget window;
    UndoManager *manager = UndoManager::forWindow(&window);
    ASSERT_TRUE(manager);
    EXPECT_EQ(UndoManager::forWindow(&window), manager);
    Counter counter;
    counter.manager = manager;
    counter.set(1);
    counter.set(2);
    EXPECT_EQ(manager->undoMenuItemTitle(), QStringLiteral("Undo Line Changes"));
    EXPECT_FALSE(manager->canRedo());
    manager->undo();
    EXPECT_EQ(counter.value, 1);
    EXPECT_EQ(manager->redoMenuItemTitle(), QStringLiteral("Redo Line Changes"));
    manager->redo();
    EXPECT_EQ(counter.value, 2);
    manager->undo();
    manager->undo();
    EXPECT_EQ(counter.value, 0);
    EXPECT_FALSE(manager->canUndo());
    EXPECT_EQ(manager->undoMenuItemTitle(), QStringLiteral("Undo"));
    // a new change empties the redo stack
    counter.set(5);
    EXPECT_FALSE(manager->canRedo());
    manager->removeAllActions();
    EXPECT_FALSE(manager->canUndo());
}

TEST(UndoManager, AGoneTargetsEntriesAreDropped)
{
    QWidget window;
    UndoManager *manager = UndoManager::forWindow(&window);
    Counter kept;
    kept.manager = manager;
    kept.set(1);
    auto gone = std::make_unique<Counter>();
    gone->manager = manager;
    gone->set(7);
    gone.reset();
    EXPECT_TRUE(manager->canUndo());
    manager->undo(); // the gone counter's entry is passed over; the kept one's runs
    EXPECT_EQ(kept.value, 0);
    EXPECT_FALSE(manager->canUndo());
}

TEST(UndoManager, OnlyAWindowWithOneHasOneUnlessAsked)
{
    QWidget window;
    auto *child = new QWidget(&window);
    EXPECT_EQ(UndoManager::forWindow(child, false), nullptr);
    UndoManager *manager = UndoManager::forWindow(child);
    EXPECT_EQ(UndoManager::forWindow(&window, false), manager);
}

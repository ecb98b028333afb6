/*
 * Checks that Retained raises a record's user count for as long as it holds the record, and lowers
 * it when it goes out of scope, is reset or is assigned over. The count is read before, during and
 * after each step. The last test joins this to record lists, whose release call must balance what
 * appendHeld added.
 */
#include "platform/data/RecordHold.h"
#include "DataTestSupport.h"
#include "platform/data/records/Scene.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The stored scene comes back with a user count of 0, the base from which the tests count.
std::shared_ptr<Scene> storedScene(Production &production)
{
    auto scene = std::make_shared<Scene>();
    scene->setProductionUUID(production.productionUUID());
    scene->setSceneNumber(QStringLiteral("4"));
    scene->insertIntoDatabase(production.database(), true);
    return scene;
}

TEST(RecordHoldTest, HoldsWhileInScopeAndGivesBackOnExit)
{
    ProductionFile file;
    auto scene = storedScene(*file.production);
    ASSERT_EQ(scene->userCount(), 0);
    {
        Retained<Scene> held(scene);
        EXPECT_EQ(scene->userCount(), 1);
        EXPECT_EQ(held->sceneNumber(), QStringLiteral("4"));
        // Two holders of one record count separately, so both must go before the count is 0 again.
        Retained<Scene> again(scene);
        EXPECT_EQ(scene->userCount(), 2);
    }
    EXPECT_EQ(scene->userCount(), 0);
}

TEST(RecordHoldTest, MoveKeepsOneHold)
{
    ProductionFile file;
    auto scene = storedScene(*file.production);
    Retained<Scene> outer;
    {
        Retained<Scene> held(scene);
        // A move hands the hold over: the count stays 1 and the source is left empty, so its
        // destructor has nothing to give back.
        Retained<Scene> moved(std::move(held));
        EXPECT_EQ(scene->userCount(), 1);
        EXPECT_FALSE(held);
        // outer lives on after the block, and the hold with it.
        outer = std::move(moved);
        EXPECT_EQ(scene->userCount(), 1);
    }
    EXPECT_EQ(scene->userCount(), 1);
    EXPECT_EQ(outer.get(), scene);
    outer = Retained<Scene>();
    EXPECT_EQ(scene->userCount(), 0);
}

TEST(RecordHoldTest, ResetGivesBackTheOldRecordAndHoldsTheNew)
{
    ProductionFile file;
    auto first = storedScene(*file.production);
    auto second = storedScene(*file.production);
    Retained<Scene> held(first);
    held.reset(first); // the same record stays held once
    EXPECT_EQ(first->userCount(), 1);
    held.reset(second);
    EXPECT_EQ(first->userCount(), 0);
    EXPECT_EQ(second->userCount(), 1);
    held.reset();
    EXPECT_EQ(second->userCount(), 0);
}

TEST(RecordHoldTest, AppendHeldIsGivenBackByTheListRelease)
{
    ProductionFile file;
    auto scene = storedScene(*file.production);
    RecordList<Scene> list;
    // Must raise the count just as a retain call does, or the release below would lower it once
    // too often.
    appendHeld(list, scene);
    EXPECT_EQ(scene->userCount(), 1);
    ASSERT_EQ(list.size(), 1);
    file.production->releaseScenesAlsoDeleting(list, false);
    EXPECT_EQ(scene->userCount(), 0);
}

} // namespace

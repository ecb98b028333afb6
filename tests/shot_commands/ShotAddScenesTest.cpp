// Adding scenes to the shot from the shot window: by number, from the menu of several episodes' scenes, and
// the checks in their order (already in the shot, the lining question, a scene without script).

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraLinePart.h"
#include "shot/ShotWindowController.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Checks what adding a scene does to the shot's links, its lining, the typed number and the change
// notices, whether the add comes from a direct call, the number field or the menu. SetUp prepares
// the production and the observer but no window: each test makes its scenes, calls open() and only
// then uses w. Alerts and questions take their answers from ScriptedModalRunner, so an answer is
// queued before the call that asks. Results are read both from the window and from the database.
class ShotAddScenes : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<Episode> second;
    std::unique_ptr<ShotWindowController> w;
    // Counts the notices since the test began; tests that add scenes as preparation set it back to
    // 0 before the step they check.
    int notices = 0;
    QObject observer;

    void SetUp() override
    {
        b.signInFirstParticipant();
        day = b.addShootDay(1);
        b.addCameraType(QStringLiteral("A"), 1);
        second = b.insert<Episode>([](Episode &e) {
            e.setEpisodeNumber(QStringLiteral("102"));
            e.setTitle(QStringLiteral("The Crossing"));
            e.setSortOrder(2);
        });
        NotificationCenter::defaultCenter().addObserver(&observer, ScenesInShotChangedNotification,
                                                        [this](const Notification &) { ++notices; });
    }
    void TearDown() override
    {
        // The callback writes to this fixture's counter, so it is taken off before the window
        // closes and before the fixture goes away.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        w.reset();
    }
    // May be called again within a test: the new window is built first, and the assignment then
    // destroys the old one.
    void open(int shotType = ShotWindowController::SlateShot)
    {
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day, shotType);
        // A fixed time and an empty timecode keep the results independent of the machine's clock.
        w->setClock([] { return QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)); });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
    }
    // Makes a scene that passes the script check, since it has script parts; scenes made with
    // b.addScene alone are the ones refused for having none. An empty episodeUUID leaves the
    // builder's episode in place.
    std::shared_ptr<Scene> scripted(const QString &number, const QString &episodeUUID = {})
    {
        auto scene = b.addScene(number);
        if (!episodeUUID.isEmpty()) {
            scene->setEpisodeUUID(episodeUUID);
            scene->save();
        }
        scene->setSceneHeading(QStringLiteral("INT. FERRY - NIGHT"));
        scene->save();
        b.addScriptPart(scene, 1, QStringLiteral("INT. FERRY - NIGHT"));
        b.addScriptPart(scene, 2, QStringLiteral("Rain hammers the deck."));
        return scene;
    }
    // Gives the shot a lining by storing one part for its first camera line. The window must
    // already show a camera line, because front() on an empty list is undefined.
    void line()
    {
        const QString lineUUID =
            w->shotScriptViewController()->cameraLineViews().front()->cameraLine()->cameraLineUUID();
        b.insert<CameraLinePart>([&](CameraLinePart &p) {
            p.setCameraLineUUID(lineUUID);
            p.setLineType(1);
        });
    }
    // Counts the parts of the whole database, not just of the current shot, which is enough as the
    // tests line one shot.
    qint64 parts() { return countRecords<CameraLinePart>(b.db()); }
    // Limited to the window's current shot, so links of shots made by an earlier window are left
    // out.
    qint64 links()
    {
        return countRecords<ShotScene>(b.db(), QStringLiteral("ShotUUID = ?"),
                                       {w->currentShot()->shotUUID()});
    }
    QStringList menuTitles(QMenu *menu)
    {
        QStringList titles;
        for (QAction *a : menu->actions())
            titles << a->text();
        return titles;
    }
};

} // namespace

TEST_F(ShotAddScenes, TheNewLinkFollowsTheHighestOrder)
{
    const auto a = scripted(QStringLiteral("12")), c = scripted(QStringLiteral("13")),
               d = scripted(QStringLiteral("14")), e = scripted(QStringLiteral("15"));
    open();
    w->addSceneToShot(a);
    ASSERT_EQ(w->scenesInShot().size(), 1);
    EXPECT_EQ(w->scenesInShot().front()->shotOrder(), 1) << "an empty shot gives 1";
    w->addSceneToShot(c);
    w->addSceneToShot(d);
    // Leaves a gap in the orders. The next link must then get 5 + 1 = 6; counting the three links
    // would give 4.
    w->scenesInShot().at(2)->setShotOrder(5);
    w->scenesInShot().at(2)->save();
    w->addSceneToShot(e);
    EXPECT_EQ(w->scenesInShot().back()->shotOrder(), 6) << "orders 1, 2, 5 give 6";
    // Read again by UUID, to show that the order was stored and is not just held in the window's
    // list.
    EXPECT_EQ(getRecordForUUID<ShotScene>(b.db(), w->scenesInShot().back()->shotSceneUUID())->shotOrder(), 6);
    EXPECT_EQ(notices, 4) << "once per add";
    EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty());
}

TEST_F(ShotAddScenes, RefusalsChangeNothingAndPostNothing)
{
    const auto a = scripted(QStringLiteral("12"));
    const auto bare = b.addScene(QStringLiteral("40"));
    open();
    w->addSceneToShot(a);
    // Forgets the notice of the successful add, so that the count at the end covers the two
    // refusals alone.
    notices = 0;
    struct Case {
        std::shared_ptr<Scene> scene;
        const char *message;
    } cases[] = {{a, "MESSAGE1017B"}, {bare, "MESSAGE1017A"}};
    for (const Case &c : cases) {
        w->tfSHSceneNumber->setText(c.scene->sceneNumber());
        // Closes the alert. Both refusals clear the typed number, unlike a NO to the lining
        // question, which keeps it.
        ScriptedModalRunner::instance().answer(1);
        w->addSceneToShot(c.scene);
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  localized(QString::fromLatin1(c.message)));
        EXPECT_TRUE(w->tfSHSceneNumber->text().isEmpty()) << c.message;
        EXPECT_EQ(links(), 1) << c.message;
        EXPECT_EQ(w->scenesInShot().size(), 1) << c.message;
    }
    EXPECT_EQ(notices, 0);
}

// Walks one lined shot through the possible outcomes: declined, refused for a missing script, and
// accepted. The order matters because a YES deletes the lining, which must not happen for a scene
// that cannot be added anyway.
TEST_F(ShotAddScenes, TheScriptCheckComesBeforeTheLiningQuestion)
{
    const auto a = scripted(QStringLiteral("12")), c = scripted(QStringLiteral("13"));
    const auto bare = b.addScene(QStringLiteral("40"));
    open();
    w->addSceneToShot(a);
    w->addCameraLineCopyingTakes(false);
    line();
    notices = 0;

    // NO and Escape: the lining, the shot and the typed number stay
    for (const int answer : {1, 0}) {
        w->tfSHSceneNumber->setText(QStringLiteral("13"));
        ScriptedModalRunner::instance().answer(answer);
        w->addSceneToShot(c);
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  localized(QStringLiteral("MESSAGE131")));
        EXPECT_EQ(parts(), 1) << answer;
        EXPECT_EQ(links(), 1) << answer;
        EXPECT_EQ(w->tfSHSceneNumber->text(), QStringLiteral("13")) << answer;
    }
    // a scene without script is refused without asking about the lining: nothing is deleted
    ScriptedModalRunner::instance().reset();
    ScriptedModalRunner::instance().answer(1);
    w->addSceneToShot(bare);
    // The runner was reset just before, so a single entry proves that the lining question was not
    // asked ahead of the alert.
    ASSERT_EQ(ScriptedModalRunner::instance().asked().size(), 1);
    EXPECT_EQ(ScriptedModalRunner::instance().asked().at(0).message,
              localized(QStringLiteral("MESSAGE1017A")));
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(links(), 1);

    // YES: the lining goes with the add
    ScriptedModalRunner::instance().answer(2);
    w->addSceneToShot(c);
    EXPECT_EQ(parts(), 0);
    EXPECT_EQ(links(), 2);
    EXPECT_EQ(notices, 1);
}

TEST_F(ShotAddScenes, TheMenuOffersEachEpisodesSceneNotInTheShot)
{
    const auto first = scripted(QStringLiteral("7")),
               other = scripted(QStringLiteral("7"), second->episodeUUID());
    // No episode has this UUID, so the scene's title comes out without an episode number in front:
    // "7 INT. FERRY - NIGHT".
    const auto noEpisode = scripted(QStringLiteral("7"), QStringLiteral("no-such-episode"));
    open();
    const QString firstNumber = b.production()->getEpisodeForUUID(first->episodeUUID())->episodeNumber();
    RecordList<Scene> scenes{first, other, noEpisode};
    // The menu belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(w->subMenuForSelectingScene(scenes));
    EXPECT_EQ(menuTitles(menu.get()),
              (QStringList{QStringLiteral("%1 - 7 INT. FERRY - NIGHT").arg(firstNumber),
                           QStringLiteral("102 - 7 INT. FERRY - NIGHT"),
                           QStringLiteral("7 INT. FERRY - NIGHT"), localized(QStringLiteral("Cancel"))}));

    // choosing the second episode's scene adds it; Cancel changes nothing
    menu->actions().at(1)->trigger();
    ASSERT_EQ(w->scenesInShot().size(), 1);
    EXPECT_EQ(w->scenesInShot().front()->sceneUUID(), other->sceneUUID());
    menu->actions().last()->trigger();
    EXPECT_EQ(w->scenesInShot().size(), 1);
    EXPECT_EQ(notices, 1);

    w->addSceneToShot(first);
    w->addSceneToShot(noEpisode);
    // All three scenes are in the shot by now, so a menu built from the same list has nothing left
    // but Cancel.
    std::unique_ptr<QMenu> none(w->subMenuForSelectingScene(scenes));
    EXPECT_EQ(menuTitles(none.get()), QStringList{localized(QStringLiteral("Cancel"))});
}

TEST_F(ShotAddScenes, TheFieldAddsOneSceneAtOnceAndOffersSeveralInAMenu)
{
    scripted(QStringLiteral("7"));
    scripted(QStringLiteral("7"), second->episodeUUID());
    scripted(QStringLiteral("8"));
    open();
    w->tfSHSceneNumber->setText(QStringLiteral("8"));
    w->sceneNumberDidEndEditing();
    EXPECT_EQ(w->scenesInShot().size(), 1);
    // One match is added straight away and leaves no menu behind.
    EXPECT_FALSE(w->sceneMenu());

    w->tfSHSceneNumber->setText(QStringLiteral("7"));
    w->sceneNumberDidEndEditing();
    ASSERT_TRUE(w->sceneMenu());
    // The two scenes numbered 7 and Cancel.
    EXPECT_EQ(w->sceneMenu()->actions().size(), 3);
    EXPECT_EQ(w->scenesInShot().size(), 1) << "nothing is added before a choice";

    // No scene has this number, so the field shows an alert and is emptied.
    w->tfSHSceneNumber->setText(QStringLiteral("99"));
    ScriptedModalRunner::instance().answer(1);
    w->sceneNumberDidEndEditing();
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, localized(QStringLiteral("MESSAGE1017")));
    EXPECT_TRUE(w->tfSHSceneNumber->text().isEmpty());
}

// Adding the scene is enough to give a wild track one camera line view, while a slate has none
// until a camera line is added. Both rounds use the same scene and database, each with a new
// window.
TEST_F(ShotAddScenes, AWildTracksFirstSceneGivesItItsCameraASlateNever)
{
    const auto a = scripted(QStringLiteral("12"));
    for (const int type : {ShotWindowController::WildTrackShot, ShotWindowController::SlateShot}) {
        open(type);
        w->tfWildTrackDescription->setText(QStringLiteral("Rain on deck"));
        w->addSceneToShot(a);
        EXPECT_EQ(w->shotScriptViewController()->cameraLineViews().size(),
                  type == ShotWindowController::WildTrackShot ? 1 : 0)
            << type;
        // The first round's link is still stored in the second, but belongs to another shot and is
        // not counted.
        EXPECT_EQ(links(), 1) << type;
    }
}

TEST_F(ShotAddScenes, TheScriptPaneShowsTheAddedScenesScript)
{
    const auto a = scripted(QStringLiteral("12"));
    open();
    w->addSceneToShot(a);
    auto *pane = w->shotScriptViewController();
    QStringList texts;
    for (auto *view : pane->scriptTextViews())
        texts << view->toPlainText();
    EXPECT_TRUE(texts.contains(QStringLiteral("Rain hammers the deck."))) << texts.join(u'|').toStdString();
    // The list is searched for whole strings, so the scene number must be the full text of one
    // view, not part of a longer one.
    EXPECT_TRUE(texts.contains(QStringLiteral("12")));
}

TEST_F(ShotAddScenes, AFailedAddRollsTheLiningAndTheLinkBack)
{
    const auto a = scripted(QStringLiteral("12")), c = scripted(QStringLiteral("13"));
    open();
    w->addSceneToShot(a);
    w->addCameraLineCopyingTakes(false);
    line();
    notices = 0;
    // From here on each insert into the link table aborts with this text. The trigger has to come
    // after the first scene's add, which needs that insert to succeed.
    b.db()->execute(QStringLiteral("CREATE TRIGGER failLink BEFORE INSERT ON tblShotScene BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END"));
    RecordList<Scene> scenes{c};
    std::unique_ptr<QMenu> menu(w->subMenuForSelectingScene(scenes));
    // Answers are used in the order of the dialogs: the lining question first, then the alert that
    // reports the failed insert.
    ScriptedModalRunner::instance().answer(2); // YES to the lining question
    ScriptedModalRunner::instance().answer(1); // the Error alert
    menu->actions().front()->trigger();
    EXPECT_TRUE(ScriptedModalRunner::instance().lastAsked().message.contains(QStringLiteral("disk full")));
    // YES had allowed the lining to be deleted, so a count of 1 shows that the deletion was undone
    // together with the link. A deletion kept on its own would give 0.
    EXPECT_EQ(parts(), 1) << "the lining stays with the failed add";
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(w->scenesInShot().size(), 1);
    EXPECT_EQ(notices, 0);
}

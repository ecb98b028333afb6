// The script of the shot laid out in the shot pane beside the lining columns: act markers where the shot's
// scenes open and close their act, a rule and the page numbers where the page changes, the text moved right
// for each camera beyond the first, and OMITTED for an omitted scene.

#include "ShotScriptFixture.h"

#include "platform/appkit/Localized.h"

#include <QLabel>

namespace {

class ShotPaneLayout : public ShotScriptFixture {
protected:
    // Scene 12 opens act ONE, scene 13 (on page 2) closes it; the shot covers both.
    void SetUp() override
    {
        makeScene();
        scene->setAct(QStringLiteral("ONE"));
        scene->save();
        next = b.addScene(QStringLiteral("13"));
        next->setAct(QStringLiteral("ONE"));
        next->setScriptPageNumber(QStringLiteral("2"));
        next->save();
        nextAction = b.addScriptPart(next, 2, QStringLiteral("Mara waits at the door."));
        openWindow();
        w->addSceneToShot(next);
    }
    QStringList partTexts()
    {
        QStringList texts;
        for (const auto &p : pane()->shotScriptParts())
            texts << (p->partType() == 6 ? QStringLiteral("[%1]").arg(p->scriptText()) : p->scriptText());
        return texts;
    }
    // The thin rules the pane draws across the page breaks.
    QList<QRect> rules()
    {
        QList<QRect> found;
        for (QLabel *label : pane()->view()->findChildren<QLabel *>())
            if (label->text().isEmpty() && label->height() == 2)
                found << label->geometry();
        return found;
    }
    std::shared_ptr<Scene> next;
    std::shared_ptr<ScriptPart> nextAction;
};

} // namespace

TEST_F(ShotPaneLayout, ActMarkersOpenAndCloseTheActAroundTheShotsScenes)
{
    const QString end = QStringLiteral("[%1 ONE]").arg(localized(QStringLiteral("ENDOF")));
    EXPECT_EQ(partTexts(),
              (QStringList{QStringLiteral("[ONE]"), QStringLiteral("INT. KITCHEN - DAY"),
                           QStringLiteral("John drops the cup."), QStringLiteral("I never liked it."),
                           QStringLiteral("Mara waits at the door."), end}));
    // the markers stand as views of their own, neither stored nor selectable
    int markers = 0;
    for (ScriptTextView *v : pane()->scriptTextViews())
        if (v->string() == QStringLiteral("ONE") || v->string() == end.mid(1, end.size() - 2)) {
            ++markers;
            EXPECT_FALSE(v->isSelectable());
        }
    EXPECT_EQ(markers, 2);
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT count(*) FROM tblScriptPart WHERE PartType = 6")).toInt(),
              0);
}

TEST_F(ShotPaneLayout, APageChangeDrawsOneRuleAboveItsFirstPart)
{
    const QList<QRect> drawn = rules();
    ASSERT_EQ(drawn.size(), 1) << "the first part gets page numbers but no rule";
    const QRect first = viewOf(nextAction)->geometry();
    EXPECT_EQ(drawn.front().x(), 0);
    EXPECT_EQ(drawn.front().y(), first.y() - 5);
    EXPECT_EQ(drawn.front().height(), 2);
    // the page number on both sides of the page's first part
    int numbers = 0;
    for (QLabel *label : pane()->view()->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("2") && std::abs(label->y() - (first.y() - 2)) <= 1)
            ++numbers;
    EXPECT_EQ(numbers, 2);
}

TEST_F(ShotPaneLayout, EachCameraBeyondTheFirstMovesTheTextThirtyPointsRight)
{
    EXPECT_EQ(viewOf(action)->x(), 213);
    const int rule = rules().value(0).width();
    w->addCameraLineCopyingTakes(false);
    w->addCameraLineCopyingTakes(false);
    ASSERT_EQ(pane()->cameraLineViews().size(), 3);
    EXPECT_EQ(viewOf(action)->x(), 213 + 60);
    EXPECT_EQ(viewOf(speech)->x(), 285 + 60);
    ASSERT_EQ(rules().size(), 1);
    EXPECT_EQ(rules().front().x(), 0) << "the rule keeps its origin";
    EXPECT_EQ(rules().front().width(), rule + 60);
}

TEST_F(ShotPaneLayout, AnOmittedScenesPartsReadOmitted)
{
    next->setIncludedFlag(false);
    next->save();
    pane()->refreshView();
    ASSERT_TRUE(viewOf(nextAction));
    EXPECT_EQ(viewOf(nextAction)->string(), QStringLiteral("OMITTED"));
    EXPECT_EQ(viewOf(action)->string(), QStringLiteral("John drops the cup."))
        << "the scene kept reads as written";
}

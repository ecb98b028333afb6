// The palette a click opens, answered in its own window: its two layouts, the spot clicked in its text, the
// enabling of copy and paste, and what any other close answers. Also a part stored under an older layout.

#include "LiningFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
class LiningPalette : public LiningFixture {
protected:
    // What the palette looked like when the click opened it, then its answer.
    struct Seen {
        int height = 0;
        QStringList shown, enabled;
        QPointF link;
        bool marker = false;
        QString text;
    };
    Seen clickAndLook(int y, int code, QPoint spot = {})
    {
        Seen seen;
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
            auto *palette = qobject_cast<CameraLineSelectorWindowController *>(request.widget);
            EXPECT_TRUE(palette);
            if (!palette)
                return 99;
            EXPECT_EQ(request.title, QStringLiteral("Select Camera Line Part"));
            seen.height = palette->height();
            for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 0, 10, 50, 101, 102}) {
                QPushButton *b = palette->textButton(c);
                if (!b->isHidden())
                    seen.shown << b->objectName();
                if (b->isEnabled() && !b->isHidden())
                    seen.enabled << b->objectName();
                EXPECT_EQ(palette->imageButton(c)->isHidden(), b->isHidden());
                EXPECT_EQ(palette->imageButton(c)->property("tag").toInt(), c);
            }
            seen.text = palette->tvScriptPart->toPlainText();
            if (!spot.isNull()) {
                QTest::mouseClick(palette->tvScriptPart->viewport(), Qt::LeftButton, {},
                                  spot + QPoint(20, 0));
                QTest::mouseClick(palette->tvScriptPart->viewport(), Qt::LeftButton, {}, spot);
                seen.marker = palette->tfHere->isVisibleTo(palette) && palette->tfHere->text() == "*";
            }
            seen.link = palette->linkPoint();
            return code;
        });
        QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, y));
        return seen;
    }
};
} // namespace

TEST_F(LiningPalette, AShotsPaletteOffersEveryPartButTheWildTrack)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    auto speech = part(s, 3, QStringLiteral("Stop!"), QStringLiteral("ANN"));
    openWindow();
    const Seen onAction = clickAndLook(yIn(action), 99);
    EXPECT_EQ(onAction.height, 745);
    EXPECT_FALSE(onAction.shown.contains(QStringLiteral("cmdWildTrackStart")));
    EXPECT_TRUE(onAction.shown.contains(QStringLiteral("cmdDirty")));
    EXPECT_FALSE(onAction.enabled.contains(QStringLiteral("cmdEyeLineLeft"))); // eye lines on a speech only
    EXPECT_FALSE(onAction.enabled.contains(QStringLiteral("cmdCopy")));        // an empty line
    EXPECT_FALSE(onAction.enabled.contains(QStringLiteral("cmdPaste")));       // nothing copied
    EXPECT_EQ(onAction.text, QStringLiteral("He runs."));
    EXPECT_EQ(storedParts(line()), 0); // cancel changes nothing
    const Seen onSpeech = clickAndLook(yIn(speech), 99);
    EXPECT_TRUE(onSpeech.enabled.contains(QStringLiteral("cmdEyeLineLeft")));
    EXPECT_EQ(onSpeech.text, QStringLiteral("           ANN\nStop!"));
}

TEST_F(LiningPalette, AWildTracksPaletteIsShortAndOffersTheWildTrackLine)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("Rain on the roof."));
    w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                               b.production(), QString(), day,
                                               ShotWindowController::WildTrackShot);
    w->setClock([this] { return clock; });
    w->setTimecodeSource([](const QDateTime &) { return QString(); });
    w->addSceneToShot(s);
    ASSERT_FALSE(pane()->cameraLineViews().isEmpty());
    const Seen seen = clickAndLook(yIn(action), 13);
    EXPECT_EQ(seen.height, 572);
    EXPECT_TRUE(seen.shown.contains(QStringLiteral("cmdWildTrackStart")));
    EXPECT_TRUE(seen.shown.contains(QStringLiteral("cmdEndLine")));
    EXPECT_TRUE(seen.enabled.contains(QStringLiteral("cmdTakeStarts")));
    for (const char *hidden : {"cmdOnCamera", "cmdOffCamera", "cmdDirty", "cmdEyeLineLeft", "cmdXAxis",
                               "cmdLeftHand", "cmdRightTurn"})
        EXPECT_FALSE(seen.shown.contains(QString::fromLatin1(hidden))) << hidden;
    EXPECT_EQ(types(line()), QList<qint64>{13});
}

TEST_F(LiningPalette, ASpotClickedInTheTextLinksTheNewPartThere)
{
    auto s = scene(QStringLiteral("1"));
    part(s, 2, QStringLiteral("They talk."));
    auto speech = part(s, 3, QStringLiteral("I never liked it, not once."), QStringLiteral("JOHN"));
    openWindow();
    const int y = yIn(speech, 8);
    const Seen seen = clickAndLook(y, 1, QPoint(40, 20));
    EXPECT_TRUE(seen.marker);
    EXPECT_EQ(seen.link, QPointF(40, 20)); // the second click moved the one spot
    // a linked running line on a speech is one part at the click, not a repetition
    ASSERT_EQ(line()->cameraLineParts().size(), 1);
    const auto &p = line()->cameraLineParts().front();
    EXPECT_EQ(p->linkScriptPartUUID(), speech->scriptPartUUID());
    EXPECT_EQ(p->linkAtX(), 40);
    EXPECT_EQ(p->linkAtY(), 20);
    EXPECT_EQ(p->yStart(), y);
    EXPECT_GT(p->scriptPartPercentage(), 0);
    // with parts, copy is offered; paste only on an empty line once something was copied
    const Seen next = clickAndLook(y, 101);
    EXPECT_TRUE(next.enabled.contains(QStringLiteral("cmdCopy")));
    EXPECT_FALSE(next.enabled.contains(QStringLiteral("cmdPaste")));
}

TEST_F(LiningPalette, ClosingThePaletteAnyOtherWayIsACancel)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    openWindow();
    CameraLineSelectorWindowController palette(b.production(), column(), action, 1);
    palette.placeHere(QPointF(12, 9));
    palette.clearPoint();
    EXPECT_EQ(palette.linkPoint(), QPointF(0, 0));
    EXPECT_FALSE(palette.tfHere->isVisibleTo(&palette));
    QTest::keyClick(&palette, Qt::Key_Escape);
    EXPECT_EQ(palette.result(), 99);
}

TEST_F(LiningPalette, AYStoredUnderAnOlderLayoutNeverDecidesWhatAnEndLineClears)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door. He stops. He turns round and looks."));
    openWindow();
    // an on-camera line at the top of the action, whose stored y an older, longer layout gave
    line()->cameraLineParts(); // read before the part is stored behind its back
    auto old = b.insert<CameraLinePart>([&](CameraLinePart &p) {
        p.setCameraLineUUID(line()->cameraLineUUID());
        p.setScriptPartUUIDStart(action->scriptPartUUID());
        p.setSceneUUID(s->sceneUUID());
        p.setLineType(1);
        p.setYStart(900);
    });
    line()->cameraLineParts() << old;
    click(5, yIn(action, 20), 4);
    EXPECT_EQ(types(line()), (QList<qint64>{1, 4}));
    EXPECT_EQ(old->yStart(), frameOf(action).y() - 15); // its place in the layout now, stored
    EXPECT_FALSE(old->deletedFlag());
}

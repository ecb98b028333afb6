// A line chosen on a speech: the running line in force before the speech comes back after it, an eye line
// stands 5 points into the speech for the take rolled, and a wild-track line at the speech's top stays.

#include "LiningFixture.h"

#include "platform/appkit/Localized.h"

namespace {

class LiningRepetition : public LiningFixture {
protected:
    // The scene: an action, John's speech, an action after it.
    void SetUp() override
    {
        LiningFixture::SetUp();
        auto s = scene(QStringLiteral("1"));
        before = part(s, 2, QStringLiteral("They talk."));
        speech = part(s, 3, QStringLiteral("I never liked it."), QStringLiteral("JOHN"));
        after = part(s, 2, QStringLiteral("A pause."));
        openWindow();
    }
    // A click on the speech, the palette answering `code` and the repetition question "this speech only".
    void onTheSpeech(int code, int down = 4)
    {
        answerPalette(code);
        ScriptedModalRunner::instance().answer(2); // NO: this speech only
        QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(speech, down)));
        ScriptedModalRunner::instance().reset();
    }
    std::shared_ptr<CameraLinePart> partAt(const std::shared_ptr<ScriptPart> &at, qint64 type)
    {
        for (const auto &p : line()->cameraLineParts())
            if (p->scriptPartUUIDStart() == at->scriptPartUUID() && p->lineType() == type)
                return p;
        return nullptr;
    }
    std::shared_ptr<ScriptPart> before, speech, after;
};

} // namespace

TEST_F(LiningRepetition, OffCameraOnASpeechRestoresTheOnCameraLineAfterIt)
{
    click(5, yIn(before, 2), 1); // on camera from the top
    onTheSpeech(2);
    EXPECT_EQ(types(line()), (QList<qint64>{1, 2, 1}));
    const auto squiggle = partAt(speech, 2);
    ASSERT_TRUE(squiggle);
    EXPECT_EQ(squiggle->scriptPartPercentage(), 0) << "at the speech's top";
    EXPECT_EQ(squiggle->yStart(), frameOf(speech).y() - 15);
    const auto restored = partAt(after, 1);
    ASSERT_TRUE(restored) << "the line in force before the speech comes back after it";
    EXPECT_EQ(restored->scriptPartPercentage(), 0);
    EXPECT_EQ(restored->yStart(), frameOf(after).y() - 15);
    EXPECT_EQ(storedParts(line()), 3);
}

TEST_F(LiningRepetition, AnEyeLineStandsFivePointsIntoTheSpeechForTheTakeRolled)
{
    click(5, yIn(before, 2), 1);
    rollAndCut();
    onTheSpeech(11);
    EXPECT_EQ(types(line()), (QList<qint64>{1, 11})) << "running lines stay as they were";
    const auto eye = partAt(speech, 11);
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->takeUUID(), w->currentTake()->takeUUID());
    EXPECT_EQ(eye->yStart(), frameOf(speech).y() - 15 + 5);
    EXPECT_NEAR(eye->scriptPartPercentage(), 5.0 / frameOf(speech).height(), 1e-6);
}

TEST_F(LiningRepetition, AWildTrackLineAtTheSpeechsTopStaysWhenAnotherLineIsChosenThere)
{
    click(5, yIn(before, 2), 1);
    onTheSpeech(13, 2);
    ASSERT_TRUE(partAt(speech, 13));
    onTheSpeech(2);
    EXPECT_TRUE(partAt(speech, 13)) << "only lines 1 to 3 are removed";
    EXPECT_TRUE(partAt(speech, 2));
    EXPECT_TRUE(partAt(after, 1));
}

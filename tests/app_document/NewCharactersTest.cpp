// Characters an import brought into an episode, classed as series or episode characters in the "Configure
// Characters" window and numbered when the user is done.

#include "support/DocumentFixture.h"

#include "breakdown/NewCharacterCellView.h"
#include "breakdown/NewCharactersViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"
#include "support/Screenshot.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test gets its own production with one episode at hand. The helpers work on the members that
// SetUp fills: addCharacter writes characters into that production, and runWindow classes them for
// that episode.
class NewCharactersTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document = newProduction(dir.filePath("Series.korvaneqx"));
        // newProduction can give null, and the lines below dereference the pointer, so the set-up
        // stops here in that case.
        ASSERT_TRUE(document);
        production = document->currentProduction();
        // front() needs a list that is not empty, so the tests rely on a new production having an
        // episode from the start.
        episode = production->episodes().front();
    }

    // With the defaults this makes a character without a number that belongs to no episode, the
    // state the tests use for one just imported. The returned record is the one handed to the
    // window, so a test can read its number and episode from it afterwards.
    std::shared_ptr<Character> addCharacter(const QString &name, const QString &number = {},
                                            const QString &episodeUUID = {})
    {
        auto character = std::make_shared<Character>();
        character->setProductionUUID(production->productionUUID());
        character->setCharacterName(name);
        character->setCharacterNumber(number);
        character->setEpisodeUUID(episodeUUID);
        character->insertIntoDatabase(production->database(), true);
        return character;
    }

    // Runs the window: the rows named in `toSeries` are switched to the series, then Done is pressed. Returns
    // the names the window listed.
    QStringList runWindow(RecordList<Character> &characters, const RecordList<Character> &starting,
                          const QStringList &toSeries = {}, const QString &screenshot = {})
    {
        QStringList listed;
        // The answer has to be queued before the call that opens the window. The lambda holds
        // references to this method's locals, so it must run before the method returns; the check
        // for zero pending answers confirms that it did.
        runner().answerWith([&](const ModalRequest &request) {
            EXPECT_EQ(request.title, "Configure Characters");
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_TRUE(dialog);
            // EXPECT_TRUE records a failure but goes on, and an ASSERT cannot be used in a lambda
            // that returns a value. This return keeps a null dialog from being dereferenced.
            if (!dialog)
                return 0;
            for (auto *cell : dialog->findChildren<NewCharacterCellView *>()) {
                // The name is noted for every row, clicked or not, so the result is the window's
                // full list in the order its rows are found.
                listed << cell->lblCharacter->text();
                if (toSeries.contains(cell->lblCharacter->text()))
                    QTest::mouseClick(cell->radSeries, Qt::LeftButton);
            }
            if (!screenshot.isEmpty()) {
                EXPECT_FALSE(saveScreenshot(dialog, screenshot).isEmpty());
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdDone"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        document->letUserPickEpisodicForCharactersStartingCharactersForEpisode(characters, starting, episode);
        EXPECT_EQ(runner().pendingAnswers(), 0);
        return listed;
    }

    Document *document = nullptr;
    std::shared_ptr<Production> production;
    std::shared_ptr<Episode> episode;
};

} // namespace

// Ten series characters are numbered 1 to 10, so X, moved to the series, becomes 11. With the
// setting 100, Y and Z get 100 and 101. With 5, which is not above 11, they go on with 12 and 13.
// With a guest numbered 40 in the episode they get 41 and 42, although the setting says 100.
TEST_F(NewCharactersTest, NewCharactersAreNumberedAfterTheSeriesAndFromTheEpisodesStart)
{
    struct Case {
        const char *setting;
        QString existingEpisodeNumber; // a character of the episode numbered before, or none
        QStringList numbers;           // X (switched to the series), Y and Z (left in the episode)
    };
    const QList<Case> cases = {
        {"100", "", {"11", "100", "101"}},
        {"5", "", {"11", "12", "13"}},     // not above the series numbers: the episode continues after them
        {"", "", {"11", "12", "13"}},      // no setting
        {"100", "40", {"11", "41", "42"}}, // the episode's own numbers go on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        // The rows share one production, so the characters of the row before are marked deleted
        // first and do not count towards the next numbers.
        production->database()->execute("UPDATE tblCharacter SET DeletedFlag = 1");
        production->setSettingValueForKey(QString::fromLatin1(c.setting), QXStartingEpisodeCharacterNumber);
        RecordList<Character> starting;
        // Going up to 10 also shows that numbers are compared by value: as text "9" sorts after
        // "10", and X would then not get 11.
        for (int i = 1; i <= 10; ++i)
            starting << addCharacter(QStringLiteral("SERIES %1").arg(i), QString::number(i));
        if (!c.existingEpisodeNumber.isEmpty())
            starting << addCharacter("GUEST", c.existingEpisodeNumber, episode->episodeUUID());
        RecordList<Character> after = starting;
        const auto x = addCharacter("X");
        const auto y = addCharacter("Y");
        const auto z = addCharacter("Z");
        // The window has to find the new characters as those in `after` that are not in
        // `starting`, which is why just X, Y and Z are expected in its list.
        after << x << y << z;

        EXPECT_EQ(runWindow(after, starting, {"X"}), QStringList({"X", "Y", "Z"}));
        EXPECT_EQ(QStringList({x->characterNumber(), y->characterNumber(), z->characterNumber()}), c.numbers);
        // saved: the file says the same
        EXPECT_EQ(production->getCharacterForUUID(z->characterUUID())->characterNumber(), c.numbers.at(2));
        // An empty episode UUID is what marks a series character.
        EXPECT_EQ(x->episodeUUID(), "");
        EXPECT_EQ(y->episodeUUID(), episode->episodeUUID());
    }
}

// Nothing is clicked and `starting` is empty, yet ANNA ends up in the series. In the test above,
// where characters existed before, untouched rows stayed in the episode. Numbering begins at 1, as
// there is no earlier number.
TEST_F(NewCharactersTest, TheFirstImportsCharactersStartAsSeriesCharacters)
{
    RecordList<Character> after = {addCharacter("ANNA"), addCharacter("BEN")};
    runWindow(after, {}, {});
    EXPECT_EQ(after.at(0)->episodeUUID(), "");
    EXPECT_EQ(after.at(0)->characterNumber(), "1");
    EXPECT_EQ(after.at(1)->characterNumber(), "2");
}

// An empty list alone would not show that the window opened. The check in runWindow that its
// queued answer was used up does that.
TEST_F(NewCharactersTest, NoNewCharactersStillOpensTheWindowEmpty)
{
    RecordList<Character> starting = {addCharacter("ANNA", "1")};
    RecordList<Character> after = starting;
    EXPECT_TRUE(runWindow(after, starting).isEmpty());
    EXPECT_EQ(starting.front()->characterNumber(), "1");
}

// TOMAS is switched to the series, back to the episode and to the series again, so a choice stored
// at the first click and not updated would show. He gets 2, after MARA's 1, and the two untouched
// rows go on with 3 and 4.
TEST_F(NewCharactersTest, TheLastChoiceOfARowIsSaved)
{
    RecordList<Character> starting = {addCharacter("MARA", "1")};
    auto tomas = addCharacter("TOMAS");
    auto harbourMaster = addCharacter("HARBOUR MASTER");
    auto nell = addCharacter("NELL");
    RecordList<Character> after = {starting.front(), tomas, harbourMaster, nell};
    runner().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        for (auto *cell : dialog->findChildren<NewCharacterCellView *>()) {
            if (cell->lblCharacter->text() == "TOMAS") {
                QTest::mouseClick(cell->radSeries, Qt::LeftButton);
                QTest::mouseClick(cell->radEpisode, Qt::LeftButton);
                QTest::mouseClick(cell->radSeries, Qt::LeftButton);
            }
        }
        EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("NewCharactersWindowController")).isEmpty());
        QTest::mouseClick(dialog->findChild<QPushButton *>("cmdDone"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    document->letUserPickEpisodicForCharactersStartingCharactersForEpisode(after, starting, episode);
    // Fetched by UUID from the production instead of read from `tomas`, to check what was stored.
    EXPECT_EQ(production->getCharacterForUUID(tomas->characterUUID())->episodeUUID(), "");
    EXPECT_EQ(tomas->characterNumber(), "2");
    EXPECT_EQ(harbourMaster->characterNumber(), "3");
    EXPECT_EQ(nell->characterNumber(), "4");
}

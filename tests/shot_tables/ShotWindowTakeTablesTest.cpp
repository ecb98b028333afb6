// The take tables in the shot window: their models, selection, deleting a take and the divider limits.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The order of the fields matters. The day and the scene are made by the builder, so it has to be
// declared before them, and the window comes after all of these so that it is destroyed before the
// records, the clock and the database it works on.
class ShotWindowTakeTables : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day = b.addShootDay(1);
    std::shared_ptr<Scene> scene = b.addScene(QStringLiteral("12"));
    // Time stands still until a test moves this value, which makes the start, end and length of
    // each take exact to the second.
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0));
    std::unique_ptr<ShotWindowController> w;

    // Runs before each test of the fixture, so each begins with scene 12 and its script part, a
    // signed-in participant, camera type A and a slate with one lining column.
    void SetUp() override
    {
        b.addScriptPart(scene, 2, QStringLiteral("He runs."));
        b.signInFirstParticipant();
        b.addCameraType(QStringLiteral("A"), 1);
        openSlate(1);
    }
    // A new window on the day with a new slate of the scene and `cameras` lining columns.
    void openSlate(int cameras)
    {
        // The assignment builds the new window first and then destroys the old one. A test that
        // calls this again after SetUp has to fetch its models, columns and tables from the new
        // window.
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day,
                                                   ShotWindowController::SlateShot);
        // The lambda captures the fixture and reads the clock at each call, so a later change of
        // the field reaches the window. A copy of the time would freeze it at 09:00:00.
        w->setClock([this] { return clock; });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        // addSceneToShot takes no argument, so the number has to be in the field before the call.
        w->tfSHSceneNumber->setText(scene->sceneNumber());
        w->addSceneToShot();
        for (int camera = 0; camera < cameras; ++camera)
            w->addCameraLineCopyingTakes(false);
    }
    // The same call rolls the camera the first time and cuts it the second. The clock moves in
    // between, so rollAndCut(10) at 09:00:00 gives a take that ends at 09:00:10, and a further
    // call starts its take at that same second.
    void rollAndCut(int seconds)
    {
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(seconds);
        // The sheet that follows a cut opens inside rollCamera, so its answer has to be queued
        // before the call.
        ScriptedModalRunner::instance().answer(1);
        w->rollCamera(ShotWindowController::RollTake);
        // Clears the queued answers and the list of alerts asked, so that the next check of
        // askedMessages does not see the sheet of this take.
        ScriptedModalRunner::instance().reset();
    }
    // Another slate of the scene on a day, with takes 1 to `takes`.
    std::shared_ptr<Shot> otherSlate(const QString &slates, const std::shared_ptr<StripBoardDay> &onDay,
                                     int takes)
    {
        auto shot = b.addShot(scene, onDay, slates);
        // With takes at 0 the loop does not run and the shot is left without a take, for tests
        // that add their own numbers.
        for (int n = 1; n <= takes; ++n)
            b.addTake(shot, n);
        return shot;
    }
    // The alert asked next is answered by pressing Escape on it.
    static constexpr int escapeKey = -2;
    // The handler gets the real dialog and presses the key on it, so the result is the button the
    // alert itself ties to Escape and not one the test assumes. If the dialog does not finish, the
    // answer is 0, the same as for a closed alert.
    static void answerWithEscape()
    {
        ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            // The spy has to exist before the key is pressed, as it records only signals sent
            // after it was made. The first argument of finished is the dialog's result code.
            QSignalSpy finished(dialog, &QDialog::finished);
            dialog->show();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return finished.isEmpty() ? 0 : finished.first().first().toInt();
        });
    }
    void typeSlate(const QString &text)
    {
        // Setting the text from code does not make a QLineEdit report the end of an edit, so the
        // handler is called by hand.
        w->tfSHSlates->setText(text);
        w->slateFieldDidEndEditing();
    }
    // The statement must have exactly one placeholder, which gets the UUID of the shot now in the
    // window. The value is read from the database, so it shows what was written and not what the
    // window holds.
    QString stored(const QString &sql)
    {
        return b.db()->scalar(sql, {w->currentShot()->shotUUID()}).toString();
    }
    QString storedSlates() { return stored(QStringLiteral("SELECT Slates FROM tblShot WHERE ShotUUID = ?")); }
    // Slates are kept twice, as text on the shot and as one record for each slate. With a single
    // slate both give the same string, which lets a test compare them with one expected value. No
    // live record gives an empty string.
    QString storedSlateRecords()
    {
        return stored(QStringLiteral(
            "SELECT group_concat(Slate) FROM tblSlate WHERE ShotUUID = ? AND DeletedFlag = 0"));
    }
    // Gives number and displayed number of the live takes, such as "5/5,6/6,7/7", so a renumbering
    // that changes only one of the two columns is seen. The inner select sorts because
    // group_concat joins rows in the order they reach it.
    QString storedTakeNumbers()
    {
        return stored(
            QStringLiteral("SELECT group_concat(TakeNumber || '/' || DisplayTakeNumber) FROM (SELECT "
                           "TakeNumber, DisplayTakeNumber FROM tblTake WHERE ShotUUID = ? AND DeletedFlag "
                           "= 0 ORDER BY TakeNumber)"));
    }
    int shotChanges = 0;
    // Counting starts with this call, so it belongs after the rolls that set a test up. The
    // observer is registered under the window.
    void countShotChanges()
    {
        NotificationCenter::defaultCenter().addObserver(w.get(), KorvaneShotChangedInShotWindowNotification,
                                                        [this](const Notification &) { ++shotChanges; });
    }
    // Lists the alerts since the last reset in the order they were asked, so last() is the most
    // recent one.
    QStringList askedMessages()
    {
        QStringList messages;
        for (const ModalRequest &request : ScriptedModalRunner::instance().asked())
            messages << request.message;
        return messages;
    }
    // Counts live takes of all shots in the database, unlike storedTakeNumbers, which looks at the
    // current shot alone.
    qint64 takes()
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblTake WHERE DeletedFlag = 0"))
            .toLongLong();
    }
};

} // namespace

TEST_F(ShotWindowTakeTables, TablesShowTheTakesAndDeleteTheSelectedOne)
{
    rollAndCut(10);
    rollAndCut(12);
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    ASSERT_GE(w->numberOfRowsInTableView(w->lstTakesThisSlate), 2);
    // A table the window does not know, here a null one, has no rows.
    EXPECT_EQ(w->numberOfRowsInTableView(nullptr), 0);
    EXPECT_EQ(model->rowCount(), w->numberOfRowsInTableView(w->lstTakesThisSlate));
    EXPECT_EQ(model->textAt(0, QStringLiteral("displayTakeNumber")), QStringLiteral("1"));
    EXPECT_EQ(model->textAt(0, QStringLiteral("openShot")), w->currentShot()->slates());

    // On the last row there is a take before it but none after it, which decides the two buttons
    // checked below.
    const int last = model->rowCount() - 1;
    w->lstTakesThisSlate->selectRow(last);
    EXPECT_TRUE(w->cmdTakeDelete->isEnabled());
    EXPECT_TRUE(w->cmdTakePrevious->isEnabled());
    EXPECT_FALSE(w->cmdTakeNext->isEnabled());

    const qint64 before = takes();
    ScriptedModalRunner::instance().answer(1); // NO: nothing changes
    w->takeDelete();
    EXPECT_EQ(takes(), before);
    // The deletion works on the selected row, so the row is selected again in case the refused
    // attempt or a refill has dropped the selection.
    w->lstTakesThisSlate->selectRow(last);
    ScriptedModalRunner::instance().answer(2); // YES
    w->takeDelete();
    EXPECT_EQ(takes(), before - 1);
    ScriptedModalRunner::instance().reset();
}

// The limits come from a static function, so no window is needed. For splitVideo a proposal of 100
// is raised to 181, 300 and 490 stand, and 495 is brought back to 480. splitShotWindow is raised
// to 267, and a splitter of another name keeps even a 5.
TEST(ShotWindowTakeTablesDividers, DividerLimits)
{
    const std::tuple<const char *, double, double> cases[] = {
        {"splitVideo", 485, 485},      {"splitVideo", 490, 490}, {"splitVideo", 495, 480},
        {"splitVideo", 100, 181},      {"splitVideo", 300, 300}, {"splitShotWindow", 100, 267},
        {"splitShotWindow", 400, 400}, {"other", 5, 5},
    };
    for (const auto &[split, proposed, expected] : cases)
        EXPECT_DOUBLE_EQ(ShotWindowController::splitViewConstrainSplitPositionOfSubviewAt(split, proposed, 0),
                         expected)
            << split << " " << proposed;
}

TEST_F(ShotWindowTakeTables, PictureOfTheTakeTables)
{
    // camera A loaded with roll A001 before the first take
    const QString typeA = b.db()->scalar("SELECT CameraTypeUUID FROM tblCameraType LIMIT 1").toString();
    w->updateCameraRollForCameraTypeUUID(b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setCameraTypeUUID(typeA);
        r.setRollNumber(QStringLiteral("A001"));
    }),
                                         typeA);
    rollAndCut(41);
    rollAndCut(38);
    rollAndCut(44);
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    // The editing calls of the model take a cell's identifier string and not an index. This asks
    // the model for it by row and column name, so the test does not depend on how the string is
    // built or on the order of the columns.
    auto cell = [&](int row, const char *column) {
        return model->index(row, model->columnWithIdentifier(QString::fromLatin1(column)))
            .data(TakeTableModel::CellIdentifierRole)
            .toString();
    };
    EXPECT_TRUE(model->comboBoxSelectionDidChange(cell(1, "clipStatus"), 1)); // circled
    EXPECT_TRUE(model->checkBoxChanged(cell(2, "mos"), true));
    model->controlTextDidEndEditing(cell(0, "soundRoll"), QStringLiteral("S001"));
    model->controlTextDidEndEditing(cell(1, "cameraRoll"), QStringLiteral("A002"));
    // The take is left rolling while the picture is saved, so that the state shows in it.
    w->rollCamera(ShotWindowController::RollTake); // a rolling take
    w->window()->resize(1400, 800);
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotWindowController-takeTables")).isEmpty());
    // The open take is cut after the picture, so the window is not torn down in the middle of a
    // roll.
    clock = clock.addSecs(20);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
    ScriptedModalRunner::instance().reset();
}

TEST_F(ShotWindowTakeTables, ChangingTheSlateAsksAndOnlyYesChangesIt)
{
    rollAndCut(10);
    const QString before = storedSlates();
    ASSERT_FALSE(before.isEmpty());
    // Comes after the roll and cut, whose own notices would otherwise be added to the total
    // checked at the end.
    countShotChanges();
    struct Case {
        const char *typed;
        int answer; // to "change the shot's slate?", -1 for no question
        const char *slates;
        const char *message;
    };
    // A closed alert (0) and NO (1) keep the slate; YES (2) and Escape (pressed on the alert, which gives it
    // to YES) change it; an empty slate and the same slate in another case ask nothing.
    const Case cases[] = {{"", -1, nullptr, "MESSAGE137"},   {"14", 0, nullptr, "MESSAGE137A"},
                          {"14", 1, nullptr, "MESSAGE137A"}, {"14a", 2, "14A", "MESSAGE137A"},
                          {"14a", -1, "14A", nullptr},       {"15", escapeKey, "15", "MESSAGE137A"}};
    // The rows run one after another on the same window, so their order counts. The first three
    // leave the old slate in place, the fourth stores 14A, the fifth types that same slate in
    // lower case and the last moves on to 15.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedModalRunner::instance().reset();
        // An empty slate has the answer -1 but still brings up an alert, so it gets a 1 to close
        // it. The second 14a has neither an answer nor a message, and nothing is queued for it.
        if (c.answer == escapeKey)
            answerWithEscape();
        else if (c.answer >= 0 || c.message)
            ScriptedModalRunner::instance().answer(c.answer >= 0 ? c.answer : 1);
        typeSlate(QString::fromLatin1(c.typed));
        // A null slates entry means the slate the test began with. That holds only for rows ahead
        // of the first change; a later row has to name its slate, as the fifth does.
        const QString expected = c.slates ? QString::fromLatin1(c.slates) : before;
        // The shot's text, its slate record and the field must agree after each row. After a
        // refusal the field has to drop the typed text, and after a change it shows the stored
        // upper-case form, 14A for 14a.
        EXPECT_EQ(storedSlates(), expected);
        EXPECT_EQ(storedSlateRecords(), expected);
        EXPECT_EQ(w->tfSHSlates->text(), expected);
        EXPECT_EQ(askedMessages(),
                  c.message ? QStringList{localized(QString::fromLatin1(c.message))} : QStringList{});
    }
    // Two rows change the slate, to 14A and to 15. Refusals, the empty entry and the repeat in
    // another case must post nothing.
    EXPECT_EQ(shotChanges, 2);
    ScriptedModalRunner::instance().reset();
}

TEST_F(ShotWindowTakeTables, ASlateOfTheSameDayIsRefusedAndAnEarlierDaysIsContinuedOnlyOnYes)
{
    rollAndCut(10);
    rollAndCut(10);
    rollAndCut(10); // takes 1, 2, 3
    const QString before = storedSlates();
    otherSlate(QStringLiteral("30"), day, 2);
    // Day 0 comes before the window's day 1, which makes 7 an earlier day's slate, while 30
    // belongs to the same day. Slate 7 has four takes, and the renumbering below goes on from that
    // number.
    otherSlate(QStringLiteral("7"), b.addShootDay(0), 4);

    // Answers are used in the order they are queued, and two alerts follow each other here: the
    // general question about changing the slate, then the refusal.
    ScriptedModalRunner::instance().answer(2); // change it
    ScriptedModalRunner::instance().answer(1); // the same day's slate: OK
    typeSlate(QStringLiteral("30"));
    EXPECT_EQ(storedSlates(), before);
    EXPECT_EQ(w->tfSHSlates->text(), before);
    EXPECT_EQ(askedMessages().last(), localized(QStringLiteral("MESSAGE138")));

    // NO, and a closed alert, to continuing an earlier day's slate propose a free slate of the day and store
    // nothing
    for (int answer : {1, 0}) {
        // Without the reset, an answer left over or an alert from the round before would be mixed
        // into this one.
        ScriptedModalRunner::instance().reset();
        ScriptedModalRunner::instance().answer(2);
        ScriptedModalRunner::instance().answer(answer);
        typeSlate(QStringLiteral("7"));
        EXPECT_EQ(askedMessages().last(), localized(QStringLiteral("SHOTUSEDONPREVDAY")));
        // The first question was answered with YES, yet nothing may be stored until the second one
        // is settled as well.
        EXPECT_EQ(storedSlates(), before);
        // The field now holds a proposal that differs from what is stored. It has to be free in
        // the whole episode, not just on this day, or accepting it would bring up the same
        // question again.
        const QString proposal = w->tfSHSlates->text();
        EXPECT_FALSE(b.production()->slateExistsInEpisodeUUID(proposal, w->currentShot()->episodeUUID()))
            << proposal.toStdString();
        EXPECT_EQ(storedTakeNumbers(), "1/1,2/2,3/3");
    }
    // YES, and Escape, which the alert gives to YES, number the shot's takes on after the slate's highest,
    // in order
    ScriptedModalRunner::instance().reset();
    // The plain answer goes to the first question and the Escape handler to the second, as they
    // are queued in that order.
    ScriptedModalRunner::instance().answer(2);
    answerWithEscape();
    typeSlate(QStringLiteral("7"));
    EXPECT_EQ(storedSlates(), "7");
    // The highest take of slate 7 is 4, so the shot's takes 1, 2 and 3 become 5, 6 and 7. Both the
    // number and the displayed number move.
    EXPECT_EQ(storedTakeNumbers(), "5/5,6/6,7/7");
    // The open window has to follow the renumbering too: the take field and the table below would
    // otherwise go on showing the old numbers.
    EXPECT_EQ(w->tfSHTake->text(), QString::number(w->currentTake()->takeNumber()));
    auto *model = w->takeTableModel(1);
    EXPECT_EQ(model->textAt(0, QStringLiteral("displayTakeNumber")), "5");

    // a slate no other shot has numbers them from 1 again
    ScriptedModalRunner::instance().reset();
    // One answer is enough here, because a slate that no shot uses brings up only the question
    // about the change.
    ScriptedModalRunner::instance().answer(2);
    typeSlate(QStringLiteral("40"));
    EXPECT_EQ(storedSlates(), "40");
    // The takes go from 5, 6 and 7 back to 1, 2 and 3, so the numbers are worked out afresh from
    // the new slate and not added to the ones in use.
    EXPECT_EQ(storedTakeNumbers(), "1/1,2/2,3/3");
    ScriptedModalRunner::instance().reset();
}

TEST_F(ShotWindowTakeTables, SceneNumberAndWildTrackFields)
{
    // Taken before any entry, so that the check after 21a shows one new link and also that the two
    // refused numbers left none behind.
    const qint64 links =
        b.db()->scalar("SELECT count(*) FROM tblShotScene WHERE DeletedFlag = 0").toLongLong();
    auto omitted = b.addScene(QStringLiteral("20"));
    // Scene 20 exists but is not included, which is a different refusal from scene 99, which does
    // not exist. The flag has to be saved to reach the database.
    omitted->setIncludedFlag(false);
    omitted->save();
    for (const char *number : {"99", "20"}) {
        ScriptedModalRunner::instance().reset();
        ScriptedModalRunner::instance().answer(1);
        w->tfSHSceneNumber->setText(QString::fromLatin1(number));
        w->sceneNumberDidEndEditing();
        EXPECT_EQ(askedMessages(), QStringList{localized(QString::fromLatin1(
                                       QByteArray(number) == "99" ? "MESSAGE1017" : "MESSAGE1017A"))});
        // A refused number is removed from the field, so it cannot be taken for a scene of the
        // shot.
        EXPECT_TRUE(w->tfSHSceneNumber->text().isEmpty());
    }
    ScriptedModalRunner::instance().reset();
    b.addScriptPart(b.addScene(QStringLiteral("21A")), 2, QStringLiteral("He runs."));
    // Typed in lower case, the number still finds scene 21A. The shot then has two scenes, 12 from
    // SetUp and this one.
    w->tfSHSceneNumber->setText(QStringLiteral("21a"));
    w->sceneNumberDidEndEditing();
    EXPECT_EQ(b.db()->scalar("SELECT count(*) FROM tblShotScene WHERE DeletedFlag = 0").toLongLong(),
              links + 1);
    EXPECT_EQ(w->scenesInShot().size(), 2);

    // A second window of the wild track kind, open beside the fixture's own. It has its own
    // current shot, and the query below reads that one.
    ShotWindowController wild(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                              ShotWindowController::WildTrackShot);
    wild.tfWildTrackDescription->setText(QStringLiteral("Rain on the roof"));
    wild.wildTrackDescriptionDidEndEditing();
    EXPECT_EQ(
        b.db()
            ->scalar("SELECT Description FROM tblShot WHERE ShotUUID = ?", {wild.currentShot()->shotUUID()})
            .toString(),
        "Rain on the roof");
}

TEST_F(ShotWindowTakeTables, ATypedValueIsAddedToItsListOnlyOnYes)
{
    rollAndCut(10);
    auto *model = w->takeTableModel(1);
    const QString cell = model->index(0, model->columnWithIdentifier(QStringLiteral("fOrTStop")))
                             .data(TakeTableModel::CellIdentifierRole)
                             .toString();
    // The answer has to be queued before the edit. The question is not asked inside setData but
    // when events are next processed, so without processEvents the checks would run before the
    // alert appeared.
    const auto type = [&](int answer) {
        ScriptedModalRunner::instance().reset();
        ScriptedModalRunner::instance().answer(answer);
        model->setData(model->index(0, model->columnWithIdentifier(QStringLiteral("fOrTStop"))), "5.6",
                       TakeTableModel::TypedTextRole);
        QCoreApplication::processEvents(); // asked once the editor has closed
    };
    int added = 0;
    // The observer is in place before the two refusals, so the total of 1 after YES also shows
    // that neither of them announced a new value.
    NotificationCenter::defaultCenter().addObserver(w.get(), FOrTStopTypeAddedNotification,
                                                    [&](const Notification &) { ++added; });
    // The number of a button depends on the alert. Here NO is 2 and YES is 1, while in the alert
    // for deleting a take it is the other way round.
    for (int answer : {2, 0}) { // NO, Escape
        type(answer);
        EXPECT_EQ(askedMessages(), QStringList{"5.6 is not in the list. Would you like to add it?"});
        EXPECT_EQ(b.db()->scalar("SELECT count(*) FROM tblFOrTStopType WHERE Title = '5.6'").toLongLong(), 0);
    }
    type(1);
    EXPECT_EQ(added, 1);
    const QString uuid =
        b.db()->scalar("SELECT FOrTStopTypeUUID FROM tblFOrTStopType WHERE Title = '5.6'").toString();
    ASSERT_FALSE(uuid.isEmpty());
    const auto row = w->takesThisSlate().front();
    // The camera setting refers to the list entry by its UUID, so the new entry and the take's
    // setting both have to be written for this to match.
    EXPECT_EQ(b.db()
                  ->scalar("SELECT FOrTStopTypeUUID FROM tblCameraSetting WHERE CameraSettingUUID = ?",
                           {row->cameraSetting->cameraSettingUUID()})
                  .toString(),
              uuid);
    EXPECT_EQ(model->textAt(0, QStringLiteral("fOrTStop")), "5.6");
    // typed again: it is in the list now, nothing is asked
    type(1);
    EXPECT_TRUE(askedMessages().isEmpty());
    ScriptedModalRunner::instance().reset();
}

TEST_F(ShotWindowTakeTables, SelectingRowsUpdatesTheScenesButtonsAndTheOtherSlatesLabel)
{
    b.addScriptPart(b.addScene(QStringLiteral("13")), 2, QStringLiteral("He runs."));
    w->tfSHSceneNumber->setText(QStringLiteral("13"));
    w->sceneNumberDidEndEditing();
    ASSERT_EQ(w->scenesInShot().size(), 2);
    struct Case {
        int row;
        bool remove, up, down;
    };
    // With two scenes the first can only move down and the second only up. Either can be removed,
    // and with no selection all three buttons are off.
    for (const Case &c :
         {Case{0, true, false, true}, Case{1, true, true, false}, Case{-1, false, false, false}}) {
        SCOPED_TRACE(c.row);
        if (c.row < 0)
            w->lstScenesInShot->clearSelection();
        else
            w->lstScenesInShot->selectRow(c.row);
        EXPECT_EQ(w->cmdShotSceneRemove->isEnabled(), c.remove);
        EXPECT_EQ(w->cmdShotSceneUp->isEnabled(), c.up);
        EXPECT_EQ(w->cmdShotSceneDown->isEnabled(), c.down);
    }
    auto other = otherSlate(QStringLiteral("8B"), day, 0);
    // The take is given the number 3 though it is the shot's only one, so the label can get its 3
    // only from the take number and not from a count or a row.
    auto take = b.addTake(other, 3);
    b.addClip(take);
    // The records were added through the builder and not through the window, so the table of other
    // slates has to be filled again before a row can be selected.
    w->fillOtherSlates();
    ASSERT_GE(w->otherSlates().size(), 1);
    w->lstOtherSlates->selectRow(0);
    ASSERT_TRUE(w->lblSelectedSlate);
    EXPECT_EQ(w->lblSelectedSlate->text(), "8B: 3");
}

TEST_F(ShotWindowTakeTables, PictureOfTheOtherSlates)
{
    rollAndCut(35);
    rollAndCut(41);
    // Earlier slates of the scene: 10 on camera A and B, 11 and 11A on camera A, circled and MOS takes among
    // them, a roll change on 11A.
    const QString typeA = b.db()->scalar("SELECT CameraTypeUUID FROM tblCameraType LIMIT 1").toString();
    const QString typeB = b.addCameraType(QStringLiteral("B"), 2)->cameraTypeUUID();
    auto roll = [&](const QString &type, const QString &number) {
        return b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(type);
            r.setRollNumber(number);
        });
    };
    const auto a001 = roll(typeA, "A001"), a002 = roll(typeA, "A002"), b001 = roll(typeB, "B001");
    // Runs on through all slates and cameras, so each clip of the picture gets a number of its
    // own.
    int clipNumber = 1;
    // Builds one slate with a clip for each camera and take. The number of statuses is the number
    // of takes, and status n - 1 belongs to take n on each of the cameras.
    const auto slate = [&](const QString &slates,
                           const QList<std::pair<QString, std::shared_ptr<CameraRoll>>> &cameras,
                           const QStringList &statuses, const QString &lens, const QString &description) {
        auto shot = b.addShot(scene, day, slates);
        for (const auto &[type, cameraRoll] : cameras) {
            auto camera = b.insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeUUID(type);
                c.setCameraTypeTitle(type == typeA ? QStringLiteral("A") : QStringLiteral("B"));
            });
            auto setting = b.insert<CameraSetting>([&](CameraSetting &s) {
                s.setCameraUUID(camera->cameraUUID());
                // The lens passed in is for camera A; camera B has 85mm throughout.
                s.setLens(type == typeA ? lens : QStringLiteral("85mm"));
                s.setShotDescription(description);
            });
            for (int n = 1; n <= statuses.size(); ++n) {
                // The second camera meets the takes the first one made, so a take is looked up
                // before it is added. Slate 10 thus has three takes with two clips each and not
                // six takes.
                auto take =
                    b.db()->scalar("SELECT TakeUUID FROM tblTake WHERE ShotUUID = ? AND TakeNumber = ?",
                                   {shot->shotUUID(), n});
                const QString takeUUID = take.isNull() ? b.addTake(shot, n)->takeUUID() : take.toString();
                // A clip reaches its lens and description through this link between take and
                // setting, so the link has to be inserted before the clip that names it.
                auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                    l.setTakeUUID(takeUUID);
                    l.setCameraSettingUUID(setting->cameraSettingUUID());
                });
                const auto rollOfTake = (slates == "11A" && n == 3) ? a002 : cameraRoll;
                b.insert<Clip>([&](Clip &c) {
                    c.setTakeUUID(takeUUID);
                    c.setCameraUUID(camera->cameraUUID());
                    c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                    const QString status = statuses.at(n - 1);
                    // MOS is no clip status but a shorthand of this test: it becomes an Active
                    // clip with the MOS flag set and no sound roll.
                    c.setClipStatus(status == "MOS" ? QStringLiteral("Active") : status);
                    c.setMOSFlag(status == "MOS");
                    c.setSoundRoll(status == "MOS" ? QString() : QStringLiteral("S003"));
                    // The lengths grow with the take number: 37 for take 1, 44 for take 2, 51 for
                    // take 3.
                    c.setRecordedTime(30 + 7 * n);
                    c.setCameraRollUUID(rollOfTake->cameraRollUUID());
                    c.setClipNumber(QString::number(clipNumber++));
                    c.setTakeComplete(true);
                    // clipNumber has already been raised above, so the first clip has n = 1 and
                    // clipNumber = 2 and starts at 08:15. The largest minute reached with the
                    // slates below is 33; with many more clips the sum would pass 59 and no longer
                    // be a time.
                    c.setStartDateTime(QStringLiteral("01/05/2026 08:%1:00")
                                           .arg(10 + n * 3 + clipNumber, 2, 10, QLatin1Char('0')));
                });
            }
        }
    };
    slate("10", {{typeA, a001}, {typeB, b001}}, {"Active", "Circle", "Hold"}, "32mm",
          "Wide, both at the bar");
    slate("11", {{typeA, a001}}, {"Active", "MOS", "Circle", "Active"}, "50mm", "Over Anna onto Ben");
    slate("11A", {{typeA, a001}}, {"Ignore", "Active", "Circle"}, "75mm", "Ben's close-up");
    w->fillOtherSlates();
    // The table has a row for each clip, and the slates built here have 6, 4 and 3 of them.
    ASSERT_GE(w->otherSlates().size(), 12);
    w->window()->resize(1400, 1080);
    // Rows count from 0. Slate 10 takes rows 0 to 5 with its two cameras, so slate 11 begins at
    // row 6 and row 7 is its take 2.
    w->lstOtherSlates->selectRow(7);
    ASSERT_TRUE(w->lblSelectedSlate);
    EXPECT_EQ(w->lblSelectedSlate->text(), "11: 2");
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotWindowController-otherSlates")).isEmpty());
}

TEST_F(ShotWindowTakeTables, TheLatestTakesCopyBecomesItsLiningColumnsSettingAndSelectionPicksTheTakesLine)
{
    rollAndCut(10);
    rollAndCut(12);
    auto *model = w->takeTableModel(1);
    const auto &columns = w->shotScriptViewController()->cameraLineViews();
    ASSERT_EQ(columns.size(), 1);
    const qsizetype last = w->takesThisSlate().size() - 1;
    const auto row = w->takesThisSlate().at(last);
    ASSERT_TRUE(row->cameraSetting);
    // Kept to tell afterwards whether the edit changed this setting in place or gave the take
    // another one.
    const QString before = row->cameraSetting->cameraSettingUUID();
    EXPECT_TRUE(model->controlTextDidEndEditing(
        model->index(int(last), model->columnWithIdentifier(QStringLiteral("lens")))
            .data(TakeTableModel::CellIdentifierRole)
            .toString(),
        QStringLiteral("85mm")));
    // the next take carries the edit: the column holds the setting the latest take now uses
    ASSERT_TRUE(columns.front()->cameraSetting());
    // The column and the row must point to the same setting after the edit. A column left on the
    // old setting would hand the old lens to whatever is rolled next.
    EXPECT_EQ(columns.front()->cameraSetting()->cameraSettingUUID(), row->cameraSetting->cameraSettingUUID());
    EXPECT_EQ(columns.front()->cameraSetting()->lens(), QStringLiteral("85mm"));
    // Which way the edit goes depends on sharing. If another take uses the old setting, changing
    // it in place would alter that take as well, so the latest take must have a new UUID. If none
    // does, either outcome is accepted.
    if (b.production()->takeCameraSettingUUIDUsedInTakeOtherThan(before, row->take->takeUUID())) {
        EXPECT_NE(row->cameraSetting->cameraSettingUUID(), before); // shared: the latest take got a copy
    }

    // each take's own line when it has one, else the camera's line tied to no take
    const auto firstTake = w->takesThisSlate().front()->take;
    // Row 0 is the older take, so the column has to move away from the line of the latest one.
    w->lstTakesThisSlate->selectRow(0);
    ASSERT_TRUE(columns.front()->cameraLine());
    const QString lineTake = columns.front()->cameraLine()->takeUUID();
    EXPECT_TRUE(lineTake == firstTake->takeUUID() || lineTake.isEmpty()) << lineTake.toStdString();
}

TEST_F(ShotWindowTakeTables, AClipChangedElsewhereIsRedrawnInTheTakeTable)
{
    rollAndCut(10);
    auto *model = w->takeTableModel(1);
    QSignalSpy redrawn(model, &QAbstractItemModel::dataChanged);
    const auto row = w->takesThisSlate().front();
    // Stands in for a change made in some other window: the notice carries the row and the name of
    // the changed column, and the model has to find the cell from these two.
    NotificationCenter::defaultCenter().post(
        CompleteClipChangedNotification, std::any(),
        {{CompleteClipChangedKey, QVariant::fromValue(row)}, {CompleteClipColumnChangedKey, "clipNumber"}});
    ASSERT_GE(redrawn.count(), 1);
    // The first argument of dataChanged is the top left cell of the changed area. The last signal
    // is taken because more than one may be sent.
    const auto from = redrawn.last().at(0).value<QModelIndex>();
    EXPECT_EQ(from.row(), 0);
    EXPECT_EQ(from.column(), model->columnWithIdentifier(QStringLiteral("clipNumber")));
}

// The row the user selected stays selected while the table is worked out again: a roll and its cut, and the
// sound-roll and MOS edits that move the roll markers.
TEST_F(ShotWindowTakeTables, TheSelectedRowStaysSelectedThroughRollsCutsAndRollEdits)
{
    rollAndCut(10);
    rollAndCut(12);
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->rowCount(), 2);
    w->lstTakesThisSlate->selectRow(0);
    // The clip is remembered by its UUID, since the same row number could hold a different clip
    // once the table has been worked out again.
    const QString first = w->takesThisSlate().at(0)->clip->clipUUID();
    // Answers with the clip behind the selected row. An empty string stands for no selection, or
    // for a row past the end of the takes, so a lost selection fails the comparison and does not
    // read outside the list.
    const auto selectedClip = [&] {
        const QModelIndexList rows = w->lstTakesThisSlate->selectionModel()->selectedRows();
        if (rows.isEmpty() || rows.first().row() >= w->takesThisSlate().size())
            return QString();
        return w->takesThisSlate().at(rows.first().row())->clip->clipUUID();
    };
    const auto cell = [&](int row, const char *column) {
        return model->index(row, model->columnWithIdentifier(QString::fromLatin1(column)));
    };
    // The edit is made in row 1 while row 0 is selected, so a selection that follows the edited
    // cell would be noticed.
    EXPECT_TRUE(model->setData(cell(1, "soundRoll"), QStringLiteral("S7")));
    EXPECT_EQ(selectedClip(), first) << "sound roll";
    EXPECT_TRUE(model->setData(cell(0, "mos"), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(selectedClip(), first) << "MOS";
    // A roll moves the window to the new take's row; the cut keeps it there.
    w->rollCamera(ShotWindowController::RollTake);
    ASSERT_EQ(model->rowCount(), 3);
    // Two takes are there already, so the one now rolling is at row 2. Its UUID is read while it
    // rolls and has to match again after the cut.
    const QString rolled = w->takesThisSlate().at(2)->clip->clipUUID();
    EXPECT_EQ(selectedClip(), rolled) << "roll";
    clock = clock.addSecs(8);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
    ScriptedModalRunner::instance().reset();
    EXPECT_EQ(selectedClip(), rolled) << "cut";
    EXPECT_TRUE(w->cmdTakeDelete->isEnabled());
    EXPECT_TRUE(w->cmdTakePrevious->isEnabled());
}

TEST_F(ShotWindowTakeTables, RollsAndCutsThroughTheButtonShowTheirRowsAsAFillDoesAndStoreThem)
{
    // A window opened on a day with three camera types, one column each.
    b.addCameraType(QStringLiteral("B"), 2);
    b.addCameraType(QStringLiteral("C"), 3);
    // The window from SetUp was opened with one camera type and one column, so a new one is opened
    // now that B and C exist.
    openSlate(3);
    const auto columns = w->shotScriptViewController()->cameraLineViews();
    ASSERT_EQ(columns.size(), 3);
    // A roll belongs to a camera type, so it takes the type of the column's own camera before the
    // column is given it.
    const auto roll = [&](CameraLineViewController *column, const QString &number) {
        auto r = b.insert<CameraRoll>([&](CameraRoll &cr) {
            cr.setCameraTypeUUID(column->camera()->cameraTypeUUID());
            cr.setRollNumber(number);
        });
        column->setCameraRoll(r);
    };
    // The third column is left without a camera roll on purpose; its clips test the case of an
    // empty roll number in the table and in the file.
    roll(columns.at(0), QStringLiteral("A001"));
    roll(columns.at(1), QStringLiteral("B001"));
    for (CameraLineViewController *column : columns)
        column->setSoundRoll(QStringLiteral("S1"));
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    const QStringList &identifiers = TakeTableModel::takeColumnIdentifiers();
    // Every cell of the slate's table as a table filled afresh with the window's rows shows it, and the
    // selected row.
    const auto expectAsFilled = [&](const std::string &step, int selectedRow) {
        SCOPED_TRACE(step);
        // A second model over the window's own rows, filled in one go, serves as the reference.
        // The window's table is updated step by step as takes roll and cut, and any cell it failed
        // to refresh shows up as a difference. The cast is needed because the constructor takes a
        // pointer to a list that is not const.
        TakeTableModel filled(1, const_cast<RecordList<CompleteClip> *>(&w->takesThisSlate()),
                              b.production().get(), nullptr);
        filled.setColumnIdentifiers(identifiers);
        filled.setEditRights(true);
        // The reference gets the same lookup lists as the window's model, so that a difference can
        // only come from the rows.
        for (const TakeTableModel::LookupColumn &lookup : TakeTableModel::lookupColumns())
            filled.setLookupItems(lookup.column, model->lookupItems(lookup.column));
        filled.reload();
        // The loops below use one row number for both models, so equal counts are a condition. A
        // failed ASSERT leaves only this lambda, and the test goes on with the next step.
        ASSERT_EQ(model->rowCount(), filled.rowCount());
        for (int row = 0; row < model->rowCount(); ++row)
            for (const QString &column : identifiers) {
                if (column == QLatin1String("showPhotos"))
                    continue; // no photo folders here: the filled table has no photo states to ask
                EXPECT_EQ(model->textAt(row, column), filled.textAt(row, column))
                    << row << " " << column.toStdString();
                EXPECT_EQ(model->paintAt(row, column), filled.paintAt(row, column))
                    << row << " " << column.toStdString();
            }
        const QModelIndexList selected = w->lstTakesThisSlate->selectionModel()->selectedRows();
        EXPECT_EQ(selected.isEmpty() ? -1 : selected.first().row(), selectedRow);
    };
    const auto rollAndCutByButton = [&](int seconds, const std::string &step) {
        // Goes through the button and not through rollCamera, so the button's connection is tested
        // along with the rest.
        w->cmdRollTake->click();
        // a new take's first row is selected as it rolls; the slate's first take was there unselected
        const int selected = model->rowCount() > 3 ? model->rowCount() - 3 : -1;
        // Each take adds three rows, so take 2 selects row 6 - 3 = 3 and take 4 row 12 - 3 = 9.
        // After the cut the same row must still be selected.
        expectAsFilled(step + " rolling", selected);
        clock = clock.addSecs(seconds);
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->cmdRollTake->click();
        ScriptedModalRunner::instance().reset();
        expectAsFilled(step + " cut", selected);
        // The pause separates one cut from the next roll: take 1 ends at 09:00:10 and take 2
        // starts at 09:00:40.
        clock = clock.addSecs(30);
    };
    // The change log already has rows from setting up the window and rolls A001 and B001. Only
    // rows above this mark are counted later; an empty log gives 0.
    const qint64 logBefore =
        b.db()->scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM tblDataChangeLog")).toLongLong();
    rollAndCutByButton(10, "take 1");
    rollAndCutByButton(12, "take 2: the rolls go on");
    // Changed between takes 2 and 3 and after the log mark, so this roll is the single new camera
    // roll in the expected log.
    roll(columns.at(0), QStringLiteral("A002"));
    columns.at(2)->setSoundRoll(QStringLiteral("S2"));
    rollAndCutByButton(9, "take 3: a new roll on A, a new sound roll on C");
    rollAndCutByButton(11, "take 4");
    ASSERT_EQ(model->rowCount(), 12);

    // What the user reads on take 3's rows: its number, A's new roll marked where it starts, C's new sound
    // roll marked, B's roll going on unmarked.
    int a3 = -1;
    // Takes 3 and 4 both use A002. The search stops at the first row, which is where the new roll
    // starts and so where the marker belongs.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->textAt(row, QStringLiteral("cameraRoll")) == QLatin1String("A002")) {
            a3 = row;
            break;
        }
    ASSERT_GE(a3, 0);
    const auto cell = [&](int row, const char *column) {
        return model->textAt(row, QString::fromLatin1(column));
    };
    const auto background = [&](int row, const char *column) {
        return model->paintAt(row, QString::fromLatin1(column)).background;
    };
    EXPECT_EQ(cell(a3, "displayTakeNumber"), "3");
    EXPECT_EQ(background(a3, "cameraRoll"), namedColor(korvaneOrange));

    // The file holds each take's clips as rolled and cut, and a change-log row for each write.
    QStringList stored;
    // The camera roll is fetched with a left join and a default, because camera C has none and its
    // clips would otherwise drop out of the result. Sorting by take and camera title gives the
    // order of the expected list.
    Statement rows = b.db()->prepare(QStringLiteral(
        "SELECT t.DisplayTakeNumber, t.StartDateTime, t.EndDateTime, m.CameraTypeTitle, c.ClipNumber, "
        "coalesce(r.RollNumber, ''), c.SoundRoll, c.StartDateTime, c.EndDateTime, c.RecordedTime, "
        "c.ClipStatus FROM tblClip c JOIN tblTake t ON t.TakeUUID = c.TakeUUID JOIN tblCamera m ON "
        "m.CameraUUID = c.CameraUUID LEFT JOIN tblCameraRoll r ON r.CameraRollUUID = c.CameraRollUUID "
        "WHERE c.DeletedFlag = 0 AND t.ShotUUID = ? ORDER BY t.TakeNumber, m.CameraTypeTitle"));
    rows.bindText(1, w->currentShot()->shotUUID());
    while (rows.step()) {
        QStringList values;
        for (int column = 0; column < rows.columnCount(); ++column)
            values << rows.text(column);
        stored << values.join(QLatin1Char('|'));
    }
    // One line for each kind of write, table and column with its number of rows. A write made
    // twice, or one that is not needed, changes a count even when the final values in the tables
    // are right.
    Statement log = b.db()->prepare(QStringLiteral(
        "SELECT ChangeType || ' ' || TableName || ' ' || ColumnName || ' ' || count(*) FROM tblDataChangeLog "
        "WHERE rowid > ? GROUP BY ChangeType, TableName, ColumnName ORDER BY ChangeType, TableName, "
        "ColumnName"));
    log.bind(1, logBefore);
    while (log.step())
        stored << log.text(0);
    // Each expected row is a take part, the camera's own values and a clip part. Take 3, for
    // example, starts at 09:00:52 plus 30 seconds, which is 09:01:22, and ends 9 seconds later.
    const QString t1 = QStringLiteral("1|01/05/2026 09:00:00|01/05/2026 09:00:10|"),
                  c1 = QStringLiteral("|01/05/2026 09:00:00|01/05/2026 09:00:10|10.0|Active");
    const QString t2 = QStringLiteral("2|01/05/2026 09:00:40|01/05/2026 09:00:52|"),
                  c2 = QStringLiteral("|01/05/2026 09:00:40|01/05/2026 09:00:52|12.0|Active");
    const QString t3 = QStringLiteral("3|01/05/2026 09:01:22|01/05/2026 09:01:31|"),
                  c3 = QStringLiteral("|01/05/2026 09:01:22|01/05/2026 09:01:31|9.0|Active");
    const QString t4 = QStringLiteral("4|01/05/2026 09:02:01|01/05/2026 09:02:12|"),
                  c4 = QStringLiteral("|01/05/2026 09:02:01|01/05/2026 09:02:12|11.0|Active");
    // Clip numbers go on through a change of roll, so A has clip 3 on A002. Twelve clips are four
    // takes on three cameras; only nine are inserted, as the first three came with the slate, and
    // eight get a camera roll because C has none.
    const QStringList expected{
        t1 + "A|1|A001|S1" + c1, t1 + "B|1|B001|S1" + c1, t1 + "C|1||S1" + c1, t2 + "A|2|A001|S1" + c2,
        t2 + "B|2|B001|S1" + c2, t2 + "C|2||S1" + c2, t3 + "A|3|A002|S1" + c3, t3 + "B|3|B001|S1" + c3,
        t3 + "C|3||S2" + c3, t4 + "A|4|A002|S1" + c4, t4 + "B|4|B001|S1" + c4, t4 + "C|4||S2" + c4,
        // takes 2 to 4 made by the rolls (take 1 came with the slate), every clip stamped and cut; the
        // roll A002, the settings used, the slate proposed and the day's first shot
        "I tblCameraRoll  1", "I tblClip  9", "I tblTake  3", "I tblTakeCameraSetting  9",
        "U tblCameraSetting LastUsedInTake 3", "U tblClip CameraRollUUID 8", "U tblClip ClipNumber 12",
        "U tblClip EndDateTime 12", "U tblClip RecordedTime 12", "U tblClip SoundRoll 12",
        "U tblClip StartDateTime 12", "U tblShot Slates 1", "U tblSlate Slate 1",
        "U tblStripBoardDay FirstShotTime 1", "U tblTake EndDateTime 4", "U tblTake StartDateTime 4"};
    // Joined with line breaks, a mismatch is shown as a difference line by line and not as two
    // long lists.
    EXPECT_EQ(stored.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ShotWindowTakeTables, TheCutBringsTheRolledTakesRowBackIntoViewAfterTheUserScrolledAway)
{
    // Forty takes make the table much longer than the window is high, so the first and the last
    // row cannot be in view together.
    for (int take = 0; take < 40; ++take)
        rollAndCut(5);
    w->window()->resize(1280, 800);
    w->window()->show();
    QTableView *table = w->lstTakesThisSlate;
    w->cmdRollTake->click();
    // Layout and scrolling may wait for the event loop, so events are processed before positions
    // are read.
    QCoreApplication::processEvents();
    const int rolled = table->model()->rowCount() - 1;
    // value(0) gives an invalid index with row -1 when nothing is selected, so the check fails and
    // does not crash.
    ASSERT_EQ(table->selectionModel()->selectedRows().value(0).row(), rolled);
    // the user looks at the first takes while take 41 rolls
    table->scrollToTop();
    QCoreApplication::processEvents();
    // visualRect is given in viewport coordinates, so a row scrolled out of view has a rectangle
    // that does not meet the viewport's.
    const auto shown = [&] {
        const QModelIndex first = table->model()->index(rolled, 0);
        return table->viewport()->rect().intersects(table->visualRect(first));
    };
    // The row has to be out of view first, or the check after the cut would prove nothing.
    ASSERT_FALSE(shown());
    clock = clock.addSecs(6);
    ScriptedModalRunner::instance().answer(1);
    w->cmdRollTake->click();
    ScriptedModalRunner::instance().reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown());
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), rolled);
    EXPECT_EQ(
        qobject_cast<TakeTableModel *>(table->model())->textAt(rolled, QStringLiteral("displayTakeNumber")),
        QStringLiteral("41"));
}

namespace {
// Drags a splitter's only divider to a position along its axis; answers where the first pane ends.
int dragDivider(QSplitter *splitter, int to)
{
    // Qt gives each pane a handle on its leading side and keeps handle 0 hidden, so the divider
    // between two panes is handle 1.
    QSplitterHandle *handle = splitter->handle(1);
    const bool across = splitter->orientation() == Qt::Horizontal;
    const QPoint from = handle->rect().center();
    // The target is given in the splitter's coordinates and a mouse event needs the handle's own,
    // hence the mapping. Only the coordinate along the axis changes: x for a horizontal splitter
    // and y for a vertical one.
    const QPoint at = handle->mapFromParent(across ? QPoint(to, handle->geometry().center().y())
                                                   : QPoint(handle->geometry().center().x(), to));
    // The events go straight to the handle, so the test depends neither on the real pointer nor on
    // the window being in front.
    const auto send = [&](QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, handle->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, at, Qt::LeftButton);
    // The buttons of a mouse event are those still held after it, so there are none at the
    // release.
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    return splitter->sizes().value(0);
}
} // namespace

// A divider dragged with the mouse stops at its limits; the window's two split views carry them.
TEST_F(ShotWindowTakeTables, DraggedDividersStopAtTheirLimits)
{
    const struct {
        const char *split;
        Qt::Orientation orientation;
        int to, expected;
    } cases[] = {{"splitVideo", Qt::Vertical, 100, 181},       {"splitVideo", Qt::Vertical, 300, 300},
                 {"splitVideo", Qt::Vertical, 485, 485},       {"splitVideo", Qt::Vertical, 495, 480},
                 {"splitVideo", Qt::Vertical, 700, 480},       {"splitShotWindow", Qt::Horizontal, 100, 267},
                 {"splitShotWindow", Qt::Horizontal, 600, 600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.split) + " to " + std::to_string(c.to));
        QSplitter splitter(c.orientation);
        // The limits are chosen by the splitter's name, so it is set before constrainDividerOf is
        // called.
        splitter.setObjectName(QString::fromLatin1(c.split));
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        // With 1000 pixels to share and a start at 400, each target lies inside the splitter, so a
        // stop short of it comes from the limits and not from the end of the widget.
        splitter.resize(1000, 1000);
        splitter.setSizes({400, 600});
        ShotWindowController::constrainDividerOf(&splitter);
        splitter.show();
        QCoreApplication::processEvents();
        // One pixel of tolerance allows for the grip point in the middle of the handle.
        EXPECT_NEAR(dragDivider(&splitter, c.to), c.expected, 1);
    }
    // The window's own split views are the ones limited.
    ASSERT_NE(w->splitVideo, nullptr);
    ASSERT_NE(w->splitShotWindow, nullptr);
    EXPECT_EQ(w->splitVideo->objectName(), QStringLiteral("splitVideo"));
    EXPECT_EQ(w->splitShotWindow->objectName(), QStringLiteral("splitShotWindow"));
    w->window()->show();
    QCoreApplication::processEvents();
    // A pane's own minimum size could stop the divider before its limit does. With the minimum at
    // 1, a stop at 181 or 267 comes from the limit.
    for (QSplitter *split : {w->splitVideo, w->splitShotWindow})
        for (int i = 0; i < 2; ++i)
            split->widget(i)->setMinimumSize(1, 1);
    // A drag to 20 is far below both lower limits, so the first pane must keep at least 181 or
    // 267.
    EXPECT_GE(dragDivider(w->splitVideo, 20), 181);
    EXPECT_GE(dragDivider(w->splitShotWindow, 20), 267);
}

// Clip numbers are not shown in the slate tables of a production that hides them.
TEST_F(ShotWindowTakeTables, ClipNumbersHiddenWhereTheProductionHidesThem)
{
    for (const char *value : {"0", "1"}) {
        // The setting is stored before the window is made, so each round looks at a window opened
        // under the new value. The second round also shows that a 0 stored earlier does not stick.
        b.production()->setSettingValueForKey(QString::fromLatin1(value),
                                              QStringLiteral("KORVANEHideClipNumbers"));
        auto shown = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                            b.production(), QString(), day,
                                                            ShotWindowController::SlateShot);
        auto *model = qobject_cast<TakeTableModel *>(shown->lstTakesThisSlate->model());
        ASSERT_TRUE(model);
        const int clipNumber = model->columnWithIdentifier(QStringLiteral("clipNumber"));
        const bool hidden = QLatin1String(value) == QLatin1String("1");
        EXPECT_EQ(shown->lstTakesThisSlate->isColumnHidden(clipNumber), hidden) << value;
        EXPECT_EQ(shown->lstOtherSlates->isColumnHidden(clipNumber), hidden) << value;
        // The wild track table keeps its clip numbers in both rounds; the setting concerns the two
        // slate tables only.
        EXPECT_FALSE(shown->lstTakesThisWildTrack->isColumnHidden(clipNumber)) << value;
        // The unique_ptr gives up the window before it is closed. Deferred deletions posted by
        // then are carried out at once, as no event loop runs between the rounds to do it.
        auto *raw = shown.release();
        raw->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Deleting the second run of a continuous take deletes that clip alone and hands it back with the deletion.
TEST_F(ShotWindowTakeTables, ADeletedRunsClipIsHandedBack)
{
    rollAndCut(10);
    // Rolling on in continuous mode adds a second clip to the take and no new take, hence two rows
    // below but a single take.
    w->rollCamera(ShotWindowController::RollContinuous);
    clock = clock.addSecs(8);
    ScriptedModalRunner::instance().answer(1); // the after-take sheet
    w->rollCamera(ShotWindowController::RollContinuous);
    ScriptedModalRunner::instance().reset();
    ASSERT_EQ(w->takesThisSlate().size(), 2);
    const int row = 1;
    const auto clip = w->takesThisSlate().at(row)->clip;
    ASSERT_TRUE(clip);
    // The count is compared with its own earlier value, since the window and its table may hold
    // the clip more than once.
    const int held = clip->userCount();
    ASSERT_GE(held, 1);
    w->window()->show();
    w->lstTakesThisSlate->selectRow(row);
    ASSERT_TRUE(w->cmdTakeDelete->isEnabled());
    ScriptedModalRunner::instance().answer(2); // YES
    QTest::mouseClick(w->cmdTakeDelete, Qt::LeftButton);
    EXPECT_EQ(takes(), 1) << "the take stays with its first run";
    // The clip fetched before the deletion is the object that has to be marked, so a holder of the
    // record learns of it without reading the database again.
    EXPECT_TRUE(clip->deletedFlag());
    // Exactly one use is given back. None would leave the count too high for good, and two would
    // take away a use that belongs to another holder.
    EXPECT_EQ(clip->userCount(), held - 1);
    EXPECT_EQ(w->lstTakesThisSlate->model()->rowCount(), 1);
    ScriptedModalRunner::instance().reset();
}

// Continuing an earlier day's slate renumbers the takes and the marks bound to them; when the change fails
// and rolls back, the marks the lining column holds go back with the takes' numbers.
TEST_F(ShotWindowTakeTables, AFailedSlateContinuationPutsTheColumnsMarksBack)
{
    rollAndCut(10);
    rollAndCut(10); // takes 1 and 2
    // With 4 as the highest take of slate 7, a change that went through would turn takes 1 and 2
    // into 5 and 6.
    otherSlate(QStringLiteral("7"), b.addShootDay(0), 4);
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    const QString part =
        b.db()->scalar(QStringLiteral("SELECT ScriptPartUUID FROM tblScriptPart")).toString();
    const auto take2 = w->currentTake();
    ASSERT_EQ(take2->takeNumber(), 2);
    // a mark of take 2 the column holds, as a click in it leaves one
    auto placed = b.insert<CameraLinePart>([&](CameraLinePart &p) {
        p.setCameraLineUUID(column->cameraLine()->cameraLineUUID());
        p.setScriptPartUUIDStart(part);
        p.setSceneUUID(scene->sceneUUID());
        // The line type also serves as the mark's label here: heldMark finds it again by this
        // value.
        p.setLineType(5);
        p.setTakeUUID(take2->takeUUID());
        p.setTakeNumber(2);
        p.setYStart(10);
    });
    // The mark is added only if the line does not hold it yet, as a second entry would put the
    // same mark in the list twice.
    if (!column->cameraLine()->cameraLineParts().contains(placed))
        column->cameraLine()->cameraLineParts().append(placed);
    // Starts from the window each time and not from the column fetched earlier, because a rollback
    // may leave the column with other objects. A null pointer means that no such mark is held.
    const auto heldMark = [&] {
        for (const auto &p :
             w->shotScriptViewController()->cameraLineViews().front()->cameraLine()->cameraLineParts())
            if (p->lineType() == 5)
                return p;
        return std::shared_ptr<CameraLinePart>();
    };
    const auto mark = heldMark();
    ASSERT_TRUE(mark);
    ASSERT_EQ(mark->takeNumber(), 2);
    // the mark's own write fails
    b.db()->exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE OF TakeNumber ON tblCameraLinePart BEGIN "
                                "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    // The three alerts come in this order. The trigger above refuses any change of a mark's take
    // number, so the failure arises after both questions, in the middle of the renumbering.
    ScriptedModalRunner::instance().answer(2); // change the slate
    ScriptedModalRunner::instance().answer(2); // continue the earlier day's slate
    ScriptedModalRunner::instance().answer(1); // the Error alert
    typeSlate(QStringLiteral("7"));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    // The take would have been given the number 6. Memory and database are checked separately,
    // because a rollback in the database does not by itself restore the objects the window holds.
    EXPECT_EQ(take2->takeNumber(), 2);
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT TakeNumber FROM tblCameraLinePart")).toLongLong(), 2);
    const auto shown = heldMark();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->takeNumber(), 2) << "the mark in memory went back with its take";
    // The object fetched before the change is checked as well as the one the column holds now,
    // since they need not be the same.
    EXPECT_EQ(mark->takeNumber(), 2);
    // With the trigger gone, writes made while the window and the builder are torn down can
    // succeed again.
    b.db()->exec(QStringLiteral("DROP TRIGGER fail"));
    ScriptedModalRunner::instance().reset();
}

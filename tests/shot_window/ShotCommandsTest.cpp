// The shot window's smaller commands on real production files: adding a camera, the coverage button, new
// rolls for the lining columns, the marks in the take comments, the roll buttons' places while rolling and
// what deleting a camera takes with it.

#include "support/ScriptedModalRunner.h"
#include "support/ShotWindowFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/util/StringUtil.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "takes/CameraLineColorWell.h"
#include "takes/CameraSettingsWindowController.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test opens its shot through slate(), drives the window w, and mostly reads results back
// through value() and count(), so that what was stored is checked as well as what the objects in
// memory hold. The dialogs are answered by ScriptedModalRunner, whose answer has to be queued
// before the command that asks. Tests that loop over cases end each pass with w.reset(), so that
// no case starts from the window of the one before.
class ShotCommands : public ShotWindowFixture {
protected:
    // The time mark tests spell this time out as literal text, 14:03:09 and 14:03:10, so another
    // start time breaks their expected strings. The single-digit minute and second also show that
    // the mark pads to two digits.
    void SetUp() override
    {
        clock = QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9));
        setUpDay(3);
    }
    // A new slate of the day with the scene and no camera yet.
    ShotWindowController &slate() { return openShotOfScene(ShotWindowController::SlateShot, 0); }
    // The same command starts and ends a take: the first call rolls, the second cuts. The clock
    // has to move in between, since the difference becomes the recorded time: with the default 10
    // seconds the clip holds 10, which the test on adding a second camera reads back. The answer
    // is queued before the second call because the sheet opens inside it.
    void rollAndCut(int tag = ShotWindowController::RollTake, int seconds = 10)
    {
        w->rollCamera(tag);
        clock = clock.addSecs(seconds);
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->rollCamera(tag);
    }
    // Reads a single value straight from the production file, so a change that reached only the
    // records in memory fails the test. Values are bound to the question marks in order.
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return b.db()->scalar(sql, values);
    }
    // Deleting a record sets its DeletedFlag and keeps the row, so only rows without the flag
    // count as existing. The table name is pasted into the statement, since SQL cannot bind a
    // name; pass only names of tables that have the flag.
    qint64 count(const QString &table)
    {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(table)).toLongLong();
    }
    int columns() const { return int(w->shotScriptViewController()->cameraLineViews().size()); }
};

} // namespace

TEST_F(ShotCommands, TheFirstCameraReplacesTheCameraLessRowWithoutAsking)
{
    slate();
    w->refreshTakes(); // the list as the file has it: take 1 with no camera
    ASSERT_EQ(w->takesThisSlate().size(), 1);
    EXPECT_FALSE(w->takesThisSlate().front()->camera);
    // The number of questions is compared before and after, because a look at the last question
    // alone could not tell "nothing asked" from an older question.
    const int asked = int(ScriptedModalRunner::instance().asked().size());
    w->cmdAddCameraToShot->click();
    EXPECT_EQ(int(ScriptedModalRunner::instance().asked().size()), asked);
    ASSERT_EQ(w->takesThisSlate().size(), 1);
    // Still one row, now with a camera: the add filled the row without a camera and did not put a
    // second one below it.
    EXPECT_TRUE(w->takesThisSlate().front()->camera);
    EXPECT_EQ(columns(), 1);
    EXPECT_EQ(count(QStringLiteral("tblCamera")), 1);
}

TEST_F(ShotCommands, AddingACameraAsksOnlyWhenATakeWasRecorded)
{
    // Without a recorded take the second camera comes without a question and its clip has no time.
    // With one, answer 1 leaves the new clip at 0, and answer 2 gives it the 10 seconds that
    // rollAndCut recorded on the first camera.
    struct Case {
        bool recorded;
        int answer; // 0: nothing asked
        double copiedTime;
    } cases[] = {{false, 0, 0}, {true, 1, 0}, {true, 2, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.recorded) + " answer " + std::to_string(c.answer));
        slate();
        w->cameraAdd();
        if (c.recorded)
            rollAndCut();
        // Taken after rollAndCut, so that the after-take sheet is not counted as a question of the
        // add.
        const int asked = int(ScriptedModalRunner::instance().asked().size());
        // An answer is queued only where a question is expected; one left over would be there for
        // a later dialog.
        if (c.answer)
            ScriptedModalRunner::instance().answer(c.answer);
        w->cameraAdd();
        EXPECT_EQ(int(ScriptedModalRunner::instance().asked().size()), asked + (c.answer ? 1 : 0));
        if (c.answer) {
            EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                      localized(QStringLiteral("MESSAGE135")));
        }
        ASSERT_EQ(columns(), 2);
        const QString second = w->shotScriptViewController()->cameraLineViews().at(1)->camera()->cameraUUID();
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT RecordedTime FROM tblClip WHERE CameraUUID = ?"), {second})
                .toDouble(),
            c.copiedTime);
        w.reset();
    }
}

TEST_F(ShotCommands, AFailedCameraAddLeavesTheCameraLessRowAndTheRecordsAsTheyWere)
{
    // the camera goes in and its clip fails: everything of the add rolls back
    slate();
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves earlier statements
    // of the transaction standing. The zero counts below therefore hold only if the add itself
    // takes back the camera, setting and line records it wrote before the clip.
    b.db()->exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tblClip BEGIN "
                                "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    ScriptedModalRunner::instance().answer(1); // the Error alert
    w->cameraAdd();
    const ModalRequest asked = ScriptedModalRunner::instance().lastAsked();
    EXPECT_EQ(asked.title, QStringLiteral("Error"));
    EXPECT_TRUE(asked.message.startsWith(QStringLiteral("Shot Window, cameraAdd")));
    ASSERT_EQ(w->takesThisSlate().size(), 1);
    EXPECT_FALSE(w->takesThisSlate().front()->camera);
    // The row must still belong to the current take, or the window would show one take and work on
    // another.
    EXPECT_EQ(w->takesThisSlate().front()->take->takeUUID(), w->currentTake()->takeUUID());
    EXPECT_EQ(columns(), 0);
    for (const char *table : {"tblCamera", "tblCameraSetting", "tblCameraLine", "tblTakeCameraSetting"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    // A shot without a camera has nothing to roll, so the failed add must not leave the roll
    // button enabled.
    EXPECT_FALSE(w->cmdRollTake->isEnabled());
    // With the trigger gone the same window adds the camera normally. Exactly one camera, one clip
    // and one row show that the failed try left nothing behind that is counted twice.
    b.db()->exec(QStringLiteral("DROP TRIGGER fail"));
    w->cameraAdd();
    EXPECT_EQ(columns(), 1);
    ASSERT_EQ(w->takesThisSlate().size(), 1);
    EXPECT_TRUE(w->takesThisSlate().front()->camera);
    EXPECT_EQ(count(QStringLiteral("tblCamera")), 1);
    EXPECT_EQ(count(QStringLiteral("tblClip")), 1);
}

TEST_F(ShotCommands, CoverageToggledTwiceIsBackAsBeforeAndAddingACameraHidesIt)
{
    slate();
    const QString show = localized(QStringLiteral("SHOWCOVERAGE"));
    const QString hide = localized(QStringLiteral("HIDECOVERAGE"));
    // If both keys gave the same text, the label checks below would pass whatever the button did.
    EXPECT_NE(show, hide);
    EXPECT_EQ(w->lblShowCoverage->text(), show);
    EXPECT_FALSE(w->shotScriptViewController()->showCoverage());
    w->cmdShowCoverage->click();
    EXPECT_TRUE(w->shotScriptViewController()->showCoverage());
    EXPECT_EQ(w->lblShowCoverage->text(), hide);
    w->cmdShowCoverage->click();
    EXPECT_FALSE(w->shotScriptViewController()->showCoverage());
    EXPECT_EQ(w->lblShowCoverage->text(), show);
    // Coverage is switched on again first, so that the add has something to hide. The label has to
    // change back together with the state, or the next click would do the opposite of what it
    // says.
    w->showCoverage();
    w->cameraAdd();
    EXPECT_FALSE(w->shotScriptViewController()->showCoverage());
    EXPECT_EQ(w->lblShowCoverage->text(), show);
}

TEST_F(ShotCommands, ANewRollReachesTheFirstColumnOfItsCameraTypeOnly)
{
    slate();
    const int bodies = int(w->cameraTypes().size());
    // The loop runs once more than there are bodies, which makes at least two columns share one.
    // With three bodies, for example, four cameras are added and the fourth has a body already in
    // use.
    for (int i = 0; i <= bodies; ++i) // every body once, then the first again
        w->cameraAdd();
    const auto views = w->shotScriptViewController()->cameraLineViews();
    ASSERT_EQ(views.size(), bodies + 1);
    // the body two columns share, and the first of those columns
    QString typeA;
    // Finds the first column whose body comes up again further right. The inner break leaves only
    // the inner loop; the outer one stops because first is no longer negative.
    int first = -1;
    for (int i = 0; i < views.size() && first < 0; ++i)
        for (int j = i + 1; j < views.size(); ++j)
            if (views.at(j)->camera()->cameraTypeUUID() == views.at(i)->camera()->cameraTypeUUID()) {
                typeA = views.at(i)->camera()->cameraTypeUUID();
                first = i;
                break;
            }
    ASSERT_GE(first, 0);
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("A009"));
        r.setCameraTypeUUID(typeA);
    });
    // Kept before the update, so that every other column can be compared with the roll it had,
    // whether that was a roll or none.
    QList<std::shared_ptr<CameraRoll>> before;
    for (const auto *v : views)
        before << v->cameraRoll();
    w->updateCameraRollForCameraTypeUUID(roll, typeA);
    // The pointers are compared, so the first matching column must hold the very roll that was
    // passed in. If the bodies run A, B, C, A, column 0 gets the new roll and column 3 keeps its
    // old one although its type matches too.
    for (int i = 0; i < views.size(); ++i)
        EXPECT_EQ(views.at(i)->cameraRoll(), i == first ? roll : before.at(i)) << i;
    // a camera type no column has changes nothing
    auto other = b.insert<CameraType>([](CameraType &t) { t.setTitle(QStringLiteral("D")); });
    // A null roll makes a wrong match visible: had the call fallen back to the first column, that
    // column would have lost its roll.
    w->updateCameraRollForCameraTypeUUID(nullptr, other->cameraTypeUUID());
    EXPECT_EQ(views.at(first)->cameraRoll(), roll);
    // The sound roll does not depend on a camera type, so it reaches all columns, unlike the
    // camera roll above.
    w->updateSoundRoll(QStringLiteral("S3"));
    for (const auto *v : views)
        EXPECT_EQ(v->soundRoll(), QStringLiteral("S3"));
}

TEST_F(ShotCommands, MarksInTheTakeCommentsAreStoredAtOnce)
{
    // A mark is the time and a space, with a comma in front when the field already has text. The
    // comma does not replace the space of an earlier mark: "14:03:09 " and a second press one
    // second later give "14:03:09 ,14:03:10 ".
    struct Case {
        const char *typed;
        QList<int> pressesAtSeconds; // time stamps, seconds after 14:03:09
        const char *comments;
    } cases[] = {
        {"", {0}, "14:03:09 "},
        {"word", {0}, "word,14:03:09 "},
        {"", {0, 1}, "14:03:09 ,14:03:10 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.comments);
        slate();
        QPlainTextEdit *notes = w->shotNotesWindowController()->tvSHTakeComments;
        notes->setPlainText(QString::fromLatin1(c.typed));
        const QDateTime start = clock;
        for (int s : c.pressesAtSeconds) {
            clock = start.addSecs(s);
            w->cmdInsertTimeStamp->click();
        }
        // Set back so that the next case begins at 14:03:09 again; the last case would otherwise
        // leave the clock one second ahead.
        clock = start;
        EXPECT_EQ(notes->toPlainText(), QString::fromLatin1(c.comments));
        // The cursor ends up behind the mark and its space, so that typing goes on after it.
        EXPECT_EQ(notes->textCursor().position(), notes->toPlainText().size());
        // Nothing in the test saves the take, so the note can be in the file only because the
        // button stored it. The typed word is stored along with the mark.
        EXPECT_EQ(value(QStringLiteral("SELECT TakeNote FROM tblTake WHERE TakeUUID = ?"),
                        {w->currentTake()->takeUUID()})
                      .toString(),
                  QString::fromLatin1(c.comments));
        w.reset();
    }
}

TEST_F(ShotCommands, TheTimecodeMarkIsTheLabelOfThatMoment)
{
    slate();
    w->cameraAdd();
    w->setTimecodeSource([this](const QDateTime &moment) {
        return moment == clock ? QStringLiteral("10:00:01:12") : QStringLiteral("??");
    });
    QPlainTextEdit *notes = w->shotNotesWindowController()->tvSHTakeComments;
    notes->setPlainText(QStringLiteral("word"));
    w->insertTimecode();
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("word,10:00:01:12 "));
    // a source without a clock gives the empty mark: only the separator and the space
    w->setTimecodeSource([](const QDateTime &) { return QString(); });
    w->insertTimecode();
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("word,10:00:01:12 , "));
}

TEST_F(ShotCommands, AFailedMarkLeavesTheCommentsAndTheNoteAsStored)
{
    slate();
    QPlainTextEdit *notes = w->shotNotesWindowController()->tvSHTakeComments;
    // The trigger is created after the slate is open and fires only for updates that set TakeNote,
    // so the opening and other updates of the take are not affected.
    b.db()->exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE OF TakeNote ON tblTake BEGIN "
                                "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    ScriptedModalRunner::instance().answer(1);
    w->insertTimestamp();
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    // Field and record must both be without the mark the file refused. If either kept it, the
    // window would show a comment that is not stored, or a later save could write it after all.
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_TRUE(w->currentTake()->takeNote().isEmpty());
}

TEST_F(ShotCommands, OnlyTheRollingButtonIsShownAtTheFirstPlaceOfItsRow)
{
    // The button is a pointer to a member because the table is built before any window exists and
    // each pass opens a new one; it is applied to the current w inside the loop. The idle places
    // are 81 apart, 5, 86 and 167, which is the cell width of 80 and a gap of 1.
    struct Case {
        int tag;
        QPushButton *ShotWindowController::*button;
        QPoint idle;
    } cases[] = {{ShotWindowController::RollTake, &ShotWindowController::cmdRollTake, {5, 0}},
                 {ShotWindowController::RollPickUp, &ShotWindowController::cmdRollPickUpTake, {86, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        slate();
        w->cameraAdd();
        // Qt reports a child as visible only when its window is shown, so without this the
        // visibility checks below would fail for all buttons.
        w->window()->show();
        QPushButton *all[] = {w->cmdRollTake, w->cmdRollPickUpTake, w->cmdRollContinuous};
        // The place is that of the cell around the button, since the button's own position is
        // relative to the cell and would not show the move.
        QWidget *cell = (w.get()->*c.button)->parentWidget();
        EXPECT_EQ(cell->pos(), c.idle);
        w->rollCamera(c.tag);
        ASSERT_TRUE(w->takeRolling());
        EXPECT_EQ(cell->pos(), QPoint(5, 0));
        EXPECT_EQ(cell->size(), QSize(80, 42));
        // Exactly one of the three may be visible while rolling. The pick-up button moves from 86
        // to 5 for this; the take button is at 5 already.
        for (QPushButton *button : all)
            EXPECT_EQ(button->isVisible(), button == w.get()->*c.button);
        ScriptedModalRunner::instance().answer(1);
        w->rollCamera(c.tag);
        EXPECT_EQ(cell->pos(), c.idle);
        for (QPushButton *button : all)
            EXPECT_TRUE(button->isVisible());
        // The third cell is checked after both kinds of roll, to show that hiding and moving the
        // others did not shift the rest of the row.
        EXPECT_EQ(w->cmdRollContinuous->parentWidget()->pos(), QPoint(167, 0));
        w.reset();
    }
}

TEST_F(ShotCommands, DeletingACameraDeletesThePartsDrawnOnItsLinesToo)
{
    slate();
    w->cameraAdd();
    w->cameraAdd();
    auto *gone = w->shotScriptViewController()->cameraLineViews().at(1);
    auto *kept = w->shotScriptViewController()->cameraLineViews().at(0);
    // Each line gets one part, so a delete that took too much or too little shows up in the count.
    for (auto *column : {gone, kept})
        b.insert<CameraLinePart>(
            [&](CameraLinePart &p) { p.setCameraLineUUID(column->cameraLine()->cameraLineUUID()); });
    // Read before the delete, so that the check afterwards does not depend on the columns as they
    // are then.
    const QString keptLine = kept->cameraLine()->cameraLineUUID();
    w->deleteCameraFromShot(gone);
    EXPECT_EQ(columns(), 1);
    EXPECT_EQ(count(QStringLiteral("tblCameraLinePart")), 1);
    // One part left is not enough, since it could be the wrong one; it has to belong to the line
    // of the camera that stays.
    EXPECT_EQ(value(QStringLiteral("SELECT CameraLineUUID FROM tblCameraLinePart WHERE DeletedFlag = 0"))
                  .toString(),
              keptLine);
}

TEST_F(ShotCommands, ChangedPhotosReloadOnlyThePhotoColumnOfTheirTakes)
{
    slate();
    w->cameraAdd();
    rollAndCut();
    TakeTableModel *model = w->takeTableModel(1);
    ASSERT_TRUE(model);
    const int photos = model->columnWithIdentifier(QStringLiteral("showPhotos"));
    ASSERT_GE(photos, 0);
    // The spy is made after the take was rolled and cut, so it sees only the changes that follow
    // the notification.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    RecordList<Take> takes{w->currentTake()};
    NotificationCenter::defaultCenter().post(QStringLiteral("RepPhotosChanged"), takes);
    ASSERT_GE(changed.count(), 1);
    // The two arguments are the top left and bottom right corner of the changed range. Both have
    // to lie in the photo column; a range that began there and ran on to the right would reload
    // other columns too.
    for (const auto &signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex().column(), photos);
        EXPECT_EQ(signal.at(1).toModelIndex().column(), photos);
    }
}

TEST_F(ShotCommands, ATypedSettingTextGoesToACopyOnlyWhereLoggedTakesShareTheSetting)
{
    // With no take the setting is changed in place. With a logged take it is copied, and when
    // another take is rolling the copy goes to that take as well, since what is typed during a
    // roll belongs to it.
    struct Case {
        int recordedTakes;
        bool rolling;
        bool copied;
    } cases[] = {{0, false, false}, {1, false, true}, {1, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.recordedTakes) + (c.rolling ? " rolling" : ""));
        slate();
        w->cameraAdd();
        for (int i = 0; i < c.recordedTakes; ++i)
            rollAndCut();
        if (c.rolling)
            w->rollCamera(ShotWindowController::RollTake);
        auto *column = w->shotScriptViewController()->cameraLineViews().front();
        // Holding the old setting keeps the object alive when the column goes on to a copy, so
        // comparing the two pointers tells a copy from a change in place.
        const auto old = column->cameraSetting();
        old->setLens(QStringLiteral("35mm"));
        old->save();
        CameraSettingsWindowController settings(b.production(), column, w.get());
        settings.tfLens->setText(QStringLiteral("50mm"));
        // Setting the text from code does not end an edit in Qt as leaving the field does, so the
        // handler is called directly.
        settings.controlTextDidEndEditing(settings.tfLens);
        EXPECT_EQ(column->cameraSetting() != old, c.copied);
        EXPECT_EQ(column->cameraSetting()->lens(), QStringLiteral("50mm"));
        // This is the row of the old setting, whatever the column holds now. After a copy it still
        // says 35mm; after a change in place it is the same row and says 50mm.
        EXPECT_EQ(value(QStringLiteral("SELECT Lens FROM tblCameraSetting WHERE CameraSettingUUID = ?"),
                        {old->cameraSettingUUID()})
                      .toString(),
                  c.copied ? QStringLiteral("35mm") : QStringLiteral("50mm"));
        if (c.rolling) {
            // the rolling take holds what the column holds; the takes before keep the old setting
            EXPECT_EQ(w->takesThisSlate().back()->cameraSetting, column->cameraSetting());
            EXPECT_EQ(
                value(QStringLiteral("SELECT CameraSettingUUID FROM tblTakeCameraSetting WHERE TakeUUID = ?"),
                      {w->currentTake()->takeUUID()})
                    .toString(),
                column->cameraSetting()->cameraSettingUUID());
            // The open take is cut before the window goes, with an answer ready for its sheet.
            ScriptedModalRunner::instance().answer(1);
            w->rollCamera(ShotWindowController::RollTake);
        }
        w.reset();
    }
}

TEST_F(ShotCommands, ChoosingACameraBodyGivesItsLastRollToEveryTakeOfTheCamera)
{
    slate();
    w->cameraAdd();
    rollAndCut();
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    RecordList<CameraType> types;
    b.production()->retainCameraTypesAll(types);
    sortRecords(types, sortBySortOrder<CameraType>);
    // Only the second body gets a roll. The third has none, which gives the loop one choice that
    // finds a roll and one that does not.
    auto rollB = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("B002"));
        r.setCameraTypeUUID(types.at(1)->cameraTypeUUID());
    });
    CameraSettingsWindowController settings(b.production(), column, w.get());
    // The order matters: B002 is set first, then a body without a roll is chosen. The field and
    // the clip must both become empty, or the clip would go on naming a roll that belongs to
    // another body.
    for (const auto &[index, roll] : {std::pair{1, rollB}, {2, std::shared_ptr<CameraRoll>()}}) {
        settings.cmbCamera->setCurrentIndex(index);
        settings.comboBoxSelectionDidChange(settings.cmbCamera);
        EXPECT_EQ(column->camera()->cameraTypeUUID(), types.at(index)->cameraTypeUUID());
        EXPECT_EQ(settings.tfCameraRoll->text(), roll ? roll->rollNumber() : QString());
        EXPECT_EQ(value(QStringLiteral("SELECT CameraRollUUID FROM tblClip")).toString(),
                  roll ? roll->cameraRollUUID() : QString());
    }
}

TEST_F(ShotCommands, ATypedCameraModeNoEntryHasIsAddedOnlyOnYes)
{
    slate();
    w->cameraAdd();
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    const qint64 modes = count(QStringLiteral("tblCameraModeType"));
    // Counts the notifications over both passes. NO comes first, so the count is 0 after the first
    // pass and 1 after the second.
    int told = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, CameraModeTypeAddedNotification,
                                                    [&](const Notification &) { ++told; });
    CameraSettingsWindowController settings(b.production(), column, w.get());
    // NO has to be tried first, because YES adds the title to the list and it would then no longer
    // be a mode that no entry has.
    for (const int answer : {2, 1}) { // NO, then YES
        SCOPED_TRACE(answer);
        settings.cmbMode->setEditText(QStringLiteral("Steadicam"));
        ScriptedModalRunner::instance().answer(answer);
        settings.comboBoxTextDidEndEditing(settings.cmbMode);
        EXPECT_TRUE(
            ScriptedModalRunner::instance().lastAsked().message.startsWith(QStringLiteral("Steadicam")));
        EXPECT_EQ(count(QStringLiteral("tblCameraModeType")), modes + (answer == 1 ? 1 : 0));
        EXPECT_EQ(told, answer == 1 ? 1 : 0);
        const QString stored =
            value(QStringLiteral("SELECT CameraModeTypeUUID FROM tblCamera WHERE CameraUUID = ?"),
                  {column->camera()->cameraUUID()})
                .toString();
        if (answer == 1) {
            EXPECT_EQ(
                value(QStringLiteral("SELECT Title FROM tblCameraModeType WHERE CameraModeTypeUUID = ?"),
                      {stored})
                    .toString(),
                QStringLiteral("Steadicam"));
            // an empty description takes the mode's title
            EXPECT_EQ(column->cameraSetting()->shotDescription(), QStringLiteral("Steadicam"));
        } else {
            // After NO the camera must not point to any mode, neither to an unsaved one nor to one
            // that only resembles the typed text.
            EXPECT_TRUE(stored.isEmpty());
        }
    }
}

TEST_F(ShotCommands, TheLineColourWellShowsTheCamerasOwnColourElseItsBodysAndStoresAPick)
{
    slate();
    w->cameraAdd();
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    const auto camera = column->camera();
    const auto body = b.production()->getCameraTypeForUUID(camera->cameraTypeUUID());
    // The body's colour differs from all the others in the cases, so seeing red in the well can
    // only mean that the camera's own colour was empty.
    body->setLineColor(QStringLiteral("#ff0000"));
    body->save();
    // The second case shows that the body's colour is only displayed: the camera's own column
    // stays empty, so the camera follows its body if that is given a new colour. Only a pick
    // writes to the camera.
    struct Case {
        const char *own;
        const char *picked; // nullptr: nothing picked
        const char *shown;  // the well, after any pick
        const char *stored; // the camera's column in the file
    } cases[] = {
        {"#00ff00", nullptr, "#00ff00", "#00ff00"},
        {"", nullptr, "#ff0000", ""},
        {"", "#123456", "#123456", "#123456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + (c.picked ? c.picked : "-"));
        // Written anew in each pass, because a pick in an earlier case would otherwise remain as
        // the camera's own colour.
        camera->setLineColor(QString::fromLatin1(c.own));
        camera->save();
        {
            CameraSettingsWindowController settings(b.production(), column, w.get());
            if (c.picked) {
                // The function runs in place of the user while the dialog is open: it sets the
                // colour and returns the accepting result. The cast holds only if the request
                // really carries a colour dialog; the name checked after the click shows which one
                // asked.
                ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
                    static_cast<QColorDialog *>(request.widget)->setCurrentColor(QColor(c.picked));
                    return int(QDialog::Accepted);
                });
                settings.clrLineColor->click();
                EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name, QStringLiteral("clrLineColor"));
            }
            EXPECT_EQ(stringFromColor(settings.clrLineColor->color()), QString::fromLatin1(c.shown));
        }
        EXPECT_EQ(value(QStringLiteral("SELECT LineColor FROM tblCamera WHERE CameraUUID = ?"),
                        {camera->cameraUUID()})
                      .toString(),
                  QString::fromLatin1(c.stored));
        // the next window reads what was stored
        CameraSettingsWindowController again(b.production(), column, w.get());
        EXPECT_EQ(stringFromColor(again.clrLineColor->color()), QString::fromLatin1(c.shown));
    }
}

TEST(CameraLineColour, AFileWithoutTheCamerasColourOpensAndShowsTheBodysColour)
{
    ProductionBuilder b;
    const QString bodyUUID = b.insert<CameraType>([](CameraType &t) {
                                  t.setTitle(QStringLiteral("A"));
                                  t.setLineColor(QStringLiteral("#0000ff"));
                              })->cameraTypeUUID();
    const QString cameraUUID =
        b.insert<Camera>([&](Camera &c) { c.setCameraTypeUUID(bodyUUID); })->cameraUUID();
    // a file written before cameras had a colour of their own
    b.db()->execute(QStringLiteral("ALTER TABLE tblCamera DROP COLUMN LineColor"));
    // The production is opened again so that it meets the file without the column, as it would an
    // old one, and does not go on with what it knew from before the change.
    b.reopen();
    RecordList<Camera> cameras;
    b.production()->retainCamerasForShotUUID(cameras, QString());
    ASSERT_EQ(cameras.size(), 1);
    EXPECT_EQ(cameras.front()->cameraUUID(), cameraUUID);
    // The missing column reads as an empty colour, the same as a camera that never had one picked,
    // and so the body's #0000ff is shown.
    EXPECT_TRUE(cameras.front()->lineColor().isEmpty());
    EXPECT_EQ(CameraLineColorWell::lineColorForCamera(*b.production(), *cameras.front()),
              QStringLiteral("#0000ff"));
    b.production()->releaseCamerasAlsoDeleting(cameras, false);
}

// A camera mode chosen for a camera whose setting a recorded take shares fills the empty descriptions of a
// copy: the logged take keeps its setting as it was shot.
TEST_F(ShotCommands, AChosenCameraModeLeavesTheLoggedTakesSettingAlone)
{
    slate();
    w->cameraAdd();
    rollAndCut();
    b.insert<CameraModeType>([](CameraModeType &m) { m.setTitle(QStringLiteral("Handheld")); });
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    const QString shared = column->cameraSetting()->cameraSettingUUID();
    // The precondition of the test: the column still shares the setting with the recorded take.
    // Without it the setting could be changed in place and nothing would be shown about copies.
    ASSERT_EQ(column->cameraSetting()->lastUsedInTake(), 1);
    CameraSettingsWindowController settings(b.production(), column, w.get());
    settings.window()->show();
    const int at = settings.cmbMode->findText(QStringLiteral("Handheld"));
    ASSERT_GE(at, 0);
    // The entry above is set from code and the Down key makes the actual choice, so the window
    // sees a selection by the user. If the mode is the first entry, the index is -1, meaning
    // nothing selected, and Down goes to entry 0.
    settings.cmbMode->setCurrentIndex(at - 1);
    settings.cmbMode->setFocus();
    QTest::keyClick(settings.cmbMode, Qt::Key_Down);
    ASSERT_EQ(settings.cmbMode->currentText(), QStringLiteral("Handheld"));
    EXPECT_EQ(settings.tfShotDescription->text(), QStringLiteral("Handheld"));
    // the logged take's setting, in the file and in the row, keeps its empty descriptions
    const QString taken =
        value(QStringLiteral("SELECT CameraSettingUUID FROM tblTakeCameraSetting WHERE TakeUUID = ?"),
              {w->takesThisSlate().front()->take->takeUUID()})
            .toString();
    EXPECT_EQ(taken, shared);
    EXPECT_TRUE(
        value(QStringLiteral("SELECT ShotDescription FROM tblCameraSetting WHERE CameraSettingUUID = ?"),
              {shared})
            .toString()
            .isEmpty());
    // The row in the take list holds its own reference to the setting, so it is checked besides
    // the file: filling the shared object in memory would show here even if it was never saved.
    EXPECT_TRUE(w->takesThisSlate().front()->cameraSetting->shotDescription().isEmpty());
    // the column goes on with a copy that holds the mode's title
    ASSERT_NE(column->cameraSetting()->cameraSettingUUID(), shared);
    EXPECT_EQ(
        value(QStringLiteral("SELECT ShotDescription FROM tblCameraSetting WHERE CameraSettingUUID = ?"),
              {column->cameraSetting()->cameraSettingUUID()})
            .toString(),
        QStringLiteral("Handheld"));
}

// Emptying the roll field of a camera that has a roll is refused with a message that says so, and the roll
// shows again.
TEST_F(ShotCommands, AnEmptiedRollFieldIsRefusedAndShowsTheRollAgain)
{
    slate();
    w->cameraAdd();
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    CameraSettingsWindowController settings(b.production(), column, w.get());
    settings.window()->show();
    settings.window()->activateWindow();
    // Focus events reach a field only in an active window, and leaving the field is what ends the
    // edit. Without the wait, clearFocus might do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings.window()));
    settings.tfCameraRoll->setFocus();
    QTest::keyClicks(settings.tfCameraRoll, QStringLiteral("A007"));
    settings.tfCameraRoll->clearFocus();
    // The column must really hold A007 before the field is emptied, or there would be no roll to
    // show again.
    ASSERT_TRUE(column->cameraRoll());
    ASSERT_EQ(column->cameraRoll()->rollNumber(), QStringLiteral("A007"));
    // Queued before the field is left, since the message opens as the focus goes.
    ScriptedModalRunner::instance().answer(1);
    settings.tfCameraRoll->setFocus();
    settings.tfCameraRoll->selectAll();
    QTest::keyClick(settings.tfCameraRoll, Qt::Key_Backspace);
    settings.tfCameraRoll->clearFocus();
    const ModalRequest asked = ScriptedModalRunner::instance().lastAsked();
    EXPECT_EQ(asked.title, localized(QStringLiteral("CAMERAROLL")));
    // The refusal must have a text of its own and not reuse MESSAGE120. The next check looks for
    // the word "empty" in it, so it also depends on the language the tests run in.
    EXPECT_NE(asked.message, localized(QStringLiteral("MESSAGE120")));
    EXPECT_TRUE(asked.message.contains(QStringLiteral("empty"))) << asked.message.toStdString();
    // Both sides are checked: the field shows A007 again, and the column never lost it.
    EXPECT_EQ(settings.tfCameraRoll->text(), QStringLiteral("A007"));
    EXPECT_EQ(column->cameraRoll()->rollNumber(), QStringLiteral("A007"));
}

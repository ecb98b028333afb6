// The slates and wild tracks of the day: the delete buttons and their rights, the four confirmations, a
// shot deleted whole, start shooting, a row's photos; and the search rows.

#include "shootdays_logedits/LogEditsFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/SelectType.h"
#include "shootdays/ShootDayClipSearch.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "takes/RepPhotosWindowController.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

class SlatesAndSearch : public LogEditsFixture {
protected:
    std::shared_ptr<Shot> s1, s2, wild;
    void SetUp() override
    {
        LogEditsFixture::SetUp();
        s1 = slate("1A", 1, 3, {typeA, typeB});
        s2 = slate("A12", 2, 2, {typeA});
        wild = slate("WT1", 3, 1, {}, "Wild Track");
    }
    int storedClipsOfShot(const std::shared_ptr<Shot> &shot)
    {
        return stored("SELECT count(*) FROM tblClip c JOIN tblTake t ON t.TakeUUID = c.TakeUUID WHERE "
                      "t.ShotUUID = ? AND c.DeletedFlag = 0",
                      {shot->shotUUID()})
            .toInt();
    }
    // An answer that presses a key on the confirmation, as the user does.
    static int pressing(const ModalRequest &request, Qt::Key key)
    {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        if (!dialog)
            return 0;
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->show();
        QTest::keyClick(dialog, key);
        return finished.isEmpty() ? 0 : finished.first().first().toInt();
    }
};

// The delete button shows while a row (the search row too) is selected, to the file's creator and the crew
// of the day's unit; a stranger never sees it, and the command itself refuses a stranger.
TEST_F(SlatesAndSearch, TheDeleteButtonFollowsTheSelectionAndTheRights)
{
    auto stranger = b().insert<Participant>([](Participant &p) { p.setLastName("Stranger"); });
    openLog();
    EXPECT_TRUE(vc->cmdSlateDelete->isHidden());
    selectRow(2);
    EXPECT_FALSE(vc->cmdSlateDelete->isHidden());
    selectRow(0);
    EXPECT_FALSE(vc->cmdSlateDelete->isHidden()) << "the search row counts";
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("wildTracksTab"));
    EXPECT_TRUE(vc->cmdWildTrackDelete->isHidden());
    selectRow(1, true);
    EXPECT_FALSE(vc->cmdWildTrackDelete->isHidden());

    production().setCurrentUser(production().getParticipantForUUID(stranger->participantUUID()));
    chooseDay(day);
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("slatesTab"));
    selectRow(2);
    EXPECT_TRUE(vc->cmdSlateDelete->isHidden());
    const int asked = askedCount();
    vc->deleteSlate(vc->cmdSlateDelete);
    EXPECT_EQ(askedCount(), asked) << "not even asked";
    EXPECT_EQ(storedClipsOfShot(s1), 6);
}

// NO, Escape and the close box keep the shot; YES deletes every take and clip of it, whichever row was
// chosen, closes its shot window and leaves the others open.
TEST_F(SlatesAndSearch, DeletingASlateTakesTheWholeShotAfterYes)
{
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("slatesTab"));
    ASSERT_EQ(vc->shots().size(), 8);
    document->openShotOnShootDay(vc->shots().at(0), vc->currentlyEditingShootDay());
    document->openShotOnShootDay(vc->shots().at(6), vc->currentlyEditingShootDay());
    ASSERT_NE(document->shotWindowForShotUUID(s1->shotUUID()), nullptr);
    const auto answers = std::vector<std::function<int(const ModalRequest &)>>{
        [](const ModalRequest &) { return 1; },                            // NO
        [](const ModalRequest &r) { return pressing(r, Qt::Key_Escape); }, // Escape
    };
    selectRow(4); // take 2 of slate 1A on camera B
    for (const auto &answer : answers) {
        runner().answerWith(answer);
        QTest::mouseClick(vc->cmdSlateDelete, Qt::LeftButton);
        EXPECT_EQ(runner().lastAsked().title, localized("MESSAGE121TITLE"));
        EXPECT_EQ(storedClipsOfShot(s1), 6);
        EXPECT_EQ(vc->shots().size(), 8);
    }
    runner().answer(2);
    QTest::mouseClick(vc->cmdSlateDelete, Qt::LeftButton);
    EXPECT_EQ(storedClipsOfShot(s1), 0);
    EXPECT_EQ(stored("SELECT count(*) FROM tblTake WHERE ShotUUID = ? AND DeletedFlag = 0", {s1->shotUUID()})
                  .toInt(),
              0);
    EXPECT_EQ(
        stored("SELECT count(DISTINCT DeleteGroupUUID) FROM tblDataChangeLog WHERE ChangeType = 'D' AND "
               "RecordUUID IN (SELECT TakeUUID FROM tblTake WHERE ShotUUID = ?)",
               {s1->shotUUID()})
            .toInt(),
        1)
        << "one delete group";
    EXPECT_EQ(vc->shots().size(), 2);
    EXPECT_EQ(vc->lblTotalSlateClips->text(), QString(localized("TOTALCLIPS")).replace("%ld", "2"));
    EXPECT_EQ(document->shotWindowForShotUUID(s1->shotUUID()), nullptr);
    EXPECT_NE(document->shotWindowForShotUUID(s2->shotUUID()), nullptr);
    EXPECT_EQ(storedClipsOfShot(s2), 2);
}

// The wild-track delete asks its own question and deletes the wild track of the last row.
TEST_F(SlatesAndSearch, DeletingAWildTrackAfterYes)
{
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("wildTracksTab"));
    ASSERT_EQ(vc->wildTracks().size(), 1);
    selectRow(1, true);
    runner().answerWith([](const ModalRequest &r) { return pressing(r, Qt::Key_Escape); });
    QTest::mouseClick(vc->cmdWildTrackDelete, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().title, localized("MESSAGE121ATITLE"));
    EXPECT_EQ(vc->wildTracks().size(), 1);
    runner().answer(2);
    QTest::mouseClick(vc->cmdWildTrackDelete, Qt::LeftButton);
    EXPECT_EQ(vc->wildTracks().size(), 0);
    EXPECT_EQ(storedClipsOfShot(wild), 0);
}

// Start shooting, offered on a day with nothing logged, asks to add a slate; Escape adds none.
TEST_F(SlatesAndSearch, StartShootingAsksToAddASlate)
{
    openLog(otherDay);
    ASSERT_FALSE(vc->cmdStartShooting->isHidden());
    runner().answerWith([](const ModalRequest &r) { return pressing(r, Qt::Key_Escape); });
    QTest::mouseClick(vc->cmdStartShooting, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().title, localized("MESSAGE1018TITLE"));
    EXPECT_FALSE(vc->cmdStartShooting->isHidden());
    EXPECT_EQ(document->windowControllerOfType<ShotWindowController>(), nullptr);
    runner().answer(1);
    QTest::mouseClick(vc->cmdStartShooting, Qt::LeftButton);
    EXPECT_TRUE(vc->cmdStartShooting->isHidden());
    EXPECT_NE(document->windowControllerOfType<ShotWindowController>(), nullptr);
}

// Escape keeps the wild track from being added (its default button is NO).
TEST_F(SlatesAndSearch, EscapeAddsNoWildTrack)
{
    openLog();
    runner().answerWith([](const ModalRequest &r) { return pressing(r, Qt::Key_Escape); });
    QTest::mouseClick(vc->cmdWildTrackAdd, Qt::LeftButton);
    EXPECT_EQ(document->windowControllerOfType<ShotWindowController>(), nullptr);
}

// A row's photos button opens a photos window of its take, a new one each click.
TEST_F(SlatesAndSearch, ThePhotosButtonOpensTheTakesPhotos)
{
    openLog();
    const auto count = [&] {
        int n = 0;
        for (WindowController *c : document->windowControllers())
            n += dynamic_cast<RepPhotosWindowController *>(c) != nullptr;
        return n;
    };
    const QString identifier = cell(1, "showPhotos").data(TakeTableModel::CellIdentifierRole).toString();
    for (int i = 1; i <= 2; ++i) {
        vc->photosButtonClicked(identifier);
        EXPECT_EQ(count(), i);
    }
}

// The search row: switched on, criteria typed, Search pressed; every criterion must hold; a clear lists the
// day again. A search lists the matches in start order and leaves the rows read-only until a clear.
TEST_F(SlatesAndSearch, SearchesKeepTheClipsThatMeetEveryCriterion)
{
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("slatesTab"));
    auto *model = vc->slatesModel();
    EXPECT_FALSE(model->flags(cell(0, "openShot")) & Qt::ItemIsEditable) << "off until switched on";
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    EXPECT_TRUE(vc->isSearching());
    EXPECT_FALSE(vc->cmdClearSearchCriteria->isHidden());
    struct Case {
        QList<std::pair<const char *, QVariant>> criteria;
        QStringList found; // "slate/take/camera"
    } cases[] = {
        {{}, {"1A/1/A", "1A/1/B", "1A/2/A", "1A/2/B", "1A/3/A", "1A/3/B", "A12/1/A", "A12/2/A"}},
        {{{"openShot", "a1"}}, {"A12/1/A", "A12/2/A"}},
        {{{"openShot", "A"}, {"displayTakeNumber", "2.1"}}, {"1A/2/A", "1A/2/B", "A12/2/A"}},
        {{{"cameraTypeDescription", 2}}, {"1A/1/B", "1A/2/B", "1A/3/B"}},
        {{{"recordedTime", "0:20.35"}}, {"1A/2/A", "1A/2/B", "A12/2/A"}},
        {{{"recordedTime", "30.3456"}}, {"1A/3/A", "1A/3/B"}},
        {{{"clipStatus", 1}}, {"1A/2/A", "1A/2/B", "A12/2/A"}},
        {{{"lens", "75MM"}, {"soundRoll", "s1"}}, {"1A/3/A", "1A/3/B"}},
        {{{"startDateTime", "10:05"}}, {"A12/1/A"}},
        {{{"mos", true}}, {}},
        {{{"mos", false}},
         {"1A/1/A", "1A/1/B", "1A/2/A", "1A/2/B", "1A/3/A", "1A/3/B", "A12/1/A", "A12/2/A"}},
        {{{"shotType", 1}}, {}},
        {{{"displayTakeNumber", "x"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.found.join(' ').toStdString());
        QTest::mouseClick(vc->cmdClearSearchCriteria, Qt::LeftButton);
        EXPECT_FALSE(vc->searching());
        for (const auto &[column, value] : c.criteria) {
            const int role = value.typeId() == QMetaType::Bool ? int(Qt::CheckStateRole) : int(Qt::EditRole);
            ASSERT_TRUE(model->setData(cell(0, column),
                                       value.typeId() == QMetaType::Bool
                                           ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked)
                                           : value,
                                       role))
                << column;
        }
        vc->modifyCompleteClipSettings(
            cell(0, "shotSettings").data(TakeTableModel::CellIdentifierRole).toString());
        EXPECT_TRUE(vc->searching());
        QStringList found;
        for (const auto &clip : vc->shots())
            found << QStringLiteral("%1/%2/%3")
                         .arg(clip->shot->slates())
                         .arg(clip->take->takeNumber())
                         .arg(clip->camera ? clip->camera->cameraTypeTitle() : QString());
        std::sort(found.begin(), found.end());
        QStringList expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // The totals still count the whole day; the rows are read-only.
        EXPECT_EQ(vc->lblTotalSlateClips->text(), QString(localized("TOTALCLIPS")).replace("%ld", "8"));
        if (model->rowCount() > 1) {
            EXPECT_FALSE(model->flags(cell(1, "lens")) & Qt::ItemIsEditable);
        }
        for (const auto &[column, value] : c.criteria)
            EXPECT_TRUE(model->criterion(QString::fromLatin1(column)).isValid()) << "the criteria stay";
    }
    QTest::mouseClick(vc->cmdClearSearchCriteria, Qt::LeftButton);
    EXPECT_EQ(vc->shots().size(), 8);
    EXPECT_TRUE(model->flags(cell(1, "lens")) & Qt::ItemIsEditable);
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    EXPECT_FALSE(vc->isSearching());
    EXPECT_TRUE(vc->cmdClearSearchCriteria->isHidden());
}

// The day's slates stand in face-sheet order (by slate, take and camera), whatever order they were entered
// or shot in; a search lists what it finds in the order it was shot, and clearing it brings the day's order
// back.
TEST_F(SlatesAndSearch, TheDayIsInSlateOrderAndASearchInTheOrderShot)
{
    slate("10", 4, 1, {typeA}); // shot at 12:05
    slate("9", 5, 1, {typeA});  // shot at 13:05
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("slatesTab"));
    const auto order = [&] {
        QStringList slates;
        for (const auto &clip : vc->shots())
            if (slates.isEmpty() || slates.last() != clip->shot->slates())
                slates << clip->shot->slates();
        return slates;
    };
    const QStringList day = order();
    ASSERT_EQ(day.size(), 4);
    EXPECT_LT(day.indexOf("9"), day.indexOf("10"));
    EXPECT_LT(day.indexOf("1A"), day.indexOf("9"));
    QStringList takes;
    for (const auto &clip : vc->shots())
        if (clip->shot->slates() == QLatin1String("1A"))
            takes
                << QStringLiteral("%1%2").arg(clip->take->takeNumber()).arg(clip->camera->cameraTypeTitle());
    EXPECT_EQ(takes, QStringList({"1A", "1B", "2A", "2B", "3A", "3B"}));

    auto *model = vc->slatesModel();
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    ASSERT_TRUE(model->setData(cell(0, "mos"), Qt::Unchecked, Qt::CheckStateRole));
    vc->modifyCompleteClipSettings(
        cell(0, "shotSettings").data(TakeTableModel::CellIdentifierRole).toString());
    ASSERT_TRUE(vc->searching());
    EXPECT_EQ(order(), QStringList({"1A", "A12", "10", "9"}));

    QTest::mouseClick(vc->cmdClearSearchCriteria, Qt::LeftButton);
    EXPECT_EQ(order(), day);
}

// Criteria read partly in SQL find what the search finds on the rows: a text is found whatever its case, the
// letters that fold to plain ones from elsewhere (the Kelvin sign, the long s) and accented ones included.
TEST_F(SlatesAndSearch, CriteriaTestedInTheFileFindWhatTheRowsShow)
{
    const QStringList lenses{QStringLiteral("32mm"),           QStringLiteral("\u212A-35 Kelvin"),
                             QStringLiteral("Lo\u017Fmar 50"), QStringLiteral("\u0130stanbul 40"),
                             QStringLiteral("\u00C9clair 75"), QStringLiteral("ZEISS 25")};
    b().db()->execute(QStringLiteral("UPDATE tblCameraSetting SET Lens = '' WHERE 1"));
    QStringList clips;
    {
        Statement st = b().db()->prepare(QStringLiteral(
            "SELECT cs.CameraSettingUUID FROM tblClip c JOIN tblTakeCameraSetting l ON "
            "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID JOIN tblCameraSetting cs ON "
            "cs.CameraSettingUUID = l.CameraSettingUUID WHERE c.DeletedFlag = 0 ORDER BY c.rowid"));
        while (st.step())
            clips << st.text(0);
    }
    ASSERT_GE(clips.size(), lenses.size());
    for (int i = 0; i < lenses.size(); ++i)
        b().db()->execute(QStringLiteral("UPDATE tblCameraSetting SET Lens = ? WHERE CameraSettingUUID = ?"),
                          {lenses.at(i), clips.at(i)});
    // The lenses of camera A's clips, as the file holds them.
    QStringList lensesOnA;
    {
        Statement st = b().db()->prepare(QStringLiteral(
            "SELECT cs.Lens FROM tblClip c JOIN tblCamera m ON m.CameraUUID = c.CameraUUID JOIN "
            "tblTakeCameraSetting l ON l.TakeCameraSettingUUID = c.TakeCameraSettingUUID JOIN "
            "tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID WHERE "
            "c.DeletedFlag = 0 AND m.CameraTypeUUID = ?"));
        st.bindText(1, typeA->cameraTypeUUID());
        while (st.step())
            lensesOnA << st.text(0);
    }
    ASSERT_FALSE(lensesOnA.isEmpty());
    openLog();
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    auto *model = vc->slatesModel();
    for (const char *needle : {"k", "K", "s", "i", "I", "\u00E9", "E", "mm", "5", "zeiss", "\u212A"}) {
        const QString text = QString::fromUtf8(needle);
        SCOPED_TRACE(text.toStdString());
        QTest::mouseClick(vc->cmdClearSearchCriteria, Qt::LeftButton);
        ASSERT_TRUE(model->setData(cell(0, "lens"), text));
        ASSERT_TRUE(model->setData(cell(0, "cameraTypeDescription"), 1)); // camera A, in SQL too
        vc->modifyCompleteClipSettings(
            cell(0, "shotSettings").data(TakeTableModel::CellIdentifierRole).toString());
        QStringList found, expected;
        for (const auto &clip : vc->shots())
            found << clip->cameraSetting->lens();
        for (const QString &lens : lensesOnA)
            if (lens.contains(text, Qt::CaseInsensitive))
                expected << lens;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

// A search whose criteria test the clips reads only the takes and shots of the clips it finds: on a day of
// more takes than one read binds, every matching clip is listed with its own shot and take, and none else.
TEST_F(SlatesAndSearch, ASearchOfManyTakesListsEachWithItsShotAndTake)
{
    QStringList expected;
    for (int s = 1; s <= 26; ++s) {
        slate(QStringLiteral("C%1").arg(s), 10 + s, 21, {typeA});
        for (int t = 1; t <= 21; ++t)
            expected << QStringLiteral("C%1/%2/%3mm").arg(s).arg(t).arg(25 * t);
    }
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("slatesTab"));
    auto *model = vc->slatesModel();
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    ASSERT_TRUE(model->setData(cell(0, "openShot"), QStringLiteral("c")));
    ASSERT_TRUE(model->setData(cell(0, "lens"), QStringLiteral("MM")));
    vc->modifyCompleteClipSettings(
        cell(0, "shotSettings").data(TakeTableModel::CellIdentifierRole).toString());
    ASSERT_TRUE(vc->searching());
    QStringList found;
    for (const auto &clip : vc->shots()) {
        ASSERT_TRUE(clip->shot && clip->take && clip->clip && clip->cameraSetting);
        EXPECT_EQ(clip->take->shotUUID(), clip->shot->shotUUID());
        found << QStringLiteral("%1/%2/%3")
                     .arg(clip->shot->slates())
                     .arg(clip->take->takeNumber())
                     .arg(clip->cameraSetting->lens());
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(model->rowCount(), expected.size() + 1) << "the search row and one row a clip";
}

// Recorded-time criteria read as minutes and seconds, single precision.
TEST(ShootDayClipSearch, RecordedTimesReadAsMinutesAndSeconds)
{
    struct Case {
        const char *text;
        double seconds;
    } cases[] = {{"1:30", 90}, {"90", 90}, {"1:30.00", 90}, {"1:02:03", 62}, {"0:12.35", 12.35}, {"x", 0}};
    for (const Case &c : cases)
        EXPECT_NEAR(ShootDayClipSearch::recordedTimeCriterion(QString::fromLatin1(c.text)), c.seconds, 1e-4)
            << c.text;
}

} // namespace

// Closing with the slates scrolled down brings them back to the first row and keeps the window open; the
// window then closes by itself a moment later without asking again, wherever the slates stand by then.
TEST_F(SlatesAndSearch, TheDelayedCloseClosesWithoutAskingAgain)
{
    struct CloseCounter : QObject {
        int closes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                ++closes;
            return false;
        }
    } counter;
    slate("2", 4, 30, {typeA});
    openLog();
    auto *window = document->windowControllerOfType<ShootDaysMainWindowController>();
    ASSERT_NE(window, nullptr);
    QPointer<ShootDaysMainWindowController> open(window);
    QPointer<QWidget> shown(window->window());
    shown->installEventFilter(&counter);
    QScrollBar *bar = vc->lstSlates->verticalScrollBar();
    QCoreApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0) << "the slates scroll";
    bar->setValue(bar->maximum());
    shown->close();
    ASSERT_TRUE(open) << "the first close only scrolls back";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(bar->value(), 0);

    // Scrolled down again before the window closes itself: it closes anyway, and scrolls nothing back while
    // the slates are still listed (emptied as the window goes, they leave nothing to scroll).
    bar->setValue(bar->maximum());
    int scrolledBack = 0;
    QObject watcher;
    QPointer<ShootDayClipRowsModel> slates(vc->slatesModel());
    QObject::connect(bar, &QScrollBar::valueChanged, &watcher, [&](int value) {
        if (value == 0 && slates && slates->rowCount() > 1)
            ++scrolledBack;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !shown || !shown->isVisible(); }, 3000));
    EXPECT_EQ(counter.closes, 2) << "the user's close and the window's own";
    EXPECT_EQ(scrolledBack, 0) << "the window's own close asked again";
    if (shown)
        shown->removeEventFilter(&counter);
}

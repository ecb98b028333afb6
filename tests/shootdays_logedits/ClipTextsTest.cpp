// Clip numbers and sound rolls typed into the day log's cells: what each stores, carries to the following
// clips and announces, read back from the file.

#include "shootdays_logedits/LogEditsFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "shot/ShotWindowController.h"

#include <QApplication>

namespace {

class ClipTexts : public LogEditsFixture {
protected:
    std::shared_ptr<Shot> s1;

    // Slate 1: takes 1..5, each on cameras A and B (rows 1, 3, 5, 7, 9 on A; 2, 4, 6, 8, 10 on B).
    void SetUp() override
    {
        LogEditsFixture::SetUp();
        s1 = slate("1", 1, 5, {typeA, typeB});
    }

    // A column of the clip of a take number on a camera type (bound: shot, take number, camera type).
    static QString clipSql()
    {
        return QStringLiteral("SELECT c.%1 FROM tblClip c JOIN tblTake t ON t.TakeUUID = c.TakeUUID JOIN "
                              "tblCamera m ON m.CameraUUID = c.CameraUUID WHERE t.ShotUUID = ? AND "
                              "t.TakeNumber = ? AND m.CameraTypeUUID = ? AND c.DeletedFlag = 0");
    }
    // The stored value of a clip's column: of its take number on that camera type.
    QString storedClip(const char *column, int take, const std::shared_ptr<CameraType> &type)
    {
        return stored(clipSql().arg(QString::fromLatin1(column)),
                      {s1->shotUUID(), take, type->cameraTypeUUID()})
            .toString();
    }
    void storeClip(const char *column, int take, const std::shared_ptr<CameraType> &type,
                   const QVariant &value)
    {
        b().db()->execute(QStringLiteral("UPDATE tblClip SET %1 = ? WHERE ClipUUID IN (%2)")
                              .arg(QString::fromLatin1(column), clipSql().arg(QStringLiteral("ClipUUID"))),
                          {value, s1->shotUUID(), take, type->cameraTypeUUID()});
    }

    // Types into a slate (or wild-track) cell as the user does: the cell made current, F2, the text, Return.
    void typeInCell(int row, const char *column, const QString &text, bool wild = false)
    {
        const QModelIndex index = cell(row, column, wild);
        ASSERT_TRUE(index.isValid());
        QTableView *scrolling = wild ? vc->lstWildTracks : vc->lstSlates;
        QTableView *table = scrolling->isColumnHidden(index.column())
                                ? (wild ? vc->lstWildTracksFixed : vc->lstSlatesFixed)
                                : scrolling;
        table->scrollTo(index);
        table->setFocus();
        table->setCurrentIndex(index);
        QTest::keyClick(table, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << column;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The change notices posted while `fn` runs.
    int noticesDuring(const std::function<void()> &fn)
    {
        int posted = 0;
        QObject owner;
        NotificationCenter::defaultCenter().addObserver(&owner, CompleteClipChangedNotification,
                                                        [&](const Notification &) { ++posted; });
        fn();
        NotificationCenter::defaultCenter().removeObserver(&owner);
        return posted;
    }
};

// A clip number renumbers the following clips of its camera type that have the same number or none; a number
// typed again still does, and is announced.
TEST_F(ClipTexts, ClipNumbersRenumberTheFollowingClipsOfTheCameraType)
{
    struct Case {
        const char *name;
        QStringList before; // takes 1..5 on camera A
        const char *typed;
        QStringList after;
        int notices;
    };
    const QList<Case> cases{
        {"15 before 15, none, 9, 15", {"3", "15", "", "9", "15"}, "15", {"15", "16", "17", "9", "18"}, 4},
        {"7 typed again", {"7", "7", "", "3", "7"}, "7", {"7", "8", "9", "3", "10"}, 4},
        {"leading digits", {"1", "", "", "", ""}, "12A", {"12", "13", "14", "15", "16"}, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        for (int take = 1; take <= 5; ++take) {
            storeClip("ClipNumber", take, typeA, k.before.at(take - 1));
            storeClip("ClipNumber", take, typeB, QStringLiteral("15"));
        }
        openLog();
        const int notices = noticesDuring([&] { typeInCell(1, "clipNumber", QString::fromLatin1(k.typed)); });
        QStringList after, cameraB;
        for (int take = 1; take <= 5; ++take) {
            after << storedClip("ClipNumber", take, typeA);
            cameraB << storedClip("ClipNumber", take, typeB);
        }
        EXPECT_EQ(after, k.after);
        EXPECT_EQ(cameraB, QStringList(5, QStringLiteral("15"))) << "another camera type keeps its numbers";
        EXPECT_EQ(notices, k.notices);
        EXPECT_EQ(cell(3, "clipNumber").data().toString(), k.after.at(1)); // shown at once
    }
}

// A start or end date-time typed so that it cannot be read is refused with MESSAGE141: nothing is stored
// and the cell shows the stored value again. One typed as the cell shows it is stored month first.
TEST_F(ClipTexts, AnUnreadableDateTimeIsRefusedWithTheMessage)
{
    const QString shortDate = QLocale().toString(QDate(2026, 3, 14), QLocale::ShortFormat);
    struct Case {
        const char *column;
        QString typed;
        bool refused;
        const char *stored;
    };
    const QList<Case> cases{
        {"startDateTime", QStringLiteral("09:05:03"), true, "01/05/2026 08:00:00"}, // no blank
        {"endDateTime", QStringLiteral("1 9:05"), true, "01/05/2026 08:01:00"},     // under 8 characters
        {"startDateTime", QStringLiteral("Tuesday 09:05:03"), true, "01/05/2026 08:00:00"},     // no date
        {"endDateTime", shortDate + QStringLiteral(" 9 o'clock"), true, "01/05/2026 08:01:00"}, // no time
        {"startDateTime", shortDate + QStringLiteral(" 09:05:03"), false, "03/14/2026 09:05:03"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        storeClip("StartDateTime", 1, typeA, QStringLiteral("01/05/2026 08:00:00"));
        storeClip("EndDateTime", 1, typeA, QStringLiteral("01/05/2026 08:01:00"));
        openLog();
        const QString shownBefore = cell(1, k.column).data().toString();
        ScriptedModalRunner &modal = ScriptedModalRunner::instance();
        modal.reset();
        if (k.refused)
            modal.answer(1); // OK
        typeInCell(1, k.column, k.typed);
        QTest::qWait(10);
        const char *field = qstrcmp(k.column, "startDateTime") == 0 ? "StartDateTime" : "EndDateTime";
        EXPECT_EQ(storedClip(field, 1, typeA), QString::fromLatin1(k.stored));
        if (k.refused) {
            ASSERT_EQ(modal.asked().size(), 1);
            EXPECT_EQ(modal.lastAsked().title, localized(QStringLiteral("MESSAGE141TITLE")));
            EXPECT_EQ(modal.lastAsked().message, localized(QStringLiteral("MESSAGE141")));
            EXPECT_EQ(cell(1, k.column).data().toString(), shownBefore);
        } else {
            EXPECT_TRUE(modal.asked().isEmpty());
            EXPECT_EQ(cell(1, k.column).data().toString(), shortDate + QStringLiteral(" 09:05:03"));
        }
    }
}

// A sound roll raises the production's last sound roll when its number is higher; a roll without leading
// digits counts 0 and raises nothing.
TEST_F(ClipTexts, ASoundRollRaisesTheLastSoundRollByItsNumber)
{
    b().production()->setSettingValueForKey(QStringLiteral("12"), QStringLiteral("KORVANELastSoundRoll"));
    storeClip("MOSFlag", 3, typeA, 1);
    openLog();
    struct Case {
        const char *typed, *stored, *last;
    };
    for (const Case &k : {Case{"s14", "S14", "12"}, Case{"13", "13", "13"}, Case{"9", "9", "13"},
                          Case{"21b", "21B", "21B"}}) {
        SCOPED_TRACE(k.typed);
        const QString mos = storedClip("SoundRoll", 3, typeA);
        typeInCell(1, "soundRoll", QString::fromLatin1(k.typed));
        EXPECT_EQ(storedClip("SoundRoll", 1, typeA), k.stored);
        EXPECT_EQ(storedClip("SoundRoll", 2, typeA), k.stored) << "carried to the clips that shared it";
        EXPECT_EQ(storedClip("SoundRoll", 3, typeA), mos) << "an MOS clip keeps its roll";
        EXPECT_EQ(stored("SELECT SettingValue FROM tblProductionSetting WHERE SettingKey = "
                         "'KORVANELastSoundRoll'")
                      .toString(),
                  k.last);
    }
}

// A setting copied for a camera's latest take (its setting was shared with the take before) becomes the
// setting the open shot window's lining column for that camera holds, so the next take carries the edit.
TEST_F(ClipTexts, ACopyForTheLatestTakeReachesTheOpenShotWindow)
{
    // Take 5 on camera A shares take 4's setting.
    const QString linkSql =
        QStringLiteral("SELECT l.%1 FROM tblTakeCameraSetting l JOIN tblClip c ON c.TakeCameraSettingUUID = "
                       "l.TakeCameraSettingUUID JOIN tblTake t ON t.TakeUUID = c.TakeUUID JOIN tblCamera m "
                       "ON m.CameraUUID = "
                       "c.CameraUUID WHERE t.ShotUUID = ? AND t.TakeNumber = ? AND m.CameraTypeUUID = ?");
    const QString shared =
        stored(linkSql.arg("CameraSettingUUID"), {s1->shotUUID(), 4, typeA->cameraTypeUUID()}).toString();
    const QString link5 =
        stored(linkSql.arg("TakeCameraSettingUUID"), {s1->shotUUID(), 5, typeA->cameraTypeUUID()}).toString();
    b().db()->execute(
        QStringLiteral(
            "UPDATE tblTakeCameraSetting SET CameraSettingUUID = ? WHERE TakeCameraSettingUUID = ?"),
        {shared, link5});
    openLog();
    // The slate's button opens its shot window.
    {
        const QModelIndex button = cell(1, "openShot");
        QTableView *table =
            vc->lstSlates->isColumnHidden(button.column()) ? vc->lstSlatesFixed : vc->lstSlates;
        table->scrollTo(button);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(button).center());
    }
    auto *shotWindow = document->windowControllerOfType<ShotWindowController>();
    ASSERT_NE(shotWindow, nullptr);
    ASSERT_NE(shotWindow->shotScriptViewController(), nullptr);
    const auto columnA = [&]() -> CameraLineViewController * {
        for (auto *column : shotWindow->shotScriptViewController()->cameraLineViews())
            if (column->camera() && column->camera()->cameraTypeUUID() == typeA->cameraTypeUUID())
                return column;
        return nullptr;
    };
    ASSERT_NE(columnA(), nullptr);
    ASSERT_NE(columnA()->cameraSetting(), nullptr);
    EXPECT_EQ(columnA()->cameraSetting()->cameraSettingUUID(), shared);

    QWidget *log = document->windowControllerOfType<ShootDaysMainWindowController>()->window();
    log->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(log));
    typeInCell(9, "lens", QStringLiteral("40mm")); // take 5 on camera A
    const QString copy =
        stored(linkSql.arg("CameraSettingUUID"), {s1->shotUUID(), 5, typeA->cameraTypeUUID()}).toString();
    ASSERT_NE(copy, shared) << "the shared setting is copied, not changed";
    ASSERT_NE(columnA()->cameraSetting(), nullptr);
    EXPECT_EQ(columnA()->cameraSetting()->cameraSettingUUID(), copy);
    EXPECT_EQ(columnA()->cameraSetting()->lens(),
              stored(QStringLiteral("SELECT Lens FROM tblCameraSetting WHERE CameraSettingUUID = ?"), {copy})
                  .toString());
}

} // namespace

// A wild track's description is its shot's own: typed in the day log it is stored on the shot, and no change
// notice goes to the shot windows.
TEST_F(ClipTexts, AWildTracksDescriptionIsStoredOnItsShotWithoutANotice)
{
    auto wild = slate("WT1", 3, 1, {}, "Wild Track");
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab("wildTracksTab"));
    ASSERT_EQ(vc->wildTracks().size(), 1);
    const int posted = noticesDuring(
        [&] { typeInCell(1, "shotDescription", QStringLiteral("Harbour at dawn, gulls"), true); });
    EXPECT_EQ(stored(QStringLiteral("SELECT Description FROM tblShot WHERE ShotUUID = ?"), {wild->shotUUID()})
                  .toString(),
              QStringLiteral("Harbour at dawn, gulls"));
    EXPECT_EQ(posted, 0);
    // A slate's text column still announces its change.
    EXPECT_EQ(noticesDuring([&] { typeInCell(1, "selectComments", QStringLiteral("Best pace")); }), 1);
}

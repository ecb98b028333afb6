// The take clip editor on a real production file: what each control stores, through the same edits as the
// take tables (one edit in the editor and in a take table leaves the same rows), the copy-on-write of shared
// camera settings, rolls, running times and start and end in three locales, the add-to-list question, and
// Done storing the field being typed before the shoot-day window is told.

#include "shot_tables/TakeFixture.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ShotLookType.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/TakeTableEdits.h"
#include "takes/WildTrackEditWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

ScriptedModalRunner &runner()
{
    return ScriptedModalRunner::instance();
}

// SlateFile 12A with five takes on camera A (type A) sharing one setting, and five on camera B (type B)
// sharing another; the rows in take and camera order, as the shot window lists them.
struct SlateFile : TakeFixture {
    QString typeA, typeB;
    std::shared_ptr<Shot> shot12A = shot(QStringLiteral("12A"));
    std::shared_ptr<Camera> camA, camB;
    std::shared_ptr<CameraSetting> settingA, settingB;
    std::shared_ptr<CameraRoll> a011;
    RecordList<CompleteClip> rows;

    SlateFile()
    {
        const auto a = b.insert<CameraType>([](CameraType &t) {
            t.setTitle(QStringLiteral("A"));
            t.setSortOrder(100);
        });
        const auto bType = b.insert<CameraType>([](CameraType &t) {
            t.setTitle(QStringLiteral("B"));
            t.setSortOrder(101);
        });
        typeA = a->cameraTypeUUID();
        typeB = bType->cameraTypeUUID();
        camA = camera(shot12A, typeA, QStringLiteral("A"));
        camB = camera(shot12A, typeB, QStringLiteral("B"));
        settingA = setting(camA, QStringLiteral("35mm"));
        settingB = setting(camB, QStringLiteral("85mm"));
        a011 = roll(typeA, QStringLiteral("A011"));
        for (int n = 1; n <= 5; ++n) {
            auto take = b.addTake(shot12A, n);
            rows << clip(shot12A, take, camA, settingA, 10, a011);
            rows.back()->clip->setSoundRoll(QStringLiteral("S01"));
            rows.back()->clip->save();
            rows << clip(shot12A, take, camB, settingB, 10);
            rows.back()->clip->setSoundRoll(QStringLiteral("S01"));
            rows.back()->clip->save();
        }
    }

    // The stored camera-setting values each row's take points at, by take and camera.
    QStringList settingRows()
    {
        return column(QStringLiteral(
            "SELECT t.TakeNumber || c.CameraTypeTitle || ':' || IFNULL(s.Lens, '') || '/' || "
            "IFNULL(s.ShotDescription, '') || '/' || IFNULL(s.EditorDescription, '') || '/' || "
            "IFNULL(s.VFXFlag, 0) || '/' || IFNULL(s.LastUsedInTake, 0) FROM tblClip cl "
            "JOIN tblTake t ON t.TakeUUID = cl.TakeUUID JOIN tblCamera c ON c.CameraUUID = "
            "cl.CameraUUID JOIN tblTakeCameraSetting l ON l.TakeCameraSettingUUID = "
            "cl.TakeCameraSettingUUID JOIN tblCameraSetting s ON s.CameraSettingUUID = "
            "l.CameraSettingUUID ORDER BY t.TakeNumber, c.CameraTypeTitle"));
    }
    QStringList clipRows()
    {
        return column(
            QStringLiteral("SELECT t.TakeNumber || c.CameraTypeTitle || ':' || IFNULL(r.RollNumber, "
                           "'') || '/' || IFNULL(cl.SoundRoll, '') || '/' || IFNULL(cl.ClipNumber, "
                           "'') || '/' || IFNULL(cl.RecordedTime, '') FROM tblClip cl JOIN tblTake "
                           "t ON t.TakeUUID = cl.TakeUUID JOIN tblCamera c ON c.CameraUUID = "
                           "cl.CameraUUID LEFT JOIN tblCameraRoll r ON r.CameraRollUUID = "
                           "cl.CameraRollUUID ORDER BY t.TakeNumber, c.CameraTypeTitle"));
    }
    qint64 settings() { return count<CameraSetting>(); }
    QStringList column(const QString &sql)
    {
        QStringList texts;
        Statement st = b.db()->prepare(sql);
        while (st.step())
            texts << st.text(0);
        return texts;
    }
};

// Types into a field and ends its editing the way leaving the field does.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->setText(text);
    Q_EMIT field->editingFinished();
}

class ClipEditor : public ::testing::Test {
protected:
    std::unique_ptr<CompleteClipEditWindowController> open(SlateFile &s, int row)
    {
        return std::make_unique<CompleteClipEditWindowController>(
            QStringLiteral("CompleteClipEditWindowController"), s.b.production(), s.rows.at(row), s.rows);
    }
    // The editor of the row, shown and active as the user meets it.
    std::unique_ptr<CompleteClipEditWindowController> openShown(SlateFile &s, int row)
    {
        auto editor = open(s, row);
        editor->window()->show();
        editor->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor->window()));
        return editor;
    }
    // A click into the field from another one, as the user enters it: what it holds is selected.
    static void clickInto(CompleteClipEditWindowController &editor, QLineEdit *field)
    {
        QTest::mouseClick(editor.tfLensHeight, Qt::LeftButton);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTest::qWait(20);
    }
};

} // namespace

// The same edit made in the editor and in a take table leaves the same rows in two identical files.
TEST_F(ClipEditor, AnEditInTheEditorAndInATakeTableLeavesTheSameRows)
{
    const struct Case {
        const char *what;
        int row;
        const char *column;
        const char *text;
    } cases[] = {
        {"take 1's lens, carried", 0, "lens", "50mm"},
        {"take 3's lens, copied", 4, "lens", "50mm"},
        {"take 1's shot description", 0, "shotDescription", "Wide on the barn"},
        {"take 2's camera roll, carried", 2, "cameraRoll", "a012"},
        {"take 2's sound roll, carried", 2, "soundRoll", "s02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SlateFile editor, table;
        for (SlateFile *s : {&editor, &table})
            s->production()->setSettingValueForKey(QStringLiteral("0"), KORVANEUseEditorDescriptionFlag);
        auto window = open(editor, c.row);
        const std::pair<const char *, QLineEdit *> fields[] = {{"lens", window->tfLens},
                                                               {"shotDescription", window->tfShotDescription},
                                                               {"cameraRoll", window->tfCameraRoll},
                                                               {"soundRoll", window->tfSoundRoll}};
        for (const auto &[column, field] : fields)
            if (QLatin1String(column) == QLatin1String(c.column))
                type(field, QString::fromLatin1(c.text));
        TakeTableEdits edits(table.production());
        edits.editText(table.rows, c.row, TakeTableCellIdentifier::TakesThisSlate,
                       QString::fromLatin1(c.column), QString::fromLatin1(c.text));
        EXPECT_EQ(editor.settingRows(), table.settingRows());
        EXPECT_EQ(editor.clipRows(), table.clipRows());
        EXPECT_EQ(editor.settings(), table.settings());
    }
}

// The lens take 1 carried over to take 2 is replaced by what the user types into the field clicked into, not
// run on from ("35mm50mm"): a field entered is selected whole.
TEST_F(ClipEditor, AFieldClickedIntoIsSelectedWholeSoTypingReplacesIt)
{
    SlateFile s;
    auto take2 = openShown(s, 2);
    ASSERT_EQ(take2->tfLens->text(), QStringLiteral("35mm"));
    struct Case {
        const char *how;
        QString typed;
    };
    for (const Case &c :
         {Case{"clicked", QStringLiteral("50mm")}, Case{"clicked again", QStringLiteral("65mm")}}) {
        SCOPED_TRACE(c.how);
        clickInto(*take2, take2->tfLens);
        EXPECT_TRUE(take2->tfLens->hasFocus());
        QTest::keyClicks(take2->tfLens, c.typed);
        EXPECT_EQ(take2->tfLens->text(), c.typed);
    }
}

// Return in a field of the editor ends the entry there: it opens no colour panel (the line colour well) and
// copies nothing (the Copy button), and the window stays open with the value typed.
TEST_F(ClipEditor, ReturnInAFieldEndsTheEntryAndPressesNoButton)
{
    SlateFile s;
    auto take2 = openShown(s, 2);
    QWidget *window = take2->window();
    struct Case {
        QLineEdit *field;
        QString typed;
    };
    for (const Case &c :
         {Case{take2->tfLens, QStringLiteral("50mm")}, Case{take2->tfSoundRoll, QStringLiteral("S02")},
          Case{take2->tfShotDescription, QStringLiteral("Wide on the quay")},
          Case{take2->tfTake, QString()}}) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        runner().reset();
        clickInto(*take2, c.field);
        QTest::keyClicks(c.field, c.typed);
        QTest::keyClick(c.field, Qt::Key_Return);
        QTest::qWait(20);
        for (const ModalRequest &asked : runner().asked())
            ADD_FAILURE() << "Return opened " << asked.name.toStdString() << " (" << asked.title.toStdString()
                          << ")";
        EXPECT_TRUE(window->isVisible());
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(c.field->text(), c.typed);
        }
    }
    EXPECT_EQ(s.rows.at(2)->clip->soundRoll(), QStringLiteral("S02"));
    EXPECT_EQ(s.rows.at(2)->cameraSetting->lens(), QStringLiteral("50mm"));
    EXPECT_EQ(take2->tfEditorDescription->text(), QString()) << "Return pressed Copy";
}

// Take 3 of a setting shared with takes 1 to 5 gets a copy of its own once; take 1 is edited in place and
// carries its change to the later takes that still follow it, keeping its own bookkeeping.
TEST_F(ClipEditor, CopyOnWriteAndTheFirstTakeRule)
{
    SlateFile s;
    s.settingA->setLastUsedInTake(1);
    s.settingA->save();
    s.rows.at(6)->cameraSetting->setLens(QStringLiteral("40mm")); // take 4 A went its own way
    {
        auto own = std::make_shared<CameraSetting>();
        own->copyCameraSetting(s.settingA);
        own->setLens(QStringLiteral("40mm"));
        own->insertIntoDatabase(s.b.db(), true);
        s.settingA->setLens(QStringLiteral("35mm"));
        s.rows.at(6)->cameraSetting = own;
        s.rows.at(6)->takeCameraSetting->setCameraSettingUUID(own->cameraSettingUUID());
        s.rows.at(6)->takeCameraSetting->save();
    }
    const qint64 before = s.settings();
    auto take3 = open(s, 4);
    type(take3->tfLens, QStringLiteral("50mm"));
    EXPECT_EQ(s.settings(), before + 1);
    EXPECT_NE(s.rows.at(4)->cameraSetting, s.settingA);
    type(take3->tfLens, QStringLiteral("65mm"));
    EXPECT_EQ(s.settings(), before + 1) << "the take owns its copy now";
    take3.reset();

    auto take1 = open(s, 0);
    type(take1->tfLens, QStringLiteral("32mm"));
    EXPECT_EQ(s.settings(), before + 1) << "a first take is never copied";
    EXPECT_EQ(
        s.settingRows(),
        QStringList({"1A:32mm///0/1", "1B:85mm///0/0", "2A:32mm///0/1", "2B:85mm///0/0", "3A:65mm///0/0",
                     "3B:85mm///0/0", "4A:40mm///0/0", "4B:85mm///0/0", "5A:32mm///0/1", "5B:85mm///0/0"}))
        << "take 1 keeps its bookkeeping; take 4, changed on its own, keeps its lens";
    // VFX on for take 1: the takes whose flag was take 1's follow, camera B's never.
    take1->chkVFXShot->click();
    EXPECT_TRUE(s.settingA->vFXFlag());
    EXPECT_TRUE(s.rows.at(4)->cameraSetting->vFXFlag());
    EXPECT_FALSE(s.settingB->vFXFlag());

    // The copy button copies the setting of a later take before the description changes.
    s.settingA->setEditorDescription(QStringLiteral("Barn wide"));
    s.settingA->save();
    auto take5 = open(s, 8);
    take5->cmdCopy->click();
    EXPECT_EQ(s.rows.at(8)->cameraSetting->shotDescription(), QStringLiteral("Barn wide"));
    EXPECT_EQ(s.settingA->shotDescription(), QString()) << "takes 1 and 2 keep theirs";
}

TEST_F(ClipEditor, RunSetupStatusAndHiddenRows)
{
    SlateFile s;
    auto extra = s.clip(s.shot12A, s.rows.at(2)->take, s.camA, s.settingA, 12);
    s.rows.insert(4, extra); // take 2 has two runs on camera A
    s.rows.at(2)->clip->setClipStatus(QStringLiteral("Circle"));
    s.rows.at(2)->clip->save();
    extra->clip->setClipStatus(QStringLiteral("circle"));
    extra->clip->save();
    s.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEHideClipNumbers);
    auto second = open(s, 4);
    EXPECT_EQ(second->lblRun->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(second->cmbStatus->currentIndex(), -1) << "\"circle\" is no status";
    EXPECT_TRUE(second->tfClipNumber->isHidden());
    EXPECT_FALSE(second->tfEditorDescription->isHidden());
    auto first = open(s, 2);
    EXPECT_EQ(first->lblRun->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(first->cmbStatus->currentIndex(), 1);
    EXPECT_EQ(first->cmbSetup->currentIndex(), 0) << "None";
    EXPECT_EQ(first->cmbSetup->count(), 1) << "no earlier slate";
    // Choosing a status stores its stored text, never the shown one.
    first->cmbStatus->setCurrentIndex(2);
    first->comboBoxSelectionDidChange(first->cmbStatus);
    EXPECT_EQ(s.b.db()
                  ->scalar(QStringLiteral("SELECT ClipStatus FROM tblClip WHERE ClipUUID = ?"),
                           {s.rows.at(2)->clip->clipUUID()})
                  .toString(),
              QStringLiteral("Hold"));
}

// The set-up list: each slate of the shoot day before the clip's slate (slate numbers compared, wild tracks
// and other days left out) with a complete clip on a camera of the clip's camera type, offered by its first
// such clip (lowest take, then camera); every slate of the day when the clip's slate has no complete clip.
TEST_F(ClipEditor, SetupsAreTheEarlierSlatesOfTheDayOnTheCameraType)
{
    SlateFile s;
    const auto day2 = s.b.addShootDay(2);
    QHash<QString, std::shared_ptr<Camera>> cameras; // by slate and name ("1:A2")
    QHash<QString, std::shared_ptr<CompleteClip>> clips;
    // One take of a slate: its clips as camera name, type and whether it is complete.
    struct Run {
        const char *camera;
        bool typeA;
        bool complete;
    };
    const auto slate = [&](const char *slates, const std::shared_ptr<StripBoardDay> &day, const char *type,
                           const QList<QList<Run>> &takes) {
        auto shot = s.shot(QString::fromLatin1(slates), QString::fromLatin1(type), day);
        for (qsizetype n = 0; n < takes.size(); ++n) {
            auto take = s.b.addTake(shot, n + 1);
            for (const Run &c : takes.at(n)) {
                const QString key =
                    QStringLiteral("%1:%2").arg(QLatin1String(slates), QLatin1String(c.camera));
                auto &camera = cameras[key];
                if (!camera)
                    camera = s.camera(shot, c.typeA ? s.typeA : s.typeB, QString::fromLatin1(c.camera));
                auto row = s.clip(shot, take, camera, s.setting(camera, QStringLiteral("50mm")));
                row->clip->setTakeComplete(c.complete);
                row->clip->save();
                clips.insert(key, row);
            }
        }
        return shot;
    };
    // Take 1 of slate 1 is complete only on its second camera of type A; slate 9 has two on take 1.
    slate("1", s.day, "Regular", {{{"A1", true, false}, {"A2", true, true}}, {{"A1", true, true}}});
    slate("2", s.day, "Regular", {{{"B", false, true}}});
    slate("3A", s.day, "Regular", {{{"A", true, false}}});
    slate("9", s.day, "Retake", {{{"A1", true, true}, {"A2", true, true}}});
    slate("10", s.day, "Regular", {{{"A", true, true}, {"B", false, true}}});
    slate("11", s.day, "Regular", {{{"A", true, false}}});
    slate("12", s.day, "Regular", {{{"A", true, true}}});
    slate("WT1", s.day, "Wild Track", {{{"A", true, true}}});
    slate("4", day2, "Regular", {{{"A", true, true}}});
    slate("5", s.day, "Regular", {{{"A", true, true}}})->deleteFromDatabaseWithGroupUUID(QString());
    const auto cam = [&](const char *key) { return cameras.value(QLatin1String(key)); };
    const auto first = [&](const char *a, const char *b) {
        return cam(a)->cameraUUID() < cam(b)->cameraUUID() ? cam(a) : cam(b);
    };
    const struct Case {
        const char *what;
        const char *clip;
        QStringList listed;
        QList<std::shared_ptr<Camera>> followed; // the camera each listed slate stores as the set-up
    } cases[] = {
        {"camera A of slate 10", "10:A", {"None", "1", "9"}, {cam("1:A2"), first("9:A1", "9:A2")}},
        {"camera B of slate 10", "10:B", {"None", "2"}, {cam("2:B")}},
        {"a slate without a complete clip",
         "11:A",
         {"None", "1", "9", "10", "12"},
         {cam("1:A2"), first("9:A1", "9:A2"), cam("10:A"), cam("12:A")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = clips.value(QLatin1String(c.clip));
        CompleteClipEditWindowController editor(QStringLiteral("CompleteClipEditWindowController"),
                                                s.b.production(), row, {row});
        QStringList listed;
        for (int i = 0; i < editor.cmbSetup->count(); ++i)
            listed << editor.cmbSetup->itemText(i);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(editor.cmbSetup->currentIndex(), 0) << "None";
        for (qsizetype i = 0; i < c.followed.size() && i + 1 < listed.size(); ++i) {
            editor.cmbSetup->setCurrentIndex(int(i + 1));
            editor.comboBoxSelectionDidChange(editor.cmbSetup);
            EXPECT_EQ(s.b.db()
                          ->scalar(QStringLiteral("SELECT SetupUUID FROM tblCamera WHERE CameraUUID = ?"),
                                   {row->camera->cameraUUID()})
                          .toString(),
                      c.followed.at(i)->cameraUUID())
                << listed.at(i + 1).toStdString();
        }
        editor.cmbSetup->setCurrentIndex(0);
        editor.comboBoxSelectionDidChange(editor.cmbSetup);
    }
}

// Rolls, running time and start and end, in en_US, en_GB and de_DE.
TEST_F(ClipEditor, TypedValuesInThreeLocales)
{
    const struct Case {
        const char *locale;
        const char *start;  // typed
        const char *stored; // "" refused
    } cases[] = {
        {"en_US", "3/7/24 07:45:10", "03/07/2024 07:45:10"},
        {"en_GB", "07/03/2024 07:45:10", "03/07/2024 07:45:10"},
        {"de_DE", "07.03.24 07:45:10", "03/07/2024 07:45:10"},
        {"en_US", "07:45:10", ""},
        {"de_DE", "3/7/24 07:45:10", ""},
        {"en_US", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.start);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SlateFile s;
        s.rows.at(2)->clip->setStartDateTime(QStringLiteral("01/05/2026 09:00:00"));
        s.rows.at(2)->clip->save();
        auto w = open(s, 2);
        const QString shownBefore = w->tfStart->text();
        EXPECT_TRUE(shownBefore.endsWith(QStringLiteral(" 09:00:00")));
        runner().reset();
        if (!*c.stored)
            runner().answer(1);
        type(w->tfStart, QString::fromLatin1(c.start));
        const QString stored = s.rows.at(2)->clip->startDateTime();
        if (*c.stored) {
            EXPECT_EQ(stored, QString::fromLatin1(c.stored));
            EXPECT_EQ(w->tfStart->text(), QString::fromLatin1(c.start));
        } else {
            EXPECT_EQ(stored, QStringLiteral("01/05/2026 09:00:00"));
            EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Date and Time"));
            EXPECT_EQ(w->tfStart->text(), shownBefore);
        }
        EXPECT_EQ(runner().pendingAnswers(), 0);
    }
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    SlateFile s;
    auto w = open(s, 2);
    runner().reset();
    runner().answer(1);
    type(w->tfEnd, QStringLiteral("never"));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("End Date and Time"));

    // Running time: minutes and seconds, each refused out of range or without digits (the stored 0:10
    // shows again).
    const struct Time {
        const char *field; // "m" or "s"
        const char *typed;
        double stored;
        const char *alert; // nullptr: stored
    } times[] = {{"m", "2", 130, nullptr},   {"s", "5", 5, nullptr},     {"s", "59", 59, nullptr},
                 {"m", "-1", 10, "Minutes"}, {"s", "60", 10, "Seconds"}, {"s", "-3", 10, "Seconds"},
                 {"m", "x", 10, "Minutes"},  {"s", "", 10, "Seconds"},   {"m", "0", 10, nullptr}};
    for (const Time &t : times) {
        SCOPED_TRACE(std::string(t.field) + " " + t.typed);
        s.rows.at(2)->clip->setRecordedTime(10);
        s.rows.at(2)->clip->save();
        auto editor = open(s, 2);
        runner().reset();
        if (t.alert)
            runner().answer(1);
        QLineEdit *field = *t.field == 'm' ? editor->tfMinutes : editor->tfSeconds;
        type(field, QString::fromLatin1(t.typed));
        EXPECT_EQ(s.rows.at(2)->clip->recordedTime(), t.stored);
        if (t.alert) {
            EXPECT_EQ(runner().lastAsked().title, QString::fromLatin1(t.alert));
            EXPECT_EQ(field->text(), *t.field == 'm' ? QStringLiteral("0") : QStringLiteral("10"));
        }
        EXPECT_EQ(runner().pendingAnswers(), 0);
    }
    {
        auto editor = open(s, 2);
        type(editor->tfMinutes, QStringLiteral("2"));
        type(editor->tfSeconds, QStringLiteral("5"));
        EXPECT_EQ(s.rows.at(2)->clip->recordedTime(), 125.0);
        s.rows.at(2)->clip->setRecordedTime(10);
        s.rows.at(2)->clip->save();
    }

    // Rolls: upper case, found or made with the camera's type, carried to the later clips of that type; an
    // emptied camera roll clears it; a clip number is stored as typed.
    auto editor = open(s, 2);
    type(editor->tfCameraRoll, QStringLiteral("a012"));
    EXPECT_EQ(editor->tfCameraRoll->text(), QStringLiteral("A012"));
    EXPECT_EQ(s.clipRows().mid(0, 6), QStringList({"1A:A011/S01//10.0", "1B:/S01//10.0", "2A:A012/S01//10.0",
                                                   "2B:/S01//10.0", "3A:A012/S01//10.0", "3B:/S01//10.0"}));
    s.rows.at(5)->clip->setMOSFlag(true); // 3B is MOS: the editor's carry still reaches it
    s.rows.at(5)->clip->save();
    type(editor->tfSoundRoll, QStringLiteral("s02"));
    EXPECT_EQ(s.rows.at(5)->clip->soundRoll(), QStringLiteral("S02"));
    EXPECT_EQ(s.rows.at(1)->clip->soundRoll(), QStringLiteral("S01"));
    type(editor->tfClipNumber, QStringLiteral("0042b"));
    EXPECT_EQ(s.rows.at(2)->clip->clipNumber(), QStringLiteral("0042b"));
    EXPECT_EQ(s.rows.at(4)->clip->clipNumber(), QString());
    type(editor->tfCameraRoll, QString());
    EXPECT_EQ(s.rows.at(2)->clip->cameraRollUUID(), QString());
    EXPECT_EQ(s.rows.at(2)->cameraRoll, nullptr);
}

// The add-to-list question: YES adds the typed title at the end of the list and chooses it (through the
// copy step), NO puts the stored value back; a title already there asks nothing.
TEST_F(ClipEditor, AddToListYesAndNo)
{
    SlateFile s;
    QObject observer;
    int announced = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, FrameRateTypeAddedNotification,
                                                    [&](const Notification &) { ++announced; });
    const qint64 highest = s.production()->maxFrameRateTypeSortOrder();
    auto w = open(s, 4);
    runner().answer(2); // NO
    w->cmbFrameRate->setEditText(QStringLiteral("47.952"));
    Q_EMIT w->cmbFrameRate->lineEdit()->editingFinished();
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("47.952 is not in the list. Would you like to add it?"));
    EXPECT_EQ(runner().lastAsked().buttons.mid(0, 2), QStringList({"YES", "NO"}));
    EXPECT_FALSE(s.production()->frameRateTypeForTitle(QStringLiteral("47.952")));
    EXPECT_EQ(w->cmbFrameRate->currentText(), QString()) << "the stored value (none) again";
    EXPECT_EQ(announced, 0);

    runner().answer(1); // YES
    w->cmbFrameRate->setEditText(QStringLiteral("47.952"));
    Q_EMIT w->cmbFrameRate->lineEdit()->editingFinished();
    const auto added = s.production()->frameRateTypeForTitle(QStringLiteral("47.952"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->sortOrder(), highest + 1);
    EXPECT_EQ(s.rows.at(4)->cameraSetting->frameRateTypeUUID(), added->frameRateTypeUUID());
    EXPECT_NE(s.rows.at(4)->cameraSetting, s.settingA) << "copied for take 3 first";
    EXPECT_EQ(s.settingA->frameRateTypeUUID(), QString());
    EXPECT_EQ(announced, 1);

    runner().reset();
    auto again = open(s, 0);
    again->cmbFrameRate->setEditText(QStringLiteral("47.952"));
    Q_EMIT again->cmbFrameRate->lineEdit()->editingFinished();
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_EQ(s.settingA->frameRateTypeUUID(), added->frameRateTypeUUID());

    runner().answer(1);
    again->cmbShotLook->setEditText(QStringLiteral("Dutch"));
    Q_EMIT again->cmbShotLook->lineEdit()->editingFinished();
    ASSERT_TRUE(s.production()->shotLookTypeForTitle(QStringLiteral("Dutch")));
    EXPECT_EQ(s.production()->shotLookTypeForTitle(QStringLiteral("Dutch"))->zone(), 5);
    EXPECT_EQ(s.settingA->shotDescription(), QStringLiteral("Dutch"))
        << "an empty description names the look";
}

// A camera mode fills empty descriptions, stored as typed text is; Done stores the field being typed before
// the shoot-day window is told; the close box stores it too but tells nothing.
TEST_F(ClipEditor, ModeDoneAndCloseBox)
{
    SlateFile s;
    auto mode = s.b.insert<CameraModeType>([](CameraModeType &m) { m.setTitle(QStringLiteral("Handheld")); });
    auto w = open(s, 4);
    const int at = w->cmbMode->findText(QStringLiteral("Handheld"));
    ASSERT_GE(at, 0);
    w->cmbMode->setCurrentIndex(at);
    w->comboBoxSelectionDidChange(w->cmbMode);
    EXPECT_EQ(s.camA->cameraModeTypeUUID(), mode->cameraModeTypeUUID());
    EXPECT_EQ(s.rows.at(4)->cameraSetting->shotDescription(), QStringLiteral("Handheld"));
    EXPECT_EQ(s.b.db()
                  ->scalar(QStringLiteral("SELECT ShotDescription FROM tblCameraSetting WHERE "
                                          "CameraSettingUUID = ?"),
                           {s.rows.at(4)->cameraSetting->cameraSettingUUID()})
                  .toString(),
              QStringLiteral("Handheld"))
        << "stored, on take 3's own copy";
    EXPECT_EQ(s.settingA->shotDescription(), QString());

    QString storedWhenTold;
    QObject observer;
    int told = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshShootDayView"),
                                                    [&](const Notification &) {
                                                        ++told;
                                                        storedWhenTold = s.rows.at(4)->clip->selectComments();
                                                    });
    w->window()->show();
    w->tfComments->setFocus();
    w->tfComments->setText(QStringLiteral("Boom in at the end"));
    w->cmdDone->click();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(storedWhenTold, QStringLiteral("Boom in at the end"));

    auto closed = open(s, 6);
    closed->window()->show();
    closed->tfTechnicalComments->setFocus();
    closed->tfTechnicalComments->setText(QStringLiteral("Soft focus"));
    closed->window()->close();
    EXPECT_EQ(s.rows.at(6)->clip->technicalComments(), QStringLiteral("Soft focus"));
    EXPECT_EQ(told, 1);
}

// The wild-track editor: no camera and no camera setting; the description is the wild track's shot's; the
// sound roll carries on as in the take clip editor; Done closes and tells nothing.
TEST_F(ClipEditor, WildTrackEditorStoresItsDescriptionOnTheShot)
{
    SlateFile s;
    auto wild = s.shot(QStringLiteral("WT3"));
    wild->setDescription(QStringLiteral("Harbour ambience"));
    wild->save();
    RecordList<CompleteClip> rows;
    for (int n = 1; n <= 3; ++n) {
        rows << s.clip(wild, s.b.addTake(wild, n), nullptr, nullptr, 30);
        rows.back()->clip->setSoundRoll(QStringLiteral("S04"));
        rows.back()->clip->save();
    }
    wild->setWildTrackZone(2);
    wild->save();
    WildTrackEditWindowController editor(QStringLiteral("WildTrackEditWindowController"), s.b.production(),
                                         rows.at(1), rows);
    // The zone, under the description: the stored index selected, a choice stored on the wild track.
    ASSERT_NE(editor.cmbZone, nullptr);
    EXPECT_EQ(editor.cmbZone->count(), CompleteClipEditWindowController::wildTrackZones().size());
    EXPECT_EQ(editor.cmbZone->currentIndex(), 2);
    editor.window()->show(); // laid out as it opens
    QCoreApplication::processEvents();
    EXPECT_GT(editor.cmbZone->mapTo(editor.window(), QPoint(0, 0)).y(),
              editor.tfDescription->mapTo(editor.window(), QPoint(0, 0)).y());
    editor.cmbZone->setCurrentIndex(4);
    Q_EMIT editor.cmbZone->activated(4); // as the user's choice reaches it
    EXPECT_EQ(s.b.db()
                  ->scalar(QStringLiteral("SELECT WildTrackZone FROM tblShot WHERE ShotUUID = ?"),
                           {wild->shotUUID()})
                  .toInt(),
              4);
    EXPECT_TRUE(editor.cmbCamera->isHidden());
    EXPECT_TRUE(editor.vCameraSettings->isHidden());
    ASSERT_NE(editor.tfDescription, nullptr);
    EXPECT_EQ(editor.tfDescription->text(), QStringLiteral("Harbour ambience"));
    EXPECT_EQ(editor.lblRun->text(), QStringLiteral("1 of 1"));
    type(editor.tfDescription, QStringLiteral("Gulls and surf, no boats"));
    EXPECT_EQ(
        s.b.db()
            ->scalar(QStringLiteral("SELECT Description FROM tblShot WHERE ShotUUID = ?"), {wild->shotUUID()})
            .toString(),
        QStringLiteral("Gulls and surf, no boats"));
    type(editor.tfSoundRoll, QStringLiteral("s05"));
    EXPECT_EQ(rows.at(0)->clip->soundRoll(), QStringLiteral("S04"));
    EXPECT_EQ(rows.at(2)->clip->soundRoll(), QStringLiteral("S05"));
    EXPECT_FALSE(saveScreenshot(editor.window(), QStringLiteral("WildTrackEditWindowController")).isEmpty());
    QObject observer;
    int told = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshShootDayView"),
                                                    [&](const Notification &) { ++told; });
    editor.cmdDone->click();
    EXPECT_EQ(told, 0);
}

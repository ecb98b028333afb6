// The camera settings window of a lining column, worked with its buttons, lists and fields: which setting a
// change goes to (the logged takes keep theirs), the rolls and clip number the column takes, deleting the
// camera, and the fields the production's settings hide.

#include "support/ScriptedModalRunner.h"
#include "support/ShotWindowFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/ISOType.h"
#include "shot/ShotWindowController.h"
#include "takes/CameraSettingsWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CameraSettingsRules : public ShotWindowFixture {
protected:
    void SetUp() override { setUpDay(2); }
    void rollAndCut()
    {
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(10);
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(30);
    }
    CameraLineViewController *column(int i = 0)
    {
        return w->shotScriptViewController()->cameraLineViews().at(i);
    }
    std::unique_ptr<CameraSettingsWindowController> settings(int i = 0)
    {
        auto window = std::make_unique<CameraSettingsWindowController>(b.production(), column(i), w.get());
        window->window()->show();
        window->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
        return window;
    }
    // Types into a field of the window and leaves it with Tab, as the user does.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
        field->clearFocus();
    }
    QString storedOf(const QString &settingUUID, const char *column)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT %1 FROM tblCameraSetting WHERE CameraSettingUUID = ?")
                         .arg(QString::fromLatin1(column)),
                     {settingUUID})
            .toString();
    }
    QString settingOfTake(const std::shared_ptr<Take> &take)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT CameraSettingUUID FROM tblTakeCameraSetting WHERE TakeUUID = ? "
                                    "AND DeletedFlag = 0"),
                     {take->takeUUID()})
            .toString();
    }
};

} // namespace

// The box and the copy button change a setting a take rolled with only through a registered copy; a setting
// no take rolled with yet is changed in place.
TEST_F(CameraSettingsRules, TheBoxAndTheCopyButtonCopyASettingATakeRolledWith)
{
    openShotOfScene(ShotWindowController::SlateShot, 1);
    const QString fresh = column()->cameraSetting()->cameraSettingUUID();
    {
        auto window = settings();
        QTest::mouseClick(window->chkVFXShot, Qt::LeftButton);
        EXPECT_EQ(column()->cameraSetting()->cameraSettingUUID(), fresh) << "no take rolled with it";
        EXPECT_EQ(storedOf(fresh, "VFXFlag").toInt(), 1);
    }
    rollAndCut();
    const auto take1 = w->currentTake();
    const QString shot = column()->cameraSetting()->cameraSettingUUID();
    ASSERT_EQ(settingOfTake(take1), shot);
    ASSERT_EQ(column()->cameraSetting()->lastUsedInTake(), 1);
    const qsizetype held = w->tmpCameraSettings().size();
    auto window = settings();
    QTest::mouseClick(window->chkVFXShot, Qt::LeftButton); // off
    const QString copy = column()->cameraSetting()->cameraSettingUUID();
    ASSERT_NE(copy, shot);
    EXPECT_EQ(storedOf(copy, "VFXFlag").toInt(), 0);
    EXPECT_EQ(storedOf(copy, "LastUsedInTake").toInt(), 0);
    EXPECT_EQ(storedOf(shot, "VFXFlag").toInt(), 1) << "the logged take keeps its setting";
    EXPECT_EQ(w->tmpCameraSettings().size(), held + 1) << "the copy is the window's to hand back";
    // the copy button on the copy, never rolled with: in place, an empty editor description included
    type(window->tfEditorDescription, QString());
    QTest::mouseClick(window->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(column()->cameraSetting()->cameraSettingUUID(), copy);
    EXPECT_TRUE(window->tfShotDescription->text().isEmpty());
    type(window->tfEditorDescription, QStringLiteral("WIDE"));
    QTest::mouseClick(window->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(window->tfShotDescription->text(), QStringLiteral("WIDE"));
    EXPECT_EQ(storedOf(column()->cameraSetting()->cameraSettingUUID(), "ShotDescription"),
              QStringLiteral("WIDE"));
    EXPECT_EQ(settingOfTake(take1), shot);
}

// A list choice copies the setting only when a take recorded with it; a setting whose takes are all
// unrecorded is changed in place even after a roll.
TEST_F(CameraSettingsRules, AListChoiceCopiesOnlyForARecordedTake)
{
    b.insert<ISOType>([](ISOType &t) {
        t.setTitle(QStringLiteral("400"));
        t.setSortOrder(1);
    });
    b.insert<ISOType>([](ISOType &t) {
        t.setTitle(QStringLiteral("800"));
        t.setSortOrder(2);
    });
    openShotOfScene(ShotWindowController::SlateShot, 1);
    const auto choose = [&](CameraSettingsWindowController &window, const QString &title) {
        const int at = window.cmbISO->findText(title);
        ASSERT_GE(at, 0);
        window.cmbISO->setCurrentIndex(at - 1);
        window.cmbISO->setFocus();
        QTest::keyClick(window.cmbISO, Qt::Key_Down);
        ASSERT_EQ(window.cmbISO->currentText(), title);
    };
    // rolled but not recorded: in place
    w->rollCamera(ShotWindowController::RollTake);
    const QString rolled = column()->cameraSetting()->cameraSettingUUID();
    ASSERT_EQ(column()->cameraSetting()->lastUsedInTake(), 1);
    {
        auto window = settings();
        choose(*window, QStringLiteral("400"));
        EXPECT_EQ(column()->cameraSetting()->cameraSettingUUID(), rolled);
    }
    clock = clock.addSecs(10);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake); // cut: recorded now
    auto window = settings();
    choose(*window, QStringLiteral("800"));
    const QString copy = column()->cameraSetting()->cameraSettingUUID();
    EXPECT_NE(copy, rolled);
    const auto titleOf = [&](const QString &setting) {
        return b.db()
            ->scalar(QStringLiteral("SELECT Title FROM tblISOType WHERE ISOTypeUUID = ?"),
                     {storedOf(setting, "ISOTypeUUID")})
            .toString();
    };
    EXPECT_EQ(titleOf(rolled), QStringLiteral("400")) << "the recorded take keeps its ISO";
    EXPECT_EQ(titleOf(copy), QStringLiteral("800"));
}

// A lens typed while take 3 rolls, the setting shared by takes 1 to 3, goes to a copy that take 3 and the
// column hold; takes 1 and 2 keep the old lens.
TEST_F(CameraSettingsRules, ALensTypedWhileATakeRollsGoesToThatTakeAlone)
{
    openShotOfScene(ShotWindowController::SlateShot, 1);
    {
        auto window = settings();
        type(window->tfLens, QStringLiteral("35mm"));
    }
    rollAndCut();
    rollAndCut();
    w->rollCamera(ShotWindowController::RollTake);
    const auto take3 = w->currentTake();
    ASSERT_EQ(take3->takeNumber(), 3);
    const QString shared = column()->cameraSetting()->cameraSettingUUID();
    ASSERT_EQ(settingOfTake(take3), shared);
    auto window = settings();
    type(window->tfLens, QStringLiteral("50mm"));
    const QString copy = column()->cameraSetting()->cameraSettingUUID();
    ASSERT_NE(copy, shared);
    EXPECT_EQ(storedOf(copy, "Lens"), QStringLiteral("50mm"));
    EXPECT_EQ(settingOfTake(take3), copy);
    EXPECT_EQ(storedOf(shared, "Lens"), QStringLiteral("35mm"));
    for (const auto &row : w->takesThisSlate())
        if (row->take->takeNumber() < 3) {
            EXPECT_EQ(settingOfTake(row->take), shared);
        }
    clock = clock.addSecs(10);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
}

// A typed roll number another camera type made is reused; one no roll has makes a roll of this camera's type.
// The sound roll goes to every column and the production, emptied too; the clip number to the column.
TEST_F(CameraSettingsRules, TypedRollsSoundRollAndClipNumber)
{
    openShotOfScene(ShotWindowController::SlateShot, 2);
    RecordList<CameraType> types;
    b.production()->retainCameraTypesAll(types);
    sortRecords(types, sortBySortOrder<CameraType>);
    auto other = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("B009"));
        r.setCameraTypeUUID(types.at(1)->cameraTypeUUID());
    });
    auto window = settings(0);
    type(window->tfCameraRoll, QStringLiteral("B009"));
    ASSERT_TRUE(column(0)->cameraRoll());
    EXPECT_EQ(column(0)->cameraRoll()->cameraRollUUID(), other->cameraRollUUID());
    type(window->tfCameraRoll, QStringLiteral("A001"));
    ASSERT_TRUE(column(0)->cameraRoll());
    EXPECT_EQ(column(0)->cameraRoll()->rollNumber(), QStringLiteral("A001"));
    EXPECT_EQ(column(0)->cameraRoll()->cameraTypeUUID(), column(0)->camera()->cameraTypeUUID());
    for (const char *sound : {"S7", ""}) {
        SCOPED_TRACE(sound);
        type(window->tfSoundRoll, QString::fromLatin1(sound));
        EXPECT_EQ(b.production()->settingValueForKey(QStringLiteral("KORVANELastSoundRoll")),
                  QString::fromLatin1(sound));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(column(i)->soundRoll(), QString::fromLatin1(sound)) << i;
    }
    type(window->tfClipNumber, QStringLiteral("14"));
    EXPECT_EQ(column(0)->clipNumber(), QStringLiteral("14"));
    EXPECT_NE(column(1)->clipNumber(), QStringLiteral("14"));
}

// Delete: NO leaves the camera; YES removes it and ends the window.
TEST_F(CameraSettingsRules, DeleteRemovesTheCameraOnlyOnYes)
{
    openShotOfScene(ShotWindowController::SlateShot, 2);
    auto window = settings(1);
    ASSERT_TRUE(window->cmdDeleteCamera->isVisible());
    ScriptedModalRunner::instance().answer(1); // NO
    QTest::mouseClick(window->cmdDeleteCamera, Qt::LeftButton);
    EXPECT_EQ(w->shotScriptViewController()->cameraLineViews().size(), 2);
    EXPECT_TRUE(window->window()->isVisible());
    ScriptedModalRunner::instance().answer(2); // YES
    QTest::mouseClick(window->cmdDeleteCamera, Qt::LeftButton);
    EXPECT_EQ(w->shotScriptViewController()->cameraLineViews().size(), 1);
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT count(*) FROM tblCamera WHERE DeletedFlag = 0")).toInt(),
              1);
    EXPECT_FALSE(window->window()->isVisible());
}

// The production's settings hide the editor description with its copy button, and the clip number.
TEST_F(CameraSettingsRules, TheProductionsSettingsHideTheEditorDescriptionAndTheClipNumber)
{
    openShotOfScene(ShotWindowController::SlateShot, 1);
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        b.production()->setSettingValueForKey(hide ? QStringLiteral("0") : QStringLiteral("1"),
                                              KORVANEUseEditorDescriptionFlag);
        b.production()->setSettingValueForKey(hide ? QStringLiteral("1") : QStringLiteral("0"),
                                              KORVANEHideClipNumbers);
        auto window = settings();
        EXPECT_EQ(window->tfEditorDescription->isVisible(), !hide);
        EXPECT_EQ(window->cmdCopy->isVisible(), !hide);
        EXPECT_EQ(window->tfClipNumber->isVisible(), !hide);
        EXPECT_EQ(window->lblClipNumber->isVisible(), !hide);
        EXPECT_TRUE(window->tfShotDescription->isVisible());
    }
}

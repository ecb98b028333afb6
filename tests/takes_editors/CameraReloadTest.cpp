// The camera and sound roll window, opened from the Production menu on a real production file: the next
// roll numbers, a number a camera type already has refused in any case of letters, reloads reaching the open
// shot windows, and rolls in use kept.

#include "app_windows/WindowsFixture.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "takes/CameraReloadWindowController.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The application delegate, telling the test what reached the open shot windows.
class RecordingServices : public TestAppServices {
public:
    void updateCameraRollForOpenShotsWithCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                                        const QString &cameraTypeUUID) override
    {
        cameraRolls << roll->rollNumber() + QLatin1Char('@') + cameraTypeUUID;
    }
    void updateSoundRollForOpenShots(const QString &soundRoll) override { soundRolls << soundRoll; }
    QStringList cameraRolls, soundRolls;
};

class CameraReload : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        recording.account = app.account;
        recording.master = app.master;
        AppServices::setShared(&recording);
        AppServices::setApplication(&recording); // where the window tells the open shot windows
    }
    void TearDown() override
    {
        AppServices::setApplication(controller.get());
        WindowsTest::TearDown();
    }

    CameraReloadWindowController *openWindow(Document *document)
    {
        controller->updateMenusForFrontDocument();
        for (QAction *a : controller->menuProduction->actions()) {
            QString shown = a->text();
            shown.remove(QLatin1Char('&'));
            if (shown == QLatin1String("Camera and Sound Rolls..."))
                choose(a);
        }
        return document->windowControllerOfType<CameraReloadWindowController>();
    }
    static QStringList column(QTableView *table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    }

    RecordingServices recording;
};

} // namespace

TEST(RollNumbers, NextCameraRollsSoundRollsAndProposals)
{
    const struct Case {
        const char *current, *title, *next, *proposed;
    } cameras[] = {
        {"A12", "A", "A13", "A13"}, {"A009", "A", "A10", "A10"}, {"12", "A", "13", "12"},
        {"B7", "A", "B8", "B7"},    {"a12", "A", "A13", "A13"},  {"CAM", "A", nullptr, "A1"},
    };
    for (const Case &c : cameras) {
        SCOPED_TRACE(c.current);
        const auto next = CameraReloadWindowController::nextCameraRollNumber(QString::fromLatin1(c.current),
                                                                             QString::fromLatin1(c.title));
        EXPECT_EQ(next.value_or(QStringLiteral("none")),
                  c.next ? QString::fromLatin1(c.next) : QStringLiteral("none"));
        EXPECT_EQ(CameraReloadWindowController::proposedRollNumber(QString::fromLatin1(c.current),
                                                                   QString::fromLatin1(c.title)),
                  QString::fromLatin1(c.proposed));
    }
    const std::pair<const char *, const char *> sounds[] = {
        {"SR12", "SR13"}, {"12", "13"}, {"SR007", "SR8"}, {"4A", "A5"}, {"SR", nullptr}, {"", nullptr}};
    for (const auto &[current, next] : sounds) {
        SCOPED_TRACE(current);
        EXPECT_EQ(CameraReloadWindowController::nextSoundRoll(QString::fromLatin1(current))
                      .value_or(QStringLiteral("none")),
                  next ? QString::fromLatin1(next) : QStringLiteral("none"));
    }
}

TEST_F(CameraReload, AddReloadDeleteAndCorrect)
{
    QString typeA;
    Document *document = openProduction(QStringLiteral("Rolls"), [&](ProductionBuilder &b) {
        auto type = b.insert<CameraType>([](CameraType &t) {
            t.setTitle(QStringLiteral("A"));
            t.setSortOrder(-1);
        });
        typeA = type->cameraTypeUUID();
        b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(typeA);
            r.setRollNumber(QStringLiteral("A11"));
        });
        auto used = b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(typeA);
            r.setRollNumber(QStringLiteral("A12"));
        });
        b.insert<Clip>([&](Clip &c) { c.setCameraRollUUID(used->cameraRollUUID()); });
        b.production()->setSettingValueForKey(QStringLiteral("SR007"),
                                              QStringLiteral("KORVANELastSoundRoll"));
    });
    ASSERT_NE(document, nullptr);
    auto *w = openWindow(document);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(openWindow(document), w) << "brought forward, not opened twice";
    EXPECT_EQ(column(w->lstCurrentCameraRolls, 1), QStringList({"A12"}));
    EXPECT_EQ(w->tfSoundRoll->text(), QStringLiteral("SR007"));

    // Choosing the camera proposes its next roll; the number, typed in small letters, is refused as one the
    // type has.
    w->cmbCamera->setCurrentIndex(w->cmbCamera->findText(QStringLiteral("A")));
    Q_EMIT w->cmbCamera->activated(w->cmbCamera->currentIndex());
    EXPECT_EQ(w->tfRollNumber->text(), QStringLiteral("A13"));
    w->tfRollNumber->setText(QStringLiteral("a12"));
    runner().answer(1);
    w->cmdAdd->click();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("This camera already has a roll of that number."));
    EXPECT_EQ(countRecords<CameraRoll>(document->database()), 2);
    // An empty number and no camera are refused too.
    w->tfRollNumber->clear();
    runner().answer(1);
    w->cmdAdd->click();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("Please type a roll number."));

    // Reloading camera A makes A13 and sends it to the shot windows; a second A13 is never made.
    w->lstCurrentCameraRolls->selectRow(0);
    w->cmdReload->click();
    EXPECT_EQ(recording.cameraRolls, QStringList({"A13@" + typeA}));
    EXPECT_EQ(column(w->lstCurrentCameraRolls, 1), QStringList({"A13"}));
    EXPECT_EQ(column(w->lstCameraRolls, 0), QStringList({"A11", "A12", "A13"}));
    w->tfRollNumber->setText(QStringLiteral("a13"));
    runner().answer(1);
    w->cmdAdd->click();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("This camera already has a roll of that number."));

    // A correction in the list to a number the type has is refused and shows the stored one again.
    auto *model = static_cast<QStandardItemModel *>(w->lstCameraRolls->model());
    runner().answer(1);
    model->item(0, 0)->setText(QStringLiteral("a12"));
    EXPECT_EQ(column(w->lstCameraRolls, 0), QStringList({"A11", "A12", "A13"}));
    model->item(0, 0)->setText(QStringLiteral("A10"));
    EXPECT_EQ(column(w->lstCameraRolls, 0), QStringList({"A10", "A12", "A13"}));

    // The roll a clip uses stays; an unused one goes.
    w->lstCameraRolls->selectRow(1);
    runner().answer(1);
    w->cmdDeleteCameraRoll->click();
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("This roll is used by logged clips and cannot be deleted."));
    w->lstCameraRolls->selectRow(0);
    w->cmdDeleteCameraRoll->click();
    EXPECT_EQ(column(w->lstCameraRolls, 0), QStringList({"A12", "A13"}));

    // The sound roll: a typed one is stored first, then the next one reaches the shot windows.
    w->tfSoundRoll->setFocus();
    w->tfSoundRoll->setText(QStringLiteral("sr5"));
    w->cmdReloadSoundRoll->click();
    EXPECT_EQ(recording.soundRolls, QStringList({"SR6"}));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QStringLiteral("KORVANELastSoundRoll")),
              QStringLiteral("SR6"));
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

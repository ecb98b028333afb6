// What a newcomer meets on a fresh production, through the window's own buttons: ADD CAMERA before the
// production has a camera body says what to do and takes the user to the list of bodies.

#include "WindowsFixture.h"

#include "lining/ShotScriptViewController.h"
#include "platform/data/Database.h"
#include "shot/ShotWindowController.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class NewcomerWindowsTest : public WindowsTest {
protected:
    QWidget *visibleWindow(const QString &objectName) const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

TEST_F(NewcomerWindowsTest, AddCameraWithNoCameraBodySaysWhatToDoAndOpensTheList)
{
    QString dayUUID;
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        dayUUID = b.addShootDay(1)->stripBoardDayUUID();
        b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
    });
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindowOnDay(document, dayUUID);
    QTest::keyClick(shot->tfSHSlates, Qt::Key_Return);
    QTest::keyClicks(shot->tfSHSceneNumber, QStringLiteral("12"));
    QTest::keyClick(shot->tfSHSceneNumber, Qt::Key_Return);
    ASSERT_EQ(shot->scenesInShot().size(), 1);

    auto *add = shot->window()->findChild<QPushButton *>(QStringLiteral("cmdAddCameraToShot"));
    ASSERT_NE(add, nullptr);
    auto &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        if (request.widget) {
            EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ShotWindowController-noCameraBodies"))
                             .isEmpty());
        }
        return 1; // Add Camera Body...
    });
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(modal.pendingAnswers(), 0);
    const ModalRequest asked = modal.lastAsked();
    EXPECT_EQ(asked.title, QStringLiteral("No Camera Bodies"));
    EXPECT_TRUE(asked.message.contains(QStringLiteral("Lists > Production Lists > Camera Bodies...")))
        << asked.message.toStdString();
    EXPECT_EQ(asked.buttons.mid(0, 2),
              (QStringList{QStringLiteral("Add Camera Body..."), QStringLiteral("Cancel")}));
    for (const ModalRequest &r : modal.asked())
        EXPECT_NE(r.title, QStringLiteral("Error")) << r.message.toStdString();
    // no camera was stored, and the list of bodies is in front
    EXPECT_EQ(document->currentProduction()
                  ->database()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblCamera"))
                  .toLongLong(),
              0);
    EXPECT_TRUE(shot->shotScriptViewController()->cameraLineViews().isEmpty());
    QWidget *bodies = visibleWindow(QStringLiteral("CameraTypesWindowController"));
    ASSERT_NE(bodies, nullptr);

    // a body added there while the shot window stays open: ADD CAMERA now adds its camera
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        auto *title = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("tfTitle")) : nullptr;
        if (!title)
            return 0;
        dialog->show(); // as the sheet runs, so Return reaches its default button
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("a cam"));
        dialog->setResult(-1);
        QTest::keyClick(title, Qt::Key_Return);
        return dialog->result();
    });
    auto *addBody = bodies->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
    ASSERT_NE(addBody, nullptr);
    QTest::mouseClick(addBody, Qt::LeftButton);
    ASSERT_EQ(modal.pendingAnswers(), 0);
    bodies->close();
    modal.reset();
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(modal.asked().empty()) << modal.lastAsked().message.toStdString();
    EXPECT_EQ(shot->shotScriptViewController()->cameraLineViews().size(), 1);
}

// The production windows a user opens from the Production menu, reached by the items' visible texts.

#include "app_windows/WindowsFixture.h"

#include "scenes/LocationsWindowController.h"
#include "shootdays/AddShootDayWindowController.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

class MenuReach : public WindowsTest {
protected:
    // The Production menu's item with that visible text.
    QAction *productionItem(const QString &text)
    {
        for (QAction *a : controller->menuProduction->actions()) {
            QString shown = a->text();
            shown.remove(QLatin1Char('&'));
            if (shown == text)
                return a;
        }
        return nullptr;
    }
    // Chooses it, as the user does, once the menus follow the production in front.
    void chooseInProduction(const QString &text)
    {
        controller->updateMenusForFrontDocument();
        QAction *item = productionItem(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        ASSERT_TRUE(item->isEnabled()) << text.toStdString();
        choose(item);
    }
};

TEST_F(MenuReach, ShootDaysNewShootDayAndLocationsOpenTheirWindowsOnce)
{
    Document *document = openProduction(QStringLiteral("Menu Reach"));
    ASSERT_NE(document, nullptr);

    chooseInProduction(QStringLiteral("Shoot Days..."));
    auto *days = document->windowControllerOfType<ShootDaysMainWindowController>();
    ASSERT_NE(days, nullptr);
    chooseInProduction(QStringLiteral("Shoot Days..."));
    int open = 0;
    for (WindowController *c : document->windowControllers())
        open += dynamic_cast<ShootDaysMainWindowController *>(c) ? 1 : 0;
    EXPECT_EQ(open, 1) << "a second choice brings the open window forward";

    // New Shoot Day: the open window starts adding a day.
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("AddShootDayWindowController"));
        return 0;
    });
    chooseInProduction(QStringLiteral("New Shoot Day..."));
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    EXPECT_EQ(document->windowControllerOfType<ShootDaysMainWindowController>(), days);

    chooseInProduction(QStringLiteral("Locations..."));
    EXPECT_NE(document->windowControllerOfType<LocationsWindowController>(), nullptr);
}

TEST_F(MenuReach, ProductionWindowsCarryTheMenusAndModalDialogsDoNot)
{
    Document *document = openProduction(QStringLiteral("Menu Bars"));
    ASSERT_NE(document, nullptr);
    chooseInProduction(QStringLiteral("Shoot Days..."));
    auto *days = document->windowControllerOfType<ShootDaysMainWindowController>();
    ASSERT_NE(days, nullptr);
    EXPECT_NE(days->window()->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar")), nullptr);

    // A dialog attached to the document and shown modally, as the app's runner shows it, gets none.
    struct Sheet : WindowController {
        QWidget *loadWindow() override
        {
            auto *dialog = new QDialog;
            new QVBoxLayout(dialog);
            return dialog;
        }
    };
    auto *sheet = new Sheet;
    document->addWindowController(sheet);
    sheet->window()->setWindowModality(Qt::ApplicationModal);
    sheet->window()->show();
    EXPECT_EQ(sheet->window()->findChild<QMenuBar *>(), nullptr);
    sheet->close();
}

} // namespace

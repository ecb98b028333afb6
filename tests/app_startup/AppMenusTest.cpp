// The application's own menus as a user meets them on an empty desktop: every menu title shows on the menu
// bar, Edit cuts, copies and pastes in the field being typed in, and a Help item with no program to open it
// says so and where it is.

#include "app_startup/StartupFixture.h"

#include "app/AppController.h"
#include "support/MenuItems.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Looks up an Edit item by its exact text, after matching the top-level menu by title without its
// ampersand. Returns null if either is absent. The enabled state it shows belongs to the moment of
// the call, so the tests look an item up again after each change of selection or focus.
QAction *editItem(AppController &controller, const QString &text)
{
    QAction *edit = nullptr;
    for (QAction *a : controller.mainMenu()->actions())
        if (a->text().remove(QLatin1Char('&')) == QLatin1String("Edit"))
            edit = a;
    if (!edit)
        return nullptr;
    // Slots connected directly to this signal have run by the time it returns, so the loop below
    // reads the items as they leave them.
    Q_EMIT edit->menu()->aboutToShow(); // as when the user opens it
    for (QAction *a : edit->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

TEST_F(StartupTest, TheEmptyMenuWindowShowsEveryMenuTitle)
{
    AppController &controller = launchController();
    QMainWindow *window = controller.menuWindow();
    window->resize(320, 200); // as small as the user may make it
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QMenuBar *bar = controller.mainMenu();
    QStringList hidden;
    for (QAction *top : bar->actions()) {
        const QRect at = bar->actionGeometry(top);
        // QRect::right() is left + width - 1, so in a bar 320 wide a title may end at 319 at most;
        // 320 or more counts as hidden. An empty rectangle means the title was given no place at
        // all.
        if (top->isVisible() && (at.isEmpty() || at.right() >= bar->width()))
            hidden << top->text().remove(QLatin1Char('&'));
    }
    EXPECT_TRUE(hidden.isEmpty()) << "behind the extension: "
                                  << hidden.join(QStringLiteral(", ")).toStdString();
    window->hide();
}

TEST_F(StartupTest, EditCutsCopiesAndPastesInTheFieldBeingTypedIn)
{
    AppController &controller = launchController();
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *slate = new QLineEdit(QStringLiteral("Scene 12A, take 3: boom in shot"));
    auto *password = new QLineEdit(QStringLiteral("hopper-1906"));
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(slate);
    layout->addWidget(password);
    form.show();
    form.activateWindow();
    // An application has a focus widget only while one of its windows is active, so setFocus()
    // below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QGuiApplication::clipboard()->clear();

    slate->setFocus();
    EXPECT_FALSE(editItem(controller, QStringLiteral("Copy"))->isEnabled()) << "nothing selected";
    // Characters 0 to 8 are "Scene 12A", nine in all.
    slate->setSelection(0, 9);
    QAction *copy = editItem(controller, QStringLiteral("Copy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Scene 12A"));

    // The comma is at 9 and a space at 10, so four characters from 11 are "take". Cutting them
    // leaves the spaces on both sides, hence the double space expected below.
    slate->setSelection(11, 4);
    QAction *cut = editItem(controller, QStringLiteral("Cut"));
    ASSERT_TRUE(cut && cut->isEnabled());
    cut->trigger();
    EXPECT_EQ(slate->text(), QStringLiteral("Scene 12A,  3: boom in shot"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("take"));

    // Position 11 is now between those two spaces, so pasting "take" there restores the original
    // text.
    slate->setCursorPosition(11);
    QAction *paste = editItem(controller, QStringLiteral("Paste"));
    ASSERT_TRUE(paste && paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(slate->text(), QStringLiteral("Scene 12A, take 3: boom in shot"));

    editItem(controller, QStringLiteral("Select All"))->trigger();
    EXPECT_EQ(slate->selectedText(), slate->text());

    // A password is never copied out of its field.
    password->setFocus();
    // With text selected, a disabled Copy can't be put down to an empty selection, as it could in
    // the first check.
    password->selectAll();
    EXPECT_FALSE(editItem(controller, QStringLiteral("Copy"))->isEnabled());
    EXPECT_FALSE(editItem(controller, QStringLiteral("Cut"))->isEnabled());
    editItem(controller, QStringLiteral("Copy"))->trigger();
    // "take" is left from the earlier cut, so finding it here shows the password did not replace
    // it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("take"));
}

TEST_F(StartupTest, HelpItemsWithNoProgramToOpenThemSaySoAndWhere)
{
    AppController &controller = launchController();
    modal().setOutsideCallsSucceed(false); // no browser, no PDF viewer on this desktop
    const struct {
        const char *item;
        // A web address starts with "http"; a local file, printed as a plain path, starts with
        // "/".
        const char *startOfWhere;
    } cases[] = {
        {"Korvane for iPad", "http"},
        {"Getting Started with Korvane", "/"},
    };
    for (const auto &c : cases) {
        QAction *item = menuItem(controller.mainMenu(), QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        // One answer is queued for the message to use up; if it is still pending after the
        // trigger, no message was asked.
        modal().answer(1);
        item->trigger();
        EXPECT_EQ(modal().pendingAnswers(), 0) << c.item << " said nothing";
        const ModalRequest said = modal().lastAsked();
        EXPECT_EQ(said.title, QString::fromLatin1(c.item));
        // The message is the last request recorded and the attempt to open the item is the one
        // before it, hence size() - 2. PreferLocalFile drops the scheme from a file URL, leaving
        // the path.
        const QString opened =
            modal().asked().value(modal().asked().size() - 2).url.toString(QUrl::PreferLocalFile);
        EXPECT_EQ(said.message,
                  QStringLiteral("No program on this computer is set up to open it. It is at:\n") + opened)
            << c.item;
        EXPECT_TRUE(opened.startsWith(QString::fromLatin1(c.startOfWhere))) << opened.toStdString();
    }
}

// The character window's question whether to swap numbers with the character that has the number typed: the
// other character is held while the question is open, and given back when the window closes before it is
// answered.

#include "breakdown/CharacterViewController.h"
#include "breakdown/CharacterWindowController.h"
#include "breakdown/CharactersViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "support/CharactersList.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/WindowClicks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// "The Night Ferry" with FIVE, numbered 5, and SEVEN, numbered 7; its file lasts as long as the builder.
struct NightFerry {
    std::unique_ptr<ProductionBuilder> made;
    QString file;
    QString fiveUUID;
    QString sevenUUID;
};

NightFerry makeNightFerry(const QString &account)
{
    NightFerry ferry;
    ferry.made = std::make_unique<ProductionBuilder>(QStringLiteral("The Night Ferry.korvaneqx"), account);
    const auto add = [&](const QString &number, const QString &name) {
        return ferry.made->insert<Character>([&](Character &c) {
            c.setCharacterNumber(number);
            c.setCharacterName(name);
            c.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
        });
    };
    ferry.fiveUUID = add(QStringLiteral("5"), QStringLiteral("FIVE"))->characterUUID();
    ferry.sevenUUID = add(QStringLiteral("7"), QStringLiteral("SEVEN"))->characterUUID();
    ferry.file = ferry.made->path();
    return ferry;
}

// The character's window as a user opens it: Production › Characters..., a double click on its row; then made
// the active window. Null (with a failure) when it did not open.
CharacterWindowController *openCharacterWindow(AppController &controller, Document *document,
                                               const QString &uuid)
{
    CharactersViewController *list = openCharactersListInFront(controller, document);
    EXPECT_NE(list, nullptr);
    if (!list)
        return nullptr;
    int row = -1;
    for (int r = 0; r < list->numberOfRowsInTableView(); ++r)
        if (list->rowAt(r).character && list->rowAt(r).character->characterUUID() == uuid)
            row = r;
    EXPECT_GE(row, 0);
    if (row < 0)
        return nullptr;
    doubleClickThroughWindow(list->tvCharacters->viewport(), characterRowPoint(*list, row));
    auto *window = document->windowControllerOfType<CharacterWindowController>(
        [&](CharacterWindowController *c) { return c->characterUUID() == uuid; });
    EXPECT_NE(window, nullptr) << "a double click on the row opens the character";
    if (!window)
        return nullptr;
    window->window()->show();
    window->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
    return window;
}

// A number typed over what the number field shows, then Return.
void typeNumber(CharacterViewController *character, const QString &number)
{
    QLineEdit *field = character->tfNumber;
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, number);
    QTest::keyClick(field, Qt::Key_Return);
}

// SEVEN's window opened from the list, and FIVE's number typed into it: the swap question is asked, and
// FIVE is held while it is open. `window` is null (with a failure) when any of it went otherwise.
struct SwapAsked {
    Production *production = nullptr;
    CharacterWindowController *window = nullptr;
    CharacterViewController *character = nullptr;
    std::shared_ptr<Character> five;
    int heldBefore = 0;
};

SwapAsked askToSwapSevenWithFive(AppController &controller, Document *document, const NightFerry &ferry)
{
    SwapAsked asked;
    EXPECT_NE(document, nullptr) << "the production did not open";
    if (!document)
        return asked;
    asked.production = document->currentProduction().get();
    CharacterWindowController *window = openCharacterWindow(controller, document, ferry.sevenUUID);
    if (!window)
        return asked;
    asked.character = window->characterViewController();
    asked.five = document->currentProduction()->getCharacterForUUID(ferry.fiveUUID);
    EXPECT_NE(asked.five, nullptr);
    if (!asked.five)
        return asked;
    asked.heldBefore = asked.five->userCount();
    typeNumber(asked.character, QStringLiteral("5"));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name, QStringLiteral("swapCharacterNumber"));
    EXPECT_EQ(asked.five->userCount(), asked.heldBefore + 1)
        << "the character to swap with is held while asked";
    if (ScriptedModalRunner::instance().lastAsked().name == QLatin1String("swapCharacterNumber"))
        asked.window = window;
    return asked;
}

TEST_F(DocumentTest, ClosingTheCharacterWindowDuringTheSwapQuestionGivesTheOtherCharacterBack)
{
    const NightFerry ferry = makeNightFerry(app.account);
    InstalledAppController controller(&app);
    const SwapAsked asked = askToSwapSevenWithFive(controller, open(ferry.file), ferry);
    ASSERT_NE(asked.window, nullptr);
    Production &production = *asked.production;

    // The window goes with the question still open, as its close box closes it.
    EXPECT_TRUE(asked.window->window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked.five->userCount(), asked.heldBefore)
        << "the hold on the character to swap with is given back";
    EXPECT_EQ(production.getCharacterForUUID(ferry.fiveUUID)->characterNumber(), QStringLiteral("5"));
    EXPECT_EQ(production.getCharacterForUUID(ferry.sevenUUID)->characterNumber(), QStringLiteral("7"));
}

// The swap question put away by a click outside it, in the character window, is answered as Cancel: the other
// character is given back, the field shows the number again, and the next number typed is taken.
TEST_F(DocumentTest, AClickOutsideTheSwapQuestionGivesTheOtherCharacterBackAndTheNextNumberIsTaken)
{
    const NightFerry ferry = makeNightFerry(app.account);
    InstalledAppController controller(&app);
    const SwapAsked asked = askToSwapSevenWithFive(controller, open(ferry.file), ferry);
    ASSERT_NE(asked.window, nullptr);
    Production &production = *asked.production;
    CharacterViewController *character = asked.character;
    const QPointer<QWidget> popover = qobject_cast<QWidget *>(runner().lastAsked().widget);
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));

    // A click on the window's heading, outside the question, as the window system delivers it: the question
    // goes.
    QLabel *heading = character->lblHeading;
    ASSERT_FALSE(popover->frameGeometry().contains(heading->mapToGlobal(heading->rect().center())));
    clickThroughWindow(heading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popover || !popover->isVisible(); }, 2000))
        << "the question stayed up";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked.five->userCount(), asked.heldBefore)
        << "the hold on the character to swap with is given back";
    EXPECT_EQ(character->tfNumber->text(), QStringLiteral("7")) << "the field shows the number again";

    // A number no one has, typed in: taken without a question, and shown in the heading.
    const qsizetype askedBefore = runner().asked().size();
    typeNumber(character, QStringLiteral("12"));
    EXPECT_EQ(runner().asked().size(), askedBefore) << qPrintable(runner().lastAsked().name);
    EXPECT_EQ(production.getCharacterForUUID(ferry.sevenUUID)->characterNumber(), QStringLiteral("12"));
    EXPECT_TRUE(character->lblHeading->text().startsWith(QStringLiteral("12")))
        << character->lblHeading->text().toStdString();
    EXPECT_EQ(production.getCharacterForUUID(ferry.fiveUUID)->characterNumber(), QStringLiteral("5"));
}

} // namespace

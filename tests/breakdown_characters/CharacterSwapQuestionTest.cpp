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
#include "support/WindowClicks.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

TEST_F(DocumentTest, ClosingTheCharacterWindowDuringTheSwapQuestionGivesTheOtherCharacterBack)
{
    ProductionBuilder made(QStringLiteral("The Night Ferry.korvaneqx"), app.account);
    QString fiveUUID;
    QString sevenUUID;
    QString file;
    {
        const auto add = [&](const QString &number, const QString &name) {
            return made.insert<Character>([&](Character &c) {
                c.setCharacterNumber(number);
                c.setCharacterName(name);
                c.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
            });
        };
        fiveUUID = add(QStringLiteral("5"), QStringLiteral("FIVE"))->characterUUID();
        sevenUUID = add(QStringLiteral("7"), QStringLiteral("SEVEN"))->characterUUID();
        file = made.path();
    }
    InstalledAppController controller(&app);
    Document *document = open(file);
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();

    CharactersViewController *list = openCharactersListInFront(controller, document);
    ASSERT_NE(list, nullptr);
    int sevenRow = -1;
    for (int r = 0; r < list->numberOfRowsInTableView(); ++r)
        if (list->rowAt(r).character && list->rowAt(r).character->characterUUID() == sevenUUID)
            sevenRow = r;
    ASSERT_GE(sevenRow, 0);
    doubleClickThroughWindow(list->tvCharacters->viewport(), characterRowPoint(*list, sevenRow));
    auto *window = document->windowControllerOfType<CharacterWindowController>(
        [&](CharacterWindowController *c) { return c->characterUUID() == sevenUUID; });
    ASSERT_NE(window, nullptr) << "a double click on the row opens the character";
    window->window()->show();
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    CharacterViewController *character = window->characterViewController();

    const std::shared_ptr<Character> five = production.getCharacterForUUID(fiveUUID);
    ASSERT_NE(five, nullptr);
    const int heldBefore = five->userCount();

    QLineEdit *number = character->tfNumber;
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("5"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_EQ(runner().lastAsked().name, QStringLiteral("swapCharacterNumber"));
    EXPECT_EQ(five->userCount(), heldBefore + 1) << "the character to swap with is held while asked";

    // The window goes with the question still open, as its close box closes it.
    EXPECT_TRUE(window->window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(five->userCount(), heldBefore) << "the hold on the character to swap with is given back";
    EXPECT_EQ(production.getCharacterForUUID(fiveUUID)->characterNumber(), QStringLiteral("5"));
    EXPECT_EQ(production.getCharacterForUUID(sevenUUID)->characterNumber(), QStringLiteral("7"));
}

} // namespace

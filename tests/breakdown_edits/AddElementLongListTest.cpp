#include "BreakdownEditsFixture.h"

#include "support/ListRows.h"

#include <QListView>

#include <algorithm>

namespace {
// Titles whose order only the case-folded title, then the title, then the order made settle: letters in
// either case, accented letters, a character that folds to a plain one, equal titles.
const QStringList kTrickyTitles = {
    QStringLiteral("Coat"),   QStringLiteral("coat"),   QStringLiteral("COAT"),   QStringLiteral("Coat"),
    QStringLiteral("Éclair"), QStringLiteral("éclair"), QStringLiteral("Eclair"), QStringLiteral("Ärmel"),
    QStringLiteral("armel"),  QStringLiteral("Zebra"),  QStringLiteral("zebra"),  QStringLiteral("_Spare"),
    QStringLiteral("ſtraw"),  QStringLiteral("Straw"),  QStringLiteral("Zoë"),    QStringLiteral("zoe"),
};

// The order the sheet lists elements in: by case-folded title, then by title, equal titles as made.
QStringList inListOrder(QStringList titles)
{
    std::stable_sort(titles.begin(), titles.end(), [](const QString &a, const QString &b) {
        if (const int c = a.toCaseFolded().compare(b.toCaseFolded()); c != 0)
            return c < 0;
        return a.compare(b) < 0;
    });
    return titles;
}
} // namespace

// A department user's sheet over hundreds of other departments' elements reads the list a page at a time,
// in the list's order (the next as it is scrolled to its end), leaving out the elements of other departments'
// users; a search narrows it the same way, and an element ticked far down stays ticked over a rebuild, before
// its row is read again, and is placed by Save.
TEST_F(BreakdownEditsTest, AddElementSheetReadsLongListsInPagesInTitleOrder)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto sound = addDepartment(QStringLiteral("Sound"));
    auto sceneProps = addToScene(scene, props, 1);
    const QString pia = addParticipant(QStringLiteral("Pia"), props->departmentUUID())->participantUUID();
    const QString sam = addParticipant(QStringLiteral("Sam"), sound->departmentUUID())->participantUUID();
    const QString owen =
        addParticipant(QStringLiteral("Owen"), sound->departmentUUID(), true)->participantUUID();
    addStrip(scene, pia, QString());
    addElement(props, QStringLiteral("Lantern"));
    QStringList others;
    Transaction making(b().db());
    for (int i = 0; i < 240; ++i) {
        others << QStringLiteral("Coat %1").arg(i + 1);
        addElement(wardrobe, others.last());
    }
    // Half of them for every department.
    for (qsizetype i = 0; i < kTrickyTitles.size(); ++i) {
        others << kTrickyTitles.at(i);
        addElement(i % 2 ? wardrobe : nullptr, kTrickyTitles.at(i));
    }
    // Made by a user of another department: Pia does not see it; the file owner's she does.
    const auto madeBy = [&](const QString &owner, const QString &title) {
        b().insert<Element>([&](Element &e) {
            e.setTitle(title);
            e.setDepartmentUUID(sound->departmentUUID());
            e.setElementOwnerUUID(owner);
        });
    };
    madeBy(sam, QStringLiteral("Boom Pole"));
    madeBy(owen, QStringLiteral("Windshield"));
    others << QStringLiteral("Windshield");
    making.commit();
    const QStringList listed = inListOrder(others);

    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    signIn(document, pia);
    auto *breakdown = breakdownOf(window);
    int firstRead = 0, scrolledRead = 0, rebuiltRead = 0;
    QStringList opened, searched, cleared;
    bool stillTicked = false;
    const QString deepest = listed.last();
    runner().answerWith([&](const ModalRequest &request) {
        auto *elements = request.widget->findChild<QListView *>(QStringLiteral("tvElements"));
        firstRead = elements->model()->rowCount();
        // Scrolled to its end on screen, the list reads on.
        request.widget->show();
        QCoreApplication::processEvents();
        elements->scrollToBottom();
        QCoreApplication::processEvents();
        scrolledRead = elements->model()->rowCount();
        opened = listTexts(elements);
        // The last element, far below the first page.
        tickListRow(elements, int(opened.size()) - 1);
        auto *search = request.widget->findChild<QLineEdit *>(QStringLiteral("tfSearchElement"));
        search->setText(QStringLiteral("ÉCL"));
        searched = listTexts(elements);
        search->clear();
        cleared = listTexts(elements);
        stillTicked = listRowTicked(elements, int(cleared.size()) - 1);
        // Props unticked and ticked again: the list is read anew, its last rows not yet when Save is clicked.
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        tickListRowsTitled(departments, QStringLiteral("Props"), false);
        tickListRowsTitled(departments, QStringLiteral("Props"));
        rebuiltRead = elements->model()->rowCount();
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdAddElement")));

    const QStringList whole = QStringList{QStringLiteral("Selected Department(s) Elements"),
                                          QStringLiteral("Lantern"), QStringLiteral("Other Elements")} +
                              listed;
    EXPECT_LT(firstRead, int(whole.size())) << "the first page only";
    EXPECT_GT(scrolledRead, firstRead);
    EXPECT_EQ(opened, whole);
    EXPECT_EQ(searched,
              QStringList({"Selected Department(s) Elements", "Other Elements", "Éclair", "éclair"}))
        << "searched ignoring case as QString compares; É is not E";
    EXPECT_EQ(cleared, whole);
    EXPECT_TRUE(stillTicked) << deepest.toStdString();
    EXPECT_LT(rebuiltRead, int(whole.size()));
    const auto placed = stored<StripDepartmentElement>(document);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(document->currentProduction()->getElementForUUID(placed.front()->elementUUID())->title(),
              deepest);
}

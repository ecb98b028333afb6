/*
 * Runs the same checks over the application's thirteen lookup lists, so that one declaration
 * differing in its names or wiring shows up under its own kind. A table pairs each declaration
 * with its expected window titles, and the first test opens each list, adds a value, looks for the
 * master copy and tries drags between lists. Windows from earlier rounds stay open on purpose,
 * because later rounds count their settings and use their tables as foreign drag sources. The
 * other two tests reach the lists by the routes the application uses: the registry's modal opener
 * and the document's menu actions.
 */
#include "ListsFixture.h"

#include <QCheckBox>
#include <QLabel>

using D = LookupListDeclaration;
using F = LookupListRecordFields;

namespace {
// Points at a declaration owned by LookupLists, so the case itself owns only its two title
// strings.
struct ListCase {
    const D *list;
    QString masterTitle;
    QString productionTitle;
};

// The expected titles are written out instead of being derived from the declaration, so a wrong
// title there cannot also change the expectation. Production titles start with the document's
// name, "Prod".
QList<ListCase> listCases()
{
    using namespace LookupLists;
    return {
        {&isoTypes(), "Master ISO Values", "Prod - ISO"},
        {&frameRateTypes(), "Master Frame Rates", "Prod - Frame Rates"},
        {&shutterAngleTypes(), "Master Shutter Angles", "Prod - Shutter Angles"},
        {&fOrTStopTypes(), "Master F or T Stops", "Prod - F Or T Stops"},
        {&filmStockTypes(), "Master Film Stocks", "Prod - Film Stocks"},
        {&colorTemperatureTypes(), "Master Color Temperatures", "Prod - Color Temperatures"},
        {&selectTypes(), "Master Selects", "Prod - Selects"},
        {&cameraTypes(), "Master Camera Bodies", "Prod - Camera Bodies"},
        {&cameraModeTypes(), "Master Camera Modes", "Prod - Camera Modes"},
        {&shotLookTypes(), "Master Shot Looks", "Prod - Shot Looks"},
        {&intExts(), "Master Int/Exts", "Prod - Int/Exts"},
        {&dayNights(), "Master Day/Night", "Prod - Day/Night"},
        {&characterTypes(), "Master Character Types", "Prod - Character Types"},
    };
}

// Passed to the add helper for all lists alike. Only some sheets have a number field, so the null
// check makes this a no-op for the rest; character types need a number other than 0 to be saved.
void fillNumber(AddEditLookupItemViewController *edit)
{
    if (edit->tfNumber)
        edit->tfNumber->setText(QStringLiteral("100"));
}
} // namespace

// Every list opens from its (storyboard, identifier) pair in both modes with its own titles, keeps one
// window per document, adds with a notice (none for character types) and a master copy under the same UUID,
// reads and writes only its own save-to-master key, and refuses rows dragged from another list's table.
TEST_F(ListsTest, EveryListOpensAddsAndCopiesToMasterUnderItsOwnNames)
{
    openDocument();
    QList<LookupListWindowController *> open;
    for (const ListCase &c : listCases()) {
        const D &d = *c.list;
        SCOPED_TRACE(d.kind.toStdString());
        // An ASSERT, because the windows opened next depend on this pair being registered; a
        // failure ends the test here.
        ASSERT_TRUE(LookupListRegistry::factory(d.storyboard, d.identifier));

        LookupListWindowController *window = openProduction(d);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->window()->windowTitle(), c.productionTitle);
        EXPECT_EQ(openProduction(d), window) << "a second opener brings the same window forward";
        LookupListViewController *vc = list(window);
        EXPECT_FALSE(vc->managingMaster());
        EXPECT_EQ(vc->tvTableView->objectName(), d.tableName);
        EXPECT_FALSE(vc->cmdAdd->isHidden());

        // The box writes its own key only.
        vc->chkSaveToMaster->click();
        EXPECT_EQ(master().settingValueForKey(d.saveToMasterKey), QStringLiteral("Y"));
        int checked = 0;
        for (const D *other : LookupLists::all())
            checked += master().settingValueForKey(other->saveToMasterKey) == QStringLiteral("Y") ? 1 : 0;
        // Each earlier round left its own box checked and its window in open, while this window is
        // appended only later. In the third round open holds 2 windows, so 3 keys must read "Y".
        EXPECT_EQ(checked, int(open.size()) + 1) << "the lists before this one and this one only";

        int &notices = observe(d.notification.isEmpty() ? QStringLiteral("none") : d.notification);
        const int before = int(vc->items().size());
        add(vc, QStringLiteral("Value One"), fillNumber);
        ASSERT_EQ(vc->items().size(), before + 1);
        // A new value goes to the end of the list, so the last item is the one just added.
        const LookupRecord added = vc->items().last();
        EXPECT_EQ(notices, d.notification.isEmpty() ? 0 : 1);
        const LookupRecord twin = d.store.getMasterForUUID(master(), added->uuid());
        ASSERT_TRUE(twin) << "the master copy carries the production item's UUID";
        EXPECT_EQ(F::text(twin, F::Title), F::text(added, F::Title));
        if (d.extra == D::Extra::CharacterType) {
            EXPECT_EQ(F::integer(twin, F::FirstNumber), 100) << "the copy carries the first number";
        }

        // Tried in both directions: the earlier list must refuse this table as a source, and this
        // list must refuse a row whose text starts with the earlier list's kind. In the first
        // round open is empty and nothing is checked.
        for (LookupListWindowController *earlier : std::as_const(open)) {
            EXPECT_FALSE(list(earlier)->validateDrop(vc->tvTableView, 0, false));
            EXPECT_FALSE(vc->acceptDrop(list(earlier)->tvTableView,
                                        {earlier->declaration().kind + QStringLiteral(":x")}, 0, false));
        }
        EXPECT_TRUE(vc->validateDrop(vc->tvTableView, 0, false));
        EXPECT_FALSE(vc->validateDrop(vc->tvTableView, 0, true)) << "a drop onto a row is refused";
        open << window;

        // The master window is closed at the end of each round, unlike the production window, and
        // never enters open.
        LookupListWindowController *masterWindow = openMaster(d);
        EXPECT_EQ(masterWindow->window()->windowTitle(), c.masterTitle);
        EXPECT_TRUE(list(masterWindow)->chkSaveToMaster->isHidden());
        EXPECT_TRUE(titles(list(masterWindow)).contains(F::text(added, F::Title)));
        masterWindow->close();
    }
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// The application's opener runs the master list modally until the window is asked to close.
TEST_F(ListsTest, TheMasterListRunsModallyUntilItsWindowCloses)
{
    bool asked = false;
    // The answer has to be queued before runMasterList, which does not return until the modal run
    // ends. Closing the widget inside the answer is what ends it here.
    runner().answerWith([&](const ModalRequest &request) {
        asked = true;
        EXPECT_EQ(request.name, QStringLiteral("FOrTStopTypeWindowController"));
        EXPECT_EQ(request.title, QStringLiteral("Master F or T Stops"));
        request.widget->close();
        return 0;
    });
    LookupListRegistry::runMasterList(QStringLiteral("FOrTStopTypes"),
                                      QStringLiteral("fOrTStopTypeWindowController"));
    EXPECT_TRUE(asked);
    // The storyboard is known but the identifier is not, so there is no factory: both halves of
    // the pair have to match.
    EXPECT_FALSE(LookupListRegistry::factory(QStringLiteral("FOrTStopTypes"), QStringLiteral("nothing")));
}

// The document's menu actions open their own lists, one window of a kind per document.
TEST_F(ListsTest, TheDocumentsActionsOpenTheirLists)
{
    openDocument();
    using A = void (Document::*)(QObject *);
    const QList<std::pair<A, const D *>> actions = {
        {&Document::manageProjectISOTypes, &LookupLists::isoTypes()},
        {&Document::manageProjectFrameRates, &LookupLists::frameRateTypes()},
        {&Document::manageProjectShutterAngleTypes, &LookupLists::shutterAngleTypes()},
        {&Document::manageProjectFOrTStopTypes, &LookupLists::fOrTStopTypes()},
        {&Document::manageProjectFilmStockTypes, &LookupLists::filmStockTypes()},
        {&Document::manageProjectColorTemperatureTypes, &LookupLists::colorTemperatureTypes()},
        {&Document::manageProjectSelectTypes, &LookupLists::selectTypes()},
        {&Document::manageProjectCameraTypes, &LookupLists::cameraTypes()},
        {&Document::manageProjectCameraModeTypes, &LookupLists::cameraModeTypes()},
        {&Document::manageProjectShotLooTypes, &LookupLists::shotLookTypes()},
        {&Document::manageProjectIntExts, &LookupLists::intExts()},
        {&Document::manageProjectDayNights, &LookupLists::dayNights()},
        {&Document::manageProjectCharacterTypes, &LookupLists::characterTypes()},
    };
    // Each action is called twice and one window is expected, so the second call must find the
    // window the first one opened.
    for (const auto &[action, d] : actions) {
        SCOPED_TRACE(d->kind.toStdString());
        (document->*action)(nullptr);
        (document->*action)(nullptr);
        int windows = 0;
        // The document may hold other kinds of window controller, hence the cast. Lists are told
        // apart by the address of their declaration, which works because each accessor returns the
        // same object every time.
        for (WindowController *c : document->windowControllers())
            if (auto *l = dynamic_cast<LookupListWindowController *>(c); l && &l->declaration() == d)
                ++windows;
        EXPECT_EQ(windows, 1);
    }
}

// The units window and the unit crew picker, on a real production file and a temp master database.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "crew/RowButtonsDelegate.h"
#include "crew/UnitCrewTable.h"
#include "crew/UnitParticipantEditor.h"
#include "crew/UnitSelectParticipantsViewController.h"
#include "crew/UnitsViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/DepartmentGroupRole.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayStrip.h"
#include "platform/data/records/StripBoardStripDepartmentParticipant.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/UnitCalendar.h"
#include "platform/data/records/UnitParticipantRole.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using Services = StubAppServices;

// Each test gets a fresh fixture with its own temp folder, so nothing carries over between tests.
// Members are destroyed in reverse order: the controller goes first, then the records and the
// production builder, then the services, and the temp folder last, so the objects that use files
// in it are gone before it is.
class UnitsWindow : public ::testing::Test {
protected:
    TempDir dir;
    Services app;
    ProductionBuilder b;
    std::shared_ptr<Participant> creator;
    std::shared_ptr<Department> camera, sound;
    std::shared_ptr<DepartmentParticipantTitle> operatorTitle, mixer;
    UnitsViewController vc;

    // The order matters here. The services are shared first, the current user is set on the
    // production next, and the controller is given the production and refreshed last, because what
    // it shows depends on who the user is. Crew that a test adds later needs another refresh to
    // appear.
    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        // The creator is a person the builder's production already holds, not one made here.
        // front() needs a non-empty list, so a builder that stopped adding its first participant
        // would break all the tests at this point.
        creator = all.front();
        b.production()->setCurrentUser(creator);
        // The sort orders put Camera before Sound. The row-order test relies on it, since it
        // expects the Sound row directly after the last Camera crew member.
        camera = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("Camera"));
            d.setSortOrder(5);
        });
        sound = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("Sound"));
            d.setSortOrder(6);
        });
        operatorTitle = title(camera, QStringLiteral("Camera Operator"));
        mixer = title(sound, QStringLiteral("Production Mixer"));
        vc.setProduction(b.production());
        vc.refreshView();
    }
    // The shared pointer refers to a member of this fixture, so it is cleared before that member
    // dies and cannot dangle into the next test. The controller's destructor runs after this, with
    // no services shared.
    void TearDown() override { AppServices::setShared(nullptr); }

    std::shared_ptr<DepartmentParticipantTitle> title(const std::shared_ptr<Department> &d,
                                                      const QString &text)
    {
        return b.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &t) {
            t.setDepartmentUUID(d->departmentUUID());
            t.setTitle(text);
        });
    }
    std::shared_ptr<Participant> person(const QString &first, const QString &last)
    {
        return b.insert<Participant>([&](Participant &p) {
            p.setFirstName(first);
            p.setLastName(last);
            p.setEmailAddress(first.toLower() + QStringLiteral("@example.org"));
        });
    }
    // The department is taken from the title and not passed separately, so a place made here
    // cannot pair a title with a foreign department. The call-sheet order is left at its default,
    // and tests that need another value set it and save again.
    std::shared_ptr<UnitParticipant> place(const std::shared_ptr<Participant> &p,
                                           const std::shared_ptr<Unit> &u,
                                           const std::shared_ptr<DepartmentParticipantTitle> &t)
    {
        return b.insert<UnitParticipant>([&](UnitParticipant &m) {
            m.setUnitUUID(u->unitUUID());
            m.setParticipantUUID(p->participantUUID());
            m.setDepartmentUUID(t->departmentUUID());
            m.setDepartmentParticipantTitleUUID(t->departmentParticipantTitleUUID());
        });
    }
    std::shared_ptr<Unit> mainUnit()
    {
        return b.production()->getUnitForUUID(b.production()->mainUnitUUID());
    }
    QStringList unitTitles()
    {
        QStringList list;
        for (int row = 0; row < vc.tvUnits->count(); ++row)
            list << vc.tvUnits->item(row)->text();
        return list;
    }
    // Counts rows not flagged as deleted, so a row that is flagged and a row that is gone both
    // count as zero. The table and condition are pasted into the SQL while the values are bound to
    // the question marks in order. A condition with OR would need its own brackets, because AND
    // binds tighter. When no row comes back the result is -1, which fails a check for 0 instead of
    // passing as an empty table.
    qint64 count(const QString &table, const QString &where, const QVariantList &values)
    {
        Statement st = b.db()->prepare(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0 AND %2").arg(table, where));
        st.bindAll(values);
        return st.step() ? st.integer(0) : -1;
    }
};

} // namespace

TEST_F(UnitsWindow, AddRetitleAndDeleteUnits)
{
    ASSERT_EQ(vc.numberOfUnits(), 1);
    // isVisibleTo tells whether the button would show if the view were shown, so visibility can be
    // tested without opening a window. A plain isVisible would be false for the whole hidden view.
    EXPECT_FALSE(vc.cmdUnitDelete->isVisibleTo(vc.view())) << "the main unit stays";
    // The phases must exist before the unit is added, because adding it makes one calendar for
    // each phase. These two phases account for the calendar count of 2 below.
    b.insert<CalendarPhase>([](CalendarPhase &p) { p.setTitle(QStringLiteral("Prep")); });
    b.insert<CalendarPhase>([](CalendarPhase &p) { p.setTitle(QStringLiteral("Shoot")); });
    vc.addUnit();
    ASSERT_EQ(vc.numberOfUnits(), 2);
    const auto unit = vc.currentlyEditingUnit();
    ASSERT_TRUE(unit);
    EXPECT_EQ(count(QStringLiteral("tblUnitCalendar"), QStringLiteral("UnitUUID = ?"), {unit->unitUUID()}),
              2);
    EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"), QStringLiteral("UnitUUID = ?"), {unit->unitUUID()}),
              0)
        << "the file owner gets no crew place";

    // Retitling: a change of case alone stores nothing; another unit's title is refused.
    const QString mainTitle = mainUnit()->title();
    // setText on a line edit does not raise the signal for finished editing, so the handler is
    // called by hand after each change of text.
    vc.tfUnitTitle->setText(QStringLiteral("Second Unit"));
    vc.unitTitleEdited();
    EXPECT_EQ(unit->title(), QStringLiteral("Second Unit"));
    // The main unit's title in lower case is still refused, which shows that the clash is looked
    // for without regard to case. The refusal leaves the stored title alone, puts it back into the
    // field and shows a message.
    vc.tfUnitTitle->setText(mainTitle.toLower());
    vc.unitTitleEdited();
    EXPECT_EQ(unit->title(), QStringLiteral("Second Unit"));
    EXPECT_EQ(vc.tfUnitTitle->text(), QStringLiteral("Second Unit"));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name, QStringLiteral("messageOnly"));

    EXPECT_TRUE(vc.cmdUnitDelete->isVisibleTo(vc.view()));
    // Deleting takes two steps: deleteUnit starts it, and the answer arrives through
    // alertViewControllerDidClickButton. The test builds the alert itself, with the name
    // deleteUnit to tell which question is answered, and passes button 2 as the consent.
    vc.deleteUnit();
    AlertViewController yes(QStringLiteral("AlertViewController"), QStringLiteral("deleteUnit"), {}, {}, {},
                            {}, {}, 1, 0, false);
    vc.alertViewControllerDidClickButton(&yes, 2);
    EXPECT_EQ(vc.numberOfUnits(), 1);
    // The local pointer keeps the record object alive after the unit is deleted, so its UUID can
    // still be used to check that its calendars went too.
    EXPECT_EQ(count(QStringLiteral("tblUnitCalendar"), QStringLiteral("UnitUUID = ?"), {unit->unitUUID()}),
              0);
}

TEST_F(UnitsWindow, AnAddedUnitGetsAMainCalendarInEveryPhase)
{
    // The end date is the start plus the duration: 03/01 plus 20 days is 03/21, and 12/20 plus 15
    // days passes the 31st and lands on 01/04 of the next year. Without a start there is no end
    // either, even though the phase has 10 days.
    struct Case {
        const char *title, *start;
        qint64 days;
        const char *to;
    } cases[] = {{"Prep", "03/01/2027", 20, "03/21/2027"},
                 {"Shoot", "12/20/2027", 15, "01/04/2028"},
                 {"Undated", "", 10, ""}};
    // The calendars are matched to their cases by phase UUID, so the check does not depend on the
    // order in which they are read. The map points into the local array, which outlives it, and
    // value() gives null for an unknown phase, which the assertion in the loop catches.
    QHash<QString, const Case *> byPhase;
    for (const auto &c : cases) {
        const auto phase = b.insert<CalendarPhase>([&](CalendarPhase &p) {
            p.setTitle(QLatin1String(c.title));
            p.setStartDate(QLatin1String(c.start));
            p.setDurationDays(c.days);
        });
        byPhase.insert(phase->calendarPhaseUUID(), &c);
    }
    vc.addUnit();
    const auto unit = vc.currentlyEditingUnit();
    ASSERT_TRUE(unit);
    RecordList<UnitCalendar> calendars;
    retainRecords(b.db(), calendars, QStringLiteral("UnitUUID = ?"), {unit->unitUUID()});
    ASSERT_EQ(calendars.size(), 3);
    for (const auto &calendar : std::as_const(calendars)) {
        const Case *c = byPhase.value(calendar->calendarPhaseUUID());
        ASSERT_TRUE(c) << "each calendar names its phase";
        EXPECT_EQ(calendar->title(), QLatin1String(c->title));
        EXPECT_EQ(calendar->fromDate(), QLatin1String(c->start)) << c->title;
        EXPECT_EQ(calendar->toDate(), QLatin1String(c->to)) << c->title;
        EXPECT_TRUE(calendar->mainUnitCalendarFlag()) << c->title;
    }
    releaseRecords(calendars, false);
}

TEST_F(UnitsWindow, ANonOwnerAddingAUnitBecomesItsScheduleOwner)
{
    auto pat = person(QStringLiteral("Pat"), QStringLiteral("Planner"));
    // Pat needs both records before the switch of user: the place in the main unit supplies the
    // department that the new unit's place will take over, and the role of type 1 there gives the
    // right to add units.
    place(pat, mainUnit(), mixer);
    b.insert<UnitParticipantRole>([&](UnitParticipantRole &r) {
        r.setUnitUUID(b.production()->mainUnitUUID());
        r.setParticipantUUID(pat->participantUUID());
        r.setUnitRoleType(1);
    });
    b.production()->setCurrentUser(pat);
    // The view is refreshed after the change of user so that the add button is judged by Pat's
    // rights and not by the creator's.
    vc.refreshView();
    ASSERT_TRUE(vc.cmdUnitAdd->isVisibleTo(vc.view()));
    vc.addUnit();
    const auto unit = vc.currentlyEditingUnit();
    ASSERT_TRUE(unit);
    // Pat, who is no file owner, gets a place in the new unit under Sound, the department of the
    // main-unit place. The file owner in the first test gets none.
    EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"),
                    QStringLiteral("UnitUUID = ? AND ParticipantUUID = ? AND DepartmentUUID = ?"),
                    {unit->unitUUID(), pat->participantUUID(), sound->departmentUUID()}),
              1);
    EXPECT_EQ(count(QStringLiteral("tblUnitParticipantRole"),
                    QStringLiteral("UnitUUID = ? AND ParticipantUUID = ? AND UnitRoleType = 1"),
                    {unit->unitUUID(), pat->participantUUID()}),
              1);
}

TEST_F(UnitsWindow, CrewGroupedByDepartmentWithFilterSearchAndRemoval)
{
    auto mira = person(QStringLiteral("Mira"), QStringLiteral("Okafor"));
    auto theo = person(QStringLiteral("Theo"), QStringLiteral("Lind"));
    place(mira, mainUnit(), operatorTitle);
    place(theo, mainUnit(), mixer);
    vc.refreshView();
    // The table's items hold either a department or a crew member. The test for the alternative
    // adds 1 or 0, so department rows do not count.
    auto crewCount = [&] {
        int n = 0;
        for (const auto &item : vc.participantItems())
            n += std::holds_alternative<std::shared_ptr<UnitParticipant>>(item);
        return n;
    };
    EXPECT_EQ(crewCount(), 3) << "Mira, Theo and the creator";
    // Choosing the entry is enough to filter the table, with no refresh by hand. The two items
    // expected are the Sound row and Theo. Going back to index 0 lifts the filter before the
    // search is tried, so the two do not mix.
    vc.cmbFilterDepartment->setCurrentIndex(vc.cmbFilterDepartment->findText(QStringLiteral("Sound")));
    ASSERT_EQ(vc.participantItems().size(), 2);
    vc.cmbFilterDepartment->setCurrentIndex(0);
    vc.searchParticipantName->setText(QStringLiteral("nobody"));
    vc.refreshParticipants();
    EXPECT_EQ(crewCount(), 0);
    // The bound is a minimum because the production may bring departments that this test did not
    // add. With no crew matching, what remains is department rows.
    EXPECT_GE(vc.participantItems().size(), 3) << "every department stays as a group row";
    vc.searchParticipantName->clear();
    vc.refreshParticipants();

    // A department row selects nothing; the creator's own main-unit row cannot stay selected.
    int theoRow = -1, creatorRow = -1, groupRow = -1;
    // Row numbers depend on the sorting and on the builder's own departments, so they are looked
    // up by person. For the department the first such row is kept.
    for (int row = 0; row < vc.participantItems().size(); ++row) {
        const auto &item = vc.participantItems().at(row);
        if (const auto *m = std::get_if<std::shared_ptr<UnitParticipant>>(&item)) {
            if ((*m)->participantUUID() == theo->participantUUID())
                theoRow = row;
            if ((*m)->participantUUID() == creator->participantUUID())
                creatorRow = row;
        } else if (groupRow < 0) {
            groupRow = row;
        }
    }
    vc.tvParticipants->selectRow(groupRow);
    EXPECT_TRUE(vc.tvParticipants->selectionModel()->selectedRows().isEmpty());
    vc.tvParticipants->selectRow(creatorRow);
    EXPECT_TRUE(vc.tvParticipants->selectionModel()->selectedRows().isEmpty());

    vc.tvParticipants->selectRow(theoRow);
    ASSERT_TRUE(vc.cmdParticipantDelete->isVisibleTo(vc.view()));
    vc.deleteParticipant();
    AlertViewController yes(QStringLiteral("AlertViewController"), QStringLiteral("deleteParticipants"), {},
                            {}, {}, {}, {}, 1, 0, false);
    // As with units, the consent is handed over by hand, here with the name deleteParticipants. It
    // acts on the rows selected at that moment, so Theo's row has to be selected first.
    vc.alertViewControllerDidClickButton(&yes, 2);
    EXPECT_EQ(crewCount(), 2);
    EXPECT_TRUE(b.production()->getParticipantForUUID(theo->participantUUID())) << "the person stays";
}

TEST_F(UnitsWindow, PickerChecksTheShownCheckedRowsAndGivesRoles)
{
    // The small o is deliberate. Compared by character code, "Okafor" would come before "okafor"
    // and put Ola first. With case ignored the last names tie, and Mira comes before Ola by first
    // name.
    auto mira = person(QStringLiteral("Mira"), QStringLiteral("okafor"));
    auto ola = person(QStringLiteral("Ola"), QStringLiteral("Okafor"));
    auto theo = person(QStringLiteral("Theo"), QStringLiteral("Lind"));
    place(theo, mainUnit(), mixer);
    auto saved = std::make_shared<MasterParticipant>();
    saved->setFirstName(QStringLiteral("Sanna"));
    saved->setLastName(QStringLiteral("Virtanen"));
    saved->insertIntoDatabase(app.master->database(), true);
    auto copied = std::make_shared<MasterParticipant>(); // already in the production under the same UUID
    // The shared UUID, not the name, is what marks this saved person as the same one as Mira in
    // the production. Without that match the list would offer two Miras.
    copied->setUuid(mira->participantUUID());
    copied->setFirstName(QStringLiteral("Mira"));
    copied->insertIntoDatabase(app.master->database(), false);

    // The production, unit, default department and delegate are set before dialog() is called, and
    // the list and its cells are used after it. The other picker tests keep the same order.
    UnitSelectParticipantsViewController picker;
    picker.setProduction(b.production());
    picker.setUnitUUID(b.production()->mainUnitUUID());
    picker.setUnitTitle(QStringLiteral("Main Unit"));
    picker.setDelegate(&vc);
    picker.dialog();
    // Finds a row by first name, or gives -1 when nobody matches. It reads the current list on
    // each call, so it must be asked again after the list is refreshed, since a row number held
    // from before may then mean someone else.
    auto rowOf = [&](const QString &first) {
        for (int row = 0; row < picker.participants().size(); ++row)
            if (picker.participants().at(row)->firstName() == first)
                return row;
        return -1;
    };
    // Last names that differ in case only order by first name.
    EXPECT_LT(rowOf(QStringLiteral("Mira")), rowOf(QStringLiteral("Ola")));
    picker.lockChanged();
    // Sanna exists in the master database and not in the production, so her row shows that the
    // list now draws on saved people as well.
    EXPECT_GE(rowOf(QStringLiteral("Sanna")), 0);
    int miras = 0;
    for (const auto &r : picker.participants())
        miras += r->firstName() == QStringLiteral("Mira");
    EXPECT_EQ(miras, 1) << "a saved person copied into the production is offered once";

    // The cases build on each other. First Ola is checked with no department, then Camera is
    // chosen and the title becomes what is missing. Her check mark and department are left in
    // place, which is why the later part has just her title and roles to fill in.
    struct Case {
        const char *who;
        bool department, title;
        QString message;
    } cases[] = {
        {"Ola", false, false, QStringLiteral("Be sure to select the Department for all selected crew.")},
        {"Ola", true, false, QStringLiteral("Be sure to select the Title for all selected crew.")}};
    for (const auto &c : cases) {
        auto *cell = picker.cellAtRow(rowOf(QString::fromLatin1(c.who)));
        cell->chkSelect->setChecked(true);
        if (c.department)
            cell->cmbDepartment->setCurrentIndex(cell->cmbDepartment->findText(QStringLiteral("Camera")));
        picker.save();
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, c.message);
    }
    // Theo is already the Sound unit's mixer: the same place is refused.
    auto *theoCell = picker.cellAtRow(rowOf(QStringLiteral("Theo")));
    // Ola is still checked without a title at this point, yet the message expected is the one
    // about Theo. His last name, Lind, sorts ahead of Okafor.
    theoCell->chkSelect->setChecked(true);
    theoCell->cmbDepartment->setCurrentIndex(theoCell->cmbDepartment->findText(QStringLiteral("Sound")));
    theoCell->cmbTitle->setCurrentIndex(theoCell->cmbTitle->findText(QStringLiteral("Production Mixer")));
    picker.save();
    EXPECT_EQ(
        ScriptedModalRunner::instance().lastAsked().message,
        QStringLiteral("This person is already in the selected department with that title for this unit."));
    // Theo's row would be refused again at the final save, so his check mark is taken off first.
    theoCell->chkSelect->setChecked(false);

    auto *olaCell = picker.cellAtRow(rowOf(QStringLiteral("Ola")));
    olaCell->cmbTitle->setCurrentIndex(olaCell->cmbTitle->findText(QStringLiteral("Camera Operator")));
    // Checking all the boxes must give one role record for each, which the list of types 1 to 6
    // further down confirms.
    for (QCheckBox *role : olaCell->chkRoles)
        role->setChecked(true);
    // Sanna Virtanen has neither an "o" nor "la" in her name, so her row drops out during the
    // searches below and comes back when the search is emptied. Her check mark, department and
    // title must survive that for the last assertion of the test to hold.
    auto *sannaCell = picker.cellAtRow(rowOf(QStringLiteral("Sanna")));
    sannaCell->chkSelect->setChecked(true);
    sannaCell->cmbDepartment->setCurrentIndex(sannaCell->cmbDepartment->findText(QStringLiteral("Sound")));
    sannaCell->cmbTitle->setCurrentIndex(sannaCell->cmbTitle->findText(QStringLiteral("Production Mixer")));
    // A checked row hidden by the search is neither checked nor added.
    auto *miraCell = picker.cellAtRow(rowOf(QStringLiteral("Mira")));
    miraCell->chkSelect->setChecked(true);
    picker.tfSearch->setText(QStringLiteral("a"));
    picker.refreshList();
    picker.tfSearch->setText(QStringLiteral("o"));
    picker.refreshList(); // Mira Okafor stays shown: she has an o too; narrow on purpose
    picker.tfSearch->setText(QStringLiteral("la"));
    picker.refreshList();
    // An empty search shows the full list again, so the rows that the narrower searches had left
    // out can be found.
    picker.tfSearch->setText(QString());
    picker.refreshList();
    // The cell is fetched again because the refreshes may have replaced or moved it. Mira is
    // checked but has no department, so leaving her checked would stop the save with the
    // department message.
    miraCell = picker.cellAtRow(rowOf(QStringLiteral("Mira")));
    miraCell->chkSelect->setChecked(false);
    picker.save();

    EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"),
                    QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                    {ola->participantUUID(), b.production()->mainUnitUUID()}),
              1);
    RecordList<UnitParticipantRole> roles;
    retainRecords(b.db(), roles, QStringLiteral("ParticipantUUID = ?"), {ola->participantUUID()});
    QList<qint64> types;
    for (const auto &r : std::as_const(roles))
        types << r->unitRoleType();
    // The query names no order, so the types are sorted before they are compared as a list.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    releaseRecords(roles, false);
    // Looking Sanna up in the production by her master UUID proves two things at once: she was
    // added, and she kept her identity instead of getting a new one.
    EXPECT_TRUE(b.production()->getParticipantForUUID(saved->masterParticipantUUID()))
        << "a saved person joins the production with their UUID";
}

TEST_F(UnitsWindow, Screenshot)
{
    // The people and phone numbers are fixed so that the picture shows the same content on each
    // run.
    creator->setFirstName(QStringLiteral("Alex"));
    creator->setLastName(QStringLiteral("Moreau"));
    creator->setEmailAddress(QStringLiteral("alex@example.org"));
    creator->save();
    const struct {
        const char *first, *last, *phone;
        std::shared_ptr<DepartmentParticipantTitle> title;
    } crew[] = {{"Mira", "Okafor", "555-0164", operatorTitle},
                {"Ines", "Duarte", "555-0194", title(camera, QStringLiteral("1st AC"))},
                {"Theo", "Lind", "555-0141", mixer},
                {"Kofi", "Mensah", "555-0193", title(sound, QStringLiteral("Boom Operator"))}};
    for (const auto &c : crew) {
        auto p = person(QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        p->setPhone(QString::fromLatin1(c.phone));
        p->setDataSharingStatus(c.title == mixer ? 0 : 3); // who shares the data gets a notify button
        p->save();
        place(p, mainUnit(), c.title);
    }
    b.insert<Unit>([&](Unit &u) {
        u.setTitle(QStringLiteral("Second Unit"));
        // One more than the highest sort order in use places the second unit after the units
        // already there.
        u.setSortOrder(b.production()->maxUnitSortOrder() + 1);
    });
    // A second controller is made once all the data is stored, so its first refresh sees the crew
    // and both units. The fixture's own controller was last refreshed before any of this was
    // added.
    UnitsViewController window;
    window.setProduction(b.production());
    window.refreshView();
    window.view()->resize(1000, 460);
    // An empty result from saveScreenshot counts as a failure, so this test checks that a picture
    // was made and not what it looks like.
    EXPECT_FALSE(saveScreenshot(window.view(), QStringLiteral("UnitsWindowController")).isEmpty());
}

TEST_F(UnitsWindow, PickerScreenshot)
{
    creator->setFirstName(QStringLiteral("Alex"));
    creator->setLastName(QStringLiteral("Moreau"));
    creator->setEmailAddress(QStringLiteral("alex@example.org"));
    creator->save();
    for (const char *name : {"Ines Duarte", "Kofi Mensah", "Mira Okafor", "Theo Lind"}) {
        const QStringList parts = QString::fromLatin1(name).split(QLatin1Char(' '));
        auto p = person(parts.at(0), parts.at(1));
        // The number is built from the length of the last name: Lind has 4 letters and gives
        // 555-0144, while Duarte, Mensah and Okafor have 6 and share 555-0146.
        p->setPhone(QStringLiteral("555-01") + QString::number(40 + parts.at(1).size()));
        p->save();
    }
    UnitSelectParticipantsViewController picker;
    picker.setProduction(b.production());
    picker.setUnitUUID(b.production()->mainUnitUUID());
    picker.setUnitTitle(QStringLiteral("Main Unit"));
    // A default department given before the dialog is built sets the department on the rows and
    // locks their combo box, which the assertion near the end checks. The row then needs just a
    // title.
    picker.setDefaultDepartmentUUID(camera->departmentUUID());
    picker.dialog()->resize(1000, 520);
    auto *cell = picker.cellAtRow(1);
    cell->chkSelect->setChecked(true);
    cell->cmbTitle->setCurrentIndex(0);
    cell->chkRoles.at(0)->setChecked(true);
    EXPECT_FALSE(cell->cmbDepartment->isEnabled()) << "the department given by the opener is fixed";
    EXPECT_FALSE(
        saveScreenshot(picker.dialog(), QStringLiteral("UnitSelectParticipantsViewController")).isEmpty());
}

TEST_F(UnitsWindow, ANewPersonFromThePickerComesBackCheckedWithDepartmentAndTitle)
{
    auto saved = std::make_shared<MasterParticipant>();
    saved->setFirstName(QStringLiteral("Kofi"));
    saved->setEmailAddress(QStringLiteral("kofi@example.org"));
    saved->insertIntoDatabase(app.master->database(), true);
    auto boom = title(sound, QStringLiteral("Boom Operator"));

    UnitSelectParticipantsViewController picker;
    picker.setProduction(b.production());
    picker.setUnitUUID(b.production()->mainUnitUUID());
    picker.setUnitTitle(QStringLiteral("Main Unit"));
    picker.setDefaultDepartmentUUID(sound->departmentUUID());
    picker.dialog();
    // The search is set to match nobody first, so the single row found after addParticipant cannot
    // be there because of the search.
    picker.tfSearch->setText(QStringLiteral("nobody"));
    picker.refreshList();
    ASSERT_TRUE(picker.participants().isEmpty());
    // The script runs while addParticipant has its dialog open, so it must be set before that
    // call. It finds the fields by their place among the child widgets: line edits 0 to 2 are
    // first name, last name and e-mail, combo boxes 0 and 1 are department and title, and check
    // box 1 asks for the master copy. A change to the form's order would shift these.
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto fields = request.widget->findChildren<QLineEdit *>();
        auto *combos = request.widget->findChildren<QComboBox *>().at(0);
        EXPECT_FALSE(combos->isEnabled()) << "a place that arrives with a department keeps it";
        fields.at(0)->setText(QStringLiteral("Kofi"));
        fields.at(1)->setText(QStringLiteral("Mensah"));
        fields.at(2)->setText(QStringLiteral("KOFI@example.org")); // a saved person has this address already
        auto *master = request.widget->findChildren<QCheckBox *>().at(1);
        master->setChecked(true);
        auto *titles = request.widget->findChildren<QComboBox *>().at(1);
        titles->setCurrentIndex(titles->findText(QStringLiteral("Boom Operator")));
        // Setting the index in code does not emit activated, which Qt keeps for a choice made by
        // the user. It is emitted by hand so that the editor takes over the title.
        Q_EMIT titles->activated(titles->currentIndex());
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        return 1;
    });
    picker.addParticipant();
    ASSERT_EQ(picker.participants().size(), 1) << "shown whatever the search";
    const auto row = picker.participants().front();
    EXPECT_TRUE(row->selected);
    EXPECT_EQ(row->departmentUUID, sound->departmentUUID());
    EXPECT_EQ(row->titleUUID, boom->departmentParticipantTitleUUID());
    // The same UUID is looked up in the production and in the master database, so the two records
    // stand for one person and are not two separate entries.
    EXPECT_TRUE(b.production()->getParticipantForUUID(row->personUUID()));
    EXPECT_TRUE(app.master->getMasterParticipantForUUID(row->personUUID()))
        << "the master copy is made although a saved person has the same e-mail";
}

// The crew editor: a typed title answered "NO", the notices of a contact field, a department chosen for a
// new place, and the read-only state without rights.
TEST_F(UnitsWindow, TheCrewEditorsTitlesDepartmentsNoticesAndRights)
{
    auto ana = person(QStringLiteral("Ana"), QStringLiteral("Ito"));
    auto member = place(ana, mainUnit(), operatorTitle);
    // A second title in Camera gives the later check its meaning: a new place must get the first
    // title, Camera Operator, and not just the sole one there is.
    title(camera, QStringLiteral("Focus Puller"));
    QObject listener;
    QStringList notices;
    // The name is captured by value because the loop variable is gone when a notice arrives. The
    // list is captured by reference, so the observer has to be removed before this function
    // returns.
    for (const QString &name : {QXParticipantChangedNotification, QXParticipantNameChangedNotification,
                                QXParticipantDepartmentChangedNotification})
        NotificationCenter::defaultCenter().addObserver(
            &listener, name, [&notices, name](const Notification &) { notices << name; });
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    {
        UnitAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setUnitParticipant(member);
        editor.dialog();
        EXPECT_FALSE(editor.cmbDepartment->isEnabled()) << "a stored place keeps its department";
        ASSERT_EQ(editor.cmbTitle->currentText(), QStringLiteral("Camera Operator"));

        // A title not in the list, answered "NO": the title chosen before shows again, nothing is added.
        editor.cmbTitle->lineEdit()->selectAll();
        QTest::keyClicks(editor.cmbTitle, QStringLiteral("Key Grip"));
        // The answer is queued before the Return key is pressed, because the question opens and
        // closes within that key press. Here button 2 is the "NO".
        modal.answer(2);
        QTest::keyClick(editor.cmbTitle, Qt::Key_Return);
        EXPECT_EQ(modal.lastAsked().title, QStringLiteral("New Title"));
        EXPECT_EQ(editor.cmbTitle->currentText(), QStringLiteral("Camera Operator"));
        EXPECT_EQ(count(QStringLiteral("tblDepartmentParticipantTitle"), QStringLiteral("Title = ?"),
                        {QStringLiteral("Key Grip")}),
                  0);
        EXPECT_EQ(member->departmentParticipantTitleUUID(), operatorTitle->departmentParticipantTitleUUID());

        // A contact field: the change notice always, the name notice only for a changed value.
        notices.clear();
        // Typing alone is not the commit; the Return key is. The notices are therefore compared
        // after Return, and their order counts, as they are collected in one list.
        QTest::keyClicks(editor.tfPhone, QStringLiteral("555-0100"));
        QTest::keyClick(editor.tfPhone, Qt::Key_Return);
        EXPECT_EQ(notices,
                  (QStringList{QXParticipantChangedNotification, QXParticipantNameChangedNotification}));
        notices.clear();
        QTest::keyClick(editor.tfPhone, Qt::Key_Return);
        EXPECT_EQ(notices, QStringList{QXParticipantChangedNotification});
        EXPECT_EQ(b.production()->getParticipantForUUID(ana->participantUUID())->phone(), "555-0100");
    }
    // Nothing left in the queue shows that the question about the new title was really asked and
    // used up its answer.
    EXPECT_EQ(modal.pendingAnswers(), 0);

    // A new place without a department: choosing one gives it the department's first title.
    {
        // This place has a unit but no department and is not stored, which is what leaves the
        // department combo box open for a choice, unlike the stored place above.
        auto fresh = std::make_shared<UnitParticipant>();
        fresh->setUnitUUID(mainUnit()->unitUUID());
        UnitAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setUnitParticipant(fresh);
        editor.dialog();
        ASSERT_TRUE(editor.cmbDepartment->isEnabled());
        notices.clear();
        int presses = 0;
        // Real key presses are used so that each step counts as a choice by the user. The number
        // of presses is limited to the number of entries, so a missing Camera ends in a failed
        // assertion and not in an endless loop.
        while (editor.cmbDepartment->currentText() != QStringLiteral("Camera") &&
               presses < editor.cmbDepartment->count()) {
            QTest::keyClick(editor.cmbDepartment, Qt::Key_Down);
            ++presses;
        }
        ASSERT_EQ(editor.cmbDepartment->currentText(), QStringLiteral("Camera"));
        EXPECT_EQ(fresh->departmentUUID(), camera->departmentUUID());
        EXPECT_EQ(fresh->departmentParticipantTitleUUID(), operatorTitle->departmentParticipantTitleUUID());
        EXPECT_EQ(editor.cmbTitle->currentText(), QStringLiteral("Camera Operator"));
        // Each step down passes through a department and gives one notice, so the expected list
        // holds the name once for each press: two presses to reach Camera mean two notices.
        EXPECT_EQ(notices, QStringList(presses, QXParticipantDepartmentChangedNotification));
    }

    // Without rights (no file owner, no schedule owner or paperwork PA of the unit): read-only fields.
    auto outsider = person(QStringLiteral("Oli"), QStringLiteral("Reader"));
    // This person has no place, no role and no file ownership. The user is changed before the
    // editor is made, so the editor is built with these rights.
    b.production()->setCurrentUser(outsider);
    {
        UnitAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setUnitParticipant(member);
        editor.dialog();
        for (QLineEdit *field : {editor.tfFirstName, editor.tfLastName, editor.tfEmail, editor.tfPhone})
            EXPECT_TRUE(field->isReadOnly());
        EXPECT_FALSE(editor.cmbTitle->isEnabled());
        // Besides the read-only flag, the effect is tested: typing and Return must leave the first
        // name in the production as it was.
        QTest::keyClicks(editor.tfFirstName, QStringLiteral("X"));
        QTest::keyClick(editor.tfFirstName, Qt::Key_Return);
        EXPECT_EQ(b.production()->getParticipantForUUID(ana->participantUUID())->firstName(), "Ana");
    }
    b.production()->setCurrentUser(creator);
    NotificationCenter::defaultCenter().removeObserver(&listener);
}

TEST_F(UnitsWindow, CrewRowsFollowTitleThenCallSheetOrderThenName)
{
    // Within a department: the job title (ignoring case), then the call-sheet order with crew not yet
    // ordered after the ordered, then the last and first name ignoring case.
    const auto assistant = title(camera, QStringLiteral("camera assistant"));
    // The data separates the sorting rules. By character code "camera assistant" would follow
    // "Camera Operator"; ignoring case it leads, so Bea is first. Among the operators Xia (1) and
    // Yul (2) come before those with 0. Of these, "adams" and "Adams" tie, so Abe precedes Ann,
    // and Zed is last.
    const struct {
        const char *first, *last;
        std::shared_ptr<DepartmentParticipantTitle> title;
        qint64 callSheetOrder;
    } crew[] = {
        {"Al", "Zed", operatorTitle, 0},     {"Yul", "Young", operatorTitle, 2},
        {"Xia", "Xavier", operatorTitle, 1}, {"Bea", "Brown", assistant, 0},
        {"Abe", "adams", operatorTitle, 0},  {"Ann", "Adams", operatorTitle, 0},
        {"Sol", "Only", mixer, 5},
    };
    for (const auto &c : crew) {
        auto member =
            place(person(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), mainUnit(), c.title);
        // The place is stored first and gets its call-sheet order afterwards, so it is saved a
        // second time before the view is refreshed.
        member->setCallSheetSortOrder(c.callSheetOrder);
        member->save();
    }
    vc.refreshView();
    QStringList rows;
    for (const auto &item : vc.participantItems()) {
        if (const auto *m = std::get_if<std::shared_ptr<UnitParticipant>>(&item)) {
            const auto p = b.production()->getParticipantForUUID((*m)->participantUUID());
            // The creator is left out by comparing pointers, which works as long as the production
            // gives back the same object it listed during setup.
            if (p != creator)
                rows << p->firstName();
        } else {
            rows << std::get<std::shared_ptr<Department>>(item)->title();
        }
    }
    const qsizetype from = rows.indexOf(QStringLiteral("Camera"));
    ASSERT_GE(from, 0);
    // Nine rows cover the Camera row with its six crew members and the Sound row with its one.
    // Starting from Camera keeps the builder's own departments out of the comparison.
    EXPECT_EQ(rows.mid(from, 9),
              (QStringList{QStringLiteral("Camera"), QStringLiteral("Bea"), QStringLiteral("Xia"),
                           QStringLiteral("Yul"), QStringLiteral("Abe"), QStringLiteral("Ann"),
                           QStringLiteral("Al"), QStringLiteral("Sound"), QStringLiteral("Sol")}))
        << rows.join(QLatin1Char(' ')).toStdString();
}

TEST_F(UnitsWindow, CrewOfOneTitleIsOrderedByDragIntoCallSheetOrder)
{
    // With no call-sheet order set yet, the three stand by last name: Brandt, Carver, Dunn. So Ada
    // is on the first row, Ben on the next and Cleo two below Ada, which the assertion confirms
    // before the drag depends on it.
    auto ada = person(QStringLiteral("Ada"), QStringLiteral("Brandt"));
    auto ben = person(QStringLiteral("Ben"), QStringLiteral("Carver"));
    auto cleo = person(QStringLiteral("Cleo"), QStringLiteral("Dunn"));
    auto solo = person(QStringLiteral("Sol"), QStringLiteral("Only"));
    for (const auto &p : {ada, ben, cleo})
        place(p, mainUnit(), operatorTitle);
    place(solo, mainUnit(), mixer);
    vc.refreshView();
    auto rowOf = [&](const std::shared_ptr<Participant> &p) {
        for (int row = 0; row < vc.participantItems().size(); ++row)
            if (const auto *m = std::get_if<std::shared_ptr<UnitParticipant>>(&vc.participantItems().at(row));
                m && (*m)->participantUUID() == p->participantUUID())
                return row;
        return -1;
    };
    const int first = rowOf(ada), last = rowOf(cleo);
    ASSERT_EQ(last, first + 2);
    EXPECT_TRUE(vc.pasteboardStringForRow(rowOf(solo)).isEmpty()) << "alone in the job title";
    EXPECT_TRUE(vc.pasteboardStringForRow(first - 1).isEmpty()) << "a department row";
    const QString item = vc.pasteboardStringForRow(last);
    // The dragged text carries the person and the job title, so a drop can be checked against the
    // title of the crew around it.
    EXPECT_EQ(item, QStringLiteral("UnitParticipant:%1:%2")
                        .arg(cleo->participantUUID(), operatorTitle->departmentParticipantTitleUUID()));

    // Where Cleo's row may be dropped (above the row given).
    vc.draggingSessionWillBegin({last});
    // A row number means a drop above that row. Cleo's own row and the one after it would both
    // leave her where she is, so they are refused. The rows of Ada and Ben are allowed, because
    // they move her within her own title.
    const struct {
        int row;
        bool allowed;
        const char *why;
    } drops[] = {
        {0, false, "above the first row of the table"}, {last, false, "onto the dragged row's own place"},
        {last + 1, false, "just below itself"},         {first, true, "first of the title"},
        {first + 1, true, "between Ada and Ben"},       {rowOf(solo), false, "beside crew of another title"}};
    for (const auto &d : drops)
        EXPECT_EQ(vc.validateDrop({item}, d.row), d.allowed) << d.why;

    // Dropping Cleo above Ada renumbers the whole title from 1 in the new order. All three had 0
    // before, and become Cleo 1, Ada 2 and Ben 3.
    ASSERT_TRUE(vc.performDragReorderParticipants({item}, first));
    vc.draggingSessionEnded();
    EXPECT_EQ(rowOf(cleo), first);
    const struct {
        std::shared_ptr<Participant> who;
        qint64 order;
    } expected[] = {{cleo, 1}, {ada, 2}, {ben, 3}};
    for (const auto &e : expected)
        EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"),
                        QStringLiteral("ParticipantUUID = ? AND CallSheetSortOrder = ?"),
                        {e.who->participantUUID(), e.order}),
                  1)
            << e.who->firstName().toStdString();
    EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"),
                    QStringLiteral("ParticipantUUID = ? AND CallSheetSortOrder = 0"),
                    {solo->participantUUID()}),
              1)
        << "crew of other titles is not renumbered";
    // Without stored numbers a rebuild would fall back to the last names and put Cleo third again,
    // so her first row here shows that the order came from the records.
    vc.refreshParticipants();
    EXPECT_EQ(rowOf(cleo), first) << "the call-sheet order holds when the table is rebuilt";

    // Someone with no file ownership and no schedule-owner or paperwork role cannot drag.
    b.production()->setCurrentUser(ben);
    // Ben belongs to the unit and even to the title in question, but crew membership alone gives
    // no right to reorder, so the row yields no drag text.
    EXPECT_TRUE(vc.pasteboardStringForRow(rowOf(ada)).isEmpty());
}

TEST_F(UnitsWindow, NewCrewJoinsTheUnitsStripsTheirDepartmentGroupsAllow)
{
    auto ola = person(QStringLiteral("Ola"), QStringLiteral("Nord"));
    const QString unitUUID = b.production()->mainUnitUUID();
    // A strip belongs to a unit by way of a chain: the board names the unit, the day names the
    // board, and a link record made below for each strip names the day and the strip.
    auto board = b.insert<StripBoard>([&](StripBoard &s) { s.setUnitUUID(unitUUID); });
    auto day = b.insert<StripBoardDay>([&](StripBoardDay &d) {
        d.setUnitUUID(unitUUID);
        d.setStripBoardUUID(board->stripBoardUUID());
    });
    // The roles of one group are tied together by a shared new UUID. A group with several roles is
    // therefore several records with the same group UUID.
    auto groupWith = [&](QList<qint64> roles) {
        const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
        for (qint64 role : roles)
            b.insert<DepartmentGroupRole>([&](DepartmentGroupRole &r) {
                r.setDepartmentGroupUUID(group);
                r.setUnitRoleType(role);
            });
        return group;
    };
    // Each strip: its type, whether it has a Camera strip department, its group's roles, and whether Ola
    // (given the department-head role) gets a place on it.
    const struct {
        qint64 type;
        bool cameraDepartment;
        QList<qint64> groupRoles;
        bool placed;
    } strips[] = {{2, true, {}, false}, {1, false, {}, false}, {1, true, {}, true},
                  {3, true, {5}, true}, {1, true, {2}, false}, {3, true, {6, 5}, true}};
    QStringList placedStrips;
    for (const auto &c : strips) {
        const QString group = c.groupRoles.isEmpty() ? QString() : groupWith(c.groupRoles);
        auto strip = b.insert<Strip>([&](Strip &s) {
            s.setStripType(c.type);
            s.setDepartmentGroupUUID(group);
        });
        b.insert<StripBoardDayStrip>([&](StripBoardDayStrip &ds) {
            ds.setStripBoardDayUUID(day->stripBoardDayUUID());
            ds.setStripUUID(strip->stripUUID());
        });
        if (c.cameraDepartment) {
            auto sd = b.insert<StripDepartment>([&](StripDepartment &d) {
                d.setStripUUID(strip->stripUUID());
                d.setDepartmentUUID(camera->departmentUUID());
            });
            // The strip department's UUID is noted, not the strip's, because a participant's place
            // refers to the strip department.
            if (c.placed)
                placedStrips << sd->stripDepartmentUUID();
        }
    }
    // The observer is added after the strips are set up and removed before the crew row is
    // deleted, so the count covers what the picker's save sends out. It also writes to a local
    // variable and must not outlive this function.
    int changed = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QXUnitParticipantChangedNotification,
                                                    [&](const Notification &) { ++changed; });

    UnitSelectParticipantsViewController picker;
    picker.setProduction(b.production());
    picker.setUnitUUID(unitUUID);
    picker.setUnitTitle(QStringLiteral("Main Unit"));
    picker.setDefaultDepartmentUUID(camera->departmentUUID());
    picker.setDelegate(&vc);
    picker.dialog();
    int row = -1;
    for (int r = 0; r < picker.participants().size(); ++r)
        if (picker.participants().at(r)->firstName() == QStringLiteral("Ola"))
            row = r;
    auto *cell = picker.cellAtRow(row);
    cell->chkSelect->setChecked(true);
    cell->cmbTitle->setCurrentIndex(cell->cmbTitle->findText(QStringLiteral("Camera Operator")));
    cell->chkRoles.at(0)->setChecked(true); // department head
    picker.save();

    RecordList<StripBoardStripDepartmentParticipant> places;
    retainRecords(b.db(), places, QStringLiteral("ParticipantUUID = ?"), {ola->participantUUID()});
    QStringList got;
    for (const auto &p : std::as_const(places)) {
        got << p->stripDepartmentUUID();
        // Each place must also name the board, which the strip itself does not hold; it has to be
        // found through the day.
        EXPECT_EQ(p->stripBoardUUID(), board->stripBoardUUID());
    }
    releaseRecords(places, false);
    // UUIDs are random and the query gives no order, so both lists are sorted before they are
    // compared.
    std::sort(got.begin(), got.end());
    std::sort(placedStrips.begin(), placedStrips.end());
    EXPECT_EQ(got, placedStrips);
    EXPECT_EQ(changed, placedStrips.size()) << "one change notice per strip place";
    EXPECT_EQ(count(QStringLiteral("tblUnitParticipant"),
                    QStringLiteral("ParticipantUUID = ? AND AddToAllStripsFlag = 1"),
                    {ola->participantUUID()}),
              1);
    NotificationCenter::defaultCenter().removeObserver(&observer);

    // Removing the crew row takes its strip places with it.
    vc.refreshParticipants();
    for (int r = 0; r < vc.participantItems().size(); ++r)
        if (const auto *m = std::get_if<std::shared_ptr<UnitParticipant>>(&vc.participantItems().at(r));
            m && (*m)->participantUUID() == ola->participantUUID())
            vc.tvParticipants->selectRow(r);
    vc.deleteParticipant();
    AlertViewController yes(QStringLiteral("AlertViewController"), QStringLiteral("deleteParticipants"), {},
                            {}, {}, {}, {}, 1, 0, false);
    vc.alertViewControllerDidClickButton(&yes, 2);
    // The strip places are separate records, so they have to be deleted along with the crew row;
    // otherwise the strips would still name someone who has left the unit.
    EXPECT_EQ(count(QStringLiteral("tblStripBoardStripDepartmentParticipant"),
                    QStringLiteral("ParticipantUUID = ?"), {ola->participantUUID()}),
              0);
}

TEST_F(UnitsWindow, NotifyButtonsHandTheReachableSharingCrewToTheMailProgram)
{
    EXPECT_FALSE(vc.cmdNotifyUnits->isVisibleTo(vc.view())) << "nobody shares the data yet";
    // The four people cover the combinations of sharing status, file ownership and contact data.
    // All get the same Camera title, so the notices to the units, one unit and the department
    // choose from the same crew and differ in their rule alone.
    auto sharing = person(QStringLiteral("Mira"), QStringLiteral("Okafor")); // status 3, e-mail
    sharing->setDataSharingStatus(3);
    sharing->save();
    auto phoneOnly = person(QStringLiteral("Theo"), QStringLiteral("Lind")); // status 99, phone only
    phoneOnly->setEmailAddress({});
    phoneOnly->setPhone(QStringLiteral("555-0141"));
    phoneOnly->setDataSharingStatus(99);
    phoneOnly->save();
    auto owner = person(QStringLiteral("Ines"), QStringLiteral("Duarte")); // file owner, not sharing
    owner->setFileOwnerFlag(true);
    owner->save();
    auto quiet = person(QStringLiteral("Kofi"), QStringLiteral("Mensah")); // neither
    for (const auto &p : {sharing, phoneOnly, owner, quiet})
        place(p, mainUnit(), operatorTitle);
    vc.refreshView();
    EXPECT_TRUE(vc.cmdNotifyUnits->isVisibleTo(vc.view()));

    auto &runner = ScriptedModalRunner::instance();
    // Gives the addresses from the last request if that request was for mail, and otherwise an
    // empty list, so a different dialog fails the comparison and does not pass unnoticed.
    auto mailed = [&] {
        const auto request = runner.lastAsked();
        return request.name == QStringLiteral("send_email_message")
                   ? request.extra.value(QStringLiteral("addresses")).toStringList()
                   : QStringList{};
    };
    vc.notifyAllUnits();
    EXPECT_EQ(mailed(), QStringList{sharing->emailAddress()}) << "by status: the owner is left out";
    // The runner is reset between calls because an earlier mail request would otherwise still be
    // the last one and could make the next check pass by itself.
    runner.reset();
    vc.notifyUnit(0);
    EXPECT_EQ(mailed(), QStringList{sharing->emailAddress()});

    int departmentRow = -1, quietRow = -1;
    for (int row = 0; row < vc.participantItems().size(); ++row) {
        const auto &item = vc.participantItems().at(row);
        if (const auto *d = std::get_if<std::shared_ptr<Department>>(&item);
            d && (*d)->departmentUUID() == camera->departmentUUID())
            departmentRow = row;
        if (const auto *m = std::get_if<std::shared_ptr<UnitParticipant>>(&item);
            m && (*m)->participantUUID() == quiet->participantUUID())
            quietRow = row;
    }
    runner.reset();
    vc.notifyDepartment(departmentRow);
    // Mira is in by her sharing status and Ines by owning the file. Theo has no e-mail address and
    // Kofi has neither reason, so two addresses are left. They are sorted because the order of
    // recipients is not part of the check.
    QStringList expected{sharing->emailAddress(), owner->emailAddress()};
    QStringList got = mailed();
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "a department's notice also reaches the file owner";
    runner.reset();
    vc.notifyParticipant(quietRow);
    EXPECT_TRUE(runner.asked().isEmpty()) << "someone who cannot be notified gets nothing";
    // The row offers no notify button for the same person for whom notifyParticipant does nothing,
    // so the buttons and the action agree.
    EXPECT_EQ(vc.rowButtons(quietRow), QStringList{QStringLiteral("cmdEdit")});
    EXPECT_EQ(vc.rowButtons(departmentRow),
              (QStringList{QStringLiteral("cmdNotify"), QStringLiteral("cmdAddParticipants")}));
    runner.reset();
    vc.clickRowButton(departmentRow, QStringLiteral("cmdNotify"));
    EXPECT_EQ(runner.lastAsked().name, QStringLiteral("send_email_message")) << "the row's button acts";
    // A click on the drawn button does the same.
    vc.view()->resize(1000, 600);
    // The view is shown because the position of a cell is needed for the click, and that calls for
    // a table that has been laid out.
    vc.view()->show();
    const QModelIndex cell = vc.tvParticipants->model()->index(departmentRow, 4);
    // The row is scrolled into sight first, since the rectangle of a row outside the visible part
    // would put the click beside the table.
    vc.tvParticipants->scrollTo(cell);
    auto *delegate = qobject_cast<RowButtonsDelegate *>(vc.tvParticipants->itemDelegateForColumn(4));
    ASSERT_TRUE(delegate);
    // The buttons are drawn by the delegate and are not widgets, so there is nothing to look up
    // and press. The test fills in a style option with the cell's rectangle and asks the delegate
    // where its buttons lie.
    QStyleOptionViewItem option;
    option.initFrom(vc.tvParticipants);
    option.rect = vc.tvParticipants->visualRect(cell);
    const auto rects = delegate->buttonRects(option, cell);
    ASSERT_EQ(rects.size(), 2);
    runner.reset();
    // The click goes to the viewport, because item views take their mouse events there and
    // visualRect uses its coordinates. The first rectangle belongs to cmdNotify, which comes first
    // in the row's list of buttons.
    QTest::mouseClick(vc.tvParticipants->viewport(), Qt::LeftButton, {}, rects.front().second.center());
    EXPECT_EQ(runner.lastAsked().name, QStringLiteral("send_email_message"));
    // Crew rows are taller than department rows, and the heights are checked with the view shown,
    // after the table has been filled.
    EXPECT_EQ(vc.tvParticipants->rowHeight(quietRow), 40);
    EXPECT_EQ(vc.tvParticipants->rowHeight(departmentRow), 28);
}

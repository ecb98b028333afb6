// The rules of the crew records: what may be deleted, what is in use, what a delete takes with it.

#include "support/ProductionBuilder.h"
#include "support/TempDir.h"

#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayStrip.h"
#include "platform/data/records/StripBoardStripDepartmentParticipant.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitCalendar.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/data/records/UnitParticipantRole.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh production file and signs in its first participant, so that the production's
// rules can be asked about people, departments and units. The tests insert records through the
// builder, call a rule or a delete on the production, then check the answer, the record objects
// they still hold, or the rows left in the database. Looking at both objects and rows matters,
// since a change has to reach the two of them. The master data test does without this setup and
// works on a master file of its own.
struct Crew {
    ProductionBuilder b;
    std::shared_ptr<Participant> creator;

    Crew()
    {
        // A new production already holds a participant, which front() relies on. The tests treat
        // that person as the file's creator.
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        creator = all.front();
        b.production()->setCurrentUser(creator);
    }
    // The person joins no unit and gets no department here; a test adds those links itself when a
    // rule depends on them.
    std::shared_ptr<Participant> person(const QString &last, bool owner = false)
    {
        return b.insert<Participant>([&](Participant &p) {
            p.setLastName(last);
            p.setFileOwnerFlag(owner);
        });
    }
    std::shared_ptr<Unit> unit(const QString &title)
    {
        return b.insert<Unit>([&](Unit &u) {
            u.setTitle(title);
            // One past the highest order in use puts the new unit last: with a maximum of 1 it
            // gets 2, and the next one 3.
            u.setSortOrder(b.production()->maxUnitSortOrder() + 1);
        });
    }
    // Asks the database and not the loaded objects, so it shows what was really stored or deleted.
    // The values fill the question marks of the condition in order.
    template <class T> qint64 count(const QString &where = {}, const QVariantList &values = {})
    {
        return countRecords<T>(b.db(), where, values);
    }
};

} // namespace

TEST(CrewRecords, ParticipantDeleteRights)
{
    Crew crew;
    auto owner = crew.person(QStringLiteral("Owner"), true);
    auto plain = crew.person(QStringLiteral("Plain"));
    auto member = crew.person(QStringLiteral("Member"));
    // Membership is a row of its own linking person and unit; this row is all that sets Member
    // apart from Plain.
    crew.b.insert<UnitParticipant>([&](UnitParticipant &m) {
        m.setUnitUUID(crew.b.production()->mainUnitUUID());
        m.setParticipantUUID(member->participantUUID());
    });
    auto *p = crew.b.production().get();

    // Each case is arranged so that one rule decides it. The creator is tried with the other owner
    // signed in, so the refusal cannot come from the rule about deleting oneself. Member and Plain
    // are tried under the same user and differ only in the unit row.
    struct Case {
        const char *who;
        std::shared_ptr<Participant> participant;
        std::shared_ptr<Participant> signedIn;
        bool ok;
    } cases[] = {
        {"the file creator", crew.creator, owner, false},
        {"the signed-in user", owner, owner, false},
        {"another owner while the creator owns too", owner, crew.creator, true},
        {"a person in a unit's crew", member, crew.creator, false},
        {"a person in no unit", plain, crew.creator, true},
    };
    for (const auto &c : cases) {
        // The answer depends on who is signed in, so the user is switched before each question.
        p->setCurrentUser(c.signedIn);
        EXPECT_EQ(p->isOKToDeleteParticipantUUID(c.participant->participantUUID()), c.ok) << c.who;
    }

    // The last owner: the creator gives up ownership, so the other owner is the only one left.
    crew.creator->setFileOwnerFlag(false);
    crew.creator->save();
    p->setCurrentUser(crew.creator);
    // The same question with the same signed-in user was answered with yes in the third case; only
    // the creator's ownership has changed. Two owners have become one, and that one must stay.
    EXPECT_FALSE(p->isOKToDeleteParticipantUUID(owner->participantUUID()));
    // An unknown UUID is refused, not taken as free to delete.
    EXPECT_FALSE(p->isOKToDeleteParticipantUUID(QStringLiteral("NO-SUCH-PERSON")));
}

TEST(CrewRecords, NewProductionMainUnitAndCreatorTitle)
{
    Crew crew;
    auto main = crew.b.production()->getUnitForUUID(crew.b.production()->mainUnitUUID());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->mainUnitFlag());
    EXPECT_FALSE(crew.creator->departmentParticipantTitleUUID().isEmpty());

    auto second = crew.unit(QStringLiteral("Second Unit"));
    // Moving the flag touches two records. Both were obtained before the call and are checked
    // without being loaded again, so the change has to reach the objects already in memory.
    crew.b.production()->setMainUnitForUnitUUID(second->unitUUID());
    EXPECT_EQ(crew.b.production()->mainUnitUUID(), second->unitUUID());
    EXPECT_TRUE(second->mainUnitFlag());
    EXPECT_FALSE(main->mainUnitFlag());
    // The stored rows must agree: a count of 2 would mean the old main unit was not written back,
    // 0 that the new one was not.
    EXPECT_EQ(crew.count<Unit>(QStringLiteral("MainUnitFlag = 1")), 1);
}

TEST(CrewRecords, DepartmentInUseAndDeletedWithItsTitles)
{
    Crew crew;
    auto *p = crew.b.production().get();
    auto camera = crew.b.insert<Department>([](Department &d) { d.setTitle(QStringLiteral("Camera")); });
    auto operatorTitle = crew.b.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &t) {
        t.setDepartmentUUID(camera->departmentUUID());
        t.setTitle(QStringLiteral("Operator"));
        t.setSortOrder(4);
    });
    EXPECT_FALSE(p->departmentInUseForDepartmentUUID(camera->departmentUUID())) << "its titles do not count";
    EXPECT_FALSE(p->departmentParticipantTitleInUseForDepartmentParticipantTitleUUID(
        operatorTitle->departmentParticipantTitleUUID()));
    // Operator is the only title in this department, so its order of 4 is the maximum.
    EXPECT_EQ(p->maxSortOrderInDepartmentUUID(camera->departmentUUID()), 4);

    // In use means that a person refers to the record. One participant with both UUIDs turns both
    // answers from no to yes.
    auto person = crew.person(QStringLiteral("Lensman"));
    person->setDepartmentUUID(camera->departmentUUID());
    person->setDepartmentParticipantTitleUUID(operatorTitle->departmentParticipantTitleUUID());
    person->save();
    EXPECT_TRUE(p->departmentInUseForDepartmentUUID(camera->departmentUUID()));
    EXPECT_TRUE(p->departmentParticipantTitleInUseForDepartmentParticipantTitleUUID(
        operatorTitle->departmentParticipantTitleUUID()));

    // Titles are compared without regard to case. With an empty UUID no department is left out, so
    // Camera itself matches; with its own UUID excepted it does not clash with itself, which lets
    // a department be saved under its present title.
    EXPECT_TRUE(p->departmentExistsWithTitleExceptForDepartmentUUID(QStringLiteral("CAMERA"), QString()));
    EXPECT_FALSE(p->departmentExistsWithTitleExceptForDepartmentUUID(QStringLiteral("CAMERA"),
                                                                     camera->departmentUUID()));
    EXPECT_TRUE(p->departmentParticipantTitleExistsWithTitleInDepartmentUUID(
        QStringLiteral("operator"), camera->departmentUUID(), QString()));

    // The delete goes through although Lensman still refers to the department, so it does not ask
    // the in-use question itself; a caller that cares has to ask first.
    p->deleteDepartmentUUID(camera->departmentUUID());
    EXPECT_EQ(crew.count<Department>(QStringLiteral("DepartmentUUID = ?"), {camera->departmentUUID()}), 0);
    EXPECT_EQ(crew.count<DepartmentParticipantTitle>(QStringLiteral("DepartmentUUID = ?"),
                                                     {camera->departmentUUID()}),
              0);
}

TEST(CrewRecords, BackOfCallSheetColumnBelongsToOneDepartment)
{
    Crew crew;
    auto *p = crew.b.production().get();
    auto make = [&](const char *title, qint64 column) {
        return crew.b.insert<Department>([&](Department &d) {
            d.setTitle(QString::fromLatin1(title));
            d.setBackOfCallSheetColumn(column);
        });
    };
    auto a = make("Grip", 2), b = make("Electric", 2), c = make("Sound", 3);
    // Grip and Electric both hold column 2 and Electric is the exception, so Grip drops to 0,
    // meaning no column. Sound keeps 3 because only the given column is cleared.
    p->clearDepartmentsWithCallSheetBackColumnExceptForDepartmentUUID(2, b->departmentUUID());
    EXPECT_EQ(a->backOfCallSheetColumn(), 0);
    EXPECT_EQ(b->backOfCallSheetColumn(), 2);
    EXPECT_EQ(c->backOfCallSheetColumn(), 3);
}

TEST(CrewRecords, UnitDeleteRulesAndWhatGoesWithIt)
{
    Crew crew;
    auto *p = crew.b.production().get();
    auto withDay = crew.unit(QStringLiteral("Splinter"));
    // A single shoot day is enough to block the deletion; it is the only thing that sets Splinter
    // apart from Second Unit here.
    crew.b.insert<StripBoardDay>([&](StripBoardDay &d) { d.setUnitUUID(withDay->unitUUID()); });
    auto second = crew.unit(QStringLiteral("Second Unit"));

    EXPECT_FALSE(p->canUnitBeDeletedForUnitUUID(p->mainUnitUUID())) << "the main unit";
    EXPECT_FALSE(p->canUnitBeDeletedForUnitUUID(withDay->unitUUID())) << "a unit with shoot days";
    EXPECT_TRUE(p->canUnitBeDeletedForUnitUUID(second->unitUUID()));

    // Kept as a separate string because the UUID is still needed for the counts after the unit is
    // gone.
    const QString u = second->unitUUID();
    auto person = crew.person(QStringLiteral("Grip"));
    // From here on the unit gets one row in each table checked below. Without them the zero counts
    // after the delete would prove nothing.
    crew.b.insert<UnitParticipant>([&](UnitParticipant &m) {
        m.setUnitUUID(u);
        m.setParticipantUUID(person->participantUUID());
    });
    crew.b.insert<UnitParticipantRole>([&](UnitParticipantRole &r) {
        r.setUnitUUID(u);
        r.setParticipantUUID(person->participantUUID());
        r.setUnitRoleType(4);
    });
    crew.b.insert<UnitCalendar>([&](UnitCalendar &c) { c.setUnitUUID(u); });
    crew.b.insert<StripBoardDayStrip>([&](StripBoardDayStrip &s) { s.setUnitUUID(u); });
    crew.b.insert<StripBoardStripDepartmentParticipant>([&](StripBoardStripDepartmentParticipant &s) {
        s.setUnitUUID(u);
        s.setParticipantUUID(person->participantUUID());
    });
    crew.b.insert<StripBoard>([&](StripBoard &s) { s.setUnitUUID(u); });
    // The role type has to match as well as the person: the only role stored is 4, so asking for 1
    // finds none.
    EXPECT_TRUE(p->participantUUIDHasRoleForUnitRoleType(person->participantUUID(), 4));
    EXPECT_FALSE(p->participantUUIDHasRoleForUnitRoleType(person->participantUUID(), 1));

    p->deleteUnitUUID(u, Record::newUUID());
    // These tables share the column name, so one condition serves them all.
    const QString where = QStringLiteral("UnitUUID = ?");
    EXPECT_EQ(crew.count<Unit>(where, {u}), 0);
    EXPECT_EQ(crew.count<UnitParticipant>(where, {u}), 0);
    EXPECT_EQ(crew.count<UnitParticipantRole>(where, {u}), 0);
    EXPECT_EQ(crew.count<UnitCalendar>(where, {u}), 0);
    EXPECT_EQ(crew.count<StripBoardDayStrip>(where, {u}), 0);
    EXPECT_EQ(crew.count<StripBoardStripDepartmentParticipant>(where, {u}), 0);
    EXPECT_EQ(crew.count<StripBoard>(where, {u}), 0);
    // Guards against a delete that is too wide, such as one that drops the condition on the unit.
    EXPECT_EQ(crew.count<Unit>(where, {withDay->unitUUID()}), 1) << "other units stay";
}

TEST(CrewRecords, MasterDepartmentsAndTitles)
{
    TempDir dir;
    MasterData master(QStringLiteral("user"), dir.filePath(QStringLiteral("Master.korvanemd")));
    auto camera = std::make_shared<MasterDepartment>();
    camera->setTitle(QStringLiteral("Camera"));
    camera->setSortOrder(3);
    camera->setBackOfCallSheetColumn(2);
    camera->insertIntoDatabase(master.database(), true);
    auto title = std::make_shared<MasterDepartmentParticipantTitle>();
    // The title points to its department by UUID, read from the department after that has been
    // inserted.
    title->setMasterDepartmentUUID(camera->masterDepartmentUUID());
    title->setTitle(QStringLiteral("Focus Puller"));
    title->setSortOrder(2);
    title->insertIntoDatabase(master.database(), true);
    auto sound = std::make_shared<MasterDepartment>();
    sound->setTitle(QStringLiteral("Sound"));
    // The same column as Camera, so that the clearing below has two departments to change.
    sound->setBackOfCallSheetColumn(2);
    sound->insertIntoDatabase(master.database(), true);

    // The two maxima are kept apart: 3 comes from the departments, 2 from the titles inside
    // Camera.
    EXPECT_EQ(master.maxMasterDepartmentSortOrder(), 3);
    EXPECT_EQ(master.maxSortOrderInMasterDepartmentUUID(camera->masterDepartmentUUID()), 2);
    EXPECT_TRUE(
        master.masterDepartmentExistsWithTitleExceptForMasterDepartmentUUID(QStringLiteral("camera"), {}));
    EXPECT_FALSE(master.masterDepartmentExistsWithTitleExceptForMasterDepartmentUUID(
        QStringLiteral("camera"), camera->masterDepartmentUUID()));
    EXPECT_TRUE(master.masterDepartmentParticipantTitleExistsWithTitleInMasterDepartmentUUID(
        QStringLiteral("FOCUS PULLER"), camera->masterDepartmentUUID(), {}));
    RecordList<MasterDepartment> found;
    master.retainMasterDepartmentForTitle(found, QStringLiteral("Camera"));
    ASSERT_EQ(found.size(), 1);
    // Pairs with the retain above. Passing false lets go of the records without deleting them;
    // Camera is still needed by the checks that follow.
    master.releaseMasterDepartmentsAlsoDeleting(found, false);

    // The production test excepts one department and sees it keep the column. Here the exception
    // is empty, so both holders of column 2 go to 0.
    master.clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(2, {});
    EXPECT_EQ(camera->backOfCallSheetColumn(), 0) << "no UUID excepted: all lose the column";
    EXPECT_EQ(sound->backOfCallSheetColumn(), 0);

    // The title goes with its department. Both lookups by UUID must come back empty, while the
    // local pointers still keep the objects, and so their UUIDs, readable.
    master.deleteMasterDepartmentUUID(camera->masterDepartmentUUID());
    EXPECT_FALSE(master.getMasterDepartmentForUUID(camera->masterDepartmentUUID()));
    EXPECT_FALSE(
        master.getMasterDepartmentParticipantTitleForUUID(title->masterDepartmentParticipantTitleUUID()));

    auto saved = std::make_shared<MasterParticipant>();
    saved->setEmailAddress(QStringLiteral("Dana.Ortiz@example.org"));
    saved->insertIntoDatabase(master.database(), true);
    // Addresses match regardless of case. A null address matches nobody, so a person without one
    // is not taken for a saved participant.
    EXPECT_TRUE(master.masterParticipantExistsWithEmailAddress(QStringLiteral("dana.ortiz@example.org")));
    EXPECT_FALSE(master.masterParticipantExistsWithEmailAddress(QString()));
}

// The crew window, the participant editor and the saved-people picker, on a real production file and a temp
// master database.

#include "support/ListRows.h"
#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "crew/DataSharingMembership.h"
#include "crew/ParticipantEditor.h"
#include "crew/ParticipantReportGroups.h"
#include "crew/ParticipantsViewController.h"
#include "crew/RowButtonsDelegate.h"
#include "crew/SavedPeoplePicker.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/MasterAttachment.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/data/records/UnitParticipantRole.h"
#include "platform/data/requests/ServiceReply.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Services = StubAppServices;

// Builds a small one-colour PNG in memory, so that photo tests need no image file on disk. The
// buffer writes through its pointer straight into bytes, which is why bytes can be returned
// without asking the buffer for anything.
QByteArray pngBytes(QColor color)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Personal data must not reach the log: every message is kept to be looked at.
QStringList *capturedMessages = nullptr;
// A Qt message handler is a plain function and cannot carry a list of its own, hence the pointer
// at file level. While that pointer is null, messages that arrive here are dropped without being
// printed.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedMessages)
        *capturedMessages << message;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, master
// database, production and controller. Changes one test makes to people or departments do not
// carry over to the next.
class CrewWindow : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the order here matters: the controller goes
    // first, while the production and the services still exist, and the folder that holds the
    // master database goes last.
    TempDir dir;
    Services app;
    ProductionBuilder b;
    std::shared_ptr<Participant> creator;
    std::shared_ptr<Department> camera, sound;
    std::shared_ptr<DepartmentParticipantTitle> operatorTitle, mixer;
    ParticipantsViewController vc;

    // Everyone and everything is stored before the controller gets its production, so the first
    // refresh lists three people: the creator, Joanne and Bob. Tests that count rows, such as the
    // one expecting 3 after a cleared search, rely on that number.
    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        RecordList<Participant> all;
        // Read before Joanne and Bob are inserted, so the front of the list is the participant the
        // builder's production came with. The builder has to supply at least one, or front() would
        // have nothing to return.
        b.production()->retainParticipantsAll(all);
        creator = all.front();
        b.production()->setCurrentUser(creator);
        camera = b.insert<Department>([](Department &d) { d.setTitle(QStringLiteral("Camera")); });
        sound = b.insert<Department>([](Department &d) { d.setTitle(QStringLiteral("Sound")); });
        operatorTitle = title(camera, QStringLiteral("Camera Operator"));
        mixer = title(sound, QStringLiteral("Production Mixer"));
        person(QStringLiteral("Joanne"), QStringLiteral("Smith"), 0);
        person(QStringLiteral("Bob"), QStringLiteral("Smith"), 0);
        vc.setProduction(b.production());
        vc.refreshView();
    }
    // The shared pointer refers to a member of this fixture. It is cleared before the fixture
    // dies, so that nothing run afterwards reaches a services object that is gone. The
    // controller's destructor therefore runs with no shared services set.
    void TearDown() override { AppServices::setShared(nullptr); }

    // The title belongs to a department through its UUID alone, so the department has to be stored
    // first and passed in.
    std::shared_ptr<DepartmentParticipantTitle> title(const std::shared_ptr<Department> &d,
                                                      const QString &text)
    {
        return b.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &t) {
            t.setDepartmentUUID(d->departmentUUID());
            t.setTitle(text);
        });
    }
    std::shared_ptr<Participant> person(const QString &first, const QString &last, qint64 status)
    {
        return b.insert<Participant>([&](Participant &p) {
            p.setFirstName(first);
            p.setLastName(last);
            p.setEmailAddress(first.toLower() + QStringLiteral("@example.org"));
            p.setDataSharingStatus(status);
        });
    }
    // Gives the row a person stands on now, or -1 when the list does not show them, as after a
    // deletion or under a search. A refresh can move people, so look the row up again afterwards
    // instead of keeping an old number.
    int rowOf(const QString &uuid)
    {
        for (int row = 0; row < vc.numberOfRows(); ++row)
            if (vc.participantAtRow(row)->participantUUID() == uuid)
                return row;
        return -1;
    }
    // Finds the first listed person with this first name, or null if there is none. Only rows on
    // show are looked at, so under a search a stored person can be missed. The list's own object
    // is returned, so changing it changes what the list holds.
    std::shared_ptr<Participant> named(const QString &first)
    {
        for (int row = 0; row < vc.numberOfRows(); ++row)
            if (vc.participantAtRow(row)->firstName() == first)
                return vc.participantAtRow(row);
        return nullptr;
    }
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < vc.numberOfRows(); ++row)
            list << vc.participantAtRow(row)->fullName();
        return list;
    }
    // A fresh read of the stored row.
    qint64 storedStatus(const QString &uuid)
    {
        Statement st = b.db()->prepare(
            QStringLiteral("SELECT DataSharingStatus FROM tblParticipant WHERE ParticipantUUID = ?"));
        st.bindAll({uuid});
        // Reading by SQL shows what was stored and not what a record object holds in memory. The
        // -1 for a missing row differs from all the statuses used in these tests, so a lost row
        // cannot pass for status 0.
        return st.step() ? st.integer(0) : -1;
    }
    // The second owner is saved before the creator gives up the flag, so the production has a file
    // owner at every moment. The current user remains the creator, who from here on acts without
    // an owner's rights.
    void becomeNonOwner()
    {
        auto other = person(QStringLiteral("Owner"), QStringLiteral("Other"), 0);
        other->setFileOwnerFlag(true);
        other->save();
        creator->setFileOwnerFlag(false);
        creator->save();
    }
};

} // namespace

TEST_F(CrewWindow, SearchMatchesAnyPartOfTheNameIgnoringCase)
{
    // The text "ann" stands in the middle of "Joanne", so a search that looked only at the start
    // of a name would fail here.
    vc.tfSearch->setText(QStringLiteral("ann"));
    vc.refreshView();
    EXPECT_TRUE(names().contains(QStringLiteral("Joanne Smith")));
    EXPECT_FALSE(names().contains(QStringLiteral("Bob Smith")));
    // No refreshView follows, unlike after setText above: emptying the field has to relist
    // everyone by itself.
    vc.tfSearch->clear(); // the clear control lists everyone again
    EXPECT_TRUE(names().contains(QStringLiteral("Bob Smith")));
}

TEST_F(CrewWindow, ARefreshShowsEachRowsPersonInItsCellsAndControls)
{
    // A refresh writes the rows over: a row that showed one person's opened controls shows the next person's.
    auto bob = named(QStringLiteral("Bob"));
    // Bob gets a department while Joanne keeps none, and Joanne gets a status while Bob keeps 0. A
    // value left behind on a row by the previous person would therefore show up as a mismatch.
    bob->setDepartmentUUID(camera->departmentUUID());
    bob->save();
    auto joanne = named(QStringLiteral("Joanne"));
    joanne->setDataSharingStatus(1);
    joanne->save();
    vc.refreshView();
    // Compares three things on each row: the text of the cell, the control opened over it and the
    // person's record. Asking for the controls leaves them open, so the later runs meet rows that
    // already carry someone's controls.
    const auto check = [&](const char *when) {
        for (int row = 0; row < vc.numberOfRows(); ++row) {
            const auto p = vc.participantAtRow(row);
            const QString department =
                vc.tvParticipants->item(row, ParticipantsViewController::DepartmentColumn)->text();
            // Only the departments this test knows are checked against a fixed value: Camera for
            // Bob and an empty text for Joanne. For the creator, it is enough that the cell and
            // the combo agree.
            if (p == bob || p == joanne) {
                EXPECT_EQ(department, p == bob ? camera->title() : QString()) << when;
            }
            EXPECT_EQ(vc.tvParticipants->item(row, ParticipantsViewController::FirstName)->text(),
                      p->firstName())
                << when;
            EXPECT_EQ(vc.textField(row, ParticipantsViewController::FirstName)->text(), p->firstName())
                << when;
            EXPECT_EQ(vc.departmentCombo(row)->currentText(), department) << when;
            EXPECT_EQ(vc.statusLabel(row)->text(), DataSharing::statusTitle(*p)) << when;
            // Counting any status other than 0 as ticked is right for the values used here, 1 for
            // Joanne and 0 for Bob. It is not the general rule, since status 4 shows an empty box.
            // The creator's box is ticked whatever the status.
            EXPECT_EQ(vc.dataSharingBox(row)->isChecked(),
                      p->dataSharingStatus() != 0 || p->fileCreatorFlag())
                << when;
        }
    };
    check("first fill, every control opened");
    // A row is selected first so that the check for an empty selection after the search has
    // something to catch.
    vc.selectRow(0);

    vc.tfSearch->setText(QStringLiteral("ann"));
    vc.refreshView();
    // The controller's count and the table's row count are kept separately and must agree: three
    // rows shrink to one here and grow back to three below. A wrong count stops the test before
    // check reads rows.
    ASSERT_EQ(vc.numberOfRows(), 1);
    EXPECT_EQ(vc.tvParticipants->rowCount(), 1);
    EXPECT_TRUE(vc.tvParticipants->selectionModel()->selectedRows().isEmpty()) << "nothing stays selected";
    check("fewer rows");

    vc.tfSearch->clear();
    ASSERT_EQ(vc.numberOfRows(), 3);
    EXPECT_EQ(vc.tvParticipants->rowCount(), 3);
    check("more rows again");
}

// Runs one user through five combinations of owner flag and unit role, and looks at the same
// buttons and fields each time. The flag alone gives rights, and so do roles 1 and 4 without it;
// role 5 gives none.
TEST_F(CrewWindow, RightsFollowOwnerAndUnitRoles)
{
    auto user = person(QStringLiteral("Pat"), QStringLiteral("Roles"), 0);
    auto joanne = named(QStringLiteral("Joanne"));
    struct Case {
        const char *who;
        bool owner;
        qint64 role; // 0: none
        bool rights;
    } cases[] = {{"file owner", true, 0, true},
                 {"schedule owner", false, 1, true},
                 {"paperwork PA", false, 4, true},
                 {"department head", false, 5, false},
                 {"nobody", false, 0, false}};
    for (const auto &c : cases) {
        // Roles stored in an earlier round would still count, so the main unit's roles are removed
        // before each case. Without this, the department head would be tested while still holding
        // the paperwork role and would seem to have rights.
        RecordList<UnitParticipantRole> roles;
        b.production()->retainUnitParticipantRolesForUnitUUID(roles, b.production()->mainUnitUUID());
        for (const auto &r : std::as_const(roles))
            r->deleteFromDatabaseWithGroupUUID({});
        b.production()->releaseUnitParticipantRolesAlsoDeleting(roles, true);
        user->setFileOwnerFlag(c.owner);
        user->save();
        if (c.role)
            b.insert<UnitParticipantRole>([&](UnitParticipantRole &r) {
                r.setUnitUUID(b.production()->mainUnitUUID());
                r.setParticipantUUID(user->participantUUID());
                r.setUnitRoleType(c.role);
            });
        // The user is set before the refresh, so that the rows and buttons are brought up to date
        // for the person whose rights are being tested.
        b.production()->setCurrentUser(user);
        vc.refreshView();
        vc.selectRow(rowOf(joanne->participantUUID()));
        const int row = rowOf(joanne->participantUUID());
        // The window is not shown in this test, so isVisible would be false for every case.
        // isVisibleTo tells whether the button would appear if its parent view were shown.
        EXPECT_EQ(vc.cmdAdd->isVisibleTo(vc.view()), c.rights) << c.who;
        EXPECT_EQ(vc.cmdDelete->isVisibleTo(vc.view()), c.rights) << c.who;
        EXPECT_EQ(!vc.textField(row, ParticipantsViewController::LastName)->isReadOnly(), c.rights) << c.who;
        EXPECT_EQ(vc.departmentCombo(row)->isEnabled(), c.rights) << c.who;
        // Invite stays disabled even for users with rights, because it depends on someone being
        // marked and not on rights alone.
        EXPECT_EQ(vc.cmdInvite->isEnabled(), false) << c.who << ": nobody is marked for invitation";
    }
}

// Each case stores a person with a starting status, clicks the Share box once and compares the
// stored status, the box and the label. Ticking takes 0 to 1 and clearing takes 1 to 0 or 5 to 4.
// Ticking at 4 asks first: button 1 leads to 5, button 2 leaves 4 and an empty box.
TEST_F(CrewWindow, ShareBoxTransitionsOnTheCrewList)
{
    struct Case {
        qint64 from;
        int answer; // the confirmation's button, 0: none asked
        qint64 to;
        bool checked;
    } cases[] = {{0, 0, 1, true}, {1, 0, 0, false}, {5, 0, 4, false}, {4, 1, 5, true}, {4, 2, 4, false}};
    for (const auto &c : cases) {
        auto p = person(QStringLiteral("Case"), QStringLiteral("Zed%1").arg(c.from), c.from);
        vc.refreshView();
        const int row = rowOf(p->participantUUID());
        // The answer has to be queued before the click, because the confirmation is asked while
        // click() is still running.
        if (c.answer)
            ScriptedModalRunner::instance().answer(c.answer);
        vc.dataSharingBox(row)->click();
        EXPECT_EQ(storedStatus(p->participantUUID()), c.to) << c.from;
        EXPECT_EQ(vc.dataSharingBox(row)->isChecked(), c.checked) << c.from;
        EXPECT_EQ(vc.statusLabel(row)->text(), DataSharing::statusTitle(*p)) << c.from;
        // An answer still waiting would mean the confirmation was not asked, and it would be
        // handed to the next question instead.
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
        // The person is removed before the next round, as two cases start from status 4 and would
        // otherwise leave two people named Zed4 in the list.
        p->deleteFromDatabaseWithGroupUUID({});
    }
    // Status 4 shows off, in the list as in the editor.
    auto revoked = person(QStringLiteral("Rae"), QStringLiteral("Revoked"), 4);
    vc.refreshView();
    EXPECT_FALSE(vc.dataSharingBox(rowOf(revoked->participantUUID()))->isChecked());
    // Someone the service holds (2, 3, 99) goes through a removal request: the box and Delete are open.
    for (qint64 status : {2, 3, 99}) {
        auto p = person(QStringLiteral("Sharing"), QStringLiteral("S%1").arg(status), status);
        vc.refreshView();
        // The box is fetched again after each refresh, since the new person may have moved the
        // rows. For these statuses it is ticked, enabled and has no tool tip that would explain a
        // refusal.
        QCheckBox *box = vc.dataSharingBox(rowOf(p->participantUUID()));
        EXPECT_TRUE(box->isChecked()) << status;
        EXPECT_TRUE(box->isEnabled()) << status;
        EXPECT_TRUE(box->toolTip().isEmpty());
        vc.selectRow(rowOf(p->participantUUID()));
        EXPECT_TRUE(vc.cmdDelete->isEnabled()) << status;
    }
}

// An invitation sent, or an acceptance taken in, is stored by the sharing commands and announced: the open
// list shows the new status on the row at once, in its cell and on its open label.
TEST_F(CrewWindow, AStatusStoredElsewhereShowsOnTheOpenListAtOnce)
{
    auto joanne = named(QStringLiteral("Joanne"));
    ASSERT_TRUE(joanne);
    joanne->setDataSharingStatus(1);
    joanne->save();
    vc.refreshView();
    // The row and the label are taken once, before anything changes, and there is no refresh
    // inside the loop. The notification alone has to update this same label as well as the cell
    // under it.
    const int row = rowOf(joanne->participantUUID());
    ASSERT_GE(row, 0);
    QLabel *label = vc.statusLabel(row);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Pending Invite"));
    for (const auto &[status, shown] : {std::pair{qint64(2), QStringLiteral("Invited")},
                                        std::pair{qint64(99), QStringLiteral("Accepted")}}) {
        auto stored = b.production()->getParticipantForUUID(joanne->participantUUID());
        ASSERT_TRUE(stored);
        stored->setDataSharingStatus(status);
        // Saved before the notification is posted, so a listener that reads the stored participant
        // finds the new status. The notification carries only the UUID, not the status itself.
        stored->save();
        NotificationCenter::defaultCenter().post(QXDataSharingStatusChangedNotification,
                                                 joanne->participantUUID());
        EXPECT_EQ(vc.tvParticipants->item(row, ParticipantsViewController::Status)->text(), shown);
        EXPECT_EQ(label->text(), shown);
    }
}

// The Share and File Owner cells once their boxes take clicks: the box the cell drew is covered by the box
// that now takes the clicks, so that one box is seen, not two side by side.
TEST_F(CrewWindow, AnOpenBoxCoversTheBoxItsCellDrew)
{
    // The positions compared below exist only once the window has been laid out, so it is given a
    // fixed size, shown and waited for.
    vc.view()->resize(1320, 360);
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    const int row = rowOf(named(QStringLiteral("Joanne"))->participantUUID());
    for (const int column :
         {int(ParticipantsViewController::DataSharing), int(ParticipantsViewController::FileOwner)}) {
        SCOPED_TRACE(column);
        QWidget *box = column == ParticipantsViewController::DataSharing
                           ? static_cast<QWidget *>(vc.dataSharingBox(row))
                           : vc.fileOwnerBox(row);
        ASSERT_NE(box, nullptr);
        // Lets pending layout and resize events run, so that the control has its final place
        // before its geometry is read.
        QCoreApplication::processEvents();
        const QModelIndex cell = vc.tvParticipants->model()->index(row, column);
        EXPECT_TRUE(box->geometry().contains(checkBoxPoint(vc.tvParticipants, cell)))
            << "the cell's own box stands beside the control at " << box->geometry().x() << " in "
            << vc.tvParticipants->visualRect(cell).x();
        // visualRect is given in viewport coordinates and geometry in those of the control's
        // parent, so the two can be compared when the control sits directly on the viewport. Equal
        // rectangles mean the control fills the whole cell.
        EXPECT_EQ(box->geometry(), vc.tvParticipants->visualRect(cell));
    }
}

TEST_F(CrewWindow, OnlyAFileOwnerChangesShareAndOwnerBoxesAndTheCreatorsBoxStays)
{
    auto joanne = named(QStringLiteral("Joanne"));
    // The creator's own box changes for nobody.
    const int creatorRow = rowOf(creator->participantUUID());
    EXPECT_FALSE(vc.dataSharingBox(creatorRow)->isEnabled());
    // A disabled box ignores click(), so the handler is called directly. That shows the refusal is
    // in the handler too and does not rest on the box being disabled.
    vc.dataSharingChanged(creatorRow);
    EXPECT_TRUE(vc.dataSharingBox(creatorRow)->isChecked());

    becomeNonOwner();
    vc.refreshView();
    const int row = rowOf(joanne->participantUUID());
    // The box is changed and its handler called by hand, which tests the refusal whether or not
    // the box takes clicks. The handler has to put the box back to what is stored: Joanne stays at
    // status 0 and without the owner flag.
    vc.dataSharingBox(row)->setChecked(true);
    vc.dataSharingChanged(row);
    EXPECT_FALSE(vc.dataSharingBox(row)->isChecked());
    EXPECT_EQ(storedStatus(joanne->participantUUID()), 0);
    vc.fileOwnerBox(row)->setChecked(true);
    vc.fileOwnerChanged(row);
    EXPECT_FALSE(vc.fileOwnerBox(row)->isChecked());
    EXPECT_FALSE(joanne->fileOwnerFlag());
}

TEST_F(CrewWindow, TheLastFileOwnerCannotBeCleared)
{
    const int row = rowOf(creator->participantUUID());
    // The creator is the only file owner at this point, so the click is taken back: both the box
    // and the flag stay set.
    vc.fileOwnerBox(row)->click();
    EXPECT_TRUE(vc.fileOwnerBox(row)->isChecked());
    EXPECT_TRUE(creator->fileOwnerFlag());
    // With a second owner, one of them may go.
    auto joanne = named(QStringLiteral("Joanne"));
    vc.fileOwnerBox(rowOf(joanne->participantUUID()))->click();
    EXPECT_TRUE(joanne->fileOwnerFlag());
    // The same click now succeeds, because Joanne was made an owner in between. The row number is
    // still good, as changing owner flags does not move anyone in the list.
    vc.fileOwnerBox(row)->click();
    EXPECT_FALSE(creator->fileOwnerFlag());

    // The editor refuses too.
    b.production()->setCurrentUser(joanne);
    ParticipantsAddEditParticipantViewController editor;
    editor.setProduction(b.production());
    editor.setParticipant(joanne);
    editor.dialog();
    editor.chkFileOwner->click();
    EXPECT_TRUE(editor.chkFileOwner->isChecked());
    EXPECT_TRUE(joanne->fileOwnerFlag());
}

TEST_F(CrewWindow, DepartmentAndTitleCombos)
{
    auto bob = named(QStringLiteral("Bob"));
    const int row = rowOf(bob->participantUUID());
    // Choosing the department is enough to store it, without any Save step, and Bob's record is
    // checked straight away.
    vc.departmentCombo(row)->setCurrentIndex(vc.departmentCombo(row)->findText(QStringLiteral("Camera")));
    EXPECT_EQ(bob->departmentUUID(), camera->departmentUUID());
    // The title combo's object name carries the UUID of the department its titles belong to, so
    // this shows that the combo followed Bob to Camera.
    EXPECT_EQ(vc.titleCombo(row)->objectName(), QStringLiteral("Title|") + camera->departmentUUID());
    const int item = vc.titleCombo(row)->findText(QStringLiteral("Camera Operator"));
    vc.titleCombo(row)->setCurrentIndex(item);
    vc.titleChosen(row, item);
    EXPECT_EQ(bob->departmentParticipantTitleUUID(), operatorTitle->departmentParticipantTitleUUID());

    // A typed title the department lacks: "NO" restores the combo, "YES" adds it.
    ScriptedModalRunner::instance().answer(2);
    vc.titleTyped(row, QStringLiteral("Focus Puller"));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("New Title"));
    EXPECT_EQ(vc.titleCombo(row)->currentText(), QStringLiteral("Camera Operator"));
    ScriptedModalRunner::instance().answer(1);
    vc.titleTyped(row, QStringLiteral("Focus Puller"));
    EXPECT_TRUE(b.production()->departmentParticipantTitleExistsWithTitleInDepartmentUUID(
        QStringLiteral("Focus Puller"), camera->departmentUUID(), {}));
    EXPECT_EQ(vc.titleCombo(row)->currentText(), QStringLiteral("Focus Puller"));
    // The number of questions so far is kept, because the last question alone could not show
    // whether another was asked. "focus puller" matches the stored "Focus Puller" without regard
    // to case, so the number must not rise.
    const int asked = int(ScriptedModalRunner::instance().asked().size());
    vc.titleTyped(row, QStringLiteral("focus puller"));
    EXPECT_EQ(ScriptedModalRunner::instance().asked().size(), asked)
        << "a title the department has asks nothing";

    // A department deleted since the list was loaded: nothing stored.
    b.production()->deleteDepartmentUUID(sound->departmentUUID());
    vc.departmentChosen(row, vc.departmentCombo(row)->findText(QStringLiteral("Sound")));
    EXPECT_EQ(bob->departmentUUID(), camera->departmentUUID());
    EXPECT_EQ(vc.departmentCombo(row)->findText(QStringLiteral("Sound")), -1);

    // The empty item clears both.
    vc.departmentChosen(row, 0);
    EXPECT_TRUE(bob->departmentUUID().isEmpty());
    EXPECT_TRUE(bob->departmentParticipantTitleUUID().isEmpty());

    // A place in a unit's crew shows that department and title, fixed.
    b.insert<UnitParticipant>([&](UnitParticipant &m) {
        m.setUnitUUID(b.production()->mainUnitUUID());
        m.setParticipantUUID(bob->participantUUID());
        m.setDepartmentUUID(camera->departmentUUID());
        m.setDepartmentParticipantTitleUUID(operatorTitle->departmentParticipantTitleUUID());
    });
    vc.refreshView();
    const int again = rowOf(bob->participantUUID());
    EXPECT_EQ(vc.departmentCombo(again)->currentText(), QStringLiteral("Camera"));
    EXPECT_FALSE(vc.departmentCombo(again)->isEnabled());
    EXPECT_EQ(vc.titleCombo(again)->currentText(), QStringLiteral("Camera Operator"));
    EXPECT_FALSE(vc.titleCombo(again)->isEnabled());
}

// A department made in the departments window while the crew list is open: the person added to it with New
// Person shows it in their row at once, not only once the window is opened again.
TEST_F(CrewWindow, ANewPersonShowsADepartmentMadeSinceTheListOpened)
{
    // Stored without telling the controller, whose list was filled in SetUp. The department is
    // thus new to the open list, but the editor must already offer it.
    b.insert<Department>([](Department &d) { d.setTitle(QStringLiteral("Grip")); });
    // The callback runs in place of the user while the editor is open: it fills in the names,
    // picks Grip and presses Save. It must be queued before cmdNew is clicked, since that click
    // does not return until the editor is answered.
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName"))
            ->setText(QStringLiteral("Ines"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfLastName"))
            ->setText(QStringLiteral("Castellanos-Whitfield"));
        auto *department = request.widget->findChild<QComboBox *>(QStringLiteral("cmbDepartment"));
        const int grip = department->findText(QStringLiteral("Grip"));
        // Index 0 is the empty item and -1 means not found, so a real department is at 1 or above.
        EXPECT_GE(grip, 1) << "the editor offers the production's departments";
        department->setCurrentIndex(grip);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. It
        // is emitted by hand so that a handler tied to it runs as it would for a real choice.
        Q_EMIT department->activated(grip);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        // Returns what Save made of the dialog instead of a fixed value, so a Save that was
        // refused is not reported as accepted.
        return dialog->result();
    });
    vc.cmdNew->click();
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    const auto ines = named(QStringLiteral("Ines"));
    ASSERT_TRUE(ines);
    const int row = rowOf(ines->participantUUID());
    ASSERT_NE(vc.departmentCombo(row), nullptr);
    EXPECT_EQ(vc.departmentCombo(row)->currentText(), QStringLiteral("Grip"));
}

TEST_F(CrewWindow, DeletingAskesAndTakesTheRow)
{
    auto joanne = named(QStringLiteral("Joanne"));
    const QString uuid = joanne->participantUUID();
    vc.selectRow(rowOf(uuid));
    ASSERT_TRUE(vc.cmdDelete->isEnabled());
    // The question is put in a popover and this call returns without an answer, so the deletion
    // has not happened yet when the next lines run.
    vc.deleteParticipant();
    auto *alert = vc.view()->window()->findChild<QWidget *>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name, QStringLiteral("deleteParticipant"));
    // The popover answers through its delegate.
    AlertViewController answer(QStringLiteral("AlertViewController"), QStringLiteral("deleteParticipant"), {},
                               {}, {}, {}, {}, 1, 0, false);
    vc.alertViewControllerDidClickButton(&answer, 2);
    EXPECT_EQ(rowOf(uuid), -1);
    EXPECT_FALSE(b.production()->getParticipantForUUID(uuid));
}

// Needs no production or window, so it does without the fixture. "SUCCESS|ok|Failure later" is
// judged a failure although it begins with SUCCESS: the word counts in a later part too, even with
// more text after it.
TEST(ShareReplies, JudgementOfTheServicesAnswers)
{
    struct Case {
        const char *text;
        DataSharing::Answer answer;
    } cases[] = {{"SUCCESS|done", DataSharing::Answer::Success},
                 {"success", DataSharing::Answer::Success},
                 {"Failure|-60064|no such participant", DataSharing::Answer::Failure},
                 {"SUCCESS|ok|Failure later", DataSharing::Answer::Failure},
                 // Only "Failure" in exactly that case fails; every other answer is a success.
                 {"FAILURE|x|no such participant", DataSharing::Answer::Success},
                 {"failure|x|y", DataSharing::Answer::Success},
                 {"", DataSharing::Answer::Success},
                 {"MAYBE|x", DataSharing::Answer::Success}};
    for (const auto &c : cases)
        EXPECT_EQ(DataSharing::judgeReply(ServiceReply::fromText(QString::fromLatin1(c.text))), c.answer)
            << c.text;
    // A reply that never came differs from one that came empty: the default object gives NoAnswer,
    // while the empty text in the table above counts as a success.
    EXPECT_EQ(DataSharing::judgeReply(ServiceReply()), DataSharing::Answer::NoAnswer);
}

TEST_F(CrewWindow, EditorInsertsANewParticipantOnlyAtSaveWithItsMasterCopy)
{
    // Made in memory and given only its production; nothing is inserted. The same object then goes
    // through a cancelled editor, a saved one and a reopened one, so each stage starts from what
    // the last one left in it.
    auto fresh = std::make_shared<Participant>();
    fresh->setProductionUUID(b.production()->productionUUID());
    {
        ParticipantsAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setParticipant(fresh);
        editor.dialog();
        EXPECT_TRUE(editor.chkShareProjectData->isEnabled()) << "the creator may invite";
        editor.tfFirstName->setText(QStringLiteral("Lena"));
        editor.tfLastName->setText(QStringLiteral("Varga"));
        editor.tfEmail->setText(QStringLiteral("lena@example.org"));
        // setText does not end an edit as leaving the field would, so this is called by hand to
        // carry the typed texts into the participant.
        editor.controlTextDidEndEditing();
        editor.chkShareProjectData->click();
        // The click changes the status in memory only. For a participant not yet stored, the
        // database must stay untouched until Save.
        EXPECT_EQ(fresh->dataSharingStatus(), 1);
        EXPECT_FALSE(fresh->isInDatabase());
        editor.cmdCancel->click();
    }
    EXPECT_FALSE(fresh->isInDatabase());

    ParticipantsAddEditParticipantViewController editor;
    editor.setProduction(b.production());
    editor.setParticipant(fresh);
    editor.dialog();
    // The names, the address and status 1 are not entered again: they are still in the object from
    // the cancelled editor. This Save is what stores them.
    editor.chkAddToMaster->setChecked(true);
    editor.cmdSave->click();
    ASSERT_TRUE(fresh->isInDatabase());
    EXPECT_EQ(storedStatus(fresh->participantUUID()), 1);
    // The copy in the master database is found under the participant's own UUID, so both records
    // share one identity. Adding a saved person to the crew relies on the same link in the other
    // direction.
    auto saved = app.master->getMasterParticipantForUUID(fresh->participantUUID());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->emailAddress(), QStringLiteral("lena@example.org"));

    // Opened again: Done only; a phone change alone sets the name flag and announces it.
    ParticipantsAddEditParticipantViewController again;
    again.setProduction(b.production());
    again.setParticipant(fresh);
    again.dialog();
    EXPECT_FALSE(again.cmdCancel->isVisibleTo(again.dialog()));
    QStringList announced;
    QObject owner;
    // The observer writes into announced by reference, so announced is declared before owner and
    // outlives it.
    NotificationCenter::defaultCenter().addObserver(
        &owner, QXParticipantNameChangedNotification,
        [&](const Notification &n) { announced << n.objectAs<QString>(); });
    again.tfPhone->setText(QStringLiteral("555-0100"));
    again.controlTextDidEndEditing();
    // Only the phone number was changed, yet nameChanged is true: the flag covers contact details
    // as well as the name. One announcement with this UUID is expected in all, so announcing twice
    // would fail too.
    EXPECT_TRUE(again.nameChanged());
    again.cmdSave->click();
    EXPECT_EQ(announced, QStringList{fresh->participantUUID()});
}

TEST_F(CrewWindow, SavedPeopleComeWithTheirUUIDAndPhoto)
{
    // Inserts the person, then the photo that refers to them, and saves the person again with the
    // photo's UUID. Without a photo, the person gets a UUID that belongs to no attachment, as if
    // the photo had been lost.
    auto savedPerson = [&](const QString &first, const QString &last, bool withPhoto) {
        auto m = std::make_shared<MasterParticipant>();
        m->setFirstName(first);
        m->setLastName(last);
        m->setEmailAddress(first.toLower() + QStringLiteral("@example.org"));
        m->insertIntoDatabase(app.master->database(), true);
        if (withPhoto) {
            auto a = std::make_shared<MasterAttachment>();
            a->setEntityUUID(m->masterParticipantUUID());
            a->setAttachmentData(pngBytes(Qt::darkGreen));
            a->setThumbnailData(pngBytes(Qt::darkGreen));
            a->insertIntoDatabase(app.master->database(), true);
            m->setHeadShotAttachmentUUID(a->masterAttachmentUUID());
        } else {
            m->setHeadShotAttachmentUUID(QStringLiteral("gone-photo"));
        }
        m->save();
        return m;
    };
    auto mira = savedPerson(QStringLiteral("Mira"), QStringLiteral("Okafor"), true);
    auto theo = savedPerson(QStringLiteral("Theo"), QStringLiteral("Lind"), false);
    {
        SelectMasterParticipantViewController picker;
        picker.setProduction(b.production());
        // Building the dialog fills the list, and that alone clears Theo's missing photo in the
        // master database; no one has to be chosen for it.
        picker.dialog();
        ASSERT_EQ(picker.numberOfRows(), 2);
        // The row cell: a photo that is gone is cleared from the saved person.
        EXPECT_TRUE(app.master->getMasterParticipantForUUID(theo->masterParticipantUUID())
                        ->headShotAttachmentUUID()
                        .isEmpty());
        // "KAF" is found inside "Okafor", so this search also looks in the middle of a name and
        // ignores case.
        picker.tfSearch->setText(QStringLiteral("KAF"));
        picker.refreshView();
        EXPECT_EQ(picker.numberOfRows(), 1);
    }
    // Skips the picker and hands the person over directly. The new participant takes the saved
    // person's UUID, and the photo is copied into the production under its old UUID, so both can
    // be looked up by the master record's values.
    vc.addSavedPerson(mira);
    auto added = b.production()->getParticipantForUUID(mira->masterParticipantUUID());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->headShotAttachmentUUID(), mira->headShotAttachmentUUID());
    ASSERT_TRUE(b.production()->getAttachmentForUUID(mira->headShotAttachmentUUID()));
    EXPECT_GE(rowOf(added->participantUUID()), 0);
    {
        SelectMasterParticipantViewController picker;
        picker.setProduction(b.production());
        picker.dialog();
        EXPECT_EQ(picker.numberOfRows(), 1) << "a saved person already in the crew is not offered";
    }
    // Deleted, then added again: restored, owner and sharing reset, photo not doubled.
    added->setFileOwnerFlag(true);
    // The owner flag and status 3 are stored before the deletion so that there is something to
    // reset. Without them, the checks on the restored person would pass even if the old values
    // came back.
    added->setDataSharingStatus(3);
    added->save();
    added->deleteFromDatabaseWithGroupUUID({});
    b.production()->getAttachmentForUUID(mira->headShotAttachmentUUID())->deleteFromDatabaseWithGroupUUID({});
    vc.refreshView();
    vc.addSavedPerson(mira);
    auto back = b.production()->getParticipantForUUID(mira->masterParticipantUUID());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->fileOwnerFlag());
    EXPECT_EQ(storedStatus(back->participantUUID()), 0);
    // The query does not look at DeletedFlag, so it counts deleted rows as well. One row means the
    // deleted photo was brought back and not inserted a second time; the lookup after it shows
    // that the photo can be used again.
    Statement st =
        b.db()->prepare(QStringLiteral("SELECT COUNT(*) FROM tblAttachment WHERE AttachmentUUID = ?"));
    st.bindAll({mira->headShotAttachmentUUID()});
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 1);
    EXPECT_TRUE(b.production()->getAttachmentForUUID(mira->headShotAttachmentUUID()));
}

// Keyboard users browse the saved people: tabbing into the list and the arrow keys choose no one, Return
// chooses the person the arrows reached.
TEST_F(CrewWindow, SavedPeopleAreBrowsedByKeyAndChosenByReturn)
{
    for (const auto &[first, last] : {std::pair{"Ada", "Abbott"}, std::pair{"Ben", "Barker"}}) {
        auto m = std::make_shared<MasterParticipant>();
        m->setFirstName(QString::fromLatin1(first));
        m->setLastName(QString::fromLatin1(last));
        m->insertIntoDatabase(app.master->database(), true);
    }
    // The count is compared with this value later, so the test does not depend on how many people
    // the fixture stores.
    const int before = vc.numberOfRows();
    // Starts at -1, so a callback that never reached the list can be told from a picker that
    // closed too early, which gives 0.
    int openWhileBrowsing = -1;
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        auto *list = dialog ? dialog->findChild<QListWidget *>(QStringLiteral("tvParticipants")) : nullptr;
        if (!list)
            return 0;
        // The focus event is sent directly with the Tab reason, so the test does not depend on
        // which window the desktop makes active. Tabbing in lands on Ada, and Down then moves to
        // Ben.
        QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &tabbedIn);
        QTest::keyClick(list, Qt::Key_Down);
        // A result of 0 here means neither the focus nor the arrow key has accepted the dialog.
        // This has to be read before Return, which does accept it.
        openWhileBrowsing = dialog->result() == 0 ? 1 : 0;
        QTest::keyClick(list, Qt::Key_Return);
        return dialog->result();
    });
    QTest::mouseClick(vc.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    EXPECT_EQ(openWhileBrowsing, 1) << "the picker stays open while the list is browsed";
    EXPECT_EQ(vc.numberOfRows(), before + 1);
    EXPECT_TRUE(named(QStringLiteral("Ben")));
    EXPECT_FALSE(named(QStringLiteral("Ada")));
}

TEST_F(CrewWindow, NoContactValueReachesTheLog)
{
    QStringList messages;
    // The pointer is set before the handler is installed and cleared after the old handler is
    // back, so the handler never writes into a list that is gone. Quinn is stored after that, so
    // messages from the insert are caught as well.
    capturedMessages = &messages;
    const auto previous = qInstallMessageHandler(captureMessage);
    auto p = person(QStringLiteral("Quinn"), QStringLiteral("Privacy"), 0);
    p->setPhone(QStringLiteral("555-0199"));
    p->save();
    vc.refreshView();
    const int row = rowOf(p->participantUUID());
    // Clicking Share, editing the phone and sending the removal and rename requests each handle a
    // person's details, so each is given a chance to log them.
    vc.dataSharingBox(row)->click();
    vc.textEdited(row, ParticipantsViewController::Phone, QStringLiteral("555-0142"));
    DataSharing::sendRemoval(*b.production(), p, DataSharing::RemoveKeepFile, &vc, {});
    DataSharing::sendRename(*b.production(), p, &vc);
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    // "555-01" is the start both phone numbers share, so one search covers the old number and the
    // new one. The failure text leaves the message out, as printing it would put the contact value
    // into the test's own output.
    for (const QString &m : std::as_const(messages))
        for (const char *value : {"Quinn", "Privacy", "quinn@example.org", "555-01"})
            EXPECT_FALSE(m.contains(QLatin1String(value))) << "a contact value in: (message withheld)";
}

// The crew list answers the mouse as a table on the desktop does: a click on a person's name, address,
// phone, department or title selects the row and opens nothing; a click on a cell of the row already
// selected opens it for editing, and what is typed there is stored; a double click opens the person in the
// participant editor, with no cell left open behind it.
TEST_F(CrewWindow, AClickSelectsTheRowAndEditsOnlyTheSelectedOne)
{
    creator->setFirstName(QStringLiteral("Alex"));
    creator->setLastName(QStringLiteral("Moreau-Lindqvist"));
    creator->setEmailAddress(QStringLiteral("alex.moreau-lindqvist@example.org"));
    creator->setPhone(QStringLiteral("555-0148"));
    creator->save();
    // Joanne needs a department for the last part of the test, where a title is typed for her:
    // titles are stored under a department.
    named(QStringLiteral("Joanne"))->setDepartmentUUID(camera->departmentUUID());
    named(QStringLiteral("Joanne"))->save();
    vc.refreshView();
    vc.view()->resize(1400, 600);
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    vc.view()->activateWindow(); // as the first click in it does
    // Focus goes to a widget only in the active window, and the test later takes the opened field
    // from QApplication::focusWidget(). It therefore waits until the window is really active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == vc.view(); }, 2000));
    QTableWidget *table = vc.tvParticipants;
    const auto joanne = named(QStringLiteral("Joanne"));
    const auto bob = named(QStringLiteral("Bob"));
    ASSERT_TRUE(joanne && bob);
    // Scrolls first and measures afterwards, since visualRect depends on the scroll position. The
    // row is looked up on each call, so a person who has moved after an edit is still hit.
    const auto cellAt = [&](const std::shared_ptr<Participant> &p, int column) {
        const QModelIndex cell = table->model()->index(rowOf(p->participantUUID()), column);
        table->scrollTo(cell);
        return table->visualRect(cell).center();
    };
    const auto click = [&](const std::shared_ptr<Participant> &p, int column) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellAt(p, column));
        // as long as a double click could still follow, and a little longer
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    };
    // Gives -1 unless exactly one row is selected, so both an empty and a multiple selection fail
    // the comparison with a person's row.
    const auto selectedRow = [&] {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    };
    // An open cell is one that has a widget placed on it. All cells are searched, so a control
    // opened on the wrong row or column is noticed too.
    const auto anyCellOpen = [&] {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->indexWidget(table->model()->index(row, column)))
                    return true;
        return false;
    };

    using C = ParticipantsViewController;
    for (int column :
         {C::LastName, C::FirstName, C::EmailAddress, C::Phone, C::DepartmentColumn, C::TitleColumn}) {
        SCOPED_TRACE(column);
        // Going from Bob to Joanne and back makes each click land on a row that is not selected.
        // The loop ends on Joanne, and the next step needs her row selected.
        for (const auto &p : {bob, joanne}) {
            click(p, column);
            EXPECT_EQ(selectedRow(), rowOf(p->participantUUID()));
            EXPECT_FALSE(anyCellOpen()) << "a click on a row not selected opened a cell";
        }
    }

    // Joanne's row is selected: a click on her first name opens it; the name typed there is stored.
    click(joanne, C::FirstName);
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "a click on the selected row's name opened nothing";
    EXPECT_TRUE(table->isAncestorOf(field));
    EXPECT_EQ(field->text(), QStringLiteral("Joanne"));
    EXPECT_FALSE(
        saveScreenshot(vc.view(), QStringLiteral("ParticipantsWindowController-editingCell")).isEmpty());
    // Selects the old text first, so that typing replaces it; otherwise the new name would be
    // added to the old one.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Joanna"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !anyCellOpen(); }, 2000)) << "the cell stays open after Return";
    {
        Statement st =
            b.db()->prepare(QStringLiteral("SELECT FirstName FROM tblParticipant WHERE ParticipantUUID = ?"));
        st.bindAll({joanne->participantUUID()});
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), QStringLiteral("Joanna"));
    }
    EXPECT_EQ(table->item(rowOf(joanne->participantUUID()), C::FirstName)->text(), QStringLiteral("Joanna"));

    // A double click, on the selected row and on another, opens that person in the editor; the user reads
    // it a while and cancels; no cell of the list has opened behind it.
    for (const auto &p : {joanne, bob}) {
        SCOPED_TRACE(p->firstName().toStdString());
        QString shown;
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
            if (auto *first = request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName")))
                shown = first->text();
            // Keeps the editor open for longer than a double click can take. If the first click
            // were still waiting to open the cell, it would do so in this time and be found below.
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            return int(QDialog::Rejected);
        });
        // a double click: its first click, then the second
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellAt(p, C::LastName));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellAt(p, C::LastName));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return ScriptedModalRunner::instance().pendingAnswers() == 0; }, 2000))
            << "the double click opened no editor";
        EXPECT_EQ(shown, p->firstName());
        // Waits once more after the editor has closed, in case a delayed click opens the cell only
        // then.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_FALSE(anyCellOpen()) << "a cell opened for editing behind the editor";
        EXPECT_EQ(selectedRow(), rowOf(p->participantUUID()));
    }

    // A title the department lacks, typed into Joanne's Title cell once her row is selected: asked for,
    // added on YES and stored; the cell closes once the user clicks on another row.
    click(joanne, C::TitleColumn);
    click(joanne, C::TitleColumn);
    const QModelIndex titleCell = table->model()->index(rowOf(joanne->participantUUID()), C::TitleColumn);
    auto *titleBox = qobject_cast<QComboBox *>(table->indexWidget(titleCell));
    ASSERT_NE(titleBox, nullptr) << "a click on the selected row's title opened nothing";
    // Queued before Return is pressed, because the question about the new title comes up while
    // that key is being handled.
    ScriptedModalRunner::instance().answer(1); // New Title: YES
    QTest::keyClicks(titleBox->lineEdit(), QStringLiteral("Focus Puller"));
    QTest::keyClick(titleBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("New Title"));
    // Bob's row is not selected, so this click moves the selection without opening his phone cell,
    // and Joanne's title cell has to close.
    click(bob, C::Phone);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !anyCellOpen(); }, 2000)) << "the title cell stays open";
    EXPECT_EQ(table->item(rowOf(joanne->participantUUID()), C::TitleColumn)->text(),
              QStringLiteral("Focus Puller"));
    {
        // The join yields a row only if the participant's stored title UUID belongs to an existing
        // title. It shows in one step that the title was added and that Joanne was given it.
        Statement st = b.db()->prepare(
            QStringLiteral("SELECT t.Title FROM tblParticipant p JOIN tblDepartmentParticipantTitle t ON "
                           "t.DepartmentParticipantTitleUUID = p.DepartmentParticipantTitleUUID WHERE "
                           "p.ParticipantUUID = ?"));
        st.bindAll({joanne->participantUUID()});
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), QStringLiteral("Focus Puller"));
    }
    click(joanne, C::TitleColumn);
    EXPECT_FALSE(anyCellOpen()) << "a click on a row not selected opened its title";
}

TEST_F(CrewWindow, Screenshot)
{
    auto add = [&](const char *first, const char *last, const std::shared_ptr<Department> &d,
                   const std::shared_ptr<DepartmentParticipantTitle> &t, qint64 status) {
        auto p = person(QString::fromLatin1(first), QString::fromLatin1(last), status);
        // The remainder runs from 0 to 89, so adding 10 gives two digits from 10 to 99 and each
        // number has the same length. A hash of 100, for example, leaves 10 and ends the number in
        // 20.
        p->setPhone(QStringLiteral("555-01%1").arg(qHash(QString::fromLatin1(last)) % 90 + 10));
        p->setDepartmentUUID(d->departmentUUID());
        p->setDepartmentParticipantTitleUUID(t->departmentParticipantTitleUUID());
        p->save();
    };
    // The five people carry statuses 3, 2, 1, 4 and 99, so the picture shows a different sharing
    // state on each of their rows.
    add("Mira", "Okafor", camera, operatorTitle, 3);
    add("Theo", "Lind", sound, mixer, 2);
    add("Ines", "Duarte", camera, title(camera, QStringLiteral("1st AC")), 1);
    add("Kofi", "Mensah", sound, title(sound, QStringLiteral("Boom Operator")), 4);
    add("Sanna", "Virtanen", camera, title(camera, QStringLiteral("DIT")), 99);
    creator->setFirstName(QStringLiteral("Alex"));
    creator->setLastName(QStringLiteral("Moreau"));
    creator->setEmailAddress(QStringLiteral("alex@example.org"));
    creator->save();
    ParticipantsViewController window; // its department lists are read when it first refreshes
    window.setProduction(b.production());
    window.refreshView();
    // Row 2 is sure to exist: the three people of the fixture and the five added here make eight.
    window.selectRow(2);
    window.view()->resize(1320, 360);
    EXPECT_FALSE(saveScreenshot(window.view(), QStringLiteral("ParticipantsWindowController")).isEmpty());
}

TEST_F(CrewWindow, EditorScreenshot)
{
    auto p = person(QStringLiteral("Mira"), QStringLiteral("Okafor"), 3);
    p->setPhone(QStringLiteral("555-0164"));
    p->setDepartmentUUID(camera->departmentUUID());
    p->setDepartmentParticipantTitleUUID(operatorTitle->departmentParticipantTitleUUID());
    p->setDataMethod(2);
    p->setSidesSize(1);
    p->save();
    ParticipantsAddEditParticipantViewController editor;
    editor.setProduction(b.production());
    editor.setParticipant(p);
    editor.dialog()->resize(520, 420);
    // Besides the picture, this checks that the editor leaves the Share box open at status 3, as
    // the crew list does.
    EXPECT_TRUE(editor.chkShareProjectData->isEnabled())
        << "a sharing participant is removed through the service";
    EXPECT_FALSE(
        saveScreenshot(editor.dialog(), QStringLiteral("ParticipantsAddEditParticipantViewController"))
            .isEmpty());
}

TEST_F(CrewWindow, DroppedPhotos)
{
    // Counts only attachments not marked as deleted, so a photo that was stored and then taken
    // back does not count.
    auto attachments = [&] {
        Statement st =
            b.db()->prepare(QStringLiteral("SELECT COUNT(*) FROM tblAttachment WHERE DeletedFlag = 0"));
        return st.step() ? st.integer(0) : -1;
    };
    // The picture is twice as wide as it is high, so its width is the longest side and checking
    // the width alone is enough.
    auto bigPicture = [] {
        QImage image(2000, 1000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    const qint64 before = attachments();
    auto joanne = named(QStringLiteral("Joanne"));
    struct Case {
        const char *setting; // QXMaxDroppedPhotoDimension
        int longestSide;
    } cases[] = {{"", 1024}, {"0", 1024}, {"300", 300}};
    // An empty setting and "0" both fall back to 1024, so the 2000 by 1000 picture becomes 1024
    // wide; "300" makes it 300 wide. Joanne is already in the database, so each drop is stored at
    // once without Save.
    for (const auto &c : cases) {
        b.production()->setSettingValueForKey(QString::fromLatin1(c.setting),
                                              QStringLiteral("QXMaxDroppedPhotoDimension"));
        ParticipantsAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setParticipant(joanne);
        editor.dialog();
        editor.imgHeadShot->dropImageData(bigPicture());
        const auto photo = b.production()->getAttachmentForUUID(joanne->headShotAttachmentUUID());
        ASSERT_TRUE(photo) << c.setting;
        EXPECT_EQ(photo->entityUUID(), joanne->participantUUID());
        EXPECT_EQ(QImage::fromData(photo->attachmentData()).width(), c.longestSide) << c.setting;
    }
    // An unreadable picture says so and stores nothing.
    const QString kept = joanne->headShotAttachmentUUID();
    const qint64 count = attachments();
    {
        ParticipantsAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setParticipant(joanne);
        editor.dialog();
        // These bytes are no image at all. The message is shown, the number of attachments stays
        // the same and Joanne keeps the photo from the last good drop.
        editor.imgHeadShot->dropImageData("not a picture");
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  QStringLiteral("The picture could not be read. Nothing was stored."));
    }
    EXPECT_EQ(attachments(), count);
    EXPECT_EQ(joanne->headShotAttachmentUUID(), kept);
    // The three good drops left three attachments: a newly dropped photo does not delete the one
    // it replaces.
    EXPECT_EQ(count, before + 3);

    // A new participant: the photo outlives only Save, and gets its owner there.
    for (bool saving : {false, true}) {
        auto fresh = std::make_shared<Participant>();
        fresh->setProductionUUID(b.production()->productionUUID());
        ParticipantsAddEditParticipantViewController editor;
        editor.setProduction(b.production());
        editor.setParticipant(fresh);
        editor.dialog();
        editor.imgHeadShot->dropImageData(bigPicture());
        // The participant has the photo's UUID right after the drop, before either button is
        // pressed. It is kept here so that the photo can be looked up after Cancel as well, where
        // it must not be found.
        const QString uuid = fresh->headShotAttachmentUUID();
        (saving ? editor.cmdSave : editor.cmdCancel)->click();
        const auto photo = b.production()->getAttachmentForUUID(uuid);
        EXPECT_EQ(bool(photo), saving);
        if (photo) {
            EXPECT_EQ(photo->entityUUID(), fresh->participantUUID());
        }
    }
}

TEST_F(CrewWindow, ReportGroupsAreTickedAndClearedOneClickAtATime)
{
    auto group = [&](const QString &title, qint64 type) {
        return b.insert<KorvaneReportGroup>([&](KorvaneReportGroup &g) {
            g.setTitle(title);
            g.setReportGroupType(type);
            g.setReportSection(2);
        });
    };
    // The file's groups are these three alone (the built-in notices' groups are set aside).
    b.db()->execute(QStringLiteral("DELETE FROM tblKorvaneReportGroup"));
    const auto producers = group(QStringLiteral("Producers"), 2);
    const auto editorial = group(QStringLiteral("editorial"), 2);
    const auto firstShot = group(QStringLiteral("First Shot Notice"), 1); // a notification group
    std::shared_ptr<Participant> joanne;
    for (int row = 0; row < vc.numberOfRows(); ++row)
        if (vc.participantAtRow(row)->firstName() == QStringLiteral("Joanne"))
            joanne = vc.participantAtRow(row);
    ASSERT_TRUE(joanne);
    // Counts the stored links between a group and Joanne. An exact number is compared, so a tick
    // that stored the link twice would fail as well.
    auto links = [&](const std::shared_ptr<KorvaneReportGroup> &g) {
        return countRecords<KorvaneReportGroupParticipant>(
            b.db(), QStringLiteral("KorvaneReportGroupUUID = ? AND ParticipantUUID = ?"),
            {g->korvaneReportGroupUUID(), joanne->participantUUID()});
    };

    ParticipantReportGroups sheet;
    sheet.setProduction(b.production());
    sheet.setParticipant(joanne);
    sheet.dialog();
    EXPECT_EQ(sheet.lblParticipant->text(), joanne->fullName());
    ASSERT_EQ(sheet.numberOfRows(), 3);
    QStringList titles;
    for (int row = 0; row < sheet.numberOfRows(); ++row) {
        titles << sheet.tvReportGroups->item(row)->text();
        EXPECT_FALSE(sheet.isCheckedAtRow(row)) << "in no group yet";
    }
    // Ignoring case puts "editorial" first; a plain comparison would put it last, after the titles
    // with capitals. The steps below use this order by number: 0 is editorial, 1 First Shot Notice
    // and 2 Producers.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("editorial"), QStringLiteral("First Shot Notice"),
                                   QStringLiteral("Producers")}))
        << "by title, ignoring case, notification groups included";

    // Ticking stores at once; clearing takes the link; ticking again makes a new one.
    sheet.tvReportGroups->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(links(firstShot), 1);
    sheet.tvReportGroups->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(links(firstShot), 0);
    sheet.tvReportGroups->item(1)->setCheckState(Qt::Checked);
    sheet.tvReportGroups->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(links(firstShot), 1);
    EXPECT_EQ(links(producers), 1);
    EXPECT_EQ(links(editorial), 0);

    // From the crew list: the row's button opens the sheet on that person; Done only closes it.
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("ParticipantReportGroups"));
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvReportGroups"));
        // Row 2 was ticked in the other sheet, so a tick here shows that this sheet read the
        // stored links. Row 0 is then ticked to give the crew list's sheet a change of its own to
        // store.
        EXPECT_EQ(list->item(2)->checkState(), Qt::Checked) << "the stored links show";
        list->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        return 1;
    });
    const int row = rowOf(joanne->participantUUID());
    vc.view()->resize(1400, 600);
    vc.view()->show();
    const QModelIndex cell = vc.tvParticipants->model()->index(row, ParticipantsViewController::ReportGroups);
    vc.tvParticipants->scrollTo(cell);
    // The button is painted by the column's delegate and is not a widget that could be found and
    // clicked. The delegate is asked where it draws the button, using the same cell rectangle the
    // table uses, and the click goes to that point.
    auto *delegate = qobject_cast<RowButtonsDelegate *>(
        vc.tvParticipants->itemDelegateForColumn(ParticipantsViewController::ReportGroups));
    ASSERT_TRUE(delegate);
    QStyleOptionViewItem option;
    option.initFrom(vc.tvParticipants);
    option.rect = vc.tvParticipants->visualRect(cell);
    const auto rects = delegate->buttonRects(option, cell);
    ASSERT_EQ(rects.size(), 1);
    QTest::mouseClick(vc.tvParticipants->viewport(), Qt::LeftButton, {}, rects.front().second.center());
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    // The tick made in the sheet was stored and the earlier Producers link is still there, so
    // closing with Done neither undoes nor removes anything.
    EXPECT_EQ(links(editorial), 1);
    EXPECT_EQ(links(producers), 1);
}

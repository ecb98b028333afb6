// Taking someone the scheduling service holds out of data sharing from the crew window, and renaming them in
// the participant editor: the box is clicked or the editor saved, the request reaches the real service as
// the signed-in account, and the service's record and the person's status follow. Someone signed in to
// another account is refused and nothing changes.

#include "crew/ParticipantsViewController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/LocalHttpServer.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>

namespace {

const auto ask = askScheduleService;

bool waitFor(const std::function<bool()> &done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

class CrewDataSharingOnTheService : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        creator = cloud.createAccount(QStringLiteral("ada.sup"), QStringLiteral("secret1"),
                                      QStringLiteral("ada@example.com"));
        outsider = cloud.createAccount(QStringLiteral("cy.other"), QStringLiteral("secret2"),
                                       QStringLiteral("cy@example.com"));
        ASSERT_FALSE(creator.isEmpty() || outsider.isEmpty());
        signInAs(creator);

        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  cloud.temp().filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        b.production()->setCurrentUser(all.front());
        ASSERT_TRUE(ask(QStringLiteral("registerFileCreator"),
                        CloudServices::registrationValues(creator, cloud.deviceOf(creator),
                                                          b.production()->productionUUID(),
                                                          all.front()->participantUUID()))
                        .isSuccess());
        vc.setProduction(b.production());
    }
    void TearDown() override
    {
        AppServices::setShared(nullptr);
        UserDefaults::standard().setStorageFile({});
    }

    void signInAs(const QString &account)
    {
        UserDefaults::standard().setString(account, QXScheduleSystemUserUUID);
        UserDefaults::standard().setString(cloud.deviceOf(account), QXScheduleSystemDeviceID);
    }

    // A crew member the creator invited through the service, with `status` in the production.
    std::shared_ptr<Participant> invited(const QString &last, qint64 status)
    {
        auto p = b.insert<Participant>([&](Participant &r) {
            r.setFirstName(QStringLiteral("Mira"));
            r.setLastName(last);
            r.setEmailAddress(QStringLiteral("mira@example.org"));
            r.setDataSharingStatus(status);
        });
        EXPECT_TRUE(ask(QStringLiteral("inviteParticipant"),
                        CloudServices::invitationValues(
                            creator, cloud.deviceOf(creator), b.production()->productionUUID(),
                            p->participantUUID(), p->firstName(), p->lastName(), p->emailAddress()))
                        .isSuccess());
        vc.refreshView();
        return p;
    }

    int rowOf(const std::shared_ptr<Participant> &p)
    {
        for (int i = 0; i < vc.numberOfRows(); ++i)
            if (vc.participantAtRow(i)->participantUUID() == p->participantUUID())
                return i;
        return -1;
    }

    qint64 storedStatus(const std::shared_ptr<Participant> &p)
    {
        Statement stored = b.db()->prepare(
            QStringLiteral("SELECT DataSharingStatus FROM tblParticipant WHERE ParticipantUUID = ?"));
        stored.bindAll({p->participantUUID()});
        return stored.step() ? stored.integer(0) : -1;
    }

    // What the service holds of the person: status and first name.
    QPair<int, QString> onService(const std::shared_ptr<Participant> &p)
    {
        Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
        Statement row = store.prepare(QStringLiteral(
            "SELECT status, first_name FROM production_participants WHERE participant_uuid = ?1"));
        row.bindAll({p->participantUUID()});
        if (!row.step())
            return {-1, QString()};
        return {int(row.integer(0)), row.text(1)};
    }

    CloudServices cloud;
    QString creator;
    QString outsider;
    StubAppServices app;
    ProductionBuilder b;
    ParticipantsViewController vc;
};

// Invited: one question; sharing and accepted: the question with Remove, Remove and Delete File, No.
TEST_F(CrewDataSharingOnTheService, StatusesTheServiceHoldsGoBackToNoSharing)
{
    for (qint64 status : {2, 3, 99}) {
        const auto p = invited(QStringLiteral("S%1").arg(status), status);
        const int row = rowOf(p);
        ASSERT_GE(row, 0);
        ASSERT_EQ(onService(p).first, 2);
        ScriptedModalRunner &modal = ScriptedModalRunner::instance();
        modal.reset();
        modal.answer(1); // remove
        modal.answer(1); // "Participant removed from data sharing."
        QCheckBox *box = vc.dataSharingBox(row);
        ASSERT_TRUE(box->isEnabled()) << status;
        box->click();
        ASSERT_TRUE(waitFor([&] { return modal.pendingAnswers() == 0; })) << status;
        EXPECT_EQ(modal.lastAsked().message, QStringLiteral("Participant removed from data sharing."))
            << status;
        EXPECT_EQ(storedStatus(p), 0) << status;
        EXPECT_EQ(onService(p).first, 0) << status;
    }
}

// Signed in to another account, the same click is refused by the service: the reason is shown and the
// status stays, in the file and on the service.
TEST_F(CrewDataSharingOnTheService, AnotherAccountIsRefusedTheRemoval)
{
    const auto p = invited(QStringLiteral("Kept"), 3);
    signInAs(outsider);
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answer(1); // remove
    modal.answer(1); // the refusal
    vc.dataSharingBox(rowOf(p))->click();
    ASSERT_TRUE(waitFor([&] { return modal.pendingAnswers() == 0; }));
    EXPECT_EQ(modal.lastAsked().message, QStringLiteral("Unable to cancel data sharing due to:\n\nThe "
                                                        "production is not shared with this account."));
    EXPECT_EQ(storedStatus(p), 3);
    EXPECT_EQ(onService(p).first, 2);
}

// The Delete button on someone the service holds: refused by the service, or with the service out of
// reach, the person stays in the list and in the file and the popover says why; accepted, the row goes.
TEST_F(CrewDataSharingOnTheService, DeletingSomeoneTheServiceHoldsSaysWhatFailed)
{
    enum class Way { Refused, Offline, Accepted };
    const struct Case {
        Way way;
        const char *reason; // what the popover gives after "due to:"
    } cases[] = {
        {Way::Refused, "The production is not shared with this account."},
        {Way::Offline, "The data sharing service could not be reached. The participant was not deleted."},
        {Way::Accepted, nullptr}};
    vc.view()->resize(1100, 500);
    vc.view()->show();
    for (const Case &c : cases) {
        signInAs(creator);
        cloud.useService(0);
        const auto p = invited(QStringLiteral("Delete%1").arg(int(c.way)), 2);
        if (c.way == Way::Refused)
            signInAs(outsider);
        if (c.way == Way::Offline) {
            // A port nobody listens on any more.
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            UserDefaults::standard().setString(
                QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(SchedulingServicePath),
                KORVANESchedulingServiceURL);
        }
        ScriptedModalRunner &modal = ScriptedModalRunner::instance();
        modal.reset();
        vc.selectRow(rowOf(p));
        ASSERT_TRUE(vc.cmdDelete->isVisible());
        QTest::mouseClick(vc.cmdDelete, Qt::LeftButton);
        ASSERT_EQ(modal.lastAsked().name, QStringLiteral("deleteParticipant"));
        auto *yes = modal.lastAsked().widget->findChild<QPushButton *>(QStringLiteral("cmdButton2"));
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton);
        if (c.way == Way::Accepted) {
            EXPECT_TRUE(waitFor([&] { return rowOf(p) < 0; }));
            EXPECT_FALSE(b.production()->getParticipantForUUID(p->participantUUID()));
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return modal.lastAsked().name == QStringLiteral("messageOnly"); }))
            << int(c.way);
        EXPECT_EQ(modal.lastAsked().message,
                  QStringLiteral("Unable to cancel data sharing due to:\n\n") + QString::fromUtf8(c.reason));
        EXPECT_GE(rowOf(p), 0);
        EXPECT_TRUE(b.production()->getParticipantForUUID(p->participantUUID()));
        EXPECT_EQ(storedStatus(p), 2);
        EXPECT_EQ(onService(p).first, 2);
    }
}

// While the service has not answered a deletion, the row says it is waiting, and a second Delete asks
// nothing and sends nothing.
TEST_F(CrewDataSharingOnTheService, ADeletionWaitingForTheServiceIsSentOnce)
{
    vc.view()->resize(1100, 500);
    vc.view()->show();
    const auto p = invited(QStringLiteral("Waiting"), 2);
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    vc.selectRow(rowOf(p));
    QTest::mouseClick(vc.cmdDelete, Qt::LeftButton);
    ASSERT_EQ(modal.lastAsked().name, QStringLiteral("deleteParticipant"));
    auto *yes = modal.lastAsked().widget->findChild<QPushButton *>(QStringLiteral("cmdButton2"));
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    const int asked = int(modal.asked().size());

    // The answer is not in yet: the row waits.
    const int row = rowOf(p);
    ASSERT_GE(row, 0);
    EXPECT_EQ(vc.tvParticipants->item(row, ParticipantsViewController::Status)->text(),
              QStringLiteral("Waiting for the service…"));
    EXPECT_FALSE(vc.dataSharingBox(row)->isEnabled());
    vc.selectRow(row);
    EXPECT_FALSE(vc.cmdDelete->isVisible() && vc.cmdDelete->isEnabled());
    QTest::mouseClick(vc.cmdDelete, Qt::LeftButton);
    QTest::keyClick(vc.tvParticipants, Qt::Key_Delete);
    EXPECT_EQ(modal.asked().size(), asked) << "no second question, no second request";

    EXPECT_TRUE(waitFor([&] { return rowOf(p) < 0; }));
    EXPECT_FALSE(b.production()->getParticipantForUUID(p->participantUUID()));
    EXPECT_EQ(modal.asked().size(), asked) << "a successful deletion shows nothing";
}

// The editor opened from the crew list by a double click: a new first name saved reaches the service.
TEST_F(CrewDataSharingOnTheService, TheEditorsSaveSendsTheRename)
{
    const auto p = invited(QStringLiteral("Renamed"), 2);
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        auto *first = request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName"));
        auto *save = request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        EXPECT_TRUE(first && save);
        if (!first || !save)
            return int(QDialog::Rejected);
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("Miriam"));
        QTest::mouseClick(save, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTableWidget *table = vc.view()->findChild<QTableWidget *>(QStringLiteral("tvParticipants"));
    ASSERT_NE(table, nullptr);
    vc.view()->resize(1100, 500);
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    // A double click on the person's status cell, which is not edited in place, sent to the window as a real
    // one is.
    const auto doubleClickRow = [&] {
        const QRect cell =
            table->visualRect(table->model()->index(rowOf(p), ParticipantsViewController::Status));
        const QPoint at = table->viewport()->mapTo(vc.view()->window(), cell.center());
        QTest::mouseClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
    };
    doubleClickRow();
    EXPECT_EQ(modal.pendingAnswers(), 0);
    EXPECT_EQ(p->firstName(), QStringLiteral("Miriam"));
    EXPECT_TRUE(waitFor([&] { return onService(p).second == QStringLiteral("Miriam"); }))
        << qPrintable(onService(p).second);

    // Signed in elsewhere, a rename changes nothing on the service.
    signInAs(outsider);
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        auto *first = request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName"));
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("Mallory"));
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    doubleClickRow();
    QTest::qWait(1500);
    EXPECT_EQ(onService(p).second, QStringLiteral("Miriam"));
}

// The Invite button: every person marked to be invited gets an invitation from the service and the status
// "Invited" with the run's date; a second run asks whether to remind those who have not accepted.
TEST_F(CrewDataSharingOnTheService, InviteSendsEachPendingPersonAnInvitation)
{
    RecordList<Participant> all;
    b.production()->retainParticipantsAll(all);
    app.internet = true;
    b.production()->setFileCreatorRegisteredFlag(true); // as registered in the set-up
    b.production()->save();
    // The creator as the file holds it once signed in: its account and e-mail address.
    all.front()->setScheduleSystemUserUUID(creator);
    all.front()->setEmailAddress(QStringLiteral("ada@example.com"));
    all.front()->save();
    QList<std::shared_ptr<Participant>> pending;
    for (const QString &last : {QStringLiteral("Grip"), QStringLiteral("Gaffer")}) {
        pending << b.insert<Participant>([&](Participant &r) {
            r.setFirstName(QStringLiteral("Sam"));
            r.setLastName(last);
            r.setEmailAddress(last.toLower() + QStringLiteral("@example.org"));
            r.setDataSharingStatus(1);
        });
    }
    vc.refreshView();
    QPushButton *invite = vc.view()->findChild<QPushButton *>(QStringLiteral("cmdInvite"));
    ASSERT_NE(invite, nullptr);
    ASSERT_TRUE(invite->isEnabled());
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answer(1); // "The invitations have been sent."
    QTest::mouseClick(invite, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return modal.pendingAnswers() == 0; }))
        << qPrintable(modal.lastAsked().message);
    EXPECT_EQ(modal.lastAsked().message, QStringLiteral("The invitations have been sent."));
    QString date;
    for (const auto &p : std::as_const(pending)) {
        EXPECT_EQ(storedStatus(p), 2);
        EXPECT_EQ(onService(p).first, 2);
        EXPECT_FALSE(p->invitationSentDate().isEmpty());
        if (!date.isEmpty()) {
            EXPECT_EQ(p->invitationSentDate(), date);
        }
        date = p->invitationSentDate();
    }

    // One more marked to be invited: the run asks whether to remind the others, and "YES" invites all three.
    pending << b.insert<Participant>([&](Participant &r) {
        r.setFirstName(QStringLiteral("Lee"));
        r.setLastName(QStringLiteral("Best Boy"));
        r.setEmailAddress(QStringLiteral("lee@example.org"));
        r.setDataSharingStatus(1);
    });
    vc.refreshView();
    modal.reset();
    modal.answer(2); // the reminder question: YES
    modal.answer(1); // "The invitations have been sent."
    QTest::mouseClick(invite, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return modal.pendingAnswers() == 0; }))
        << qPrintable(modal.lastAsked().message);
    EXPECT_EQ(modal.asked().value(0).name, QStringLiteral("includeUnAcceptedInvitees"));
    EXPECT_EQ(modal.lastAsked().message, QStringLiteral("The invitations have been sent."));
    for (const auto &p : std::as_const(pending)) {
        EXPECT_EQ(storedStatus(p), 2);
        EXPECT_EQ(onService(p).first, 2);
    }
}

// A crew member marked to be invited and renamed in the editor before the production is registered: the
// service knows neither yet and refuses the rename (-60060), which the user is not shown. The name is not
// lost: Invite registers the production and the invitation carries the name as it stands, which the service
// then holds; a later rename reaches it.
TEST_F(CrewDataSharingOnTheService, ANameChangedBeforeRegistrationReachesTheServiceWithTheInvitation)
{
    ProductionBuilder early;
    RecordList<Participant> all;
    early.production()->retainParticipantsAll(all);
    ASSERT_FALSE(all.isEmpty());
    early.production()->setCurrentUser(all.front());
    all.front()->setScheduleSystemUserUUID(creator);
    all.front()->setEmailAddress(QStringLiteral("ada@example.com"));
    all.front()->save();
    ASSERT_FALSE(early.production()->fileCreatorRegisteredFlag());
    app.internet = true;
    const auto grip = early.insert<Participant>([&](Participant &r) {
        r.setFirstName(QStringLiteral("Sam"));
        r.setLastName(QStringLiteral("Grip"));
        r.setEmailAddress(QStringLiteral("grip@example.org"));
        r.setDataSharingStatus(1);
    });
    vc.setProduction(early.production());
    vc.refreshView();
    QTableWidget *table = vc.view()->findChild<QTableWidget *>(QStringLiteral("tvParticipants"));
    ASSERT_NE(table, nullptr);
    vc.view()->resize(1100, 500);
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    const auto renameTo = [&](const QString &first) {
        ScriptedModalRunner &modal = ScriptedModalRunner::instance();
        modal.reset();
        modal.answerWith([first](const ModalRequest &request) {
            auto *field = request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName"));
            auto *save = request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"));
            EXPECT_TRUE(field && save);
            if (!field || !save)
                return int(QDialog::Rejected);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, first);
            QTest::mouseClick(save, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        const QRect cell =
            table->visualRect(table->model()->index(rowOf(grip), ParticipantsViewController::Status));
        const QPoint at = table->viewport()->mapTo(vc.view()->window(), cell.center());
        QTest::mouseClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(modal.pendingAnswers(), 0);
    };
    const QString refused = QStringLiteral("updateDataSharingParticipantName Failure|-60060");
    const qsizetype refusedBefore = cloud.service().log().count(refused);
    renameTo(QStringLiteral("Samuel"));
    EXPECT_EQ(grip->firstName(), QStringLiteral("Samuel"));
    ASSERT_TRUE(waitFor([&] { return cloud.service().log().count(refused) > refusedBefore; }))
        << qPrintable(cloud.service().log().right(2000));
    QTest::qWait(100);
    EXPECT_EQ(ScriptedModalRunner::instance().asked().size(), 1) << "the refusal is not the user's to read";
    EXPECT_EQ(onService(grip).first, -1);

    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answer(1); // "The new project has been registered ..."
    modal.answer(1); // "The invitations have been sent."
    QPushButton *invite = vc.view()->findChild<QPushButton *>(QStringLiteral("cmdInvite"));
    ASSERT_NE(invite, nullptr);
    ASSERT_TRUE(invite->isEnabled());
    QTest::mouseClick(invite, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return modal.pendingAnswers() == 0; }))
        << qPrintable(modal.lastAsked().message);
    EXPECT_EQ(modal.lastAsked().message, QStringLiteral("The invitations have been sent."));
    EXPECT_TRUE(early.production()->fileCreatorRegisteredFlag());
    EXPECT_EQ(onService(grip), (QPair<int, QString>{2, QStringLiteral("Samuel")}));

    renameTo(QStringLiteral("Samantha"));
    EXPECT_TRUE(waitFor([&] { return onService(grip).second == QStringLiteral("Samantha"); }))
        << qPrintable(onService(grip).second);
}

// The service may answer the invitations in another order than they were sent: here the first to arrive is
// answered last. "The invitations have been sent." comes once every answer is in, with everyone marked
// "Invited".
TEST(CrewDataSharingInvitations, SentIsSaidOnceEveryAnswerIsIn)
{
    LocalHttpServer server;
    ProductionBuilder b;
    TempDir temp;
    UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
    UserDefaults::standard().setString(server.url(SchedulingServicePath).toString(),
                                       KORVANESchedulingServiceURL);
    UserDefaults::standard().setString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"),
                                       QXScheduleSystemUserUUID);
    UserDefaults::standard().setString(QStringLiteral("device-1"), QXScheduleSystemDeviceID);
    setCipherKey(QByteArrayLiteral("invitation order test key"));
    std::atomic<int> seen = 0;
    server.route(SchedulingServicePath, [&seen](const HttpRequestRecord &) {
        HttpReply reply =
            HttpReply::xml(soapReplyEnvelope(QStringLiteral("OBFTnubVg"),
                                             QStringLiteral("http://127.0.0.1/ScheduleService.asmx"),
                                             stringWithEncryption(QStringLiteral("SUCCESS")))
                               .toUtf8());
        reply.delayMs = seen++ == 0 ? 1500 : 0;
        return reply;
    });
    StubAppServices app;
    app.internet = true;
    AppServices::setShared(&app);

    RecordList<Participant> all;
    b.production()->retainParticipantsAll(all);
    b.production()->setCurrentUser(all.front());
    b.production()->setFileCreatorRegisteredFlag(true);
    b.production()->save();
    all.front()->setScheduleSystemUserUUID(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
    all.front()->setEmailAddress(QStringLiteral("ada@example.com"));
    all.front()->save();
    QList<std::shared_ptr<Participant>> pending;
    for (const QString &last : {QStringLiteral("Grip"), QStringLiteral("Gaffer"), QStringLiteral("Boom")}) {
        pending << b.insert<Participant>([&](Participant &r) {
            r.setFirstName(QStringLiteral("Sam"));
            r.setLastName(last);
            r.setEmailAddress(last.toLower() + QStringLiteral("@example.org"));
            r.setDataSharingStatus(1);
        });
    }
    ParticipantsViewController vc;
    vc.setProduction(b.production());
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.reset();
    QList<qint64> statusesWhenSaid;
    modal.answerWith([&](const ModalRequest &) {
        for (const auto &p : std::as_const(pending))
            statusesWhenSaid << p->dataSharingStatus();
        return 1;
    });
    QTest::mouseClick(vc.view()->findChild<QPushButton *>(QStringLiteral("cmdInvite")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !modal.asked().isEmpty(); }));
    QTest::qWait(200);
    ASSERT_EQ(modal.asked().size(), 1);
    EXPECT_EQ(modal.lastAsked().message, QStringLiteral("The invitations have been sent."));
    EXPECT_EQ(statusesWhenSaid, QList<qint64>({2, 2, 2}));
    EXPECT_EQ(server.requestCount(), 3);

    AppServices::setShared(nullptr);
    setCipherKey({});
    UserDefaults::standard().setStorageFile({});
}

} // namespace

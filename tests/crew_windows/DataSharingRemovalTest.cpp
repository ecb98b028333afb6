// Taking someone the scheduling service holds out of data sharing from the crew window: the box is clicked,
// the question answered, the removal reaches the real service and the person's status goes back to 0.

#include "crew/ParticipantsViewController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/util/StringCipher.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/ServiceProcess.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CrewDataSharingRemoval, StatusesTheServiceHoldsGoBackToNoSharing)
{
    TempDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("service")));
    UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
    const QByteArray key("crew removal test key");
    ServiceProcess service(dir.filePath(QStringLiteral("service")), key);
    ASSERT_TRUE(service.isRunning()) << qPrintable(service.log());
    setCipherKey(key);
    UserDefaults::standard().setString(service.baseUrl() + SchedulingServicePath,
                                       KORVANESchedulingServiceURL);

    StubAppServices app;
    app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                              dir.filePath(QStringLiteral("M.korvanemd")));
    AppServices::setShared(&app);
    ProductionBuilder b;
    RecordList<Participant> all;
    b.production()->retainParticipantsAll(all);
    b.production()->setCurrentUser(all.front());
    ParticipantsViewController vc;
    vc.setProduction(b.production());

    // Invited: one question; sharing and accepted: the question with Remove, Remove and Delete File, No.
    for (qint64 status : {2, 3, 99}) {
        auto p = b.insert<Participant>([&](Participant &r) {
            r.setFirstName(QStringLiteral("Mira"));
            r.setLastName(QStringLiteral("S%1").arg(status));
            r.setEmailAddress(QStringLiteral("mira@example.org"));
            r.setDataSharingStatus(status);
        });
        vc.refreshView();
        int row = -1;
        for (int i = 0; i < vc.numberOfRows(); ++i)
            if (vc.participantAtRow(i)->participantUUID() == p->participantUUID())
                row = i;
        ASSERT_GE(row, 0);
        ScriptedModalRunner &modal = ScriptedModalRunner::instance();
        modal.reset();
        modal.answer(1); // remove
        modal.answer(1); // "Participant removed from data sharing."
        QCheckBox *box = vc.dataSharingBox(row);
        ASSERT_TRUE(box->isEnabled()) << status;
        box->click();
        QElapsedTimer timer;
        timer.start();
        while (modal.pendingAnswers() > 0 && timer.elapsed() < 15000)
            QTest::qWait(20);
        ASSERT_EQ(modal.pendingAnswers(), 0) << status;
        EXPECT_EQ(modal.lastAsked().message, QStringLiteral("Participant removed from data sharing."))
            << status;
        Statement stored = b.db()->prepare(
            QStringLiteral("SELECT DataSharingStatus FROM tblParticipant WHERE ParticipantUUID = ?"));
        stored.bindAll({p->participantUUID()});
        ASSERT_TRUE(stored.step());
        EXPECT_EQ(stored.integer(0), 0) << status;
    }
    AppServices::setShared(nullptr);
    setCipherKey({});
    UserDefaults::standard().setStorageFile({});
}

} // namespace

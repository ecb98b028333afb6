#pragma once

#include "cloud/DataSharingExchange.h"
#include "support/CloudServices.h"
#include "support/ProductionBuilder.h"

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

// One account on the service.
struct SharingPerson {
    QString login;
    QString password = QStringLiteral("secret1");
    QString uuid;
};

// The real korvane-service and the storage emulator with two accounts, the creator Ada and the crew member
// Ben Cam, for tests in which the creator shares a production with the crew member. The settings live in the
// test's own folder.
class SharingPairTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DataSharingExchange::Account account(const SharingPerson &person);
    // Runs the person's exchange of changes for the production and waits for its outcome.
    DataSharingExchange::Outcome exchange(const std::shared_ptr<Production> &production,
                                          const SharingPerson &person);
    // The crew member Ben Cam added to the creator's production `a`, which is registered with
    // `creatorParticipant` as its creator, the crew member invited, and published whole; null (and the test
    // failed) when a step was refused.
    std::shared_ptr<Participant> inviteCrewAndPublish(ProductionBuilder &a,
                                                      const QString &creatorParticipant);

    CloudServices cloud;
    SharingPerson creator{QStringLiteral("ada.sup")};
    SharingPerson crew{QStringLiteral("ben.cam")};
    QObject context;
};

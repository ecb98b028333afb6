#pragma once

#include "app/AppController.h"
#include "app/DocumentController.h"
#include "support/CloudServices.h"
#include "support/DocumentFixture.h"

// A document test against korvane-service and the storage emulator, signed in to a new account
// ("script.sup", password "secret1") from the device the service issued it.
class SignedInCloudTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        const QString why = cloud.start(serviceArguments());
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        user = cloud.createAccount(QStringLiteral("script.sup"), QStringLiteral("secret1"),
                                   QStringLiteral("sup@example.com"));
        ASSERT_FALSE(user.isEmpty());
        logInAs(user, cloud.deviceOf(user));
        DocumentController::sharedDocumentController().installInApplication(&controller);
    }

    // More arguments for korvane-service, such as the store it keeps its data in.
    virtual QStringList serviceArguments() { return {}; }

    CloudServices cloud;
    QString user;
    AppController controller;
};

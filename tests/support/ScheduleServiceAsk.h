#pragma once

// One request to the scheduling service as the app sends it: the operation named by its selector, its values
// enciphered and wrapped as the app wraps them, sent and read back synchronously. An unknown selector or
// values the operation cannot take fail the calling test and give an empty reply.

#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceOperation.h"

#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

inline ServiceReply askScheduleService(const QString &selector, const QVariantMap &values)
{
    const ServiceOperation *operation = findServiceOperation(schedulingServiceOperations(), selector);
    EXPECT_NE(operation, nullptr) << qPrintable(selector);
    if (!operation)
        return {};
    const auto request = QXScheduleRequests::requestForOperation(selector, values);
    EXPECT_TRUE(request.has_value()) << qPrintable(selector);
    return QXScheduleRequests::sendSynchronously(request, operation->resultElement());
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One operation of the scheduling service or the company service, as both the app's request builders and the
// korvane-service program know it: the selector callers use, the operation element of the envelope (its reply
// element is the same name followed by "Result"), the four-character request code sent as the first value,
// and the dictionary keys whose values follow the code, in envelope order. Every listed key is required but
// those in `optionalKeys`, which go as the empty text when the caller leaves them out.
struct ServiceOperation {
    QString selector;
    QString element;
    QString code;
    QStringList keys;
    QStringList optionalKeys = {};

    QString resultElement() const { return element + QStringLiteral("Result"); }
};

// The name, contact and address keys of account creation and update, in envelope order.
const QStringList &accountContactKeys();

// The operations of each service, keyed by selector or element. Unknown names give nullptr.
const QList<ServiceOperation> &schedulingServiceOperations();
const QList<ServiceOperation> &companyServiceOperations();
const ServiceOperation *findServiceOperation(const QList<ServiceOperation> &operations,
                                             const QString &selector);
const ServiceOperation *findServiceOperationByElement(const QList<ServiceOperation> &operations,
                                                      const QString &element);

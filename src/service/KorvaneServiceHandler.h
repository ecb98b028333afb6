#pragma once

#include "platform/data/Database.h"
#include "platform/data/requests/ServiceOperation.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The scheduling service and the company service behind korvane-service: reads a request envelope, deciphers
// its values, checks the request code and answers the operation with an enciphered "|"-separated text in the
// operation's result element. Accounts, devices and the rest live in an SQLite file in the data folder;
// passwords only as salted hashes. A temporary password from the forgotten-password operation is "sent" by
// writing the message into the data folder's outbox/ (one file per message, readable by the owner only).
//
// Failures read "Failure|<number>|<message>". Numbers: -60024 login in use, -60067 e-mail address in use,
// -60010 login or password too short, -60031 a value holds "|", -60040 wrong login or password, -60041
// unknown account, -60042 wrong secret answer, -60050 status already set, -60051 unknown status code, -60060
// unknown production or participant, -60070 no version published, -60002 wrong number of values, -60003
// undecipherable value, -60004 wrong request code, -60099 storage error.
class KorvaneServiceHandler {
public:
    struct HttpAnswer {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
    };

    explicit KorvaneServiceHandler(const QString &dataFolder);

    HttpAnswer handle(const QByteArray &method, const QString &path, const QByteArray &host,
                      const QByteArray &body);

    // The version the update check reports as the latest; stored in the database.
    void setLatestVersion(const QString &version);
    QString latestVersion();

private:
    QString dispatch(const ServiceOperation &operation, const QVariantMap &values);

    QString validateLogin(const QVariantMap &values);
    QString logout(const QVariantMap &values);
    QString getScheduleSystemAccountInfo(const QVariantMap &values);
    QString addScheduleSystemAccount(const QVariantMap &values);
    QString updateScheduleSystemAccountInfo(const QVariantMap &values);
    QString getScheduleSystemUserHint(const QVariantMap &values);
    QString userForgotPassword(const QVariantMap &values);
    QString checkParticipantDataSharingStatus(const QVariantMap &values);
    QString checkForAppUpdates(const QVariantMap &values);
    QString getUserKorvaneStatus(const QVariantMap &values);
    QString setInitialTrainedCertifiedStatus(const QVariantMap &values);

    // The UUID of the account whose login and password match; empty when none does.
    QString authenticatedAccount(const QString &login, const QString &password);
    QString issueDevice(const QString &userUUID, const QString &appNumber, const QString &deviceType);
    bool emailInUseByAnother(const QString &email, const QString &userUUID);
    void writeOutboxMessage(const QString &userUUID, const QString &to, const QString &text);

    QString dataFolder_;
    Database db_;
};

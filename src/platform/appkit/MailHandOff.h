#pragma once

#include "platform/appkit/ModalRunner.h"

#include <QString>
#include <QStringList>

// A message for the user's mail program: addresses with their names (parallel lists), subject, body and the
// paths of the files to attach.
struct MailMessage {
    QStringList addresses;
    QStringList names;
    QString subject;
    QString body;
    QStringList attachments;

    // Appends a recipient; one without an address (empty or blank) adds to neither list.
    void addRecipient(const QString &address, const QString &fullName);
};

// Hands a message to the desktop's mail program with xdg-email, which opens it for the user to send. The
// texts go to the program as separate arguments, never through a shell, each after the option it belongs to,
// so no text can be read as an option or a command. The request goes through ModalRunner, so tests record it.
class MailHandOff {
public:
    static QString program() { return QStringLiteral("xdg-email"); }
    // The program's arguments for `message`.
    static QStringList arguments(const MailMessage &message);
    // The outside-program request for `message`.
    static ModalRequest request(const MailMessage &message);
    // Hands the message over; true when the mail program was started.
    static bool send(const MailMessage &message);
};

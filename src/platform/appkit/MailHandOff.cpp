#include "platform/appkit/MailHandOff.h"

#include <QFileInfo>

void MailMessage::addRecipient(const QString &address, const QString &fullName)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    addresses << trimmed;
    names << fullName;
}

QStringList MailHandOff::arguments(const MailMessage &message)
{
    // Every text follows its option: xdg-email takes the next argument as the option's value whatever it
    // holds, and encodes it into the mailto address itself. Recipients go by address alone, which every mail
    // program reads; the names are kept on the message.
    QStringList args{QStringLiteral("--utf8")};
    for (const QString &address : message.addresses) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty())
            args << QStringLiteral("--to") << trimmed;
    }
    // xdg-email refuses an empty value, so empty texts are left out.
    if (!message.subject.isEmpty())
        args << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        args << QStringLiteral("--body") << message.body;
    for (const QString &path : message.attachments) {
        if (!path.isEmpty())
            args << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    }
    return args;
}

ModalRequest MailHandOff::request(const MailMessage &message)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::Process;
    request.name = QStringLiteral("send_email_message");
    request.title = message.subject;
    request.message = message.body;
    request.program = program();
    request.arguments = arguments(message);
    request.extra.insert(QStringLiteral("addresses"), message.addresses);
    request.extra.insert(QStringLiteral("names"), message.names);
    request.extra.insert(QStringLiteral("attachments"), message.attachments);
    return request;
}

bool MailHandOff::send(const MailMessage &message)
{
    return ModalRunner::current().startProcess(request(message));
}

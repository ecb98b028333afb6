/*
 * Moves an attachment's bytes between disk and its record, and decides who may change it; the two
 * storing methods save at once.
 */
#include "platform/data/records/Attachment.h"

#include <QFile>
#include <QSaveFile>

bool Attachment::saveObjectFromFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // readAll returns what it got before an error, so this test keeps a partly read file from
    // replacing the content.
    if (file.error() != QFileDevice::NoError)
        return false;
    setAttachmentData(data);
    save();
    return true;
}

void Attachment::saveThumbnail(const QByteArray &thumbnail)
{
    setThumbnailData(thumbnail);
    save();
}

bool Attachment::getAttachedObjectToFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = attachmentData();
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Attachment::mayBeChangedBy(const QString &participantUUID, bool participantIsFileOwner) const
{
    if (participantIsFileOwner)
        return true;
    // Without the empty test, a nameless participant would match an attachment that has no owner.
    return !participantUUID.isEmpty() && attachmentOwnerUUID() == participantUUID;
}

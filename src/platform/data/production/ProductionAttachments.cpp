/*
 * Makes attachments from files, pictures and RTF text, and lists, releases and sorts them. Each
 * creator first turns its input into bytes, throwing if it cannot, and then hands them to one
 * shared storing step. That step fills a record, inserts it in a transaction and caches it only
 * after the commit, so a failed insert leaves no cache entry. Releasing works against the same
 * cache.
 */
#include "platform/data/production/ProductionAttachments.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Participant.h"
#include "platform/util/Thumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <stdexcept>

void ProductionAttachments::retainAttachmentsForEntityUUIDAttachmentOwnerUUID(
    RecordList<Attachment> &list, const QString &entityUUID, const QString &attachmentOwnerUUID)
{
    // A NULL PrivateFlag counts as public. The values bind in the order of the question marks, so
    // the entity comes before the owner.
    retainRecords(
        db(), list,
        QStringLiteral("EntityUUID = ? AND (IFNULL(PrivateFlag, 0) = 0 OR AttachmentOwnerUUID = ?)"),
        {entityUUID, attachmentOwnerUUID});
}

void ProductionAttachments::releaseAttachmentsAlsoDeleting(RecordList<Attachment> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &attachments_);
}

std::shared_ptr<Attachment> ProductionAttachments::storeNewAttachment(const QString &entityUUID,
                                                                      const QString &description,
                                                                      const QString &fileName,
                                                                      const QByteArray &content)
{
    Production &p = self();
    auto attachment = std::make_shared<Attachment>();
    attachment->setProductionUUID(p.productionUUID());
    attachment->setEntityUUID(entityUUID);
    attachment->setAttachmentDescription(description);
    attachment->setFileName(fileName);
    // Without a current user the owner is a null string; the attachment is still listed for
    // everyone, because it is stored as not private.
    attachment->setAttachmentOwnerUUID(p.currentUser() ? p.currentUser()->participantUUID() : QString());
    attachment->setPrivateFlag(false);
    attachment->setAttachmentData(content);
    attachment->setThumbnailData(thumbnailFromData(content, fileName));
    // The thumbnail is made before this point, so the write lock an immediate transaction takes is
    // not held while a picture is decoded.
    Transaction transaction(db(), Transaction::Kind::Immediate);
    attachment->insertIntoDatabase(db(), true);
    transaction.commit();
    attachment->setUserCount(attachment->userCount() + 1);
    attachments_ << attachment;
    return attachment;
}

std::shared_ptr<Attachment>
ProductionAttachments::createAttachmentForEntityUUIDFromFile(const QString &entityUUID, const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The file %1 cannot be read.").arg(path).toStdString());
    // readAll returns whatever it got before a failure, so only the error state tells a broken
    // read from a complete one. An empty file passes and is stored with no content.
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("The file %1 cannot be read.").arg(path).toStdString());
    return storeNewAttachment(entityUUID, QFileInfo(path).completeBaseName(), path, content);
}

std::shared_ptr<Attachment> ProductionAttachments::createAttachmentForEntityUUIDFromImageDataWithMaxDimension(
    const QString &entityUUID, const QByteArray &imageData, qint64 maxDimension)
{
    QImage image;
    if (!image.loadFromData(imageData))
        throw std::runtime_error("The dropped picture cannot be read.");
    // With a maximum of 1000, a 4000 by 3000 picture becomes 1000 by 750; one already within the
    // limit is never enlarged.
    if (maxDimension > 0 && (image.width() > maxDimension || image.height() > maxDimension))
        image =
            image.scaled(int(maxDimension), int(maxDimension), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90))
        throw std::runtime_error("The dropped picture cannot be stored.");
    return storeNewAttachment(entityUUID, QStringLiteral("Picture"), QStringLiteral("Picture.jpg"), jpeg);
}

std::shared_ptr<Attachment>
ProductionAttachments::createAttachmentForEntityUUIDFromRTFString(const QString &entityUUID,
                                                                  const QString &rtf)
{
    // The description is the text's first line, read from the RTF's paragraphs.
    QString description;
    // The trailing space keeps the font table's own \f0 entry, as rtfFromPlainText writes it, from
    // matching. From "\f0 Plan A\par" the 4 skips the marker and the cut at \par leaves "Plan A".
    // An empty first line falls back to "Text" below.
    const qsizetype body = rtf.indexOf(QLatin1String("\\f0 "));
    if (body >= 0) {
        description = rtf.mid(body + 4).section(QLatin1String("\\par"), 0, 0);
        description.remove(QLatin1Char('\\')).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        description = description.trimmed().left(60);
    }
    if (description.isEmpty())
        description = QStringLiteral("Text");
    return storeNewAttachment(entityUUID, description, QStringLiteral("Text.rtf"), rtf.toUtf8());
}

void ProductionAttachments::sortByDescription(RecordList<Attachment> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        const int byDescription =
            a->attachmentDescription().compare(b->attachmentDescription(), Qt::CaseInsensitive);
        if (byDescription != 0)
            return byDescription < 0;
        return a->fileName().compare(b->fileName(), Qt::CaseInsensitive) < 0;
    });
}

QString ProductionAttachments::rtfFromPlainText(const QString &text)
{
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0 ");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            rtf += QLatin1String("\\par\n");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (c.unicode() > 127)
            rtf += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        else
            rtf += c;
    }
    rtf += QLatin1Char('}');
    return rtf;
}

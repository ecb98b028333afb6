#pragma once

// The files kept with a production's records (a scene's plans, a character's pictures): listed for a
// participant, made from a file, a picture or a text, each with its content and thumbnail in one
// transaction.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QByteArray>
#include <QString>

class Attachment;

class ProductionAttachments : public ProductionFamily<ProductionAttachments> {
public:
    // retainAttachments:forEntityUUID:attachmentOwnerUUID:
    // The record's attachments as the participant may see them: everyone's public ones and the participant's
    // own private ones; another participant's private attachments are left out.
    void retainAttachmentsForEntityUUIDAttachmentOwnerUUID(RecordList<Attachment> &list,
                                                           const QString &entityUUID,
                                                           const QString &attachmentOwnerUUID);
    // releaseAttachments:alsoDeleting:
    void releaseAttachmentsAlsoDeleting(RecordList<Attachment> &list, bool alsoDeleting);
    // The production's attachment cache: attachments made while the file is open.
    RecordList<Attachment> &attachments() { return attachments_; }

    // createAttachmentForEntityUUID:fromFile:
    // A stored attachment holding the file's bytes and its thumbnail, described by the file's name and owned
    // by the current user. Throws, storing nothing, when the file cannot be read.
    std::shared_ptr<Attachment> createAttachmentForEntityUUIDFromFile(const QString &entityUUID,
                                                                      const QString &path);
    // createAttachmentForEntityUUID:fromImageData:withMaxDimension:
    // A picture (any format Qt reads) kept as JPEG, reduced so that its longer side is at most maxDimension
    // (no reduction for 0 or less). Throws when the data is no picture.
    std::shared_ptr<Attachment> createAttachmentForEntityUUIDFromImageDataWithMaxDimension(
        const QString &entityUUID, const QByteArray &imageData, qint64 maxDimension);
    // createAttachmentForEntityUUID:fromRTFString:
    // A text kept as an RTF file, described by its first line.
    std::shared_ptr<Attachment> createAttachmentForEntityUUIDFromRTFString(const QString &entityUUID,
                                                                           const QString &rtf);

    // sortByDescription: by description, letter case ignored, then by file name.
    static void sortByDescription(RecordList<Attachment> &list);

    // The RTF text of a plain text (each line a paragraph; characters outside ASCII as \u escapes).
    static QString rtfFromPlainText(const QString &text);

private:
    // Inserts the attachment with its content and thumbnail in one transaction, held and cached.
    std::shared_ptr<Attachment> storeNewAttachment(const QString &entityUUID, const QString &description,
                                                   const QString &fileName, const QByteArray &content);

    RecordList<Attachment> attachments_;
};

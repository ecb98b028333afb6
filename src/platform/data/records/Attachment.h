#pragma once

#include "platform/data/Record.h"

// A file kept in the production (a photo of a person, a scene's plan ...), owned by the record named in
// entityUUID. attachmentOwnerUUID names the participant who added it; a private one (privateFlag) is listed
// for that participant alone.
#define ATTACHMENT_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, entityUUID, EntityUUID)                                                                          \
    F(Text, attachmentDescription, AttachmentDescription)                                                    \
    F(Text, fileName, FileName)                                                                              \
    F(Attachment, attachmentData, AttachmentData)                                                            \
    F(Thumbnail, thumbnailData, ThumbnailData)                                                               \
    F(Text, attachmentOwnerUUID, AttachmentOwnerUUID)                                                        \
    F(Flag, privateFlag, PrivateFlag)

class Attachment : public Record {
    KORVANE_RECORD(Attachment, attachmentUUID, AttachmentUUID, ATTACHMENT_FIELDS)

public:
    // saveObjectFromFile: the file's bytes become the stored content, saved. A file that cannot be read
    // changes nothing and answers false.
    [[nodiscard]] bool saveObjectFromFile(const QString &path);
    // saveThumbnail: stores the thumbnail data, saved.
    void saveThumbnail(const QByteArray &thumbnail);
    // getThumbnail: the stored thumbnail data ("" for none).
    QByteArray getThumbnail() const { return thumbnailData(); }
    // getAttachedObjectToFile: writes the stored content to the file (whole or not at all); answers whether
    // it was written.
    bool getAttachedObjectToFile(const QString &path) const;
    // Whether the participant may change or delete it: the production's file owner, or its owner.
    bool mayBeChangedBy(const QString &participantUUID, bool participantIsFileOwner) const;
};

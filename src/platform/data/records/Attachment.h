#pragma once

#include "platform/data/Record.h"

// A file kept in the production (a photo of a person ...), owned by the record named in entityUUID.
#define ATTACHMENT_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, entityUUID, EntityUUID)                                                                          \
    F(Text, attachmentDescription, AttachmentDescription)                                                    \
    F(Text, fileName, FileName)                                                                              \
    F(Attachment, attachmentData, AttachmentData)                                                            \
    F(Thumbnail, thumbnailData, ThumbnailData)

class Attachment : public Record {
    KORVANE_RECORD(Attachment, attachmentUUID, AttachmentUUID, ATTACHMENT_FIELDS)
};

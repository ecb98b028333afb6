#pragma once

#include "platform/data/Record.h"

// A file kept in the master database (a saved person's photo), owned by the record named in entityUUID.
#define MASTERATTACHMENT_FIELDS(F)                                                                           \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, entityUUID, EntityUUID)                                                                          \
    F(Text, attachmentDescription, AttachmentDescription)                                                    \
    F(Text, fileName, FileName)                                                                              \
    F(Attachment, attachmentData, AttachmentData)                                                            \
    F(Thumbnail, thumbnailData, ThumbnailData)

class MasterAttachment : public Record {
    KORVANE_RECORD(MasterAttachment, masterAttachmentUUID, MasterAttachmentUUID, MASTERATTACHMENT_FIELDS)
};

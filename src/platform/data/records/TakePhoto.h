#pragma once

#include "platform/data/Record.h"

// A photo chosen to stand for a take: the file's name in the take's photo folder and a reduced JPEG copy.
#define TAKEPHOTO_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, takeUUID, TakeUUID)                                                                              \
    F(Text, fileName, FileName)                                                                              \
    F(Attachment, photo, Photo)

class TakePhoto : public Record {
    KORVANE_RECORD(TakePhoto, takePhotoUUID, TakePhotoUUID, TAKEPHOTO_FIELDS)
public:
    // savePhoto: / getPhoto
    void savePhoto(const QByteArray &jpeg)
    {
        setPhoto(jpeg);
        save();
    }
    QByteArray getPhoto() const { return photo(); }
};

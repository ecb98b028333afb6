#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// One photo file in a photo list: its full path, its date and, where a window shows it, its picture.
class PhotoGrab {
public:
    QString takeUUID;
    QString takePhotoUUID;
    QString shotDescriptionTakeNumber;
    bool flagIt = false;
    QString fileName;
    QDateTime modifiedDate;
    bool discard = false;
    QImage photo;

    // sortByModifiedDate: lists sorted with it run from the oldest date to the newest.
    static bool sortByModifiedDate(const PhotoGrab &a, const PhotoGrab &b)
    {
        return a.modifiedDate < b.modifiedDate;
    }
};

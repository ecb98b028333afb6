#pragma once

#include <QString>
#include <QStringList>

// The user's own pictures, offered where a window lets the user pick an image: the image files of the
// desktop's pictures folder and its subfolders, found on first use and kept until reload().
class MediaLibrary {
public:
    // The user's pictures folder unless another is given (tests).
    explicit MediaLibrary(const QString &folder = {});

    QString folder() const { return folder_; }
    // Full paths of the image files, sorted; an empty list when the folder is missing.
    QStringList imagePaths();
    void reload();

private:
    QString folder_;
    QStringList paths_;
    bool loaded_ = false;
};

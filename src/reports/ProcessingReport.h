#pragma once

#include <QDateTime>
#include <QString>

// One generated report file: what kind of report it is (the number of its built-in report, 0 for a file of no
// report, such as the copy of the production file), where the file lies, when it was made, whether it is
// selected, whether it goes once it has been previewed, and the participant it was made for (0: none).
struct ProcessingReport {
    qint64 reportType = 0;
    QString fullPath;
    QDateTime creationDate;
    bool selected = false;
    bool deleteAfterPreview = false;
    qint64 participantID = 0;
};

#pragma once

#include <QString>
#include <QStringList>

class Production;
class StripBoardDay;

// sendCameraWrapEmailWithTime:: the camera-wrap notice of the day to the participants of every report group
// that holds the built-in camera-wrap report, through the mail hand-off. The shoot-day log sends it when the
// day's camera wrap time is stamped or edited, with the time as its field shows it.
namespace CameraWrapMail {

struct Outcome {
    bool handedOver = false;    // a message went to the mail program
    QStringList withoutAddress; // recipients who have no e-mail address, by name
};

// Nothing is handed over when no recipient has an address. A person reached through two groups is
// addressed once.
Outcome sendCameraWrapEmailWithTime(Production &production, const StripBoardDay &day,
                                    const QString &wrapTime);

} // namespace CameraWrapMail

#pragma once

// The add-to-list question: a camera-setting value typed into one of the seven lookup lists that accept new
// values (camera mode, shot look, shutter angle, f/t-stop, frame rate, ISO, colour temperature) and that no
// item of the production's list has. Asked the same way by the take tables, the take clip editor and the
// camera settings window; "YES" adds the typed text as the list's last item.

#include "platform/data/Record.h"

#include <QString>

#include <memory>
#include <optional>

class Production;
class QObject;

class LookupListAddition {
public:
    enum class Kind { CameraMode, ShotLook, ShutterAngle, FOrTStop, FrameRate, ISO, ColorTemperature };

    // The list a take-table column edits ("cameraMode", "shotLookDescription", "iso" ...); none for another.
    static std::optional<Kind> kindForColumn(const QString &column);
    // The question's title key ("Frame Rate") and the notice that an item was added.
    static QString titleKey(Kind kind);
    static QString addedNotification(Kind kind);

    // The production's item of that exact title, or null.
    static std::shared_ptr<Record> itemForTitle(Production &production, Kind kind, const QString &title);

    enum class Outcome {
        Known,    // the production has an item of that title (or the text is empty): nothing asked
        Declined, // asked, and the answer was not "YES": the caller shows the stored value again
        Added,    // asked, answered "YES": the item was stored
    };
    struct Answer {
        Outcome outcome = Outcome::Known;
        std::shared_ptr<Record> item; // the item of that title (Known, Added); null when Declined or empty
    };
    // Looks the typed title up and, when the list lacks it, asks "%@ is not in the list. Would you like to
    // add it?". "YES" stores a new item (the title as typed, one above the list's highest sort order, zone 5
    // for a shot look) in one transaction and adds it to the production's cached list. The caller chooses the
    // item and then announces it (announce), so its own lists already hold it when the others reload.
    static Answer ask(Production &production, Kind kind, const QString &title);
    // Posts the list's added notice with the sender as object.
    static void announce(Kind kind, QObject *sender);
};

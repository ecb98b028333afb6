#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// A timecode rate and the labels it gives frame counts. A label is hours:minutes:seconds:frames counted in
// nominal frames a second; the frames themselves pass at the real rate (a fraction: 30000/1001 for 29.97).
// Drop-frame labels skip frame numbers 00 and 01 at the start of every minute that is not a tenth minute, so
// that the labels keep to the clock at 29.97. A day of labels wraps to 00:00:00:00. All arithmetic is in
// integers.
class Timecode {
public:
    // The clock's kinds: 1 24 fps, 2 25 fps, 3 30 fps, 4 29.97 drop frame, 5 24 labels a second counted at
    // 23.976. Any other kind has no rate.
    static std::optional<Timecode> forKind(int kind);

    Timecode(int nominalRate, qint64 realRateNumerator, qint64 realRateDenominator, bool dropFrame,
             bool roundsElapsed = false);

    int nominalRate() const { return nominal_; }
    bool isDropFrame() const { return drop_; }
    // Frame counts of one day of labels.
    qint64 framesPerDay() const;

    // The label of a frame count, wrapped into one day ("%02ld:%02ld:%02ld:%02ld").
    QString labelForFrameCount(qint64 frames) const;
    // The frame count of a label; none for a label this rate never shows (a field out of range, hours of 24
    // or more, a dropped frame number).
    std::optional<qint64> frameCountForLabel(qint64 hours, qint64 minutes, qint64 seconds,
                                             qint64 frames) const;
    // The same count without the checks, for fields kept from elsewhere (wrap it with labelForFrameCount).
    qint64 frameCountOf(qint64 hours, qint64 minutes, qint64 seconds, qint64 frames) const;
    std::optional<qint64> frameCountForText(const QString &label) const;
    // Whether the label is one a drop-frame count skips.
    bool isDroppedLabel(qint64 minutes, qint64 seconds, qint64 frames) const;

    // The frames that pass in a time at the real rate: whole frames, or the nearest frame for a rate that
    // rounds (the 23.976 count).
    qint64 framesInMilliseconds(qint64 milliseconds) const;
    // The frame a time in seconds falls on; a time read back from a stored fraction of a second (a frame
    // count divided by the real rate) lands on its own frame.
    qint64 frameAtSeconds(double seconds) const;
    // A frame count in seconds at the real rate.
    double secondsForFrameCount(qint64 frames) const;

private:
    int nominal_;
    qint64 rateNum_;
    qint64 rateDen_;
    bool drop_;
    bool rounds_;
};

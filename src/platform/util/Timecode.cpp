/*
 * Converts between running frame counts, "hh:mm:ss:ff" labels and elapsed time. Each object holds
 * a nominal rate, which numbers the labels, and a real rate kept as a fraction, which ties frames
 * to the clock; the two must not be mixed. Frame counts are the common form: labels and times are
 * each converted to and from them. Times become frames in whole-number arithmetic, so fractional
 * rates such as 30000/1001 add no rounding drift.
 */
#include "platform/util/Timecode.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Division rounding toward minus infinity, so times before the start count back across midnight.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The result is in 0 to b - 1 for a positive b, also when a is negative: frame -1 at 24 labels a
// second becomes 2073599, the last frame of the day.
qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Drop frame at 30 labels a second: two frame numbers dropped in nine minutes of every ten.
constexpr qint64 dropPerMinute = 2;
// The first minute keeps all 1800 numbers and the other nine have 1798 each: 1800 + 9 * 1798 =
// 17982.
constexpr qint64 framesPerTenMinutes = 10 * 60 * 30 - 9 * dropPerMinute; // 17982
constexpr qint64 framesPerDroppedMinute = 60 * 30 - dropPerMinute;       // 1798
} // namespace

std::optional<Timecode> Timecode::forKind(int kind)
{
    switch (kind) {
    case 1:
        return Timecode(24, 24, 1, false);
    case 2:
        return Timecode(25, 25, 1, false);
    case 3:
        return Timecode(30, 30, 1, false);
    case 4:
        return Timecode(30, 30000, 1001, true);
    case 5:
        // Labels run at a full 24 a second while frames run at 24000/1001, with no numbers
        // dropped, so an hour of labels lasts 3603.6 seconds. This is the one kind that rounds
        // elapsed time to the nearest frame.
        return Timecode(24, 24000, 1001, false, true);
    default:
        return std::nullopt;
    }
}

Timecode::Timecode(int nominalRate, qint64 realRateNumerator, qint64 realRateDenominator, bool dropFrame,
                   bool roundsElapsed)
    : nominal_(nominalRate), rateNum_(realRateNumerator), rateDen_(realRateDenominator), drop_(dropFrame),
      rounds_(roundsElapsed)
{
}

qint64 Timecode::framesPerDay() const
{
    return drop_ ? 24 * 6 * framesPerTenMinutes : qint64(24) * 3600 * nominal_;
}

QString Timecode::labelForFrameCount(qint64 frames) const
{
    qint64 n = floorMod(frames, framesPerDay());
    if (drop_) {
        // Put back the frame numbers skipped so far, then count as 30 labels a second.
        const qint64 tens = n / framesPerTenMinutes;
        // The first minute of the ten is two frames longer than the rest, hence the subtraction
        // before the division. Frame 1799 gives (1799 - 2) / 1798 = 0 and reads 00:00:59:29; frame
        // 1800 gives 1, becomes 1802 and reads 00:01:00:02.
        const qint64 rest = n % framesPerTenMinutes;
        n += 9 * dropPerMinute * tens;
        if (rest >= dropPerMinute)
            n += dropPerMinute * ((rest - dropPerMinute) / framesPerDroppedMinute);
    }
    const qint64 perHour = qint64(3600) * nominal_;
    const long hours = long(n / perHour);
    const long minutes = long(n % perHour / (60 * nominal_));
    const long seconds = long(n % (60 * nominal_) / nominal_);
    const long frameNumber = long(n % nominal_);
    return QString::asprintf("%02ld:%02ld:%02ld:%02ld", hours, minutes, seconds, frameNumber);
}

// True for frames 00 and 01 at the start of each minute not divisible by ten: 00:01:00:00 does not
// exist, 00:10:00:00 does.
bool Timecode::isDroppedLabel(qint64 minutes, qint64 seconds, qint64 frames) const
{
    return drop_ && seconds == 0 && minutes % 10 != 0 && frames < dropPerMinute;
}

std::optional<qint64> Timecode::frameCountForLabel(qint64 hours, qint64 minutes, qint64 seconds,
                                                   qint64 frames) const
{
    if (hours < 0 || hours >= 24 || minutes < 0 || minutes >= 60 || seconds < 0 || seconds >= 60 ||
        frames < 0 || frames >= nominal_ || isDroppedLabel(minutes, seconds, frames))
        return std::nullopt;
    return frameCountOf(hours, minutes, seconds, frames);
}

// Does no range check; frameCountForLabel checks before calling. It undoes the drop-frame step of
// labelForFrameCount: 00:01:00:02 is 1802 - 2 * (1 - 0) = 1800.
qint64 Timecode::frameCountOf(qint64 hours, qint64 minutes, qint64 seconds, qint64 frames) const
{
    qint64 n = ((hours * 60 + minutes) * 60 + seconds) * nominal_ + frames;
    if (drop_) {
        const qint64 totalMinutes = hours * 60 + minutes;
        n -= dropPerMinute * (totalMinutes - floorDiv(totalMinutes, 10));
    }
    return n;
}

std::optional<qint64> Timecode::frameCountForText(const QString &label) const
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d+):(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = form.match(label.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return frameCountForLabel(match.captured(1).toLongLong(), match.captured(2).toLongLong(),
                              match.captured(3).toLongLong(), match.captured(4).toLongLong());
}

qint64 Timecode::framesInMilliseconds(qint64 milliseconds) const
{
    const qint64 den = rateDen_ * 1000;
    // Adding half the divisor before the floor rounds to the nearest frame, and doubling both
    // sides keeps that half whole. At 24000/1001, 1000 ms is 23.976 frames and gives 24; the plain
    // floor below would give 23.
    if (rounds_)
        return floorDiv(2 * milliseconds * rateNum_ + den, 2 * den);
    return floorDiv(milliseconds * rateNum_, den);
}

qint64 Timecode::frameAtSeconds(double seconds) const
{
    // To the microsecond, one microsecond on: a frame's start stored as a double may read a hair early.
    const qint64 micros = std::llround(seconds * 1e6) + 1;
    const qint64 den = rateDen_ * 1000000;
    if (rounds_)
        return floorDiv(2 * micros * rateNum_ + den, 2 * den);
    return floorDiv(micros * rateNum_, den);
}

double Timecode::secondsForFrameCount(qint64 frames) const
{
    return double(frames) * double(rateDen_) / double(rateNum_);
}

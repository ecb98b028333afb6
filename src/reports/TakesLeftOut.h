#pragma once

// What a report that lists complete takes only says of the takes it leaves out: how many, why, and where
// the takes still to come are made complete by default.

#include "platform/appkit/Localized.h"

#include <QString>

// `whose`: "this scene", "the episode" ...; `listing`: "the editor's log lists" ...
inline QString takesLeftOutNote(qint64 count, const QString &whose, const QString &listing)
{
    const QString text =
        count == 1
            ? QStringLiteral("%1 take clip of %2 is not marked Complete and is left out: %3 complete "
                             "takes only. Tick Complete on that take in the shoot day's log or the "
                             "shot window, or turn on Production > Production Options > Default Take "
                             "as Complete for the takes still to come.")
            : QStringLiteral("%1 take clips of %2 are not marked Complete and are left out: %3 complete "
                             "takes only. Tick Complete on those takes in the shoot day's log or the "
                             "shot window, or turn on Production > Production Options > Default Take "
                             "as Complete for the takes still to come.");
    return localized(text).arg(count).arg(whose, listing);
}

/*
 * Holds one process-wide reader for the user's option values and answers questions about the
 * options under a fixed list of keys. A value is looked up through whichever reader is set at that
 * moment and is not cached here, so a change of reader takes effect on the next call.
 */
#include "platform/data/UserOptions.h"

#include "platform/data/Constants.h"

namespace {
struct Reader {
    const void *owner = nullptr;
    std::function<QString(const QString &)> read;
};

Reader &reader()
{
    // Made on first use, so a call during static initialisation still finds it constructed.
    static Reader r;
    return r;
}
} // namespace

namespace UserOptions {

const QStringList &keys()
{
    static const QStringList all = {
        KORVANEShowShotLookOnCameraLinesFlag,
        KORVANECamerasShareSlateHeadingFlag,
        KORVANEShowCameraBodyOnCameraLinesFlag,
        KORVANEShowActionNotesOnLinedScriptFlag,
        KORVANENumberDialogueFlag,
        KORVANEShowDialogueChangesOnLinedScriptFlag,
        KORVANEShowSceneNumbersOnReportsFlag,
        KORVANEShowShootDayOnReportsFlag,
        KORVANEIncludeUnitProgressReportsFlag,
        KORVANEClickAndFlickEnabledFlag,
        KORVANEDefaultTakeAsCompleteFlag,
        KORVANESubstituteEntireSpeechFlag,
        KORVANEHideClipNumbers,
        KORVANEUseStopWatchForTakeTimeFlag,
        KORVANEUseEditorDescriptionFlag,
        KORVANEProgressReportStyle,
        KORVANESlateNumberingMethod,
    };
    return all;
}

QString userValue(const QString &key)
{
    const Reader &r = reader();
    if (!r.read || !keys().contains(key))
        return QString(QLatin1String(""));
    return r.read(key);
}

bool isOn(const QString &key, const QString &value)
{
    if (key == KORVANEUseEditorDescriptionFlag)
        return value != QLatin1String("0");
    return value.toInt() != 0;
}

void setReader(const void *owner, std::function<QString(const QString &key)> read)
{
    // Any owner may replace the reader, but only the current owner can clear it: after A then B
    // set one, an empty reader from A leaves B's in place.
    Reader &r = reader();
    if (read)
        r = Reader{owner, std::move(read)};
    else if (r.owner == owner)
        r = Reader{};
}

} // namespace UserOptions

/*
 * Turns a shoot day's clips into two kinds of editor text, a quoted comma-separated log and a
 * tab-separated file with a heading block, and writes finished bytes to disk. retainDayClips
 * fills, sorts and numbers a list that either formatter can take. The CSV prints the setup numbers
 * left on the rows, while the tab format relies on the order of the list to find the runs of one
 * take. Each format cleans its fields in its own way just before joining them into a row.
 */
#include "dailies/DailyExports.h"

#include "dailies/DailyExportLookups.h"
#include "platform/appkit/PdfMerger.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"

#include <cmath>
#include <stdexcept>

namespace DailyExports {

namespace {

// Text that is not a number converts to 0, so it counts as off, and so does any number other than
// 1.
bool settingIsOne(Production &production, const QString &key)
{
    return production.settingValueForKey(key).toLongLong() == 1;
}

// The time of day of a stored clip time: the text from its first blank on, the blank included.
QString timePart(const QString &stored)
{
    // For example "2000-01-02 09:30:00" gives " 09:30:00", and a text without a blank gives an
    // empty string.
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : stored.mid(blank);
}

// A value of one tab-separated field: tabs removed, and a line break (which would end the row) made a blank.
QString clipBinField(QString text)
{
    text.remove(QLatin1Char('\t'));
    // The pair goes first so that it becomes one blank; replaced singly, "\r\n" would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// Every field is quoted, needed or not, so commas and line breaks within a text stay inside their
// column. Quotes within the text are left to markInternalQuotes.
QString csvField(const QString &text)
{
    return QLatin1Char('"') + markInternalQuotes(text) + QLatin1Char('"');
}

} // namespace

void retainDayClips(Production &production, RecordList<CompleteClip> &list, const QString &stripBoardDayUUID,
                    bool byStartTime)
{
    production.retainCompleteClips(list, {.stripBoardDayUUID = stripBoardDayUUID});
    production.sortClipsForFaceSheet(list);
    // The numbers are worked out in face-sheet order whichever order the caller wants. Sorting by
    // start time first could change the list they are derived from, so that sort has to stay last.
    const QHash<QString, qint64> setups = ReportClipTexts::setupNumbers(list);
    // A clip missing from the table gets 0, the default of value().
    for (const auto &row : list)
        row->setupNumber = setups.value(row->completeClipUUID);
    if (byStartTime)
        sortByStartTime(list);
}

// The sort is stable, so clips with equal keys keep the order they came in, which after
// retainDayClips is the face-sheet order. A row without a clip is keyed by an empty text.
void sortByStartTime(RecordList<CompleteClip> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        const auto key = [](const CompleteClip &c) {
            return storedDateTimeFromText(c.clip ? c.clip->startDateTime() : QString()).sortKey();
        };
        return key(*a) < key(*b);
    });
}

QString editorLogCsv(Production &production, const RecordList<CompleteClip> &clips)
{
    Lookups look(production);
    // The scenes' numbers, read once for all the clips that name them.
    const ReportClipTexts::Lookups sceneNumbers(production);
    // Any non-zero value hides the numbers, unlike the flag below, which must be exactly 1. The
    // header and the rows both follow this choice: 13 columns when hidden, 14 otherwise.
    const bool hideClipNumbers = production.settingValueForKey(KORVANEHideClipNumbers).toLongLong() != 0;
    const bool editorDescription = settingIsOne(production, KORVANEUseEditorDescriptionFlag);
    QString text =
        hideClipNumbers
            ? QStringLiteral("Slate,Take,Take Status,Scenes,Description,Camera Roll,Sound Roll,Time,Lens,"
                             "Comments,Technical Comments, Effects Notes,Setup\n")
            : QStringLiteral("Slate,Take,Take Status,Scenes,Description,Camera Roll,Sound Roll,Time,Lens,"
                             "Comments,Technical Comments, Effects Notes,Clip,Setup\n");
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        const auto &clip = c.clip;
        const auto &setting = c.cameraSetting;
        const bool wild = ReportClipTexts::isWildTrack(c);
        const QString status = clip ? clip->clipStatus() : QString();
        QString description;
        const QString shotDescription = c.shot ? c.shot->description() : QString();
        // A wild track takes the shot's own description; other clips take one of the camera
        // setting's two texts, as the flag decides.
        if (!(setting ? setting->editorDescription() : QString()).isEmpty() || !shotDescription.isEmpty())
            description =
                wild      ? shotDescription
                : setting ? (editorDescription ? setting->editorDescription() : setting->shotDescription())
                          : QString();
        // The parts build on each other: a tail slate, the select title "Good" and the comment
        // "soft" give "Tail Sticks: Good-soft". Without a select it is "Tail Sticks: soft", and
        // without the tail slate "Good-soft".
        QString comments = clip && clip->tailSlate() ? QStringLiteral("Tail Sticks") : QString();
        const bool hasSelect = clip && !clip->selectTypeUUID().isEmpty();
        if (hasSelect)
            comments += (comments.isEmpty() ? QString() : QStringLiteral(": ")) +
                        titleOf(look.getSelectTypeForUUID(clip->selectTypeUUID()));
        if (clip && !clip->selectComments().isEmpty())
            comments +=
                hasSelect ? QStringLiteral("-") + clip->selectComments()
                          : (comments.isEmpty() ? QString() : QStringLiteral(": ")) + clip->selectComments();
        // The order must match the header above. Only Circle and Hold appear as a status; Ignore
        // shows up as "Cut" in place of the time. A missing camera roll is "n/a" for a wild track
        // and "?" otherwise. The recorded time loses its fraction, so 75.9 is formatted as 75.
        QStringList fields{
            c.shot ? c.shot->slates() : QString(),
            QString::number(c.take ? c.take->takeNumber() : 0),
            status == QLatin1String("Circle") || status == QLatin1String("Hold") ? status : QString(),
            ReportClipTexts::sceneNumbers(sceneNumbers, c),
            description,
            c.cameraRoll ? c.cameraRoll->rollNumber()
            : wild       ? QStringLiteral("n/a")
                         : QStringLiteral("?"),
            clip ? clip->soundRoll() : QString(),
            status == QLatin1String("Ignore")
                ? QStringLiteral("Cut")
                : stringWithMinSec(clip ? qint64(std::trunc(double(clip->recordedTime()))) : 0),
            setting ? setting->lens() : QString(),
            comments,
            clip ? clip->technicalComments() : QString(),
            setting ? setting->effectsNotes() : QString(),
        };
        // The clip number goes between the effects notes and the setup, where the longer header
        // has it. Quoting waits until all the fields are in, so these last two are covered as
        // well.
        if (!hideClipNumbers)
            fields << (clip ? clip->clipNumber() : QString());
        fields << QString::number(c.setupNumber);
        for (QString &field : fields)
            field = csvField(field);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString editorLogInFileFormat(Production &production, const RecordList<CompleteClip> &clips)
{
    Lookups look(production);
    QString text =
        QStringLiteral("Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nAUDIO_FORMAT\t48khz\nFPS\t29.97\n\n"
                       "Column\n"
                       "Name\tStart\tEnd\tScene\tTake\tKorvane Description\tKorvane Comments\tKorvane "
                       "CameraRoll\tKorvane SoundRoll\tKorvane Lens\tKorvane TechnicalComments\tKorvane "
                       "Filter\tKorvane FOrTStop\tKorvane FrameRate\tKorvane ShutterAngle\tKorvane "
                       "VFXIndicator\tKorvane VFXNotes\n\n"
                       "Data\n");
    // Episode numbers are added to scenes only when the production has at least two episodes.
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const bool editorDescription = settingIsOne(production, KORVANEUseEditorDescriptionFlag);
    // An empty key means the clip has no take camera setting; such clips are never folded
    // together.
    const auto runKey = [](const CompleteClip &c) {
        return c.takeCameraSetting ? c.takeCameraSetting->takeCameraSettingUUID() : QString();
    };
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CompleteClip &c = *clips.at(i);
        // Only neighbours are compared, so runs of one take must stand together in the list. Keys
        // A, A, A, B give two rows, at the first A and at B.
        if (i > 0 && runKey(c) == runKey(*clips.at(i - 1)) && !runKey(c).isEmpty())
            continue; // a later run, in its first run's comments
        const auto &clip = c.clip;
        const auto &setting = c.cameraSetting;
        const QString take = c.take ? c.take->displayTakeNumber() : QString();
        QString scenes;
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                scenes += episodeScene(look, *scene, withEpisodes, "%1 (%2)") + QLatin1Char(',');
        // A loop rather than a single chop, because trailing scenes with empty numbers leave
        // several commas: "12,," becomes "12".
        while (scenes.endsWith(QLatin1Char(',')))
            scenes.chop(1);
        QString comments = clip ? clip->selectComments() : QString();
        // Looks ahead over the same runs that the test at the top of the loop will skip, so the
        // two conditions must change together. With three runs, the heading is added once and the
        // second and third are listed; the first has its times in the Start and End columns.
        for (qsizetype j = i + 1;
             j < clips.size() && !runKey(c).isEmpty() && runKey(*clips.at(j)) == runKey(c); ++j) {
            if (j == i + 1)
                comments += QStringLiteral(" **MULTIPLE RUNS WITHIN THIS TAKE:");
            const auto &run = clips.at(j)->clip;
            if (!run)
                continue;
            // The timecode in decides for both ends of a folded run; without it, both come from
            // the stored times of day.
            if (!run->timecodeIn().isEmpty())
                comments += QStringLiteral(" FROM: %1 To: %2").arg(run->timecodeIn(), run->timecodeOut());
            else
                comments += QStringLiteral(" FROM: %1:01 To: %2:02")
                                .arg(timePart(run->startDateTime()), timePart(run->endDateTime()));
            if (!run->selectComments().isEmpty())
                comments += QStringLiteral(" - Comments: %1").arg(run->selectComments());
            if (!run->technicalComments().isEmpty())
                comments += QStringLiteral(" - Technical Comments: %1").arg(run->technicalComments());
        }
        // Here each end chooses for itself, so a clip with only a timecode in shows its stored
        // time of day as the end.
        const auto startOrEnd = [](const QString &timecode, const QString &moment) {
            return !timecode.isEmpty() ? timecode : timePart(moment);
        };
        // These 17 values follow the names in the Column block above, so a column must be added or
        // moved in both places. Whatever is missing leaves an empty text, or "?" for the camera
        // roll, and never drops a field. Slate 12A, take 3 is named "12A-3".
        const QStringList fields{
            QStringLiteral("%1-%2").arg(c.shot ? c.shot->slates() : QString(), take),
            clip ? startOrEnd(clip->timecodeIn(), clip->startDateTime()) : QString(),
            clip ? startOrEnd(clip->timecodeOut(), clip->endDateTime()) : QString(),
            scenes,
            take,
            setting ? (editorDescription ? setting->editorDescription() : setting->shotDescription())
                    : QString(),
            comments,
            c.cameraRoll ? c.cameraRoll->rollNumber() : QStringLiteral("?"),
            clip ? clip->soundRoll() : QString(),
            setting ? setting->lens() : QString(),
            clip ? clip->technicalComments() : QString(),
            setting ? setting->filter() : QString(),
            setting ? titleOf(look.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())) : QString(),
            setting ? titleOf(look.getFrameRateTypeForUUID(setting->frameRateTypeUUID())) : QString(),
            setting ? titleOf(look.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID())) : QString(),
            setting && setting->vFXFlag() ? QStringLiteral("X") : QString(),
            setting ? setting->vFXNotes() : QString(),
        };
        QStringList cleaned;
        // Cleaning comes after the comments are put together, so a tab or line break from any
        // folded run is caught too.
        for (const QString &field : fields)
            cleaned << clipBinField(field);
        text += cleaned.join(QLatin1Char('\t'));
        // Every row ends its line but the row of the list's last clip: a list ending in a later run keeps the
        // line feed of the row that run folded into.
        if (i + 1 < clips.size())
            text += QLatin1Char('\n');
    }
    return text;
}

// Failure is reported by exception, with the path and the reason in its text, so a normal return
// means the write succeeded.
void writeFile(const QString &path, const QByteArray &data)
{
    QString error;
    if (!PdfMerger::writeFileAtomically(path, data, &error))
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, error).toStdString());
}

} // namespace DailyExports

/*
 * Turns one built-in report into its files for a shoot day. writeReport picks the kind by the
 * report's number, fills a Writer with the name pieces and, for kinds split by episode, the day's
 * episodes, then calls one of the Writer's methods. These ask freePath for an unused name, have
 * the file written there and list the path in the report's fileNames when there was something to
 * report. Standard exceptions thrown during the writing become lines in run.failures, so later
 * files are still tried. reportsPath makes the day's folder and throws instead, as it has no Run
 * to note a failure in.
 */
#include "dailies/ReportFilesOfGroups.h"

#include "dailies/DailyExports.h"
#include "dailies/DailyReportFiles.h"
#include "dailies/MetadataUpload.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/util/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <stdexcept>

using namespace DailyReportFiles;

namespace ReportFilesOfGroups {

namespace {

QString safe(const QString &text)
{
    return stringByStrippingIllegalFileNameCharacters(text);
}

// "<plain pieces>" or "<plain pieces> REV 001", with the extension.
QString withRevision(const QStringList &pieces, qint64 version, const char *extension)
{
    // Three digits are the least width, not a limit: version 7 gives "REV 007" and version 1000
    // gives "REV 1000".
    QStringList all = pieces;
    if (version > 0)
        all << nameWord("REV") << QString::asprintf("%03lld", static_cast<long long>(version));
    return fileNameWithinLimit(all.join(QLatin1Char(' ')) + QLatin1String(extension));
}

// Lives for one writeReport call. It holds references to the run and the report, so both must
// outlive it, and its methods add their results directly to run.failures and report.fileNames.
struct Writer {
    Run &run;
    KorvaneReport &report;
    // Filled in by writeReport: the production's title, the reportShootDay text, the day's title
    // and the unit's title. The three titles have already been through safe(), so the methods join
    // them into names as they are.
    QString P, D, T, U;
    // Filled for reports 115, 116 and 127 to 129 and empty for the others. progress and pages loop
    // over it, so a day without episodes gives no file.
    QList<EpisodeOfDay> episodes;

    Production &production() const { return *run.production; }

    void fail(const QString &reason)
    {
        // Both texts go into one arg call, so a "%2" inside a report title stays as it is and is
        // not replaced by the reason.
        run.failures.append(QStringLiteral("%1: %2").arg(report.reportTitle(), reason));
    }

    // A PDF of one view under the first free name; its version is the revision number (or 0 with
    // `alwaysVersionZero`).
    void pdf(const char *kindId, const std::function<QString(qint64)> &name, Subject subject,
             bool alwaysVersionZero = false)
    {
        qint64 version = 0;
        const QString path = freePath(run.folder, name, &version);
        // The file name keeps its revision in either case; alwaysVersionZero changes just the
        // number handed to the report. The second file is still named "REV 001" but carries
        // version 0.
        subject.version = alwaysVersionZero ? 0 : version;
        // A false result leaves the path out of fileNames and notes no failure; an exception
        // leaves it out and notes the reason.
        try {
            if (writeReport(*kind(kindId), subject, path))
                report.fileNames.append(path);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    }

    // A PDF of one view named after its kind.
    void pdf(const char *kindId, Subject subject, bool alwaysVersionZero = false)
    {
        const QStringList pieces = namePieces(production(), *run.day, *kind(kindId));
        pdf(
            kindId, [pieces](qint64 v) { return withRevision(pieces, v, ".pdf"); }, subject,
            alwaysVersionZero);
    }

    Subject subject(const std::shared_ptr<Episode> &episode = nullptr,
                    const std::shared_ptr<StripBoardDay> &day = nullptr, bool otherUnits = false) const
    {
        // The version stays 0 here because it is not known until freePath has found a name; pdf
        // and pages set it afterwards. Without a day given, the run's own day is used.
        return {run.production, day ? day : run.day, 0, episode, otherUnits};
    }

    // The lunch or progress reports of every episode, with the other units' and all units' reports.
    void progress(const char *kindId, const char *word, bool withEpisode)
    {
        Production &p = production();
        // With the setting at 0 or not a number, the list of days stays empty, so the inner loop
        // does nothing and each episode gets just the report of this unit.
        const bool otherUnits = p.settingValueForKey(KORVANEIncludeUnitProgressReportsFlag).toLongLong() != 0;
        RecordList<StripBoardDay> days;
        if (otherUnits)
            p.retainStripBoardDaysAll(days);
        const auto board = p.getStripBoardForUUID(run.day->stripBoardUUID());
        for (const EpisodeOfDay &e : episodes) {
            const QString number = safe(e.episode->episodeNumber());
            const auto name = [&](const QString &dayTitle, const QString &last) {
                const QString production = P;
                // Captures by value because the function returned is used after dayTitle and last,
                // the parameters of this call, are gone. The local copy of P keeps `this` out of
                // the capture.
                return std::function<QString(qint64)>([=](qint64 v) {
                    QStringList pieces{production};
                    if (withEpisode)
                        pieces << QStringLiteral("Ep") << number;
                    pieces << nameWord(word) << dayTitle << last;
                    return withRevision(pieces, v, ".pdf");
                });
            };
            pdf(kindId, name(T, U), subject(e.episode));
            bool earlierUnit = false;
            for (const auto &other : days) {
                if (other->stripBoardDayUUID() == run.day->stripBoardDayUUID())
                    continue;
                const auto otherBoard = p.getStripBoardForUUID(other->stripBoardUUID());
                // Another day in the same report group gets a report of its own, named with that
                // day's title and unit, for the same episode.
                if (other->reportGroup() == run.day->reportGroup())
                    pdf(kindId,
                        name(safe(other->title()),
                             safe(p.titleForUnitUUID(otherBoard ? otherBoard->unitUUID() : QString()))),
                        subject(e.episode, other));
                // The combined report needs another unit's day with a lower group number. If this
                // day is in group 5, a day of a different unit in group 3 sets the flag, while one
                // in group 5 or 6 does not. Both boards must be found, or the units cannot be
                // compared.
                if (otherBoard && board && otherBoard->unitUUID() != board->unitUUID() &&
                    other->reportGroup().toLongLong() < run.day->reportGroup().toLongLong())
                    earlierUnit = true;
            }
            if (earlierUnit)
                pdf(kindId, name(T, nameWord("ALLUNITS")), subject(e.episode, nullptr, true));
        }
        p.releaseStripBoardDaysAlsoDeleting(days, false);
    }

    void xml(const char *word, void (*write)(Production &, const RecordList<CompleteClip> &, const QString &))
    {
        qint64 version = 0;
        const QString path = freePath(
            run.folder,
            [&](qint64 v) {
                return withRevision({P, nameWord(word), D}, v, ".xml");
            },
            &version);
        RecordList<CompleteClip> clips;
        DailyExports::retainDayClips(production(), clips, run.day->stripBoardDayUUID());
        // The writer runs even for a day without clips, but its path is then not listed, so upload
        // sees nothing to send.
        const bool any = !clips.isEmpty();
        try {
            write(production(), clips, path);
            if (any)
                report.fileNames.append(path);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
        // Stands after the catch so that the clips are also released when the writer has thrown a
        // standard exception.
        production().releaseCompleteClipsAlsoDeleting(clips, false);
    }

    // The SIM MetaBanq file of the day, written as 0107 writes it and sent to the metadata service when the
    // day has clips; nothing is attached. A failed upload is named.
    void upload()
    {
        // xml reports its result by appending to fileNames, so the list is saved, the new tail is
        // read and the list is put back. With two paths before and three after, mid(2) yields the
        // new one. An empty tail means no clips or a failure xml has already noted.
        const QStringList before = report.fileNames;
        xml("SIM Metabanq", DailyExports::writeSimMetabanqXmlFile);
        const QStringList written = report.fileNames.mid(before.size());
        report.fileNames = before;
        if (!written.isEmpty() && !MetadataUpload::uploadFile(written.front()))
            fail(QStringLiteral("The file could not be sent to the metadata service."));
    }

    void pages(const char *word, Pages kind)
    {
        // A single episode needs no number in the name. With several, "Ep" and the number tell the
        // files apart, instead of their becoming revisions of one another.
        const bool one = episodes.size() == 1;
        for (const EpisodeOfDay &e : episodes) {
            const QString number = safe(e.episode->episodeNumber());
            qint64 version = 0;
            const QString path = freePath(
                run.folder,
                [&](qint64 v) {
                    return one ? withRevision({P, nameWord(word), D}, v, ".pdf")
                               : withRevision({P, QStringLiteral("Ep"), number, nameWord(word), D}, v,
                                              ".pdf");
                },
                &version);
            try {
                Subject s = subject(e.episode);
                s.version = version;
                // A document without a page is no report: it is not filed or sent, and the run says why.
                if (writeFacingAndLined(s, e.scenes, kind, filedFacingAndLinedMargins, path) == 0) {
                    // The path was free when freePath chose it, so this removes what the writer
                    // may have left and not an earlier report. It also frees the name for the next
                    // run.
                    QFile::remove(path);
                    fail(nothingToFace(production(), *run.day, kind));
                    continue;
                }
                report.fileNames.append(path);
            } catch (const std::exception &error) {
                fail(QString::fromUtf8(error.what()));
            }
        }
    }
};

} // namespace

// Nothing is reserved: a second call before the file is written returns the same path. `name` must
// give a different name for each version, or the loop would not end once a name is taken.
QString freePath(const QString &folder, const std::function<QString(qint64)> &name, qint64 *version)
{
    qint64 v = 0;
    QString path = QDir(folder).filePath(name(v));
    // exists() follows a link and is false when its target is missing, so the link itself is
    // tested as well. With the plain name and "REV 001" taken, the loop stops at version 2.
    while (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        path = QDir(folder).filePath(name(++v));
    if (version)
        *version = v;
    return path;
}

QString reportsPath(const QString &masterDataFolder, Production &production, const StripBoardDay &day)
{
    if (masterDataFolder.isEmpty())
        throw std::runtime_error("There is no master data folder to keep the daily reports beside.");
    // cleanPath drops a trailing slash first; otherwise the "folder above" would be the master
    // data folder itself. "/jobs/Master/" becomes "/jobs/Master", whose parent is "/jobs".
    QDir above(QFileInfo(QDir::cleanPath(masterDataFolder)).absolutePath());
    // The day and unit titles are filled in by one arg call, so a percent sign in the day's title
    // is not taken for a placeholder. mkpath also succeeds when the folder is already there.
    const QString path = above.filePath(
        safe(production.title()) + QStringLiteral("/Daily Reports/") +
        safe(QStringLiteral("Day %1 - %2")
                 .arg(safe(day.title()),
                      safe(production.unitTitleForStripBoardDayUUID(day.stripBoardDayUUID())))));
    // Every piece is one safe name, so the folder stays below the one above the master data.
    if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(above.absolutePath()) + QLatin1Char('/')) ||
        !QDir().mkpath(path))
        throw std::runtime_error(("The reports folder " + path + " could not be made.").toStdString());
    return path;
}

void writeReport(Run &run, KorvaneReport &report)
{
    Production &p = *run.production;
    // Values follow the order of Writer's fields. U and the episodes start empty and are set just
    // below, before a method uses them.
    Writer w{run, report, safe(p.title()), reportShootDay(p, *run.day), safe(run.day->title()), {}, {}};
    const auto board = p.getStripBoardForUUID(run.day->stripBoardUUID());
    // The unit comes from the day's strip board; the day's own unit is the fallback when the board
    // is not found.
    w.U = safe(p.titleForUnitUUID(board ? board->unitUUID() : run.day->unitUUID()));
    // Text that is not a number gives 0, which falls to the default case and writes nothing.
    const int digits = BuiltInReports::digitsForUUID(report.korvaneReportUUID()).toInt();
    if ((digits >= 115 && digits <= 116) || (digits >= 127 && digits <= 129))
        w.episodes = episodesForDay(p, *run.day);
    switch (digits) {
    case 106:
        w.xml("EDITORLOG", DailyExports::writeEditorLogXmlFile);
        break;
    case 107:
        w.xml("SIM Metabanq", DailyExports::writeSimMetabanqXmlFile);
        break;
    case 108:
        w.xml("Technicolor", DailyExports::writeTechnicolorXmlFile);
        break;
    case 109:
        w.upload();
        break;
    case 115:
        w.progress("lunchReport", "LUNCHREPORT", false);
        break;
    case 116:
        w.progress("progressReport", "PROGRESSREPORT", true);
        break;
    case 117:
        w.pdf("editorLog", w.subject());
        break;
    case 118:
        w.pdf("editorLogByCameraRoll", w.subject());
        break;
    case 119:
        w.pdf("editorLogRed", w.subject());
        break;
    case 120:
        w.pdf("editorLogRedByCameraRoll", w.subject());
        break;
    case 121:
        w.pdf("detailedEditorLog", w.subject(), true);
        break;
    case 122:
        // The plain name leaves out the shoot day; D joins from version 1 on. A second file is
        // therefore named with P, the report word, D and "REV 001".
        w.pdf(
            "reportToEditor",
            [&](qint64 v) {
                return v == 0 ? withRevision({w.P, nameWord("REPORTTOEDITOR")}, 0, ".pdf")
                              : withRevision({w.P, nameWord("REPORTTOEDITOR"), w.D}, v, ".pdf");
            },
            w.subject());
        break;
    case 123:
        w.pdf("timecodeLog", w.subject());
        break;
    case 124:
        w.pdf("timecodeLogByCameraRoll", w.subject());
        break;
    case 125:
        w.pdf("timecodeLogPhotos", w.subject());
        break;
    case 126:
        w.pdf("timecodeLogPhotosByCameraRoll", w.subject());
        break;
    case 127:
        w.pages("FACINGANDLINEDSCRIPTREPORT", Pages::FacingAndLined);
        break;
    case 128:
        w.pages("FACINGPAGESONLY", Pages::FacingOnly);
        break;
    case 129:
        w.pages("LINEDSCRIPTPAGESONLY", Pages::LinedOnly);
        break;
    case 130:
        w.pdf("coverage", w.subject());
        break;
    case 131:
        w.pdf("vfxShots", w.subject());
        break;
    default:
        break; // produces nothing
    }
}

} // namespace ReportFilesOfGroups

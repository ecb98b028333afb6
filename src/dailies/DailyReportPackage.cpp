#include "dailies/DailyReportPackage.h"

#include "dailies/DailyExports.h"
#include "dailies/DailyReportFiles.h"
#include "dailies/SelectDailyReportsWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseCopy.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "reports/ReportFacingPage.h"
#include "ui/Alerts.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <optional>
#include <stdexcept>

using namespace DailyReportFiles;

namespace {

struct Run {
    const DailyReportPackage::Day &day;
    QString folder;
    SelectDailyReportsWindowController *sheet;
    DailyReportPackage::Result result;
    QString productionTitle;
    QString dayTitle;
    bool manyEpisodes = false;

    bool chosen(const char *setting) const
    {
        return day.production->settingValueForKey(QString::fromLatin1(setting)).toLongLong() != 0;
    }

    // A path for the file, or a failure of the item when the name would leave the folder.
    // The path of a file of the package in its folder; a name longer than a file system allows is shortened.
    QString path(const QString &whole)
    {
        const QString name = fileNameWithinLimit(whole);
        const QString path = DailyReportPackage::pathInFolder(folder, name);
        if (path.isEmpty())
            throw std::runtime_error(
                ("The file name " + name + " does not stay inside the folder.").toStdString());
        return path;
    }

    // The built-in report of the item under way.
    qint64 reportType = 0;
    // The title of the item under way, as the select sheet shows it.
    QString itemTitle;

    void written(const QString &path)
    {
        result.files.append(path);
        ProcessingReport record;
        record.reportType = reportType;
        record.fullPath = path;
        record.creationDate = QDateTime::currentDateTime();
        record.selected = true;
        result.reports.append(record);
    }

    // Runs one item under the label protocol; a failure is kept by the item's name and the run goes on.
    template <class Work> void item(const char *setting, Work work)
    {
        if (!chosen(setting))
            return;
        const SelectDailyReportsWindowController::Item *entry = nullptr;
        for (const auto &i : SelectDailyReportsWindowController::items())
            if (qstrcmp(i.setting, setting) == 0)
                entry = &i;
        if (!entry) {
            // A setting of no item of the list: nothing to make, said as the item's failure.
            result.failures.append(
                QStringLiteral("%1: not an item of the daily reports").arg(QString::fromLatin1(setting)));
            return;
        }
        reportType = entry->report;
        itemTitle = localized(QString::fromLatin1(entry->title));
        if (sheet)
            sheet->markItemStarted(entry->label);
        try {
            work();
        } catch (const std::exception &error) {
            result.failures.append(QStringLiteral("%1: %2").arg(localized(QString::fromLatin1(entry->title)),
                                                                QString::fromUtf8(error.what())));
        }
        if (sheet)
            sheet->markItemDone(entry->label);
    }

    // A report of one view under "<production> <word> <day>.pdf" (with the episode when asked).
    void report(const char *kindId, const char *word, const Subject &subject,
                const QString &episodeNumber = {})
    {
        const Kind *k = kind(kindId);
        const QString name =
            episodeNumber.isEmpty()
                ? QStringLiteral("%1 %2 %3.pdf").arg(productionTitle, nameWord(word), dayTitle)
                : QStringLiteral("%1 Ep %2 %3 %4.pdf")
                      .arg(productionTitle, stringByStrippingIllegalFileNameCharacters(episodeNumber),
                           nameWord(word), dayTitle);
        const QString file = path(name);
        QFile::remove(file);
        if (subject.dayClips)
            dayClips();
        if (writeReport(*k, subject, file))
            written(file);
        // Left out for the day's takes not marked complete: the user is told which and why.
        else if (const QString why = nothingToPrint(*subject.production, *subject.day); !why.isEmpty())
            result.leftOut.append(QStringLiteral("%1: %2").arg(itemTitle, why));
    }

    // The shoot day's reports, which share the day's clips read once for the run (read when the first report
    // that may use them is made).
    Subject subject() { return {day.production, day.day, 0, nullptr, false, &clips}; }

    // The lunch (1) or progress (2) reports of every episode, with the other units' and all units' reports.
    void progressReports(const char *kindId, const char *word, bool earlierUnitsCount)
    {
        Production &p = *day.production;
        const QString unitTitle = [&] {
            const auto unit = p.unitForStripBoardDayUUID(day.day->stripBoardDayUUID());
            return stringByStrippingIllegalFileNameCharacters(unit ? unit->title() : QString());
        }();
        const QString ownTitle = stringByStrippingIllegalFileNameCharacters(day.day->title());
        const bool otherUnits = p.settingValueForKey(KORVANEIncludeUnitProgressReportsFlag).toLongLong() != 0;
        const auto name = [&](const QString &episode, const QString &dayPart, const QString &last,
                              bool withEpisode) {
            return withEpisode
                       ? QStringLiteral("%1 Ep %2 %3 %4 %5.pdf")
                             .arg(productionTitle, stringByStrippingIllegalFileNameCharacters(episode),
                                  nameWord(word), dayPart, last)
                       : QStringLiteral("%1 %2 %3 %4.pdf")
                             .arg(productionTitle, nameWord(word), dayPart, last);
        };
        const Kind *k = kind(kindId);
        for (const EpisodeOfDay &e : episodesForDay(p, *day.day)) {
            const QString number = e.episode->episodeNumber();
            const auto write = [&](const QString &fileName, const Subject &s) {
                const QString file = path(fileName);
                QFile::remove(file);
                if (writeReport(*k, s, file))
                    written(file);
            };
            write(name(number, ownTitle, unitTitle, manyEpisodes),
                  {day.production, day.day, 0, e.episode, false});
            if (!otherUnits)
                continue;
            bool anotherUnit = false;
            const QString group = day.day->reportGroup();
            const auto ownUnit = p.unitForStripBoardDayUUID(day.day->stripBoardDayUUID());
            for (const auto &other : day.shootDays) {
                if (other->stripBoardDayUUID() == day.day->stripBoardDayUUID())
                    continue;
                if (other->reportGroup() == group) {
                    const auto unit = p.unitForStripBoardDayUUID(other->stripBoardDayUUID());
                    write(name(number, stringByStrippingIllegalFileNameCharacters(other->title()),
                               stringByStrippingIllegalFileNameCharacters(unit ? unit->title() : QString()),
                               manyEpisodes),
                          {day.production, other, 0, e.episode, false});
                    anotherUnit = true;
                } else if (earlierUnitsCount && other->reportGroup().toLongLong() < group.toLongLong()) {
                    const auto unit = p.unitForStripBoardDayUUID(other->stripBoardDayUUID());
                    anotherUnit = anotherUnit || (unit && ownUnit && unit->unitUUID() != ownUnit->unitUUID());
                }
            }
            if (anotherUnit)
                write(name(number, ownTitle, nameWord("ALLUNITS"), manyEpisodes || earlierUnitsCount),
                      {day.production, day.day, 0, e.episode, true});
        }
    }

    // The day's clips in face-sheet order with their setup numbers, read once for every export of the run and
    // given back when the run ends.
    RecordList<CompleteClip> clips;
    bool clipsRead = false;

    const RecordList<CompleteClip> &dayClips()
    {
        if (!clipsRead) {
            DailyExports::retainDayClips(*day.production, clips, day.day->stripBoardDayUUID());
            clipsRead = true;
        }
        return clips;
    }

    // The day's scenes and their clips for every facing page of the run, read when the first is made.
    std::optional<DayFacingClips> facing;

    const DayFacingClips &facingClips()
    {
        if (!facing)
            facing.emplace(day.production, *day.day);
        return *facing;
    }

    void xml(const char *word, void (*write)(Production &, const RecordList<CompleteClip> &, const QString &))
    {
        const QString file =
            path(QStringLiteral("%1 %2 %3.xml").arg(productionTitle, nameWord(word), dayTitle));
        QFile::remove(file);
        if (dayClips().isEmpty())
            return;
        write(*day.production, dayClips(), file);
        written(file);
    }

    void pages(const char *word, Pages kind)
    {
        for (const EpisodeOfDay &e : episodesForDay(*day.production, *day.day)) {
            const QString name =
                manyEpisodes
                    ? QStringLiteral("%1 Ep %2 %3 %4.pdf")
                          .arg(productionTitle,
                               stringByStrippingIllegalFileNameCharacters(e.episode->episodeNumber()),
                               nameWord(word), dayTitle)
                    : QStringLiteral("%1 %2 %3.pdf").arg(productionTitle, nameWord(word), dayTitle);
            const QString file = path(name);
            QFile::remove(file);
            Subject s{day.production, day.day, 0, e.episode, false};
            if (kind != Pages::LinedOnly)
                s.facingClips = &facingClips();
            // A document without a page is no report: it is not kept, and the run says why.
            if (writeFacingAndLined(s, e.scenes, kind, filedFacingAndLinedMargins, file) > 0) {
                written(file);
                continue;
            }
            QFile::remove(file);
            result.leftOut.append(
                QStringLiteral("%1: %2").arg(itemTitle, nothingToFace(*day.production, *day.day, kind)));
        }
    }
};

} // namespace

QString DailyReportPackage::pathInFolder(const QString &folder, const QString &name)
{
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (name.contains(QLatin1Char('/')) || QFileInfo(path).absolutePath() != base ||
        QFileInfo(path).fileName() != name)
        return {};
    return path;
}

DailyReportPackage::Result DailyReportPackage::produce(const Day &day, const QString &folder,
                                                       SelectDailyReportsWindowController *sheet)
{
    Production &p = *day.production;
    // The package's reports measure many of the same texts: what they measure is kept until it is made.
    const ReportMeasuresScope measures;
    // Its reports and exports read the day's rows again and again: each page of the file is read from the
    // disk once for the package.
    const WidePageCache wide(*p.database());
    // Its many small reads share one read of the file: each no longer takes and gives back the file's lock
    // and looks again whether the file changed. The package reads only; it holds the file's read lock for
    // as long as it is made (the program writes to the file from this thread only).
    Transaction reading(p.database());
    Run run{day, folder, sheet, {}, productionTitle(p), reportShootDay(p, *day.day), p.totalEpisodes() >= 2};
    run.result.folder = folder;
    const Subject subject = run.subject();
    run.item("KORVANEDRLunchReportFlag", [&] { run.progressReports("lunchReport", "LUNCHREPORT", false); });
    run.item("KORVANEDRProgressReportFlag",
             [&] { run.progressReports("progressReport", "PROGRESSREPORT", true); });
    run.item("KORVANEDREditorLogOrderShotFlag", [&] { run.report("editorLog", "EDITORLOG", subject); });
    run.item("KORVANEDRVFXFlag", [&] { run.report("vfxShots", "VFX SHOTS", subject); });
    run.item("KORVANEDREditorLogCameraRollFlag",
             [&] { run.report("editorLogByCameraRoll", "EDITORLOGBYCAMERAROLL", subject); });
    run.item("KORVANEDREditorLogRedOrderShotFlag",
             [&] { run.report("editorLogRed", "EDITORLOGRED", subject); });
    run.item("KORVANEDREditorLogRedCameraRollFlag",
             [&] { run.report("editorLogRedByCameraRoll", "EDITORLOGREDBYCAMERAROLL", subject); });
    run.item("KORVANEDREditorLogXMLFlag", [&] { run.xml("EDITORLOG", DailyExports::writeEditorLogXmlFile); });
    run.item("KORVANEDRSIMMMetaBanqFlag",
             [&] { run.xml("SIM Metabanq", DailyExports::writeSimMetabanqXmlFile); });
    run.item("KORVANEDREditorReportFlag", [&] {
        for (const EpisodeOfDay &e : episodesForDay(p, *day.day))
            run.report("reportToEditor", "REPORTTOEDITOR", {day.production, day.day, 0, e.episode, false},
                       run.manyEpisodes ? e.episode->episodeNumber() : QString());
    });
    run.item("KORVANEDRTimeCodeOrderShotFlag", [&] { run.report("timecodeLog", "TIMECODELOG", subject); });
    run.item("KORVANEDRTimeCodeCameraRollFlag",
             [&] { run.report("timecodeLogByCameraRoll", "TIMECODELOGBYCAMERAROLL", subject); });
    run.item("KORVANEDRTimeCodePhotosOrderShotFlag",
             [&] { run.report("timecodeLogPhotos", "TIMECODELOGPHOTOS", subject); });
    run.item("KORVANEDRTimeCodePhotosCameraRollFlag",
             [&] { run.report("timecodeLogPhotosByCameraRoll", "TIMECODELOGPHOTOSBYCAMERAROLL", subject); });
    run.item("KORVANEDRFacingLinedScriptFlag",
             [&] { run.pages("FACINGANDLINEDSCRIPTREPORT", Pages::FacingAndLined); });
    run.item("KORVANEDRFacingPagesFlag", [&] { run.pages("FACINGPAGESONLY", Pages::FacingOnly); });
    run.item("KORVANEDRLinedScriptFlag", [&] { run.pages("LINEDSCRIPTPAGESONLY", Pages::LinedOnly); });
    run.item("KORVANEDRCoverageFlag", [&] { run.report("coverage", "COVERAGE", subject); });
    run.item("KORVANEDRClipBinFileFlag", [&] {
        const QString file = run.path(
            QStringLiteral("%1 %2 %3.txt").arg(run.productionTitle, nameWord("CLIPBIN"), run.dayTitle));
        QFile::remove(file);
        RecordList<CompleteClip> byStart = run.dayClips();
        DailyExports::sortByStartTime(byStart);
        const QString text = byStart.isEmpty() ? QString() : DailyExports::editorLogInFileFormat(p, byStart);
        if (text.isEmpty())
            return;
        DailyExports::writeFile(file, text.toUtf8());
        run.written(file);
    });
    run.item("KORVANEDRBackupFileFlag", [&] {
        // A consistent copy of the open production, taken with SQLite's backup.
        const QString name = QFileInfo(day.productionFilePath).completeBaseName() +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
                             QStringLiteral(".korvaneqx");
        const QString file = run.path(stringByStrippingIllegalFileNameCharacters(name));
        copyDatabaseToFile(*p.database(), file);
        run.written(file);
    });
    p.releaseCompleteClipsAlsoDeleting(run.clips, false);
    reading.commit();
    return run.result;
}

DailyReportPackage::Result DailyReportPackage::run(const Day &day)
{
    Result result;
    // The controller goes when its window closes (deleted later).
    QPointer<SelectDailyReportsWindowController> sheet = new SelectDailyReportsWindowController(
        QStringLiteral("SelectDailyReportsWindowController"), day.production);
    const int code = sheet->runModal();
    if (code == 0 || !sheet) {
        if (sheet)
            sheet->close();
        return result;
    }
    QString folder;
    if (code == 1) {
        const PanelResult chosen = ModalRunner::current().folderPanel(
            localized(QStringLiteral("SAVEREPORTSSELECTLOCATION")), QStringLiteral("DailyReports.txt"),
            QFileInfo(day.productionFilePath).absolutePath());
        if (!chosen.accepted || chosen.path().isEmpty()) {
            sheet->close();
            return result;
        }
        // Only the folder of the chosen place counts; no file of the typed name is written.
        folder = QFileInfo(chosen.path()).absolutePath();
    } else {
        // A folder of this run's own, so that the e-mail attaches this run's files only; it stands in the
        // user's own temporary folder, where no one else can make it first or look into it.
        folder = QDir(usersTemporaryFolder())
                     .filePath(
                         QStringLiteral("%1 %2 %3")
                             .arg(productionTitle(*day.production), reportShootDay(*day.production, *day.day),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))));
        QDir().mkpath(folder);
    }
    sheet->window()->show();
    result = produce(day, folder, sheet);

    QString message;
    if (code == 2) {
        Production &p = *day.production;
        MailMessage mail;
        RecordList<Participant> participants;
        p.retainParticipantsAll(participants);
        QStringList withoutAddress;
        for (const auto &participant : participants) {
            if (participant->emailAddress().trimmed().isEmpty())
                withoutAddress << participant->fullName();
            else
                mail.addRecipient(participant->emailAddress(), participant->fullName());
        }
        p.releaseParticipantsAlsoDeleting(participants, false);
        const auto board = p.getStripBoardForUUID(day.day->stripBoardUUID());
        const auto user = p.currentUser();
        mail.subject = QStringLiteral("%1 - Reports").arg(p.title());
        mail.body =
            QStringLiteral("%1\nReports for Shoot Day: %2-%3")
                .arg(p.title(), day.day->title(), board ? p.titleForUnitUUID(board->unitUUID()) : QString()) +
            QStringLiteral("\n\n%1").arg(user ? user->fullName() : QString()) +
            QStringLiteral(", %1\n\n").arg(user ? user->titleInFirstUnitFound() : QString());
        mail.attachments = result.files;
        result.mailed = MailHandOff::send(mail);
        message = result.mailed
                      ? localized(QStringLiteral("The email is ready to send."))
                      : localized(QStringLiteral("No mail program could be started. The reports were "
                                                 "written to %1."))
                            .arg(QDir::toNativeSeparators(folder));
        if (!withoutAddress.isEmpty())
            message += QLatin1Char('\n') + localized(QStringLiteral("Not addressed (no e-mail address): %1"))
                                               .arg(withoutAddress.join(QStringLiteral(", ")));
    }
    if (!result.leftOut.isEmpty())
        message += (message.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                   localized(QStringLiteral("These items were left out, having nothing to print:")) +
                   QLatin1Char('\n') + result.leftOut.join(QLatin1Char('\n'));
    if (!result.failures.isEmpty())
        message += (message.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                   localized(QStringLiteral("These items could not be produced:")) + QLatin1Char('\n') +
                   result.failures.join(QLatin1Char('\n'));
    if (sheet)
        sheet->close();
    if (!message.isEmpty())
        Alerts::messageOnly(localized(QStringLiteral("Reports")), message);
    return result;
}

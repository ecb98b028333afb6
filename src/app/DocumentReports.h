#pragma once

// The report commands of a production file: the printed breakdowns and their export, the log and list
// reports, the full script's PDF files, the text exports and the paperwork of the shoot-day window's
// selected day. The document owns one and keeps the file, the database and the windows they print from.

#include "platform/data/Record.h"
#include "ui/ProductionDocumentReports.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class Character;
class Department;
class Document;
class Production;
class QObject;
class QWidget;
class ScriptRevision;
class ShootDaysViewController;
class StripBoardDay;

class DocumentReports : public ProductionDocumentReports {
public:
    explicit DocumentReports(Document &document);
    ~DocumentReports() override;

    // ---- log and list reports (DocumentLogReports.cpp) ----
    // Prints the editor's log by scene of the episode in use after the print panel; the report's paper and
    // margins stay on the shared page set-up.
    // menuRFullEditorsLogByScene:
    void menuRFullEditorsLogByScene(QObject *sender = nullptr);
    // Prints the camera rolls after the print panel: the roll selected in an open camera-roll window (the
    // window met last decides, each brought to the front), else every roll.
    // menuRCameraRolls:
    void menuRCameraRolls(QObject *sender = nullptr);
    // Prints every completed clip by sound roll after the print panel.
    // menuRSoundRolls:
    void menuRSoundRolls(QObject *sender = nullptr);
    // Prints every completed clip of the wild tracks after the print panel.
    // menuRWildTracks:
    void menuRWildTracks(QObject *sender = nullptr);
    // The progress report (the partial progress report) of the day shown in the shoot-day window, as the
    // window's own command prints it; without a day shown, says how to choose one.
    void menuRDailyProgressReport(QObject *sender = nullptr);
    void menuRDailyPartialProgressReport(QObject *sender = nullptr);
    // Prints the clip-number editor's log of the day shown in the shoot-day window after the print panel, in
    // the sort order of the item's tag (1 face-sheet order, 2 by camera roll).
    // menuRDailyEditorLogRed:
    void menuRDailyEditorLogRed(QObject *sender = nullptr);
    // Prints the timing of the newest script revision of the episode in use after the print panel.
    // menuRTiming:
    void menuRTiming(QObject *sender = nullptr);
    // Prints the report to the editor of the episode in use after the print panel.
    // menuREditorReport:
    void menuREditorReport(QObject *sender = nullptr);
    // The production's wrap reports folder: the master data folder, the production title made safe as a file
    // name, "Wrap Reports". Made when missing; throws std::runtime_error when it cannot be made.
    // wrapReportsPath
    QString wrapReportsPath();
    // Writes the coverage of every scene of the episode in use that has photos of kept takes into the wrap
    // reports folder, then says how many files it wrote (or that no scene qualified) and where, naming any
    // scene whose file could not be written.
    // menuFullCoverage:
    void menuFullCoverage(QObject *sender = nullptr);
    // The whole script of the episode in use as PDF files in a folder the user chooses, by the sender's tag:
    // 2001 the facing and lined pages interleaved, 2002 the plain script in one file, 2003 the facing pages,
    // 2004 the lined pages, each of the last three in files of about forty script pages. A page that fails
    // stops the run with the Error alert and writes no file of its own. The files written, in order.
    // menuRFullFacingAndLinedScript:
    QStringList menuRFullFacingAndLinedScript(QObject *sender);
    // The script pages (from, to) of each file of a run over `pages` pages.
    static QList<std::pair<int, int>> fullScriptFileRanges(int pages);

    // ---- bdreports: the printed breakdowns and the breakdown export (DocumentBreakdownReports.cpp) ----
    // menuRBreakdown: the breakdown of the revision in use: report type = tag / 100, sort order = tag % 100.
    void menuRBreakdown(QObject *sender);
    // questionsReport: the questions report (type 5), sort order = tag % 100.
    void questionsReport(QObject *sender);
    // characterBreakdownReportForCharacter: / characterOwedScenesReport: the character's element breakdown
    // and owed scenes, sent by the characters list and the character window.
    void characterBreakdownReportForCharacter(const std::shared_ptr<Character> &character) override;
    void characterOwedScenesReport(const std::shared_ptr<Character> &character) override;
    // menuRBreakdownToExcel: the breakdown of the episode in use as CSV: tag 110 the long form, any other
    // the short form.
    void menuRBreakdownToExcel(QObject *sender);
    // The newest script revision of the episode in use (user default "QXLastSelectedEpisode%@"), or null.
    std::shared_ptr<ScriptRevision> scriptRevisionInUse();

    // Prints the element breakdown of the department after the print panel, modally for the document;
    // a cancelled panel prints nothing.
    // breakdownReportForDepartment:
    void breakdownReportForDepartment(std::shared_ptr<Department> department);
    // ---- the day's paperwork of the shoot-day window's selected day (DocumentDailyReports.cpp) ----
    // Enabled only while the shoot-day window has a day selected; each does nothing without one.
    // The day's package into a folder or one e-mail. menuRDailyReportsToFolder:
    void menuRDailyReportsToFolder(QObject *sender = nullptr);
    // Process Daily Reports: the reports of the ticked e-mailed groups, written into the day's reports
    // folder and mailed to each group. menuEmailDailyReports:
    void menuEmailDailyReports(QObject *sender = nullptr);
    // The day's editor's log as CSV, into a folder chosen with the panel. exportEditorLogToCSVFile:
    void exportEditorLogToCSVFile(QObject *sender = nullptr);
    // The day's clip-bin text, into a folder chosen with the panel. menuRClipBinFile:
    void menuRClipBinFile(QObject *sender = nullptr);
    // The day's SIM MetaBanq XML, into a folder chosen with the panel. menuRDailySIMMetabanqFile:
    void menuRDailySIMMetabanqFile(QObject *sender = nullptr);
    // The day's SIM MetaBanq XML sent to the metadata service, then whether it went.
    // menuRDaily5thKindXMLFile:
    void menuRDaily5thKindXMLFile(QObject *sender = nullptr);
    // The day's Technicolor XML with its folder of take photos, into a folder chosen with the panel.
    // menuRDailyTechnicolorXMLFile:
    void menuRDailyTechnicolorXMLFile(QObject *sender = nullptr);
    // The episode's script as a typed page in a plain text file. menuRWFullScriptAsText:
    void menuRWFullScriptAsText(QObject *sender = nullptr);
    // The included scenes of the scene list with their script days, as comma-separated text.
    // exportSceneChronology:
    void exportSceneChronology(QObject *sender = nullptr);
    // The day's detailed editor's log after the print panel. mnuRDetailedEditorLog:
    void mnuRDetailedEditorLog(QObject *sender = nullptr);
    // The day's single reports after the print panel: the editor's log (tag 1 shot order, 2 camera-roll
    // order), the timecode log (tags 1 to 4), the coverage and the VFX shots.
    void menuRDailyEditorLog(QObject *sender = nullptr);
    void menuRDailyTimecodeLog(QObject *sender = nullptr) override;
    void menuRDailyCoverage(QObject *sender = nullptr);
    void vfxShotsReport(QObject *sender = nullptr);
    // The facing pages and lined script of the day (tag 1 both, 2 facing pages, 3 lined pages), one PDF per
    // episode, opened. menuRDailyFacingAndLinedScriptReport:
    void menuRDailyFacingAndLinedScriptReport(QObject *sender = nullptr);
    // The selected day of the open shoot-day window and the days it lists, or null.
    std::shared_ptr<StripBoardDay>
    shootDayWindowSelectedDay(RecordList<StripBoardDay> *shootDays = nullptr) const;
    // The window of the shoot-day window that shows a day, which the day's reports are sheets of; null
    // when none does.
    QWidget *shootDayWindow() const;

private:
    // The shoot-day window showing a day, or null.
    ShootDaysViewController *shootDaysShowingADay() const;
    // The same, or null after telling the user how to choose a day for the progress report of that title.
    ShootDaysViewController *shootDaysShowingADayForProgressReport(const QString &title) const;
    // The day the production's shoot-day window shows, or null (the window closed, or no day chosen).
    std::shared_ptr<StripBoardDay> shootDayShownInShootDaysWindow() const;
    std::shared_ptr<Production> currentProduction() const;

    Document &document_;
};

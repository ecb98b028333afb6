#pragma once

#include "reports/ClipLayoutLog.h"

#include <QHash>
#include <QStringList>

class DayFacingClips;
class Scene;
class ScriptPage;

inline const QString KORVANEDailyShotsOnlyOnFacingPagesFlag =
    QStringLiteral("KORVANEDailyShotsOnlyOnFacingPagesFlag");
inline const QString KORVANEOneSlatePerPageOnFacingPagesFlag =
    QStringLiteral("KORVANEOneSlatePerPageOnFacingPagesFlag");
inline const QString KORVANEKeepSlatesTogetherFlag = QStringLiteral("KORVANEKeepSlatesTogetherFlag");
inline const QString KORVANEIncludeRepresentativePhotosInFacingPages =
    QStringLiteral("KORVANEIncludeRepresentativePhotosInFacingPages");

// The facing page opposite one page of the lined script, its rows laid out from the layout of its built-in
// report: the takes whose camera's first line begins on the page (ReportFacingPage chooses them the same
// way), grouped by scene and by slate, with the shot's take photos above its takes. Each scene starts a page
// of its own, its number in the header's page and scene box; the rows carry their labels and no column
// headings are drawn. The same view prints a whole shoot day as the detailed editor's log, with the layout
// of the day's editor's log.
//
// One walk both counts and draws the pages, so the page count always equals the pages drawn and every row
// stands where it was counted. A slate that is kept together, or one slate per page, starts a new page only
// when the page already holds something; a row taller than what is left of an empty page goes on from page
// to page, split between its layout lines.
class ReportFacingPage3 : public ClipLayoutLog {
public:
    // initWithProduction:shootDay:scriptPage:sceneUUID:shotsIncluded:reportSettings:version:episodeUUID:
    // facingPagesOnly: (shotsIncluded as ReportFacingPage keeps it; null: nothing left out or recorded;
    // `dayClips` as ReportFacingPage takes them). `layoutReportUUID` names the built-in report whose layout
    // gives the rows when it is not the one of the day or the scene: the whole script's facing pages, which
    // have neither, print with the layout of the day's facing pages.
    ReportFacingPage3(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                      std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                      QStringList *shotsIncluded, std::shared_ptr<MasterReportSetting> reportSettings,
                      qint64 version, const QString &episodeUUID, bool facingPagesOnly,
                      const DayFacingClips *dayClips = nullptr, const QString &layoutReportUUID = QString());
    // initWithProduction:shootDay:version:sortOrder:reportSettings:
    ReportFacingPage3(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                      qint64 version, qint64 sortOrder, std::shared_ptr<MasterReportSetting> reportSettings);
    ~ReportFacingPage3() override;

    bool anyFacingPageItems() const { return anyFacingPageItems_; }
    void setAnyFacingPageItems(bool any) { anyFacingPageItems_ = any; }
    const RecordList<Scene> &scenesOnThisPage() const { return scenesOnThisPage_; }
    bool isDetailedEditorLog() const { return detailedEditorLog_; }

    // The built-in reports whose layouts give the rows.
    static QString reportUUIDForShootDay(bool facingPagesOnly);
    static QString sceneReportUUID() { return QStringLiteral("KORVANE0-0000-0214-94c3-4d5f896b19e9"); }

    // The scene number in the header of each page of the last full layout, from page 0.
    const QStringList &pageSceneNumbers() const { return pageSceneNumbers_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // One slate: a shot's takes in list order (indexes into the clip list), and the scene it prints under.
    struct Slate {
        QString shotUUID;
        QList<int> takes;
        int scene = -1;
        int photos = 0;
    };
    void gatherSlates();
    void addHeaderForPage(ReportLayoutPass &pass, int page, const QString &sceneNumber);

    std::shared_ptr<ScriptPage> scriptPage_;
    RecordList<Scene> scenesOnThisPage_;
    bool todaysShotsOnly_ = false;
    bool oneSlatePerPage_ = false;
    bool keepSlatesTogether_ = false;
    bool photosPrinted_ = false;
    bool detailedEditorLog_ = false;
    bool anyFacingPageItems_ = false;
    QList<Slate> slates_;
    QStringList pageSceneNumbers_;
    QString leftOutNote_; // the takes of the page's scenes left out, and why
};

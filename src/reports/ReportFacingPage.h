#pragma once

#include "reports/ReportPageFrame.h"

#include "platform/data/Record.h"

#include <QHash>
#include <QRectF>
#include <QStringList>
#include <memory>

class CompleteClip;
class Episode;
class Production;
class Scene;
class ScriptPage;
class ScriptRevision;
class StripBoardDay;

// The shoot day's scenes and the complete clips of their shots, of every day, read once for all the facing
// pages of one document (or of one day's package): each page takes copies of the rows of its own scenes, as
// it would read them alone. Gives back what it holds when it goes.
class DayFacingClips {
public:
    DayFacingClips(std::shared_ptr<Production> production, const StripBoardDay &day);
    ~DayFacingClips();
    DayFacingClips(const DayFacingClips &) = delete;
    DayFacingClips &operator=(const DayFacingClips &) = delete;

    // The scenes of the day's shots (retainScenesForShotsOnStripBoardDayUUID).
    const RecordList<Scene> &scenes() const { return scenes_; }
    // Appends held copies of the rows whose shot is in one of `scenes`, in the order they were read: the
    // complete clips, or with `notComplete` those of the clips not marked complete.
    void retainClipsOfScenes(RecordList<CompleteClip> &list, const RecordList<Scene> &scenes,
                             bool notComplete = false) const;

private:
    std::shared_ptr<Production> production_;
    RecordList<Scene> scenes_;
    // The day's rows read once, split: those of complete clips (and takes without a clip), and those of the
    // clips not marked complete, which the pages count as left out.
    RecordList<CompleteClip> clips_;
    RecordList<CompleteClip> notComplete_;
};

// The facing page bound opposite one page of the lined script: for the slates filmed on that page, one row
// per clip (slate and take, description, camera and sound roll, time, comments), the camera and VFX
// information under a row, an optional strip of take photos above each slate, and a legend of the marks a
// page uses. The same view prints a whole shoot day in this layout: the detailed editor's log, or the VFX
// shots report.
//
// A clip belongs on the facing page of the script page where the first line of its camera begins; a camera
// without a line on the first facing page of the run that shows one of its scenes. The pages of one run share
// `shotsIncluded`: each page passes over the shots and camera types printed before it and adds its own.
//
// Counting and drawing are one walk: what a row shows (its texts, whether its rolls are circled, whether its
// take number shows) follows from the page it stands on, so a page drawn alone equals the printed one. The
// working values (texts, block heights, which scene claims a shot) are the report's own; printing changes no
// record.
class ReportFacingPage : public ReportPageFrame {
public:
    // initWithProduction:shootDay:scriptPage:sceneUUID:shotsIncluded:version:printInfo:
    // `dayClips`, when given, are the shoot day's scenes and their clips read already.
    ReportFacingPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                     std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                     QStringList &shotsIncluded, qint64 version, const PrintInfo &printInfo,
                     const DayFacingClips *dayClips = nullptr);
    // initWithProduction:shootDay:version:sortOrder:printInfo:scriptRevision:vfxShotsOnly:
    ReportFacingPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                     qint64 version, qint64 sortOrder, const PrintInfo &printInfo,
                     std::shared_ptr<ScriptRevision> scriptRevision, bool vfxShotsOnly);
    ~ReportFacingPage() override;

    // The page holds at least one clip (the whole-day layout never sets it).
    bool anyFacingPageItems() const { return anyFacingPageItems_; }
    void setAnyFacingPageItems(bool any) { anyFacingPageItems_ = any; }

    const RecordList<CompleteClip> &facingPageItems() const { return items_; }
    const RecordList<Scene> &scenesOnThisPage() const { return scenes_; }

    // The key under which a run's shotsIncluded names a shot and a camera type.
    static QString shotsIncludedKey(const CompleteClip &clip);
    // The clips of the facing page opposite `scriptPage` (into `items`, face-sheet order) and the scenes on
    // the page (into `scenesOnPage`, by sort order): of the day's scenes, the one scene, or those of every
    // day's shots, the scenes on the page; of their clips (only the day's when `todaysShotsOnly`), those of
    // the cameras whose first line begins on the page, or that have no line, leaving out the shots and
    // camera types `shotsIncluded` names and adding those chosen (null: none left out, nothing added). With
    // `dayClips` (of `shootDay`), the day's scenes and their clips are taken from it rather than read.
    // `leftOut` (when given) is told how many take clips of those scenes are not marked complete, and so
    // not on the page, and the scenes' numbers.
    struct LeftOut {
        qint64 clips = 0;
        QStringList sceneNumbers;
        QStringList takes; // their names, as takesNotCompleteNames gives them
        // What a facing page says of them: empty when none are left out.
        QString note() const;
    };
    static void chooseFacingPageItems(Production &production, const std::shared_ptr<StripBoardDay> &shootDay,
                                      const std::shared_ptr<ScriptPage> &scriptPage, const QString &sceneUUID,
                                      const QString &episodeUUID, bool todaysShotsOnly,
                                      QStringList *shotsIncluded, RecordList<Scene> &scenesOnPage,
                                      RecordList<CompleteClip> &items,
                                      const DayFacingClips *dayClips = nullptr, LeftOut *leftOut = nullptr);
    // The take photos of a shot, and one row of them (from photo `first`, at most four) drawn at y from x:
    // each in a cell 135 wide, "%@ - %@" of the slate and the photo's take above the image, which keeps its
    // proportions inside 135 x 90.
    static int photoCountOfShot(Production &production, const QString &shotUUID);
    static void drawPhotoRow(ReportLayoutPass &pass, Production &production, const QString &shotUUID,
                             const QString &slates, int first, int count, qreal x, qreal y);
    // addPage:forScriptPage:sceneNumber:inRect: "Page: " with the script page's number and the page's place
    // among the pages ("12 (2 of 3)"), "Scene:" with the scene number, in the box at (x, y).
    static void addPageForScriptPage(ReportLayoutPass &pass, const QPointF &box, const QString &pageNumber,
                                     int page, int pages, const QString &sceneNumber);

    // determineRowHeight:previousDescription:previousCameraInfo:isFirstClipInShot:
    // The row's height; composes its description, comments, camera and VFX information.
    qreal determineRowHeight(const CompleteClip &clip, const QString &previousDescription,
                             bool isFirstClipInShot);
    // determineSlateHeightForScene:shot:facingPageItems:
    qreal determineSlateHeightForScene(const Scene &scene, const CompleteClip &first);

    // The texts of a row as its last measurement composed them.
    struct RowTexts {
        QString description;
        // What the row's description column prints, as it was measured: the slate's heading and the
        // description on the first row of a slate, the description (or nothing, when the row above of the
        // same camera shows it) on the others.
        QString descriptionShown;
        QString comments;
        QString cameraInfo;
        QString vfxInfo;
    };
    RowTexts rowTexts(const CompleteClip &clip) const { return texts_.value(clipKey(clip)); }

    // What the last walk placed on each page (for the callers that check a print).
    struct PlacedRow {
        QString completeClipUUID;
        QString takeLabel; // empty when the take cell was left out (the same take as the row above)
        qreal y = 0;
        qreal height = 0;
        bool rollCircled = false;
        bool soundRollCircled = false;
    };
    struct FacingPage {
        QString sceneNumber;
        QList<PlacedRow> rows;
        QString legend;
        QString leftOutNote; // on the last page: the takes of its scenes it leaves out, and why
    };
    // What the facing page says of the takes of its scenes it leaves out (empty when it leaves none out).
    const QString &leftOutNote() const { return leftOutNote_; }
    FacingPage facingPage(int page) const { return pages_.value(page); }

    // The column headings' band and the footer of page p.
    // rectForPageAndScene:
    QRectF rectForPageAndScene(int page) const;
    // rectForFooter:
    QRectF rectForFooter(int page) const;
    // The points a page holds for rows: H - T - B - 52 - 40 - 5.
    // How far the header's day block grew past its two lines: the headings and the rows move down by it.
    qreal blockGrowth() const;
    qint64 pageBudget() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Walk;

    void readOptions(const QString &key);
    bool option(int field) const;
    static QString clipKey(const CompleteClip &clip);
    bool qualifies(const CompleteClip &clip, const Scene &scene) const;
    void claimShots();
    QList<std::shared_ptr<CompleteClip>> rowsOfShot(const QString &shotUUID) const;
    // The first clip of each shot, in the clips' order: it stands for its slate.
    QList<std::shared_ptr<CompleteClip>> shotList() const;
    int photoCount(const QString &shotUUID) const;
    // The camera and VFX information's blocks under a row: the width their text wraps in, and its height.
    qreal blockWidth() const;
    qreal blockHeight(const QString &text) const;
    QString takeLabel(const CompleteClip &clip) const;

    // addHeaderForPage:inRect:scriptPageNumber:sceneNumber:
    void addHeaderForPage(ReportLayoutPass &pass, int page, const QString &sceneNumber);
    // addReportFooter:
    void addReportFooter(ReportLayoutPass &pass, int page);
    // The camera roll (x 215) or sound roll (x 245) cell of a row holding `number`.
    RollCell rollCellAt(const QString &number, qreal x, bool circled) const;
    // How deep a row must be for the roll numbers the walk prints on it: 0 for numbers that fit.
    qreal rollsHeight(const Walk &walk, const CompleteClip &clip) const;
    // drawRowBoxesAtY:height:startAtTake:
    void drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height, bool startAtTake) const;
    void drawPhotos(ReportLayoutPass &pass, const QString &shotUUID, int first, int count, qreal y) const;
    void drawRow(ReportLayoutPass &pass, Walk &walk, const CompleteClip &clip, qreal y, qreal height,
                 qreal offset, bool opening);

    std::shared_ptr<ScriptPage> scriptPage_;
    std::shared_ptr<ScriptRevision> scriptRevision_;
    RecordList<CompleteClip> items_;
    RecordList<Scene> scenes_;
    QStringList options_;
    bool anyFacingPageItems_ = false;
    bool showSceneNumbers_ = false;
    bool showShootDay_ = false;
    bool todaysShotsOnly_ = false;
    bool oneSlatePerPage_ = false;
    bool keepSlatesTogether_ = false;
    bool detailedEditorLog_ = false;
    bool vfxOnly_ = false;
    QString pickupTakeTypeUUID_;
    bool useEditorDescription_ = true;
    QString leftOutNote_;
    QHash<QString, QString> claims_;  // clip -> the scene it prints under
    QHash<QString, RowTexts> texts_;  // clip -> its texts
    QHash<QString, QString> labels_;  // clip -> its take label
    QHash<QString, int> photoCounts_; // shot -> its take photos
    QHash<int, FacingPage> pages_;
};

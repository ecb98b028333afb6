#pragma once

#include "platform/appkit/ReportView.h"
#include "platform/data/Record.h"
#include "reports/LinedScriptRun.h"

#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// (The records the page gathers are declared with the run, LinedScriptRun.h.)
class QPainter;
class ScriptPage;
class StripBoardDay;

// One page of the script as the script supervisor's book prints it: the page's text in Courier 11, and on a
// lined page the camera lines of every take that covers it, each headed by its slate, with the marks drawn
// on them, the action notes boxed in the left margin and the dialogue changes in the right one. A plain page
// (includeLinesAndNotes false) prints the text, the page number and the production title only.
//
// One script page can take several paper pages: when its lines and notes do not all fit beside the text, the
// text is printed again on a further paper page headed "12 (dup)" that carries the rest; when the text itself
// is taller than a paper page, the rest goes on a further page headed "12 (cont)".
//
// Counting and drawing are one walk (layout): what the walk carries from one paper page to the next (the text
// still to place, the lines still to draw, which notes are placed, the heading) is its own state, never a
// mark on a record, so a page drawn alone equals the printed one and printing changes nothing stored.
class ReportScriptPage : public PagedReportView {
public:
    // initWithProduction:shootDay:scriptPage:sceneUUID:includeLinesAndNotes:version:printInfo:forEpisodeUUID:
    // The scene, the shoot day, the version and the episode are accepted for the callers' sake: the page is
    // always of its own episode, and its lines of every shoot day. A print of many pages gives them what
    // the run of its episode read once (`run`, only read while the page is made); a page without it, or of
    // another episode, reads its own.
    ReportScriptPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                     std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                     bool includeLinesAndNotes, qint64 version, const PrintInfo &printInfo,
                     const QString &forEpisodeUUID, const LinedScriptRun *run = nullptr);
    ~ReportScriptPage() override;
    // Prints with the reads of its drawing sharing one read of the file.
    PrintedPages printPages(QPainter &painter, const std::function<bool(int page)> &wanted,
                            const std::function<bool()> &nextSheet, int counted = -1,
                            const std::function<bool()> &firstSheet = {}) override;

    // ---- what the page gathered ----
    const RecordList<Scene> &scenesOnThisPage() const { return scenesOnThisPage_; }
    // Every kept part of those scenes in page order, with the act parts made for the print.
    const QList<std::shared_ptr<ScriptPart>> &allScriptPartsForScenesOnThisPage() const { return allParts_; }
    // The kept parts of this script page.
    QList<std::shared_ptr<ScriptPart>> scriptPartsOnThisPage() const;
    // The scene of the page with that key, or null.
    std::shared_ptr<Scene> sceneForUUID(const QString &uuid) const;
    bool includesLinesAndNotes() const { return includeLinesAndNotes_; }
    // The camera lines gathered, by UUID, in shot and camera order.
    QStringList cameraLineUUIDs() const;
    // The gathered notes and changes, by UUID.
    QStringList actionNoteUUIDs() const;
    QStringList dialogueChangeUUIDs() const;

    // tempScriptPartID: one less than the smallest of 0 and the parts' identifiers read as numbers.
    static qint64 tempScriptPartID(const QList<std::shared_ptr<ScriptPart>> &parts);
    // scriptPartHeight: the part's height printed in Courier 11.
    double scriptPartHeight(const ScriptPart &part) const;
    // What every left edge is moved right by, so that a scene heading starts at least 110 points in.
    qreal leftShift() const { return shift_; }

    // The band of a paper page that holds camera lines: left edge, width and slots 20 points apart.
    struct Band {
        qreal left = 0;
        int width = 0;
        int slots = 0;
        // Where each slot's line stands, left to right; empty: left + 20 x slot.
        QList<qreal> at;
        qreal slotX(int slot) const { return slot < at.size() ? at.at(slot) : left + 20 * slot; }
    };
    static Band bandFor(bool actionNotesShown, bool dialogueChangesShown, qreal paperWidth);

    // ---- what the last walk placed, paper page by paper page (for the callers that check a print) ----
    struct PlacedPart {
        QString scriptPartUUID;
        QRectF rect;       // in the view: page p lies from p x H
        int firstLine = 0; // the first line of the part's text on this page (a part split between pages)
        int lineCount = 0;
    };
    struct PlacedLine {
        QString cameraLineUUID;
        int slot = -1;
        qreal lineAt = 0;
        qint64 zone = 0;
        qint64 top = -1;
        qint64 bottom = 10000;
        qreal startY = 0; // where its heading stands
        bool startsBeforeThisPage = false;
    };
    struct PaperPage {
        QString heading;
        QList<PlacedPart> parts;
        QList<PlacedLine> lines;
        QStringList actionNotes;     // placed (or passed over) on this page, by UUID
        QStringList dialogueChanges; // the same
        Band band;
    };
    // Paper page `page` (from 0) as the last walk laid it out; a page not laid out yet is laid out first.
    PaperPage paperPage(int page);
    // What the layout measured once for all its paper pages (the foot) goes with it.
    void invalidateLayout() override;

    // ---- the marks (y truncated to whole points; x as given; a mark leaves the painter's pen set to its
    // strokes' and no brush) ----
    // drawPointerAtY:lineAt:color:specificSpotCounter:drawSpecificSpot:
    static void drawPointer(QPainter &painter, float y, float x, const QColor &color, qint64 spot,
                            bool drawSpot);
    // drawEndLineAtY:lineAt:color:specificSpotCounter:drawSpecificSpot:
    static void drawEndLine(QPainter &painter, float y, float x, const QColor &color, qint64 spot,
                            bool drawSpot);
    // The take-numbered point marks by line type: 5 X axis, 6 take start, 7 take end, 11/12 eye line
    // left/right, 14/15 left/right hand, 16/17 left/right turn (drawXAxisAtY:... drawRightTurnAtY:...).
    static void drawPointMark(QPainter &painter, qint64 lineType, float y, float x, qint64 takeNumber,
                              const QColor &color, qint64 spot, bool drawSpot);
    // The spans by line type: 1 line, 2 squiggle, 3 line and squiggle, 13 wild track (drawLineFrom:to:...,
    // drawSquiggleFrom:to:..., drawLineSquiggleFrom:to:..., drawWildTrackFrom:to:...).
    static void drawSpan(QPainter &painter, qint64 lineType, float from, float to, float x,
                         const QColor &color, qint64 spot, bool drawSpot);
    // drawDontUseFrom:to:lineAt:forTakeNumber:color:specificSpotCounter:drawSpecificSpot:toSpecificSpotCounter:
    // drawSpecificSpot:
    static void drawDontUse(QPainter &painter, float from, float to, float x, qint64 takeNumber, qint64 spot,
                            bool drawSpot, qint64 toSpot, bool drawToSpot);
    // The zigzag of a squiggle from a to b (whole points): the sub-paths of its steps.
    static QList<QPolygonF> squigglePath(qreal x, qint64 a, qint64 b);
    // The two zigzags that outline a wild-track line's diamonds from a to b.
    static QList<QPolygonF> wildTrackPath(qreal x, qint64 a, qint64 b);

    // A text fitted by stepping the size down a point at a time from `start` until its Helvetica width is
    // within `width`, never below the smallest size that reads (a text too wide there wraps): the size and
    // the height of one line at it.
    static constexpr int kSmallestSize = 6;
    struct Fitted {
        int size = 0;
        qreal height = 0;
    };
    static Fitted fitText(const QString &text, int start, qreal width);

protected:
    void layout(ReportLayoutPass &pass) override;
    // Its headings name the script page, never a count of paper pages: it prints in one pass.
    bool numbersPagesOutOfCount() const override { return false; }

private:
    // A run of a part's lines still to be printed: from its first line on.
    struct Piece {
        int part = 0; // index in allParts_
        int firstLine = 0;
        int lineCount = -1; // -1: every line from firstLine on (a repeated page repeats what it printed)
        bool operator==(const Piece &) const = default;
    };
    // One placed run on the page being laid out.
    struct Placed {
        Piece piece;
        int lineCount = 0;
        QRectF rect;
        qreal pitch = 11; // from one line of its text to the next
    };
    // What the walk carries from one paper page to the next.
    struct WalkState {
        bool started = false;
        bool done = false;
        QList<Piece> toPlace; // the text of the next paper page
        QList<Piece> rest;    // the text after it, not printed yet
        QList<int> lines;     // camera lines still to draw on this script page's text
        std::vector<char> notePlaced;
        std::vector<char> changePlaced;
        // A note box taller than a page: where the next paper page carries on with it, wrapped afresh at
        // that page's own width.
        struct GoesOn {
            bool inText = false; // in the note's text, else in its slates and takes
            qsizetype at = 0;    // the character it carries on from
            bool operator==(const GoesOn &) const = default;
        };
        QHash<int, GoesOn> noteGoesOn;
        QHash<int, GoesOn> changeGoesOn; // the same for dialogue changes
        QString heading;
    };
    struct LinePart;
    struct Line;
    struct Note;
    struct LineOnPage;
    struct PageContext;

    // The gathering of the initialiser.
    void gatherParts(const LinedScriptRun *run);
    void gatherNotes(const LinedScriptRun *run);
    void gatherCameraLines(const LinedScriptRun *run);

    // The lines of a part's text as printed, each one line of Courier 11.
    const QStringList &textLines(int part) const;
    // Whether the page breaks the speech allParts_[part] in its dialogue, the rest going on under its
    // speaker's cue at the head of the next page (two side by side, each in its column): "(MORE)" then
    // stands at its foot.
    bool goesOnOverThePage(int part) const;
    qreal pieceHeight(const Piece &piece, int lineCount) const;
    qreal leftEdge(qint64 partType) const;
    // How far right a dialogue's cue line may print.
    qreal cueRight() const;
    // The index in allParts_ of the scene's last part that is not an act's, or -1.
    int lastPartOfScene(const QString &sceneUUID) const { return lastPartOfScene_.value(sceneUUID, -1); }

    // One paper page of the walk.
    void layoutPaperPage(ReportLayoutPass &pass, WalkState &state);
    // addScriptPartsToPage:partsThatFit:onPage:calcPagesOnly:
    QList<Placed> addScriptPartsToPage(QList<Piece> &parts, int page, bool pageIsFresh) const;
    // What the room between the paragraphs of a script page's text is scaled by so that all of it fits one
    // paper page, as it fits its page of the script: 1 when it fits as it stands.
    qreal fitScale(const QList<Piece> &parts) const;
    // The height of the text lines of parts[i] (and of the speech beside it), without the room around them.
    qreal textLinesHeight(const QList<Piece> &parts, qsizetype i) const;
    // The advance of parts[i] on a page: its height and the space after it (a pair of speeches side by
    // side takes the taller one's).
    float advanceOf(const QList<Piece> &parts, qsizetype i, qreal height) const;
    // addHeaderForScriptPage:onPage:
    void addHeaderForScriptPage(ReportLayoutPass &pass, const QString &heading, int page) const;
    // addProductionTitleOnPage:
    void addProductionTitleOnPage(ReportLayoutPass &pass, int page) const;
    QString productionTitleText() const;
    // The foot of a lined paper page holds, 20 points clear of the paper's edge, the production title
    // (wrapped as long as it needs) and above it a row of the camera key; the script's text ends above
    // both. The height of the title, and the room the text has between the header and the foot.
    qreal footTitleHeight() const;
    qreal textSpace() const;
    // The foot's height above its 20 clear points: the title and as many rows of the key as the page's
    // camera types may take.
    qreal footHeight() const;
    // A row of the camera key: 12 points high, rows 14 apart.
    static constexpr qreal kCameraKeyRow = 14;
    // redrawScriptParts:
    void redrawScriptParts(ReportLayoutPass &pass, const QList<Placed> &placed) const;
    // One text of the page's script as it is written: a line of a part in its box (one line high, the
    // part's width) aligned as given, or a scene's number in its box of 50 x 12.
    struct ScriptText {
        QRectF box;
        QString text;
        int alignment = 0;
        bool sceneNumber = false;
    };
    void forEachScriptText(const QList<Placed> &placed,
                           const std::function<void(const ScriptText &)> &text) const;
    static QFont scriptTextFont(const QList<Placed> &placed);
    // Where a text written from the top of `box` (its font's full height) has its glyphs: the box less an
    // eighth of its height at its top and foot, where only the tallest accents and descenders reach.
    static QRectF glyphBand(const QRectF &box);
    // Where the script's text and the page's header are written on the page being laid out: what a slate
    // heading must keep clear of. A scene's number takes room around it too, so that no heading stands
    // against it and reads as part of it. With `words`, each word of the text on its own (the room between
    // words left free), without the room around the numbers. The numbers' room is also put in `numbers`.
    // The band's slots that stand clear beside the page's text: left of the script's text, off its scene
    // numbers, inside the printable margin and, with action notes, right of room kept for their column;
    // 20 points apart where they stand clear, closer when the lines need more slots than that gives.
    // A scene number stands in the way only of the lines whose spans (top and bottom) run past it.
    Band bandClearOfText(const Band &band, const PageContext &page, bool actionNotesShown, int needed,
                         const QList<std::pair<qreal, qreal>> &spans) const;
    QList<QRectF> textInk(const PageContext &page, bool words = false,
                          QList<QRectF> *numbers = nullptr) const;
    // Where a spot letter goes: by the word at `spot` (or the nearest word of the text), on its line,
    // just before it or just after it, or as near as the line has room, over no ink of `taken`; the
    // words' baselines stand `baselineDrop` under their boxes' tops. The point its text is written at (its
    // baseline's start).
    QPointF spotLetterPlace(const QPointF &spot, const QString &text, const QList<QRectF> &words,
                            const QList<QRectF> &taken, qreal baselineDrop) const;
    // addCameraLines:withScenes:scriptPartsOnPage:allScriptPartsForScenesOnPage:onPage:calcPagesOnly:
    // actionNotes:dialogChanges:
    void addCameraLines(ReportLayoutPass &pass, PageContext &page, QList<int> &lines, bool notesLeft,
                        bool changesLeft);
    void placeLineTop(const PageContext &page, LineOnPage &line) const;
    void placeLineBottom(const PageContext &page, LineOnPage &line) const;
    static void alignZones(QList<QList<int>> &slots, const std::vector<LineOnPage> &lines);
    void drawCameraLines(ReportLayoutPass &pass, PageContext &page, const QList<QList<int>> &slots,
                         std::vector<LineOnPage> &lines) const;
    // The ink the headings were drawn with, added to `taken`.
    void drawSlateHeadings(QPainter &painter, const PageContext &page, const QList<QList<int>> &slots,
                           std::vector<LineOnPage> &lines, QList<QRectF> &taken) const;
    // The texts of one slate heading as its drawing writes them: each text's box (its lines centred in
    // the box's width, one under the other), the text and its size; and the rule under a shared heading.
    struct HeadingText {
        QRectF box;
        QString text;
        int size = 0;
        // Measured once, as it is made (headingText): its lines in the box's width and the width of
        // each, its font's line height and full height.
        QStringList lines;
        QList<qreal> widths;
        qreal line = 0;
        qreal height = 0;
    };
    static HeadingText headingText(const QRectF &box, const QString &text, int size);
    // From the top of its first line to the foot of its last.
    static qreal textHeight(const HeadingText &text);
    struct Heading {
        QList<HeadingText> texts;
        QList<QLineF> rules;
        // Where its ink lies, text by text and rule by rule.
        QList<QRectF> ink() const;
        Heading shifted(qreal dy) const;
    };
    // insertSlate:shotLookDescription:atY:lineAt:color:cameraTypeDescription:
    Heading slateHeading(const QString &slate, const QString &shotLook, float y, float x,
                         const QString &cameraType) const;
    // insertCombinedSlate:atY:fromX:toX:
    Heading combinedSlateHeading(const QString &slate, float y, float fromX, float toX) const;
    // insertShotLookCameraBodyUnderSlate:shotLookDescription:atY:lineAt:color:cameraTypeDescription:
    Heading shotLookCameraBodyUnderSlate(const QString &shotLook, float y, float x,
                                         const QString &cameraType) const;
    // In dark grey, leaving the painter's pen and font set to the heading's: the headings are drawn one
    // after another within the camera lines' saved state (drawCameraLines).
    static void drawHeading(QPainter &painter, const Heading &heading);
    static QColor headingGrey();
    void drawCameraKey(QPainter &painter, const QStringList &cameraTypes, int page) const;
    struct CameraKeyEntry {
        QString label;
        qreal labelWidth = 0;
        QColor fill;
    };
    // The camera key's rows of entries of these camera types, in their sort order.
    QList<QList<CameraKeyEntry>> cameraKeyRows(const QStringList &cameraTypes) const;
    QColor lineColor(const Line &line) const;
    // addActionNotes:scriptPartsOnPage:onPage:calcPagesOnly: and
    // addDialogueChanges:scriptPartsOnPage:onPage:calcPagesOnly:
    void addMarginNotes(ReportLayoutPass &pass, const PageContext &page, bool changes, QList<int> &offered,
                        WalkState &state, QStringList &placedUUIDs) const;

    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> shootDay_;
    std::shared_ptr<ScriptPage> scriptPage_;
    bool includeLinesAndNotes_;
    qint64 version_;
    std::shared_ptr<ScriptRevision> scriptRevision_;
    std::shared_ptr<Episode> episode_;
    QString watermark_;
    qint64 totalEpisodes_ = 0;
    LinedScriptSettings settings_;
    qreal shift_ = 0;
    qint64 actionWidth_ = 0;
    qint64 dialogueWidth_ = 0;
    qint64 headingWidth_ = 0;
    qint64 transitionWidth_ = 0;
    QHash<qint64, qreal> leftIndents_; // part type -> left indent of its format, in points

    RecordList<Scene> scenesOnThisPage_;
    // The current scenes of the episode just before and just after each scene on the page (null at an end).
    QHash<QString, std::pair<std::shared_ptr<Scene>, std::shared_ptr<Scene>>> neighbours_;
    QList<std::shared_ptr<ScriptPart>> allParts_;
    RecordList<ScriptPart> heldParts_;    // the stored parts, given back with the page
    QHash<QString, int> partIndex_;       // scriptPartUUID -> index in allParts_
    QList<int> pagePartIndexes_;          // the parts of this script page
    QHash<QString, int> lastPartOfScene_; // sceneUUID -> index in allParts_ of its last part not an act's
    mutable QHash<int, QStringList> textLines_;
    std::vector<Line> lines_;
    SceneCoverageList coverage_;      // the coverage of the page's scenes, which its lines' parts read
    std::vector<LinePart> lineParts_; // every line's parts, made at once
    QHash<QString, std::shared_ptr<CameraType>> cameraTypes_; // the lines' camera types, read once

    std::vector<Note> notes_;
    std::vector<Note> changes_;
    QHash<int, PaperPage> paperPages_;
    // The foot's heights, measured once a layout: they hang on the paper, the production's title and the
    // lines, none of which changes while the layout holds.
    mutable std::optional<qreal> footTitleHeight_;
    mutable std::optional<qreal> footHeight_;
};

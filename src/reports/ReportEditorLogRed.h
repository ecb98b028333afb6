#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <QStringList>
#include <memory>

class CompleteClip;
class StripBoardDayNote;

// The daily editor's log in its clip-number layout: for one shoot day, one boxed row per clip with its clip
// number, slate, take, description, camera and sound roll, time and comments, then the day's editor notes.
// Pages up to the last one with rows carry the column headings, the pages of notes after it a rule.
//
// One layout counts and draws: a row is as tall as its texts (the lens sizes it too, though it is not
// printed), a row or note taller than what is left of a page goes on over the next, split at a line, and the
// rolls already circled are state of the walk, so a page drawn alone is the page printed.
class ReportEditorLogRed : public ReportPageFrame {
public:
    // Sort orders: 1 face-sheet order, 2 by camera roll; any other keeps the order the clips come in.
    enum SortOrder { AsReturned = 0, ShotOrder = 1, CameraRollOrder = 2 };

    // initWithProduction:shootDay:version:sortOrder:printInfo:
    // Null when the day has neither clips nor editor notes.
    static std::unique_ptr<ReportEditorLogRed> forShootDay(std::shared_ptr<Production> production,
                                                           std::shared_ptr<StripBoardDay> shootDay,
                                                           qint64 version, qint64 sortOrder,
                                                           const PrintInfo &printInfo);
    ~ReportEditorLogRed() override;

    const RecordList<CompleteClip> &editorLog() const { return editorLog_; }
    const RecordList<StripBoardDayNote> &editorNotes() const { return editorNotes_; }
    // The take text a row prints: "3.2 PU" where one camera recorded the take in several clips, else the
    // take's display number; "*" after it for a VFX set-up.
    QString takeText(const CompleteClip &row) const;
    // determineRowHeight:
    qreal determineRowHeight(const CompleteClip &row) const;

    // The page body's height: what the frame leaves less 25 points.
    qreal pageBudget() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Walk;
    // A row measured: its wrapped texts and its height.
    struct Row;

    ReportEditorLogRed(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    Row measure(const CompleteClip &row) const;
    // addHeaderForPage:inRect:includeColumnHeaders:
    void addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders);
    // drawRowBoxesAtY:height:
    void drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height);
    // The camera roll or sound roll cell `c` of a row holding `text`.
    RollCell rollCellOf(int c, const QString &text, bool circled) const;
    // Marks which of the row's rolls are circled on it (those the walk has not circled yet) and grows the
    // row to hold their circles.
    void circleNewRolls(const Walk &walk, const CompleteClip &row, Row &measured) const;
    void drawRowCells(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row, const Row &measured,
                      qreal y);
    void drawMark(ReportLayoutPass &pass, const QRectF &rect, bool oval);
    void endRowsOfPage(ReportLayoutPass &pass, const Walk &walk);

    RecordList<CompleteClip> editorLog_;
    RecordList<StripBoardDayNote> editorNotes_;
    bool showSceneNumbers_ = false;
    // By completeClipUUID: the take texts and the texts of the two cells that wrap, composed once.
    QHash<QString, QString> takeTexts_;
    QHash<QString, QString> descriptions_;
    QHash<QString, QString> comments_;
};

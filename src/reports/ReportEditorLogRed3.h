#pragma once

#include "reports/BaseReport.h"
#include "reports/CompleteClipReportUtilities.h"

class CompleteClip;
class KorvaneReport;
class KorvaneReportStyle;
class KorvaneReportStyleField;
class StripBoardDay;
class StripBoardDayNote;

// The second editor's log of one shoot day, its rows laid out from the layout of its built-in report
// (sort order 1 face-sheet order, "KORVANE0-0000-0119-…"; 2 camera-roll order, "KORVANE0-0000-0120-…"):
// one row per complete clip (only the circled ones when the production says so), the clips of one setup
// sharing a setup number, then the day's public notes. A report without a layout prints its kind's built-in
// default layout. A row or a note taller than what is left of a page goes on the next; one taller than a
// whole page is split between its layout lines (a long value carried on), never cut.
class ReportEditorLogRed3 : public BaseReport {
public:
    // initWithProduction:reportSettings:shootDay:version:sortOrder:
    ReportEditorLogRed3(std::shared_ptr<Production> production,
                        std::shared_ptr<MasterReportSetting> reportSettings,
                        std::shared_ptr<StripBoardDay> shootDay, qint64 version, qint64 sortOrder);
    ~ReportEditorLogRed3() override;

    // The fixed report of a sort order; "" for another.
    static QString reportUUIDForSortOrder(qint64 sortOrder);
    const RecordList<CompleteClip> &completeClips() const { return completeClips_; }
    const RecordList<KorvaneReportStyleField> &reportStyleFields() const { return reportStyleFields_; }
    // The rows' places found by the last full layout (y in the view), in list order.
    const QList<QRectF> &rowRects() const { return rowRects_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    void addHeaderForPage(ReportLayoutPass &pass, int page);

    std::shared_ptr<KorvaneReport> korvaneReport_;
    std::shared_ptr<KorvaneReportStyle> korvaneReportStyle_;
    RecordList<KorvaneReportStyleField> reportStyleFields_;
    RecordList<CompleteClip> completeClips_;
    RecordList<StripBoardDayNote> editorNotes_;
    QStringList noteTexts_;
    QStringList noteColors_;
    qint64 version_ = 0;
    std::shared_ptr<StripBoardDay> shootDay_;
    std::unique_ptr<CompleteClipReportList> clipList_;
    QList<QRectF> rowRects_;
};

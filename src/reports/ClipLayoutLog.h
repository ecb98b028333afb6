#pragma once

#include "reports/BaseReport.h"
#include "reports/CompleteClipReportUtilities.h"

#include <QStringList>

class CompleteClip;
class KorvaneReport;
class KorvaneReportStyle;
class KorvaneReportStyleField;
class StripBoardDay;
class StripBoardDayNote;

// The logs whose rows are laid out from the layout of a built-in report: one row per complete clip, built,
// stretched and filled from the layout's take fields, then (for a shoot day) the day's editor notes. A
// report without a layout prints the built-in take-row layout (resources/), never empty rows. A row or a
// note taller than what is left of a page goes on the next; one taller than a whole page is split between
// its layout lines (a long value carried on), never cut. One walk both counts and draws, so the page count
// always equals the pages drawn, with the column headings on every page that holds rows.
class ClipLayoutLog : public BaseReport {
public:
    ~ClipLayoutLog() override;

    const RecordList<CompleteClip> &completeClips() const { return completeClips_; }
    const RecordList<KorvaneReportStyleField> &reportStyleFields() const { return reportStyleFields_; }
    // The rows' places found by the last full layout (y in the view), in list order.
    const QList<QRectF> &rowRects() const { return rowRects_; }

protected:
    ClipLayoutLog(std::shared_ptr<Production> production, std::shared_ptr<MasterReportSetting> reportSettings,
                  bool includeRevision, const QString &subHeading);

    // The built-in report of that key, its layout (a layout it names but the file no longer holds reads as
    // none) and the layout's fields, the built-in ones when it has none.
    void useReport(const QString &reportUUID);
    QString userTitle() const;
    // The day's clips in face-sheet order with their setup numbers, its editor notes, the circled-only rule
    // and the order of the sort order (1 face sheet, 2 camera roll).
    void gatherDay(std::shared_ptr<StripBoardDay> shootDay, qint64 sortOrder);
    // The rows are fixed: what each row compares with is the whole list.
    void listReady();
    void layout(ReportLayoutPass &pass) override;

    RecordList<CompleteClip> completeClips_;
    std::shared_ptr<StripBoardDay> shootDay_;

private:
    void addHeaderForPage(ReportLayoutPass &pass, int page);

    std::shared_ptr<KorvaneReport> korvaneReport_;
    std::shared_ptr<KorvaneReportStyle> korvaneReportStyle_;
    RecordList<KorvaneReportStyleField> reportStyleFields_;
    bool fieldsHeld_ = false;
    RecordList<StripBoardDayNote> editorNotes_;
    QStringList noteTexts_;
    QStringList noteColors_;
    std::unique_ptr<CompleteClipReportList> clipList_;
    QList<QRectF> rowRects_;
};

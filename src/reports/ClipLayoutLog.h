#pragma once

#include "reports/BaseReport.h"
#include "reports/CompleteClipReportUtilities.h"

#include <QStringList>

#include <functional>

#include <optional>
#include <vector>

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
    // No clip and no note to print: the commands print nothing then, as for the fixed-column logs.
    bool hasNothingToPrint() const { return completeClips_.isEmpty() && noteTexts_.isEmpty(); }

    // Places `row` where a walk stands (`y`, with `room` left on its page): on the next page when it does
    // not fit what is left of a page that holds something; a row taller than what is left of an empty page
    // goes on from page to page, split between its layout lines (a long value carried on), never cut.
    // `openPage()` begins the next page (setting y and room); `place(part)` draws a part at y and moves the
    // walk on by its height.
    static void flowLayoutRow(ReportLayoutRow row, const qreal &room, bool pageHasContent,
                              const std::function<void()> &openPage,
                              const std::function<void(ReportLayoutRow &)> &place);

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
    // The same without the editor notes.
    void gatherDayClips(std::shared_ptr<StripBoardDay> shootDay, qint64 sortOrder);
    // The rows are fixed: what each row compares with is the whole list.
    void listReady();
    void layout(ReportLayoutPass &pass) override;
    void invalidateLayout() override;
    // The row of clip `index` of the list, built from the layout and filled once per layout.
    const ReportLayoutRow &filledRow(int index);
    // "Day: " with the day and its unit, "Date:" with its date, at the top right of page `page`.
    void drawShootDayBox(ReportLayoutPass &pass, int page);
    // The day line of that block: its text, width and font, and how far it grew past its line.
    struct ShootDayBox {
        QString dayAndUnit;
        qreal width = 0;
        QFont font;
        qreal growth = 0;
    };
    ShootDayBox shootDayBox() const;
    qreal headerGrowth() const override;
    qreal headerBlockLeft() const override;

    RecordList<CompleteClip> completeClips_;
    std::shared_ptr<StripBoardDay> shootDay_;
    QList<QRectF> rowRects_;

    // The page's header, with the day box for a shoot day, and its footer.
    void furnishPage(ReportLayoutPass &pass, int page) override;

private:
    std::shared_ptr<KorvaneReport> korvaneReport_;
    std::shared_ptr<KorvaneReportStyle> korvaneReportStyle_;
    RecordList<KorvaneReportStyleField> reportStyleFields_;
    bool fieldsHeld_ = false;
    RecordList<StripBoardDayNote> editorNotes_;
    QStringList noteTexts_;
    QStringList noteColors_;
    std::unique_ptr<CompleteClipReportList> clipList_;
    // The layout built and stretched to the width, once per layout.
    std::optional<ReportLayoutRow> built_;
    // The filled rows of the last pass, in list order: the rows are fixed once the report is made, so a
    // drawing pass takes them as the counting pass filled them.
    std::vector<std::optional<ReportLayoutRow>> filledRows_;
};

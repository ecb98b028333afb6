#pragma once

#include "reports/ReportPageFrame.h"

#include <QStringList>

#include <memory>

class ScratchPad;

// One scratch pad printed: its free text split into pages, each under a header with the date, the
// production's title, the pad's topic and a rule, above the shared footer. The text is Helvetica 12 across
// the printable width; the first page takes up to H - T - B - 97 points of it, every later one
// H - T - B - 92. A page's text is cut after a whole line; the next page goes on from the next character
// that is not a line feed, so every character the writer typed is printed once.
class ReportScratchPadNotes : public ReportPageFrame {
public:
    // initWithProduction:scratchPad:printInfo:
    ReportScratchPadNotes(std::shared_ptr<Production> production, std::shared_ptr<ScratchPad> scratchPad,
                          const PrintInfo &printInfo);

    std::shared_ptr<ScratchPad> scratchPad() const { return scratchPad_; }
    // The text of each page, by page index, as the last pagination found it.
    QStringList pageTexts();
    // The body box of page p: (L, H x p + T + 57, W - L - R, H - T - B - 92 truncated).
    QRectF rectForBody(int page) const;
    // The rule's rectangle at y: (L, y, W - R, 3).
    QRectF rectForLine(qreal y) const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // The pagination pass: the text of every page.
    QStringList paginate() const;
    // How much deeper than their two 20-point lines the wrapped title and topic are.
    qreal titlesGrowth() const;
    void addHeaderForPage(ReportLayoutPass &pass, int page);

    std::shared_ptr<ScratchPad> scratchPad_;
    QFont bodyFont_;
};

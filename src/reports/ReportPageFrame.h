#pragma once

#include "platform/appkit/ReportView.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class Production;

// The page frame the printed reports share: paper-sized pages stacked one below the other (page p, from 0,
// covers y from p x H to (p + 1) x H), laid out by one routine that both counts and draws, and the footer of
// every page with the current user's line, the status badge and "Page %d of %ld".
class ReportPageFrame : public PagedReportView {
public:
    ReportPageFrame(std::shared_ptr<Production> production, const PrintInfo &printInfo);

    const std::shared_ptr<Production> &production() const { return production_; }

    // The header lines of page p: the report title (L, p x H + T, W - 2L, 20), the date at its left
    // (L, p x H + T, 100, 20), and the production title 20 below the report title.
    // rectForReportTitle:
    QRectF rectForReportTitle(int page) const;
    // rectForDate:
    QRectF rectForDate(int page) const;
    // rectForScreenPlayTitle:
    QRectF rectForScreenPlayTitle(int page) const;

    // The footer zone of page p: (L, (p + 1) x H - B - 30, W - 2L, 40).
    // rectForReportPageNumber:
    QRectF rectForReportPageNumber(int page) const;
    // Draws the footer of page p in `rect` (the footer zone) when the pass draws that page.
    // addReportPageNumber:forPage:
    void addReportPageNumber(ReportLayoutPass &pass, const QRectF &rect, int page);

    // The current user's line of the footer: title, then " * " and full name, then " * " and phone and
    // " * " and e-mail address, each of the last two only when not empty.
    QString footerUserLine() const;
    // The badge image's resource name for the user's status.
    static QString badgeImageName();

    // Text helpers: draw `text` in `rect` with the font and alignment when the pass draws that rectangle.
    static QFont helvetica(int size, bool bold = false);
    static QFont systemFont(int size);
    static void drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font,
                         int alignment);

private:
    std::shared_ptr<Production> production_;
};

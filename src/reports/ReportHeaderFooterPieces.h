#pragma once

#include "reports/ReportPageFrame.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

// The page pieces the element breakdown and a character's owed scenes share: on every page a header (date,
// production title and subtitle, the report title, a heavy rule) and a footer (the user's contact line, the
// status logo, "Page %d of %ld"), a rule across the printable width, and the walk's placing of wrapped text
// that breaks pages.
class ReportHeaderFooterPieces : public ReportPageFrame {
public:
    ReportHeaderFooterPieces(std::shared_ptr<Production> production, const PrintInfo &printInfo);

    QString reportTitle() const { return reportTitle_; }

    // totalHeaderHeight: 20 without a production, 55 with a subtitle, else 40.
    int totalHeaderHeight() const;
    // The top of page p's header: paper height x p + top margin.
    qreal headerTop(int page) const;

    // addHeaderForPage:inRect: (page from 0)
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    // addFooterForPage:inRect: (page from 0)
    void addFooterForPage(ReportLayoutPass &pass, int page);
    // drawHorizontalLineAt:inDirtyRect:lineWidth:
    void drawHorizontalLineAt(ReportLayoutPass &pass, qreal y, qreal lineWidth);

protected:
    // Where the walk stands: y on the view, r the room left on the page.
    struct Cursor {
        float y = 0;
        qreal r = 0;
    };

    // Places `text` at x, `width` wide, in `font` and `color`, taking its height and `gap` below it: whole
    // where it fits the room; on the next page (`newPage`) when it fits a page of `budget`; else split at
    // lines from where it stands over as many pages as it needs, so nothing runs past a page's foot.
    void flowText(ReportLayoutPass &pass, Cursor &cursor, const QString &text, const QFont &font, qreal x,
                  qreal width, qreal gap, const QColor &color, qreal budget,
                  const std::function<void()> &newPage);
    void drawWrapped(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font,
                     const QColor &color);

    QString reportTitle_;
};

#pragma once

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/ReportView.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <utility>

// The height of a line of LinesReport, in points.
inline constexpr qreal kLineHeight = 15.0;

// A report of numbered lines ("Line1", "Line2" ...) from the top margin down, breaking the page when a line
// would cross the bottom margin.
class LinesReport : public PagedReportView {
public:
    LinesReport(const PrintInfo &info, int lines) : PagedReportView(info), lines_(lines) {}

    // Where line `n` (from 1) lands: its page (from 0) and its top on that page.
    std::pair<int, qreal> place(int n) const
    {
        const PrintInfo &info = printInfo();
        const int perPage =
            int((paperSize().height() - info.topMargin() - info.bottomMargin()) / kLineHeight);
        return {(n - 1) / perPage, info.topMargin() + ((n - 1) % perPage) * kLineHeight};
    }

protected:
    void layout(ReportLayoutPass &pass) override
    {
        const PrintInfo &info = printInfo();
        qreal y = pass.pageTop() + info.topMargin();
        for (int n = 1; n <= lines_; ++n) {
            if (y + kLineHeight > pass.pageTop() + paperSize().height() - info.bottomMargin()) {
                pass.newPage();
                y = pass.pageTop() + info.topMargin();
            }
            const QRectF line(info.leftMargin(), y, printableWidth(), kLineHeight);
            if (pass.needsDrawing(line)) {
                QFont font(QStringLiteral("Helvetica"));
                font.setPixelSize(10);
                pass.painter()->setFont(font);
                pass.painter()->drawText(line, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Line%1").arg(n));
            }
            y += kLineHeight;
        }
    }

private:
    int lines_;
};

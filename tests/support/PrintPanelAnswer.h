#pragma once

#include "platform/appkit/PrintInfo.h"
#include "support/ScriptedModalRunner.h"

#include <QMarginsF>
#include <QPageRanges>
#include <QPrinter>
#include <QString>
#include <gtest/gtest.h>

// Answers the next print panel as a user who prints to the PDF file at `path`, choosing the pages in `ranges`
// (all when empty), after checking that the panel was shown `pageCount` pages (any count when negative).
// With `marginsSeen`, notes the margins of the shared page set-up (left, top, right, bottom) as the panel
// found them; with `windowSeen`, the window the panel is a sheet of. A request that is not a print panel is
// answered 0.
inline void answerPrintPanelToFile(const QString &path, int pageCount = -1, const QPageRanges &ranges = {},
                                   QMarginsF *marginsSeen = nullptr, QObject **windowSeen = nullptr)
{
    ScriptedModalRunner::instance().answerWith([=](const ModalRequest &request) {
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        if (!printer)
            return 0;
        if (windowSeen)
            *windowSeen = request.extra.value(QStringLiteral("window")).value<QObject *>();
        if (pageCount >= 0) {
            EXPECT_EQ(request.extra.value(QStringLiteral("pageCount")).toInt(), pageCount);
        }
        if (marginsSeen) {
            const PrintInfo &shared = PrintInfo::shared();
            *marginsSeen = QMarginsF(shared.leftMargin(), shared.topMargin(), shared.rightMargin(),
                                     shared.bottomMargin());
        }
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        if (!ranges.isEmpty()) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setPageRanges(ranges);
        }
        return 1;
    });
}

#pragma once

#include "support/ScriptedModalRunner.h"

#include <QPageRanges>
#include <QPrinter>
#include <QString>
#include <gtest/gtest.h>

// Answers the print panel as a user who prints to the PDF file at `path`, choosing the pages in `ranges`
// (all when empty), after checking that the panel was shown `pageCount` pages.
inline void answerPrintPanelToFile(const QString &path, int pageCount, const QPageRanges &ranges = {})
{
    ScriptedModalRunner::instance().answerWith([path, pageCount, ranges](const ModalRequest &request) {
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        if (!printer)
            return 0;
        EXPECT_EQ(request.extra.value(QStringLiteral("pageCount")).toInt(), pageCount);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        if (!ranges.isEmpty()) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setPageRanges(ranges);
        }
        return 1;
    });
}

#pragma once

// What the progress report tests share: the fixture's production on Letter paper with 20, 10, 35, 35
// margins, a report written to PDF and read back, and the test of a word standing in a cell.

#include "platform/appkit/ReportView.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "reports/ReportPrintPath.h"
#include "support/DatabaseDump.h"
#include "support/PaintRecorder.h"
#include "support/PdfText.h"
#include "support/ProgressFixture.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

class ProgressReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        fixture.build();
    }
    PrintInfo setUp(const QString &name)
    {
        return ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                          made.folder() + QLatin1Char('/') + name);
    }
    void setPartials(bool on)
    {
        made.production()->setSettingValueForKey(
            on ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
    }
    std::shared_ptr<Episode> episode() { return made.production()->episodes().front(); }
    PdfText write(ReportView &view)
    {
        ReportPrintPath::writeFile(view, view.printInfo(), QStringLiteral("progress"));
        PdfText pdf = PdfText::load(view.printInfo().savingPath());
        EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        return pdf;
    }
    // Every row of every table: what a report must leave as it found it.
    QString everything() { return everyRowOf(*made.db()); }

    ProductionBuilder made{QStringLiteral("Harvest Moon.korvaneqx")};
    ProgressFixture fixture{made};
};

// The print settings of a report of `made` written to `file` in its folder: Letter paper, margins 20, 10, 35,
// 35.
inline PrintInfo letterPrintInfo(ProductionBuilder &made, const QString &file)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    return ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                      made.folder() + QLatin1Char('/') + file);
}

// `view` written to the PDF file of its print settings, and read back.
inline PdfText writtenPdf(ReportView &view)
{
    ReportPrintPath::writeFile(view, view.printInfo(), QStringLiteral("progress"));
    return PdfText::load(view.printInfo().savingPath());
}

// True when `page` shows `text` (one word) with its centre inside `cell`.
inline bool shows(const PdfPage &page, const QString &text, const QRectF &cell)
{
    for (const PdfWord &word : page.findAllWords(text))
        if (cell.contains(word.box.center()))
            return true;
    return false;
}

// The words of `page` whose centres lie inside `cell`, in reading order, joined by single spaces.
inline QString textIn(const PdfPage &page, const QRectF &cell)
{
    QStringList words;
    for (const PdfWord &word : page.words)
        if (cell.contains(word.box.center()))
            words << word.text;
    return words.join(QLatin1Char(' '));
}

// The rolls of a roll text, in any order (a day's rolls come in the order first used): sorted, without their
// separating commas.
inline QString sortedRolls(QString text)
{
    QStringList words = text.remove(QLatin1Char(',')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words.join(QLatin1Char(' '));
}

// The last word of a text (a page length of whole and eighth pages is two words).
inline QString lastWord(const QString &text)
{
    return text.split(QLatin1Char(' ')).last();
}

// Page `page` of the report drawn on its own, and the same page as a print of the whole report draws it.
inline std::pair<QImage, QImage> pageAloneAndPrinted(ReportView &view, int page)
{
    const auto blank = [] {
        QImage image(612, 792, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    QImage alone = blank();
    {
        QPainter painter(&alone);
        view.drawPage(painter, page);
    }
    QImage printed = blank();
    {
        QPainter painter(&printed);
        view.printPages(
            painter, [page](int p) { return p == page; }, [] { return true; });
    }
    return {alone, printed};
}

// Checks that page 1 of `view` draws the rules of its summary block `block` as one path, stroked after every
// text of the block; what comes below it starts at `below`.
inline void expectOneRulePathOverTheTexts(ReportView &view, const QRectF &block, qreal below)
{
    PaintRecorder page(QSizeF(612, 792));
    {
        QPainter painter(&page);
        view.drawPage(painter, 0);
    }
    qsizetype lastText = -1;
    QList<qsizetype> strokes;
    for (qsizetype i = 0; i < page.ops().size(); ++i) {
        const PaintRecorder::Op &op = page.ops().at(i);
        if (op.kind == PaintRecorder::Op::Kind::Text && op.bounds.y() > block.top() &&
            op.bounds.y() < block.bottom())
            lastText = i;
        if (op.kind == PaintRecorder::Op::Kind::Stroke && op.bounds.top() < below &&
            op.bounds.bottom() > block.top())
            strokes << i;
    }
    ASSERT_GE(lastText, 0);
    ASSERT_EQ(strokes.size(), 1) << "one rule path for the block";
    const QRectF rules = page.ops().at(strokes.front()).bounds;
    EXPECT_NEAR(rules.left(), block.left(), 1);
    EXPECT_NEAR(rules.right(), block.right(), 1);
    EXPECT_NEAR(rules.top(), block.top(), 1);
    EXPECT_NEAR(rules.bottom(), block.bottom(), 1);
    EXPECT_GT(strokes.front(), lastText) << "the rules are stroked after the block's last text";
}

// Every printed report of a real production's long day, on Letter and on A4 paper, with a few of its rolls
// named at length, one in three or every one, reads cleanly: no text over other text, none in the margins or
// the footer, none crossed by a rule; and what grew to hold the long texts is all there to read.

#include "dailies/DailyReportFiles.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReport.h"
#include "reports/ReportSoundRolls.h"
#include "reports/ReportWildTracks.h"
#include "support/LongDayFixture.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PdfWrappedName.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Paper {
    const char *setting;
    const char *name;
};
const Paper kPapers[] = {{"LETTER", "Letter"}, {"A4", "A4"}};

using RollNames = LongDayFixture::RollNames;

class ReportsReadCleanlyTest : public ::testing::TestWithParam<RollNames> {
protected:
    void SetUp() override
    {
        progress.build();
        longDay.build();
        // The coverage shows the photos of every take, circled or not.
        made.production()->setSettingValueForKey(QStringLiteral("1"), KORVANECoverageIncludeAllPhotosFlag);
    }
    std::shared_ptr<Episode> episode() { return made.production()->episodes().front(); }
    // A report made by `make` on the set-up of a file named `name`, written and read back; the file's path in
    // `path`.
    PdfText write(const QString &name, ReportMargins margins,
                  const std::function<std::unique_ptr<ReportView>(const PrintInfo &)> &make, QString &path)
    {
        path = made.folder() + QLatin1Char('/') + name + QStringLiteral(".pdf");
        const PrintInfo setUp = ReportPrintPath::fileSetUp(*made.production(), margins, path);
        const std::unique_ptr<ReportView> report = make(setUp);
        EXPECT_TRUE(report);
        if (!report)
            return {};
        ReportPrintPath::writeFile(*report, report->printInfo(), name);
        return PdfText::load(path);
    }
    // The check of a report of these margins on paper this wide. The reports' blocks and tables are 540
    // points wide from the left margin: on A4 they reach closer to the right edge than its margin.
    static OverprintCheck checkFor(ReportMargins m, qreal paperWidth)
    {
        return {.margins = QMarginsF(m.left, m.top, std::min(m.right, paperWidth - m.left - 540), m.bottom),
                .footerText = LongDayFixture::contactLine()};
    }

    ProductionBuilder made{QStringLiteral("Long Day.korvaneqx")};
    ProgressFixture progress{made};
    LongDayFixture longDay{progress, GetParam()};
    // Whether this day's pictures are the ones kept for docs/screenshots, of the day with a few long rolls.
    static bool keepsPictures() { return GetParam() == RollNames::Few; }
    static QString cameraRoll(int i) { return LongDayFixture::cameraRoll(i, GetParam()); }
    static QString soundRoll(int i) { return LongDayFixture::soundRoll(i, GetParam()); }
};

// The words of every page in reading order, for a look for a phrase however it was wrapped.
QString allWords(const PdfText &pdf)
{
    QStringList pages;
    for (const PdfPage &page : pdf.pages())
        pages << page.wordsJoined();
    return pages.join(QLatin1Char(' '));
}

// Each word of `text` is on `page`, wherever its lines stand among the page's other texts (a line may end at
// a hyphen).
bool showsWords(const PdfPage &page, const QString &text)
{
    static const QRegularExpression apart(QStringLiteral("[ -]"));
    const QStringList words = page.wordsJoined().split(apart, Qt::SkipEmptyParts);
    const QStringList wanted = text.split(apart, Qt::SkipEmptyParts);
    return std::all_of(wanted.begin(), wanted.end(), [&](const QString &w) { return words.contains(w); });
}

} // namespace

// The daily progress report in each of its three styles and the partial report: the 30 recipients, the 35
// rolls of each kind, the retakes and the 600-word note are all printed, nothing over anything else.
TEST_P(ReportsReadCleanlyTest, ProgressReportsOfALongDay)
{
    const ReportMargins margins{20, 10, 35, 35};
    struct Kind {
        const char *name;
        ReportProgressReport::Kind kind;
        int style;
        const char *picture;
    };
    const Kind kinds[] = {
        {"style 1", ReportProgressReport::Kind::Daily, 1, "ReportProgressReportStyle1-long-day"},
        {"style 2", ReportProgressReport::Kind::Daily, 2, "ReportProgressReportStyle2-long-day"},
        {"style 3", ReportProgressReport::Kind::Daily, 3, "ReportProgressReportStyle3-long-day"},
        {"partial", ReportProgressReport::Kind::Partial, 1, "ReportPartialProgressStyle1-long-day"}};
    for (const Paper &paper : kPapers) {
        made.production()->setSettingValueForKey(QString::fromLatin1(paper.setting), QXPaperSize);
        for (const Kind &kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " on " + paper.name);
            made.production()->setSettingValueForKey(QString::number(kind.style), KORVANEProgressReportStyle);
            QString path;
            const QString name = QStringLiteral("Progress %1 %2")
                                     .arg(QString::fromLatin1(kind.name), QString::fromLatin1(paper.name));
            const PdfText pdf = write(
                name, margins,
                [&](const PrintInfo &setUp) -> std::unique_ptr<ReportView> {
                    return ReportProgressReport::make(kind.kind, made.production(), progress.reportDay(),
                                                      false, 0, setUp, episode());
                },
                path);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            EXPECT_TRUE(printsCleanly(path, checkFor(margins, pdf.page(0).size.width())));
            const QString text = allWords(pdf);
            // The title's three lines stand beside the day's block: each of its words is on the page.
            EXPECT_TRUE(showsWords(pdf.page(0), LongDayFixture::threeLineTitle()))
                << pdf.page(0).wordsJoined().left(400).toStdString();
            EXPECT_TRUE(pdf.page(0).wordsJoined().contains(QStringLiteral("Fitzwilliam Rasmussen 30")));
            // Every roll of the day to its last letter, however its list wrapped it, and none cut short.
            const QString letters = QString(text).remove(QLatin1Char(' '));
            EXPECT_FALSE(letters.contains(QChar(0x2026)));
            // Each word of a name whole: a list wraps between the names' words, never inside one.
            static const QRegularExpression apart(QStringLiteral("[ ,]"));
            const QStringList words = text.split(apart, Qt::SkipEmptyParts);
            for (int roll = 1; roll <= 35; ++roll)
                for (const QString &name : {cameraRoll(roll), soundRoll(roll)}) {
                    EXPECT_TRUE(letters.contains(QString(name).remove(QLatin1Char(' '))))
                        << name.toStdString();
                    for (const QString &word : name.split(QLatin1Char(' ')))
                        EXPECT_TRUE(words.contains(word))
                            << word.toStdString() << " of " << name.toStdString();
                }
            EXPECT_TRUE(text.contains(QStringLiteral("L25")));
            // Page 1 of each, for docs/screenshots; of the days with many long rolls, pages 1 and 2.
            if (paper.name == std::string("Letter") && keepsPictures())
                savePdfFirstPage(path, QString::fromLatin1(kind.picture));
            if (paper.name == std::string("Letter") && !keepsPictures())
                for (int p = 0; p < std::min(2, pdf.pageCount()); ++p)
                    savePdfFirstPage(
                        path,
                        QString::fromLatin1(kind.picture)
                            .replace(QStringLiteral("long-day"), GetParam() == RollNames::All
                                                                     ? QStringLiteral("all-long-rolls-page%1")
                                                                     : QStringLiteral("long-rolls-page%1"))
                            .arg(p + 1),
                        p);
        }
    }
}

// Every kind of daily report the day's package and the single daily reports print, of the long day: each
// has something to print and reads cleanly on both papers.
TEST_P(ReportsReadCleanlyTest, DailyReportsOfALongDay)
{
    for (const Paper &paper : kPapers) {
        made.production()->setSettingValueForKey(QString::fromLatin1(paper.setting), QXPaperSize);
        for (const DailyReportFiles::Kind &kind : DailyReportFiles::kinds()) {
            SCOPED_TRACE(std::string(kind.id) + " on " + paper.name);
            if (!kind.make)
                continue;
            const DailyReportFiles::Subject subject{made.production(), progress.reportDay(), 0, episode()};
            QString path;
            const PdfText pdf = write(
                QStringLiteral("%1 %2").arg(QString::fromLatin1(kind.id), QString::fromLatin1(paper.name)),
                kind.margins, [&](const PrintInfo &setUp) { return kind.make(subject, setUp); }, path);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            EXPECT_TRUE(printsCleanly(path, checkFor(kind.margins, pdf.page(0).size.width())));
            // The logs of the takes print each of the day's 35 rolls of each kind whole, however narrow its
            // cell: a name too long for it wraps down the cell.
            if (QString::fromLatin1(kind.id).contains(QStringLiteral("ditorLog"))) {
                for (int i = 1; i <= 35; ++i)
                    for (const QString &number : {cameraRoll(i), soundRoll(i)})
                        EXPECT_GE(pageWhereWhole(pdf, number), 0) << number.toStdString();
            }
            if (keepsPictures() && paper.name == std::string("Letter") && kind.id == std::string("editorLog"))
                savePdfFirstPage(path, QStringLiteral("ReportEditorLog-long-day"));
            if (keepsPictures() && paper.name == std::string("Letter") &&
                kind.id == std::string("detailedEditorLog"))
                savePdfFirstPage(path, QStringLiteral("ReportFacingPage-long-day"));
            if (keepsPictures() && paper.name == std::string("Letter") &&
                kind.id == std::string("timecodeLog")) {
                savePdfFirstPage(path, QStringLiteral("ReportTimecodeLog-long-day"));
                // The long day's own takes, from the second page on.
                savePdfFirstPage(path, QStringLiteral("ReportTimecodeLog-long-day-page2"), 1);
            }
            if (keepsPictures() && paper.name == std::string("Letter") &&
                kind.id == std::string("editorLogRed"))
                savePdfFirstPage(path, QStringLiteral("ReportEditorLogRed-long-day"));
        }
    }
}

// The production's lists of the long day's rolls, wild tracks and clips by scene read cleanly on both papers.
TEST_P(ReportsReadCleanlyTest, ProductionListsOfALongDay)
{
    struct Kind {
        const char *name;
        ReportMargins margins;
        std::function<std::unique_ptr<ReportView>(const PrintInfo &)> make;
    };
    const Kind kinds[] = {
        {"camera rolls",
         {20, 10, 35, 35},
         [&](const PrintInfo &setUp) {
             return std::make_unique<ReportCameraRolls>(made.production(), setUp);
         }},
        {"sound rolls",
         {20, 10, 35, 35},
         [&](const PrintInfo &setUp) {
             return std::make_unique<ReportSoundRolls>(made.production(), setUp);
         }},
        {"wild tracks",
         {20, 10, 35, 35},
         [&](const PrintInfo &setUp) {
             return std::make_unique<ReportWildTracks>(made.production(), setUp);
         }},
        {"editor's log by scene",
         {20, 10, 45, 35},
         [&](const PrintInfo &setUp) {
             return ReportEditorLog::forEpisode(made.production(), setUp, episode()->episodeUUID());
         }},
    };
    for (const Paper &paper : kPapers) {
        made.production()->setSettingValueForKey(QString::fromLatin1(paper.setting), QXPaperSize);
        for (const Kind &kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " on " + paper.name);
            QString path;
            const PdfText pdf = write(
                QStringLiteral("%1 %2").arg(QString::fromLatin1(kind.name), QString::fromLatin1(paper.name)),
                kind.margins, kind.make, path);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            EXPECT_TRUE(printsCleanly(path, checkFor(kind.margins, pdf.page(0).size.width())));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RollNames, ReportsReadCleanlyTest,
                         ::testing::Values(RollNames::Few, RollNames::OneInThree, RollNames::All),
                         [](const ::testing::TestParamInfo<RollNames> &info) {
                             return std::string(info.param == RollNames::Few          ? "FewLong"
                                                : info.param == RollNames::OneInThree ? "OneInThreeLong"
                                                                                      : "AllLong");
                         });

// A day whose first-page blocks are deeper than the first page holds, every roll of it named in 40
// characters: the summary, or the status table with the tables under it, goes on at the top of page 2's body,
// under its header, and the lists follow below; what fits stays on page 1.

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReport.h"
#include "support/LongDayFixture.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstPageBlocks, GoOnAtTheTopOfPageTwoAndTheListsFollow)
{
    ProductionBuilder made{QStringLiteral("All Long Rolls.korvaneqx")};
    ProgressFixture progress{made};
    LongDayFixture longDay{progress, LongDayFixture::RollNames::All};
    progress.build();
    longDay.build();
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    struct Case {
        const char *name;
        ReportProgressReport::Kind kind;
        int style;
        // What stands on page 1 at the foot of the blocks, what the blocks go on with on page 2 (none: they
        // fit on page 1), and the heading of what follows them.
        const char *lastOnFirstPage;
        const char *firstOnSecondPage;
        const char *following;
    };
    const Case cases[] = {
        {"style 1", ReportProgressReport::Kind::Daily, 1, "Retakes:", "PROJECTED RUNNING TIME (RATIO)",
         "SCENES FULLY CREDITED"},
        {"style 2", ReportProgressReport::Kind::Daily, 2, "Sound Rolls", "Script Total", "1/8's"},
        {"style 3", ReportProgressReport::Kind::Daily, 3, "Sound Rolls", "OVERTIME", "SCENES FULLY CREDITED"},
        {"partial", ReportProgressReport::Kind::Partial, 1, "Retakes:", nullptr, "SCENES FULLY CREDITED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        made.production()->setSettingValueForKey(QString::number(c.style), KORVANEProgressReportStyle);
        const QString path = made.folder() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.name));
        const PrintInfo setUp = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35}, path);
        const auto report = ReportProgressReport::make(c.kind, made.production(), progress.reportDay(), false,
                                                       0, setUp, made.production()->episodes().front());
        ASSERT_TRUE(report);
        ReportPrintPath::writeFile(*report, report->printInfo(), QString::fromLatin1(c.name));
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_GE(pdf.pageCount(), 2);
        const qreal H = pdf.page(0).size.height();
        const PdfPage first = pdf.page(0);
        const PdfPage second = pdf.page(1);
        // The blocks' last band on page 1, above its bottom limit.
        const auto last = first.findPhrase(QString::fromLatin1(c.lastOnFirstPage));
        ASSERT_TRUE(last);
        EXPECT_LT(last->box.bottom(), report->bottomLimit(0));
        const QString following = QString::fromLatin1(c.following);
        if (!c.firstOnSecondPage) {
            // The box fits once its rolls are set smaller: the lists follow it on page 1.
            const auto lists = first.findPhrase(following);
            ASSERT_TRUE(lists);
            EXPECT_GT(lists->box.top(), last->box.bottom());
            continue;
        }
        const QString goesOn = QString::fromLatin1(c.firstOnSecondPage);
        EXPECT_FALSE(first.findPhrase(goesOn));
        EXPECT_FALSE(first.findPhrase(following));
        // On page 2 the blocks go on right under the header, and what follows them comes below.
        const auto part = second.findPhrase(goesOn);
        ASSERT_TRUE(part);
        const qreal bodyTop = report->pageBodyTop(1) - H;
        EXPECT_GE(part->box.top(), bodyTop);
        EXPECT_LT(part->box.top(), bodyTop + 25);
        const auto next = second.findPhrase(following);
        ASSERT_TRUE(next);
        EXPECT_GT(next->box.top(), part->box.bottom());
    }
}

} // namespace

// Every report that prints a roll's name, of a long day whose camera and sound rolls are named as the
// departments name them (up to 40 characters, a few of them, one in three or every one) beside rolls of the
// lab's number alone, on Letter and A4: each name prints whole in its cell (shrunk, then wrapped, never cut),
// its circle goes round it clear of its letters, and its row grows to hold both, so that no word meets
// another, a circle or a rule.

#include "dailies/DailyReportFiles.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/KorvaneReport.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportSoundRolls.h"
#include "support/LongDayFixture.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PdfWrappedName.h"
#include "support/ReportLayouts.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Paper {
    const char *setting;
    const char *name;
};
const Paper kPapers[] = {{"LETTER", "Letter"}, {"A4", "A4"}};

// The rolls a report prints.
enum class Rolls { Both, Camera, Sound };

struct Kind {
    const char *name;
    ReportMargins margins;
    Rolls rolls;
    // The report on the set-up.
    std::function<std::unique_ptr<ReportView>(const PrintInfo &)> make;
    // The name of its first page's picture (Letter), if one is kept.
    const char *picture = nullptr;
};

using RollNames = LongDayFixture::RollNames;

class LongRollNamesPrintWholeTest : public ::testing::TestWithParam<RollNames> {
protected:
    void SetUp() override
    {
        progress.build();
        longDay.build();
        // The three set-ups beside scene L2's reply, each a short row on rolls of its own.
        longDay.buildScript();
    }
    std::shared_ptr<Episode> episode() { return made.production()->episodes().front(); }

    // A daily report of the package's kinds, as the package prints it.
    Kind daily(const char *id, Rolls rolls = Rolls::Both, const char *picture = nullptr)
    {
        const DailyReportFiles::Kind *kind = DailyReportFiles::kind(id);
        EXPECT_TRUE(kind && kind->make) << id;
        return {id, kind ? kind->margins : ReportMargins{}, rolls,
                [this, kind](const PrintInfo &setUp) -> std::unique_ptr<ReportView> {
                    if (!kind || !kind->make)
                        return nullptr;
                    return kind->make({made.production(), progress.reportDay(), 0, episode()}, setUp);
                },
                picture};
    }

    // Links a layout whose roll cells are narrow to the day's logs, which then print from it.
    void linkNarrowLayout()
    {
        const auto style = insertReportLayout(
            made, {{1, 2, 2, 50}, {2, 56, 2, 24}, {11, 84, 2, 40}, {13, 128, 2, 48}, {7, 180, 2, 340}}, 2,
            QStringLiteral("Narrow rolls"));
        for (const char *digits : {"0117", "0118", "0119", "0120"}) {
            auto report = made.production()->getKorvaneReportForUUID(
                QStringLiteral("KORVANE0-0000-%1-94c3-4d5f896b19e9").arg(QLatin1String(digits)));
            ASSERT_TRUE(report) << digits;
            report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            report->save();
        }
    }

    // Prints each kind on both papers and reads it back.
    void expectRollsWhole(const QList<Kind> &kinds)
    {
        for (const Paper &paper : kPapers) {
            made.production()->setSettingValueForKey(QString::fromLatin1(paper.setting), QXPaperSize);
            for (const Kind &kind : kinds) {
                SCOPED_TRACE(std::string(kind.name) + " on " + paper.name);
                const QString path =
                    made.folder() + QStringLiteral("/%1 %2.pdf")
                                        .arg(QString::fromLatin1(kind.name), QString::fromLatin1(paper.name));
                const PrintInfo setUp = ReportPrintPath::fileSetUp(*made.production(), kind.margins, path);
                const std::unique_ptr<ReportView> report = kind.make(setUp);
                ASSERT_TRUE(report);
                ReportPrintPath::writeFile(*report, report->printInfo(), QString::fromLatin1(kind.name));
                const PdfText pdf = PdfText::load(path);
                ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
                // No word over another, a circle or a rule; none in a margin or the footer.
                const qreal width = pdf.page(0).size.width();
                const ReportMargins &m = kind.margins;
                EXPECT_TRUE(printsCleanly(
                    path,
                    {.margins = QMarginsF(m.left, m.top, std::min(m.right, width - m.left - 540), m.bottom),
                     .footerText = LongDayFixture::contactLine()}));
                // Nothing cut short.
                for (const PdfPage &page : pdf.pages())
                    EXPECT_FALSE(page.wordsJoined().contains(QChar(0x2026)));
                // Every roll of the day whole: the lab's numbers, the names of 26 and of 40 characters.
                for (int i = 1; i <= 38; ++i) {
                    QStringList names;
                    if (kind.rolls != Rolls::Sound)
                        names << LongDayFixture::cameraRoll(i, GetParam());
                    if (kind.rolls != Rolls::Camera)
                        names << LongDayFixture::soundRoll(i, GetParam());
                    for (const QString &name : std::as_const(names))
                        EXPECT_GE(pageWhereWhole(pdf, name), 0) << name.toStdString();
                }
                // The first page that holds a name of 40 characters, for docs/screenshots.
                const QString longest = kind.rolls == Rolls::Sound
                                            ? LongDayFixture::soundRoll(2, GetParam())
                                            : LongDayFixture::cameraRoll(2, GetParam());
                if (kind.picture && paper.name == std::string("Letter") && GetParam() == RollNames::Few)
                    savePdfFirstPage(path, QString::fromLatin1(kind.picture),
                                     std::max(0, pageWhereWhole(pdf, longest)));
            }
        }
    }

    ProductionBuilder made{QStringLiteral("Long Rolls.korvaneqx")};
    ProgressFixture progress{made};
    LongDayFixture longDay{progress, GetParam()};
};

} // namespace

// The reader finds a name wrapped down its cell, and not one with a letter lost or a line from elsewhere.
TEST(PrintsWhole, ReadsANameDownItsCell)
{
    PdfPage page;
    const auto word = [&](const char *text, qreal x, qreal y) {
        page.words << PdfWord{QString::fromLatin1(text), QRectF(x, y, 18, 6)};
    };
    word("A036-01", 100, 50);
    word("UNDERWAT", 100, 57);
    word("Comments", 300, 57);
    word("ER", 104, 64);
    word("HOUSING", 101, 71);
    EXPECT_TRUE(printsWhole(page, QStringLiteral("A036-01 UNDERWATER HOUSING")));
    EXPECT_FALSE(printsWhole(page, QStringLiteral("A036-01 UNDERWATER HOUSINGS")));
    EXPECT_FALSE(printsWhole(page, QStringLiteral("A036-01 UNDERWATER HOUSING RAPTOR")));
    page.words.removeAt(3);
    EXPECT_FALSE(printsWhole(page, QStringLiteral("A036-01 UNDERWATER HOUSING")));
}

// The logs of the day in both orders, the timecode logs, the detailed log and the roll lists.
TEST_P(LongRollNamesPrintWholeTest, EveryReportOfTheDayPrintsItsRollsWhole)
{
    // The coverage of every take is the photo strip above the timecode log's entries.
    made.production()->setSettingValueForKey(QStringLiteral("1"), KORVANECoverageIncludeAllPhotosFlag);
    expectRollsWhole({
        daily("editorLog", Rolls::Both, "ReportEditorLog-longRolls"),
        daily("editorLogByCameraRoll"),
        daily("editorLogRed", Rolls::Both, "ReportEditorLogRed-longRolls"),
        daily("editorLogRedByCameraRoll"),
        daily("timecodeLog", Rolls::Both, "ReportTimecodeLog-longRolls"),
        daily("timecodeLogByCameraRoll"),
        daily("timecodeLogPhotos"),
        daily("timecodeLogPhotosByCameraRoll"),
        daily("detailedEditorLog", Rolls::Both, "ReportFacingPage-longRolls"),
        {"editor's log by scene",
         {20, 10, 45, 35},
         Rolls::Both,
         [&](const PrintInfo &setUp) {
             return ReportEditorLog::forEpisode(made.production(), setUp, episode()->episodeUUID());
         },
         "ReportEditorLog-byScene-longRolls"},
        {"sound rolls",
         {20, 10, 35, 35},
         Rolls::Sound,
         [&](const PrintInfo &setUp) { return std::make_unique<ReportSoundRolls>(made.production(), setUp); },
         "ReportSoundRolls-longRolls"},
        {"camera rolls",
         {20, 10, 35, 35},
         Rolls::Camera,
         [&](const PrintInfo &setUp) {
             return std::make_unique<ReportCameraRolls>(made.production(), setUp);
         },
         "ReportCameraRolls-longRolls"},
    });
}

// The same logs printed from a layout whose roll cells are narrow.
TEST_P(LongRollNamesPrintWholeTest, TheLogsFromALayoutPrintTheirRollsWhole)
{
    linkNarrowLayout();
    expectRollsWhole({
        daily("editorLog", Rolls::Both, "ClipLayoutLog-longRolls"),
        daily("editorLogByCameraRoll"),
        daily("editorLogRed"),
        daily("editorLogRedByCameraRoll"),
        daily("detailedEditorLog", Rolls::Both, "ReportFacingPage3-longRolls"),
    });
}

INSTANTIATE_TEST_SUITE_P(RollNames, LongRollNamesPrintWholeTest,
                         ::testing::Values(RollNames::Few, RollNames::OneInThree, RollNames::All),
                         [](const ::testing::TestParamInfo<RollNames> &info) {
                             return std::string(info.param == RollNames::Few          ? "FewLong"
                                                : info.param == RollNames::OneInThree ? "OneInThreeLong"
                                                                                      : "AllLong");
                         });

// The day's facing pages printed from their menu items once a layout is linked to them: the layout's rows
// opposite the lined page, on the paper the page set-up panel keeps for the facing pages.

#include "reports_layouts/LayoutsFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "reports/MasterReportSettings.h"
#include "support/DailyPaperworkFixture.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/ReportLayouts.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShootDaysWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

struct Paper {
    const char *setting;
    QSizeF size;
};
const Paper papers[] = {{"LETTER", PrintInfo::letterPaperSize()}, {"A4", PrintInfo::a4PaperSize()}};

class LayoutFacingPagesTest : public LayoutsTest, public ::testing::WithParamInterface<Paper> {
protected:
    // The fixture day with a layout of slate, take number, lens and comments linked to the facing pages
    // (alone: "…-0128-…"; with the lined script: "…-0127-…"), the shoot-day window showing the day.
    Document *openDay(const char *digits)
    {
        Document *document = openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
            b.signInFirstParticipant();
            b.production()->setSettingValueForKey(QString::fromLatin1(GetParam().setting), QXPaperSize);
            day.emplace(b);
            auto style =
                insertReportLayout(b, {{1, 2, 2, 80}, {2, 86, 2, 40}, {42, 130, 2, 60}, {20, 194, 2, 300}}, 2,
                                   QStringLiteral("Facing rows"));
            auto report = b.production()->getKorvaneReportForUUID(reportUUID(digits));
            report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            report->save();
        });
        if (!document)
            return nullptr;
        if (!showShootDay(controller->mainMenu(), *document, day->day->stripBoardDayUUID()))
            return nullptr;
        controller->updateMenusForFrontDocument();
        return document;
    }

    // Chooses the daily item and reads back the file it writes (the production's title and the item's words).
    PdfText printFromMenu(const QString &itemText, const QString &words)
    {
        // Written where only the user can read it, not in the temporary folder every user shares.
        const QString path =
            QDir(usersTemporaryFolder()).filePath(QStringLiteral("Harbour Lights %1.pdf").arg(words));
        EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(QFileInfo(path).fileName())));
        QFile::remove(path);
        QAction *item = menuItemOnPath(
            controller->mainMenu(), {QStringLiteral("Reports"), QStringLiteral("Daily Reports"), itemText});
        EXPECT_TRUE(item && item->isEnabled()) << itemText.toStdString();
        if (item)
            item->trigger();
        lastPath = path;
        return PdfText::load(path);
    }

    std::optional<DailyPaperworkFixture> day;
    QString lastPath;
};

// Every word of the page lies on the paper inside its side margins: nothing clipped or run off.
void expectOnThePage(const PdfPage &page)
{
    for (const PdfWord &w : page.words) {
        EXPECT_GE(w.box.left(), 0) << w.text.toStdString();
        EXPECT_LE(w.box.right(), page.size.width()) << w.text.toStdString();
        EXPECT_LE(w.box.bottom(), page.size.height()) << w.text.toStdString();
    }
}

TEST_P(LayoutFacingPagesTest, TheDaysFacingPagesPrintTheLinkedLayoutsRowsWithoutColumnHeadings)
{
    ASSERT_NE(openDay("0128"), nullptr);
    const PdfText pdf = printFromMenu(QStringLiteral("Daily Facing Pages"), QStringLiteral("Facing Pages"));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_GE(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_NEAR(page.size.width(), GetParam().size.width(), 1);
    EXPECT_NEAR(page.size.height(), GetParam().size.height(), 1);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("SCRIPT FACING PAGE"))) << page.wordsJoined().toStdString();
    // The two cameras' lenses under the lens field, the slate at the left: the layout's rows. The facing
    // pages' margins are the report's: 45 left.
    const qreal left = 45;
    for (const char *lens : {"35mm", "85mm"}) {
        const auto word = page.findWord(QString::fromLatin1(lens));
        ASSERT_TRUE(word) << lens << ": " << page.wordsJoined().toStdString();
        EXPECT_GE(word->box.left(), left + 130 - 1) << lens;
    }
    const auto slate = page.findWord(QStringLiteral("12A"));
    ASSERT_TRUE(slate);
    EXPECT_LT(slate->box.left(), left + 86) << "the slate in the first column";
    for (const char *heading : {"Slate", "Take #", "Lens", "Comments"})
        EXPECT_FALSE(page.findWord(QString::fromLatin1(heading)))
            << heading << ": " << page.wordsJoined().toStdString();
    expectOnThePage(page);
    // The facing pages print with 45 points left, 20 top, 35 right and 25 below.
    EXPECT_TRUE(printsCleanly(lastPath, {.margins = {45, 20, 35, 25}}));
    if (QString::fromLatin1(GetParam().setting) == QLatin1String("LETTER"))
        savePdfFirstPage(lastPath, QStringLiteral("ReportFacingPage3"));
}

// The paper chosen in the facing pages' page set-up panel is the paper of every facing-and-lined file made
// while a layout is linked to them: facing and lined pages alike.
TEST_P(LayoutFacingPagesTest, ThePaperSetUpForTheFacingPagesIsThePaperOfTheirFile)
{
    ASSERT_NE(openDay("0127"), nullptr);
    ScriptedModalRunner::instance().reset();
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *panel = qobject_cast<QDialog *>(request.widget);
        auto *paper = panel->findChild<QComboBox *>(QStringLiteral("cmbPaper"));
        paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
        auto *orientation = panel->findChild<QComboBox *>(QStringLiteral("cmbOrientation"));
        orientation->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    const PrintInfo kept = PrintInfo::shared();
    ASSERT_TRUE(masterReportSettingForReportToFileName(KORVANEDRFacingLinedScriptFlag,
                                                       dir.filePath(QStringLiteral("set up.pdf"))));
    PrintInfo::setShared(kept);
    const PdfText pdf = printFromMenu(QStringLiteral("Daily Facing Pages and Lined Script"),
                                      QStringLiteral("Facing and Lined Script"));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_GE(pdf.pageCount(), 2) << "a facing page and its lined page";
    // A5 turned: 595 x 420 points.
    for (int i = 0; i < pdf.pageCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pdf.page(i).size.width(), 595.3, 1);
        EXPECT_NEAR(pdf.page(i).size.height(), 419.5, 1);
        expectOnThePage(pdf.page(i));
    }
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("35mm"))) << pdf.page(0).wordsJoined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paper, LayoutFacingPagesTest, ::testing::ValuesIn(papers),
                         [](const auto &info) { return std::string(info.param.setting); });

} // namespace

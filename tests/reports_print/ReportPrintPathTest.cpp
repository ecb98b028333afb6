// The one print path of the reports: the page set-up it gives a job, the print panel, the shared page set-up
// afterwards, a failed job through the "Error" alert, and the PDF files it writes, read back.

#include "reports/ReportPrintPath.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Constants.h"
#include "support/LinesReport.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"
#include "ui/Alerts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A report with nothing to print.
class EmptyReport : public ReportView {
public:
    using ReportView::ReportView;
    int pageCount() override { return 0; }
    int drawPage(QPainter &, int) override { return 0; }
};

class ReportPrintPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runner().reset();
        kept_ = PrintInfo::shared();
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        // An earlier job left the shared set-up saving into a file, on A4 with other margins.
        before = PrintInfo::savingTo(dir.filePath(QStringLiteral("earlier job.pdf")));
        before.setMargins(64, 64, 64, 64);
        before.setPrinterName(QStringLiteral("Office"));
        PrintInfo::setShared(before);
    }
    void TearDown() override { PrintInfo::setShared(kept_); }

    static ScriptedModalRunner &runner() { return ScriptedModalRunner::instance(); }
    Production &production() { return *made.production(); }

    // Answers the print panel as a user who prints to the PDF file at `path`; keeps what the panel was asked.
    void answerPanelToFile(const QString &path)
    {
        runner().answerWith([this, path](const ModalRequest &request) {
            panel = request;
            sharedDuringJob = PrintInfo::shared();
            auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
            if (!printer)
                return 0;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return 1;
        });
    }

    TempDir dir;
    ProductionBuilder made{QStringLiteral("Print Path.korvaneqx")};
    PrintInfo before;
    ModalRequest panel;
    PrintInfo sharedDuringJob;
    QWidget window;

private:
    PrintInfo kept_;
};

// The job runs on the shared set-up with the production's paper and the report's margins, spooled through
// the panel (not saved into the earlier job's file); the panel is a sheet of the window and proposes the
// job's name; the file the user prints to holds every page on the report's paper; the shared set-up is put
// back.
TEST_F(ReportPrintPathTest, PanelJobPrintsOnTheReportsPageAndPutsTheSharedSetUpBack)
{
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    answerPanelToFile(path);
    bool printed = false;
    {
        ReportPrintPath job(production(), {20, 10, 45, 35});
        EXPECT_EQ(job.printInfo().paperSize(), PrintInfo::letterPaperSize());
        EXPECT_EQ(job.printInfo().margins(), QMarginsF(45, 20, 35, 10));
        EXPECT_EQ(job.printInfo().printerName(), QStringLiteral("Office"));
        LinesReport report(job.printInfo(), 100);
        printed = job.print(&window, report, QStringLiteral("Harbour Lights Lines"));
    }
    EXPECT_TRUE(printed);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(panel.kind, ModalRequest::Kind::PrintPanel);
    EXPECT_EQ(panel.title, QStringLiteral("Harbour Lights Lines"));
    EXPECT_EQ(panel.extra.value(QStringLiteral("window")).value<QObject *>(), &window);
    EXPECT_EQ(sharedDuringJob.paperSize(), PrintInfo::letterPaperSize());
    EXPECT_EQ(sharedDuringJob.margins(), QMarginsF(45, 20, 35, 10));
    EXPECT_EQ(sharedDuringJob.jobDisposition(), PrintInfo::JobDisposition::Spool);
    EXPECT_EQ(PrintInfo::shared(), before);
    EXPECT_FALSE(QFileInfo::exists(before.savingPath()));

    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    // 762 points between the margins take 50 lines a page.
    ASSERT_EQ(pdf.pageCount(), 2);
    for (const PdfPage &page : pdf.pages())
        EXPECT_EQ(page.size, QSizeF(612, 792));
    const auto first = pdf.page(0).findWord(QStringLiteral("Line1"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->box.left(), 45, 1);
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("Line50")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("Line51")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("Line100")));
}

// A report whose page is to stay for whatever prints next leaves its paper and margins on the shared set-up;
// where jobs go and the printer are put back.
TEST_F(ReportPrintPathTest, AReportThatKeepsItsPageLeavesOnlyPaperAndMargins)
{
    answerPanelToFile(dir.filePath(QStringLiteral("printed.pdf")));
    {
        ReportPrintPath job(production(), {20, 10, 45, 35}, ReportPrintPath::SharedSetUp::KeepsReportPage);
        LinesReport report(job.printInfo(), 10);
        EXPECT_TRUE(job.print(&window, report, QStringLiteral("Lines")));
    }
    PrintInfo expected = before;
    expected.setPaperSize(PrintInfo::letterPaperSize());
    expected.setMargins(20, 10, 45, 35);
    EXPECT_EQ(PrintInfo::shared(), expected);
}

// A cancelled panel prints nothing, shows no alert and is no failure; the shared set-up is put back.
TEST_F(ReportPrintPathTest, ACancelledPanelPrintsNothing)
{
    runner().answer(0);
    {
        ReportPrintPath job(production(), {20, 10, 35, 35});
        LinesReport report(job.printInfo(), 10);
        EXPECT_FALSE(job.print(&window, report, QStringLiteral("Lines")));
    }
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::PrintPanel);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(PrintInfo::shared(), before);
    EXPECT_FALSE(QFileInfo::exists(before.savingPath()));
}

// A job that fails (the file chosen in the panel cannot be written; a report without pages) throws with the
// job's name and the reason, which the command's guard shows in the "Error" alert; the shared set-up is put
// back all the same.
TEST_F(ReportPrintPathTest, AFailedJobReachesTheErrorAlert)
{
    struct Case {
        const char *name;
        bool empty;
        QString file;
        const char *reason;
    } cases[] = {
        {"unwritable file", false, dir.filePath(QStringLiteral("no such folder/printed.pdf")), "print job"},
        {"no pages", true, QString(), "no pages"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runner().reset();
        if (!c.empty)
            answerPanelToFile(c.file);
        runner().answer(1); // the Error alert's OK
        const bool finished = Alerts::guarded(QStringLiteral("Lines Window, menuRLines:"), [&] {
            ReportPrintPath job(production(), {20, 10, 35, 35});
            std::unique_ptr<ReportView> report;
            if (c.empty)
                report = std::make_unique<EmptyReport>(job.printInfo());
            else
                report = std::make_unique<LinesReport>(job.printInfo(), 10);
            job.print(&window, *report, QStringLiteral("Harbour Lights Lines"));
        });
        EXPECT_FALSE(finished);
        EXPECT_EQ(runner().pendingAnswers(), 0);
        const ModalRequest alert = runner().lastAsked();
        EXPECT_EQ(alert.title, QStringLiteral("Error"));
        EXPECT_TRUE(alert.message.startsWith(QStringLiteral("Lines Window, menuRLines:")))
            << alert.message.toStdString();
        EXPECT_TRUE(alert.message.contains(QStringLiteral("Harbour Lights Lines: ")))
            << alert.message.toStdString();
        EXPECT_TRUE(alert.message.contains(QLatin1String(c.reason))) << alert.message.toStdString();
        EXPECT_EQ(PrintInfo::shared(), before);
        if (!c.file.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.file));
        }
    }
}

// A job into a file: a fresh set-up on the production's paper with the report's margins, no panel, the
// shared set-up untouched; the file is read back.
TEST_F(ReportPrintPathTest, AFileJobWritesThePdfWithoutThePanel)
{
    const QString path = dir.filePath(QStringLiteral("Page 3.pdf"));
    const PrintInfo setUp = ReportPrintPath::fileSetUp(production(), {20, 25, 45, 35}, path);
    EXPECT_EQ(setUp.jobDisposition(), PrintInfo::JobDisposition::Save);
    EXPECT_EQ(setUp.savingPath(), path);
    EXPECT_EQ(setUp.paperSize(), PrintInfo::letterPaperSize());
    EXPECT_EQ(setUp.margins(), QMarginsF(45, 20, 35, 25));
    EXPECT_EQ(setUp.printerName(), QString()) << "not the shared set-up";
    LinesReport report(setUp, 60);
    ReportPrintPath::writeFile(report, setUp, QStringLiteral("page 3"));
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_EQ(PrintInfo::shared(), before);

    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.page(1).size, QSizeF(612, 792));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("Line60")));

    // A file that cannot be written throws with the job's name.
    const PrintInfo nowhere = ReportPrintPath::fileSetUp(production(), {20, 25, 45, 35},
                                                         dir.filePath(QStringLiteral("no/such.pdf")));
    try {
        ReportPrintPath::writeFile(report, nowhere, QStringLiteral("page 3"));
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("page 3: "))) << error.what();
    }
}

} // namespace

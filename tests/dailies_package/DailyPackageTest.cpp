// The day's package through "Daily Reports to Folder or Email...": the select sheet's choice kept in the
// production, the folder listing exactly the chosen items, every PDF read back with Poppler, the backup
// opening as a production, a failed item named while the others are still made, and the e-mail handed to
// the mail program (recorded, never sent).

#include "reports_layouts/LayoutsFixture.h"
#include "support/DailyPaperworkFixture.h"
#include "support/PdfImages.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"

#include "dailies/DailyExports.h"
#include "dailies/DailyReportFiles.h"
#include "dailies/DailyReportPackage.h"
#include "dailies/SelectDailyReportsWindowController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Database.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/Shot.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

#include <optional>

namespace {

class DailyPackageTest : public LayoutsTest {
protected:
    // The production of the fixture day, open, with the shoot-day window showing that day.
    Document *openDay(const QString &title = QStringLiteral("Alpha"))
    {
        Document *document = openProduction(title, [&](ProductionBuilder &b) {
            b.signInFirstParticipant();
            day.emplace(b);
        });
        if (!document)
            return nullptr;
        document->menuShootDays(nullptr);
        auto *window = document->windowControllerOfType<ShootDaysMainWindowController>();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        ShootDaysViewController *days = window->viewController();
        days->lstShootDays->setCurrentIndex(days->shootDayListModel()->index(
            days->shootDayListModel()->rowOfStripBoardDayUUID(day->day->stripBoardDayUUID())));
        QCoreApplication::processEvents();
        controller->updateMenusForFrontDocument();
        return document;
    }

    // Answers the select sheet: the boxes named are checked, every other one unchecked; then `button`.
    void answerSheet(const QStringList &checked, const char *button, QStringList *seen = nullptr)
    {
        runner().answerWith([=](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_EQ(request.name, QStringLiteral("SelectDailyReportsWindowController"));
            for (const auto &item : SelectDailyReportsWindowController::items()) {
                auto *box = dialog->findChild<QCheckBox *>(QString::fromLatin1(item.check));
                if (seen && box->isChecked())
                    *seen << QString::fromLatin1(item.check);
                box->setChecked(checked.contains(QString::fromLatin1(item.check)));
            }
            if (!checked.isEmpty())
                saveScreenshot(dialog, QStringLiteral("SelectDailyReportsWindowController"));
            dialog->setResult(-1);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            return dialog->result();
        });
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    std::optional<DailyPaperworkFixture> day;
    TempDir out;
};

// Every word of `page` as `own` prints it, at the same place.
void expectSameWords(const PdfPage &page, const PdfPage &own)
{
    ASSERT_EQ(page.words.size(), own.words.size()) << page.wordsJoined().toStdString();
    for (qsizetype w = 0; w < own.words.size(); ++w) {
        EXPECT_EQ(page.words.at(w).text, own.words.at(w).text);
        EXPECT_NEAR(page.words.at(w).box.left(), own.words.at(w).box.left(), 0.5);
        EXPECT_NEAR(page.words.at(w).box.top(), own.words.at(w).box.top(), 0.5);
    }
}

TEST_F(DailyPackageTest, TheMenuItemWaitsForADay)
{
    Document *document =
        openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) { day.emplace(b); });
    ASSERT_NE(document, nullptr);
    QAction *item = menuItem(QStringLiteral("Daily Reports to Folder or Email..."));
    ASSERT_NE(item, nullptr);
    controller->updateMenusForFrontDocument();
    EXPECT_FALSE(item->isEnabled()) << "no shoot-day window";
}

TEST_F(DailyPackageTest, TheFolderHoldsExactlyTheChosenItems)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    QAction *item = menuItem(QStringLiteral("Daily Reports to Folder or Email..."));
    ASSERT_TRUE(item && item->isEnabled());
    answerSheet({"chkEditorLogOrderShot", "chkTimeCodeCameraRoll", "chkEditorLogXML", "chkClipBinFile",
                 "chkBackupFile", "chkLinedScript", "chkEditorsReport"},
                "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("typed name.txt")));
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    // The panel asks for a folder only, under a title in words.
    const auto panel =
        std::find_if(runner().asked().cbegin(), runner().asked().cend(),
                     [](const ModalRequest &r) { return r.kind == ModalRequest::Kind::SavePanel; });
    ASSERT_NE(panel, runner().asked().cend());
    EXPECT_EQ(panel->title, QStringLiteral("Choose Where to Save the Reports"));
    EXPECT_TRUE(panel->chooseDirectories);
    const QStringList files = filesIn(out.path());
    ASSERT_EQ(files.size(), 7) << files.join(QLatin1Char('|')).toStdString();
    const QStringList expected = {
        "Alpha Clip Bin Day 12.txt",         "Alpha Editor Log Day 12.pdf",
        "Alpha Editor Log Day 12.xml",       "Alpha Lined Script Day 12.pdf",
        "Alpha Report to Editor Day 12.pdf", "Alpha Timecode Log by Camera Roll Day 12.pdf",
    };
    for (const QString &name : expected)
        EXPECT_TRUE(files.contains(name))
            << name.toStdString() << " in " << files.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("typed name.txt")));
    // The dated copy of the production file opens as a production.
    const QStringList copies = QDir(out.path()).entryList({QStringLiteral("Alpha2*.korvaneqx")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies.front().size(), QStringLiteral("Alpha20260105093000.korvaneqx").size());
    {
        auto copy = Database::open(out.filePath(copies.front()), Database::OpenMode::ReadOnly);
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT Title FROM tblProduction")).toString(),
                  QStringLiteral("Alpha"));
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM tblClip")).toLongLong(), 5);
        EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // Every PDF opens, with its pages counted on each.
    for (const QString &name : files) {
        if (!name.endsWith(QLatin1String(".pdf")))
            continue;
        SCOPED_TRACE(name.toStdString());
        const PdfText pdf = PdfText::load(out.filePath(name));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_GE(pdf.pageCount(), 1);
        if (name.contains(QLatin1String("Lined Script")))
            continue; // script pages carry the script's own page numbers
        for (int i = 0; i < pdf.pageCount(); ++i) {
            EXPECT_TRUE(pdf.page(i).wordsJoined().contains(
                QStringLiteral("Page %1 of %2").arg(i + 1).arg(pdf.pageCount())))
                << pdf.page(i).wordsJoined().toStdString();
        }
    }
    // The choice is kept for the next time.
    QStringList seen;
    answerSheet({}, "cmdCancel", &seen);
    item->trigger();
    EXPECT_EQ(seen.size(), 7);
    EXPECT_TRUE(seen.contains(QStringLiteral("chkBackupFile")));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QStringLiteral("KORVANEDRBackupFileFlag")),
              QStringLiteral("1"));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QStringLiteral("KORVANEDRVFXFlag")),
              QStringLiteral("0"));
}

TEST_F(DailyPackageTest, AnItemThatCannotBeMadeIsNamedAndTheOthersAreMade)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    // A progress report style the production cannot have: the progress item fails.
    document->currentProduction()->setSettingValueForKey(QStringLiteral("7"),
                                                         QStringLiteral("KORVANEProgressReportStyle"));
    answerSheet({"chkProgress", "chkEditorLogOrderShot"}, "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("DailyReports.txt")));
    runner().answer(1); // the message
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("Alpha Editor Log Day 12.pdf")});
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Daily Progress Report")))
        << runner().lastAsked().message.toStdString();
}

// The package reads the file under one lock for the whole run; once it is done, with one of its items
// failed on the way, the lock is given back: another connection takes the file's exclusive lock at once,
// and what the production writes afterwards is in the file for it to read.
TEST_F(DailyPackageTest, ThePackageGivesTheFileBackWhenDone)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    production->setSettingValueForKey(QStringLiteral("7"), QStringLiteral("KORVANEProgressReportStyle"));
    answerSheet({"chkProgress", "chkEditorLogOrderShot", "chkTimeCodeOrderShot", "chkBackupFile"},
                "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("DailyReports.txt")));
    runner().answer(1); // the message naming the failed item
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    ASSERT_EQ(filesIn(out.path()).size(), 3) << filesIn(out.path()).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(production->database()->inTransaction());

    Database other(document->fileURL(), Database::OpenMode::ReadWrite);
    other.setBusyTimeout(0);
    EXPECT_NO_THROW(other.exec(QStringLiteral("BEGIN EXCLUSIVE; COMMIT")));
    production->setSettingValueForKey(QStringLiteral("Written after"), QStringLiteral("KORVANETestNote"));
    EXPECT_EQ(
        other
            .scalar(QStringLiteral("SELECT SettingValue FROM tblProductionSetting WHERE SettingKey = ?"),
                    {QStringLiteral("KORVANETestNote")})
            .toString(),
        QStringLiteral("Written after"));
}

// Only takes marked Complete go to the editor's and timecode logs. With none of the day's takes marked (the
// default when "Default Take as Complete" is off), the package leaves those logs out and says which and why,
// and printing one from its menu item says the same instead of doing nothing.
TEST_F(DailyPackageTest, LogsWithoutCompleteTakesAreNamedWithWhyTheyWereLeftOut)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    document->database()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    const QString why =
        QStringLiteral("5 of the day's take clips are not marked Complete, and this report lists "
                       "complete takes only.");

    answerSheet({"chkEditorLogOrderShot", "chkTimeCodeOrderShot"}, "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("DailyReports.txt")));
    runner().answer(1); // the message
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_TRUE(filesIn(out.path()).isEmpty()) << filesIn(out.path()).join(QLatin1Char('|')).toStdString();
    const ModalRequest told = runner().lastAsked();
    EXPECT_EQ(told.name, QStringLiteral("messageOnly"));
    const QStringList lines = told.message.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << told.message.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("These items were left out, having nothing to print:"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Editor's Log: ") + why)) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("Timecode Log")) && lines.at(2).contains(why))
        << lines.at(2).toStdString();

    // Reports > Daily Editor's Log...: no print panel, the reason instead.
    runner().reset();
    runner().answer(1);
    menuItem(QStringLiteral("Daily Editor's Log..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_NE(runner().lastAsked().kind, ModalRequest::Kind::PrintPanel);
    EXPECT_TRUE(runner().lastAsked().message.startsWith(why)) << runner().lastAsked().message.toStdString();
}

TEST_F(DailyPackageTest, TheEmailAttachesTheFilesAndNamesWhoHasNoAddress)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    ProductionBuilder &b = day->b;
    b.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Thelma"));
        p.setLastName(QStringLiteral("Schoonmaker"));
        p.setEmailAddress(QStringLiteral("thelma@example.com"));
    });
    b.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Dede"));
        p.setLastName(QStringLiteral("Allen"));
    });
    answerSheet({"chkEditorLogXML", "chkClipBinFile"}, "cmdToParticipants");
    runner().answer(1); // the message
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    ModalRequest mail;
    for (const ModalRequest &r : runner().asked())
        if (r.kind == ModalRequest::Kind::Process)
            mail = r;
    ASSERT_EQ(mail.program, QStringLiteral("xdg-email"));
    EXPECT_TRUE(mail.arguments.contains(QStringLiteral("thelma@example.com")));
    EXPECT_EQ(mail.title, QStringLiteral("Alpha - Reports"));
    EXPECT_TRUE(mail.message.startsWith(QStringLiteral("Alpha\nReports for Shoot Day: Day 12-Main Unit")));
    QStringList attached;
    for (int i = 0; i + 1 < mail.arguments.size(); ++i) {
        if (mail.arguments.at(i) == QLatin1String("--attach"))
            attached << QFileInfo(mail.arguments.at(i + 1)).fileName();
    }
    EXPECT_EQ(attached, (QStringList{QStringLiteral("Alpha Editor Log Day 12.xml"),
                                     QStringLiteral("Alpha Clip Bin Day 12.txt")}));
    for (int i = 0; i + 1 < mail.arguments.size(); ++i) {
        if (mail.arguments.at(i) == QLatin1String("--attach")) {
            EXPECT_TRUE(QFile::exists(mail.arguments.at(i + 1)));
            // The run's folder stands in the user's own temporary folder, where no one else can make it
            // first.
            const QDir runFolder = QFileInfo(mail.arguments.at(i + 1)).absoluteDir();
            EXPECT_EQ(QFileInfo(runFolder.absolutePath()).absolutePath(),
                      QDir(usersTemporaryFolder()).absolutePath());
        }
    }
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Dede Allen")))
        << runner().lastAsked().message.toStdString();
}

TEST_F(DailyPackageTest, AHostileNameStaysInsideTheFolder)
{
    const QString folder = out.path();
    struct Case {
        const char *name;
        bool inside;
    };
    const Case cases[] = {
        {"Alpha Editor Log Day 12.pdf", true},
        {"../Alpha.pdf", false},
        {"a/b.pdf", false},
        {"..", false},
        {".", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = DailyReportPackage::pathInFolder(folder, QString::fromUtf8(c.name));
        EXPECT_EQ(!path.isEmpty(), c.inside);
        if (!path.isEmpty()) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        }
    }
    // A production and a day whose titles read as paths still write into the chosen folder.
    Document *document = openDay(QStringLiteral("Alpha"));
    ASSERT_NE(document, nullptr);
    document->currentProduction()->setTitle(QStringLiteral("../../escaped"));
    document->currentProduction()->save();
    day->day->setTitle(QStringLiteral("/tmp/../Day 12"));
    day->day->save();
    const QString inner = out.filePath(QStringLiteral("inner"));
    QDir().mkpath(inner);
    answerSheet({"chkEditorLogXML"}, "cmdProceed");
    runner().answerPanel(QDir(inner).filePath(QStringLiteral("x.txt")));
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    const QStringList files = filesIn(inner);
    ASSERT_EQ(files.size(), 1) << filesIn(out.path()).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filesIn(out.path()), QStringList{});
}

// The lunch report and the progress report of each style the production can have, read back from the PDFs
// the package writes: the title, the style's own blocks and the day's pages counted on each.
TEST_F(DailyPackageTest, TheProgressReportOfEachStyleAndTheLunchReportAreWritten)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char *style;
        bool scriptTotal, overtime;
    };
    const Case cases[] = {{"1", false, false}, {"2", true, false}, {"3", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        TempDir folder;
        document->currentProduction()->setSettingValueForKey(QString::fromLatin1(c.style),
                                                             QStringLiteral("KORVANEProgressReportStyle"));
        answerSheet({"chkLunch", "chkProgress"}, "cmdProceed");
        runner().answerPanel(folder.filePath(QStringLiteral("DailyReports.txt")));
        menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        const QStringList files = filesIn(folder.path());
        ASSERT_EQ(files, (QStringList{QStringLiteral("Alpha Lunch Report Day 12 Main Unit.pdf"),
                                      QStringLiteral("Alpha Progress Report Day 12 Main Unit.pdf")}))
            << files.join(QLatin1Char('|')).toStdString();
        const PdfText progress = PdfText::load(folder.filePath(files.at(1)));
        ASSERT_TRUE(progress.isValid()) << progress.error().toStdString();
        QString all;
        for (int i = 0; i < progress.pageCount(); ++i) {
            const QString words = progress.page(i).wordsJoined();
            EXPECT_TRUE(words.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(progress.pageCount())));
            all += words + QLatin1Char(' ');
        }
        EXPECT_TRUE(all.contains(QStringLiteral("DAILY PROGRESS REPORT"))) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("Script Total")), c.scriptTotal) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("OVERTIME")), c.overtime) << all.toStdString();
        const PdfText lunch = PdfText::load(folder.filePath(files.at(0)));
        ASSERT_TRUE(lunch.isValid()) << lunch.error().toStdString();
        ASSERT_GE(lunch.pageCount(), 1);
        EXPECT_TRUE(lunch.page(0).wordsJoined().contains(QStringLiteral("PARTIAL PROGRESS REPORT")))
            << lunch.page(0).wordsJoined().toStdString();
    }
}

// The Technicolor XML from its Daily Reports item: named after the day and its unit in the chosen folder
// (the name typed in the panel is not used), with its photo folder beside it.
TEST_F(DailyPackageTest, TheTechnicolorItemWritesTheDaysXmlIntoTheChosenFolder)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    QAction *item = menuItem(QStringLiteral("Daily Technicolor XML File..."));
    ASSERT_TRUE(item && item->isEnabled());
    runner().answerPanel(out.filePath(QStringLiteral("typed.txt")));
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("Alpha DAY Day 12 Main Unit.xml")});
    EXPECT_TRUE(QDir(out.filePath(QStringLiteral("Alpha DAY Day 12 Main Unit"))).exists());
    QFile file(out.filePath(QStringLiteral("Alpha DAY Day 12 Main Unit.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    int shots = 0;
    QString root;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root.isEmpty())
            root = reader.name().toString();
        shots += reader.name() == QLatin1String("ShotProperties");
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("KorvaneTechnicolor"));
    EXPECT_EQ(shots, 5);
}

// The detailed editor's log from its Daily Reports item: after the print panel (titled with the file name the
// report is known by) the day's takes are printed, and the shared page set-up is
// left as it was.
TEST_F(DailyPackageTest, TheDetailedEditorsLogItemPrintsTheDay)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    QAction *item = menuItem(QStringLiteral("Daily Detailed Editor's Log..."));
    ASSERT_TRUE(item && item->isEnabled());
    const PrintInfo before = PrintInfo::shared();
    const QString path = out.filePath(QStringLiteral("detailed.pdf"));
    QString title;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
        title = request.title;
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(title, QStringLiteral("Alpha Detailed Editor Log"));
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_GE(pdf.pageCount(), 1);
    QString all;
    for (int i = 0; i < pdf.pageCount(); ++i)
        all += pdf.page(i).wordsJoined() + QLatin1Char(' ');
    EXPECT_TRUE(all.contains(QStringLiteral("12A"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("DETAILED EDITOR'S LOG"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Day: Day 12 - Main Unit"))) << all.toStdString();
    EXPECT_EQ(PrintInfo::shared().leftMargin(), before.leftMargin());
    EXPECT_EQ(PrintInfo::shared().bottomMargin(), before.bottomMargin());
}

// What the package keeps of each file it made: the built-in report it is of (0 for the clip-bin text and the
// copy of the production file), the file's path and the moment it was made, in the order made.
TEST_F(DailyPackageTest, EachFileMadeIsRecordedWithItsReport)
{
    const ProcessingReport fresh;
    EXPECT_EQ(fresh.reportType, 0);
    EXPECT_TRUE(fresh.fullPath.isEmpty());
    EXPECT_FALSE(fresh.creationDate.isValid());
    EXPECT_FALSE(fresh.selected || fresh.deleteAfterPreview);
    EXPECT_EQ(fresh.participantID, 0);

    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    for (const char *setting : {"KORVANEDREditorLogOrderShotFlag", "KORVANEDREditorLogXMLFlag",
                                "KORVANEDRClipBinFileFlag", "KORVANEDRBackupFileFlag"})
        production->setSettingValueForKey(QStringLiteral("1"), QString::fromLatin1(setting));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const DailyReportPackage::Result result =
        DailyReportPackage::produce({production, day->day, document->fileURL(), {}}, out.path());
    ASSERT_TRUE(result.failures.isEmpty()) << result.failures.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(result.reports.size(), 4);
    const qint64 types[] = {117, 106, 0, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ProcessingReport &record = result.reports.at(i);
        EXPECT_EQ(record.reportType, types[i]);
        EXPECT_EQ(record.fullPath, result.files.at(i));
        EXPECT_TRUE(QFile::exists(record.fullPath));
        EXPECT_GE(record.creationDate, before);
        EXPECT_LE(record.creationDate, QDateTime::currentDateTime());
        EXPECT_TRUE(record.selected);
        EXPECT_FALSE(record.deleteAfterPreview);
    }
    EXPECT_TRUE(result.reports.at(0).fullPath.endsWith(QStringLiteral("Alpha Editor Log Day 12.pdf")));
    EXPECT_TRUE(result.reports.at(3).fullPath.endsWith(QStringLiteral(".korvaneqx")));
}

// The facing pages and lined script of the day, stacked into one document: each sheet holds what the page
// view prints in a file of its own, every word at the same place; the facing pages with the margins given,
// the lined pages with a left margin of 35.
TEST_F(DailyPackageTest, TheStackedPagesMatchEachPageWrittenAlone)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    const DailyReportFiles::Subject subject{production, day->day, 0, nullptr, false};
    RecordList<Scene> scenes{day->scene12, day->scene14A};
    const QString stacked = out.filePath(QStringLiteral("stacked.pdf"));
    const ReportMargins margins{20, 25, 45, 35};
    const int pages = DailyReportFiles::writeFacingAndLined(
        subject, scenes, DailyReportFiles::Pages::FacingAndLined, margins, stacked);
    // The day's one script page: its facing page (it has takes), then its lined page.
    const RecordList<ScriptPage> scriptPages = production->scriptPagesForScenes(scenes);
    ASSERT_EQ(scriptPages.size(), 1);
    const QString alone = out.filePath(QStringLiteral("alone.pdf"));
    const PrintInfo setUp = ReportPrintPath::fileSetUp(*production, margins, alone);
    QStringList shots;
    ReportFacingPage facing(production, day->day, scriptPages.front(), QString(), shots, 0, setUp);
    ASSERT_TRUE(facing.anyFacingPageItems());
    const QString aloneLined = out.filePath(QStringLiteral("alone lined.pdf"));
    const PrintInfo linedSetUp = ReportPrintPath::fileSetUp(*production, {20, 25, 35, 35}, aloneLined);
    ReportScriptPage lined(production, day->day, scriptPages.front(), QString(), true, 0, linedSetUp,
                           QString());
    ReportPrintPath::writeFile(facing, setUp, QStringLiteral("facing"));
    ReportPrintPath::writeFile(lined, linedSetUp, QStringLiteral("lined"));

    const PdfText all = PdfText::load(stacked);
    const PdfText first = PdfText::load(alone);
    const PdfText second = PdfText::load(aloneLined);
    ASSERT_TRUE(all.isValid() && first.isValid() && second.isValid());
    ASSERT_EQ(all.pageCount(), first.pageCount() + second.pageCount());
    EXPECT_EQ(pages, all.pageCount());
    // the lined page's production title at its foot, centred between the lined margins: 35 + (W - 70) / 2
    const PdfPage &linedPage = all.page(first.pageCount());
    qreal left = 10000, right = 0, foot = 0;
    for (const PdfWord &word : linedPage.words)
        foot = std::max(foot, word.box.top());
    for (const PdfWord &word : linedPage.words)
        if (std::abs(word.box.top() - foot) < 1) {
            left = std::min(left, word.box.left());
            right = std::max(right, word.box.right());
        }
    EXPECT_NEAR((left + right) / 2, 35 + (linedPage.size.width() - 70) / 2, 4)
        << linedPage.wordsJoined().toStdString();
    for (int i = 0; i < all.pageCount(); ++i) {
        SCOPED_TRACE(i);
        const PdfPage &own = i < first.pageCount() ? first.page(i) : second.page(i - first.pageCount());
        expectSameWords(all.page(i), own);
    }
}

// Every take of the day still not ticked Complete: the day's facing pages have nothing to face. From the
// Reports menu, the facing pages alone write no file and open nothing, and say so, naming the takes; with
// the lined pages, the lined pages are written and opened, and the run names the takes it left out. The
// package writes no empty facing pages either, and its summary says why.
TEST_F(DailyPackageTest, TheDaysFacingPagesWithEveryTakeLeftOutSaySoAndNameTheTakes)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    document->database()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    const QString names = QStringLiteral("Not marked Complete: scenes 12 and 14A, slate 12A take 1 (cameras "
                                         "A and B); scenes 12 and 14A, slate "
                                         "12A take 2 (camera A); scene 12, slate WT1 take 1 (camera A).");
    const QString why = QStringLiteral("5 of the day's take clips are not marked Complete");
    struct Case {
        const char *item;
        const char *file;
        bool written;
    };
    for (const Case &c :
         {Case{"Daily Facing Pages", "Alpha Facing Pages.pdf", false},
          Case{"Daily Facing Pages and Lined Script", "Alpha Facing and Lined Script.pdf", true}}) {
        SCOPED_TRACE(c.item);
        const QString path = QDir(usersTemporaryFolder()).filePath(QString::fromLatin1(c.file));
        QFile::remove(path);
        runner().reset();
        QString message;
        runner().answerWith([&](const ModalRequest &request) {
            message = request.message;
            return 1;
        });
        QAction *item = menuItem(QString::fromLatin1(c.item));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_EQ(message.contains(QStringLiteral("nothing was written")), !c.written)
            << message.toStdString();
        EXPECT_TRUE(message.contains(why)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(names)) << message.toStdString();
        EXPECT_EQ(QFile::exists(path), c.written);
        // (the file is handed to the desktop a moment after the command)
        QTest::qWait(400);
        const bool opened = std::any_of(runner().asked().cbegin(), runner().asked().cend(),
                                        [](const auto &r) { return r.kind == ModalRequest::Kind::OpenUrl; });
        EXPECT_EQ(opened, c.written);
        if (c.written) {
            const PdfText pdf = PdfText::load(path);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            ASSERT_GE(pdf.pageCount(), 1);
            for (const PdfPage &page : pdf.pages())
                EXPECT_FALSE(page.findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
            EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("The lamp swings over the charts.")));
        }
    }

    runner().reset();
    answerSheet({"chkFacingPages"}, "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("DailyReports.txt")));
    QString summary;
    runner().answerWith([&](const ModalRequest &request) {
        summary = request.message;
        return 1;
    });
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_TRUE(filesIn(out.path()).isEmpty()) << filesIn(out.path()).join(QLatin1Char('|')).toStdString();
    const QStringList lines = summary.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << summary.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("These items were left out, having nothing to print:"));
    EXPECT_TRUE(lines.at(1).contains(why) && lines.at(1).endsWith(names)) << lines.at(1).toStdString();
}

// The package's facing pages print with the margins of the lined pages, left 35: word for word what the
// page view prints alone with top 20, bottom 25, left 35 and right 35.
TEST_F(DailyPackageTest, ThePackagesFacingPagesHaveTheLinedLeftMargin)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    answerSheet({"chkFacingPages"}, "cmdProceed");
    runner().answerPanel(out.filePath(QStringLiteral("typed name.txt")));
    menuItem(QStringLiteral("Daily Reports to Folder or Email..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    const QStringList files = filesIn(out.path());
    ASSERT_EQ(files, QStringList{QStringLiteral("Alpha Facing Pages Day 12.pdf")});

    const auto production = document->currentProduction();
    const RecordList<ScriptPage> scriptPages =
        production->scriptPagesForScenes({day->scene12, day->scene14A});
    ASSERT_EQ(scriptPages.size(), 1);
    const QString alone = out.filePath(QStringLiteral("alone.pdf"));
    const PrintInfo setUp = ReportPrintPath::fileSetUp(*production, {20, 25, 35, 35}, alone);
    QStringList shots;
    ReportFacingPage facing(production, day->day, scriptPages.front(), QString(), shots, 0, setUp);
    ASSERT_TRUE(facing.anyFacingPageItems());
    ReportPrintPath::writeFile(facing, setUp, QStringLiteral("facing"));
    const PdfText written = PdfText::load(out.filePath(files.front()));
    const PdfText own = PdfText::load(alone);
    ASSERT_TRUE(written.isValid() && own.isValid());
    ASSERT_EQ(written.pageCount(), own.pageCount());
    for (int i = 0; i < own.pageCount(); ++i)
        expectSameWords(written.page(i), own.page(i));
}

// The package reads the day's clips once for its day logs: each log made from that read prints word for word
// what the same log prints reading the day itself, and every record the rows hold is handed back after.
TEST_F(DailyPackageTest, TheDayLogsFromTheSharedReadMatchThoseReadAlone)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    RecordList<CompleteClip> read;
    DailyExports::retainDayClips(*production, read, day->day->stripBoardDayUUID());
    ASSERT_FALSE(read.isEmpty());
    const auto clip = read.front()->clip;
    const auto shot = read.front()->shot;
    const int clipHeld = clip->userCount();
    const int shotHeld = shot->userCount();
    for (const char *id : {"editorLog", "editorLogByCameraRoll", "timecodeLog", "timecodeLogByCameraRoll",
                           "timecodeLogPhotos"}) {
        SCOPED_TRACE(id);
        const DailyReportFiles::Kind *kind = DailyReportFiles::kind(id);
        ASSERT_NE(kind, nullptr);
        const QString alone = out.filePath(QStringLiteral("%1 alone.pdf").arg(QString::fromLatin1(id)));
        const QString shared = out.filePath(QStringLiteral("%1 shared.pdf").arg(QString::fromLatin1(id)));
        ASSERT_TRUE(DailyReportFiles::writeReport(*kind, {production, day->day, 0, nullptr, false}, alone));
        ASSERT_TRUE(
            DailyReportFiles::writeReport(*kind, {production, day->day, 0, nullptr, false, &read}, shared));
        EXPECT_EQ(clip->userCount(), clipHeld);
        EXPECT_EQ(shot->userCount(), shotHeld);
        const PdfText own = PdfText::load(alone);
        const PdfText copy = PdfText::load(shared);
        ASSERT_TRUE(own.isValid() && copy.isValid());
        ASSERT_EQ(copy.pageCount(), own.pageCount());
        for (int i = 0; i < own.pageCount(); ++i) {
            SCOPED_TRACE(i);
            expectSameWords(copy.page(i), own.page(i));
        }
    }
    production->releaseCompleteClipsAlsoDeleting(read, false);
    EXPECT_EQ(clip->userCount(), clipHeld - 1);
}

// The package reads the day's scenes and their clips once for all its facing pages: each page made from that
// read prints word for word what it prints reading its own scenes' clips, the takes of those scenes shot on
// an earlier day among them and the note of the takes not marked Complete that it leaves out, and every
// record the rows hold is handed back after. The document of them all embeds the footer badge once.
TEST_F(DailyPackageTest, TheFacingPagesFromTheSharedReadMatchThoseReadAloneAndShareOneBadge)
{
    std::shared_ptr<Shot> earlierShot;
    Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
        b.signInFirstParticipant();
        day.emplace(b);
        // Scene 12 was begun the day before; scene 20, on a script page of its own, is shot today as well.
        auto dayBefore = b.addShootDay(11);
        earlierShot = b.addShot(day->scene12, dayBefore, QStringLiteral("12B"));
        day->clip(b.addTake(earlierShot, 1, QStringLiteral("01/04/2026 16:00:00")),
                  day->camera(earlierShot, QStringLiteral("A")), day->rollA,
                  {.status = "Circle", .seconds = 40, .lens = "50mm", .start = "01/04/2026 16:00:00"});
        auto scene20 = b.addScene(QStringLiteral("20"));
        scene20->setScriptPageNumber(QStringLiteral("2"));
        scene20->save();
        b.addScriptPart(scene20, 1, QStringLiteral("INT. WHEELHOUSE - NIGHT"));
        auto today = b.addShot(scene20, day->day, QStringLiteral("20A"));
        const auto cameraB = day->camera(today, QStringLiteral("B"));
        day->clip(b.addTake(today, 1, QStringLiteral("01/05/2026 11:00:00")), cameraB, day->rollB,
                  {.status = "Circle", .seconds = 51, .lens = "85mm", .start = "01/05/2026 11:00:00"});
        // Two more takes of 20A, not marked Complete: the page faces neither and says so.
        for (int t = 2; t <= 3; ++t)
            day->clip(b.addTake(today, t, QStringLiteral("01/05/2026 11:1%1:00").arg(t)), cameraB, day->rollB,
                      {.status = "Active", .seconds = 20, .lens = "85mm", .number = "INCOMPLETE"});
        b.db()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0 WHERE ClipNumber = 'INCOMPLETE'"));
    });
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    RecordList<Scene> scenes;
    production->retainScenesForShotsOnStripBoardDayUUID(scenes, day->day->stripBoardDayUUID());
    const RecordList<ScriptPage> scriptPages = production->scriptPagesForScenes(scenes);
    production->releaseScenesAlsoDeleting(scenes, false);
    ASSERT_EQ(scriptPages.size(), 2);
    // Rows the test holds itself, so that a record given back once too often shows.
    RecordList<CompleteClip> holding;
    production->retainCompleteClips(holding, {.shotUUID = earlierShot->shotUUID()});
    production->retainCompleteClips(holding, {.shotUUID = day->shot->shotUUID()});
    ASSERT_EQ(holding.size(), 5);
    const auto earlier = holding.front()->shot; // the file's own record of the shot
    const auto todays = holding.back()->shot;
    const int earlierHeld = earlier->userCount();
    const int todayHeld = todays->userCount();
    const ReportMargins margins{20, 25, 45, 35};
    QStringList words;
    {
        const DayFacingClips shared(production, *day->day);
        QStringList aloneShots, sharedShots;
        for (qsizetype i = 0; i < scriptPages.size(); ++i) {
            SCOPED_TRACE(i);
            const QString alonePath = out.filePath(QStringLiteral("facing %1 alone.pdf").arg(i));
            const QString sharedPath = out.filePath(QStringLiteral("facing %1 shared.pdf").arg(i));
            const PrintInfo aloneSetUp = ReportPrintPath::fileSetUp(*production, margins, alonePath);
            const PrintInfo sharedSetUp = ReportPrintPath::fileSetUp(*production, margins, sharedPath);
            ReportFacingPage alone(production, day->day, scriptPages.at(i), QString(), aloneShots, 0,
                                   aloneSetUp);
            ReportFacingPage fromShared(production, day->day, scriptPages.at(i), QString(), sharedShots, 0,
                                        sharedSetUp, &shared);
            ASSERT_TRUE(alone.anyFacingPageItems());
            ASSERT_TRUE(fromShared.anyFacingPageItems());
            EXPECT_EQ(sharedShots, aloneShots);
            ReportPrintPath::writeFile(alone, aloneSetUp, QStringLiteral("alone"));
            ReportPrintPath::writeFile(fromShared, sharedSetUp, QStringLiteral("shared"));
            const PdfText own = PdfText::load(alonePath);
            const PdfText copy = PdfText::load(sharedPath);
            ASSERT_TRUE(own.isValid() && copy.isValid());
            ASSERT_EQ(copy.pageCount(), own.pageCount());
            for (int p = 0; p < own.pageCount(); ++p) {
                words << own.page(p).wordsJoined();
                expectSameWords(copy.page(p), own.page(p));
            }
        }
    }
    // The day before's slate stands on the page of its scene, today's scene 20 on its own page.
    const QString printed = words.join(QLatin1Char('\n'));
    EXPECT_TRUE(printed.contains(QStringLiteral("12B"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("20A"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("2 take clips of scene 20 are not marked Complete")))
        << printed.toStdString();
    EXPECT_EQ(earlier->userCount(), earlierHeld);
    EXPECT_EQ(todays->userCount(), todayHeld);
    production->releaseCompleteClipsAlsoDeleting(holding, false);

    // The day's document of both facing pages and their lined pages holds the footer badge once, every page
    // drawing that one image.
    RecordList<Scene> dayScenes;
    production->retainScenesForShotsOnStripBoardDayUUID(dayScenes, day->day->stripBoardDayUUID());
    const QString stacked = out.filePath(QStringLiteral("day facing and lined.pdf"));
    EXPECT_EQ(DailyReportFiles::writeFacingAndLined({production, day->day, 0, nullptr, false}, dayScenes,
                                                    DailyReportFiles::Pages::FacingAndLined, margins,
                                                    stacked),
              4);
    production->releaseScenesAlsoDeleting(dayScenes, false);
    const QList<PdfImage> images = pdfImages(stacked);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.front().filter, QByteArray("/DCTDecode"));
}

} // namespace

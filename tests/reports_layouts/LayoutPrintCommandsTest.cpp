// The day's logs printed from their menu items: the fixed columns while no layout is linked to the report,
// the layout's rows once the designer links one, read back from the PDF the print panel writes, on Letter and
// A4.

#include "reports_layouts/LayoutsFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ReportLayouts.h"
#include "support/ShootDaysWindow.h"

#include <QFile>

namespace {

struct Paper {
    const char *setting;
    qreal width;
};
const Paper papers[] = {{"LETTER", 612.0}, {"A4", 595.44}};

// The day's logs print with the margins of their kind: top 20, left 45, right 35.
constexpr qreal Top = 20;
constexpr qreal Left = 45;
constexpr qreal Right = 35;

class LayoutPrintCommandsTest : public LayoutsTest, public ::testing::WithParamInterface<Paper> {
protected:
    // A night on the pier: three slates with long names, one take each on camera A's roll 7 (the first
    // circled), a public editor's note and another user's private one.
    void shootTheDay(ProductionBuilder &b)
    {
        b.production()->setSettingValueForKey(QString::fromLatin1(GetParam().setting), QXPaperSize);
        day = b.addShootDay(1);
        dayUUID = day->stripBoardDayUUID();
        auto type = b.insert<CameraType>([](CameraType &t) { t.setTitle(QStringLiteral("A")); });
        auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(type->cameraTypeUUID());
            r.setRollNumber(QStringLiteral("7"));
        });
        const QStringList slates{QStringLiteral("47B-PIER"), QStringLiteral("47C-GANGWAY"),
                                 QStringLiteral("47D-FERRYDECK")};
        for (int s = 0; s < slates.size(); ++s) {
            auto shot = b.addShot(nullptr, day, slates.at(s));
            shot->setSortOrder(s + 1);
            shot->save();
            auto camera = b.insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeUUID(type->cameraTypeUUID());
                c.setCameraTypeTitle(QStringLiteral("A"));
            });
            auto setting = b.insert<CameraSetting>([&](CameraSetting &cs) {
                cs.setCameraUUID(camera->cameraUUID());
                cs.setShotDescription(QStringLiteral("Wide on the pier as the ferry docks"));
            });
            auto take = b.addTake(shot, s + 1);
            auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            auto clip = b.addClip(take, s == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"));
            clip->setCameraUUID(camera->cameraUUID());
            clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            clip->setCameraRollUUID(roll->cameraRollUUID());
            clip->setTakeComplete(true);
            clip->setTechnicalComments(QStringLiteral("Boomshadow%1 on the gangway rail").arg(s + 1));
            clip->save();
        }
        int order = 0;
        for (const auto &[text, secret] : {std::pair{QStringLiteral("Generator ran dry after lunch"), false},
                                           std::pair{QStringLiteral("Confidential director remark"), true}}) {
            auto note = b.insert<Note>([&](Note &n) {
                n.setNote(text);
                n.setPrivateFlag(secret);
                n.setNoteOwnerUUID(secret ? QStringLiteral("another-user") : app.account);
            });
            b.insert<StripBoardDayNote>([&](StripBoardDayNote &d) {
                d.setStripBoardDayUUID(dayUUID);
                d.setNoteUUID(note->noteUUID());
                d.setStripBoardNoteType(2);
                d.setSortOrder(++order);
            });
        }
    }

    // Slate, take number, camera roll and technical comments across the page, the last field ending where
    // the page's printable width does (so the layout is not stretched).
    qreal printable() const { return GetParam().width - Left - Right; }
    QList<std::array<int, 4>> rowFields() const
    {
        const int right = int(printable()) - 4;
        return {{1, 2, 2, 110}, {2, 116, 2, 40}, {11, 160, 2, 60}, {24, 230, 2, right - 230}};
    }

    // Prints through the menu item on `path` of the Reports menu into `pdf` and reads it back.
    PdfText printFromMenu(const QStringList &path, const QString &pdf)
    {
        QFile::remove(pdf);
        ScriptedModalRunner::instance().reset();
        answerPrintPanelToFile(pdf);
        controller->updateMenusForFrontDocument();
        QAction *item = menuItemOnPath(controller->mainMenu(), path);
        EXPECT_NE(item, nullptr) << path.join('>').toStdString();
        EXPECT_TRUE(item && item->isEnabled()) << path.join('>').toStdString();
        if (item)
            item->trigger();
        return PdfText::load(pdf);
    }

    // The day's production with the pier layout linked to the built-in report of those digits, the day shown
    // in the shoot-day window.
    bool openTheDayWithLayoutFor(const char *digits)
    {
        Document *document = openProduction(QStringLiteral("Night Ferry"), [&](ProductionBuilder &b) {
            shootTheDay(b);
            auto style = insertReportLayout(b, rowFields(), 2, QStringLiteral("Pier log"));
            auto report = b.production()->getKorvaneReportForUUID(reportUUID(digits));
            report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            report->save();
        });
        return document && showTheDay(*document);
    }

    ShootDaysViewController *showTheDay(Document &document)
    {
        return showShootDay(controller->mainMenu(), document, dayUUID);
    }

    std::shared_ptr<StripBoardDay> day;
    QString dayUUID;
};

// The words of the layout's fields stand in their own columns (x from the report's left margin), each of the
// three rows once, and the column headings above them.
void expectInColumns(const PdfPage &page, qreal printableWidth)
{
    struct Column {
        QString word;
        qreal left, right;
    };
    const QList<Column> columns = {
        {QStringLiteral("47C-GANGWAY"), 2, 112},
        {QStringLiteral("A-7"), 160, 220},
        {QStringLiteral("Boomshadow2"), 230, printableWidth},
    };
    for (const Column &c : columns) {
        SCOPED_TRACE(c.word.toStdString());
        const auto word = page.findWord(c.word);
        ASSERT_TRUE(word) << page.wordsJoined().toStdString();
        EXPECT_GE(word->box.left(), Left + c.left - 1);
        EXPECT_LE(word->box.right(), Left + c.right + 1);
        EXPECT_LE(word->box.right(), page.size.width() - Right + 1) << "nothing past the right margin";
    }
    EXPECT_EQ(page.findAllWords(QStringLiteral("A-7")).size(), 3);
    for (const char *heading : {"Slate", "CR", "Technical"}) {
        const auto word = page.findWord(QString::fromLatin1(heading));
        ASSERT_TRUE(word) << heading;
        EXPECT_LT(word->box.bottom(), page.findWord(QStringLiteral("47B-PIER"))->box.top()) << heading;
    }
}

TEST_P(LayoutPrintCommandsTest, TheDaysEditorsLogPrintsTheLinkedLayoutAndItsFixedColumnsWithoutOne)
{
    Document *document = openProduction(QStringLiteral("Night Ferry"), [&](ProductionBuilder &b) {
        shootTheDay(b);
        insertReportLayout(b, rowFields(), 2, QStringLiteral("Pier log"));
    });
    ASSERT_NE(document, nullptr);
    ASSERT_NE(showTheDay(*document), nullptr);
    Production &p = *document->currentProduction();
    const QStringList item{QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                           QStringLiteral("Daily Editor's Log...")};

    const PdfText fixed = printFromMenu(item, dir.filePath(QStringLiteral("fixed.pdf")));
    ASSERT_TRUE(fixed.isValid()) << fixed.error().toStdString()
                                 << ScriptedModalRunner::instance().asked().size()
                                 << ScriptedModalRunner::instance().lastAsked().message.toStdString();

    // Linked: the layout's rows on the production's paper.
    auto report = p.getKorvaneReportForUUID(reportUUID("0117"));
    RecordList<KorvaneReportStyle> styles;
    p.retainKorvaneReportStylesForReportStyleType(styles, 2);
    ASSERT_EQ(styles.size(), 1);
    report->setKorvaneReportStyleUUID(styles.front()->korvaneReportStyleUUID());
    report->save();
    const PdfText fromLayout = printFromMenu(item, dir.filePath(QStringLiteral("layout.pdf")));
    ASSERT_TRUE(fromLayout.isValid()) << fromLayout.error().toStdString();
    ASSERT_EQ(fromLayout.pageCount(), 1);
    const PdfPage page = fromLayout.page(0);
    EXPECT_NEAR(page.size.width(), GetParam().width, 1);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Editor's Log"))) << page.wordsJoined().toStdString();
    expectInColumns(page, printable());
    // Only the day's public notes.
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Generator ran dry after lunch")));
    EXPECT_FALSE(page.findWord(QStringLiteral("Confidential"))) << page.wordsJoined().toStdString();
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    if (QString::fromLatin1(GetParam().setting) == QLatin1String("LETTER"))
        savePdfFirstPage(dir.filePath(QStringLiteral("layout.pdf")), QStringLiteral("ReportEditorLog3"));

    // Unlinked: the fixed columns again, word for word where they were.
    report->setKorvaneReportStyleUUID(QString());
    report->save();
    const PdfText again = printFromMenu(item, dir.filePath(QStringLiteral("again.pdf")));
    ASSERT_TRUE(again.isValid());
    ASSERT_EQ(again.pageCount(), fixed.pageCount());
    for (int i = 0; i < fixed.pageCount(); ++i) {
        ASSERT_EQ(again.page(i).words.size(), fixed.page(i).words.size());
        for (qsizetype w = 0; w < fixed.page(i).words.size(); ++w)
            if (fixed.page(i).words.at(w).text != QDate::currentDate().toString()) {
                EXPECT_EQ(again.page(i).words.at(w).box, fixed.page(i).words.at(w).box);
            }
    }
    EXPECT_FALSE(fixed.page(0).findWord(QStringLiteral("Technical")));
    p.releaseKorvaneReportStylesAlsoDeleting(styles, false);
}

// A value is drawn 2 points above its field, as the circle round a circled take is: the circle, 1 point
// above the field, sits round the take number rather than cutting through it.
TEST_P(LayoutPrintCommandsTest, ACircledTakeNumberStandsInsideItsCircle)
{
    ASSERT_TRUE(openTheDayWithLayoutFor("0119"));
    const PdfText pdf =
        printFromMenu({QStringLiteral("Reports"), QStringLiteral("Daily Editor's Log by Clip Number"),
                       QStringLiteral("Shot Order")},
                      dir.filePath(QStringLiteral("red.pdf")));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage page = pdf.page(0);
    expectInColumns(page, printable());
    // The first row at the body top (top margin + a header of 40, one heading row of 12 and 8); its field
    // 2 points into the row, and the circle 1 point above the field.
    const qreal circleTop = Top + 40 + 12 + 8 + 2 - 1;
    QList<PdfWord> ones;
    for (const PdfWord &w : page.findAllWords(QStringLiteral("1")))
        if (w.box.left() >= Left + 116 - 1 && w.box.right() <= Left + 156 + 1)
            ones << w;
    ASSERT_EQ(ones.size(), 1) << page.wordsJoined().toStdString();
    if (QString::fromLatin1(GetParam().setting) == QLatin1String("LETTER"))
        savePdfFirstPage(dir.filePath(QStringLiteral("red.pdf")), QStringLiteral("ReportEditorLogRed3"));
    EXPECT_NEAR(ones.front().box.center().y(), circleTop + 6, 1.0) << "the take number centred in its circle";
}

// The detailed editor's log prints its rows from the editor's log's layout: each row carries its values in
// their columns, and no column headings stand above them.
TEST_P(LayoutPrintCommandsTest, TheDetailedEditorsLogPrintsTheLayoutsRowsWithoutColumnHeadings)
{
    ASSERT_TRUE(openTheDayWithLayoutFor("0117"));
    const QString path = dir.filePath(QStringLiteral("detailed.pdf"));
    const PdfText pdf = printFromMenu({QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                                       QStringLiteral("Daily Detailed Editor's Log...")},
                                      path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage page = pdf.page(0);
    EXPECT_NEAR(page.size.width(), GetParam().width, 1);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("DETAILED EDITOR'S LOG"))) << page.wordsJoined().toStdString();
    for (const char *word : {"47B-PIER", "47C-GANGWAY", "47D-FERRYDECK", "Boomshadow3"})
        EXPECT_TRUE(page.findWord(QString::fromLatin1(word)))
            << word << ": " << page.wordsJoined().toStdString();
    for (const char *heading : {"Slate", "CR", "Technical"})
        EXPECT_FALSE(page.findWord(QString::fromLatin1(heading)))
            << heading << ": " << page.wordsJoined().toStdString();
}

// Long texts in a layout that fills its rows: every log printed from a layout reads cleanly, no text over
// other text, in the margins or crossed by the rows' rules, on every page.
TEST_P(LayoutPrintCommandsTest, EveryLayoutDrivenLogPrintsCleanlyWithLongTexts)
{
    const struct {
        const char *digits;
        QStringList item;
    } commands[] = {
        {"0117",
         {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
          QStringLiteral("Daily Editor's Log...")}},
        {"0119",
         {QStringLiteral("Reports"), QStringLiteral("Daily Editor's Log by Clip Number"),
          QStringLiteral("Shot Order")}},
        {"0118",
         {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
          QStringLiteral("Daily Editor's Log by Camera Roll...")}},
    };
    const int right = int(printable()) - 4;
    Document *document = openProduction(QStringLiteral("Night Ferry"), [&](ProductionBuilder &b) {
        shootTheDay(b);
        // Forty more takes of one slate with a long name, long comments and a long description.
        auto shot = b.addShot(nullptr, day, QStringLiteral("112-RETURN-CROSSING-WIDE-MASTER"));
        shot->setSortOrder(9);
        shot->save();
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeTitle(QStringLiteral("A"));
        });
        auto setting = b.insert<CameraSetting>([&](CameraSetting &cs) {
            cs.setCameraUUID(camera->cameraUUID());
            cs.setLens(QStringLiteral("24mm anamorphic"));
            cs.setShotDescription(
                QStringLiteral("The ferry pulls away from the pier at dusk while the crowd on the "
                               "quay waves; the camera cranes up over the gangway and holds "
                               "on the wake as the lights of the town come on one by one"));
        });
        for (int t = 1; t <= 40; ++t) {
            auto take = b.addTake(shot, t);
            auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            auto clip = b.addClip(take, t % 5 == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"));
            clip->setCameraUUID(camera->cameraUUID());
            clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            clip->setTakeComplete(true);
            clip->setSoundRoll(QStringLiteral("SR%1").arg(t / 8 + 101));
            clip->setTechnicalComments(
                QStringLiteral("Take %1: boom dipped into the top of frame at the end of the move, a plane "
                               "overhead through the last line, focus buzzed on the rail and the wake "
                               "caught the dock light; sound wants a wild line of the horn")
                    .arg(t));
            clip->save();
        }
        auto style = insertReportLayout(b,
                                        {{1, 2, 2, 110},
                                         {2, 116, 2, 40},
                                         {11, 160, 2, 60},
                                         {13, 224, 2, 50},
                                         {42, 278, 2, 50},
                                         {24, 332, 2, right - 332},
                                         {8, 2, 16, right - 2}},
                                        2, QStringLiteral("Full rows"));
        for (const auto &c : commands) {
            auto report = b.production()->getKorvaneReportForUUID(reportUUID(c.digits));
            report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            report->save();
        }
    });
    ASSERT_NE(document, nullptr);
    ASSERT_NE(showTheDay(*document), nullptr);
    for (const auto &c : commands) {
        SCOPED_TRACE(c.digits);
        const QString path = dir.filePath(QStringLiteral("clean %1.pdf").arg(QLatin1String(c.digits)));
        const PdfText pdf = printFromMenu(c.item, path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        EXPECT_GE(pdf.pageCount(), 2) << "forty long rows run on";
        EXPECT_TRUE(printsCleanly(path, {.margins = {Left, Top, Right, 10}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Paper, LayoutPrintCommandsTest, ::testing::ValuesIn(papers),
                         [](const auto &info) { return std::string(info.param.setting); });

} // namespace

namespace {

class LayoutAllowanceTest : public LayoutsTest {};

// A production made before the facing pages allowed layouts: opening it gives them the allowance, so the
// designer lists them; what the user linked stays.
TEST_F(LayoutAllowanceTest, OpeningAnOlderFileLetsItsFacingPagesTakeALayout)
{
    QString linked;
    Document *document = openProduction(QStringLiteral("Older"), [&](ProductionBuilder &b) {
        auto style = insertReportLayout(b, {{2, 2, 2, 60}}, 2, QStringLiteral("Kept"));
        linked = style->korvaneReportStyleUUID();
        for (const char *digits : {"0127", "0128", "0214"}) {
            auto report = b.production()->getKorvaneReportForUUID(reportUUID(digits));
            ASSERT_TRUE(report) << digits;
            report->setAllowLayoutForReportType(0);
            report->save();
        }
        auto editorLog = b.production()->getKorvaneReportForUUID(reportUUID("0117"));
        editorLog->setKorvaneReportStyleUUID(linked);
        editorLog->save();
    });
    ASSERT_NE(document, nullptr);
    Production &p = *document->currentProduction();
    for (const char *digits : {"0127", "0128", "0214", "0117"}) {
        SCOPED_TRACE(digits);
        auto report = p.getKorvaneReportForUUID(reportUUID(digits));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->allowLayoutForReportType(), 2);
    }
    EXPECT_EQ(p.getKorvaneReportForUUID(reportUUID("0117"))->korvaneReportStyleUUID(), linked);
    RecordList<KorvaneReport> allowing;
    p.retainKorvaneReportsForAllowLayoutForReportType(allowing, 2);
    QStringList titles;
    for (const auto &r : std::as_const(allowing))
        titles << r->reportTitle();
    p.releaseKorvaneReportsAlsoDeleting(allowing, false);
    for (const char *title : {"Facing Pages and Lined Script", "Facing Pages", "Scene Facing Pages"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << titles.join('|').toStdString();
}

} // namespace

// The lined pages of a real production's long day print every action note and dialogue change the takes
// lined, each word of each, in order, in its margin box: printed from the Reports menu's full facing and
// lined script and from the Daily Reports menu's facing pages and lined script, on Letter and on A4. Notes
// of 400 characters, several on one speech, go on over a further paper page rather than lose their words.

#include "reports_layouts/LayoutsFixture.h"

#include "app/Document.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Scene.h"
#include "reports/ReportOptionsFacingPage.h"
#include "support/MenuItems.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintedWhole.h"

#include <QDialog>
#include <QDir>
#include <QTest>

namespace {

// A page of the facing and lined pages is a facing page when it says so.
bool isFacingPage(const PdfText &pdf, int page)
{
    return pdf.page(page).wordsJoined().contains(QStringLiteral("FACING PAGE"));
}

struct Paper {
    const char *setting;
    const char *name;
};

class MarginNotesPrintWholeTest : public LayoutsTest, public ::testing::WithParamInterface<Paper> {
protected:
    // The long day's production on the paper, its action notes and dialogue changes shown on the lined
    // script, `more` adding to it; open, with the day shown in the shoot-day window.
    Document *openTheLongDay(const std::function<void(ProductionBuilder &, ProgressFixture &)> &more = {})
    {
        return openTheLongDayOn(QString::fromLatin1(GetParam().setting), dayUUID,
                                [&](ProductionBuilder &b, ProgressFixture &progress) {
                                    for (const auto &[number, scene] : progress.scenes)
                                        sceneUUIDs << scene->sceneUUID();
                                    b.production()->setSettingValueForKey(
                                        QStringLiteral("1"), KORVANEShowActionNotesOnLinedScriptFlag);
                                    b.production()->setSettingValueForKey(
                                        QStringLiteral("1"), KORVANEShowDialogueChangesOnLinedScriptFlag);
                                    if (more)
                                        more(b, progress);
                                });
    }

    // The full facing and lined script from the Reports menu, into a folder of its own: its files.
    QStringList printFullFacingAndLinedScript()
    {
        const QString folder = dir.filePath(QStringLiteral("full"));
        EXPECT_TRUE(QDir().mkpath(folder));
        runner().reset();
        runner().answerPanel(QDir(folder).filePath(QStringLiteral("LinedScript.txt")));
        runner().answer(QDialog::Accepted); // the page layout
        runner().answer(1);
        controller->updateMenusForFrontDocument();
        QAction *item =
            menuItemAsShown(controller->mainMenu(),
                            {QStringLiteral("Reports"), QStringLiteral("Full Facing and Lined Script...")});
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return {};
        item->trigger();
        // (the file is shown once written, on the main loop)
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return std::any_of(
                    runner().asked().cbegin(), runner().asked().cend(),
                    [](const ModalRequest &r) { return r.kind == ModalRequest::Kind::OpenUrl; });
            },
            5000));
        runner().reset();
        QStringList files;
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            files << QDir(folder).filePath(name);
        return files;
    }

    // The day's facing pages and lined script from the Daily Reports menu: the files it shows.
    QStringList printDailyFacingAndLinedScript()
    {
        runner().reset();
        controller->updateMenusForFrontDocument();
        QAction *item = menuItemAsShown(controller->mainMenu(),
                                        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                                         QStringLiteral("Daily Facing Pages and Lined Script")});
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return {};
        item->trigger();
        const auto shown = [this] {
            QStringList files;
            for (const ModalRequest &request : runner().asked())
                if (request.kind == ModalRequest::Kind::OpenUrl && request.url.isLocalFile())
                    files << request.url.toLocalFile();
            return files;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 5000));
        return shown();
    }

    // Every note the production's lined pages print, printed whole in each file's lined pages.
    void expectNotesWhole(Document &document, const QStringList &files, qsizetype notesExpected)
    {
        const QList<MarginNote> notes = marginNotesOf(*document.currentProduction(), sceneUUIDs);
        EXPECT_EQ(notes.size(), notesExpected);
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const PdfText pdf = PdfText::load(file);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            const auto lined = [&pdf](int page) { return !isFacingPage(pdf, page); };
            const QList<OverprintFinding> lost = marginNotesNotPrintedWhole(file, notes, lined);
            EXPECT_TRUE(lost.isEmpty()) << describeOverprints(lost).toStdString();
        }
    }

    // The lined pages of each file read cleanly, their boxes beside the text and clear of it: no word over
    // another, none crossed by a box's rule (the page's own margins, 20 points but 10 on the right).
    static void expectLinedPagesClean(const QStringList &files)
    {
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const PdfText pdf = PdfText::load(file);
            QList<OverprintFinding> findings;
            for (const OverprintFinding &f : findOverprints(
                     file, {.margins = QMarginsF(20, 20, 10, 20), .footer = false, .linedPages = true}))
                if (!isFacingPage(pdf, f.page - 1))
                    findings << f;
            EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        }
    }

    QStringList sceneUUIDs;
    QString dayUUID;
};

} // namespace

// The long day as it stands: each scene's action note and dialogue change, one of each on each of its
// first five scenes.
TEST_P(MarginNotesPrintWholeTest, EachNoteOfTheLongDayPrintsWhole)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    expectNotesWhole(*document, printFullFacingAndLinedScript(), 10);
    expectNotesWhole(*document, printDailyFacingAndLinedScript(), 10);
}

// The first scene's speech and reply carry more: two more action notes on its action, and on its reply
// three alternate lines and an inserted one, each of 400 characters, all of its take. Stacked in the
// margins they run past the foot of the page: what does not fit goes on the page's further paper pages
// ("1 (dup)"), every word of it; and where a box stands level with the script's text reaching into its
// margin (the transition), it is narrower and clear of it.
TEST_P(MarginNotesPrintWholeTest, LongNotesStackedOnOnePagePrintWhole)
{
    Document *document = openTheLongDay([](ProductionBuilder &b, ProgressFixture &progress) {
        const QString sceneUUID = progress.scenes.at(QStringLiteral("L1"))->sceneUUID();
        const QString takeUUID =
            b.db()
                ->scalar(QStringLiteral("SELECT t.TakeUUID FROM tblTake t JOIN tblShot s ON s.ShotUUID = "
                                        "t.ShotUUID WHERE s.Slates = 'L1A' ORDER BY t.TakeNumber LIMIT 1"))
                .toString();
        ASSERT_FALSE(takeUUID.isEmpty());
        const auto partOfType = [&](qint64 type, int nth) {
            return b.db()
                ->scalar(QStringLiteral("SELECT ScriptPartUUID FROM tblScriptPart WHERE SceneUUID = ?1 AND "
                                        "PartType = ?2 ORDER BY PageOrder, rowid LIMIT 1 OFFSET ?3"),
                         {sceneUUID, type, nth})
                .toString();
        };
        const QString action = partOfType(2, 0);
        const QString reply = partOfType(3, 1);
        ASSERT_FALSE(action.isEmpty());
        ASSERT_FALSE(reply.isEmpty());
        for (int i = 0; i < 2; ++i) {
            auto note = b.insert<ActionNote>([&](ActionNote &n) {
                n.setScriptPartUUID(action);
                n.setChangeType(1);
                n.setNote(QStringLiteral("Note %1: %2").arg(i + 2).arg(LongDayFixture::words(60 + i)));
                n.setIncludeOnLinedScriptFlag(1);
            });
            b.insert<ActionNoteTake>([&](ActionNoteTake &t) {
                t.setActionNoteUUID(note->actionNoteUUID());
                t.setTakeUUID(takeUUID);
            });
        }
        for (int i = 0; i < 4; ++i) {
            auto change = b.insert<DialogChange>([&](DialogChange &c) {
                c.setScriptPartUUID(reply);
                c.setChangeType(i < 3 ? 1 : 3);
                c.setCharacterName(LongDayFixture::characterNames().at(1));
                c.setDialog(QStringLiteral("Line %1: %2").arg(i + 2).arg(LongDayFixture::words(58 + i)));
                c.setIncludeOnLinedScriptFlag(1);
            });
            b.insert<DialogChangeTake>([&](DialogChangeTake &t) {
                t.setDialogChangeUUID(change->dialogChangeUUID());
                t.setTakeUUID(takeUUID);
            });
        }
    });
    ASSERT_NE(document, nullptr);
    const QStringList full = printFullFacingAndLinedScript();
    expectNotesWhole(*document, full, 16);
    expectLinedPagesClean(full);
    const QStringList daily = printDailyFacingAndLinedScript();
    expectNotesWhole(*document, daily, 16);
    expectLinedPagesClean(daily);
    // The first script page and the further paper page that carries the rest of its notes.
    if (GetParam().name == std::string("Letter") && !full.isEmpty()) {
        const PdfText pdf = PdfText::load(full.front());
        int first = -1;
        for (int page = 0; page < pdf.pageCount() && first < 0; ++page)
            if (pdf.page(page).findPhrase(QStringLiteral("Note 2:")))
                first = page;
        ASSERT_GE(first, 0);
        EXPECT_TRUE(pdf.page(first + 1).findPhrase(QStringLiteral("1 (dup)")));
        savePdfFirstPage(full.front(), QStringLiteral("ReportScriptPage-long-notes"), first);
        savePdfFirstPage(full.front(), QStringLiteral("ReportScriptPage-long-notes-dup"), first + 1);
    }
}

// The facing pages of the scripted scenes, every option of the report on, print each take row's
// description, comments, lens and filter whole, each of 400 characters: in the description's column, the
// comments' and the camera information's block under the row.
TEST_P(MarginNotesPrintWholeTest, TheFacingPagesTakeRowsPrintWhole)
{
    QList<ColumnText> texts;
    Document *document = openTheLongDay([&](ProductionBuilder &b, ProgressFixture &) {
        QStringList switches{ReportOptionsFacingPage::defaultReportTitle()};
        for (int field = 1; field <= 27; ++field)
            switches << QStringLiteral("1");
        b.production()->setSettingValueForKey(switches.join(QLatin1Char('|')),
                                              KORVANEReportOptionsFacingPages);
        // The clips of the scripted scenes' slates, each written at length with a word of its own.
        Statement st = b.db()->prepare(QStringLiteral(
            "SELECT c.ClipUUID, s.Slates, l.CameraSettingUUID FROM tblClip c JOIN tblTake t ON t.TakeUUID = "
            "c.TakeUUID JOIN tblShot s ON s.ShotUUID = t.ShotUUID JOIN tblTakeCameraSetting l ON "
            "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID WHERE s.Slates IN ('L1A', 'L2A', 'L2B', "
            "'L2C', "
            "'L2D', 'L3A', 'L4A', 'L5A')"));
        // The columns from the facing page's left margin (45 points): description, comments, camera block.
        const auto at = [](qreal from, qreal to) {
            return [from, to](qreal) { return std::pair<qreal, qreal>{45 + from, 45 + to}; };
        };
        while (st.step()) {
            const QString slate = st.text(1);
            auto clip = b.production()->getClipForUUID(st.text(0));
            RecordList<CameraSetting> settings;
            retainRecords(b.db(), settings, QStringLiteral("CameraSettingUUID = ?"), {st.text(2)});
            ASSERT_TRUE(clip);
            ASSERT_EQ(settings.size(), 1);
            CameraSetting &setting = *settings.front();
            // (the description the take's editors write, as the production keeps no choice of the shot's)
            setting.setEditorDescription(
                QStringLiteral("%1-described %2").arg(slate, LongDayFixture::words(58)));
            setting.setLens(QStringLiteral("Cooke S7/i Full Frame Plus 75mm T2.0 Macro %1-lens").arg(slate));
            setting.setFilter(QStringLiteral("ND 0.9 + Black Pro-Mist 1/4 + Polariser %1-filter").arg(slate));
            setting.save();
            clip->setSelectComments(QStringLiteral("%1-noted %2").arg(slate, LongDayFixture::words(60)));
            clip->setTechnicalComments(QStringLiteral("%1-checked %2").arg(slate, LongDayFixture::words(20)));
            clip->save();
            texts << ColumnText{QStringLiteral("description of %1").arg(slate), setting.editorDescription(),
                                at(37, 213)}
                  << ColumnText{QStringLiteral("comments of %1").arg(slate), clip->selectComments(),
                                at(307, 526)}
                  << ColumnText{QStringLiteral("technical comments of %1").arg(slate),
                                clip->technicalComments(), at(307, 526)}
                  << ColumnText{QStringLiteral("lens of %1").arg(slate), setting.lens(), at(37, 528)}
                  << ColumnText{QStringLiteral("filter of %1").arg(slate), setting.filter(), at(37, 528)};
            releaseRecords(settings, false);
        }
    });
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(texts.size(), 8 * 5);
    for (const QStringList &files : {printFullFacingAndLinedScript(), printDailyFacingAndLinedScript()}) {
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const PdfText pdf = PdfText::load(file);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            const QList<OverprintFinding> lost =
                textsNotPrintedWhole(file, texts, [&pdf](int page) { return isFacingPage(pdf, page); });
            EXPECT_TRUE(lost.isEmpty()) << describeOverprints(lost).toStdString();
        }
    }
}

// A second take of the third scene's slate described at such length that its row is taller than a page:
// the row goes on over the next page, and every word of its description prints, in order, though the
// slate's heading (its scenes and its day, every option on) stands over the first take's row only.
TEST_P(MarginNotesPrintWholeTest, ATakeRowTallerThanAPageGoesOnWhole)
{
    QList<ColumnText> texts;
    Document *document = openTheLongDay([&](ProductionBuilder &b, ProgressFixture &progress) {
        QStringList switches{ReportOptionsFacingPage::defaultReportTitle()};
        for (int field = 1; field <= 27; ++field)
            switches << QStringLiteral("1");
        b.production()->setSettingValueForKey(switches.join(QLatin1Char('|')),
                                              KORVANEReportOptionsFacingPages);
        const auto shot = b.production()->getShotForUUID(
            b.db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot WHERE Slates = 'L3A'")).toString());
        RecordList<Camera> cameras;
        retainRecords(b.db(), cameras, QStringLiteral("ShotUUID = ?"), {shot ? shot->shotUUID() : QString()});
        ASSERT_EQ(cameras.size(), 1);
        const std::shared_ptr<Camera> camera = cameras.front();
        releaseRecords(cameras, false);
        ASSERT_TRUE(shot && camera);
        progress.addClip(shot, camera, 50, LongDayFixture::cameraRoll(3), LongDayFixture::soundRoll(3), 2);
        QStringList words;
        for (int i = 1; i <= 420; ++i)
            words << QStringLiteral("w%1").arg(i);
        progress.lastSetting->setEditorDescription(words.join(QLatin1Char(' ')));
        progress.lastSetting->save();
        texts << ColumnText{QStringLiteral("description of L3A take 2"), words.join(QLatin1Char(' ')),
                            [](qreal) {
                                return std::pair<qreal, qreal>{45 + 37, 45 + 213};
                            }};
    });
    ASSERT_NE(document, nullptr);
    const QStringList files = printFullFacingAndLinedScript();
    ASSERT_FALSE(files.isEmpty()) << "nothing printed";
    const PdfText pdf = PdfText::load(files.front());
    const QList<OverprintFinding> lost =
        textsNotPrintedWhole(files.front(), texts, [&pdf](int page) { return isFacingPage(pdf, page); });
    EXPECT_TRUE(lost.isEmpty()) << describeOverprints(lost).toStdString();
    // The page the row goes on over.
    const int last = pdf.pageOfWord(QStringLiteral("w420"));
    ASSERT_GT(last, 0);
    EXPECT_TRUE(isFacingPage(pdf, last));
    if (GetParam().name == std::string("Letter"))
        savePdfFirstPage(files.front(), QStringLiteral("ReportFacingPage-row-over-two-pages"), last);
}

INSTANTIATE_TEST_SUITE_P(Papers, MarginNotesPrintWholeTest,
                         ::testing::Values(Paper{"LETTER", "Letter"}, Paper{"A4", "A4"}),
                         [](const ::testing::TestParamInfo<Paper> &info) {
                             return std::string(info.param.name);
                         });

// The department's element breakdown, read back from the PDF it prints, on a real production file.

#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/TempDir.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Production.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "reports/ReportElementBreakdown.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Builds a small production, prints ReportElementBreakdown to a PDF and reads the words and their
// positions back from the file. The helpers chain records by UUID: a breakdown ties a department
// to a scene, and entries and notes hang on that breakdown. The tests compare three views of the
// same report: its notes and items, its page count and the printed pages. Each test starts with a
// new production holding the departments Props and Wardrobe but no breakdowns.
class ElementBreakdownReport : public ::testing::Test {
protected:
    // Has to stay declared above the two departments, whose initializers already insert records
    // through it.
    ProductionBuilder b{QStringLiteral("Harbour Lights.korvaneqx")};
    std::shared_ptr<Department> props = department(QStringLiteral("Props"));
    std::shared_ptr<Department> wardrobe = department(QStringLiteral("Wardrobe"));

    std::shared_ptr<Department> department(const QString &title)
    {
        return b.insert<Department>([&](Department &d) {
            d.setTitle(title);
            d.setSortOrder(100);
        });
    }
    std::shared_ptr<StripDepartment> breakdown(const std::shared_ptr<Scene> &scene,
                                               const std::shared_ptr<Department> &d)
    {
        return b.insert<StripDepartment>([&](StripDepartment &sd) {
            // A scene's breakdown carries the scene's UUID in both fields. The entry helper relies
            // on this when it copies the strip UUID into an entry's scene UUID.
            sd.setStripUUID(scene->sceneUUID());
            sd.setSceneUUID(scene->sceneUUID());
            sd.setDepartmentUUID(d->departmentUUID());
        });
    }
    void entry(const std::shared_ptr<StripDepartment> &sd, const QString &element, const QString &notes)
    {
        // Each call makes a new element in the breakdown's own department, then links it to the
        // breakdown; the notes belong to the link, not to the element.
        auto e = b.insert<Element>([&](Element &el) {
            el.setDepartmentUUID(sd->departmentUUID());
            el.setTitle(element);
        });
        b.insert<StripDepartmentElement>([&](StripDepartmentElement &x) {
            x.setStripDepartmentUUID(sd->stripDepartmentUUID());
            x.setElementUUID(e->elementUUID());
            x.setSceneUUID(sd->stripUUID());
            x.setNotes(notes);
        });
    }
    void note(const std::shared_ptr<StripDepartment> &sd, const QString &text, const QString &when)
    {
        b.insert<Note>([&](Note &n) {
            // A note finds its breakdown through the entity UUID, so it belongs to one
            // department's work on one scene.
            n.setEntityUUID(sd->stripDepartmentUUID());
            n.setNote(text);
            n.setCreatedDate(when);
        });
    }
    static PrintInfo letter()
    {
        PrintInfo info;
        info.setPaperSize(PrintInfo::letterPaperSize());
        // The 45 is the left margin, which the position check on entry lines expects.
        info.setMargins(20, 10, 45, 35);
        return info;
    }
    PdfText print(ReportElementBreakdown &report, const QString &name = QStringLiteral("breakdown.pdf"))
    {
        const QString path = b.folder() + QLatin1Char('/') + name;
        QString error;
        // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
        // function that returns PdfText. A failed write does not stop here; the callers check
        // isValid on the result.
        EXPECT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path, &error))
            << error.toStdString();
        return PdfText::load(path);
    }
};

} // namespace

// Only the department's breakdowns of scenes, in scene order; white-space notes take no room.
TEST_F(ElementBreakdownReport, ListsTheDepartmentsNotesAndEntriesInSceneOrder)
{
    auto one = b.addScene(QStringLiteral("1"));
    auto two = b.addScene(QStringLiteral("2"));
    // Compared as text, "10" would sort before "2", so this scene shows whether the report follows
    // scene order.
    auto ten = b.addScene(QStringLiteral("10"));
    auto propsTen = breakdown(ten, props); // written first, listed last
    auto propsTwo = breakdown(two, props);
    auto wardrobeOne = breakdown(one, wardrobe);
    // Blank notes leave just the scene on the line, here "Sc. 10".
    entry(propsTen, QStringLiteral("Ladder"), QStringLiteral("   "));
    // The spaces and the line break around this text must be gone in print: the line expected is
    // "Sc. 2 Loaded with blanks".
    entry(propsTwo, QStringLiteral("Revolver"), QStringLiteral("  Loaded with blanks\n"));
    entry(propsTwo, QStringLiteral("Holster"), {});
    entry(wardrobeOne, QStringLiteral("Coat"), QStringLiteral("Wardrobe only"));
    note(propsTen, QStringLiteral("Check the ladder"), QStringLiteral("01/02/2026 10:00:00"));
    note(propsTwo, QStringLiteral(" \n "), QStringLiteral("01/01/2026 10:00:00"));
    // Dated after the ladder note, yet printed before it, because scene 2 comes before scene 10;
    // sorting by date alone would swap them.
    note(propsTwo, QStringLiteral("Blanks from the armourer"), QStringLiteral("01/03/2026 10:00:00"));
    note(wardrobeOne, QStringLiteral("Not ours"), QStringLiteral("01/01/2026 09:00:00"));

    ReportElementBreakdown report(b.production(), props, letter());
    EXPECT_EQ(report.reportTitle(), QStringLiteral("Props - Breakdown"));
    // The blank note is counted here, although it prints nothing: three notes for Props, of which
    // two appear on the page. The Wardrobe note is left out already at this stage.
    ASSERT_EQ(report.notes().size(), 3);
    ASSERT_EQ(report.items().size(), 3);
    EXPECT_EQ(report.pageCount(), 1);

    const PdfText pdf = print(report);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const QString words = page.wordsJoined();
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Harbour Lights")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Props - Breakdown")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    EXPECT_FALSE(words.contains(QStringLiteral("Not ours")));
    EXPECT_FALSE(words.contains(QStringLiteral("Wardrobe only")));
    // Notes of scene 2 before scene 10, each prefixed with its scene; then the entries, one line each.
    const QStringList order{QStringLiteral("Notes"), QStringLiteral("Sc. 2 - Blanks from the armourer"),
                            QStringLiteral("Sc. 10 - Check the ladder"), QStringLiteral("Items"),
                            QStringLiteral("Sc. 2 Loaded with blanks Sc. 2 Sc. 10")};
    qsizetype at = 0;
    for (const QString &phrase : order) {
        const qsizetype found = words.indexOf(phrase, at);
        EXPECT_GE(found, 0) << phrase.toStdString() << " in " << words.toStdString();
        // The search position only moves forward, which is what proves the order. A missing phrase
        // gives -1, and max then keeps the old position so that the remaining phrases are still
        // checked.
        at = std::max(at, found);
    }
    // Entry lines sit at the left margin, below the header's rule.
    const auto items = page.findWord(QStringLiteral("Items"));
    ASSERT_TRUE(items);
    // "Loaded" sets the entry line apart from the note line, which also begins with "Sc. 2".
    const auto line = page.findPhrase(QStringLiteral("Sc. 2 Loaded"));
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->box.left(), 45, 2);
    EXPECT_GT(line->box.top(), items->box.bottom());
}

TEST_F(ElementBreakdownReport, LinesCarryTheEpisodeInAnEpisodicProduction)
{
    auto scene = b.addScene(QStringLiteral("4A"));
    auto sd = breakdown(scene, props);
    entry(sd, QStringLiteral("Lantern"), {});
    note(sd, QStringLiteral("Lit"), QStringLiteral("01/01/2026 10:00:00"));
    // The scene was added without naming an episode; its lines are expected to take their number
    // from the production's first one.
    b.production()->episodes().front()->setEpisodeNumber(QStringLiteral("103"));
    b.production()->episodes().front()->save();
    struct Case {
        qint64 type;
        // Type 1 gives the scene alone, type 2 puts the episode number in front. For episode 103
        // and scene 4A the note "Lit" becomes "103 - Sc. 4A - Lit", and an entry without notes
        // ends after the scene.
        QString line, note;
    } cases[] = {{1, QStringLiteral("Sc. 4A"), QStringLiteral("Sc. 4A - Lit")},
                 {2, QStringLiteral("103 - Sc. 4A"), QStringLiteral("103 - Sc. 4A - Lit")}};
    for (const auto &c : cases) {
        b.production()->setProductionType(c.type);
        // Built anew for each case, after the type is set, so nothing worked out for the previous
        // type can carry over.
        ReportElementBreakdown report(b.production(), props, letter());
        ASSERT_EQ(report.items().size(), 1);
        ASSERT_EQ(report.notes().size(), 1);
        EXPECT_EQ(report.lineForEntry(*report.items().front().entry), c.line);
        EXPECT_EQ(report.textForNote(*report.notes().front()), c.note);
    }
}

// Many entries run over pages: the count, the pages written and every footer agree; each page has its header.
TEST_F(ElementBreakdownReport, PagesCountedArePagesPrinted)
{
    // One breakdown and one entry per scene. The number ends each note, so the last entry can be
    // found in print by the word "60".
    for (int i = 1; i <= 60; ++i) {
        auto sd = breakdown(b.addScene(QString::number(i)), props);
        entry(sd, QStringLiteral("Prop %1").arg(i),
              QStringLiteral("A note of two lines for the entry, long enough "
                             "to wrap when the page is narrow %1")
                  .arg(i));
    }
    ReportElementBreakdown report(b.production(), props, letter());
    // Asked before anything is printed, so the report must be able to paginate without a print run
    // and reach the same result as the printing does.
    const int counted = report.pageCount();
    // Guards the test itself: with a single page the comparisons below would say nothing about
    // page breaks.
    EXPECT_GE(counted, 2);
    const PdfText pdf = print(report);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), counted);
    for (int p = 0; p < counted; ++p) {
        EXPECT_TRUE(pdf.page(p).findPhrase(QStringLiteral("Page %1 of %2").arg(p + 1).arg(counted))) << p;
        EXPECT_TRUE(pdf.page(p).findPhrase(QStringLiteral("Props - Breakdown"))) << p;
        // Nothing of the body runs into the footer's contact band.
        for (const PdfWord &word : pdf.page(p).words) {
            if (word.text.startsWith(QStringLiteral("Sc."))) {
                // A letter page is 11 x 72 = 792 points high and positions grow downwards, so a
                // word starting with "Sc." must end above 792 - 10 - 20 + 1 = 763.
                EXPECT_LT(word.box.bottom(), 792 - 10 - 20 + 1) << p;
            }
        }
    }
    // Pages are numbered from zero here. The last entry must be on the last page, so no entries
    // are cut off and no blank page follows them.
    EXPECT_EQ(pdf.pageOfWord(QStringLiteral("60")), counted - 1);
}

// A department with nothing on its breakdowns prints one page with header and footer only.
TEST_F(ElementBreakdownReport, AnEmptyDepartmentPrintsOneFramedPage)
{
    // Wardrobe has no breakdown at all in this test, and the production is given no scenes; the
    // report must still come to one page, not zero.
    ReportElementBreakdown report(b.production(), wardrobe, letter());
    const PdfText pdf = print(report);
    ASSERT_TRUE(pdf.isValid());
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Wardrobe - Breakdown")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Page 1 of 1")));
    // A heading is printed only when its section has something to list, so both words must be
    // absent.
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Notes")));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Items")));
}

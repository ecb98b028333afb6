// Breakdown rows built from a layout: the stretch and the fill as tables of cases, and rows printed one under
// the other, read back from the PDF.

#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ReportLayouts.h"
#include "support/TempDir.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "reports/BreakdownReportUtilities.h"
#include "reports/ClipLayoutLog.h"

#include <gtest/gtest.h>

namespace {

// Arguments run type, left, top, width; the height comes out as 12, as in field(2, 2, 2, 100),
// whose frame is (2, 2, 100, 12) before any stretch.
const auto field = layoutField;

// Searches by type because filling a row can drop fields and shift their indices. The pointer
// leads into row.fields, so it holds only while the row lives and its list is unchanged. The first
// match wins, and null means the row has no such field.
const ReportLayoutRowField *fieldOfType(const ReportLayoutRow &row, qint64 type)
{
    for (const ReportLayoutRowField &f : row.fields)
        if (f.fieldType == type)
            return &f;
    return nullptr;
}

// The scenes of a production printed one row each from a breakdown layout, as a breakdown report would.
class BreakdownRows : public BaseReport {
public:
    BreakdownRows(std::shared_ptr<Production> production, std::shared_ptr<MasterReportSetting> settings,
                  RecordList<Scene> scenes, RecordList<KorvaneReportStyleField> fields)
        : BaseReport(std::move(production), std::move(settings), 1, false), scenes_(std::move(scenes)),
          fields_(std::move(fields))
    {
        setReportTitle(QStringLiteral("BREAKDOWN"));
    }
    QList<QRectF> rowRects;

protected:
    // One row per scene: buildView makes the fields, fillInReportView gives them values and
    // heights, and only then can flowLayoutRow fit the row into the room left on the page. Filling
    // has to precede the flow, since a wrapped value changes the row's height.
    void layout(ReportLayoutPass &pass) override
    {
        rowRects.clear();
        RowWalk walk = beginRowWalk(pass);
        for (const auto &scene : std::as_const(scenes_)) {
            ReportLayoutRow row;
            row.frame = QRectF(1, 1, printableWidthF(), 34);
            BreakdownReportUtilities::buildView(row, fields_, int(printableWidthF()));
            BreakdownReportUtilities::fillInReportView(row, *scene, scenes_, fields_, *production(), nullptr);
            // The two callbacks share the walk by reference: the first opens a page when the flow
            // asks for one, the second places a part at the walk's current position. A row may
            // arrive in several parts, so the second works on the part it is given and not on the
            // whole row.
            ClipLayoutLog::flowLayoutRow(
                row, walk.room, walk.pageHasContent, [&] { openRowPage(pass, walk); },
                [&](ReportLayoutRow &part) {
                    rowRects << QRectF(leftMargin(), walk.y, printableWidthF(), part.height());
                    placeRow(pass, walk, part);
                });
        }
    }

private:
    RecordList<Scene> scenes_;
    RecordList<KorvaneReportStyleField> fields_;
};

// Googletest builds a new fixture for each test, so scenes, notes and settings changed in one test
// do not reach the next.
class BreakdownRowsTest : public ::testing::Test {
protected:
    void SetUp() override { settings = letterReportSettings(); }

    // The value the field of `type` shows for the scene.
    QString valueOf(const Scene &scene, const RecordList<Scene> &all, qint64 type,
                    const ScriptRevision *current = nullptr, ReportLayoutRowField *out = nullptr)
    {
        // Fills a lone field without buildView, so the value is checked apart from any stretch or
        // removal of lines. Font, colour and note items are not part of the returned string; a
        // test that needs them passes `out`.
        ReportLayoutRowField f = ReportLayoutRowField::breakdownField(type, QRectF(0, 2, 110, 12));
        BreakdownReportUtilities::fillInText(scene, all, f, type, *b.production(), current);
        if (out)
            *out = f;
        return f.value;
    }

    TempDir dir;
    ProductionBuilder b;
    std::shared_ptr<MasterReportSetting> settings;
};

// The spare width is the given width less the right edge of the line's last built field and 4
// more: 400 - (160 + 50 + 4) = 186. It is shared in proportion to the widths, 186 * 100 / 200 = 93
// for the first. The later fields then start at 106 + 93 = 199 and 160 + 93 + 47 = 300.
TEST_F(BreakdownRowsTest, LinesAreStretchedToTheWidth)
{
    // 186 to spare over 100/50/50: shares 93, 46.5 -> 47, 46.5 -> 47, each moving the fields to its right.
    ReportLayoutRow row;
    BreakdownReportUtilities::buildView(
        row, {field(2, 2, 2, 100), field(3, 106, 2, 50), field(5, 160, 2, 50), field(9, 106, 16, 50)}, 400);
    // Fatal on a wrong count, because the at() calls below would read past the end of the list.
    ASSERT_EQ(row.fields.size(), 4);
    EXPECT_EQ(row.fields.at(0).frame, QRectF(2, 2, 193, 12));
    EXPECT_EQ(row.fields.at(1).frame, QRectF(199, 2, 97, 12));
    EXPECT_EQ(row.fields.at(2).frame, QRectF(300, 2, 97, 12));
    EXPECT_EQ(row.fields.at(3).frame.x(), 199) << "a field under a moved one follows it";
    // The row's own frame is not widened to 400 along with its fields.
    EXPECT_EQ(row.frame, QRectF(1, 1, 214, 28));

    struct Case {
        const char *name;
        RecordList<KorvaneReportStyleField> fields;
        int width;
        // Expected widths of the fields the row really holds, in their order. A placeholder or a
        // field without a look adds none, so this list can be shorter than `fields`.
        QList<qreal> widths;
    };
    const Case cases[] = {
        {"exact width: not stretched", {field(2, 0, 2, 100)}, 104, {100}},
        {"a gap at line 16 stops the stretch", {field(2, 0, 2, 100), field(15, 0, 30, 100)}, 204, {200, 100}},
        {"placeholders share the line's width", {field(2, 0, 2, 100), field(17, 104, 2, 100)}, 308, {202}},
        {"narrowed: -2.5 -> -3", {field(2, 0, 2, 100), field(15, 104, 2, 100)}, 203, {97, 97}},
        {"28 has no look", {field(28, 0, 2, 100), field(2, 104, 2, 100)}, 208, {100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportLayoutRow r;
        BreakdownReportUtilities::buildView(r, c.fields, c.width);
        // Stops the whole test and not just this case, since the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(r.fields.size(), c.widths.size());
        for (qsizetype i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(r.fields.at(i).frame.width(), c.widths.at(i));
    }
}

// The order of the steps matters: the colour and running-time settings are changed after the table
// has been checked, because hiding the times earlier would empty the values expected there.
TEST_F(BreakdownRowsTest, WhatEachFieldShows)
{
    auto revision = b.insert<ScriptRevision>([](ScriptRevision &r) {
        r.setTitle(QStringLiteral("Blue"));
        r.setDescription(QStringLiteral("Blue pages"));
        r.setImportOrder(2);
        r.setRevisionDate(QStringLiteral("12/20/2026"));
    });
    // The 11 is the scene's length in eighths, shown as 1 3/8 by type 11. With the 3 credited
    // eighths taken off, 8 remain, which type 27 shows as 1.
    auto first = b.addScene(QStringLiteral("12"), 11);
    first->setScriptRevisionUUID(revision->scriptRevisionUUID());
    first->setSceneHeading(QStringLiteral("INT. BARN - NIGHT"));
    first->setScriptDay(QStringLiteral("D2"));
    first->setScriptDayOfWeek(0);
    first->setScriptTime(QStringLiteral("Dusk"));
    first->setEstimatedRunningTime(95);
    // Spaces and a newline surround the text so that type 16 has something to trim.
    first->setSlug(QStringLiteral("  The rain comes in\n"));
    first->setTotalEighthsCredited(3);
    // Credited seconds come off the running time: 95 - 35.5 = 59.5, which type 29 cuts to 0:59 and
    // does not round to 1:00.
    first->setTotalSecondsCredited(35.5);
    first->save();
    auto second = b.addScene(QStringLiteral("13"));
    second->setScriptDay(QStringLiteral("D2"));
    second->setScriptDate(QStringLiteral("12/27/2026"));
    second->setScriptDayOfWeek(2);
    // A scene that is not included shows the omitted text in place of its heading, made from the
    // description and date of its revision.
    second->setIncludedFlag(false);
    second->setScriptRevisionUUID(revision->scriptRevisionUUID());
    second->save();
    const RecordList<Scene> all{first, second};

    // The star needs both a scene that carries the current revision and an import order above the
    // first. The next lines change just the order, from 2 to 1, and the star goes.
    EXPECT_EQ(valueOf(*first, all, 1, revision.get()), QStringLiteral("*12")) << "revised: imported second";
    revision->setImportOrder(1);
    EXPECT_EQ(valueOf(*first, all, 1, revision.get()), QStringLiteral("12")) << "a script imported once";
    struct Case {
        qint64 type;
        const Scene *scene;
        QString value;
    };
    const Case cases[] = {
        {2, first.get(), QStringLiteral("INT. BARN - NIGHT")},
        {2, second.get(), QStringLiteral("OMITTED AS OF Blue pages - 12/20/2026")},
        {4, first.get(), QStringLiteral("D2")},
        {6, second.get(), QLocale().toString(QDate(2026, 12, 27), QLocale::ShortFormat)},
        {5, first.get(), QString()},
        {7, first.get(), QString()},
        {10, first.get(), QStringLiteral("Dusk")},
        {11, first.get(), QStringLiteral("1 3/8")},
        {13, first.get(), QStringLiteral("1:35")},
        {16, first.get(), QStringLiteral("The rain comes in")},
        {27, first.get(), QStringLiteral("1")},
        {29, first.get(), QStringLiteral("0:59")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(valueOf(*c.scene, all, c.type), c.value);
    }
    // The stored day counts from Sunday as 1, so 2 is Monday. The scene's date, 27 December 2026,
    // is a Sunday, which shows that the name comes from the stored day and not from the date.
    EXPECT_EQ(valueOf(*second, all, 8), localized(QStringLiteral("MONDAYABBR")));
    // The continuity day is bold on the first scene and where it changes.
    ReportLayoutRowField day;
    // The change is judged against the scene before in `all`, so the order of that list decides
    // which days are bold.
    valueOf(*first, all, 3, nullptr, &day);
    EXPECT_TRUE(day.valueFont.bold());
    valueOf(*second, all, 3, nullptr, &day);
    EXPECT_FALSE(day.valueFont.bold()) << "the same day as the scene before";
    // The heading values take the scene-heading colour; the slug keeps its own.
    b.production()->setSettingValueForKey(QStringLiteral("#ff0000"),
                                          QStringLiteral("KORVANEBreakdownSceneHeadingTextColor"));
    ReportLayoutRowField heading, slug;
    valueOf(*first, all, 2, nullptr, &heading);
    valueOf(*first, all, 15, nullptr, &slug);
    EXPECT_EQ(heading.valueColor, QColor(Qt::red));
    // An invalid colour means that none was set on the field.
    EXPECT_FALSE(slug.valueColor.isValid());
    // Running times hidden by the setting.
    b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANELongFormShowTimesFlag);
    // The scene still holds its 95 seconds; the setting hides the time without clearing it.
    EXPECT_EQ(valueOf(*first, all, 14), QString());
    // The scene's notes of a kind, in their order.
    auto note = b.insert<Note>([&](Note &n) {
        n.setEntityUUID(first->sceneUUID());
        n.setNote(QStringLiteral("Forty extras in rain gear"));
    });
    // The kind is held by the link between scene and note, not by the note itself. Type 17 picks
    // up the links of kind 7.
    b.insert<SceneNote>([&](SceneNote &n) {
        n.setSceneUUID(first->sceneUUID());
        n.setNoteUUID(note->noteUUID());
        n.setSceneNoteType(7);
    });
    ReportLayoutRowField extras;
    valueOf(*first, all, 17, nullptr, &extras);
    EXPECT_EQ(extras.items, QStringList{QStringLiteral("Forty extras in rain gear")});
}

// First checks a filled row in memory, then prints the same scenes and fields, so that a wrong
// height would show as overlapping text in the PDF.
TEST_F(BreakdownRowsTest, EmptyLinesGoAndARowCoversItsGrownLowestLine)
{
    auto first = b.addScene(QStringLiteral("12"));
    first->setSceneHeading(QStringLiteral("INT. BARN - NIGHT"));
    QString slug;
    // Forty numbered words are far too long for a field 120 wide, so the slug must wrap, and they
    // can be counted again in the PDF.
    for (int i = 0; i < 40; ++i)
        slug += QStringLiteral("slugword%1 ").arg(i);
    first->setSlug(slug.trimmed());
    first->save();
    auto second = b.addScene(QStringLiteral("13"));
    second->setSceneHeading(QStringLiteral("EXT. FIELD - DAY"));
    second->save();
    const RecordList<Scene> all{first, second};
    // Line 16 (time of day, value only) is empty for both scenes; line 30's slug wraps in the first.
    const RecordList<KorvaneReportStyleField> fields{field(1, 0, 2, 40), field(2, 44, 2, 300),
                                                     field(9, 0, 16, 100), field(15, 0, 30, 120)};
    ReportLayoutRow row;
    BreakdownReportUtilities::buildView(row, fields, 344);
    BreakdownReportUtilities::fillInReportView(row, *first, all, fields, *b.production(), nullptr);
    ASSERT_EQ(row.fields.size(), 3) << "the empty time line is removed";
    const ReportLayoutRowField *slugField = fieldOfType(row, 15);
    ASSERT_TRUE(slugField);
    // The slug was stored at 30; with the line at 16 gone it moves up by 14, the distance between
    // two lines.
    EXPECT_EQ(slugField->frame.y(), 16) << "moved up into the removed line";
    EXPECT_GT(slugField->frame.height(), 14);
    EXPECT_GE(row.height(), slugField->frame.bottom()) << "the row covers its grown lowest field";
    // A labelled line is never empty.
    ReportLayoutRow labelled;
    // Type 10 prints the time of day with a label. The second scene has no time, so it is the
    // label that keeps the line.
    const RecordList<KorvaneReportStyleField> withLabel{field(1, 0, 2, 40), field(10, 0, 16, 200)};
    BreakdownReportUtilities::buildView(labelled, withLabel, 204);
    BreakdownReportUtilities::fillInReportView(labelled, *second, all, withLabel, *b.production(), nullptr);
    EXPECT_EQ(labelled.fields.size(), 2);

    // Printed one under the other, the next scene's row starts below the last line of the grown slug.
    BreakdownRows report(b.production(), settings, all, fields);
    const QString path = dir.filePath(QStringLiteral("breakdown.pdf"));
    QString error;
    ASSERT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path, &error)) << error.toStdString();
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid());
    // Gathers the lowest edge of the slug's words. Finding all 40 on the first page also proves
    // that the row was not split, so its bottom can be compared with the next row on that page.
    qreal slugBottom = 0;
    int slugWords = 0;
    for (const PdfWord &w : pdf.page(0).words)
        if (w.text.startsWith(QStringLiteral("slugword"))) {
            slugBottom = std::max(slugBottom, w.box.bottom());
            ++slugWords;
        }
    EXPECT_EQ(slugWords, 40) << "the slug reads back whole";
    // Only the second scene's heading contains this word, so it marks where the next row begins.
    const auto next = pdf.page(0).findWord(QStringLiteral("EXT."));
    ASSERT_TRUE(next);
    EXPECT_GE(next->box.top(), slugBottom) << "no overlap with the next row";
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("*12")) || pdf.page(0).findWord(QStringLiteral("12")));
}

} // namespace

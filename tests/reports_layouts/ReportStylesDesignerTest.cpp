// The report layout designer reached through its menu items, on real production and master files: the
// vocabularies, drops built from drag data, snapping, release and clamping, window sizing, Save, Copy and
// Delete and what they write.

#include "reports_layouts/LayoutsFixture.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterKorvaneReportStyle.h"
#include "platform/data/records/MasterKorvaneReportStyleField.h"
#include "reports/ReportBreakdownField.h"
#include "reports/ReportCompleteClipField.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportLayoutViewResponder.h"
#include "reports/ReportStylesViewController.h"
#include "reports/ReportStylesWindowController.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace {

// Works the layout designer the way a user does, through its menu item, buttons and mouse events,
// and then reads the records back to see what was written. A typical test opens a production,
// opens its designer, adds a layout of one type, drops fields on the canvas by sending drag text,
// and saves. A chip moves from the available fields to the used ones when dropped, and goes back
// when it is released outside the strip. The production and the master database are separate
// stores, so tests that save to both check each of them. Designers must be cancelled before the
// base fixture closes the documents.
class DesignerTest : public LayoutsTest {
protected:
    void TearDown() override
    {
        // What a test left unsaved is cancelled, so closing the documents asks nothing.
        for (Document *document : DocumentController::sharedDocumentController().documents())
            if (auto *window = document->windowControllerOfType<ReportStylesWindowController>())
                window->contentViewController()->cancel();
        // Runs last, because the loop above still needs the documents to be open.
        LayoutsTest::TearDown();
    }

    // The production's designer, opened through "Report Layouts..." and loaded.
    ReportStylesViewController *openDesigner(Document *document)
    {
        // The helper returns a pointer, so it cannot use the ASSERT macros; it reports the failure
        // and returns null, and its callers assert on that.
        QAction *item = menuItem(QStringLiteral("Report Layouts..."));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->trigger();
        auto *window = document->windowControllerOfType<ReportStylesWindowController>();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        // qWait runs the event loop, which the delayed load needs; a plain sleep would leave the
        // designer without its layouts.
        QTest::qWait(150); // the production's layouts load a moment after the window opens
        return window->contentViewController();
    }

    // The check box of the report of that title in the reports list.
    static QCheckBox *reportCheck(ReportStylesViewController *d, const QString &title)
    {
        // The check boxes are cell widgets in column 0 and are matched by their exact text. The
        // result is null when no report has that title.
        for (int r = 0; r < d->tvReports->rowCount(); ++r)
            if (auto *check = qobject_cast<QCheckBox *>(d->tvReports->cellWidget(r, 0));
                check && check->text() == title)
                return check;
        return nullptr;
    }

    // Drops a field on the canvas as a drag from the palette does: the data, at a canvas point.
    static void drop(ReportStylesViewController *d, const QString &text, QPointF at)
    {
        QMimeData data;
        data.setText(text);
        // A real drag enters the canvas before it drops, so the enter event is sent first, with
        // the same data.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(d->vLayout, &enter);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns only after the canvas has handled the drop, so data and event can live
        // on the stack.
        QCoreApplication::sendEvent(d->vLayout, &event);
    }
    static void dropClipField(ReportStylesViewController *d, int type, QPointF at)
    {
        // The text holds the vocabulary, the field type and the grab point. A grab point of 0, 0
        // puts the chip's left edge at the drop's x, and its row is then found from the drop's y.
        drop(d, QStringLiteral("KorvaneReportCompleteClipField:%1:0.000000:0.000000").arg(type), at);
    }
    static ReportLayoutField *placed(ReportStylesViewController *d, qint64 type)
    {
        // Searches only the fields on the layout, so null means that the type is still in the
        // palette or has gone back to it.
        for (const auto &chip : d->usedFields())
            if (chip && chip->fieldType() == type)
                return chip;
        return nullptr;
    }
    // Releases a placed chip where it stands, as the mouse does at the end of a move.
    static void release(ReportLayoutField *chip, QRect frame)
    {
        // The frame is set directly and no press is sent, so only the handling of the release,
        // with its snapping and clamping, is exercised. Frames passed in need not lie on a row.
        chip->setGeometry(frame);
        QTest::mouseRelease(chip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }
    // Chooses the layout type and adds a new layout.
    static void addLayout(ReportStylesViewController *d, int typeIndex)
    {
        d->cmbReportType->setCurrentIndex(typeIndex);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand. Index 0 is breakdown layouts and 1 is take layouts.
        Q_EMIT d->cmbReportType->activated(typeIndex);
        QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
    }
    // A new take layout in the designer of a new production of that title, its window 300 points taller than
    // the designer opens it.
    ReportStylesViewController *designNewTakeLayout(const QString &title)
    {
        Document *document = openProduction(title);
        ReportStylesViewController *d = document ? openDesigner(document) : nullptr;
        if (!d)
            return nullptr;
        // Take layouts, whose releases follow the rule that moves a chip beside another one in its
        // row.
        addLayout(d, 1);
        d->setWindowSize(1051, 630 + 300);
        return d;
    }
};

TEST_F(DesignerTest, VocabulariesGiveEachChipItsLookSizesFlagsAndHeading)
{
    const struct {
        qint64 type;
        QSize size;
        int minimumWidth;
        const char *label;
        const char *sample;
        const char *heading;
        bool leaveBlank;
        bool placeholder;
    } takeCases[] = {
        {1, {40, 12}, 40, "", "Slate", "Slate", true, false},
        {2, {40, 12}, 20, "", "Take #", "Take #", false, false},
        {6, {200, 12}, 60, "Day: ", "Shoot Day", "", false, false},
        {7, {360, 12}, 72, "", "Shot Description", "Description", true, false},
        {9, {360, 12}, 72, "", "Editor Description", "Description", true, false},
        {20, {360, 12}, 72, "", "Select Comments", "Comments", true, false},
        {22, {360, 12}, 72, "", "FAV/Select Comments", "Comments", true, false},
        {62, {110, 12}, 20, "", "VFX", "VFX", false, false},
        {63, {200, 12}, 40, "VFX: ", "X", "", false, false},
        {76, {360, 12}, 72, "", "All VFX Info", "VFX", true, false},
        {78, {139, 90}, 139, "", "", "", false, true},
        {79, {72, 12}, 60, "", "Shoot Date", "", false, false},
        {80, {200, 12}, 60, "Date: ", "Shoot Date", "", false, false},
        {84, {200, 12}, 40, "Tail Sticks: ", "X", "", false, false},
        {85, {139, 102}, 139, "Take #", "", "", false, true},
    };
    // A fresh chip for each row of the table, so that no size or flag is left over from the type
    // before.
    for (const auto &c : takeCases) {
        // Adds the field type to each failure message, as the checks are the same for every row.
        SCOPED_TRACE(c.type);
        ReportCompleteClipField chip;
        chip.setFieldType(c.type);
        // A chip made without a frame takes its type's default size and stays at the origin.
        EXPECT_EQ(chip.geometry(), QRect(QPoint(0, 0), c.size));
        EXPECT_EQ(chip.minimumFrameSize().width(), c.minimumWidth);
        EXPECT_EQ(chip.label()->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(chip.textField()->text(), QString::fromUtf8(c.sample));
        EXPECT_EQ(chip.columnHeaderForField(), QString::fromUtf8(c.heading));
        // Types 1, 7 and 76 leave a repeated value blank, while 2, 6 and 62 print it each time.
        EXPECT_EQ(chip.leaveBlankIfSameAsPreviousCompleteClip(), c.leaveBlank);
        EXPECT_EQ(chip.designPlaceholderField(), c.placeholder);
    }
    ReportCompleteClipField slate;
    slate.setFieldType(1);
    EXPECT_TRUE(slate.startsNewSection());
    // Checked twice on purpose: the flag could be set without the font of the value field
    // following it.
    EXPECT_TRUE(slate.boldFont());
    EXPECT_TRUE(slate.textField()->font().bold());
    ReportCompleteClipField take, mode;
    take.setFieldType(2);
    mode.setFieldType(38);
    EXPECT_EQ(take.textAlignment(), ReportFieldAlignCentre);
    EXPECT_EQ(mode.textAlignment(), ReportFieldAlignLeft);
    ReportCompleteClipField photo;
    photo.setFieldType(78);
    // The maximum height equals the default height of type 78, so this chip cannot be made taller
    // than 90.
    EXPECT_EQ(photo.maximumFrameSize().height(), 90);
    ReportCompleteClipField withTake;
    withTake.setFieldType(85);
    // The label of type 85 takes the last 14 points of a chip 102 high, so it starts at y 88.
    EXPECT_EQ(withTake.label()->geometry().y(), 102 - 14);
    EXPECT_EQ(withTake.label()->height(), 14);
    ReportCompleteClipField mark;
    mark.setFieldType(63);
    // The label is 17 high although the chip itself is only 12, so the label's height does not
    // come from the chip's.
    EXPECT_EQ(mark.label()->height(), 17);

    // A chip made with a frame keeps it; its type again leaves one label and one value field.
    ReportCompleteClipField framed(QRect(50, 14, 80, 12));
    framed.setFieldType(7);
    framed.setFieldType(7);
    EXPECT_EQ(framed.geometry(), QRect(50, 14, 80, 12));
    // Type 7 has no label text, so the value field takes the whole width of the given frame, 80,
    // and not the type's default of 360.
    EXPECT_EQ(framed.textField()->width(), 80);
    // If setting the type again added to the old children instead of replacing them, this would
    // count more than two.
    EXPECT_EQ(framed.findChildren<QLabel *>().size(), 2);
    EXPECT_FALSE(framed.drawBorder());

    const struct {
        qint64 type;
        QSize size;
        const char *heading;
        bool placeholder;
    } breakdownCases[] = {
        {1, {110, 12}, "#", false}, {4, {200, 12}, "", false}, {2, {360, 12}, "Set", false},
        {17, {360, 12}, "", true},  {26, {360, 12}, "", true}, {27, {110, 12}, "Rem", false},
        {28, {0, 0}, "", false},    {30, {0, 0}, "", false},   {31, {0, 0}, "", false},
    };
    // The same kind of table for the other vocabulary. The numbers mean different fields here:
    // type 2 is 360 wide with the heading Set, while the take field 2 is 40 wide.
    for (const auto &c : breakdownCases) {
        SCOPED_TRACE(c.type);
        ReportBreakdownField chip;
        chip.setFieldType(c.type);
        // Types 28, 30 and 31 have no default size at all, so such a chip stays at 0 x 0.
        EXPECT_EQ(chip.size(), c.size);
        EXPECT_EQ(chip.columnHeaderForField(), QString::fromUtf8(c.heading));
        EXPECT_EQ(chip.designPlaceholderField(), c.placeholder);
    }
    ReportBreakdownField scene;
    scene.setFieldType(1);
    EXPECT_EQ(scene.textAlignment(), ReportFieldAlignRight);
    EXPECT_TRUE(scene.leaveBlankIfSameAsPreviousBreakdown());
    ReportBreakdownField day;
    day.setFieldType(4);
    EXPECT_EQ(day.label()->text(), QStringLiteral("Cont. Day: "));
    // The value starts 2 points after its label and ends at the chip's right edge. With a label 60
    // wide it would start at 62 and be 138 wide, which together make 200.
    EXPECT_EQ(day.textField()->x(), day.label()->width() + 2);
    EXPECT_EQ(day.textField()->x() + day.textField()->width(), 200);

    // Permissions follow allowDrag at the time of the type; locking stops everything.
    ReportCompleteClipField palette;
    // Must come before setFieldType, which works out the permissions from it; the other chip below
    // skips this call and can be moved.
    palette.setAllowDrag(true);
    palette.setFieldType(12);
    EXPECT_FALSE(palette.canMove());
    ReportCompleteClipField placedChip;
    placedChip.setFieldType(12);
    EXPECT_TRUE(placedChip.canMove());
    EXPECT_TRUE(placedChip.canResizeHorizontal());
    // Type 12 is a single line of text, so it can be widened but its height is fixed.
    EXPECT_FALSE(placedChip.canResizeVertical());
    placedChip.setLocked(true);
    EXPECT_FALSE(placedChip.canMove());
    palette.setLocked(true);
    // Locking also takes away the right to start a drag, so a locked palette chip cannot be put on
    // the layout.
    EXPECT_FALSE(palette.allowDrag());
}

TEST_F(DesignerTest, TheProductionDesignerOpensOnceWithItsTitleAndBuildsEachPalette)
{
    Document *document = openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
        // The number after the title is the kind of layout the report takes: 2 for takes and 1 for
        // breakdowns. It decides which of the two lists below shows the report.
        addReport(b, "0117", QStringLiteral("Editor's Log"), 2, 1);
        addReport(b, "0103", QStringLiteral("Scene Breakdown"), 1, 2);
    });
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    auto *window = document->windowControllerOfType<ReportStylesWindowController>();
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Harbour Lights - Report Layouts"));
    menuItem(QStringLiteral("Report Layouts..."))->trigger();
    // Triggering the item again brings back the same window controller instead of making a second
    // designer for the document.
    EXPECT_EQ(document->windowControllerOfType<ReportStylesWindowController>(), window);
    // With no layout open the style area is covered and there is nothing to save; adding a layout
    // lifts the cover.
    EXPECT_TRUE(d->vStyleCover->isVisible());
    EXPECT_FALSE(d->cmdSave->isEnabled());

    addLayout(d, 1);
    // One chip for each take field type. The breakdown vocabulary, checked below, has 30.
    EXPECT_EQ(d->allFields().size(), 85);
    EXPECT_EQ(d->tfTitle->text(), QStringLiteral("New Layout"));
    EXPECT_FALSE(d->vStyleCover->isVisible());
    // Every production holds the built-in editor's logs of the day (two orders, two layouts), the episode
    // and the scene, and the facing pages of the day (with the lined script, alone) and of a scene.
    ASSERT_EQ(d->tvReports->rowCount(), 9) << "the reports that take take layouts";
    addLayout(d, 0);
    EXPECT_EQ(d->allFields().size(), 30);
    // The test's own breakdown report, and the built-in long form, short form, wish list and scenes owed.
    EXPECT_EQ(d->tvReports->rowCount(), 5);
    // Palette columns: clip chips end above the horizontal scroller and widen the document view.
    addLayout(d, 1);
    // Measured after going back to take layouts, because changing the type builds the palette
    // again and the breakdown chips are fewer.
    int bottom = 0;
    for (const auto &chip : d->availableFields())
        bottom = std::max(bottom, chip->geometry().bottom());
    EXPECT_LE(bottom, d->contentView()->height());
    // The columns go on to the right past the visible part, so the palette has to scroll sideways.
    EXPECT_GT(d->contentView()->width(), d->scrFields->width());
    // The label gives inches with the six decimals of %f: a strip 720 points wide would read
    // 10.000000 and an inch mark.
    EXPECT_EQ(d->lblLayoutWidth->text(),
              QString::asprintf("%f", d->vLayout->width() / 72.0) + QLatin1Char('"'));
}

TEST_F(DesignerTest, DropsSnapToRowsAndReleasesSnapToNeighboursOrLeaveTheLayout)
{
    ReportStylesViewController *d = designNewTakeLayout(QStringLiteral("Snaps"));
    ASSERT_NE(d, nullptr);

    // Rows are found by rounding down.
    const struct {
        int type;
        double y;
        int row;
    } drops[] = {{12, 27, 16}, {14, 28, 30}, {16, 41, 30}, {18, 0, 2}};
    for (const auto &c : drops) {
        SCOPED_TRACE(c.y);
        dropClipField(d, c.type, QPointF(300, c.y));
        ReportLayoutField *chip = placed(d, c.type);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->y(), c.row);
        // The chip itself moves from the palette to the canvas, so its coordinates are now those
        // of the strip.
        EXPECT_EQ(chip->parentWidget(), d->vLayout);
    }
    // A drop counts as a change to the canvas. Until Save or Cancel, another layout can be neither
    // added nor chosen.
    EXPECT_TRUE(d->cmdSave->isEnabled());
    EXPECT_FALSE(d->cmdAdd->isEnabled());
    EXPECT_FALSE(d->cmbSavedStyles->isEnabled());
    // The grab point lands under the drop point.
    drop(d, QStringLiteral("KorvaneReportCompleteClipField:11:5.500000:3.000000"), QPointF(120, 40));
    // The grab point is subtracted first: 120 - 5.5 = 114.5, cut to 114, and 40 - 3 = 37, which
    // falls in the row at 30. Using the drop's y alone would give the same row here.
    ASSERT_NE(placed(d, 11), nullptr);
    EXPECT_EQ(placed(d, 11)->x(), 114);
    EXPECT_EQ(placed(d, 11)->y(), 30);
    // A field already placed moves nothing; text with the prefix and missing or bad parts adds nothing.
    const int used = int(d->usedFields().size());
    dropClipField(d, 11, QPointF(400, 100));
    EXPECT_EQ(placed(d, 11)->x(), 114);
    // Each text breaks one part: no type, no grab point, a type or a grab point that is not a
    // number, a type beyond the 85 known ones, or another prefix.
    for (const char *text : {"KorvaneReportCompleteClipField",
                             "KorvaneReportCompleteClipField:", "KorvaneReportCompleteClipField:7",
                             "KorvaneReportCompleteClipField:x:1:1", "KorvaneReportCompleteClipField:7:a:b",
                             "KorvaneReportCompleteClipField:99:0:0", "Other:7:0:0", "plain text"})
        drop(d, QString::fromLatin1(text), QPointF(10, 10));
    EXPECT_EQ(int(d->usedFields().size()), used);
    QMimeData plain;
    plain.setText(QStringLiteral("plain text"));
    EXPECT_FALSE(ReportLayoutViewResponder::acceptsFieldDrag(&plain));
    plain.setText(QStringLiteral("KorvaneReportBreakdownField:3"));
    // The test for an acceptable drag is looser than the drop itself. This text has no grab point
    // and is accepted, though a take text cut short in the same way adds nothing when dropped.
    EXPECT_TRUE(ReportLayoutViewResponder::acceptsFieldDrag(&plain));

    // Take layouts: a chip released in the row of another, over it, moves to its right with a 4-point gap.
    ReportLayoutField *a = placed(d, 12);
    ReportLayoutField *b = placed(d, 18);
    // Covers 100 to 150, so a chip pushed to its right starts at 150 + 4 = 154.
    a->setGeometry(100, 44, 50, 12);
    release(b, QRect(120, 44, 40, 12));
    EXPECT_EQ(b->geometry(), QRect(154, 44, 40, 12));
    // At 160 the chip no longer overlaps its neighbour, so it stays where it was released even
    // though both are in the same row.
    release(b, QRect(160, 44, 40, 12));
    EXPECT_EQ(b->x(), 160);
    // Below a chip within 5 points of its left edge: aligned with it.
    release(b, QRect(103, 70, 40, 12));
    // 103 is 3 points from the upper chip's left edge at 100, so it is pulled to 100. The row
    // comes from 70 / 14 = 5, which gives 5 x 14 + 2 = 72.
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(b->y(), 72);

    // Release and clamp: outside by its whole width leaves the layout; partly outside is pulled back.
    ReportLayoutField *seven = nullptr;
    dropClipField(d, 7, QPointF(10, 100));
    seven = placed(d, 7);
    ASSERT_NE(seven, nullptr);
    // From -30 with a width of 40, the last 10 points are still on the strip, so the chip is kept
    // and moved to x 1, the smallest x a release leaves.
    release(seven, QRect(-30, 16, 40, 12));
    EXPECT_EQ(seven->geometry(), QRect(1, 16, 40, 12));
    const int canvasWidth = d->vLayout->width();
    release(seven, QRect(canvasWidth - 40, 16, 100, 12));
    // On the right the limit is two points short of the canvas width, so the x is that limit less
    // the chip's width of 100.
    EXPECT_EQ(seven->x(), canvasWidth - 2 - 100);
    release(seven, QRect(0, 16, canvasWidth + 100, 12));
    // A chip wider than the strip cannot be brought inside by moving it, so its width is cut to
    // the canvas width less 2.
    EXPECT_EQ(seven->geometry(), QRect(1, 16, canvasWidth - 2, 12));
    // Here the right edge is at -50 + 40 = -10, so nothing of the chip is left on the strip and it
    // goes back to the palette.
    release(seven, QRect(-50, 16, 40, 12));
    // Lets pending events run before the lists of used and available fields are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(placed(d, 7), nullptr);
    EXPECT_TRUE(d->availableFields().contains(seven)) << "back in the palette";
    EXPECT_EQ(seven->parentWidget(), d->contentView());
    EXPECT_EQ(seven->width(), 40) << "keeps its frame";
    // A returned chip is put back at its place by type, not at the end. The strict comparison also
    // shows that no type is in the palette twice.
    for (int i = 1; i < d->availableFields().size(); ++i)
        EXPECT_LT(d->availableFields().at(i - 1)->fieldType(), d->availableFields().at(i)->fieldType());
}

// A placed take field moved with the mouse (pressed, dragged and released at the chip's own coordinates) over
// another field of its row lands just right of it, 4 points on; dragged below a field to within 5 points of
// its left edge, it lines up with it.
TEST_F(DesignerTest, AFieldDraggedOntoAnotherOfItsRowLandsBesideIt)
{
    ReportStylesViewController *d = designNewTakeLayout(QStringLiteral("Mouse Moves"));
    ASSERT_NE(d, nullptr);
    dropClipField(d, 12, QPointF(100, 44));
    dropClipField(d, 18, QPointF(400, 72));
    ReportLayoutField *a = placed(d, 12);
    ReportLayoutField *b = placed(d, 18);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Saving first turns Save off, so that finding it on after the drag proves that the drag
    // itself changed the layout.
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    ASSERT_FALSE(d->cmdSave->isEnabled());
    // A copy of the frame, so the later checks compare with where the field stood before the drag
    // and would notice if it moved.
    const QRect anchor = a->geometry();
    const QSize size = b->size();
    // Pressed near its left end (away from the edge that widens it), moved in two steps, released.
    const auto dragBy = [](ReportLayoutField *chip, QPoint by) {
        const QPoint grab(4, chip->height() / 2);
        QTest::mousePress(chip, Qt::LeftButton, Qt::NoModifier, grab);
        // Positions are relative to the chip, which follows the mouse. After the first step the
        // grab point is under the pointer again, so the second step is also given from grab.
        QTest::mouseMove(chip, grab + by / 2);
        // The remainder of the move instead of a second half, so that an odd distance is not lost
        // to rounding and the two steps add up to by.
        QTest::mouseMove(chip, grab + by - by / 2);
        // By now the chip has followed the pointer, so the release is at the same point of the
        // chip as the press.
        QTest::mouseRelease(chip, Qt::LeftButton, Qt::NoModifier, grab);
    };
    // Aims 10 points right of the other field's left edge and 3 below its top: over it, and still
    // within its row.
    dragBy(b, QPoint(anchor.x() + 10 - b->x(), anchor.y() + 3 - b->y()));
    // QRect::right() is the last column inside the frame, so 1 is added to reach the real edge
    // before the gap of 4.
    EXPECT_EQ(b->geometry(), QRect(QPoint(anchor.right() + 1 + 4, anchor.y()), size));
    EXPECT_FALSE(b->geometry().intersects(a->geometry()));
    EXPECT_EQ(a->geometry(), anchor) << "the field it was dropped on stays";
    EXPECT_TRUE(d->cmdSave->isEnabled()) << "a move changes the layout";
    // Aims at 3 points off the field's left edge and 30 below its top, which is y 74. That falls
    // in the row at 72, and the x is within the 5 points that align.
    dragBy(b, QPoint(anchor.x() + 3 - b->x(), anchor.y() + 30 - b->y()));
    EXPECT_EQ(b->geometry(), QRect(QPoint(anchor.x(), 72), size));
}

// A palette chip pressed with the mouse starts a drag whose text names the vocabulary, the chip's type and
// the point it was grabbed at; dropped on the canvas, the chip lands with that point under the drop, never
// before the strip's start. Take and breakdown chips alike.
TEST_F(DesignerTest, APaletteChipsDragNamesItsTypeAndWhereItWasGrabbed)
{
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "on a display a drag waits for the pointer to move";
    struct Case {
        int layoutType;
        qint64 fieldType;
        QPoint grab;
        const char *text;
        QPoint droppedAt;
        QPoint lands;
    };
    // The landing point is the drop less the grab point, with y taken to its row: 120 - 7 = 113
    // and 40 - 5 = 35, row 30; then 300 - 12 = 288 and 20 - 3 = 17, row 16.
    const Case cases[] = {
        {1, 11, QPoint(7, 5), "KorvaneReportCompleteClipField:11:7.000000:5.000000", QPoint(120, 40),
         QPoint(113, 30)},
        {0, 5, QPoint(12, 3), "KorvaneReportBreakdownField:5:12.000000:3.000000", QPoint(300, 20),
         QPoint(288, 16)},
        // grabbed far into the chip and dropped near the strip's start: kept inside the strip, not at -28
        {0, 2, QPoint(40, 3), "KorvaneReportBreakdownField:2:40.000000:3.000000", QPoint(12, 20),
         QPoint(0, 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Document *document = openProduction(QStringLiteral("Drags %1").arg(c.layoutType));
        ASSERT_NE(document, nullptr);
        ReportStylesViewController *d = openDesigner(document);
        ASSERT_NE(d, nullptr);
        // Adding the layout builds the palette for this case's vocabulary, so the chip has to be
        // looked up after it.
        addLayout(d, c.layoutType);
        ReportLayoutField *chip = nullptr;
        for (const auto &field : d->availableFields())
            if (field && field->fieldType() == c.fieldType)
                chip = field;
        ASSERT_NE(chip, nullptr);
        QTest::mousePress(chip, Qt::LeftButton, Qt::NoModifier, c.grab);
        // The drag object is a child of the chip that was pressed, which is how the test gets at
        // its text.
        const QDrag *drag = chip->findChild<QDrag *>();
        ASSERT_NE(drag, nullptr) << "the press starts a drag";
        ASSERT_NE(drag->mimeData(), nullptr);
        EXPECT_EQ(drag->mimeData()->text().toStdString(), c.text);
        // A copy taken before the release, so that the drop below does not depend on the drag
        // object still being there.
        const QString text = drag->mimeData()->text();
        QTest::mouseRelease(chip, Qt::LeftButton, Qt::NoModifier, c.grab);
        // Feeds the text the chip really produced into the drop, so the side that writes the
        // format and the side that reads it are tested together.
        drop(d, text, c.droppedAt);
        ReportLayoutField *dropped = placed(d, c.fieldType);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->x(), c.lands.x());
        EXPECT_EQ(dropped->y(), c.lands.y());
        // The next case in a production of its own, the front one.
        d->cancel();
        document->close();
    }
}

// Chips read top row first, then left to right within a row; a missing chip reads as one at the origin.
TEST(ReportLayoutFieldOrder, TopRowFirstThenLeftToRight)
{
    // Owns the chips while order holds plain pointers to them. Each chip has its own allocation,
    // so the pointers stay good when the vector grows.
    std::vector<std::unique_ptr<ReportCompleteClipField>> chips;
    const QList<QPoint> places{{200, 30}, {10, 44}, {40, 30}, {5, 2}, {40, 2}, {0, 30}};
    QList<const ReportLayoutField *> order;
    for (const QPoint &place : places) {
        chips.push_back(std::make_unique<ReportCompleteClipField>());
        chips.back()->setGeometry(QRect(place, QSize(30, 12)));
        order << chips.back().get();
    }
    // Stands for a missing chip. The comparison treats it as being at 0, 0, which puts it before
    // the chip at 5, 2.
    order << nullptr;
    std::sort(order.begin(), order.end(), ReportLayoutField::sortByYX);
    QList<QPoint> sorted;
    for (const ReportLayoutField *chip : order)
        sorted << (chip ? chip->pos() : QPoint(-1, -1));
    EXPECT_EQ(sorted, (QList<QPoint>{{-1, -1}, {5, 2}, {40, 2}, {0, 30}, {40, 30}, {200, 30}, {10, 44}}));
    // std::sort needs a strict order; a comparison that put a chip before itself would make the
    // sort undefined.
    EXPECT_FALSE(ReportLayoutField::sortByYX(order.at(2), order.at(2))) << "no chip goes before itself";
}

TEST_F(DesignerTest, BreakdownReleasesAlignOnlyWithAChipAbove)
{
    Document *document = openProduction(QStringLiteral("Breakdown Snaps"));
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 0);
    // Whole numbers do for the grab point too. The chip lands at x 100 in the first row and is the
    // one that the other is aligned with.
    drop(d, QStringLiteral("KorvaneReportBreakdownField:3:0:0"), QPointF(100, 2));
    drop(d, QStringLiteral("KorvaneReportBreakdownField:5:0:0"), QPointF(300, 20));
    ReportLayoutField *top = placed(d, 3);
    ReportLayoutField *other = placed(d, 5);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(dynamic_cast<ReportBreakdownField *>(top), nullptr);
    release(other, QRect(103, 16, 110, 12));
    // 103 is 3 points from the upper chip's left edge, within the limit of 5, so it moves to 100.
    EXPECT_EQ(other->x(), 100);
    release(other, QRect(106, 16, 110, 12));
    // 6 points away is past the limit, so the chip keeps its x.
    EXPECT_EQ(other->x(), 106);
    release(other, QRect(103, 2, 110, 12));
    // In the first row both chips overlap, yet nothing moves: pushing a chip to the right of its
    // neighbour belongs to take layouts only.
    EXPECT_EQ(other->x(), 103) << "the same row does not align";
}

// The scene number chip of a breakdown layout widened by its right edge: its value goes with it, so the
// right-aligned sample stands at the chip's new right edge.
TEST_F(DesignerTest, TheSceneNumbersValueFollowsAWidenedChip)
{
    Document *document = openProduction(QStringLiteral("Breakdown Widths"));
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 0);
    drop(d, QStringLiteral("KorvaneReportBreakdownField:1:0:0"), QPointF(100, 2));
    ReportLayoutField *scene = placed(d, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->textField(), nullptr);
    const int before = scene->width();
    // The scene number has no label beside its value here, so the value is as wide as the chip
    // from the start.
    EXPECT_EQ(scene->textField()->width(), before);
    // The last column of the chip, where a press widens it instead of moving it.
    const QPoint edge(before - 1, scene->height() / 2);
    QTest::mousePress(scene, Qt::LeftButton, Qt::NoModifier, edge);
    // The left edge stays put while the chip is widened, so positions relative to the chip remain
    // valid and the whole distance can be given at once.
    QTest::mouseMove(scene, edge + QPoint(60, 0));
    QTest::mouseRelease(scene, Qt::LeftButton, Qt::NoModifier, edge + QPoint(60, 0));
    ASSERT_EQ(scene->width(), before + 60);
    EXPECT_EQ(scene->textField()->geometry(), QRect(0, 0, before + 60, scene->height()));
    // The edge is now 60 points further right, so the second press is there. Moving to 20 takes 40
    // points off again and leaves 20 more than at first.
    QTest::mousePress(scene, Qt::LeftButton, Qt::NoModifier, edge + QPoint(60, 0));
    QTest::mouseMove(scene, edge + QPoint(20, 0));
    QTest::mouseRelease(scene, Qt::LeftButton, Qt::NoModifier, edge + QPoint(20, 0));
    ASSERT_EQ(scene->width(), before + 20);
    EXPECT_EQ(scene->textField()->width(), before + 20);
}

TEST_F(DesignerTest, SaveWritesTheLayoutItsFieldsAndTheReportLinksAndSaveToMasterCopiesThem)
{
    std::shared_ptr<KorvaneReport> log;
    Document *document = openProduction(QStringLiteral("Saving"), [&](ProductionBuilder &b) {
        log = addReport(b, "0117", QStringLiteral("Editor's Log"), 2, 1);
        addReport(b, "0118", QStringLiteral("Editor's Log by Camera Roll"), 2, 2);
    });
    // The master reports have the same numbers as the production's, which makes them the twins
    // that saving to the master looks for.
    addMasterReport("0117", QStringLiteral("Editor's Log"), 2, 1);
    auto byRoll = addMasterReport("0118", QStringLiteral("Editor's Log by Camera Roll"), 2, 2);
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    // Clicks near the left end, on the box itself, because the widget can be wider than the part
    // that reacts to a click.
    QTest::mouseClick(d->chkSaveToMaster, Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, d->chkSaveToMaster->height() / 2));
    // The choice is stored in the master settings as soon as the box is ticked, before any layout
    // is saved.
    EXPECT_EQ(app.master->settingValueForKey(KORVANEReportStyleSaveToMaster), QStringLiteral("Y"));
    addLayout(d, 1);
    d->tfTitle->setText(QStringLiteral("Day Log"));
    dropClipField(d, 1, QPointF(4, 2));
    dropClipField(d, 2, QPointF(48, 2));
    // Moved without a release, so no snapping takes place. The 100 checked in the stored record
    // must therefore come from the chip's frame at the time of saving.
    placed(d, 2)->setGeometry(QRect(100, 2, 40, 12));
    auto *check = reportCheck(d, QStringLiteral("Editor's Log"));
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    ASSERT_TRUE(check->isChecked());
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    // After a save there is nothing left to write, and adding another layout is allowed again.
    EXPECT_FALSE(d->cmdSave->isEnabled());
    EXPECT_TRUE(d->cmdAdd->isEnabled());

    auto production = document->currentProduction();
    RecordList<KorvaneReportStyle> styles;
    production->retainKorvaneReportStylesForReportStyleType(styles, 2);
    // The first element is read next, so the test stops here if the layout was not written exactly
    // once.
    ASSERT_EQ(styles.size(), 1);
    const QString uuid = styles.front()->korvaneReportStyleUUID();
    EXPECT_EQ(styles.front()->title(), QStringLiteral("Day Log"));
    EXPECT_EQ(styles.front()->width(), d->vLayout->width());
    RecordList<KorvaneReportStyleField> fields;
    production->retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(fields, uuid);
    ASSERT_EQ(fields.size(), 2);
    // The second record is the take number, which was dropped second and stands further right.
    EXPECT_EQ(fields.at(1)->fieldType(), 2);
    EXPECT_EQ(fields.at(1)->positionLeft(), 100);
    EXPECT_EQ(fields.at(1)->positionTop(), 2);
    EXPECT_EQ(production->getKorvaneReportForUUID(reportUUID("0117"))->korvaneReportStyleUUID(), uuid);
    // A report now names the layout. This is the state in which Delete refuses, as another test
    // shows.
    EXPECT_TRUE(production->stripStyleInUse(uuid));
    // The master copy carries the layout's and the fields' keys; the master report follows.
    auto master = app.master->getMasterKorvaneReportStyleForUUID(uuid);
    ASSERT_NE(master, nullptr);
    RecordList<MasterKorvaneReportStyleField> masterFields;
    app.master->retainMasterKorvaneReportStyleFieldsForMasterKorvaneReportStyleUUID(masterFields, uuid);
    ASSERT_EQ(masterFields.size(), 2);
    // The copy uses the production field's own key, so a later save can find the same field in the
    // master again.
    EXPECT_EQ(masterFields.at(0)->masterKorvaneReportStyleFieldUUID(),
              fields.at(0)->korvaneReportStyleFieldUUID());
    EXPECT_EQ(app.master->getMasterKorvaneReportForUUID(reportUUID("0117"))->masterKorvaneReportStyleUUID(),
              uuid);

    // A master report linked to the layout in the master list alone: the production's twin names none.
    byRoll->setMasterKorvaneReportStyleUUID(uuid);
    // Stored now, so that the next save meets a master link which the production's report 0118
    // does not share.
    byRoll->save();

    // Dragging a field off and saving deletes its record, here and in the master copy.
    release(placed(d, 2), QRect(-100, 2, 40, 12));
    // The chip has just been released wholly outside the strip; pending events are run before
    // saving, so the layout no longer holds it.
    QCoreApplication::processEvents();
    // The box was ticked before, so this click unticks it, and the save below clears the report's
    // link.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    RecordList<KorvaneReportStyleField> after;
    production->retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(after, uuid);
    // Only the slate is left. The record of the removed field is deleted, not merely left out of
    // the canvas.
    EXPECT_EQ(after.size(), 1);
    RecordList<MasterKorvaneReportStyleField> masterAfter;
    app.master->retainMasterKorvaneReportStyleFieldsForMasterKorvaneReportStyleUUID(masterAfter, uuid);
    EXPECT_EQ(masterAfter.size(), 1);
    EXPECT_EQ(production->getKorvaneReportForUUID(reportUUID("0117"))->korvaneReportStyleUUID(), QString())
        << "unticked: the report names no layout";
    EXPECT_EQ(app.master->getMasterKorvaneReportForUUID(reportUUID("0117"))->masterKorvaneReportStyleUUID(),
              QString())
        << "its twin follows it";
    EXPECT_EQ(app.master->getMasterKorvaneReportForUUID(reportUUID("0118"))->masterKorvaneReportStyleUUID(),
              uuid)
        << "a report that named another layout or none leaves its twin as it was";

    // Copy: "%@ Copy" with the stored fields, opened.
    QTest::mouseClick(d->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(d->tfTitle->text(), QStringLiteral("Day Log Copy"));
    // One field and not two: the copy is made from what is stored after the last save.
    EXPECT_EQ(d->usedFields().size(), 1);
    RecordList<KorvaneReportStyle> two;
    production->retainKorvaneReportStylesForReportStyleType(two, 2);
    // Copy writes the new layout at once, without a click on Save.
    EXPECT_EQ(two.size(), 2);
}

TEST_F(DesignerTest, AddAndDeleteAskFirstAndALayoutInUseIsNotDeleted)
{
    Document *document = openProduction(QStringLiteral("Deleting"), [&](ProductionBuilder &b) {
        addReport(b, "0117", QStringLiteral("Editor's Log"), 2, 1);
    });
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 1);
    auto *check = reportCheck(d, QStringLiteral("Editor's Log"));
    ASSERT_NE(check, nullptr);
    // A ticked report enables Save and leaves the choosers and Add enabled; Add then only asks.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    EXPECT_TRUE(d->cmdSave->isEnabled());
    EXPECT_TRUE(d->cmdAdd->isEnabled());
    // Save is on because of the tick, yet Add can still be clicked; it answers with a message
    // instead of starting a second layout.
    QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly")) << "Add with unsaved changes";
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Add Layout"));
    dropClipField(d, 1, QPointF(4, 2));
    EXPECT_FALSE(d->cmdAdd->isEnabled()) << "a changed canvas: Save or Cancel first";
    // Writes the tick as a link from the report to this layout, and that link is what stops the
    // Delete that follows.
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral(
                  "This report layout cannot be deleted because it is being used in one or more reports?"));

    // Unticking alone is not enough: the save after it has to clear the stored link before Delete
    // will ask its question.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
    // With no report naming the layout, the refusal is replaced by a question whose alert is then
    // answered by clicking its button.
    ASSERT_EQ(runner().lastAsked().name, QStringLiteral("deleteStyle"));
    auto *alert = qobject_cast<QWidget *>(runner().lastAsked().widget);
    ASSERT_NE(alert, nullptr);
    auto *yes = alert->findChild<QPushButton *>(QStringLiteral("cmdButton2"));
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    RecordList<KorvaneReportStyle> left;
    document->currentProduction()->retainKorvaneReportStylesForReportStyleType(left, 2);
    EXPECT_TRUE(left.isEmpty());
    // Nothing is open after the deletion, so the style area is covered again as it was before a
    // layout was added.
    EXPECT_TRUE(d->vStyleCover->isVisible());
}

TEST_F(DesignerTest, TheMasterDesignerRunsModallyAndItsDeleteKeepsTheMasterReportsLinks)
{
    auto report = addMasterReport("0117", QStringLiteral("Editor's Log"), 2, 1);
    auto style = std::make_shared<MasterKorvaneReportStyle>();
    style->setTitle(QStringLiteral("Master Log"));
    style->setReportStyleType(2);
    style->setWidth(735);
    // Inserted before the field below, which is tied to the layout by its key.
    style->insertIntoDatabase(app.master->database(), true);
    auto field = std::make_shared<MasterKorvaneReportStyleField>();
    field->setMasterKorvaneReportStyleUUID(style->masterKorvaneReportStyleUUID());
    field->setFieldType(7);
    // 380 + 360 = 740, which is 5 points past the layout's width of 735. The field's end therefore
    // sets the window's width: 740 + 8 + 311 = 1059.
    field->setPositionLeft(380);
    field->setPositionTop(2);
    field->setWidth(360);
    field->insertIntoDatabase(app.master->database(), true);
    report->setMasterKorvaneReportStyleUUID(style->masterKorvaneReportStyleUUID());
    report->save();

    // The checks inside the closure would simply not happen if the dialog never opened, so this
    // flag shows that they did.
    bool ran = false;
    runner().answerWith([&](const ModalRequest &request) {
        ran = true;
        EXPECT_EQ(request.name, QStringLiteral("reportStylesWindowController"));
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Master Report Layouts"));
        auto *d = dialog->findChild<QWidget *>(QStringLiteral("ReportStylesView"));
        EXPECT_NE(d, nullptr);
        auto *type = dialog->findChild<QComboBox *>(QStringLiteral("cmbReportType"));
        type->setCurrentIndex(1);
        // Choosing take layouts comes first, since the list of saved layouts depends on the type
        // and Master Log is a take layout.
        Q_EMIT type->activated(1);
        auto *saved = dialog->findChild<QComboBox *>(QStringLiteral("cmbSavedStyles"));
        const int index = saved->findText(QStringLiteral("Master Log"));
        // findText gives -1 when the title is not listed, and no layout would be chosen below.
        EXPECT_GE(index, 0);
        saved->setCurrentIndex(index);
        Q_EMIT saved->activated(index);
        // Master mode counts 8 points more: a field ending at 740 on a 735 layout.
        EXPECT_EQ(d->width(), 740 + 8 + 311);
        // This designer already edits the master's layouts, so the choice of also saving to the
        // master is hidden.
        EXPECT_FALSE(dialog->findChild<QCheckBox *>(QStringLiteral("chkSaveToMaster"))->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::LeftButton);
        const ModalRequest asked = ScriptedModalRunner::instance().lastAsked();
        EXPECT_EQ(asked.title, QStringLiteral("Delete Master Report Layout"));
        if (auto *yes =
                asked.widget ? asked.widget->findChild<QPushButton *>(QStringLiteral("cmdButton2")) : nullptr)
            QTest::mouseClick(yes, Qt::LeftButton);
        return 0;
    });
    // The dialog is modal, so the closure has finished when this returns and its references to
    // locals stay valid.
    menuItem(QStringLiteral("Master Report Layouts..."))->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(app.master->getMasterKorvaneReportStyleForUUID(style->masterKorvaneReportStyleUUID()), nullptr);
    // The master report goes on naming the layout; with it gone, the report prints with its built-in one.
    EXPECT_EQ(app.master->getMasterKorvaneReportForUUID(reportUUID("0117"))->masterKorvaneReportStyleUUID(),
              style->masterKorvaneReportStyleUUID());
}

TEST_F(DesignerTest, ClosingWithUnsavedChangesAsks)
{
    Document *document = openProduction(QStringLiteral("Closing"));
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 1);
    // Puts an unsaved change on the canvas, without which closing would have nothing to ask about.
    dropClipField(d, 1, QPointF(4, 2));
    auto *window = document->windowControllerOfType<ReportStylesWindowController>();
    // The answer has to be queued before close(), because the question is asked while the window
    // is closing.
    runner().answer(3); // Cancel
    window->window()->close();
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("saveLayoutChanges"));
    // Cancel keeps both the window and the unsaved field, so the second close asks again and has
    // something to save.
    EXPECT_EQ(document->windowControllerOfType<ReportStylesWindowController>(), window) << "still open";
    runner().answer(1); // Save
    window->window()->close();
    RecordList<KorvaneReportStyle> saved;
    document->currentProduction()->retainKorvaneReportStylesForReportStyleType(saved, 2);
    // The layout was never saved by its button, so this one record comes from the answer given on
    // closing.
    EXPECT_EQ(saved.size(), 1);
}

} // namespace

namespace {

TEST_F(DesignerTest, ScreenshotsOfAProductionTakeLayoutAndAMasterBreakdownLayout)
{
    Document *document = openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
        addReport(b, "0117", QStringLiteral("Editor's Log"), 2, 1);
        addReport(b, "0119", QStringLiteral("Second Editor's Log"), 2, 2);
        addReport(b, "0144", QStringLiteral("Detailed Editor's Log"), 2, 3);
    });
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 1);
    d->tfTitle->setText(QStringLiteral("Day Log - Two Lines"));
    // Each entry is a type, an x and a y. The y values 2 and 16 are the first two rows, and in the
    // first row a field 40 wide and a gap of 4 give the step of 44.
    const int fields[][3] = {{1, 0, 2},    {2, 44, 2},   {11, 88, 2},   {13, 132, 2},
                             {17, 176, 2}, {26, 220, 2}, {36, 264, 2},  {42, 308, 2},
                             {7, 352, 2},  {24, 0, 16},  {20, 364, 16}, {15, 600, 16}};
    for (const auto &f : fields)
        dropClipField(d, f[0], QPointF(f[1], f[2]));
    // Twelve placed fields mean that no drop was refused, so the picture shows the complete
    // layout.
    EXPECT_EQ(d->usedFields().size(), 12);
    auto *check = reportCheck(d, QStringLiteral("Second Editor's Log"));
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    auto *window = document->windowControllerOfType<ReportStylesWindowController>();
    EXPECT_FALSE(saveScreenshot(window->window(), QStringLiteral("ReportStylesWindowController")).isEmpty());

    addMasterReport("0103", QStringLiteral("Scene Breakdown"), 1, 1);
    runner().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        auto *view = dialog->findChild<QWidget *>(QStringLiteral("ReportStylesView"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
        // The type chooser is left alone, so the layout has the kind offered first; the breakdown
        // fields dropped below belong to it.
        QTest::mouseClick(add, Qt::LeftButton);
        dialog->findChild<QLineEdit *>(QStringLiteral("tfTitle"))->setText(QStringLiteral("Scene Strip"));
        auto *canvas = dialog->findChild<ReportLayoutViewResponder *>(QStringLiteral("vLayout"));
        // The x values leave gaps of 4 points: 110 + 4 = 114 for the second field, and 114 + 360 +
        // 4 = 478 for the third.
        const int breakdown[][3] = {{1, 0, 2},    {2, 114, 2}, {11, 478, 2},
                                    {13, 592, 2}, {25, 0, 16}, {4, 364, 16}};
        for (const auto &f : breakdown) {
            QMimeData data;
            data.setText(QStringLiteral("KorvaneReportBreakdownField:%1:0:0").arg(f[0]));
            QDropEvent event(QPointF(f[1], f[2]), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Sent straight to the canvas found in the dialog, because the drop helper needs a
            // view controller and only the dialog is at hand here.
            QCoreApplication::sendEvent(canvas, &event);
        }
        Q_UNUSED(view);
        EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("ReportStylesWindowController-master")).isEmpty());
        // Drops the unsaved layout before the dialog ends, so no question about changes is left
        // open.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        return 0;
    });
    menuItem(QStringLiteral("Master Report Layouts..."))->trigger();
}

// A new layout's strip is empty until fields are dragged onto it. Linking reports to it then would promise a
// printout the reports never make (a layout without fields prints their fixed columns): the designer says so
// beside the ticked reports and Save refuses with a word, until a field is placed.
TEST_F(DesignerTest, ALayoutWithNoFieldsIsNotLinkedWithoutAWordAndWhatItPromisesPrints)
{
    Document *document = openProduction(QStringLiteral("Empty Strip"), [&](ProductionBuilder &b) {
        addReport(b, "0117", QStringLiteral("Editor's Log"), 2, 1);
    });
    ASSERT_NE(document, nullptr);
    ReportStylesViewController *d = openDesigner(document);
    ASSERT_NE(d, nullptr);
    addLayout(d, 1);
    // Selects the default title and types over it, so the title is changed by key presses as a
    // user would do it.
    QTest::keyClick(d->tfTitle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d->tfTitle, QStringLiteral("Day Log"));
    auto *check = reportCheck(d, QStringLiteral("Editor's Log"));
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, check->height() / 2));
    // The label's text below depends on a ticked report, so the test stops if the click missed the
    // box.
    ASSERT_TRUE(check->isChecked());
    EXPECT_FALSE(d->lblReportsChanged->text().contains(QStringLiteral("Printed with this layout")))
        << d->lblReportsChanged->text().toStdString();
    EXPECT_TRUE(d->lblReportsChanged->text().contains(QStringLiteral("no fields")))
        << d->lblReportsChanged->text().toStdString();
    // Only one box was ticked, but the sentence names two reports, so both of them would print
    // with this layout.
    EXPECT_TRUE(d->lblReportsChanged->text().endsWith(
        QStringLiteral("Until then these reports print their fixed columns: Editor's Log, "
                       "Detailed Editor's Log.")))
        << d->lblReportsChanged->text().toStdString();
    EXPECT_FALSE(saveScreenshot(document->windowControllerOfType<ReportStylesWindowController>()->window(),
                                QStringLiteral("ReportStylesWindowController-noFields"))
                     .isEmpty());

    // Clears what was asked earlier, so the message checked next can only come from this click on
    // Save.
    runner().reset();
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Layout Has No Fields"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Nothing was saved")));
    auto production = document->currentProduction();
    EXPECT_EQ(production->getKorvaneReportForUUID(reportUUID("0117"))->korvaneReportStyleUUID(), QString());
    // The same lookup is repeated after the successful save below, so null here and a layout there
    // show that only that save made the link.
    EXPECT_EQ(ReportLayoutChoice::linkedLayout(*production, reportUUID("0117")), nullptr);
    EXPECT_TRUE(d->cmdSave->isEnabled()) << "the change stays to be finished";

    // One field on the strip: the promise and the printout agree.
    dropClipField(d, 1, QPointF(4, 2));
    // The text changes as soon as the field is dropped, before anything is saved, which is why it
    // says once saved.
    EXPECT_EQ(d->lblReportsChanged->text(),
              QStringLiteral("Printed with this layout once saved: Editor's Log, "
                             "Detailed Editor's Log."));
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    // Save going off shows that this time the layout was written and not refused.
    EXPECT_FALSE(d->cmdSave->isEnabled());
    const auto linked = ReportLayoutChoice::linkedLayout(*production, reportUUID("0117"));
    ASSERT_NE(linked, nullptr) << "the report prints with the layout the designer named";
    EXPECT_EQ(linked->title(), QStringLiteral("Day Log"));
}

} // namespace

#include "lining/SceneScriptViewController.h"
#include "lining/SceneScriptViewDelegate.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/CourierTextHeight.h"
#include "support/ProductionBuilder.h"
#include "support/WindowClicks.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// A script view over scenes of a real production file, laid out as a host lays it out.
class SceneScriptViewTest : public ::testing::Test {
protected:
    std::shared_ptr<Scene> scene(const QString &number, const QString &page = QStringLiteral("1"))
    {
        auto s = b.addScene(number);
        s->setScriptPageNumber(page);
        s->save();
        return s;
    }
    std::shared_ptr<ScriptPart> part(const std::shared_ptr<Scene> &s, qint64 type, const QString &text,
                                     const QString &page = QStringLiteral("1"),
                                     const QString &character = QString(), qint64 dialogueNumber = 0)
    {
        auto p = b.addScriptPart(s, type, text);
        p->setPageNumber(page);
        p->setCharacter(character);
        p->setDialogueNumber(dialogueNumber != 0 ? QString::number(dialogueNumber) : QString());
        p->save();
        return p;
    }
    SceneScriptViewController &show(const RecordList<Scene> &scenes, bool highlighting = true)
    {
        view = std::make_unique<SceneScriptViewController>();
        view->setProduction(b.production());
        view->setCompareWithScene(compareWith);
        view->setAllowHighlighting(highlighting);
        view->setScenes(scenes);
        return *view;
    }
    ScriptTextView *viewOf(const std::shared_ptr<ScriptPart> &p) const
    {
        for (ScriptTextView *v : view->scriptTextViews())
            if (v->scriptPartUUID() == p->scriptPartUUID())
                return v;
        return nullptr;
    }
    static int bottom(const QWidget *w) { return w->y() + w->height(); }

    ProductionBuilder b;
    std::shared_ptr<Scene> compareWith;
    std::unique_ptr<SceneScriptViewController> view;
};

TEST_F(SceneScriptViewTest, PagesLabelsAndBarsStandWhereThePageBegins)
{
    auto first = scene(QStringLiteral("12"));
    auto heading = part(first, 1, QStringLiteral("INT. BARN - DAY"));
    auto action = part(first, 2, QStringLiteral("Rain on the roof."));
    auto nextPage = part(first, 2, QStringLiteral("The door bangs."), QStringLiteral("2"));
    auto second = scene(QStringLiteral("13"), QStringLiteral("2"));
    auto secondHeading = part(second, 1, QStringLiteral("EXT. YARD - DAY"), QStringLiteral("2"));
    show({first, second});

    const auto &labels = view->pageLabels();
    ASSERT_EQ(labels.size(), 6);
    // The layout's first part: labels at the top, the part 24 below, no bar above.
    EXPECT_EQ(labels[0]->geometry(), QRect(2, 0, 45, 15));
    EXPECT_EQ(labels[1]->geometry(), QRect(445, 0, 45, 15));
    EXPECT_EQ(labels[0]->text(), "1");
    EXPECT_TRUE(labels[1]->alignment() & Qt::AlignRight);
    EXPECT_EQ(viewOf(heading)->y(), 24);
    EXPECT_EQ(viewOf(action)->y(), bottom(viewOf(heading)));
    // A new page inside the scene: bar 20 below, labels 36, the part 60.
    ASSERT_EQ(view->pageBars().size(), 1);
    const int above = bottom(viewOf(action));
    EXPECT_EQ(view->pageBars()[0]->geometry(), QRect(0, above + 20, 512, 8));
    EXPECT_EQ(labels[2]->y(), above + 36);
    EXPECT_EQ(labels[2]->text(), "2");
    EXPECT_EQ(viewOf(nextPage)->y(), above + 60);
    // The next scene's first part gets labels, no bar.
    EXPECT_EQ(labels[4]->y(), bottom(viewOf(nextPage)));
    EXPECT_EQ(viewOf(secondHeading)->y(), bottom(viewOf(nextPage)) + 24);
    EXPECT_EQ(view->view()->width(), 494);
    EXPECT_EQ(view->view()->height(), bottom(viewOf(secondHeading)) + 10);
    // A part is its fitted text and 12 more.
    EXPECT_GT(viewOf(heading)->height(), 12);
    EXPECT_EQ(viewOf(heading)->document()->size().height() + 12, viewOf(heading)->height());
}

TEST_F(SceneScriptViewTest, PlacesEachKindOfParagraph)
{
    // The new file's formats: action 1.5-7.5 in, dialogue 2.5-6.0, transition 5.5-7.5 (x less the action's
    // left edge, plus 10).
    struct Case {
        qint64 type;
        int x;
        int width;
    };
    const Case cases[] = {
        {1, 10, 482},  // heading: width + 50
        {2, 10, 442},  // action: width + 10
        {3, 82, 257},  // dialogue: width + 5
        {4, 298, 144}, // transition
        {8, 10, 144},  // another kind: the width of the paragraph before it
    };
    auto s = scene(QStringLiteral("5"));
    QList<std::shared_ptr<ScriptPart>> parts;
    for (const Case &c : cases)
        parts << part(s, c.type, QStringLiteral("Text of type %1").arg(c.type), QStringLiteral("1"),
                      c.type == 3 ? QStringLiteral("MARA") : QString());
    show({s});
    for (int i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(viewOf(parts[i])->x(), cases[i].x);
        EXPECT_EQ(viewOf(parts[i])->width(), cases[i].width);
    }

    // At the top of a layout another kind takes the action's width.
    auto other = scene(QStringLiteral("6"));
    auto odd = part(other, 99, QStringLiteral("A note in the margin."));
    show({other});
    EXPECT_EQ(viewOf(odd)->x(), 10);
    EXPECT_EQ(viewOf(odd)->width(), 442);
}

TEST_F(SceneScriptViewTest, TextOfEachPart)
{
    auto omitted = scene(QStringLiteral("7"));
    omitted->setIncludedFlag(false);
    omitted->save();
    auto omittedHeading = part(omitted, 1, QStringLiteral("INT. BARN - DAY"));
    auto included = scene(QStringLiteral("12"));
    auto heading = part(included, 1, QStringLiteral("INT. BARN - DAY"));
    auto cue =
        part(included, 3, QStringLiteral("You said nine."), QStringLiteral("1"), QStringLiteral("MARA"));
    auto numbered =
        part(included, 3, QStringLiteral("Road was out."), QStringLiteral("1"), QStringLiteral("DALE"), 4);
    auto speechFirst = scene(QStringLiteral("14"));
    auto opening =
        part(speechFirst, 3, QStringLiteral("Hello?"), QStringLiteral("1"), QStringLiteral("MARA"));
    show({omitted, included, speechFirst});

    EXPECT_EQ(viewOf(omittedHeading)->string(), "OMITTED");
    EXPECT_EQ(viewOf(heading)->string(), "12 INT. BARN - DAY");
    EXPECT_EQ(viewOf(cue)->string(), "          MARA\nYou said nine.");
    EXPECT_EQ(viewOf(numbered)->string(), "          DALE  (4)\nRoad was out.");
    EXPECT_EQ(viewOf(opening)->string(), "          MARA\nHello?");
    EXPECT_EQ(view->scriptParts().size(), 5);
    for (ScriptTextView *v : view->scriptTextViews()) {
        EXPECT_EQ(v->font().family(), QFont(QStringLiteral("Courier")).family());
        EXPECT_EQ(v->font().pixelSize(), 12);
        EXPECT_FALSE(v->isEditable());
    }
}

TEST_F(SceneScriptViewTest, SideBySideSpeechesStandTogether)
{
    auto s = scene(QStringLiteral("3"));
    auto before = part(s, 2, QStringLiteral("They both talk at once."));
    auto left = part(s, 5, QStringLiteral("No."), QStringLiteral("1"), QStringLiteral("MARA"));
    auto right = part(s, 5, QStringLiteral("Yes, and I will say so again and again until you listen to me."),
                      QStringLiteral("1"), QStringLiteral("DALE"));
    auto after = part(s, 2, QStringLiteral("Silence."));
    show({s});

    const auto &views = view->scriptTextViews();
    ASSERT_EQ(views.size(), 4);
    EXPECT_EQ(views[1], viewOf(right)); // the second column is made first
    EXPECT_EQ(views[2], viewOf(left));
    EXPECT_EQ(viewOf(left)->y(), viewOf(right)->y());
    EXPECT_EQ(viewOf(left)->geometry(), QRect(10, viewOf(left)->y(), 222, viewOf(left)->height()));
    EXPECT_EQ(viewOf(right)->x(), 272);
    EXPECT_EQ(viewOf(right)->width(), 222);
    EXPECT_GT(viewOf(right)->height(), viewOf(left)->height());
    EXPECT_EQ(viewOf(after)->y(), bottom(viewOf(right)));
    EXPECT_EQ(viewOf(right)->indexOfScriptPart(), 2);
}

// The lines a text view lays out, as the words of each.
QStringList laidOutLines(ScriptTextView *view)
{
    view->document()->size();
    QStringList lines;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).simplified();
        }
    return lines;
}

TEST_F(SceneScriptViewTest, ActionBreaksWhereThePrintedScriptDoes)
{
    // A line of each is one character longer than an action line holds, at the face's design advances, as
    // the printed page measures them.
    const QString texts[] = {
        QStringLiteral("A single bulb over the sink. MARA (40s) sits at the table, a cold cup of coffee in "
                       "front of her, watching the dark window."),
        QStringLiteral("The phone on the wall RINGS. Twice. Stops. Mara doesn't move."),
    };
    // In a new view, then in the same views filled again with the other scene.
    auto first = scene(QStringLiteral("12"));
    part(first, 1, QStringLiteral("INT. FARMHOUSE KITCHEN - NIGHT"));
    auto firstAction = part(first, 2, texts[0]);
    auto second = scene(QStringLiteral("13"));
    part(second, 1, QStringLiteral("EXT. FARMHOUSE - NIGHT"));
    auto secondAction = part(second, 2, texts[1]);
    for (const auto &[shown, action] : {std::pair{first, firstAction}, std::pair{second, secondAction}}) {
        if (!view)
            show({shown});
        else
            view->setScenes({shown});
        ScriptTextView *text = viewOf(action);
        ASSERT_NE(text, nullptr);
        const int cells = scriptPartLineCells(*b.production(), *action, 0).cells;
        ASSERT_GT(cells, 0);
        QStringList printed;
        for (const QString &line : scriptLines(action->scriptText(), cells))
            printed << line.simplified();
        EXPECT_EQ(laidOutLines(text).join(QLatin1Char('|')).toStdString(),
                  printed.join(QLatin1Char('|')).toStdString());
    }
}

TEST_F(SceneScriptViewTest, ComparisonPaintsWhatDiffers)
{
    auto previous = scene(QStringLiteral("9"));
    part(previous, 2, QStringLiteral("Rain."));
    part(previous, 3, QStringLiteral("Who's there?"), QStringLiteral("1"), QStringLiteral("MARA"));
    part(previous, 2, QStringLiteral("A knock."));
    auto current = scene(QStringLiteral("9A"));
    auto moved = part(current, 2, QStringLiteral("A knock.")); // moved up, unchanged
    auto same = part(current, 2, QStringLiteral("Rain."));
    auto speaker =
        part(current, 3, QStringLiteral("Who's there?"), QStringLiteral("1"), QStringLiteral("DALE"));
    auto added = part(current, 2, QStringLiteral("Thunder."));
    compareWith = previous;
    show({current}, false);

    // Paragraphs are compared by their stored text, wherever they stand.
    EXPECT_EQ(viewOf(moved)->string(), "9A A knock.");
    EXPECT_FALSE(viewOf(moved)->foregroundColorAt(0).isValid());
    EXPECT_FALSE(viewOf(same)->foregroundColorAt(0).isValid());
    EXPECT_EQ(viewOf(speaker)->foregroundColorAt(3), QColor(Qt::red));
    EXPECT_EQ(viewOf(added)->foregroundColorAt(0), QColor(Qt::red));
    // Highlighting off: no breakdown links are read and nothing is in the selection list.
    EXPECT_TRUE(view->selectedScriptParts().isEmpty());
}

TEST_F(SceneScriptViewTest, ARectangleMarksWholeParts)
{
    auto s = scene(QStringLiteral("4"));
    auto a = part(s, 2, QStringLiteral("First paragraph."));
    auto c = part(s, 2, QStringLiteral("Second paragraph."));
    auto d = part(s, 2, QStringLiteral("Third paragraph."));
    show({s});
    const QColor yellow = namedColor(korvaneYellow);

    // Dragged from below the second part up and left across the first two: normalised, both marked.
    const QPointF start(480, bottom(viewOf(c)) - 2);
    view->mouseDown(start);
    view->mouseDragged(start);
    view->mouseDragged(QPointF(5, viewOf(a)->y() + 2));
    ASSERT_EQ(view->selectedScriptParts().size(), 2);
    // The same rectangle again: still one entry per part, each the whole text.
    view->mouseDragged(QPointF(5, viewOf(a)->y() + 2));
    ASSERT_EQ(view->selectedScriptParts().size(), 2);
    for (const auto &entry : view->selectedScriptParts()) {
        ASSERT_EQ(entry->scriptPartSelections.size(), 1);
        const auto &selection = entry->scriptPartSelections.front();
        EXPECT_EQ(selection->rangeLocation(), 0);
        EXPECT_TRUE(selection->fullTextSelected);
        EXPECT_EQ(selection->selectedText().size(), selection->rangeLength());
    }
    EXPECT_EQ(viewOf(c)->backgroundColorAt(3), yellow);
    EXPECT_EQ(viewOf(c)->foregroundColorAt(3), namedColor(scriptHighlightedTextColor));
    EXPECT_FALSE(viewOf(d)->backgroundColorAt(3).isValid());

    // Selecting paragraphs only: a drag marks nothing.
    view->setSelectingParagraphsOnly(true);
    view->mouseDown(QPointF(480, bottom(viewOf(d))));
    view->mouseDragged(QPointF(480, bottom(viewOf(d))));
    view->mouseDragged(QPointF(5, viewOf(d)->y()));
    EXPECT_EQ(view->selectedScriptParts().size(), 2);
}

TEST_F(SceneScriptViewTest, MarkingInsideAPart)
{
    auto s = scene(QStringLiteral("4"));
    auto a = part(s, 2, QStringLiteral("Mara waits at the window."));
    auto c = part(s, 2, QStringLiteral("Dale comes in."));
    show({s});
    // The first paragraph shows "4 " before its text.
    ScriptTextView *first = viewOf(a);
    ASSERT_EQ(first->string(), "4 Mara waits at the window.");

    first->setSelectedRange(2, 4); // "Mara"
    ASSERT_EQ(view->selectedScriptParts().size(), 1);
    auto entry = view->selectedScriptParts().front();
    ASSERT_EQ(entry->scriptPartSelections.size(), 1);
    EXPECT_EQ(entry->scriptPartSelections[0]->selectedText(), "Mara");
    EXPECT_FALSE(entry->scriptPartSelections[0]->fullTextSelected);
    // The view's own selection goes; the marking stays.
    EXPECT_EQ(first->selectedRange().second, 0);
    EXPECT_EQ(first->backgroundColorAt(2), namedColor(korvaneYellow));

    // An overlapping range widens the selection to cover both.
    first->setSelectedRange(4, 8); // "ra waits"
    ASSERT_EQ(entry->scriptPartSelections.size(), 1);
    EXPECT_EQ(entry->scriptPartSelections[0]->rangeLocation(), 2);
    EXPECT_EQ(entry->scriptPartSelections[0]->rangeLength(), 10);
    EXPECT_EQ(entry->scriptPartSelections[0]->selectedText(), "Mara waits");
    EXPECT_EQ(first->backgroundColorAt(11), namedColor(korvaneYellow));
    // A separate range is a second selection of the same entry.
    first->setSelectedRange(20, 6);
    EXPECT_EQ(entry->scriptPartSelections.size(), 2);
    EXPECT_EQ(view->selectedScriptParts().size(), 1);

    // The whole text of another part.
    ScriptTextView *second = viewOf(c);
    second->setSelectedRange(0, second->string().size());
    ASSERT_EQ(view->selectedScriptParts().size(), 2);
    EXPECT_TRUE(view->selectedScriptParts()[1]->scriptPartSelections[0]->fullTextSelected);

    // Dragging with the mouse is told once, when the button is released.
    view->selectedScriptParts().clear();
    const QPoint from = second->cursorRect(QTextCursor(second->document())).center();
    QTest::mousePress(second->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(second->viewport(), from + QPoint(40, 0));
    EXPECT_TRUE(view->selectedScriptParts().isEmpty());
    QTest::mouseRelease(second->viewport(), Qt::LeftButton, {}, from + QPoint(40, 0));
    ASSERT_EQ(view->selectedScriptParts().size(), 1);
    EXPECT_GT(view->selectedScriptParts()[0]->scriptPartSelections[0]->rangeLength(), 0);
}

TEST_F(SceneScriptViewTest, WithoutHighlightingOnePartHoldsTheSelection)
{
    auto s = scene(QStringLiteral("4"));
    auto a = part(s, 2, QStringLiteral("One."));
    auto c = part(s, 2, QStringLiteral("Two paragraphs."));
    show({s}, false);
    viewOf(a)->setSelectedRange(0, 3);
    viewOf(c)->setSelectedRange(0, 3);
    EXPECT_EQ(viewOf(a)->selectedRange().second, 0);
    EXPECT_EQ(viewOf(c)->selectedRange().second, 3);
    EXPECT_TRUE(view->selectedScriptParts().isEmpty());
    // No rectangle either.
    view->mouseDown(QPointF(480, 0));
    view->mouseDragged(QPointF(480, 0));
    view->mouseDragged(QPointF(5, bottom(viewOf(c))));
    EXPECT_TRUE(view->selectedScriptParts().isEmpty());
}

TEST_F(SceneScriptViewTest, LinkedTextIsHighlighted)
{
    auto s = scene(QStringLiteral("8"));
    auto heading = part(s, 1, QStringLiteral("INT. BARN - DAY")); // shown "8 INT. BARN - DAY" (17)
    auto action = part(s, 2, QStringLiteral("A lantern swings."));
    // A breakdown element linked to "BARN" and to a range running past the action's end.
    auto department = b.insert<StripDepartment>([&](StripDepartment &d) { d.setStripUUID(s->sceneUUID()); });
    auto element = b.insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
        e.setStripDepartmentUUID(department->stripDepartmentUUID());
        e.setElementUUID(QStringLiteral("ELEMENT-LANTERN"));
    });
    for (const auto &[p, location, length] :
         {std::tuple{heading, 7, 4}, std::tuple{action, 2, 40}, std::tuple{action, 30, 5}})
        b.insert<ElementScriptPart>([&](ElementScriptPart &l) {
            l.setElementUUID(element->elementUUID());
            l.setScriptPartUUID(p->scriptPartUUID());
            l.setRangeLocation(location);
            l.setRangeLength(length);
        });
    show({s});

    // After the layout: one entry per link that marked something.
    const auto &entries = view->selectedScriptParts();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->scriptPartSelections[0]->selectedText(), "BARN");
    EXPECT_EQ(viewOf(heading)->backgroundColorAt(7), namedColor(korvaneYellow));
    EXPECT_EQ(viewOf(heading)->foregroundColorAt(7), QColor(Qt::black));
    // The range past the end is marked and recorded only inside the text.
    const auto &clipped = entries[1]->scriptPartSelections[0];
    EXPECT_EQ(clipped->rangeLocation(), 2);
    EXPECT_EQ(clipped->rangeLength(), viewOf(action)->string().size() - 2);
    EXPECT_EQ(clipped->selectedText(), "lantern swings.");

    // A note's links: every link gets an entry, even one whose ranges lie outside the text.
    view->selectedScriptParts().clear();
    for (const auto &[p, location, length] : {std::tuple{action, 2, 7}, std::tuple{heading, 10, 30}}) {
        auto link = b.insert<StripScriptPart>([&](StripScriptPart &l) {
            l.setStripUUID(QStringLiteral("NOTE-1"));
            l.setScriptPartUUID(p->scriptPartUUID());
        });
        b.insert<StripScriptPartSelection>([&](StripScriptPartSelection &r) {
            r.setStripScriptPartUUID(link->stripScriptPartUUID());
            r.setRangeLocation(location);
            r.setRangeLength(length);
        });
    }
    view->highlightForEntityUUID(QStringLiteral("NOTE-1"));
    ASSERT_EQ(entries.size(), 2);
    int marked = 0;
    for (const auto &entry : entries)
        marked += int(entry->scriptPartSelections.size());
    EXPECT_EQ(marked, 1);
    // Earlier highlights are cleared first.
    EXPECT_FALSE(viewOf(heading)->backgroundColorAt(7).isValid());
    EXPECT_EQ(viewOf(heading)->foregroundColorAt(7), namedColor(scriptNormalTextColor));
    EXPECT_EQ(viewOf(action)->backgroundColorAt(4), namedColor(korvaneYellow));

    view->selectScriptTextViewForScriptPartUUID(action->scriptPartUUID());
    EXPECT_TRUE(viewOf(action)->drawsBackground());
    EXPECT_FALSE(viewOf(heading)->drawsBackground());
    // The selection list survives a layout.
    view->setScenes({s});
    EXPECT_GE(entries.size(), 2);
}

// Records what the view tells its host.
class RecordingDelegate : public SceneScriptViewDelegate {
public:
    void sceneScriptViewDidSelectScriptPart(SceneScriptViewController *, const QString &uuid) override
    {
        picked << uuid;
    }
    void sceneScriptViewWantsToEditScriptPart(SceneScriptViewController *,
                                              const std::shared_ptr<ScriptPart> &part) override
    {
        edited << part->scriptPartUUID();
    }
    QStringList picked, edited;
};

TEST_F(SceneScriptViewTest, EditModeReportsClicks)
{
    auto s = scene(QStringLiteral("2"));
    auto a = part(s, 2, QStringLiteral("One."));
    auto c = part(s, 2, QStringLiteral("Two."));
    RecordingDelegate host;
    show({s});
    view->setDelegate(&host);
    // Shown, so a double click comes through the window as the window system delivers it.
    view->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->view()));
    // Out of edit mode a click only places the cursor.
    QTest::mouseClick(viewOf(a)->viewport(), Qt::LeftButton);
    EXPECT_TRUE(host.picked.isEmpty());

    view->setEditing(true);
    EXPECT_FALSE(viewOf(a)->isSelectable());
    QTest::mouseClick(viewOf(c)->viewport(), Qt::LeftButton);
    EXPECT_EQ(host.picked, QStringList{c->scriptPartUUID()});
    EXPECT_TRUE(viewOf(c)->drawsBackground());
    EXPECT_EQ(viewOf(c)->backgroundColor(), namedColor(korvaneYellow));
    QTest::mouseClick(viewOf(a)->viewport(), Qt::LeftButton);
    EXPECT_FALSE(viewOf(c)->drawsBackground());
    doubleClickThroughWindow(viewOf(a)->viewport());
    EXPECT_EQ(host.edited, QStringList{a->scriptPartUUID()});

    // Leaving edit mode: selectable again, still not editable, so typing changes nothing.
    view->setEditing(false);
    EXPECT_TRUE(viewOf(a)->isSelectable());
    EXPECT_FALSE(viewOf(a)->isEditable());
    EXPECT_FALSE(viewOf(a)->drawsBackground());
    viewOf(a)->setFocus();
    QTest::keyClicks(viewOf(a), QStringLiteral("xyz"));
    EXPECT_EQ(viewOf(a)->string(), "2 One.");
    // A new layout starts out of edit mode until told again.
    view->setEditing(true);
    view->setScenes({s});
    EXPECT_FALSE(viewOf(a)->inEditMode());
    EXPECT_TRUE(view->editing());
}

// A layout that fills the text views of the one before (the window stepping to the next scene) places and
// sizes each part as a layout in new views does: each text wrapped at its own width, not at the width of the
// text the view showed before.
TEST_F(SceneScriptViewTest, ViewsFilledAgainFitTheirNewTexts)
{
    const QString longAction =
        QStringLiteral("He walks to the window and looks out at the rain over the yard, "
                       "where the lantern swings on its hook and the dog waits by the "
                       "gate for the truck that does not come.");
    auto before = scene(QStringLiteral("1"));
    part(before, 1, QStringLiteral("INT. BARN - DAY"));
    part(before, 2, longAction);
    part(before, 3, QStringLiteral("Short."), QStringLiteral("1"), QStringLiteral("MARA"));
    auto after = scene(QStringLiteral("2"));
    part(after, 3, longAction, QStringLiteral("1"), QStringLiteral("DALE"));
    part(after, 2, QStringLiteral("Rain."));
    part(after, 2, longAction + QLatin1Char(' ') + longAction);

    show({before});
    ASSERT_EQ(view->scriptTextViews().size(), 3);
    const QList<ScriptTextView *> first = view->scriptTextViews();
    const int actionHeight = first[1]->height();
    view->setScenes({after});
    const QList<ScriptTextView *> filled = view->scriptTextViews();
    ASSERT_EQ(filled.size(), 3);
    EXPECT_EQ(filled, first) << "the views are filled again";

    SceneScriptViewController fresh;
    fresh.setProduction(b.production());
    fresh.setAllowHighlighting(true);
    fresh.setScenes({after});
    const QList<ScriptTextView *> made = fresh.scriptTextViews();
    ASSERT_EQ(made.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filled[i]->string(), made[i]->string());
        EXPECT_EQ(filled[i]->geometry(), made[i]->geometry());
        // laid out as a new view lays the same text out: at the script's line width
        EXPECT_EQ(filled[i]->document()->textWidth(), made[i]->document()->textWidth());
        EXPECT_EQ(filled[i]->document()->size().height() + 12, filled[i]->height());
    }
    // The speech wraps at the dialogue's width, in more lines than the same words as an action took.
    EXPECT_LT(filled[0]->width(), filled[1]->width());
    EXPECT_GT(filled[0]->height(), actionHeight + 15);
    EXPECT_EQ(view->view()->height(), fresh.view()->height());
}

TEST_F(SceneScriptViewTest, NoScenesNoViews)
{
    auto s = scene(QStringLiteral("2"));
    part(s, 2, QStringLiteral("One."));
    show({s});
    EXPECT_EQ(view->scriptTextViews().size(), 1);
    view->setScenes({});
    EXPECT_TRUE(view->scriptTextViews().isEmpty());
    EXPECT_TRUE(view->scriptParts().isEmpty());
    EXPECT_TRUE(view->view()->findChildren<QWidget *>().isEmpty());
}

} // namespace

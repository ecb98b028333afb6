/*
 * Lays out the paragraphs of one or more scenes as a column of text views and keeps track of which
 * stretches of them are highlighted. setScenes releases the earlier layout, has layoutScene place
 * each scene below the one before, then paints the stored highlights. Text views, script parts and
 * highlights are matched by script part UUID. Marks made by mouse, by selection or from stored
 * links all end as entries in selectedScriptParts_. Changing a view can itself raise a selection
 * notice, so skipIt_ silences textViewDidChangeSelection during layout and inside withoutNotices.
 */
#include "lining/SceneScriptViewController.h"

#include "lining/SceneScriptViewDelegate.h"
#include "lining/SceneScriptViewView.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/parsers/ParsedScript.h"
#include "ui/Alerts.h"

#include <QFrame>
#include <QLabel>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

// The paragraph alignment a script element keeps: 0 leaves the default, then left, centred, right.
Qt::Alignment alignmentOfElement(qint64 alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignLeft;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        // The empty value is zero, by which layoutScene knows to leave the view's alignment alone.
        return {};
    }
}

double elementWidth(const std::shared_ptr<ScriptElement> &element)
{
    // Indents of 1.5 and 7.5 give a width of 432. A part type without an element gives 0, so
    // callers need no check of their own.
    return element ? (element->rightIndent() - element->leftIndent()) * 72.0 : 0.0;
}

// The text a part shows: a speech with its cue line, a scene's first paragraph with the scene number (or
// "OMITTED" for an omitted scene).
QString textOfPart(const Scene &scene, const ScriptPart &part, qint64 index)
{
    // Speeches are tested first, so one that opens a scene shows its cue and not the scene number.
    // ANNA with dialogue number 12 gives ten spaces, then "ANNA  (12)", then the speech on the
    // next line.
    if (ScriptPartKind::isSpeech(part.partType())) {
        QString text = QStringLiteral("          %1").arg(part.character());
        if (!part.dialogueNumber().isEmpty())
            text += QStringLiteral("  (%1)").arg(part.dialogueNumber());
        return text + QLatin1Char('\n') + part.scriptText();
    }
    if (index != 0)
        return part.scriptText();
    // An omitted scene has just its first paragraph replaced; later ones have returned above with
    // their own text.
    if (!scene.includedFlag())
        return QStringLiteral("OMITTED");
    // An unnumbered (wish-list) scene shows its text alone.
    if (scene.sceneNumber().isEmpty())
        return part.scriptText();
    return QStringLiteral("%1 %2").arg(scene.sceneNumber(), part.scriptText());
}

// Does the other version hold an equal paragraph (a speech: by the same speaker)? Where it stands does not
// count.
bool hasEqualPart(const ScriptPart &part, const RecordList<ScriptPart> &comparison)
{
    // An empty comparison has no equal part, so every paragraph then counts as changed.
    return std::any_of(comparison.begin(), comparison.end(), [&](const std::shared_ptr<ScriptPart> &other) {
        return other->scriptText() == part.scriptText() &&
               (!ScriptPartKind::isSpeech(part.partType()) || other->character() == part.character());
    });
}

// The overlap of a range with the text (0, length); empty when they do not meet.
QPair<qint64, qint64> clippedRange(qint64 location, qint64 length, qint64 textLength)
{
    // In a text of 20, location -3 with length 10 becomes (0, 7), and 15 with length 10 becomes
    // (15, 5). A range from 25 on becomes (0, 0), so callers test the length.
    const qint64 start = std::max<qint64>(location, 0);
    const qint64 end = std::min<qint64>(location + length, textLength);
    return end > start ? QPair<qint64, qint64>{start, end - start} : QPair<qint64, qint64>{0, 0};
}

bool rangesIntersect(qint64 location, qint64 length, qint64 otherLocation, qint64 otherLength)
{
    // The ends are exclusive: (0, 5) and (4, 3) meet because 4 is below 5, while (0, 5) and (5, 3)
    // merely touch and do not.
    return std::max(location, otherLocation) < std::min(location + length, otherLocation + otherLength);
}

std::shared_ptr<StripScriptPartSelection> newSelection(qint64 location, qint64 length, const QString &text)
{
    auto selection = std::make_shared<StripScriptPartSelection>();
    selection->setRangeLocation(location);
    selection->setRangeLength(length);
    // The range has to lie inside the text, or the stored length and the stored words would
    // disagree.
    selection->setSelectedText(text.mid(location, length));
    selection->fullTextSelected = location == 0 && length == text.size();
    return selection;
}
} // namespace

// initWithNibName:bundle:
SceneScriptViewController::SceneScriptViewController(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

// Gives back the script parts that layoutScene collected, as releaseLayout does between layouts.
SceneScriptViewController::~SceneScriptViewController()
{
    if (production_)
        production_->releaseScriptPartsAlsoDeleting(scriptParts_, false);
}

QWidget *SceneScriptViewController::loadView()
{
    scriptView_ = new SceneScriptViewView(this);
    scriptView_->setObjectName(QStringLiteral("SceneScriptViewView"));
    // The height stays 0 until setScenes knows how far the paragraphs reach.
    scriptView_->resize(kViewWidth, 0);
    return scriptView_;
}

// Gives back the script parts and clears the way for a new layout. Afterwards the three lists of
// placed widgets are empty and spareTextViews_ holds the text views that makeTextView may use
// again.
void SceneScriptViewController::releaseLayout(bool keepTextViews)
{
    if (production_)
        production_->releaseScriptPartsAlsoDeleting(scriptParts_, false);
    scriptParts_.clear();
    // For a layout to come the text views are kept, hidden and emptied: making a text edit costs more than
    // filling one. The page labels and bars go, and with no layout to come everything goes.
    if (keepTextViews) {
        for (ScriptTextView *textView : std::as_const(scriptTextViews_)) {
            textView->hide();
            // Emptied before it joins the spare ones, so that nothing of the earlier paragraph
            // shows when it returns.
            textView->prepareForReuse();
            spareTextViews_ << textView;
        }
    } else {
        // Spare views left from an earlier layout must leave the list as well, since the loop
        // below spares whatever is in it.
        spareTextViews_.clear();
    }
    scriptTextViews_.clear();
    pageLabels_.clear();
    pageBars_.clear();
    // The lists were emptied first, so none of them still points to a widget deleted here.
    const auto children = view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Page labels and bars fail this cast and are deleted.
        auto *textView = qobject_cast<ScriptTextView *>(child);
        if (!textView || !spareTextViews_.contains(textView))
            delete child;
    }
}

void SceneScriptViewController::setScenes(const RecordList<Scene> &scenes)
{
    // Called so that the view is loaded: releaseLayout and layoutScene both work on it.
    view();
    releaseLayout(!scenes.isEmpty() && production_);
    scenes_ = scenes;
    if (scenes_.isEmpty() || !production_)
        return;
    RecordList<ScriptPart> comparison;
    if (compareWithScene_) {
        // The parts of the other version are fetched once and serve all the scenes; they are given
        // back at the end.
        production_->retainScriptPartsForSceneUUID(comparison, compareWithScene_->sceneUUID());
        std::stable_sort(comparison.begin(), comparison.end(), sortByPageOrder<ScriptPart>);
    }
    // The position and the last width run on from scene to scene, which stacks the scenes in one
    // column. A width of -1 means that no paragraph has been placed yet.
    int y = 0;
    int lastAdvance = 0;
    int lastWidth = -1;
    for (const auto &scene : std::as_const(scenes_)) {
        layoutScene(scene, comparison, y, lastAdvance, lastWidth);
        // Grown after each scene, with 10 left free below the last paragraph.
        scriptView_->setGeometry(0, 0, kViewWidth, y + 10);
        if (allowHighlighting_) {
            RecordList<StripDepartment> departments;
            production_->retainStripDepartmentsForStripUUID(departments, scene->sceneUUID());
            for (const auto &department : std::as_const(departments)) {
                RecordList<StripDepartmentElement> elements;
                production_->retainStripDepartmentElementsForStripDepartmentUUID(
                    elements, department->stripDepartmentUUID());
                // Passing false keeps the marks of the elements before, so the highlights of all
                // departments add up.
                for (const auto &element : std::as_const(elements))
                    highlightTextForStripDepartmentElementClearOtherHightlightsFirst(element, false);
                production_->releaseStripDepartmentElementsAlsoDeleting(elements, false);
            }
            production_->releaseStripDepartmentsAlsoDeleting(departments, false);
        }
        // layoutScene switched the notices off. They come back on only after the stored highlights
        // are painted, so that neither step is taken for a selection by the user.
        skipIt_ = false;
    }
    production_->releaseScriptPartsAlsoDeleting(comparison, false);
}

// Places the parts of one scene from y downwards and leaves y below the last of them. Each part
// gets its position and width from the script element of its type, and its height from its text
// once the width is set.
void SceneScriptViewController::layoutScene(const std::shared_ptr<Scene> &scene,
                                            const RecordList<ScriptPart> &comparison, int &y,
                                            int &lastAdvance, int &lastWidth)
{
    const auto dialogue = production_->scriptElementForPartType(ScriptPartKind::Dialogue);
    const auto action = production_->scriptElementForPartType(ScriptPartKind::Action);
    // Taken off each left indent, so that action paragraphs start at x 10 and the others keep
    // their distance from them.
    const int actionLeft = action ? int(action->leftIndent() * 72.0) : 0;
    const auto sideBySide = production_->scriptElementForPartType(ScriptPartKind::DualDialogue);

    RecordList<ScriptPart> parts;
    production_->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
    // A stable sort leaves parts of equal page order as they were fetched, so the layout does not
    // change between runs over the same list.
    std::stable_sort(parts.begin(), parts.end(), sortByPageOrder<ScriptPart>);
    skipIt_ = true;
    QString previousPage;
    bool pairPlaced = false;
    int pairHeight = 0;
    for (qint64 index = 0; index < parts.size(); ++index) {
        const auto &part = parts.at(index);
        if (part->pageNumber() != previousPage) {
            // A scene's first part gets page labels but no bar. For a later page change at y 100
            // the bar stands at 120, the labels at 136 and the paragraph at 160.
            if (index != 0) {
                y += 20;
                auto *bar = new QFrame(scriptView_);
                bar->setObjectName(QStringLiteral("pageBar"));
                bar->setFrameShape(QFrame::NoFrame);
                bar->setAutoFillBackground(true);
                QPalette palette = bar->palette();
                palette.setColor(QPalette::Window, QColor(Qt::lightGray));
                bar->setPalette(palette);
                bar->setFocusPolicy(Qt::NoFocus);
                bar->setGeometry(0, y, kBarWidth, kBarHeight);
                bar->show();
                pageBars_ << bar;
                y += 16;
            }
            for (const int x : {kLeftLabelX, kRightLabelX}) {
                auto *label = new QLabel(part->pageNumber(), scriptView_);
                label->setObjectName(QStringLiteral("pageLabel"));
                label->setFont(scriptCourierFont(15));
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, namedColor(korvaneRed));
                label->setPalette(palette);
                label->setAutoFillBackground(false);
                label->setFocusPolicy(Qt::NoFocus);
                label->setAlignment(x == kRightLabelX ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
                label->setGeometry(x, y, kLabelWidth, kLabelHeight);
                label->show();
                pageLabels_ << label;
            }
            y += 24;
        }
        previousPage = part->pageNumber();
        // Tested after the page change on purpose: a page that begins with the second column still
        // gets its bar and labels, below the pair.
        if (pairPlaced) {
            // The second column of a pair stands beside the first.
            pairPlaced = false;
            continue;
        }
        const auto element = production_->scriptElementForPartType(part->partType());
        const double width = elementWidth(element);

        // The second column is made ahead of the first, because its height must be known before y
        // moves on. Three such parts in a row give one pair and one part alone, since the second
        // is skipped above and cannot start a pair itself.
        if (part->partType() == ScriptPartKind::DualDialogue && index + 1 < parts.size() &&
            parts.at(index + 1)->partType() == ScriptPartKind::DualDialogue) {
            const auto &next = parts.at(index + 1);
            auto *column = makeTextView(scene, next, index + 1, comparison);
            // The width comes first, as the wrapped text decides the height; the 12 added
            // afterwards is the gap to the next paragraph.
            column->setGeometry(int(elementWidth(dialogue) + 20), y, int(elementWidth(sideBySide) - 30), 1);
            column->sizeToFit();
            column->resize(column->width(), column->height() + 12);
            pairHeight = column->height();
            pairPlaced = true;
        }

        // With a left indent of 2.5 and an action indent of 1.5, x is 180 + 10 - 108 = 82. A part
        // without an element starts level with the action.
        int x = element ? int(element->leftIndent() * 72.0 + 10 - actionLeft) : 10;
        int viewWidth = 0;
        switch (part->partType()) {
        case ScriptPartKind::SceneHeading:
            viewWidth = int(width + 50);
            break;
        case ScriptPartKind::Action:
            viewWidth = int(width + 10);
            break;
        case ScriptPartKind::Dialogue:
            viewWidth = int(width + 5);
            break;
        case ScriptPartKind::Transition:
            viewWidth = int(width);
            break;
        case ScriptPartKind::DualDialogue:
            viewWidth = int(width - 30);
            x = 10;
            break;
        default:
            // Another kind takes the width of the paragraph before it, or an action's at the top.
            viewWidth = lastWidth >= 0 ? lastWidth : int(elementWidth(action) + 10);
            break;
        }
        // A part showing its own text breaks its lines where the script's do; a cue or a line the view is
        // too narrow for widens it.
        const ScriptPartLineCells cells = scriptPartLineCells(*production_, *part, x - 10);
        // The line cells go along only when there are any; makeTextView uses them to prepare a
        // view that is used again.
        auto *view = makeTextView(scene, part, index, comparison, cells.cells > 0 ? &cells : nullptr);
        if (element) {
            if (const Qt::Alignment alignment = alignmentOfElement(element->alignment()))
                view->setAlignment(alignment);
        }
        // A heading shown with its number, or as OMITTED, no longer matches the script's line
        // breaks and is wrapped by width instead. setScriptLines answers with the width it needs,
        // and the maximum lets that widen the view but not narrow it.
        if (cells.cells > 0 &&
            (ScriptPartKind::isSpeech(part->partType()) || view->string() == part->scriptText()))
            viewWidth = std::max(viewWidth, view->setScriptLines(part->partType(), cells.cells,
                                                                 cells.parenthetical, cells.cue));
        else
            view->dropScriptLines();
        view->setGeometry(x, y, viewWidth, 1);
        view->sizeToFit();
        // The width is set again after sizeToFit, so that the view keeps its column width whatever
        // its text needs.
        view->resize(viewWidth, view->height() + 12);
        int advance = view->height();
        // pairPlaced is still set only while the first column is handled. The row takes the taller
        // side: heights of 60 and 96 move y on by 96.
        if (part->partType() == ScriptPartKind::DualDialogue && pairPlaced)
            advance = std::max(advance, pairHeight);
        y += advance;
        lastAdvance = advance;
        lastWidth = viewWidth;
    }
    // Kept until the next releaseLayout, because scriptPartDoubleClicked finds the record to edit
    // among them.
    scriptParts_.append(parts);
}

// Gives a part its text view, a spare one if there is any, and fills it with text, UUIDs and
// comparison colour. The caller still has to set position and size.
ScriptTextView *SceneScriptViewController::makeTextView(const std::shared_ptr<Scene> &scene,
                                                        const std::shared_ptr<ScriptPart> &part, qint64 index,
                                                        const RecordList<ScriptPart> &comparison,
                                                        const ScriptPartLineCells *lines)
{
    ScriptTextView *view = nullptr;
    const bool reused = !spareTextViews_.isEmpty();
    if (reused) {
        // A view of an earlier layout, raised above what this layout made before it, as a new one would be.
        view = spareTextViews_.takeFirst();
        view->raise();
    } else {
        view = new ScriptTextView(scriptView_);
        view->setObjectName(QStringLiteral("scriptTextView"));
        // The target and the handlers are set for a new view alone. A spare one still has them,
        // and connecting it again would report each selection twice.
        view->setTarget(this);
        view->setSingleAction([this](ScriptTextView *clicked) {
            guarded(QStringLiteral("scriptPartSingleClicked:"), [&] { scriptPartSingleClicked(clicked); });
        });
        view->setDoubleAction([this](ScriptTextView *clicked) {
            guarded(QStringLiteral("scriptPartDoubleClicked:"), [&] { scriptPartDoubleClicked(clicked); });
        });
        connect(view, &ScriptTextView::selectionDidChange, this,
                [this](ScriptTextView *changed) { textViewDidChangeSelection(changed); });
    }
    view->setFont(scriptCourierFont(12));
    // The highlighting methods find the view by this UUID, so a spare view must not keep its
    // earlier one.
    view->setScriptPartUUID(part->scriptPartUUID());
    view->setSceneUUID(part->sceneUUID());
    const QString text = textOfPart(*scene, *part, index);
    // A part that shows its own text is set on the script's lines (layoutScene): a view of an earlier layout
    // takes their width before the text comes. (A new one lays its first text out no sooner than it is set
    // on the lines, and gains nothing.)
    if (reused && lines && (ScriptPartKind::isSpeech(part->partType()) || text == part->scriptText()))
        view->prepareScriptLines(text, part->partType(), lines->cells, lines->parenthetical, lines->cue);
    view->setPlainText(text);
    // The whole paragraph turns red even if one word differs. clearAllColors removes this mark
    // along with the highlights.
    if (compareWithScene_ && !hasEqualPart(*part, comparison))
        view->addForegroundColor(0, view->string().size(), QColor(Qt::red));
    view->setIndexOfScriptPart(index);
    view->show();
    scriptTextViews_ << view;
    return view;
}

// ---- Marking and highlighting ----

void SceneScriptViewController::withoutNotices(const std::function<void()> &change)
{
    // The earlier value is put back rather than false, so a call made during layout, or inside
    // another one, does not switch the notices on too soon.
    const bool was = skipIt_;
    skipIt_ = true;
    change();
    skipIt_ = was;
}

// Makes an entry in memory for a marked part; it is not saved here.
std::shared_ptr<StripScriptPart> SceneScriptViewController::newEntry(const QString &scriptPartUUID)
{
    auto entry = std::make_shared<StripScriptPart>();
    entry->setScriptPartUUID(scriptPartUUID);
    return entry;
}

void SceneScriptViewController::clearAllColors(ScriptTextView *view)
{
    const qint64 length = view->string().size();
    // Both colours are taken off before the normal text colour is laid over the whole text, so no
    // highlight or comparison red is left beneath it.
    view->removeBackgroundColor(0, length);
    view->removeForegroundColor(0, length);
    view->addForegroundColor(0, length, namedColor(scriptNormalTextColor));
}

// Changes only how the views look: the entries in selectedScriptParts_ stay.
void SceneScriptViewController::clearHighlights()
{
    for (ScriptTextView *view : std::as_const(scriptTextViews_)) {
        clearAllColors(view);
        view->setBackgroundColor(Qt::white, false);
    }
}

void SceneScriptViewController::mouseDown(const QPointF &)
{
    if (!allowHighlighting_ || selectingParagraphsOnly_)
        return;
    // The zero point stands for a drag that has not started; mouseDragged takes its first location
    // as the start.
    mouseStartedAt_ = QPointF(0, 0);
}

// Marks whole paragraphs, as many as the rectangle from the start of the drag to the pointer
// touches. It runs again for each move, and a paragraph the pointer has since left stays marked.
void SceneScriptViewController::mouseDragged(const QPointF &location)
{
    if (!allowHighlighting_ || selectingParagraphsOnly_)
        return;
    if (mouseStartedAt_.isNull())
        mouseStartedAt_ = location;
    // Dragging up or left marks the same parts as dragging down or right; a straight line still meets them.
    QRectF rectangle = QRectF(mouseStartedAt_, location).normalized();
    // A rectangle without width or height intersects nothing, so a purely vertical or horizontal
    // drag needs at least 1 in each direction. A drag from (300, 200) to (100, 50) covers 200 by
    // 150 from (100, 50).
    rectangle.setWidth(std::max<qreal>(rectangle.width(), 1));
    rectangle.setHeight(std::max<qreal>(rectangle.height(), 1));
    withoutNotices([&] {
        for (ScriptTextView *view : std::as_const(scriptTextViews_)) {
            if (!rectangle.intersects(QRectF(view->geometry())))
                continue;
            view->setFocus();
            const QString text = view->string();
            view->removeBackgroundColor(0, text.size());
            view->removeForegroundColor(0, text.size());
            view->addBackgroundColor(0, text.size(), namedColor(korvaneYellow));
            view->addForegroundColor(0, text.size(), namedColor(scriptHighlightedTextColor));
            // Earlier entries of this part give way to one that covers the full text. Running
            // backwards keeps the remaining indexes right after removeAt.
            for (qint64 i = selectedScriptParts_.size() - 1; i >= 0; --i) {
                if (selectedScriptParts_.at(i)->scriptPartUUID() == view->scriptPartUUID()) {
                    selectedScriptParts_.at(i)->scriptPartSelections.clear();
                    selectedScriptParts_.removeAt(i);
                }
            }
            auto entry = newEntry(view->scriptPartUUID());
            entry->scriptPartSelections.append(newSelection(0, text.size(), text));
            selectedScriptParts_.append(entry);
            // A text edit paints its text on the viewport, so that is the widget to redraw.
            view->viewport()->update();
        }
    });
}

// Turns a selection made by the user into a recorded highlight, then clears the selection. Without
// highlighting it just sees to it that one view at most has selected text.
void SceneScriptViewController::textViewDidChangeSelection(ScriptTextView *textView)
{
    if (skipIt_ || skipSelectionDidChange_ || selectingParagraphsOnly_ || !textView)
        return;
    if (!allowHighlighting_) {
        // One part holds a selection at a time.
        for (ScriptTextView *view : std::as_const(scriptTextViews_))
            if (view != textView)
                withoutNotices([view] { view->setSelectedRange(0, 0); });
        return;
    }
    const auto [location, length] = textView->selectedRange();
    // Placing the cursor changes the selection too, but marks nothing.
    if (length == 0)
        return;
    const QString text = textView->string();
    std::shared_ptr<StripScriptPart> entry;
    for (const auto &candidate : std::as_const(selectedScriptParts_))
        if (candidate->scriptPartUUID() == textView->scriptPartUUID()) {
            entry = candidate;
            break;
        }
    // Not yet in selectedScriptParts_: it is added below, once it has a selection.
    if (!entry)
        entry = newEntry(textView->scriptPartUUID());
    std::shared_ptr<StripScriptPartSelection> widened;
    // The first recorded range that overlaps the new one is widened; ranges that merely touch stay
    // separate.
    for (const auto &selection : std::as_const(entry->scriptPartSelections))
        if (rangesIntersect(selection->rangeLocation(), selection->rangeLength(), location, length)) {
            widened = selection;
            break;
        }
    if (widened) {
        // The selection grows to cover both ranges.
        const qint64 start = std::min(widened->rangeLocation(), location);
        // A recorded (5, 5) and a new (8, 6) end at 10 and 14, so the range becomes (5, 9).
        const qint64 end = std::max(widened->rangeLocation() + widened->rangeLength(), location + length);
        widened->setRangeLocation(start);
        widened->setRangeLength(end - start);
        widened->setSelectedText(text.mid(start, end - start));
        widened->fullTextSelected = start == 0 && end == text.size();
        textView->removeBackgroundColor(start, end - start);
        textView->addBackgroundColor(start, end - start, namedColor(korvaneYellow));
    } else {
        entry->scriptPartSelections.append(newSelection(location, length, text));
        // Compares pointers, so an entry found above is not added a second time.
        if (!selectedScriptParts_.contains(entry))
            selectedScriptParts_.append(entry);
        textView->removeBackgroundColor(location, length);
        textView->addBackgroundColor(location, length, namedColor(korvaneYellow));
    }
    // The new range alone is recoloured; what the recorded range covered got its text colour when
    // it was marked.
    textView->removeForegroundColor(location, length);
    textView->addForegroundColor(location, length, namedColor(scriptHighlightedTextColor));
    // The highlight takes the place of the selection. Clearing it is silenced so that it does not
    // arrive here as another change.
    withoutNotices([textView] { textView->setSelectedRange(0, 0); });
}

// Paints the text ranges linked to one element and records them. Links to parts that are not laid
// out leave no entry, and a range reaching past the text is cut to fit.
void SceneScriptViewController::highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
    const std::shared_ptr<StripDepartmentElement> &element, bool clearOthersFirst)
{
    if (!element || !production_)
        return;
    if (clearOthersFirst)
        for (ScriptTextView *view : std::as_const(scriptTextViews_))
            clearAllColors(view);
    RecordList<ElementScriptPart> links;
    production_->retainElementScriptPartsForElementUUID(links, element->elementUUID());
    // Underlines go from all the views, even when the other highlights are kept.
    for (ScriptTextView *view : std::as_const(scriptTextViews_))
        view->removeUnderline(0, view->string().size());
    for (const auto &link : std::as_const(links)) {
        auto entry = newEntry(link->scriptPartUUID());
        for (ScriptTextView *view : std::as_const(scriptTextViews_)) {
            if (view->scriptPartUUID() != link->scriptPartUUID())
                continue;
            // Only what lies inside the text is marked and recorded.
            const QString text = view->string();
            const auto [location, length] =
                clippedRange(link->rangeLocation(), link->rangeLength(), text.size());
            if (length == 0)
                continue;
            view->addBackgroundColor(location, length, namedColor(korvaneYellow));
            view->addForegroundColor(location, length, QColor(Qt::black));
            entry->scriptPartSelections.append(newSelection(location, length, text));
        }
        if (!entry->scriptPartSelections.isEmpty())
            selectedScriptParts_.append(entry);
    }
    production_->releaseElementScriptPartsAlsoDeleting(links, false);
}

// Replaces the colours in all the views by the ranges stored for one entity. Unlike the element
// highlighting, it adds an entry for each link even if none of its ranges could be marked.
void SceneScriptViewController::highlightForEntityUUID(const QString &entityUUID)
{
    if (!production_)
        return;
    for (ScriptTextView *view : std::as_const(scriptTextViews_))
        clearAllColors(view);
    RecordList<StripScriptPart> links;
    production_->retainStripScriptPartsForStripUUID(links, entityUUID);
    for (const auto &link : std::as_const(links)) {
        auto entry = newEntry(link->scriptPartUUID());
        RecordList<StripScriptPartSelection> selections;
        production_->retainStripScriptPartSelectionsForStripScriptPartUUID(selections,
                                                                           link->stripScriptPartUUID());
        markRangesInsideText(link->scriptPartUUID(), selections, namedColor(korvaneYellow), *entry);
        production_->releaseStripScriptPartSelectionsAlsoDeleting(selections, false);
        selectedScriptParts_.append(entry);
    }
    production_->releaseStripScriptPartsAlsoDeleting(links, false);
}

// Paints and records the ranges that lie wholly inside the part's text, and returns the first view
// that was marked, or null if none was.
ScriptTextView *
SceneScriptViewController::markRangesInsideText(const QString &scriptPartUUID,
                                                const RecordList<StripScriptPartSelection> &ranges,
                                                const QColor &background, StripScriptPart &entry)
{
    ScriptTextView *first = nullptr;
    for (ScriptTextView *view : std::as_const(scriptTextViews_)) {
        if (view->scriptPartUUID() != scriptPartUUID)
            continue;
        const QString text = view->string();
        for (const auto &range : ranges) {
            const qint64 location = range->rangeLocation();
            const qint64 length = range->rangeLength();
            // Ranges that do not fit are skipped rather than cut: in a text of 20, (15, 5) is
            // marked and (15, 6) is not.
            if (location < 0 || length < 0 || location > text.size() || location + length > text.size())
                continue;
            view->addBackgroundColor(location, length, background);
            entry.scriptPartSelections.append(newSelection(location, length, text));
            if (!first)
                first = view;
        }
    }
    return first;
}

// Colours the first view of that part and leaves the other views as they are; an unknown UUID
// changes nothing.
void SceneScriptViewController::selectScriptTextViewForScriptPartUUID(const QString &scriptPartUUID)
{
    for (ScriptTextView *view : std::as_const(scriptTextViews_))
        if (view->scriptPartUUID() == scriptPartUUID) {
            view->setBackgroundColor(namedColor(korvaneYellow), true);
            return;
        }
}

void SceneScriptViewController::clearSelectedText()
{
    // Silenced, as each cleared view would otherwise report a change of its selection.
    for (ScriptTextView *view : std::as_const(scriptTextViews_))
        withoutNotices([view] { view->setSelectedRange(0, 0); });
}

// ---- Edit mode ----

void SceneScriptViewController::setEditing(bool on)
{
    editing_ = on;
    // Reaches the views laid out at this moment; makeTextView does not look at editing_.
    for (ScriptTextView *view : std::as_const(scriptTextViews_)) {
        view->setInEditMode(on);
        // Typed text is never stored, so the views stay read-only out of edit mode too.
        view->setEditable(false);
        // In edit mode a click is meant for the paragraph as a whole, so its text cannot be
        // selected.
        view->setSelectable(!on);
        // Takes away the yellow that scriptPartSingleClicked gave the chosen paragraph.
        if (!on)
            view->setBackgroundColor(Qt::white, false);
    }
}

void SceneScriptViewController::scriptPartSingleClicked(ScriptTextView *textView)
{
    if (!textView)
        return;
    // All views go white first, which leaves the clicked one as the only paragraph shown as
    // chosen.
    for (ScriptTextView *view : std::as_const(scriptTextViews_))
        view->setBackgroundColor(Qt::white, false);
    textView->setBackgroundColor(namedColor(korvaneYellow), true);
    if (delegate_)
        delegate_->sceneScriptViewDidSelectScriptPart(this, textView->scriptPartUUID());
}

void SceneScriptViewController::scriptPartDoubleClicked(ScriptTextView *textView)
{
    if (!textView)
        return;
    // The delegate needs the record and the view knows just its UUID, so the part is looked up
    // among those kept from the layout. Without a match nothing happens.
    for (const auto &part : std::as_const(scriptParts_))
        if (part->scriptPartUUID() == textView->scriptPartUUID()) {
            if (delegate_)
                delegate_->sceneScriptViewWantsToEditScriptPart(this, part);
            return;
        }
}

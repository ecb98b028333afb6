/*
 * Draws one element of a department with its optional notes, description and character name, and
 * reports presses on its check box and buttons. stateFor() gathers the texts and rights in a State
 * and has layOut() work out the row height and the labels' places; heightOfRow() and paint() take
 * them from there. A state is therefore good only for the cell width, font and texts it was made
 * with. The labels are placed from the row's bottom edge upwards, the title from the top.
 */
#include "breakdown/StripDepartmentElementCellView.h"

#include "breakdown/BreakdownCellDrawing.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/DateUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kLeft = 20;
constexpr int kButtonWidth = 56;
constexpr int kCheckWidth = 96;
constexpr int kTitleHeight = 18;
constexpr int kCharacterHeight = 17;

// A label's height for its text: measured, plus 4, to a whole point; 0 for no text.
int measured(const QString &text, int width, const QFont &font)
{
    return text.isEmpty() ? 0 : int(heightInWidthWithFont(text, width, font) + 4);
}
} // namespace

StripDepartmentElementCellView::StripDepartmentElementCellView(QObject *parent) : BreakdownCellView(parent) {}

int StripDepartmentElementCellView::labelWidth(int cellWidth)
{
    // Leaves 20 pixels on the left and 8 on the right, but never goes below 40: a cell of 400
    // gives 372, one of 60 gives 40 instead of 32.
    return std::max(cellWidth - kLeft - 8, 40);
}

QFont StripDepartmentElementCellView::labelFont(const QFont &base)
{
    // layOut() measures and paint() draws with this same font; a different size in one of them
    // would cut the text or leave gaps.
    QFont font = base;
    font.setPixelSize(13); // a point is a pixel on screen
    return font;
}

StripDepartmentElementCellView::Entry
StripDepartmentElementCellView::Entry::of(const StripDepartmentElement &element)
{
    // The values are given by position and must follow the order of Entry's fields. Several are
    // UUID strings, so two swapped ones would still compile.
    return {element.stripDepartmentElementUUID(),
            element.stripDepartmentUUID(),
            element.elementUUID(),
            element.characterUUID(),
            element.sceneUUID(),
            element.notes(),
            element.includeOnCallSheetFlag()};
}

bool StripDepartmentElementCellView::canManageStrip(Production &production,
                                                    const StripDepartmentElement &element)
{
    // If the department is not found, the right is checked for the element's own scene.
    const auto department = production.getStripDepartmentForUUID(element.stripDepartmentUUID());
    return production.canManageStripUUID(stripUUIDOf(element.sceneUUID(), department.get()));
}

QString StripDepartmentElementCellView::stripUUIDOf(const QString &sceneUUID,
                                                    const StripDepartment *department)
{
    if (!department)
        return sceneUUID;
    // The department's strip comes first, then its scene if it has no strip. The scene passed in
    // counts only when there is no department.
    return department->stripUUID().isEmpty() ? department->sceneUUID() : department->stripUUID();
}

StripDepartmentElementCellView::State
StripDepartmentElementCellView::stateFor(const Entry &entry, const Labels &labels, int cellWidth,
                                         const QFont &font, bool canManageStrip, bool useForShotBreakdown)
{
    State state;
    state.lblElementTitle = labels.elementTitle;
    state.lblElementDescription = labels.elementDescription;
    state.lblNotes = entry.notes;
    // The name is taken only for an element that refers to a character, because a name that is not
    // empty adds a line to the row.
    if (!entry.characterUUID.isEmpty())
        state.lblCharacterName = labels.characterName;
    state.onCallSheet = entry.includeOnCallSheetFlag;
    // Has to follow the texts above, which it measures.
    layOut(state, cellWidth, font);
    state.cmdEditElementShown = canManageStrip && !useForShotBreakdown;
    state.cmdDeleteElementShown = canManageStrip && !useForShotBreakdown;
    return state;
}

// Stacks notes, description and character name from the bottom up, beneath a title line of 24.
// With notes of 20, a description of 37, a character and a short title the height is 46 + 39 + 19
// = 104; the notes start at 2, the description at 24 and the name at 63. The name ends at 80,
// which leaves the top 24 for the title and buttons. A long title adds 20.
void StripDepartmentElementCellView::layOut(State &state, int cellWidth, const QFont &font)
{
    const int width = labelWidth(cellWidth);
    // Most rows have neither text to measure: the labels' font is made only for those that do.
    int d = 0;
    int n = 0;
    if (!state.lblElementDescription.isEmpty() || !state.lblNotes.isEmpty()) {
        const QFont labels = labelFont(font);
        d = measured(state.lblElementDescription, width, labels);
        n = measured(state.lblNotes, width, labels);
    }
    QFont bold = labelFont(font);
    bold.setBold(true);
    // The title moves to a line of its own when its bold text is wider than the room left of the
    // check box.
    state.titleUnderButtons = widthWithFont(state.lblElementTitle, bold) >
                              titleRect(QRect(0, 0, cellWidth, state.height), false).width();
    // This layout has no caption for the character, so a named character takes a line of its own.
    state.height = (n > 0 ? n + 26 : 24) + (d > 0 ? d + 2 : 0) + (state.lblCharacterName.isEmpty() ? 0 : 19) +
                   (state.titleUnderButtons ? kTitleHeight + 2 : 0);
    // Cleared first, so that a state laid out a second time keeps no place for a label that has
    // become empty. A height of 0 tells paint() to skip the label.
    state.notesY = state.notesHeight = state.descriptionY = state.descriptionHeight = state.characterY = 0;
    int y = 2;
    if (n > 0) {
        state.notesY = 2;
        state.notesHeight = n;
        // The gap of 2 at the bottom, the notes themselves and another gap of 2.
        y = n + 4;
    }
    if (d > 0) {
        state.descriptionY = y;
        state.descriptionHeight = d;
        y += d + 2;
    }
    if (!state.lblCharacterName.isEmpty())
        state.characterY = y;
}

QRect StripDepartmentElementCellView::titleRect(const QRect &cell, bool underButtons)
{
    // Starts just below the 24 pixels of the button line, in the room layOut() added for it.
    if (underButtons)
        return QRect(cell.left() + kLeft, cell.top() + 25, labelWidth(cell.width()), kTitleHeight);
    const QRect check = buttonRect(cell, Button::OnCallSheet);
    // Ends 4 pixels before the check box, and stays at least 1 wide in a very narrow cell.
    return QRect(cell.left() + kLeft, cell.top() + 3, std::max(check.left() - cell.left() - kLeft - 4, 1),
                 kTitleHeight);
}

QRect StripDepartmentElementCellView::buttonRect(const QRect &cell, Button button)
{
    switch (button) {
    case Button::Delete:
        return BreakdownCellDrawing::buttonRect(cell, 0, kButtonWidth);
    case Button::Edit:
        return BreakdownCellDrawing::buttonRect(cell, 1, kButtonWidth);
    case Button::OnCallSheet: {
        // Placed from the edit button's position even when that button is hidden, so the check
        // boxes line up from row to row. With the edit button at 280 the box starts at 180.
        const QRect edit = BreakdownCellDrawing::buttonRect(cell, 1, kButtonWidth);
        return QRect(edit.left() - 4 - kCheckWidth, edit.top(), kCheckWidth, edit.height());
    }
    }
    return {};
}

void StripDepartmentElementCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // Comes before the state is looked up, so a row without a state still gets its background.
    drawRowBackground(painter, option, index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state)
        return;
    // Paired with the restore() at the end, so the font and pen set here do not carry over to the
    // next row. The early return has to stay above it.
    painter->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = selected ? option.palette.highlightedText().color() : option.palette.text().color();
    const QRect check = buttonRect(r, Button::OnCallSheet);
    QFont bold = labelFont(option.font);
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(text);
    const QRect title = titleRect(r, state->titleUnderButtons);
    painter->drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(state->lblElementTitle, Qt::ElideRight, title.width()));
    painter->setFont(labelFont(option.font));
    const int width = labelWidth(r.width());
    // Turns a distance from the bottom edge into a rectangle. QRect::bottom() is the last pixel
    // inside, hence the + 1: for a row at 100 with height 104, notes at 2 with height 20 start at
    // 204 - 2 - 20 = 182.
    const auto fromBottom = [&](int y, int height) {
        return QRect(r.left() + kLeft, r.bottom() + 1 - y - height, width, height);
    };
    if (state->notesHeight > 0) {
        // Notes are grey, except in a selected row, where they need the highlight's text colour.
        painter->setPen(selected ? text : QColor(0x60, 0x60, 0x60));
        painter->drawText(fromBottom(state->notesY, state->notesHeight), Qt::TextWordWrap | Qt::AlignLeft,
                          state->lblNotes);
    }
    // Undoes the grey of the notes for the labels that follow.
    painter->setPen(text);
    if (state->descriptionHeight > 0)
        painter->drawText(fromBottom(state->descriptionY, state->descriptionHeight),
                          Qt::TextWordWrap | Qt::AlignLeft, state->lblElementDescription);
    if (!state->lblCharacterName.isEmpty())
        painter->drawText(fromBottom(state->characterY, kCharacterHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          state->lblCharacterName);
    QStyleOptionButton box;
    box.rect = check;
    box.text = localized(QStringLiteral("Call Sheet"));
    box.state = QStyle::State_Enabled | (state->onCallSheet ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    // A new style option does not know the painter's font, so the caption's metrics are passed
    // along.
    box.fontMetrics = painter->fontMetrics();
    style->drawControl(QStyle::CE_CheckBox, &box, painter, option.widget);
    if (state->cmdEditElementShown)
        BreakdownCellDrawing::drawPushButton(painter, option, buttonRect(r, Button::Edit),
                                             localized(QStringLiteral("Edit")));
    if (state->cmdDeleteElementShown)
        BreakdownCellDrawing::drawPushButton(painter, option, buttonRect(r, Button::Delete),
                                             localized(QStringLiteral("Delete")));
    painter->restore();
}

bool StripDepartmentElementCellView::clicked(const QPoint &at, const QStyleOptionViewItem &option,
                                             const QModelIndex &index)
{
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state || !delegate)
        return false;
    if (buttonRect(option.rect, Button::OnCallSheet).contains(at)) {
        // Passes the value wanted, not the present one. The state is not changed here, so the box
        // keeps its old look until the state behind stateOfRow is updated.
        delegate->stripDepartmentElementOnCallSheetChanged(index.row(), !state->onCallSheet);
        return true;
    }
    // The flag is tested too, because the button's place exists even when the button is hidden.
    if (state->cmdEditElementShown && buttonRect(option.rect, Button::Edit).contains(at)) {
        delegate->stripDepartmentElementWantsToEditElementForCellView(index.row());
        return true;
    }
    if (state->cmdDeleteElementShown && buttonRect(option.rect, Button::Delete).contains(at)) {
        delegate->stripDepartmentElementWantsToDeleteElementForCellView(index.row());
        return true;
    }
    return false;
}

int StripDepartmentElementCellView::heightOfRow(int row) const
{
    const State *state = stateOfRow ? stateOfRow(row) : nullptr;
    // 24 is also what layOut() gives an element with a short title and no other text.
    return state ? state->height : 24;
}

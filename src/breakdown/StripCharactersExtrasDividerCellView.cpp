/*
 * Draws the header row above the characters and turns a press on its add button into a delegate
 * call. stateFor() works out what a row shows and stateOfRow supplies it by row number. paint()
 * and clicked() both take the button's place from addButtonRect(), so the area drawn is the area
 * that reacts.
 */
#include "breakdown/StripCharactersExtrasDividerCellView.h"

#include "breakdown/BreakdownCellDrawing.h"
#include "platform/appkit/Localized.h"

#include <QPainter>

StripCharactersExtrasDividerCellView::StripCharactersExtrasDividerCellView(QObject *parent)
    : BreakdownCellView(parent)
{
}

StripCharactersExtrasDividerCellView::State
StripCharactersExtrasDividerCellView::stateFor(int useFor, bool canManageStrip)
{
    State state;
    state.useFor = useFor;
    state.lblTitle = localized(QStringLiteral("Characters"));
    state.cmdAddShown = useFor == 1 && canManageStrip;
    return state;
}

QRect StripCharactersExtrasDividerCellView::addButtonRect(const QRect &cell)
{
    return BreakdownCellDrawing::buttonRect(cell, 0, 28);
}

void StripCharactersExtrasDividerCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    // Calling an unset std::function would throw, so it is tested first. A row without a state
    // draws nothing.
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state)
        return;
    // The limit is 4 pixels left of the button's place, whether or not the button is shown.
    BreakdownCellDrawing::drawHeaderRow(painter, option, state->lblTitle,
                                        addButtonRect(option.rect).left() - 4);
    if (state->cmdAddShown)
        BreakdownCellDrawing::drawHeaderButton(painter, addButtonRect(option.rect), QStringLiteral("+"));
}

bool StripCharactersExtrasDividerCellView::clicked(const QPoint &at, const QStyleOptionViewItem &option,
                                                   const QModelIndex &index)
{
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    // add: only in mode 1.
    if (!state || !delegate || state->useFor != 1 || !state->cmdAddShown ||
        !addButtonRect(option.rect).contains(at))
        return false;
    delegate->stripCharactersExtrasDividerWantsToAddCharacter();
    return true;
}

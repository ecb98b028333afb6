/*
 * Draws the header row of a department with up to three buttons and reports a press to the
 * delegate by row number. stateFor() decides once which buttons a row has, and stateOfRow hands
 * that state to paint() and clicked(). Both go through shows() and buttonRect(), so a button that
 * is not drawn does not react either.
 */
#include "breakdown/StripDepartmentCellView.h"

#include "breakdown/BreakdownCellDrawing.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripDepartment.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kButtonWidth = 74;

// The place of each button in the row, as BreakdownCellDrawing::buttonRect() counts them. The
// places are fixed: a hidden button leaves a gap and the others do not move.
int indexOf(StripDepartmentCellView::Button button)
{
    switch (button) {
    case StripDepartmentCellView::Button::DeleteDepartment:
        return 0;
    case StripDepartmentCellView::Button::AddElement:
        return 1;
    case StripDepartmentCellView::Button::AddNote:
        return 2;
    }
    return 0;
}

QString captionOf(StripDepartmentCellView::Button button)
{
    switch (button) {
    case StripDepartmentCellView::Button::DeleteDepartment:
        return localized(QStringLiteral("Remove"));
    case StripDepartmentCellView::Button::AddElement:
        return localized(QStringLiteral("+ Element"));
    case StripDepartmentCellView::Button::AddNote:
        return localized(QStringLiteral("+ Note"));
    }
    return {};
}
} // namespace

StripDepartmentCellView::StripDepartmentCellView(QObject *parent) : BreakdownCellView(parent) {}

QString StripDepartmentCellView::titleFor(const QString &departmentTitle, const QString &sceneNumber,
                                          bool includeSceneNumber)
{
    // Both values go into one arg() call, which replaces them in a single pass, so a "%2" within a
    // title stays as it is. "Props" and "12A" give "Props (Scene: 12A)".
    return includeSceneNumber ? QStringLiteral("%1 (Scene: %2)").arg(departmentTitle, sceneNumber)
                              : departmentTitle;
}

StripDepartmentCellView::State StripDepartmentCellView::stateFor(Production &production,
                                                                 const StripDepartment &department,
                                                                 const QString &title,
                                                                 bool useForShotBreakdown)
{
    State state;
    state.title = title;
    // A shot's breakdown keeps the flags at their default of false, and the production is not
    // asked for any rights.
    if (useForShotBreakdown)
        return state;
    // These two depend on what the production allows for this department, while the note button is
    // shown in every scene breakdown.
    state.cmdDeleteDepartmentShown = production.canDeleteStripDepartment(department);
    state.cmdAddElementShown = production.canAddElementToStripDepartment(department);
    state.cmdAddNoteShown = true;
    return state;
}

QRect StripDepartmentCellView::buttonRect(const QRect &cell, Button button)
{
    return BreakdownCellDrawing::buttonRect(cell, indexOf(button), kButtonWidth);
}

bool StripDepartmentCellView::shows(const State &state, Button button)
{
    switch (button) {
    case Button::DeleteDepartment:
        return state.cmdDeleteDepartmentShown;
    case Button::AddElement:
        return state.cmdAddElementShown;
    case Button::AddNote:
        return state.cmdAddNoteShown;
    }
    return false;
}

void StripDepartmentCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Guards against an unset function as well as a row without a state; neither draws anything.
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state)
        return;
    // The title has to end 4 pixels before the add-note button, the nearest of the three. The room
    // is kept even when no button is shown, so titles are cut at the same place in every header of
    // the same width.
    BreakdownCellDrawing::drawHeaderRow(painter, option, state->title,
                                        buttonRect(option.rect, Button::AddNote).left() - 4);
    for (Button button : {Button::AddNote, Button::AddElement, Button::DeleteDepartment})
        if (shows(*state, button))
            BreakdownCellDrawing::drawHeaderButton(painter, buttonRect(option.rect, button),
                                                   captionOf(button));
}

bool StripDepartmentCellView::clicked(const QPoint &at, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state || !delegate)
        return false;
    // A press where a hidden button would be falls through to false, just like a press on the
    // title.
    for (Button button : {Button::AddNote, Button::AddElement, Button::DeleteDepartment}) {
        if (!shows(*state, button) || !buttonRect(option.rect, button).contains(at))
            continue;
        if (button == Button::AddNote)
            delegate->stripDepartmentWantsToAddNote(index.row());
        else if (button == Button::AddElement)
            delegate->stripDepartmentWantsToAddElementForDepartmentCellView(index.row());
        else
            delegate->stripDepartmentWantsToDeleteStripDepartmentForCellView(index.row());
        return true;
    }
    return false;
}

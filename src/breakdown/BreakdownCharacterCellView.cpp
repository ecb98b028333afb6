/*
 * Paints a character row and answers its clicks without keeping widgets in it. Painting and
 * clicking look up the row's State through stateOfRow and take their rectangles from buttonRect,
 * so what is drawn and what is hit agree. A click on the type box queues an edit of the row, for
 * which createEditor makes a real combo box that is laid over the drawn one. The picked type goes
 * straight from that combo box to the delegate, not through setModelData.
 */
#include "breakdown/BreakdownCharacterCellView.h"

#include "breakdown/BreakdownCellDrawing.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/CharacterInScene.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
constexpr int kButtonWidth = 56;
constexpr int kComboWidth = 130;
} // namespace

BreakdownCharacterCellView::BreakdownCharacterCellView(QObject *parent) : BreakdownCellView(parent) {}

QStringList BreakdownCharacterCellView::inSceneTypeTitles()
{
    return {localized(QStringLiteral("ONSCREEN")), localized(QStringLiteral("OFFSCREEN")),
            localized(QStringLiteral("NONSPEAKING"))};
}

BreakdownCharacterCellView::State BreakdownCharacterCellView::stateFor(const CharacterInScene &link,
                                                                       const QString &shownName,
                                                                       bool useForShotBreakdown,
                                                                       bool canManageStrip)
{
    State state;
    state.characterUUID = link.characterUUID();
    state.lblCharacterNumberName = shownName;
    state.characterInSceneType = link.characterInSceneType();
    // A shot's breakdown shows a character row without its buttons (Open too): only its type box.
    state.cmdEditCharacterShown = !useForShotBreakdown;
    // Someone who may not manage the strip still gets Open in a scene's breakdown, but not Remove.
    // Open keeps its place then, and the rightmost place stays empty.
    state.cmdDeleteShown = !useForShotBreakdown && canManageStrip;
    return state;
}

QString BreakdownCharacterCellView::shownNameFor(const QString &characterNumberName,
                                                 const QString &sceneNumber, bool includeSceneNumber)
{
    return includeSceneNumber ? QStringLiteral("%1 (%2)").arg(characterNumberName, sceneNumber)
                              : characterNumberName;
}

QRect BreakdownCharacterCellView::nameRect(const QRect &cell, const QFontMetrics &metrics)
{
    // The first line level with the box, whose middle it shares.
    const QRect combo = buttonRect(cell, Button::InSceneType);
    // For a cell at the top of the view the box spans 3 to 23, so with a font 16 high the name
    // starts at 3 + (20 - 16) / 2 = 5.
    const int top = combo.top() + (combo.height() - metrics.height()) / 2;
    // The name starts 20 in from the cell's left edge and ends 4 short of the box; the width stays
    // at least 1 when the cell is too narrow. QRect's bottom() is its last row of pixels, hence
    // the + 1, and the height never falls below one line of the font.
    return QRect(cell.left() + 20, top, std::max(combo.left() - cell.left() - 24, 1),
                 std::max(cell.bottom() + 1 - top, metrics.height()));
}

int BreakdownCharacterCellView::rowHeightFor(const QString &shownName, int cellWidth, const QFont &font)
{
    const QFontMetrics metrics(font);
    // Measured in a cell at the origin, so that room.top() is the space above the name.
    const QRect room = nameRect(QRect(0, 0, cellWidth, rowHeight), metrics);
    // The height given is far more than a name needs, so the width alone decides where it wraps.
    // The flags are those paint uses, so both break the lines alike.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), nameFlags, shownName);
    // The space above the name is repeated below it. With a font 16 high that space is 5: one line
    // needs 5 + 16 + 5 = 26, the plain row height, and two lines measuring 32 need 42.
    return std::max(rowHeight, room.top() + needed.height() + room.top());
}

QRect BreakdownCharacterCellView::buttonRect(const QRect &cell, Button button)
{
    switch (button) {
    case Button::Delete:
        return BreakdownCellDrawing::buttonRect(cell, 0, kButtonWidth);
    case Button::Open:
        return BreakdownCellDrawing::buttonRect(cell, 1, kButtonWidth);
    case Button::InSceneType: {
        const QRect open = BreakdownCellDrawing::buttonRect(cell, 1, kButtonWidth);
        // The box ends 8 short of Open's place. It is placed from there even when the buttons are
        // hidden, so it stands in the same spot in a scene's and a shot's breakdown.
        return QRect(open.left() - 8 - kComboWidth, open.top(), kComboWidth, open.height());
    }
    }
    return {};
}

void BreakdownCharacterCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    drawRowBackground(painter, option, index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // A row without a state gets its background and nothing more.
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state)
        return;
    // The view goes on with the same painter for other rows, so the pen set here is put back at
    // the end.
    painter->save();
    const QRect combo = buttonRect(option.rect, Button::InSceneType);
    painter->setPen(option.palette.text().color());
    // The painter's font decides the wrapping here; the name fits its row if rowHeightFor was
    // asked with that same font.
    painter->drawText(nameRect(option.rect, painter->fontMetrics()), nameFlags,
                      state->lblCharacterNumberName);
    QStyleOptionComboBox box;
    box.rect = combo;
    box.state = QStyle::State_Enabled;
    box.palette = option.palette;
    box.fontMetrics = painter->fontMetrics();
    const QStringList titles = inSceneTypeTitles();
    // Types count from 1 and titles from 0: type 2 shows titles.at(1). A type outside 1 to 3, such
    // as the default 0, leaves the box blank instead of reading past the list.
    box.currentText = state->characterInSceneType >= 1 && state->characterInSceneType <= titles.size()
                          ? titles.at(int(state->characterInSceneType - 1))
                          : QString();
    style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, option.widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, option.widget);
    if (state->cmdEditCharacterShown)
        BreakdownCellDrawing::drawPushButton(painter, option, buttonRect(option.rect, Button::Open),
                                             localized(QStringLiteral("Open")));
    if (state->cmdDeleteShown)
        BreakdownCellDrawing::drawPushButton(painter, option, buttonRect(option.rect, Button::Delete),
                                             localized(QStringLiteral("Remove")));
    painter->restore();
}

bool BreakdownCharacterCellView::clicked(const QPoint &at, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state || !delegate)
        return false;
    if (buttonRect(option.rect, Button::InSceneType).contains(at)) {
        // The box opens over the row, after this click is done with.
        auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
        if (view) {
            // The edit runs on a later turn of the event loop, when rows may have moved or gone. A
            // persistent index follows its row and turns invalid if the row is removed, and a view
            // destroyed meanwhile drops the call.
            const QPersistentModelIndex where(index);
            QMetaObject::invokeMethod(
                view,
                [view, where] {
                    if (where.isValid())
                        view->edit(where);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    // A hidden button still has a rectangle, so the shown flag is asked as well; without it a
    // click on the empty place would act.
    if (state->cmdEditCharacterShown && buttonRect(option.rect, Button::Open).contains(at)) {
        delegate->breakdownCharacterCellWantsToOpenCharacterUUID(index.row(), state->characterUUID);
        return true;
    }
    if (state->cmdDeleteShown && buttonRect(option.rect, Button::Delete).contains(at)) {
        delegate->breakdownCharacterCellWantsToRemoveCharacterFromScene(index.row());
        return true;
    }
    return false;
}

QWidget *BreakdownCharacterCellView::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                  const QModelIndex &index) const
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbInSceneType"));
    box->addItems(inSceneTypeTitles());
    const int row = index.row();
    // comboBoxSelectionDidChange: only a type the user picks is stored.
    connect(box, &QComboBox::activated, this, [this, box, row](int chosen) {
        // The combo box counts from 0 and the stored types from 1, so picking the first item tells
        // the delegate type 1.
        if (delegate)
            delegate->breakdownCharacterCellChoseInSceneType(row, chosen + 1);
        // createEditor is const, which makes the captured this const, while emitting the signals
        // needs a non-const object.
        auto *self = const_cast<BreakdownCharacterCellView *>(this);
        Q_EMIT self->commitData(box);
        Q_EMIT self->closeEditor(box);
    });
    return box;
}

void BreakdownCharacterCellView::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!box || !state)
        return;
    const QSignalBlocker quiet(box);
    // Type 3 selects index 2; type 0 gives -1, which a combo box takes as no selection.
    box->setCurrentIndex(int(state->characterInSceneType) - 1);
}

void BreakdownCharacterCellView::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // The chosen type is stored when it is chosen.
}

void BreakdownCharacterCellView::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                      const QModelIndex &) const
{
    // The same rectangle that paint draws the box in, so the editor covers it exactly.
    editor->setGeometry(buttonRect(option.rect, Button::InSceneType));
}

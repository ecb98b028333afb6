/*
 * Turns a character record into display strings and paints them as one list row, then passes
 * clicks on the painted buttons to whoever owns the list. labelsFor prepares the strings ahead of
 * time; paint only asks labelsOfRow for the finished set and lays it out. The buttons are drawn by
 * the style and are not widgets, so paint and editorEvent take their places from the same
 * rectangle functions, and a button reacts exactly where it is seen. The callbacks are set from
 * outside and tested before each call.
 */
#include "breakdown/CharactersCharacterCellView.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Character.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CharactersCharacterCellView::Labels
CharactersCharacterCellView::labelsFor(Production &production, const Character &character,
                                       const QHash<QString, QPair<qint64, qint64>> *counts)
{
    Labels labels;
    // Other names go in brackets only when there are any, so a row without them does not end in an
    // empty pair.
    labels.lblCharacterNumberName =
        character.aKA().isEmpty()
            ? QStringLiteral("%1 - %2").arg(character.characterNumber(), character.characterName())
            : QStringLiteral("%1 - %2 (%3)")
                  .arg(character.characterNumber(), character.characterName(), character.aKA());
    if (character.gender() == QStringLiteral("M"))
        labels.lblGender = localized(QStringLiteral("Male"));
    else if (character.gender() == QStringLiteral("F"))
        labels.lblGender = localized(QStringLiteral("Female"));
    else
        labels.lblGender = localized(QStringLiteral("Unknown"));
    // The button follows the actor's UUID alone, while the name needs the actor to be found; when
    // it is not, lblActor stays empty.
    if (!character.actorUUID().isEmpty()) {
        if (auto actor = production.getActorForUUID(character.actorUUID()))
            labels.lblActor = actor->fullName();
        labels.cmdOpenActorShown = true;
    }
    labels.countsShown = production.productionType() != Production::EpisodicSeries;
    if (labels.countsShown) {
        qint64 scenes = 0;
        qint64 dialogue = 0;
        if (counts) {
            // value() gives a pair of zeros for a character without an entry, so the row then
            // shows 0 and 0.
            const auto c = counts->value(character.characterUUID());
            scenes = c.first;
            dialogue = c.second;
        } else {
            scenes = production.totalScenesForCharacterUUID(character.characterUUID());
            // Dialogue is counted by character name and scenes by UUID, so a new name calls for a
            // new dialogue count.
            dialogue = production.totalDialogueParagraphsForCharacter(character.characterName());
        }
        labels.lblScenes = QString::number(scenes);
        labels.lblDialogue = QString::number(dialogue);
    }
    return labels;
}

CharactersCharacterCellView::CharactersCharacterCellView(QObject *parent) : QStyledItemDelegate(parent) {}

QRect CharactersCharacterCellView::openButtonRect(const QRect &cell)
{
    // For a cell at 0,0 of 400 by 44, right() is 399: the button covers x 335 to 392 and starts at
    // y 10, centred in the height.
    return QRect(cell.right() - 64, cell.top() + (cell.height() - 24) / 2, 58, 24);
}

namespace {
// The text area of a cell, and its second line's actor column.
QRect textArea(const QRect &cell)
{
    // The 72 taken off the right keeps text clear of the open button: in a cell 400 wide the text
    // covers x 8 to 327 and the button starts at 335.
    return cell.adjusted(8, 3, -72, -3);
}
QRect actorColumn(const QRect &cell)
{
    const QRect r = textArea(cell);
    const int half = r.height() / 2;
    // The column starts a quarter in, where the gender ends, and is 7/20 wide, so it ends at 6/10,
    // where the counts begin. A text area 320 wide gives x 88 to 199.
    return QRect(r.left() + r.width() / 4, r.top() + half, r.width() * 7 / 20, half);
}
constexpr int actorButtonWidth = 52;
} // namespace

QRect CharactersCharacterCellView::actorLabelRect(const QRect &cell)
{
    // The label gives up the button's width and a gap of 4: of a column 112 wide, 56 is left for
    // the name.
    return actorColumn(cell).adjusted(0, 0, -(actorButtonWidth + 4), 0);
}

QRect CharactersCharacterCellView::openActorButtonRect(const QRect &cell)
{
    const QRect column = actorColumn(cell);
    // QRect::right() is left + width - 1, so the 1 is added back to end the button exactly at the
    // column's edge.
    return QRect(column.right() - actorButtonWidth + 1, column.top(), actorButtonWidth, column.height());
}

void CharactersCharacterCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // With its text emptied, the style draws just the background and selection; otherwise the
    // model's text would show beneath the labels.
    base.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);
    // The labels belong to the list. The pointer is fetched anew for each paint and not kept,
    // since a change of the rows can end its life.
    const Labels *labels = labelsOfRow ? labelsOfRow(index.row()) : nullptr;
    if (!labels)
        return;
    painter->save();
    const QRect r = textArea(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    const int half = r.height() / 2;
    painter->drawText(QRect(r.left(), r.top(), r.width() * 6 / 10, half), Qt::AlignLeft | Qt::AlignVCenter,
                      labels->lblCharacterNumberName);
    painter->setFont(option.font);
    painter->drawText(QRect(r.left(), r.top() + half, r.width() / 4, half), Qt::AlignLeft | Qt::AlignVCenter,
                      labels->lblGender);
    // The name is shortened with dots to the label's width, so it cannot run under the actor
    // button.
    painter->drawText(actorLabelRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(labels->lblActor, Qt::ElideRight,
                                                        actorLabelRect(option.rect).width()));
    if (labels->countsShown) {
        const QRect counts(r.left() + r.width() * 6 / 10, r.top(), r.width() * 4 / 10, r.height());
        painter->drawText(counts.adjusted(0, 0, 0, -half), Qt::AlignRight | Qt::AlignVCenter,
                          localized(QStringLiteral("Scenes:")) + QLatin1Char(' ') + labels->lblScenes);
        painter->drawText(counts.adjusted(0, half, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                          localized(QStringLiteral("Dialogue:")) + QLatin1Char(' ') + labels->lblDialogue);
    }
    painter->restore();
    // The buttons come after restore(), so they are not drawn with the pen and font chosen for the
    // labels.
    if (labels->cmdOpenActorShown) {
        QStyleOptionButton actor;
        actor.rect = openActorButtonRect(option.rect);
        actor.text = localized(QStringLiteral("Actor"));
        actor.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &actor, painter, option.widget);
    }
    QStyleOptionButton button;
    button.rect = openButtonRect(option.rect);
    button.text = localized(QStringLiteral("Open"));
    button.state = QStyle::State_Enabled;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QSize CharactersCharacterCellView::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // The height is fixed whatever the content; paint splits it into two lines.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight);
}

bool CharactersCharacterCellView::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A click counts on release, and only the release point is tested. Returning true marks
        // the event as handled.
        if (openButtonRect(option.rect).contains(mouse->position().toPoint()) && wantsToOpenCharacter) {
            wantsToOpenCharacter(index.row());
            return true;
        }
        const Labels *labels = labelsOfRow ? labelsOfRow(index.row()) : nullptr;
        // The actor button is tested only when it is shown; without this check a click on the bare
        // spot would still ask for an actor.
        if (labels && labels->cmdOpenActorShown && wantsToOpenActor &&
            openActorButtonRect(option.rect).contains(mouse->position().toPoint())) {
            wantsToOpenActor(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

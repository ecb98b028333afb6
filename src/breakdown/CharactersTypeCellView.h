#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Draws a group row of a characters list: a character-type row in the named colour "korvaneBlue" with its
// title in white and, where the user may add characters to the group, its add button; or a group header.
class CharactersTypeCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CharactersTypeCellView(QObject *parent = nullptr);

    // Whether the row's add button (cmdAddCharacter) shows.
    std::function<bool(int row)> addButtonShown;
    // addCharacter: -> charactersTypeCell:wantsToAddCharacterOfType:forEpisode:
    std::function<void(int row)> wantsToAddCharacter;

    static QRect addButtonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

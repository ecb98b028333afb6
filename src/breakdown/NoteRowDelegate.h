#pragma once

#include "breakdown/NoteCellView.h"

#include <QStyledItemDelegate>
#include <functional>

// Draws the rows of a notes table as note cells: the private mark on the left (16 points), the note's text
// in its colour on white, the edit button (and, in a row layout that has one, the trash button) on the right
// (each at least 40 points, and as wide as its caption needs). A click on a button is handed to the cell's
// delegate. The table's model gives the rows; noteAtRow gives each row's note.
class NoteRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    NoteRowDelegate(std::shared_ptr<Production> production, NoteCellDelegate *host,
                    std::function<std::shared_ptr<Note>(int row)> noteAtRow, bool withTrashButton,
                    QObject *parent = nullptr);

    // Where the parts of a row lie within its rectangle.
    static QRect privateMarkRect(const QRect &row);
    QRect textRect(const QRect &row) const;
    QRect editButtonRect(const QRect &row) const;
    QRect trashButtonRect(const QRect &row) const;
    // The font of the note text (the system font of 13 points); row heights are measured in it.
    static QFont noteFont(const QFont &base);

    // The cell filled with the row's note, as it is drawn.
    NoteCellView &cellForRow(int row) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::function<std::shared_ptr<Note>(int)> noteAtRow_;
    bool withTrashButton_;
    int editButtonWidth_ = 0;
    int trashButtonWidth_ = 0; // none without the trash button
    // One cell, filled again for every row drawn or clicked.
    mutable NoteCellView cell_;
};

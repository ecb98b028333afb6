#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Draws a row of the actors list: the actor's "Last, First" and the edit button, which asks the list to edit
// the row's production actor or saved actor.
class ActorCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ActorCellView(QObject *parent = nullptr);

    // editActor: -> actorCellWantsToEditActor: / actorCellWantsToEditMasterActor:
    std::function<void(int row)> wantsToEditActor;
    static QRect editButtonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

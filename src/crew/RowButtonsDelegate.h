#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// Draws a row's buttons in a table cell (the names in the item's Qt::UserRole, each captioned by `caption`),
// left to right, and reports a click on one with the row and the button's name: a table of hundreds of rows
// needs no widget per row for them.
class RowButtonsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowButtonsDelegate(std::function<QString(const QString &name)> caption,
                                QObject *parent = nullptr);

    std::function<void(int row, const QString &name)> clicked;

    // Where each button of the cell goes.
    QList<std::pair<QString, QRect>> buttonRects(const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::function<QString(const QString &name)> caption_;
};

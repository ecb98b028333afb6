#pragma once

#include <QListWidget>
#include <QStringList>

#include <functional>

class QAbstractItemView;

// The row a drop at pos (in the view's viewport) goes above: rowCount below the last row, -1 for a drop onto
// the middle of a row.
int dropRowAbove(const QAbstractItemView *view, const QPoint &pos, int rowCount);

// A one-column list whose rows are dragged as item strings ("Department:<uuid>" ...) under a MIME type of
// ours, and reordered only within the same list, between rows.
class CrewListWidget : public QListWidget {
    Q_OBJECT
public:
    CrewListWidget(const QString &mimeType, QWidget *parent = nullptr);

    // The item string of a row (the pasteboard writer of the row).
    std::function<QString(int row)> itemStringForRow;
    // Told of a drop from this same list: the dragged strings and the row they were dropped above; answers
    // whether the drop was taken.
    std::function<bool(const QStringList &items, int row)> acceptDrop;

    QString mimeTypeName() const { return mimeType_; }
    // Reads the strings of a drag of this list; empty when the data is not ours.
    QStringList itemStrings(const QMimeData *data) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString mimeType_;
};

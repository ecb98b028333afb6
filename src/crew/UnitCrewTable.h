#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

// The units window's crew table: crew rows are dragged as item strings ("UnitParticipant:<person>:<title>")
// under a MIME type of ours and dropped between rows of this same table; the window decides which rows may
// be dragged, where a drop may go and what it does.
class UnitCrewTable : public QTableWidget {
    Q_OBJECT
public:
    UnitCrewTable(const QString &mimeType, int columns, QWidget *parent = nullptr);

    // The item string of a row, or "" for a row that cannot be dragged.
    std::function<QString(int row)> itemStringForRow;
    // A drag of these rows starts / has ended.
    std::function<void(const QList<int> &rows)> dragWillBegin;
    std::function<void()> dragEnded;
    // Whether the dragged strings may go above this row / are taken there.
    std::function<bool(const QStringList &items, int row)> validateDrop;
    std::function<bool(const QStringList &items, int row)> acceptDrop;

    QStringList itemStrings(const QMimeData *data) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTableWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString mimeType_;
};

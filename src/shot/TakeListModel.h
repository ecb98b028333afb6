#pragma once

// The model of a take table of the shot window: one row per CompleteClip of a list the window owns, read
// live (the table never has more rows than its list holds), one column per identifier.

#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class Production;

class TakeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TakeListModel(const RecordList<CompleteClip> *list, QObject *parent = nullptr);

    static const QStringList &columnIdentifiers();
    int columnWithIdentifier(const QString &identifier) const
    {
        return columnIdentifiers().indexOf(identifier);
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell (what the table shows).
    QString textAt(int row, const QString &identifier) const;
    void reload();
    // Appends rows to the end of the list this model shows (given here as the one its owner may change), as
    // inserted rows: the rows before keep their places and their selection.
    void appendRows(RecordList<CompleteClip> &list, const RecordList<CompleteClip> &rows);
    // reloadDataForRowIndexes:columnIndexes: one row in every column, or in one column only.
    void reloadRow(int row, int column = -1);

private:
    const RecordList<CompleteClip> *list_;
};

// The scenes-in-shot table: one row per ShotScene, with the scene's number (a button that opens the scene;
// its cell identifier is the row as "%ld"), its heading and its episode's number.
class ShotScenesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ShotScenesModel(const RecordList<ShotScene> *list, Production *production, QObject *parent = nullptr);
    // "sceneNumber", "sceneHeading", "EpisodeColumn", in column order.
    static const QStringList &columnIdentifiers();
    static int columnWithIdentifier(const QString &identifier)
    {
        return int(columnIdentifiers().indexOf(identifier));
    }
    QString textAt(int row, const QString &identifier) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reload();

private:
    const RecordList<ShotScene> *list_;
    Production *production_;
};

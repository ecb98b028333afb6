#pragma once

#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <optional>

class Production;
class TakePhotoStates;

// The shots and wild-tracks tables of the scene window: one row per CompleteClip of a list the window owns
// (row n is element n), one column per identifier. Every text and colour is worked out from the row's
// records and the production's lookup lists at each reload.
class SceneShotsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // tableKind 1: the shots table, 2: the wild-tracks table.
    // masterDataFolder: the base of the take photo folders ("" when none is known).
    SceneShotsModel(int tableKind, const RecordList<CompleteClip> *list, Production *production,
                    const QString &masterDataFolder = {}, QObject *parent = nullptr);
    ~SceneShotsModel() override;

    int tableKind() const { return tableKind_; }
    // The column identifiers the table shows, in column order.
    const QStringList &columnIdentifiers() const;
    int columnWithIdentifier(const QString &identifier) const
    {
        return columnIdentifiers().indexOf(identifier);
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The cell text of a row's column; nothing when the row lacks the record the column reads (no cell).
    std::optional<QString> textAt(int row, const QString &identifier) const;
    // The status colour of the row's data cells ("Circle" green, "Hold" yellow, "Ignore" red); invalid for
    // any other status or without a clip.
    QColor statusColorAt(int row) const;
    // The check state of a "vfx" or "tailSticks" cell; nothing for another column or a row without the
    // record the box reads.
    std::optional<bool> checkedAt(int row, const QString &identifier) const;
    // Whether the row's photos button can be clicked (its take has photos or stills to choose from).
    bool photosButtonEnabledAt(int row) const;
    // "%ld|%@|%@": table kind, the row's completeClipUUID, the column identifier.
    QString rowIdentifier(int row, const QString &identifier) const;
    // Works every cell out again; the photo states are read afresh.
    void reload();

private:
    QString takeNumberAt(int row) const;
    QString lookupTitle(const QString &identifier, const QString &uuid) const;

    int tableKind_;
    const RecordList<CompleteClip> *list_;
    Production *production_;
    std::unique_ptr<TakePhotoStates> photoStates_;
};

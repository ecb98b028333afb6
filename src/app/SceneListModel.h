#pragma once

#include "platform/data/Record.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class Production;
class Scene;

// The scenes of the list shown, in its order, over the document's array. A long list is read a stretch at a
// time: its row count comes from one count, the records of a row and of the rows after it are read the first
// time a table asks for one of them, and whole() reads the rest for every use that needs the list entire.
class ShownScenes {
public:
    // Appends at most `limit` scenes (-1: all) from row `first` of the list's order.
    using Reader = std::function<void(RecordList<Scene> &list, qint64 first, qint64 limit)>;
    static constexpr int StretchRows = 64;

    explicit ShownScenes(RecordList<Scene> &scenes) : scenes_(scenes) {}
    // The array now holds the whole list.
    void setWhole()
    {
        total_ = -1;
        reader_ = nullptr;
    }
    // The array holds the first rows of a list of `total` rows; reader gives the others.
    void setPartial(int total, Reader reader);
    bool isPartial() const { return total_ >= 0; }
    int count() const { return total_ >= 0 ? total_ : int(scenes_.size()); }
    // The scene of a row (read with its stretch when not yet read); null beyond the list.
    std::shared_ptr<Scene> at(int row);
    // The scene of a row when already read, else null.
    std::shared_ptr<Scene> readAt(int row) const
    {
        return row >= 0 && row < scenes_.size() ? scenes_.at(row) : nullptr;
    }
    // The row of a scene when it is read, else -1; reads nothing.
    int rowOfSceneUUID(const QString &sceneUUID) const;
    // The same for a record: the list holds the very record of a scene while it is held anywhere, which is
    // found without reading the key of each row's record; another record of its key is found by the key.
    int rowOfScene(const std::shared_ptr<Scene> &scene) const;
    RecordList<Scene> &whole();
    // The records read so far (the whole list unless partial).
    RecordList<Scene> &read() { return scenes_; }
    int readCount() const { return int(scenes_.size()); }

private:
    void readUpTo(qint64 rows);

    RecordList<Scene> &scenes_;
    int total_ = -1;
    Reader reader_;
};

// What a scene row shows beyond the scene's own fields, worked out for a stretch of rows at once when a table
// first asks for one of them (never per painted cell): the texts of its looked-up columns, whether it has
// shots and the day it is credited to.
struct SceneRowValues {
    QString revision;
    QString set;
    QString intExt;
    QString dayNight;
    QString dayCredited;
    QString episodeNumber;
    bool hasShots = false;
};

// The row values of the scenes listed, shared by the tables of the main window and kept by scene UUID, with
// the looked-up titles they are made of; forget() drops what a change made stale.
class SceneRowCache {
public:
    explicit SceneRowCache(std::function<std::shared_ptr<Production>()> production)
        : production_(std::move(production))
    {
    }
    // The values of a row, worked out with those of the rows after it not yet known.
    const SceneRowValues &valuesForRow(ShownScenes &scenes, int row);
    const SceneRowValues &valuesForScene(const std::shared_ptr<Scene> &scene);
    void forget(const QString &sceneUUID) { rows_.remove(sceneUUID); }
    void forgetAll()
    {
        rows_.clear();
        titles_.clear();
    }

private:
    void workOut(const RecordList<Scene> &scenes);
    QString title(const QString &kind, const QString &uuid, const std::function<QString()> &lookUp);

    std::function<std::shared_ptr<Production>()> production_;
    QHash<QString, SceneRowValues> rows_;
    QHash<QString, QString> titles_; // kind + uuid -> title
};

// One scene table of the main window over the document's shown scenes, its columns named by their
// identifiers ("sceneNumber", "scene", "revision", "set" ...). The tables of the lists not shown keep their
// row count until reloaded, so a row beyond the scenes gives nothing.
class SceneListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How the table draws its rows: the current scenes' numbers, their details, previous versions, wishes.
    enum class Kind { CurrentScenes, Details, Previous, WishList };
    // The role giving a cell's column identifier, and the one giving the number button's identifier.
    static constexpr int ColumnIdentifierRole = Qt::UserRole + 1;
    static constexpr int ButtonIdentifierRole = Qt::UserRole + 2;

    SceneListModel(Kind kind, QStringList columnIdentifiers, ShownScenes *scenes, SceneRowCache *cache,
                   std::function<std::shared_ptr<Production>()> production, QObject *parent = nullptr);

    static QStringList currentScenesColumns();
    static QStringList detailsColumns();
    static QStringList previousColumns();
    static QStringList wishListColumns();
    // The header title of a column identifier.
    static QString columnTitle(const QString &identifier);

    Kind kind() const { return kind_; }
    const QStringList &columnIdentifiers() const { return columns_; }
    int columnForIdentifier(const QString &identifier) const { return int(columns_.indexOf(identifier)); }
    // Whether the scene of a row has been read (a long list is read a stretch at a time); reads nothing.
    bool isRowRead(int row) const { return scenes_->readAt(row) != nullptr; }
    // How many rows have been read so far.
    int readRowCount() const { return scenes_->readCount(); }
    // The text of a cell, by row and column identifier; "" for a row beyond the scenes or an unknown column.
    QString textForCell(int row, const QString &identifier) const;
    // The state colour of a details row (invalid when the row gets none).
    QColor stateColorForRow(int row) const;
    // The title of the number button of a row.
    QString buttonTitleForRow(int row) const;

    // Reloads the table (the shown scenes were replaced or changed).
    void reloadData();
    // Redraws one row.
    void reloadRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<Scene> sceneAt(int row) const;

    Kind kind_;
    QStringList columns_;
    ShownScenes *scenes_;
    SceneRowCache *cache_;
    std::function<std::shared_ptr<Production>()> production_;
    int rows_ = 0;
};

// Draws the "sceneNumber" cell as a push button titled by the row's number; pressing it reports the button's
// identifier (the row as "%ld").
class SceneNumberButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SceneNumberButtonDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

Q_SIGNALS:
    void buttonPressed(const QString &identifier);

private:
    QPersistentModelIndex pressed_;
};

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

// What a scene row shows beyond the scene's own fields, worked out once per row when the list is built or
// refreshed (never per painted cell): the texts of its looked-up columns, whether it has shots and the day it
// is credited to.
struct SceneRowValues {
    QString revision;
    QString set;
    QString intExt;
    QString dayNight;
    QString dayCredited;
    QString episodeNumber;
    bool hasShots = false;
};

// The row values of the scenes listed, shared by the tables of the main window and kept by scene UUID. A
// row is worked out the first time a table asks for it; forget() drops what a change made stale.
class SceneRowCache {
public:
    explicit SceneRowCache(std::function<std::shared_ptr<Production>()> production)
        : production_(std::move(production))
    {
    }
    const SceneRowValues &valuesForScene(const std::shared_ptr<Scene> &scene);
    void forget(const QString &sceneUUID) { rows_.remove(sceneUUID); }
    void forgetAll() { rows_.clear(); }

private:
    std::function<std::shared_ptr<Production>()> production_;
    QHash<QString, SceneRowValues> rows_;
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

    SceneListModel(Kind kind, QStringList columnIdentifiers, RecordList<Scene> *scenes, SceneRowCache *cache,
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
    RecordList<Scene> *scenes_;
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

/*
 * Presents the window controller's revisions to a Qt table view without keeping any data itself.
 * The column number is turned into an identifier by columnIdentifiers(), and each read or edit is
 * passed on to the controller with that identifier and the row. After the controller's list
 * changes, reloadData() must be called, and after detach() the model answers as an empty table.
 */
#include "script/ScriptRevisionsTableModel.h"

#include "script/ScriptRevisionsWindowController.h"

ScriptRevisionsTableModel::ScriptRevisionsTableModel(ScriptRevisionsWindowController *controller,
                                                     QObject *parent)
    : QAbstractTableModel(parent), controller_(controller)
{
}

const QStringList &ScriptRevisionsTableModel::columnIdentifiers()
{
    static const QStringList identifiers = {QStringLiteral("description"), QStringLiteral("revisionDate"),
                                            QStringLiteral("importDate")};
    return identifiers;
}

int ScriptRevisionsTableModel::rowCount(const QModelIndex &parent) const
{
    // This is a flat table, so a valid parent has no child rows; a detached model has no rows
    // either.
    return parent.isValid() || !controller_ ? 0 : controller_->numberOfRowsInTableView();
}

int ScriptRevisionsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant ScriptRevisionsTableModel::data(const QModelIndex &index, int role) const
{
    if (!controller_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return controller_->tableViewObjectValueForTableColumnRow(columnIdentifiers().value(index.column()),
                                                              index.row());
}

bool ScriptRevisionsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!controller_ || !index.isValid() || role != Qt::EditRole)
        return false;
    controller_->tableViewSetObjectValueForTableColumnRow(value, columnIdentifiers().value(index.column()),
                                                          index.row());
    return true;
}

Qt::ItemFlags ScriptRevisionsTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The import date can be read but not typed; the other two columns open an editor.
    if (index.isValid() && columnIdentifiers().value(index.column()) != QStringLiteral("importDate"))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ScriptRevisionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList captions = {QStringLiteral("Revision"), QStringLiteral("Revision Date"),
                                         QStringLiteral("Import Date")};
    // The captions stand in the same order as columnIdentifiers(), so a new column has to be added
    // to both lists.
    return captions.value(section);
}

void ScriptRevisionsTableModel::reloadData()
{
    beginResetModel();
    endResetModel();
}

void ScriptRevisionsTableModel::detach()
{
    // The pointer is cleared inside a reset so that attached views drop their rows and ask again.
    beginResetModel();
    controller_ = nullptr;
    endResetModel();
}

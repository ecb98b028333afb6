#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class ScriptRevisionsWindowController;

// The revisions list of the script revisions window: its rows and values come from the window controller,
// which is the table's data source, by column identifier ("description", "revisionDate", "importDate").
class ScriptRevisionsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ScriptRevisionsTableModel(ScriptRevisionsWindowController *controller,
                                       QObject *parent = nullptr);

    static const QStringList &columnIdentifiers();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void reloadData();
    // The controller goes: the table has no data source from now on.
    void detach();

private:
    ScriptRevisionsWindowController *controller_;
};

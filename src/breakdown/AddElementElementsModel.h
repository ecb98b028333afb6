#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

// The element list of the add-element sheet: section headers (bold, no check box) and element rows (a check
// box and the title). It holds the elements the user may see as plain values, read once when the sheet is
// filled; the rows shown name them by their place, and are listed anew as the search or the ticked
// departments change, in one reset of the list.
class AddElementElementsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Element {
        QString elementUUID;
        QString title;
        // The element's own department ("" for every department), and those it was added to.
        QString departmentUUID;
        QStringList addedToDepartmentUUIDs;
        bool belongsTo(const QString &departmentUUID) const
        {
            return this->departmentUUID == departmentUUID || addedToDepartmentUUIDs.contains(departmentUUID);
        }
    };
    struct Row {
        // The element's place in elements(); -1 for a section header.
        int element = -1;
        // A header's text.
        QString header;
        bool ticked = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setElements(std::vector<Element> elements) { elements_ = std::move(elements); }
    const std::vector<Element> &elements() const { return elements_; }
    // The rows to show, in place of those shown.
    void setRows(std::vector<Row> rows);
    const std::vector<Row> &rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    // The element of a row; null for a header or a row out of range.
    const Element *elementOfRow(int row) const;
    void setTicked(int row, bool ticked);
    // Every row of the element shows the new title.
    void retitleElement(const QString &elementUUID, const QString &title);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<Element> elements_;
    std::vector<Row> rows_;
};

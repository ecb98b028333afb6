#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

// The element list of the add-element sheet: section headers (bold, no check box) and element rows (a check
// box and the title). The rows are listed anew as the search or the ticked departments change, in one reset
// of the list; the last section may be read in pages as the list is scrolled to its end (fetchMore), and
// whatever needs every row reads the rest first (fetchAll).
class AddElementElementsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Element {
        QString elementUUID;
        QString title;
        // The element's row in the file: equal titles keep the order the elements were made in.
        qint64 rowid = 0;
    };
    struct Row {
        // The element's place in elements(); -1 for a section header.
        int element = -1;
        // A header's text.
        QString header;
        bool ticked = false;
    };
    // Appends up to `limit` further elements of the last section, in list order, to `out`; answers false once
    // none is left.
    using Pages = std::function<bool(std::vector<Element> &out, int limit)>;

    // Runs a page read that the list view asked for, reporting what fails (the sheet's guard).
    using Guard = std::function<void(const std::function<void()> &read)>;

    using QAbstractListModel::QAbstractListModel;

    void setGuard(Guard guard) { guard_ = std::move(guard); }

    // The rows to show, in place of those shown: `rows` naming `elements`, then, when `more` gives at least
    // one element, the header `moreHeader` and the elements `more` gives. Elements whose key is in `ticks`
    // are listed ticked, those read later included.
    void setRows(std::vector<Row> rows, std::vector<Element> elements, const QString &moreHeader = {},
                 Pages more = {}, QSet<QString> ticks = {});
    const std::vector<Element> &elements() const { return elements_; }
    const std::vector<Row> &rows() const { return rows_; }
    // The rows read so far.
    int count() const { return int(rows_.size()); }
    // Reads every row still to come.
    void fetchAll();
    // The first row (reading on as far as needed) whose element answers true; -1 when none.
    int firstRowWhere(const std::function<bool(const Element &)> &matches);
    // The keys of the ticked elements, those still to be read included.
    QSet<QString> tickedElementUUIDs() const;
    // The element of a row; null for a header or a row out of range.
    const Element *elementOfRow(int row) const;
    void setTicked(int row, bool ticked);
    // Every row of the element shows the new title.
    void retitleElement(const QString &elementUUID, const QString &title);

    // The list's order: by the case-folded title, then the title, then the order the elements were made in.
    // Titles in ASCII fold by their bytes.
    static bool listedBefore(const Element &a, const Element &b);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    // Reads one page of the last section; its rows are appended, signalled when `announce`.
    void readPage(bool announce);

    std::vector<Element> elements_;
    std::vector<Row> rows_;
    QString moreHeader_;
    Pages more_;
    // Ticks for elements not listed yet.
    QSet<QString> ticks_;
    Guard guard_;
};

/*
 * Serves a flat list to a Qt view, in which a row holds either header text or the index of an
 * entry in elements_. setRows replaces everything in one model reset and takes a page source,
 * which readPage then draws on as the view scrolls, as firstRowWhere searches or as fetchAll
 * empties it. A tick sits on its row once the row is read and waits in ticks_ until then, so the
 * two together make up the full set.
 */
#include "breakdown/AddElementElementsModel.h"

namespace {
// Rows read at a time from the last section: more than a sheet shows at once.
constexpr int kPageRows = 100;

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// ASCII titles compared by their lowered bytes, which is how they case-fold.
int compareLoweredAscii(const QString &a, const QString &b)
{
    // On a tie over the common length the shorter title comes first: "Hat" and "HATBOX" agree over
    // 3 characters, so the answer is -1.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x = char16_t(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char16_t(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

bool AddElementElementsModel::listedBefore(const Element &a, const Element &b)
{
    const int folded = isAscii(a.title) && isAscii(b.title)
                           ? compareLoweredAscii(a.title, b.title)
                           : a.title.toCaseFolded().compare(b.title.toCaseFolded());
    if (folded != 0)
        return folded < 0;
    if (const int c = a.title.compare(b.title); c != 0)
        return c < 0;
    return a.rowid < b.rowid;
}

void AddElementElementsModel::setRows(std::vector<Row> rows, std::vector<Element> elements,
                                      const QString &moreHeader, Pages more, QSet<QString> ticks)
{
    beginResetModel();
    rows_ = std::move(rows);
    elements_ = std::move(elements);
    moreHeader_ = moreHeader;
    more_ = std::move(more);
    ticks_ = std::move(ticks);
    // Rows are marked in one pass and the used ticks dropped in a second, because an element may
    // stand under several headers: removing its key at the first row would leave the later ones
    // unticked.
    for (Row &row : rows_)
        if (row.element >= 0 && ticks_.contains(elements_[size_t(row.element)].elementUUID))
            row.ticked = true;
    for (const Row &row : rows_)
        if (row.element >= 0)
            ticks_.remove(elements_[size_t(row.element)].elementUUID);
    // The first page is read with the rest, so that the header shows only when a row follows it.
    try {
        if (more_)
            readPage(false);
    } catch (...) {
        // The source is dropped so that the failed read is not asked for again, and the reset is
        // closed before the error travels on, as an open reset would leave the view out of step
        // with the model.
        more_ = {};
        endResetModel();
        throw;
    }
    endResetModel();
}

void AddElementElementsModel::readPage(bool announce)
{
    // The page is read before any row is announced, so an exception from more_ leaves the rows as
    // they were.
    std::vector<Element> page;
    if (!more_(page, kPageRows))
        more_ = {};
    if (!page.empty()) {
        const bool headed = moreHeader_.isEmpty();
        // With 5 rows present and 3 elements read, the new rows are 5 to 8 while the header is
        // still due, and 5 to 7 once it has been shown.
        const int first = count();
        const int last = first + int(page.size()) - (headed ? 1 : 0);
        if (announce)
            beginInsertRows({}, first, last);
        if (!headed)
            rows_.push_back({-1, moreHeader_, false});
        moreHeader_.clear();
        for (Element &element : page) {
            const bool ticked = ticks_.remove(element.elementUUID);
            rows_.push_back({int(elements_.size()), QString(), ticked});
            elements_.push_back(std::move(element));
        }
        if (announce)
            endInsertRows();
    }
}

bool AddElementElementsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && bool(more_);
}

void AddElementElementsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (guard_)
        guard_([this] { readPage(true); });
    else
        readPage(true);
}

void AddElementElementsModel::fetchAll()
{
    while (canFetchMore({}))
        readPage(true);
}

int AddElementElementsModel::firstRowWhere(const std::function<bool(const Element &)> &matches)
{
    // Reading stops at the page that holds the match. The element pointer is taken afresh for each
    // row, because a page read may move elements_.
    for (int row = 0;; ++row) {
        while (row >= count() && canFetchMore({}))
            readPage(true);
        if (row >= count())
            return -1;
        if (const Element *element = elementOfRow(row); element && matches(*element))
            return row;
    }
}

QSet<QString> AddElementElementsModel::tickedElementUUIDs() const
{
    QSet<QString> ticked = ticks_;
    for (const Row &row : rows_)
        if (row.ticked && row.element >= 0)
            ticked.insert(elements_[size_t(row.element)].elementUUID);
    return ticked;
}

const AddElementElementsModel::Element *AddElementElementsModel::elementOfRow(int row) const
{
    if (row < 0 || row >= count() || rows_[size_t(row)].element < 0)
        return nullptr;
    return &elements_[size_t(rows_[size_t(row)].element)];
}

void AddElementElementsModel::setTicked(int row, bool ticked)
{
    // Only this row changes, even if the same element has another row, which keeps its own tick.
    if (!elementOfRow(row) || rows_[size_t(row)].ticked == ticked)
        return;
    rows_[size_t(row)].ticked = ticked;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

void AddElementElementsModel::retitleElement(const QString &elementUUID, const QString &title)
{
    // The search goes on past the first match, since an element listed under two departments has
    // two entries in elements_. The rows keep their places even where the new title would sort
    // elsewhere.
    for (size_t e = 0; e < elements_.size(); ++e) {
        if (elements_[e].elementUUID != elementUUID)
            continue;
        elements_[e].title = title;
        for (int row = 0; row < count(); ++row)
            if (rows_[size_t(row)].element == int(e)) {
                const QModelIndex at = index(row);
                Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
            }
    }
}

int AddElementElementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AddElementElementsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.element < 0 ? row.header : elements_[size_t(row.element)].title;
    case Qt::CheckStateRole:
        // Only element rows carry a check box.
        if (row.element < 0)
            return {};
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        if (row.element < 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

bool AddElementElementsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !elementOfRow(index.row()))
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AddElementElementsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return elementOfRow(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled;
}

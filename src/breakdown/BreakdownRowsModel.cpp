/*
 * Builds and serves the one-column list behind a breakdown table, turning strip departments, their
 * entries, notes and characters into typed rows. Both public append methods first fill rowTexts_
 * for their scenes, because the sorting and titles that follow look texts up there; they then read
 * the contents of all departments together and append rows in display order. Shelving and
 * appending change rows_ without any model signal, so reset() has to follow before a view relies
 * on the rows. Records retained while reading pass to the rows, and releaseRows later returns them
 * to the production.
 */
#include "breakdown/BreakdownRowsModel.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"

#include <algorithm>
#include <numeric>

namespace {

// The whole number a text begins with (-1 for none) and what follows it.
std::pair<qint64, QString> leadingNumber(const QString &text)
{
    // "12A" gives {12, "A"} and "A" gives {-1, "A"}. A run of digits too long for 64 bits gives 0,
    // which is what toLongLong returns on failure.
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return {digits ? text.left(digits).toLongLong() : -1, text.mid(digits)};
}

} // namespace

BreakdownRowsModel::BreakdownRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

BreakdownRowsModel::~BreakdownRowsModel() = default;

bool BreakdownRowsModel::isSelectable(RowKind kind)
{
    switch (kind) {
    case RowKind::Department:
    case RowKind::Element:
    case RowKind::Note:
    case RowKind::CharacterDepartment:
        return true;
    // A kind added to the enum lands here until it is listed above. Character rows land here too:
    // flags() makes them editable, yet they cannot be selected.
    default:
        return false;
    }
}

void BreakdownRowsModel::shelveRowsInto(QList<Row> &shown)
{
    // Three lists rotate: the rows on show go to the caller, the spare list becomes rows_, and
    // whatever the caller passed in becomes the spare. Pass an empty list, since its contents
    // would turn up in rows_ at the next shelving. No signal is sent, so reset() must follow.
    shown.swap(rows_);
    rows_.swap(spareRows_);
}

void BreakdownRowsModel::handBack(QList<Row> &shown)
{
    // The records must go back before the swap, because a list put in spareRows_ is expected to be
    // empty. Clearing a QList keeps its capacity, which is what makes the swap worthwhile.
    releaseRows(shown);
    spareRows_.swap(shown);
}

void BreakdownRowsModel::reset()
{
    // Nothing stands between the two calls because rows_ has already been changed by then. Views
    // drop their selection and persistent indexes and ask for everything again.
    beginResetModel();
    endResetModel();
}

void BreakdownRowsModel::insertRow(int row, Row inserted)
{
    // The row must lie between 0 and rows_.size(); the size itself appends. Unlike the append
    // methods, this one tells the view itself and needs no reset().
    beginInsertRows({}, row, row);
    rows_.insert(row, std::move(inserted));
    endInsertRows();
}

void BreakdownRowsModel::setText(int row, const QString &text)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_[row].text = text;
    const QModelIndex at = index(row, 0);
    // Announces the text alone; a change to the row's cell states or records is not signalled by
    // this.
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}

int BreakdownRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat table, and rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int BreakdownRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant BreakdownRowsModel::data(const QModelIndex &index, int role) const
{
    // The upper bound matters because rows_ can be swapped or refilled before reset() is called,
    // and a view may still ask with an index from the longer list.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rows_.at(index.row()).text;
    return {};
}

Qt::ItemFlags BreakdownRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return Qt::NoItemFlags;
    const RowKind kind = rows_.at(index.row()).kind;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (isSelectable(kind))
        flags |= Qt::ItemIsSelectable;
    // The character's type box opens as the row's editor.
    if (kind == RowKind::Character)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool BreakdownRowsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rows_.size())
        return false;
    // The last row is inclusive: removing 2 rows from row 3 announces 3 to 4.
    beginRemoveRows({}, row, row + count - 1);
    rows_.remove(row, count);
    endRemoveRows();
    return true;
}

bool BreakdownRowsModel::characterNumberLess(const QString &a, const QString &b)
{
    // "2" comes before "10" because 2 < 10, and "10" before "10A" because the empty rest sorts
    // first. Text without a leading number counts as -1 and so precedes every number. "10a" and
    // "10A" tie, which leaves their order to the stable sort.
    const auto [numberA, restA] = leadingNumber(a);
    const auto [numberB, restB] = leadingNumber(b);
    if (numberA != numberB)
        return numberA < numberB;
    return restA.compare(restB, Qt::CaseInsensitive) < 0;
}

void BreakdownRowsModel::releaseRows(QList<Row> &rows)
{
    // (the scene elements' rows hold no records)
    RecordList<StripDepartment> departments;
    RecordList<Note> notes;
    RecordList<CharacterInScene> characters;
    for (const Row &row : std::as_const(rows)) {
        // Chosen by kind and not by pointer: a CharacterDepartment row may point to a department
        // as well, but that department was retained once and has its own Department row.
        // Collecting both would give it back twice.
        if (row.kind == RowKind::Department && row.department)
            departments.append(row.department);
        else if (row.kind == RowKind::Note && row.note)
            notes.append(row.note);
        else if (row.kind == RowKind::Character && row.character)
            characters.append(row.character);
    }
    // The three lists above keep their own shared pointers, so the records outlive the rows until
    // the calls below.
    rows.clear();
    // The records go to whichever production is set now, so rows read from one production have to
    // be released before setProduction() names another. With none set, the rows are just emptied.
    if (production_) {
        production_->releaseStripDepartmentsAlsoDeleting(departments, false);
        production_->releaseNotesAlsoDeleting(notes, false);
        production_->releaseCharacterInScenesAlsoDeleting(characters, false);
    }
}

void BreakdownRowsModel::sortByCharacterNumber(RecordList<CharacterInScene> &characters) const
{
    // Numbers are looked up once per link beforehand, since the sort compares many times.
    // rowTexts_ must already have been read for these scenes. Links with equal numbers keep the
    // order they came in.
    QHash<QString, QString> numbers;
    for (const auto &link : std::as_const(characters))
        numbers.insert(link->characterUUID(), rowTexts_.character(link->characterUUID()).number);
    std::stable_sort(characters.begin(), characters.end(), [&](const auto &a, const auto &b) {
        return characterNumberLess(numbers.value(a->characterUUID()), numbers.value(b->characterUUID()));
    });
}

QString BreakdownRowsModel::elementTitle(const QString &elementUUID) const
{
    return rowTexts_.element(elementUUID).title;
}

QString BreakdownRowsModel::departmentTitle(const QString &departmentUUID) const
{
    return rowTexts_.department(departmentUUID).title;
}

void BreakdownRowsModel::readContentsOfDepartments(const RecordList<StripDepartment> &departments,
                                                   QHash<QString, QList<ElementRead>> &entriesOf,
                                                   QHash<QString, RecordList<Note>> &notesOf)
{
    // With no departments there are no keys to bind, and both hashes stay as they were passed in.
    if (departments.isEmpty())
        return;
    // Read for all the departments at once, in the order each department's own read gives.
    QStringList marks;
    QVariantList keys;
    // Three departments give "?1, ?2, ?3". The position of a key in the list is its parameter
    // number, so marks and keys must grow together; the notes' read below uses the same pair.
    for (const auto &department : departments) {
        marks.append(QLatin1Char('?') + QString::number(keys.size() + 1));
        keys.append(department->stripDepartmentUUID());
    }
    const QString among = marks.join(QStringLiteral(", "));
    // The entries' own columns with the texts of their elements and characters, in one pass.
    const auto db = production_->database();
    // The deleted flags of element and character are tested in the joins, not in WHERE, so an
    // entry whose element is deleted still comes back, with null texts. Columns are read by
    // position below: a column added in the middle shifts the numbers 0 to 11. The loop also
    // relies on the order by department, which keeps each department's entries together.
    Statement entries = db->prepare(
        QStringLiteral(
            "SELECT se.StripDepartmentElementUUID, se.StripDepartmentUUID, se.ElementUUID, se.CharacterUUID, "
            "se.SceneUUID, se.Notes, se.IncludeOnCallSheetFlag, e.ElementUUID, e.Title, e.Description, "
            "c.CharacterUUID, c.CharacterName FROM tblStripDepartmentElement se "
            "LEFT JOIN tblElement e ON e.ElementUUID = se.ElementUUID AND e.DeletedFlag = 0 "
            "LEFT JOIN tblCharacter c ON c.CharacterUUID = se.CharacterUUID AND c.DeletedFlag = 0 "
            "WHERE se.DeletedFlag = 0 AND se.StripDepartmentUUID IN (%1) "
            "ORDER BY se.StripDepartmentUUID, se.rowid")
            .arg(among));
    entries.bindAll(keys);
    // Records of entries held somewhere with changes not yet saved show those, as they would read.
    const auto held = db->heldRecordsWithChanges(StripDepartmentElement::staticSchema().tableName());
    // The entries of one department, and of one scene, follow one another: their keys are shared.
    QString department;
    QString scene;
    // Compares the raw column with the last value and builds a new string only on a change.
    // Otherwise the same implicitly shared QString is returned, so a run of 50 entries in one
    // department shares one key.
    const auto shared = [&entries](int column, QString &last) {
        if (!Statement::sameText(entries.utf8(column), last))
            last = entries.text(column);
        return last;
    };
    // Points to the list of the department being read, which saves a hash lookup per entry. It is
    // valid only until something else is inserted into entriesOf.
    QList<ElementRead> *into = nullptr;
    while (entries.step()) {
        ElementRead read;
        Entry &entry = read.entry;
        entry.stripDepartmentElementUUID = entries.text(0);
        if (const auto changed =
                held.isEmpty() ? held.cend() : held.constFind(entry.stripDepartmentElementUUID);
            changed != held.cend()) {
            // The file still has this entry, but the held record is marked deleted, so it gets no
            // row.
            if (changed.value()->deletedFlag())
                continue;
            entry = Entry::of(static_cast<const StripDepartmentElement &>(*changed.value()));
            read.labels = labelsOf(entry);
            // Filed under the department named by the held record, which can differ from the one
            // in the file.
            entriesOf[entry.stripDepartmentUUID].append(std::move(read));
            // The insertion above may have made the hash grow and move its lists, so the pointer
            // has to be looked up again.
            into = nullptr;
            continue;
        }
        // Must be worked out before the next line, which overwrites the department it compares
        // with.
        const bool sameDepartment = Statement::sameText(entries.utf8(1), department);
        entry.stripDepartmentUUID = shared(1, department);
        entry.elementUUID = entries.text(2);
        entry.characterUUID = entries.text(3);
        entry.sceneUUID = shared(4, scene);
        entry.notes = entries.text(5);
        entry.includeOnCallSheetFlag = entries.integer(6) != 0;
        // (an element or character not found, or deleted, shows no text; one held with changes not yet
        // saved shows its own)
        const auto *element = rowTexts_.changedElement(entry.elementUUID);
        read.labels.elementTitle = element ? element->title : entries.text(8);
        read.labels.elementDescription = element ? element->description : entries.text(9);
        if (!entry.characterUUID.isEmpty()) {
            const auto *character = rowTexts_.changedCharacter(entry.characterUUID);
            read.labels.characterName = character ? character->name : entries.text(11);
        }
        if (!into || !sameDepartment)
            into = &entriesOf[entry.stripDepartmentUUID];
        into->append(std::move(read));
    }
    RecordList<Note> notes;
    retainRecords(production_->database(), notes, QStringLiteral("EntityUUID IN (%1)").arg(among), keys,
                  QStringLiteral("CreatedDate"));
    // Another user's private notes are not shown (the printed breakdowns keep the same rule).
    production_->removeNotesHiddenFromCurrentUser(notes);
    // Appending in read order keeps each department's notes by creation date.
    for (const auto &note : std::as_const(notes))
        notesOf[note->entityUUID()].append(note);
}

BreakdownRowsModel::Labels BreakdownRowsModel::labelsOf(const Entry &entry) const
{
    const auto element = rowTexts_.element(entry.elementUUID);
    return {element.title, element.description,
            entry.characterUUID.isEmpty() ? QString() : rowTexts_.character(entry.characterUUID).name};
}

void BreakdownRowsModel::reserveRows(qsizetype headers, qsizetype others,
                                     const QHash<QString, QList<ElementRead>> &entriesOf,
                                     const QHash<QString, RecordList<Note>> &notesOf)
{
    // A row is large: the list is made as long as the rows need at once rather than grown row by row.
    qsizetype rows = rows_.size() + 2 * headers + others + 8;
    for (const auto &entries : entriesOf)
        rows += entries.size();
    for (const auto &notes : notesOf)
        rows += notes.size();
    // Each header is counted twice, which for a department leaves room for its "Notes" heading;
    // the 8 covers single rows such as the divider. With 3 departments, 4 characters, 10 entries
    // and 2 notes on an empty list, this asks for 6 + 4 + 8 + 10 + 2 = 30. It is an estimate, and
    // the list can still grow past it.
    rows_.reserve(rows);
}

void BreakdownRowsModel::appendDepartmentRows(const std::shared_ptr<StripDepartment> &department,
                                              QList<ElementRead> entries, RecordList<Note> notes,
                                              bool onlyWithContent)
{
    // By title.
    std::vector<qsizetype> byTitle(size_t(entries.size()));
    // Sorts positions instead of the entries, which are costly to move. Titles "Rope", "axe",
    // "Lamp" give the positions 1, 2, 0. Each position occurs once, so the loop below can move
    // every entry out of its place.
    std::iota(byTitle.begin(), byTitle.end(), 0);
    std::stable_sort(byTitle.begin(), byTitle.end(), [&entries](qsizetype a, qsizetype b) {
        return entries.at(a).labels.elementTitle.compare(entries.at(b).labels.elementTitle,
                                                         Qt::CaseInsensitive) < 0;
    });
    // sortBySortOrder: in the order they were written down; notes of older files (all 0) by their date.
    std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdDate() < b->createdDate();
    });

    if (onlyWithContent && entries.isEmpty() && notes.isEmpty()) {
        // Without a row, releaseRows would never come across this department, so it is given back
        // here.
        RecordList<StripDepartment> unused{department};
        production_->releaseStripDepartmentsAlsoDeleting(unused, false);
        return;
    }
    Row header;
    header.kind = RowKind::Department;
    header.department = department;
    rows_.append(std::move(header));
    // Each row is made in its place: a row is large, and most of it stays empty.
    for (const qsizetype at : byTitle) {
        Row &row = rows_.emplaceBack();
        row.kind = RowKind::Element;
        row.entry = std::move(entries[at].entry);
        row.labels = std::move(entries[at].labels);
    }
    if (!notes.isEmpty()) {
        Row notesHeader;
        notesHeader.kind = RowKind::NoteHeader;
        notesHeader.text = QStringLiteral("Notes");
        rows_.append(std::move(notesHeader));
        for (const auto &note : std::as_const(notes)) {
            Row &row = rows_.emplaceBack();
            row.kind = RowKind::Note;
            // From here the row carries the hold on the note, until releaseRows returns it.
            row.note = note;
        }
    }
}

void BreakdownRowsModel::appendOwnElementRows(const std::shared_ptr<CharacterInScene> &link,
                                              QSet<QString> &ownRows)
{
    // The character's own elements by department order, then title: one row per department, the first time
    // the character meets it; these rows tie to no character of their own.
    RecordList<CharacterElementDepartment> own;
    production_->retainCharacterElementDepartmentsForCharacterUUID(own, link->characterUUID());
    QHash<QString, qint64> departmentOrder;
    for (const auto &entry : std::as_const(own))
        if (!departmentOrder.contains(entry->departmentUUID()))
            departmentOrder.insert(entry->departmentUUID(),
                                   rowTexts_.department(entry->departmentUUID()).sortOrder);
    // Two departments may share a sort order, and their elements then mix by title. That is why
    // the titles of a row are gathered over the whole list below and not from a run of neighbours.
    std::stable_sort(own.begin(), own.end(), [&](const auto &a, const auto &b) {
        const qint64 da = departmentOrder.value(a->departmentUUID());
        const qint64 db = departmentOrder.value(b->departmentUUID());
        if (da != db)
            return da < db;
        return elementTitle(a->elementUUID()).compare(elementTitle(b->elementUUID()), Qt::CaseInsensitive) <
               0;
    });
    for (const auto &entry : std::as_const(own)) {
        // The caller passes the same set for all its links, so a character who appears in a second
        // scene does not get these rows again.
        const QString key = link->characterUUID() + QLatin1Char('|') + entry->departmentUUID();
        if (ownRows.contains(key))
            continue;
        ownRows.insert(key);
        QStringList titles;
        for (const auto &other : std::as_const(own))
            if (other->departmentUUID() == entry->departmentUUID())
                titles.append(elementTitle(other->elementUUID()));
        // characterUUID stays empty on purpose: the caller's lookup by character and department
        // then does not find this row, and elements tied in a scene get a row of their own beside
        // it.
        Row row;
        row.kind = RowKind::CharacterDepartment;
        row.departmentUUID = entry->departmentUUID();
        row.text = departmentTitle(entry->departmentUUID()) + QStringLiteral(": ") +
                   titles.join(QStringLiteral(", "));
        rows_.append(std::move(row));
    }
    // The rows keep only text and a department UUID, so these records can go back at once.
    production_->releaseCharacterElementDepartmentsAlsoDeleting(own, false);
}

void BreakdownRowsModel::appendRowsOfScene(const std::shared_ptr<Scene> &scene)
{
    // Has to come first: the character sort and the labels of changed entries below take their
    // texts from what is read here.
    rowTexts_.readForSceneUUIDs(*production_, {scene->sceneUUID()});
    RecordList<StripDepartment> departments;
    production_->retainStripDepartmentsForSceneUUID(departments, scene->sceneUUID());
    production_->sortBySortOrder(departments);
    QHash<QString, QList<ElementRead>> entriesOf;
    QHash<QString, RecordList<Note>> notesOf;
    readContentsOfDepartments(departments, entriesOf, notesOf);
    RecordList<CharacterInScene> characters;
    production_->retainCharacterInScenesForSceneUUID(characters, scene->sceneUUID());
    sortByCharacterNumber(characters);
    reserveRows(departments.size(), characters.size(), entriesOf, notesOf);
    // Taking each list out of the hash hands it over without a copy. A department with neither
    // entries nor notes still shows its header here, because the last argument is false.
    for (const auto &department : std::as_const(departments))
        appendDepartmentRows(department, entriesOf.take(department->stripDepartmentUUID()),
                             notesOf.take(department->stripDepartmentUUID()), false);

    Row divider;
    divider.kind = RowKind::CharactersDivider;
    rows_.append(std::move(divider));
    for (const auto &link : std::as_const(characters)) {
        Row row;
        row.kind = RowKind::Character;
        row.character = link;
        rows_.append(std::move(row));
    }
}

void BreakdownRowsModel::appendRowsOfScenes(const RecordList<Scene> &scenes)
{
    QStringList sceneUUIDs;
    for (const auto &scene : std::as_const(scenes))
        sceneUUIDs.append(scene->sceneUUID());
    rowTexts_.readForSceneUUIDs(*production_, sceneUUIDs);
    Row title;
    title.kind = RowKind::ChronologyTitle;
    title.text = localized(QStringLiteral("Scene Chronology"));
    rows_.append(std::move(title));
    RecordList<StripDepartment> departments;
    for (const auto &scene : std::as_const(scenes)) {
        RecordList<StripDepartment> ofScene;
        production_->retainStripDepartmentsForSceneUUID(ofScene, scene->sceneUUID());
        production_->sortBySortOrder(ofScene);
        // One flat list, scene by scene. Positions in it serve as department numbers below, so it
        // must not be reordered once tiedTo has been filled.
        departments.append(ofScene);
        Row row;
        row.kind = RowKind::Scene;
        row.scene = scene;
        rows_.append(std::move(row));
    }
    Row divider;
    divider.kind = RowKind::CharactersDivider;
    rows_.append(std::move(divider));

    RecordList<CharacterInScene> characters;
    // A character in three scenes has three links here. The sort brings them together by number
    // and leaves them in scene order.
    for (const auto &scene : std::as_const(scenes))
        production_->retainCharacterInScenesForSceneUUID(characters, scene->sceneUUID());
    sortByCharacterNumber(characters);
    // Each department's elements and notes, read once for all the characters and the departments' own rows.
    QHash<QString, QList<ElementRead>> entriesOf;
    QHash<QString, RecordList<Note>> notesOf;
    readContentsOfDepartments(departments, entriesOf, notesOf);
    reserveRows(departments.size() + characters.size(), 0, entriesOf, notesOf);
    // The departments whose own-element rows each character has already, "character|department".
    QSet<QString> ownRows;
    // The scene elements of each character, by department in the departments' order and then as read, found
    // once for all the characters.
    QHash<QString, std::vector<std::pair<qsizetype, const ElementRead *>>> tiedTo;
    // The pointers lead into the lists inside entriesOf, which must stay untouched until tiedTo is
    // cleared. Because d only rises, each character's vector is already grouped by department.
    // Entries without a character collect under the empty key.
    for (qsizetype d = 0; d < departments.size(); ++d)
        if (const auto found = entriesOf.constFind(departments.at(d)->stripDepartmentUUID());
            found != entriesOf.cend())
            for (const ElementRead &read : found.value())
                tiedTo[read.entry.characterUUID].emplace_back(d, &read);
    // The character-department rows made so far, "character|department", each to its row (the last one).
    QHash<QString, qsizetype> characterRows;
    // Row positions can be stored because rows are only appended from here on, never inserted or
    // removed.
    const auto noteCharacterRows = [&](qsizetype from) {
        for (qsizetype i = from; i < rows_.size(); ++i)
            if (rows_.at(i).kind == RowKind::CharacterDepartment)
                characterRows.insert(
                    rows_.at(i).characterUUID + QLatin1Char('|') + rows_.at(i).departmentUUID, i);
    };
    // The presences listed so far of each character in each scene, "character|scene".
    QHash<QString, QList<qint64>> presences;
    for (const auto &link : std::as_const(characters)) {
        const QString characterUUID = link->characterUUID();
        // A character listed twice in one scene with another presence keeps the rows of the first.
        QList<qint64> &listed = presences[characterUUID + QLatin1Char('|') + link->sceneUUID()];
        const qint64 presence = link->characterInSceneType();
        // If a character is listed in a scene with type 1 and then with type 2, the second link
        // gets this flag. Its Character row is still added, but no new rows for tied elements.
        const bool otherPresence =
            std::any_of(listed.begin(), listed.end(), [&](qint64 type) { return type != presence; });
        listed.append(presence);
        Row row;
        row.kind = RowKind::Character;
        row.character = link;
        rows_.append(std::move(row));
        const qsizetype ownFrom = rows_.size();
        appendOwnElementRows(link, ownRows);
        noteCharacterRows(ownFrom);
        // The scene elements tied to the character: one row per department, each title listed once; a
        // character met again in a later scene adds to the rows made under its first.
        const auto entries = tiedTo.constFind(characterUUID);
        if (entries == tiedTo.cend())
            continue;
        for (size_t first = 0; first < entries->size();) {
            const qsizetype d = (*entries)[first].first;
            const auto &department = departments.at(d);
            std::vector<const ElementRead *> tied;
            size_t next = first;
            // Pairs numbered 0, 0, 2 make two runs: two entries for department 0, then one for
            // department 2.
            for (; next < entries->size() && (*entries)[next].first == d; ++next)
                tied.push_back((*entries)[next].second);
            // Moved on before the continue statements below; otherwise either of them would repeat
            // the same run forever.
            first = next;
            std::stable_sort(tied.begin(), tied.end(), [](const ElementRead *a, const ElementRead *b) {
                return a->labels.elementTitle.compare(b->labels.elementTitle, Qt::CaseInsensitive) < 0;
            });
            // Uses the department's UUID, not the strip department's, so Props in one scene and
            // Props in another meet in one row.
            const QString key = characterUUID + QLatin1Char('|') + department->departmentUUID();
            if (const auto existing = characterRows.constFind(key); existing != characterRows.cend()) {
                // This reference holds only while nothing is appended to rows_, and the loop below
                // changes just the row itself.
                Row &shown = rows_[existing.value()];
                for (const ElementRead *read : tied) {
                    shown.entries.append(read->entry);
                    const QString &elementText = read->labels.elementTitle;
                    if (!elementText.isEmpty() && !shown.text.contains(elementText))
                        shown.text += QStringLiteral(", ") + elementText;
                }
                continue;
            }
            if (otherPresence)
                continue;
            Row tiedRow;
            tiedRow.kind = RowKind::CharacterDepartment;
            tiedRow.departmentUUID = department->departmentUUID();
            tiedRow.characterUUID = characterUUID;
            tiedRow.department = department;
            QStringList titles;
            for (const ElementRead *read : tied) {
                titles.append(read->labels.elementTitle);
                tiedRow.entries.append(read->entry);
            }
            tiedRow.text = departmentTitle(department->departmentUUID()) + QStringLiteral(": ") +
                           titles.join(QStringLiteral(", "));
            rows_.append(std::move(tiedRow));
            // Taken after the append, so size - 1 is the new row. A later run for the same
            // department then adds to it.
            characterRows.insert(key, rows_.size() - 1);
        }
    }
    tiedTo.clear(); // (it points into the entries handed on below)
    // Departments without content are dropped and given back here. One that a CharacterDepartment
    // row points to has at least that entry, so it gets its Department row, through which it is
    // later released.
    for (const auto &department : std::as_const(departments))
        appendDepartmentRows(department, entriesOf.take(department->stripDepartmentUUID()),
                             notesOf.take(department->stripDepartmentUUID()), true);
}

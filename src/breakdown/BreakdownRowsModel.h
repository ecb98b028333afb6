#pragma once

// The rows of a breakdown table, one column: a scene's departments with their elements and notes, then its
// characters; or a shot's scene chronology, its characters with the elements tied to them, then every
// department with elements or notes. The rows are read from the production file in as few reads as the
// texts allow; each row holds the records it names (departments, notes, characters) until it is handed back.
// The breakdown configures the rows' cells and texts; the table shows the rows' texts and flags.

#include "breakdown/BreakdownCharacterCellView.h"
#include "breakdown/BreakdownRowTexts.h"
#include "breakdown/SceneChronologyCellView.h"
#include "breakdown/StripCharactersExtrasDividerCellView.h"
#include "breakdown/StripDepartmentCellView.h"
#include "breakdown/StripDepartmentElementCellView.h"
#include "platform/data/Record.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class CharacterInScene;
class Note;
class Production;
class Scene;
class StripDepartment;
class StripDepartmentElement;

class BreakdownRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The kinds of row the table shows.
    enum class RowKind {
        ChronologyTitle,
        Scene,
        Department,
        Element,
        NoteHeader,
        Note,
        CharactersDivider,
        Character,
        CharacterDepartment,
    };
    struct Row {
        RowKind kind = RowKind::NoteHeader;
        QString text;
        std::shared_ptr<Scene> scene;
        std::shared_ptr<StripDepartment> department;
        // A scene element's row: the entry it shows (its record is not held) and the texts of its element
        // and character.
        StripDepartmentElementCellView::Entry entry;
        StripDepartmentElementCellView::Labels labels;
        std::shared_ptr<Note> note;
        std::shared_ptr<CharacterInScene> character;
        // A character's department row: the scene elements its text lists.
        QList<StripDepartmentElementCellView::Entry> entries;
        QString departmentUUID;
        QString characterUUID;
        // What the row's cell shows.
        StripDepartmentCellView::State departmentCell;
        StripDepartmentElementCellView::State elementCell;
        StripCharactersExtrasDividerCellView::State dividerCell;
        BreakdownCharacterCellView::State characterCell;
        SceneChronologyCellView::State sceneCell;
    };

    using Entry = StripDepartmentElementCellView::Entry;
    using Labels = StripDepartmentElementCellView::Labels;

    explicit BreakdownRowsModel(QObject *parent = nullptr);
    ~BreakdownRowsModel() override;

    // Character numbers in order: by the number they begin with ("2" before "10"), then by the rest.
    static bool characterNumberLess(const QString &a, const QString &b);
    // Whether a row of the kind may be selected.
    static bool isSelectable(RowKind kind);

    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    QList<Row> &rows() { return rows_; }
    const QList<Row> &rows() const { return rows_; }
    // The texts the rows show of the records they name, read once per rebuild.
    BreakdownRowTexts &rowTexts() const { return rowTexts_; }

    // The rows shown go into `shown`, and the room of the rows shown before takes their place, emptied.
    void shelveRowsInto(QList<Row> &shown);
    // The shelved rows give back their records; their room is kept for the next rebuild.
    void handBack(QList<Row> &shown);
    // Gives back the records the rows hold and empties the list.
    void releaseRows(QList<Row> &rows);
    // The rows of the scene, or of the shot's scenes, after those there are (read inside one transaction).
    void appendRowsOfScene(const std::shared_ptr<Scene> &scene);
    void appendRowsOfScenes(const RecordList<Scene> &scenes);

    // The table shows the rows as they are now.
    void reset();
    void insertRow(int row, Row inserted);
    // Sets a row's shown text.
    void setText(int row, const QString &text);

    // The texts of an entry's element and character as the file has them now.
    Labels labelsOf(const Entry &entry) const;
    QString departmentTitle(const QString &departmentUUID) const;
    QString elementTitle(const QString &elementUUID) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    // A scene element as read for its row.
    struct ElementRead {
        Entry entry;
        Labels labels;
    };
    // The entries and notes of the departments, by strip department: the entries as plain values with the
    // texts of their elements and characters (an entry whose record is held with changes not yet saved
    // shows those), the notes held, the ones this user may see, in their running order.
    void readContentsOfDepartments(const RecordList<StripDepartment> &departments,
                                   QHash<QString, QList<ElementRead>> &entriesOf,
                                   QHash<QString, RecordList<Note>> &notesOf);
    // The department's header with its entries (by title) and notes, taking over the holds on the notes;
    // with onlyWithContent a department with neither adds no row.
    void appendDepartmentRows(const std::shared_ptr<StripDepartment> &department, QList<ElementRead> entries,
                              RecordList<Note> notes, bool onlyWithContent);
    // Makes room for the rows of `headers` department and character headers, `others` more rows, and these
    // entries and notes.
    void reserveRows(qsizetype headers, qsizetype others, const QHash<QString, QList<ElementRead>> &entriesOf,
                     const QHash<QString, RecordList<Note>> &notesOf);
    void appendOwnElementRows(const std::shared_ptr<CharacterInScene> &link, QSet<QString> &ownRows);
    void sortByCharacterNumber(RecordList<CharacterInScene> &characters) const;

    std::shared_ptr<Production> production_;
    QList<Row> rows_;
    // The room of the rows shown before, emptied: a rebuild builds into it rather than into new room.
    QList<Row> spareRows_;
    mutable BreakdownRowTexts rowTexts_;
};

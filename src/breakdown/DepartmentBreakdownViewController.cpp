#include "breakdown/DepartmentBreakdownViewController.h"

#include "breakdown/NoteRowDelegate.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

const QString kDeselectNotes = QStringLiteral("KORVANEDeselectNotes");
const QString kDeselectBreakdown = QStringLiteral("KORVANEDeselectBreakdown");
constexpr int kNoteHeaderHeight = 26;

// The whole number a text begins with (-1 for none) and what follows it.
std::pair<qint64, QString> leadingNumber(const QString &text)
{
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return {digits ? text.left(digits).toLongLong() : -1, text.mid(digits)};
}

// The system font of 13 points, in which notes and character rows are measured.
QFont measuringFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

} // namespace

// The rows' texts and flags, one column, as the table shows them; the breakdown keeps them in step with its
// rows.
class BreakdownRowsModel : public QAbstractTableModel {
public:
    struct Item {
        QString text;
        Qt::ItemFlags flags;
    };
    using QAbstractTableModel::QAbstractTableModel;

    void setItems(std::vector<Item> items)
    {
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
    }
    void insertItem(int row, Item item)
    {
        beginInsertRows({}, row, row);
        items_.insert(items_.begin() + row, std::move(item));
        endInsertRows();
    }
    void setText(int row, const QString &text)
    {
        if (row < 0 || row >= int(items_.size()))
            return;
        items_[size_t(row)].text = text;
        const QModelIndex at = index(row, 0);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(items_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(items_.size()))
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return items_[size_t(index.row())].text;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() && index.row() < int(items_.size()) ? items_[size_t(index.row())].flags
                                                                   : Qt::NoItemFlags;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override
    {
        if (parent.isValid() || row < 0 || count < 1 || row + count > int(items_.size()))
            return false;
        beginRemoveRows({}, row, row + count - 1);
        items_.erase(items_.begin() + row, items_.begin() + row + count);
        endRemoveRows();
        return true;
    }

private:
    std::vector<Item> items_;
};

// Draws each row with the cell of its kind; the cells' requests reach the breakdown after the click that made
// them is done with, since they may rebuild the rows.
class BreakdownRowsDelegate : public QStyledItemDelegate {
public:
    BreakdownRowsDelegate(DepartmentBreakdownViewController *breakdown, QList<QStyledItemDelegate *> cells,
                          QObject *parent)
        : QStyledItemDelegate(parent), breakdown_(breakdown), cells_(std::move(cells))
    {
    }
    // Department, element, note, divider, character, scene: the order the cells were given in.
    QStyledItemDelegate *cellOf(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() >= breakdown_->rowCount())
            return nullptr;
        using Kind = DepartmentBreakdownViewController::RowKind;
        switch (breakdown_->rowAt(index.row()).kind) {
        case Kind::Department:
            return cells_.at(0);
        case Kind::Element:
            return cells_.at(1);
        case Kind::Note:
            return cells_.at(2);
        case Kind::CharactersDivider:
            return cells_.at(3);
        case Kind::Character:
            return cells_.at(4);
        case Kind::Scene:
            return cells_.at(5);
        default:
            return nullptr;
        }
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            return cell->paint(painter, option, index);
        if (index.row() < breakdown_->rowCount() &&
            breakdown_->rowAt(index.row()).kind == DepartmentBreakdownViewController::RowKind::NoteHeader)
            painter->fillRect(option.rect, QColor(247, 247, 247));
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     breakdown_->heightOfRow(index.row()));
    }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        QStyledItemDelegate *cell = cellOf(index);
        return cell ? static_cast<QAbstractItemDelegate *>(cell)->editorEvent(event, model, option, index)
                    : QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QStyledItemDelegate *cell = cellOf(index);
        return cell == cells_.at(4) ? cell->createEditor(parent, option, index) : nullptr;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->updateEditorGeometry(editor, option, index);
    }

private:
    DepartmentBreakdownViewController *breakdown_;
    QList<QStyledItemDelegate *> cells_;
};

namespace {

// The cells report to the breakdown through this: each request runs once the click is over, inside the
// breakdown's guard, and only while the breakdown still lives.
class LaterRequests : public StripDepartmentCellDelegate,
                      public StripDepartmentElementCellDelegate,
                      public StripCharactersExtrasDividerDelegate,
                      public BreakdownCharacterCellDelegate {
public:
    explicit LaterRequests(DepartmentBreakdownViewController *breakdown) : breakdown_(breakdown) {}
    void later(const QString &step, std::function<void(DepartmentBreakdownViewController &)> request)
    {
        QPointer<DepartmentBreakdownViewController> target(breakdown_);
        QMetaObject::invokeMethod(
            breakdown_,
            [target, step, request] {
                if (target)
                    target->guarded(step, [&] { request(*target); });
            },
            Qt::QueuedConnection);
    }
    void stripDepartmentWantsToDeleteStripDepartmentForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToDeleteStripDepartmentForCellView:"),
              [row](auto &b) { b.stripDepartmentWantsToDeleteStripDepartmentForCellView(row); });
    }
    void stripDepartmentWantsToAddElementForDepartmentCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToAddElementForDepartmentCellView:"),
              [row](auto &b) { b.stripDepartmentWantsToAddElementForDepartmentCellView(row); });
    }
    void stripDepartmentWantsToAddNote(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToAddNote:"),
              [row](auto &b) { b.stripDepartmentWantsToAddNote(row); });
    }
    void stripDepartmentElementWantsToEditElementForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentElementWantsToEditElementForCellView:"),
              [row](auto &b) { b.stripDepartmentElementWantsToEditElementForCellView(row); });
    }
    void stripDepartmentElementWantsToDeleteElementForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentElementWantsToDeleteElementForCellView:"),
              [row](auto &b) { b.stripDepartmentElementWantsToDeleteElementForCellView(row); });
    }
    void stripDepartmentElementOnCallSheetChanged(int row, bool on) override
    {
        later(QStringLiteral("onCallSheetChanged:"),
              [row, on](auto &b) { b.stripDepartmentElementOnCallSheetChanged(row, on); });
    }
    void stripCharactersExtrasDividerWantsToAddCharacter() override
    {
        later(QStringLiteral("stripCharactersExtrasDividerWantsToAddCharacter:"),
              [](auto &b) { b.stripCharactersExtrasDividerWantsToAddCharacter(); });
    }
    void breakdownCharacterCellWantsToOpenCharacterUUID(int row, const QString &characterUUID) override
    {
        later(QStringLiteral("breakdownCharacterCell:wantsToOpenCharacterUUID:"),
              [row, characterUUID](auto &b) {
                  b.breakdownCharacterCellWantsToOpenCharacterUUID(row, characterUUID);
              });
    }
    void breakdownCharacterCellWantsToRemoveCharacterFromScene(int row) override
    {
        later(QStringLiteral("breakdownCharacterCell:wantsToRemoveCharacterFromScene:"),
              [row](auto &b) { b.breakdownCharacterCellWantsToRemoveCharacterFromScene(row); });
    }
    void breakdownCharacterCellChoseInSceneType(int row, qint64 type) override
    {
        later(QStringLiteral("comboBoxSelectionDidChange:"),
              [row, type](auto &b) { b.breakdownCharacterCellChoseInSceneType(row, type); });
    }

private:
    DepartmentBreakdownViewController *breakdown_;
};

// The note rows' requests, likewise.
class LaterNoteRequests : public NoteCellDelegate {
public:
    explicit LaterNoteRequests(LaterRequests &requests) : requests_(requests) {}
    void noteCellWantsToEditNote(NoteCellView *cell) override
    {
        const auto note = cell->note();
        requests_.later(QStringLiteral("noteCellWantsToEditNote:"), [note](auto &b) {
            NoteCellView shown(nullptr, Qt::black);
            shown.setNote(note);
            b.noteCellWantsToEditNote(&shown);
        });
    }
    bool answersNoteCellWantsToDeleteNote() const override { return true; }
    void noteCellWantsToDeleteNote(NoteCellView *cell) override
    {
        const auto note = cell->note();
        requests_.later(QStringLiteral("noteCellWantsToDeleteNote:"), [note](auto &b) {
            NoteCellView shown(nullptr, Qt::black);
            shown.setNote(note);
            b.noteCellWantsToDeleteNote(&shown);
        });
    }

private:
    LaterRequests &requests_;
};

} // namespace

// What the cells of this breakdown tell it, passed on after the click.
struct DepartmentBreakdownRequests {
    explicit DepartmentBreakdownRequests(DepartmentBreakdownViewController *breakdown)
        : cells(breakdown), notes(cells)
    {
    }
    LaterRequests cells;
    LaterNoteRequests notes;
};

bool DepartmentBreakdownViewController::characterNumberLess(const QString &a, const QString &b)
{
    const auto [numberA, restA] = leadingNumber(a);
    const auto [numberB, restB] = leadingNumber(b);
    if (numberA != numberB)
        return numberA < numberB;
    return restA.compare(restB, Qt::CaseInsensitive) < 0;
}

DepartmentBreakdownViewController::DepartmentBreakdownViewController(QObject *parent)
    : ViewController(QStringLiteral("departmentBreakdownController"), parent)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // deselectBreakdown: the notes list took the selection.
    center.addObserver(this, kDeselectBreakdown, [this](const Notification &) {
        if (tvDepartmentElements)
            tvDepartmentElements->clearSelection();
    });
    // departmentOrderChanged: the departments follow their new order.
    center.addObserver(this, QXDepartmentOrderChangedNotification, [this](const Notification &) {
        guarded(QStringLiteral("departmentOrderChanged:"), [this] {
            if (scene_)
                refreshView();
            else if (!scenes_.isEmpty())
                refreshViewForScenes();
        });
    });
    // departmentNameChanged: every header of the department takes its new title, without the scene number.
    center.addObserver(this, QXDepartmentNameChangedNotification, [this](const Notification &n) {
        const QString departmentUUID = n.objectAs<QString>();
        rowTexts_.forgetDepartment(departmentUUID);
        for (int row = 0; row < rows_.size(); ++row)
            if (rows_.at(row).kind == RowKind::Department &&
                rows_.at(row).department->departmentUUID() == departmentUUID) {
                rows_[row].departmentCell.title = departmentTitle(departmentUUID);
                rows_[row].text = rows_.at(row).departmentCell.title;
                if (model_)
                    model_->setText(row, rows_.at(row).text);
            }
    });
}

DepartmentBreakdownViewController::~DepartmentBreakdownViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    cleanHouse();
    delete requests_;
}

void DepartmentBreakdownViewController::setDocument(ProductionDocument *document)
{
    document_ = document;
}

QWidget *DepartmentBreakdownViewController::loadView()
{
    requests_ = new DepartmentBreakdownRequests(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("DepartmentBreakdown"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    cmdCopyFromScene = new QPushButton(localized(QStringLiteral("Copy From Scene")), view);
    cmdCopyFromScene->setObjectName(QStringLiteral("cmdCopyFromScene"));
    cmdAddDepartment = new QPushButton(localized(QStringLiteral("Add Department")), view);
    cmdAddDepartment->setObjectName(QStringLiteral("cmdAddDepartment"));
    cmdCopyFromScene->setVisible(false);
    cmdAddDepartment->setVisible(false);
    buttons->addStretch();
    buttons->addWidget(cmdCopyFromScene);
    buttons->addWidget(cmdAddDepartment);
    layout->addLayout(buttons);
    tvDepartmentElements = new QTableView(view);
    tvDepartmentElements->setObjectName(QStringLiteral("tvDepartmentElements"));
    model_ = new BreakdownRowsModel(this);
    tvDepartmentElements->setModel(model_);
    tvDepartmentElements->horizontalHeader()->setVisible(false);
    tvDepartmentElements->horizontalHeader()->setStretchLastSection(true);
    tvDepartmentElements->verticalHeader()->setVisible(false);
    tvDepartmentElements->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tvDepartmentElements->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDepartmentElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvDepartmentElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDepartmentElements->setShowGrid(false);
    tvDepartmentElements->setWordWrap(true);
    tvDepartmentElements->viewport()->installEventFilter(this);
    layout->addWidget(tvDepartmentElements, 1);

    departmentCells_ = new StripDepartmentCellView(this);
    elementCells_ = new StripDepartmentElementCellView(this);
    dividerCells_ = new StripCharactersExtrasDividerCellView(this);
    characterCells_ = new BreakdownCharacterCellView(this);
    sceneCells_ = new SceneChronologyCellView(this);
    noteCells_ = new NoteRowDelegate(
        production_, &requests_->notes,
        [this](int row) { return validRow(row, RowKind::Note) ? rows_.at(row).note : nullptr; }, true, this);
    departmentCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Department) ? &rows_.at(row).departmentCell : nullptr;
    };
    elementCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Element) ? &rows_.at(row).elementCell : nullptr;
    };
    dividerCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::CharactersDivider) ? &rows_.at(row).dividerCell : nullptr;
    };
    characterCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Character) ? &rows_.at(row).characterCell : nullptr;
    };
    sceneCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Scene) ? &rows_.at(row).sceneCell : nullptr;
    };
    departmentCells_->delegate = &requests_->cells;
    elementCells_->delegate = &requests_->cells;
    dividerCells_->delegate = &requests_->cells;
    characterCells_->delegate = &requests_->cells;
    tvDepartmentElements->setItemDelegate(new BreakdownRowsDelegate(
        this, {departmentCells_, elementCells_, noteCells_, dividerCells_, characterCells_, sceneCells_},
        this));

    connect(cmdCopyFromScene, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("copyFromScene:"), [this] { copyFromScene(cmdCopyFromScene); });
    });
    connect(cmdAddDepartment, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("prepareForSegue:sender:"), [this] { selectDepartments(cmdAddDepartment); });
    });
    connect(tvDepartmentElements, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("editSomething:"), [&] { editSomething(index.row()); });
    });
    connect(tvDepartmentElements->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = tvDepartmentElements->selectionModel()->selectedRows();
        if (selected.isEmpty())
            return;
        guarded(QStringLiteral("tableViewSelectionDidChange:"),
                [&] { tableViewSelectionDidChange(selected.first().row()); });
    });
    return view;
}

bool DepartmentBreakdownViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Element, note and character rows are as high as their texts need at the table's width.
    if (tvDepartmentElements && watched == tvDepartmentElements->viewport() &&
        event->type() == QEvent::Resize && cellWidth() != widthOfLastLayout_ && !rows_.isEmpty())
        guarded(QStringLiteral("tableView:heightOfRow:"), [this] {
            layOutRows();
            for (int row = 0; row < rows_.size(); ++row)
                resizeRow(row);
        });
    return ViewController::eventFilter(watched, event);
}

int DepartmentBreakdownViewController::cellWidth() const
{
    const int width = tvDepartmentElements ? tvDepartmentElements->viewport()->width() : 0;
    return width > 100 ? width : 600;
}

void DepartmentBreakdownViewController::setScene(const std::shared_ptr<Scene> &scene)
{
    cleanHouse();
    scene_ = scene;
    scenes_.clear();
    view();
    if (scene_)
        refreshView();
}

void DepartmentBreakdownViewController::setScenes(const RecordList<Scene> &scenes)
{
    cleanHouse();
    scene_.reset();
    scenes_ = scenes;
    view();
    cmdCopyFromScene->setVisible(false);
    cmdAddDepartment->setVisible(false);
    if (!scenes_.isEmpty())
        refreshViewForScenes();
}

void DepartmentBreakdownViewController::cleanHouse()
{
    releaseRows(rows_);
    if (model_)
        reloadTable();
}

void DepartmentBreakdownViewController::releaseRows(QList<Row> &rows)
{
    // (the scene elements' rows hold no records)
    RecordList<StripDepartment> departments;
    RecordList<Note> notes;
    RecordList<CharacterInScene> characters;
    for (const Row &row : std::as_const(rows)) {
        if (row.kind == RowKind::Department && row.department)
            departments.append(row.department);
        else if (row.kind == RowKind::Note && row.note)
            notes.append(row.note);
        else if (row.kind == RowKind::Character && row.character)
            characters.append(row.character);
    }
    rows.clear();
    if (production_) {
        production_->releaseStripDepartmentsAlsoDeleting(departments, false);
        production_->releaseNotesAlsoDeleting(notes, false);
        production_->releaseCharacterInScenesAlsoDeleting(characters, false);
    }
}

void DepartmentBreakdownViewController::sortByCharacterNumber(RecordList<CharacterInScene> &characters) const
{
    QHash<QString, QString> numbers;
    for (const auto &link : std::as_const(characters))
        numbers.insert(link->characterUUID(), rowTexts_.character(link->characterUUID()).number);
    std::stable_sort(characters.begin(), characters.end(), [&](const auto &a, const auto &b) {
        return characterNumberLess(numbers.value(a->characterUUID()), numbers.value(b->characterUUID()));
    });
}

QString DepartmentBreakdownViewController::elementRowText(const QString &title, const QString &notes,
                                                          const QString &characterName)
{
    if (notes.isEmpty() && characterName.isEmpty())
        return title;
    QString text;
    text.reserve(title.size() + notes.size() + characterName.size() + 2);
    text += title;
    if (!notes.isEmpty())
        text += QLatin1Char('\n') + notes;
    if (!characterName.isEmpty())
        text += QLatin1Char('\n') + characterName;
    return text;
}

QString DepartmentBreakdownViewController::elementTitle(const QString &elementUUID) const
{
    return rowTexts_.element(elementUUID).title;
}

QString DepartmentBreakdownViewController::departmentTitle(const QString &departmentUUID) const
{
    return rowTexts_.department(departmentUUID).title;
}

std::shared_ptr<StripDepartmentElement> DepartmentBreakdownViewController::recordOf(const Entry &entry) const
{
    return production_ ? getRecordForUUID<StripDepartmentElement>(production_->database(),
                                                                  entry.stripDepartmentElementUUID)
                       : nullptr;
}

void DepartmentBreakdownViewController::readContentsOfDepartments(
    const RecordList<StripDepartment> &departments, QHash<QString, QList<ElementRead>> &entriesOf,
    QHash<QString, RecordList<Note>> &notesOf)
{
    if (departments.isEmpty())
        return;
    // Read for all the departments at once, in the order each department's own read gives.
    QStringList marks;
    QVariantList keys;
    for (const auto &department : departments) {
        marks.append(QLatin1Char('?') + QString::number(keys.size() + 1));
        keys.append(department->stripDepartmentUUID());
    }
    const QString among = marks.join(QStringLiteral(", "));
    // The entries' own columns with the texts of their elements and characters, in one pass.
    const auto db = production_->database();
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
    const auto shared = [&entries](int column, QString &last) {
        if (!Statement::sameText(entries.utf8(column), last))
            last = entries.text(column);
        return last;
    };
    QList<ElementRead> *into = nullptr;
    while (entries.step()) {
        ElementRead read;
        Entry &entry = read.entry;
        entry.stripDepartmentElementUUID = entries.text(0);
        if (const auto changed =
                held.isEmpty() ? held.cend() : held.constFind(entry.stripDepartmentElementUUID);
            changed != held.cend()) {
            if (changed.value()->deletedFlag())
                continue;
            entry = Entry::of(static_cast<const StripDepartmentElement &>(*changed.value()));
            read.labels = labelsOf(entry);
            entriesOf[entry.stripDepartmentUUID].append(std::move(read));
            into = nullptr;
            continue;
        }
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
    for (const auto &note : std::as_const(notes))
        notesOf[note->entityUUID()].append(note);
}

DepartmentBreakdownViewController::Labels
DepartmentBreakdownViewController::labelsOf(const Entry &entry) const
{
    const auto element = rowTexts_.element(entry.elementUUID);
    return {element.title, element.description,
            entry.characterUUID.isEmpty() ? QString() : rowTexts_.character(entry.characterUUID).name};
}

void DepartmentBreakdownViewController::reserveRows(qsizetype headers, qsizetype others,
                                                    const QHash<QString, QList<ElementRead>> &entriesOf,
                                                    const QHash<QString, RecordList<Note>> &notesOf)
{
    // A row is large: the list is made as long as the rows need at once rather than grown row by row.
    qsizetype rows = rows_.size() + 2 * headers + others + 8;
    for (const auto &entries : entriesOf)
        rows += entries.size();
    for (const auto &notes : notesOf)
        rows += notes.size();
    rows_.reserve(rows);
}

void DepartmentBreakdownViewController::appendDepartmentRows(
    const std::shared_ptr<StripDepartment> &department, QList<ElementRead> entries, RecordList<Note> notes,
    bool onlyWithContent)
{
    // By title.
    std::vector<qsizetype> byTitle(size_t(entries.size()));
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
            row.note = note;
        }
    }
}

void DepartmentBreakdownViewController::refreshView()
{
    // The rows shown are given back only once the new ones are read: the reads find the records still held,
    // and take them as they are while nothing has changed them.
    QList<Row> shown;
    shown.swap(rows_);
    rows_.swap(spareRows_);
    const auto handBack = qScopeGuard([&] {
        releaseRows(shown);
        spareRows_.swap(shown);
    });
    if (!scene_) {
        if (model_)
            reloadTable();
        return;
    }
    if (!production_)
        throw std::runtime_error("The breakdown of a scene has no production.");
    // The many small reads of a rebuild share one read of the file.
    Transaction reading(production_->database());
    rowTexts_.readForSceneUUIDs(*production_, {scene_->sceneUUID()});
    RecordList<StripDepartment> departments;
    production_->retainStripDepartmentsForSceneUUID(departments, scene_->sceneUUID());
    production_->sortBySortOrder(departments);
    QHash<QString, QList<ElementRead>> entriesOf;
    QHash<QString, RecordList<Note>> notesOf;
    readContentsOfDepartments(departments, entriesOf, notesOf);
    RecordList<CharacterInScene> characters;
    production_->retainCharacterInScenesForSceneUUID(characters, scene_->sceneUUID());
    sortByCharacterNumber(characters);
    reserveRows(departments.size(), characters.size(), entriesOf, notesOf);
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
    reloadTable();
    reading.commit();
}

void DepartmentBreakdownViewController::refreshViewForScenes()
{
    // As for a scene, the rows shown are given back once the new ones are read.
    QList<Row> shown;
    shown.swap(rows_);
    rows_.swap(spareRows_);
    const auto handBack = qScopeGuard([&] {
        releaseRows(shown);
        spareRows_.swap(shown);
    });
    if (scenes_.isEmpty()) {
        if (model_)
            reloadTable();
        return;
    }
    if (!production_)
        throw std::runtime_error("The breakdown of a shot has no production.");
    Transaction reading(production_->database());
    QStringList sceneUUIDs;
    for (const auto &scene : std::as_const(scenes_))
        sceneUUIDs.append(scene->sceneUUID());
    rowTexts_.readForSceneUUIDs(*production_, sceneUUIDs);
    Row title;
    title.kind = RowKind::ChronologyTitle;
    title.text = localized(QStringLiteral("Scene Chronology"));
    rows_.append(std::move(title));
    RecordList<StripDepartment> departments;
    for (const auto &scene : std::as_const(scenes_)) {
        RecordList<StripDepartment> ofScene;
        production_->retainStripDepartmentsForSceneUUID(ofScene, scene->sceneUUID());
        production_->sortBySortOrder(ofScene);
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
    for (const auto &scene : std::as_const(scenes_))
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
    for (qsizetype d = 0; d < departments.size(); ++d)
        if (const auto found = entriesOf.constFind(departments.at(d)->stripDepartmentUUID());
            found != entriesOf.cend())
            for (const ElementRead &read : found.value())
                tiedTo[read.entry.characterUUID].emplace_back(d, &read);
    // The character-department rows made so far, "character|department", each to its row (the last one).
    QHash<QString, qsizetype> characterRows;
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
            for (; next < entries->size() && (*entries)[next].first == d; ++next)
                tied.push_back((*entries)[next].second);
            first = next;
            std::stable_sort(tied.begin(), tied.end(), [](const ElementRead *a, const ElementRead *b) {
                return a->labels.elementTitle.compare(b->labels.elementTitle, Qt::CaseInsensitive) < 0;
            });
            const QString key = characterUUID + QLatin1Char('|') + department->departmentUUID();
            if (const auto existing = characterRows.constFind(key); existing != characterRows.cend()) {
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
            characterRows.insert(key, rows_.size() - 1);
        }
    }
    tiedTo.clear(); // (it points into the entries handed on below)
    for (const auto &department : std::as_const(departments))
        appendDepartmentRows(department, entriesOf.take(department->stripDepartmentUUID()),
                             notesOf.take(department->stripDepartmentUUID()), true);
    reloadTable();
    reading.commit();
}

void DepartmentBreakdownViewController::appendOwnElementRows(const std::shared_ptr<CharacterInScene> &link,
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
    std::stable_sort(own.begin(), own.end(), [&](const auto &a, const auto &b) {
        const qint64 da = departmentOrder.value(a->departmentUUID());
        const qint64 db = departmentOrder.value(b->departmentUUID());
        if (da != db)
            return da < db;
        return elementTitle(a->elementUUID()).compare(elementTitle(b->elementUUID()), Qt::CaseInsensitive) <
               0;
    });
    for (const auto &entry : std::as_const(own)) {
        const QString key = link->characterUUID() + QLatin1Char('|') + entry->departmentUUID();
        if (ownRows.contains(key))
            continue;
        ownRows.insert(key);
        QStringList titles;
        for (const auto &other : std::as_const(own))
            if (other->departmentUUID() == entry->departmentUUID())
                titles.append(elementTitle(other->elementUUID()));
        Row row;
        row.kind = RowKind::CharacterDepartment;
        row.departmentUUID = entry->departmentUUID();
        row.text = departmentTitle(entry->departmentUUID()) + QStringLiteral(": ") +
                   titles.join(QStringLiteral(", "));
        rows_.append(std::move(row));
    }
    production_->releaseCharacterElementDepartmentsAlsoDeleting(own, false);
}

QString DepartmentBreakdownViewController::textOfRow(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row).text : QString();
}

bool DepartmentBreakdownViewController::isGroupRow(int row) const
{
    if (row < 0 || row >= rows_.size())
        return false;
    const RowKind kind = rows_.at(row).kind;
    return kind == RowKind::Department || kind == RowKind::CharactersDivider;
}

bool DepartmentBreakdownViewController::shouldSelectRow(int row) const
{
    if (row < 0 || row >= rows_.size())
        return false;
    switch (rows_.at(row).kind) {
    case RowKind::Department:
    case RowKind::Element:
    case RowKind::Note:
    case RowKind::CharacterDepartment:
        return true;
    default:
        return false;
    }
}

bool DepartmentBreakdownViewController::canManageScene() const
{
    return production_ && scene_ && production_->canManageStripUUID(scene_->sceneUUID());
}

void DepartmentBreakdownViewController::configureRow(int row, RowRights &rights)
{
    Row &r = rows_[row];
    const bool shot = shotBreakdown();
    const bool includeSceneNumber = scenes_.size() > 1;
    // Within one scene every element has the same strip and so the same answer: it is asked once.
    const auto canManage = [&](const QString &stripUUID) {
        auto found = rights.byStrip.find(stripUUID);
        if (found == rights.byStrip.end())
            found = rights.byStrip.insert(stripUUID, production_->canManageStripUUID(stripUUID));
        return found.value();
    };
    // An entry's department is the one shown above it, or read when it is not shown.
    const auto departmentOf = [&](const QString &stripDepartmentUUID) {
        if (!rights.departmentsListed) {
            for (const Row &shown : std::as_const(rows_))
                if (shown.kind == RowKind::Department && shown.department && !shown.department->deletedFlag())
                    rights.departments.insert(shown.department->stripDepartmentUUID(), shown.department);
            rights.departmentsListed = true;
        }
        auto found = rights.departments.find(stripDepartmentUUID);
        if (found == rights.departments.end())
            found = rights.departments.insert(stripDepartmentUUID,
                                              production_->getStripDepartmentForUUID(stripDepartmentUUID));
        return found.value();
    };
    switch (r.kind) {
    case RowKind::Department: {
        const StripDepartment &department = *r.department;
        const QString title = StripDepartmentCellView::titleFor(
            departmentTitle(department.departmentUUID()),
            includeSceneNumber
                ? rowTexts_.sceneNumber(department.stripUUID().isEmpty() ? department.sceneUUID()
                                                                         : department.stripUUID())
                : QString(),
            includeSceneNumber);
        r.departmentCell = StripDepartmentCellView::stateFor(*production_, department, title, shot);
        r.text = r.departmentCell.title;
        break;
    }
    case RowKind::Element: {
        const Entry &entry = r.entry;
        // The entries of one department follow one another: its answer is kept for the next.
        const QString &stripDepartmentUUID = entry.stripDepartmentUUID;
        bool mayManage = rights.lastMayManage;
        if (rights.lastStripDepartmentUUID.isNull() ||
            rights.lastStripDepartmentUUID != stripDepartmentUUID) {
            const auto department = departmentOf(stripDepartmentUUID);
            mayManage =
                canManage(StripDepartmentElementCellView::stripUUIDOf(entry.sceneUUID, department.get()));
            // (an entry of no department found answers by its own scene: it is not kept)
            rights.lastStripDepartmentUUID = department ? stripDepartmentUUID : QString();
            rights.lastMayManage = mayManage;
        }
        const Labels &labels = r.labels;
        r.elementCell = StripDepartmentElementCellView::stateFor(entry, labels, cellWidth(),
                                                                 QApplication::font(), mayManage, shot);
        r.text = elementRowText(labels.elementTitle, r.elementCell.lblNotes, labels.characterName);
        break;
    }
    case RowKind::Note:
        r.text = r.note->note();
        break;
    case RowKind::CharactersDivider:
        r.dividerCell = StripCharactersExtrasDividerCellView::stateFor(
            shot ? 3 : 1, !shot && scene_ && canManage(scene_->sceneUUID()));
        r.text = r.dividerCell.lblTitle;
        break;
    case RowKind::Character: {
        const QString name = rowTexts_.character(r.character->characterUUID()).numberName;
        r.characterCell = BreakdownCharacterCellView::stateFor(
            *r.character,
            name.isEmpty()
                ? name
                : BreakdownCharacterCellView::shownNameFor(
                      name, includeSceneNumber ? rowTexts_.sceneNumber(r.character->sceneUUID()) : QString(),
                      includeSceneNumber),
            shot, !shot && canManage(r.character->sceneUUID()));
        r.text = r.characterCell.lblCharacterNumberName;
        break;
    }
    case RowKind::Scene:
        r.sceneCell = SceneChronologyCellView::stateFor(*production_, *r.scene);
        r.text = r.scene->sceneNumber() + QStringLiteral("  ") + r.scene->sceneHeading();
        break;
    default:
        break;
    }
}

void DepartmentBreakdownViewController::configureRows()
{
    widthOfLastLayout_ = cellWidth();
    RowRights rights;
    for (int row = 0; row < rows_.size(); ++row)
        configureRow(row, rights);
}

void DepartmentBreakdownViewController::layOutRows()
{
    widthOfLastLayout_ = cellWidth();
    const QFont font = QApplication::font();
    for (Row &row : rows_)
        if (row.kind == RowKind::Element)
            StripDepartmentElementCellView::layOut(row.elementCell, widthOfLastLayout_, font);
}

int DepartmentBreakdownViewController::heightOfRow(int row) const
{
    if (row < 0 || row >= rows_.size())
        return kNoteHeaderHeight;
    const Row &r = rows_.at(row);
    switch (r.kind) {
    case RowKind::Element:
        return r.elementCell.height;
    case RowKind::Note: {
        // The note's text in the width left by its mark and buttons.
        const qreal height = heightInWidthWithFont(r.note->note(), cellWidth() - 126 - 16, measuringFont());
        return height > 16 ? int(height + 8) : 24;
    }
    case RowKind::CharacterDepartment: {
        const qreal height = heightInWidthWithFont(r.text, cellWidth() - 60, measuringFont());
        return height > 16 ? int(height + 8) : 24;
    }
    case RowKind::Scene:
        return SceneChronologyCellView::rowHeight;
    default:
        return kNoteHeaderHeight;
    }
}

void DepartmentBreakdownViewController::resizeRow(int row)
{
    tvDepartmentElements->setRowHeight(row, heightOfRow(row));
}

void DepartmentBreakdownViewController::reloadTable()
{
    view();
    configureRows();
    std::vector<BreakdownRowsModel::Item> items;
    items.reserve(size_t(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (shouldSelectRow(i))
            flags |= Qt::ItemIsSelectable;
        // The character's type box opens as the row's editor.
        if (rows_.at(i).kind == RowKind::Character)
            flags |= Qt::ItemIsEditable;
        items.push_back({rows_.at(i).text, flags});
    }
    model_->setItems(std::move(items));
    for (int i = 0; i < rows_.size(); ++i)
        resizeRow(i);
    configureButtons();
}

void DepartmentBreakdownViewController::insertRow(int row)
{
    RowRights rights;
    configureRow(row, rights);
    model_->insertItem(row,
                       {rows_.at(row).text,
                        Qt::ItemIsEnabled | (shouldSelectRow(row) ? Qt::ItemIsSelectable : Qt::NoItemFlags)});
    resizeRow(row);
}

void DepartmentBreakdownViewController::removeRow(int row)
{
    rows_.removeAt(row);
    model_->removeRow(row);
}

void DepartmentBreakdownViewController::configureButtons()
{
    // The scene's own buttons: copying a breakdown and adding departments change the scene's breakdown.
    const bool offered = scene_ && !shotBreakdown() && canManageScene();
    cmdCopyFromScene->setVisible(offered);
    cmdAddDepartment->setVisible(offered);
}

QStringList DepartmentBreakdownViewController::buttonsOfRow(int row) const
{
    QStringList names;
    if (row < 0 || row >= rows_.size())
        return names;
    const Row &r = rows_.at(row);
    switch (r.kind) {
    case RowKind::Department:
        if (r.departmentCell.cmdAddNoteShown)
            names << QStringLiteral("cmdAddNote");
        if (r.departmentCell.cmdAddElementShown)
            names << QStringLiteral("cmdAddElement");
        if (r.departmentCell.cmdDeleteDepartmentShown)
            names << QStringLiteral("cmdDeleteDepartment");
        break;
    case RowKind::Element:
        names << QStringLiteral("chkOnCallSheet");
        if (r.elementCell.cmdEditElementShown)
            names << QStringLiteral("cmdEditElement");
        if (r.elementCell.cmdDeleteElementShown)
            names << QStringLiteral("cmdDeleteElement");
        break;
    case RowKind::CharactersDivider:
        if (r.dividerCell.cmdAddShown)
            names << QStringLiteral("cmdAdd");
        break;
    case RowKind::Character:
        names << QStringLiteral("cmbInSceneType");
        if (r.characterCell.cmdEditCharacterShown)
            names << QStringLiteral("cmdEditCharacter");
        if (r.characterCell.cmdDeleteShown)
            names << QStringLiteral("cmdDelete");
        break;
    case RowKind::Note: {
        NoteCellView &cell = noteCells_->cellForRow(row);
        if (cell.showsEditButton())
            names << QStringLiteral("cmdEdit");
        names << QStringLiteral("cmdTrash");
        break;
    }
    default:
        break;
    }
    return names;
}

QRect DepartmentBreakdownViewController::buttonRectOfRow(int row, const QString &name) const
{
    if (!buttonsOfRow(row).contains(name))
        return {};
    const QRect cell = tvDepartmentElements->visualRect(model_->index(row, 0));
    using DB = StripDepartmentCellView::Button;
    using EB = StripDepartmentElementCellView::Button;
    using CB = BreakdownCharacterCellView::Button;
    const QHash<QString, QRect> rects{
        {QStringLiteral("cmdAddNote"), StripDepartmentCellView::buttonRect(cell, DB::AddNote)},
        {QStringLiteral("cmdAddElement"), StripDepartmentCellView::buttonRect(cell, DB::AddElement)},
        {QStringLiteral("cmdDeleteDepartment"),
         StripDepartmentCellView::buttonRect(cell, DB::DeleteDepartment)},
        {QStringLiteral("chkOnCallSheet"), StripDepartmentElementCellView::buttonRect(cell, EB::OnCallSheet)},
        {QStringLiteral("cmdEditElement"), StripDepartmentElementCellView::buttonRect(cell, EB::Edit)},
        {QStringLiteral("cmdDeleteElement"), StripDepartmentElementCellView::buttonRect(cell, EB::Delete)},
        {QStringLiteral("cmdAdd"), StripCharactersExtrasDividerCellView::addButtonRect(cell)},
        {QStringLiteral("cmbInSceneType"), BreakdownCharacterCellView::buttonRect(cell, CB::InSceneType)},
        {QStringLiteral("cmdEditCharacter"), BreakdownCharacterCellView::buttonRect(cell, CB::Open)},
        {QStringLiteral("cmdDelete"), BreakdownCharacterCellView::buttonRect(cell, CB::Delete)},
        {QStringLiteral("cmdEdit"), noteCells_->editButtonRect(cell)},
        {QStringLiteral("cmdTrash"), noteCells_->trashButtonRect(cell)},
    };
    return rects.value(name);
}

void DepartmentBreakdownViewController::tableViewSelectionDidChange(int row)
{
    if (!shouldSelectRow(row))
        return;
    NotificationCenter::defaultCenter().post(kDeselectNotes);
    if (!sceneScriptView_)
        return;
    const Row &selected = rows_.at(row);
    switch (selected.kind) {
    case RowKind::Note:
        sceneScriptView_->highlightForEntityUUID(selected.note->noteUUID());
        break;
    case RowKind::Element:
        sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
            recordOf(selected.entry), true);
        break;
    case RowKind::CharacterDepartment:
        for (int i = 0; i < selected.entries.size(); ++i)
            sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
                recordOf(selected.entries.at(i)), i == 0);
        break;
    case RowKind::Department: {
        // (an entry gone from the file since the rows were built marks nothing and clears nothing)
        bool first = true;
        for (const Row &r : std::as_const(rows_))
            if (r.kind == RowKind::Element &&
                r.entry.stripDepartmentUUID == selected.department->stripDepartmentUUID())
                if (const auto element = recordOf(r.entry)) {
                    sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
                        element, first);
                    first = false;
                }
        break;
    }
    default:
        break;
    }
}

void DepartmentBreakdownViewController::editSomething(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    const Row &r = rows_.at(row);
    switch (r.kind) {
    case RowKind::Character:
        breakdownCharacterCellWantsToOpenCharacterUUID(row, r.character->characterUUID());
        break;
    case RowKind::Element:
        stripDepartmentElementWantsToEditElementForCellView(row);
        break;
    case RowKind::Note:
        if (mayEditNote(*r.note))
            openNoteEditor(r.note);
        break;
    default:
        break;
    }
}

// ---- requests of the rows ----

void DepartmentBreakdownViewController::stripDepartmentWantsToAddElementForDepartmentCellView(int row)
{
    if (!validRow(row, RowKind::Department) || !delegate_ || shotBreakdown())
        return;
    const auto department = rows_.at(row).department;
    if (!production_->canAddElementToStripDepartment(*department))
        return;
    delegate_->departmentBreakdownViewWantsToAddElementForStripDepartment(this, department);
}

void DepartmentBreakdownViewController::stripCharactersExtrasDividerWantsToAddCharacter()
{
    if (delegate_ && !shotBreakdown() && canManageScene())
        delegate_->departmentBreakdownViewWantsToAddCharacter(this);
}

void DepartmentBreakdownViewController::stripDepartmentElementWantsToEditElementForCellView(int row)
{
    if (!validRow(row, RowKind::Element) || !delegate_ || shotBreakdown())
        return;
    const auto element = recordOf(rows_.at(row).entry);
    if (!element || !StripDepartmentElementCellView::canManageStrip(*production_, *element))
        return;
    delegate_->departmentBreakdownViewWantsToEditElement(this, element);
}

void DepartmentBreakdownViewController::stripDepartmentElementOnCallSheetChanged(int row, bool on)
{
    // The box works for everyone, in a shot's breakdown too.
    if (!validRow(row, RowKind::Element))
        return;
    const auto element = recordOf(rows_.at(row).entry);
    if (!element)
        return; // gone from the file since the row was built
    element->setIncludeOnCallSheetFlag(on);
    element->save();
    rows_[row].entry.includeOnCallSheetFlag = on;
    rows_[row].elementCell.onCallSheet = on;
    tvDepartmentElements->viewport()->update(tvDepartmentElements->visualRect(model_->index(row, 0)));
}

void DepartmentBreakdownViewController::breakdownCharacterCellChoseInSceneType(int row,
                                                                               qint64 characterInSceneType)
{
    if (!validRow(row, RowKind::Character))
        return;
    const auto link = rows_.at(row).character;
    if (link->characterInSceneType() == characterInSceneType)
        return;
    link->setCharacterInSceneType(characterInSceneType);
    link->save();
    rows_[row].characterCell.characterInSceneType = characterInSceneType;
    tvDepartmentElements->viewport()->update(tvDepartmentElements->visualRect(model_->index(row, 0)));
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, link->characterUUID());
}

void DepartmentBreakdownViewController::breakdownCharacterCellWantsToOpenCharacterUUID(
    int, const QString &characterUUID)
{
    if (!document_ || characterUUID.isEmpty())
        return;
    QStringList characters;
    for (const Row &r : std::as_const(rows_))
        if (r.kind == RowKind::Character && !characters.contains(r.character->characterUUID()))
            characters.append(r.character->characterUUID());
    document_->openCharacterWithCharactersWithTitle(characterUUID, characters,
                                                    QStringLiteral("Characters List"));
}

void DepartmentBreakdownViewController::breakdownCharacterCellWantsToRemoveCharacterFromScene(int row)
{
    if (!validRow(row, RowKind::Character) || shotBreakdown())
        return;
    const auto link = rows_.at(row).character;
    if (!production_->canManageStripUUID(link->sceneUUID()))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteCharacter"), localized(QStringLiteral("MESSAGE1011TITLE")),
        localized(QStringLiteral("MESSAGE1011")), localized(QStringLiteral("Yes")),
        localized(QStringLiteral("No")), QString());
    if (answer != 1)
        return;
    {
        Transaction transaction(production_->database());
        link->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    }
    RecordList<CharacterInScene> removed{link};
    production_->releaseCharacterInScenesAlsoDeleting(removed, false);
    const int at =
        int(std::find_if(rows_.begin(), rows_.end(), [&](const Row &r) { return r.character == link; }) -
            rows_.begin());
    if (at < rows_.size())
        removeRow(at);
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, link->characterUUID());
}

void DepartmentBreakdownViewController::stripDepartmentElementWantsToDeleteElementForCellView(int row)
{
    if (!validRow(row, RowKind::Element) || shotBreakdown())
        return;
    const auto element = recordOf(rows_.at(row).entry);
    if (!element || !StripDepartmentElementCellView::canManageStrip(*production_, *element))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteElement"), localized(QStringLiteral("Delete Element")),
        localized(QStringLiteral("Are you sure you want to delete this element?")),
        localized(QStringLiteral("Yes")), localized(QStringLiteral("No")), QString());
    if (answer != 1)
        return;
    const QString uuid = element->stripDepartmentElementUUID();
    production_->deleteStripDepartmentElementUUID(uuid);
    const int at =
        int(std::find_if(rows_.begin(), rows_.end(),
                         [&](const Row &r) {
                             return r.kind == RowKind::Element && r.entry.stripDepartmentElementUUID == uuid;
                         }) -
            rows_.begin());
    if (at < rows_.size())
        removeRow(at);
    if (!element->characterUUID().isEmpty())
        NotificationCenter::defaultCenter().post(QXCharacterElementsChangedNotification,
                                                 element->characterUUID());
}

void DepartmentBreakdownViewController::stripDepartmentWantsToDeleteStripDepartmentForCellView(int row)
{
    if (!validRow(row, RowKind::Department) || shotBreakdown())
        return;
    const auto department = rows_.at(row).department;
    if (!production_->canDeleteStripDepartment(*department))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteDepartment"), localized(QStringLiteral("Delete Scene Department")),
        localized(QStringLiteral(
            "Are you sure you want to remove this department from this scene?\n\nAnd, would you "
            "like to remove it from every scene?")),
        localized(QStringLiteral("Cancel")), localized(QStringLiteral("This Scene")),
        localized(QStringLiteral("All Scenes")));
    if (answer != 2 && answer != 3)
        return;
    // Characters whose elements go with the department are told.
    QStringList characters;
    for (const Row &r : std::as_const(rows_))
        if (r.kind == RowKind::Element && r.entry.stripDepartmentUUID == department->stripDepartmentUUID() &&
            !r.entry.characterUUID.isEmpty() && !characters.contains(r.entry.characterUUID))
            characters.append(r.entry.characterUUID);
    if (answer == 2) {
        production_->deleteStripDepartmentforUUIDWithDeleteGroupUUID(department->stripDepartmentUUID(),
                                                                     stringWithUUID());
    } else {
        const auto user = production_->currentUser();
        production_->deleteStripDepartmentUUIDFromAllScenesWithDepartmentOwnerUUIDWithDeleteGroupUUID(
            department->stripDepartmentUUID(), user ? user->departmentUUID() : QString(), stringWithUUID());
    }
    refreshView();
    for (const QString &character : std::as_const(characters))
        NotificationCenter::defaultCenter().post(QXCharacterElementsChangedNotification, character);
}

// ---- notes ----

bool DepartmentBreakdownViewController::mayEditNote(const Note &note) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && !note.noteOwnerUUID().isEmpty() && note.noteOwnerUUID() == user->participantUUID();
}

bool DepartmentBreakdownViewController::mayDeleteNote(const Note &note) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && (user->fileOwnerFlag() || note.noteOwnerUUID() == user->participantUUID());
}

int DepartmentBreakdownViewController::rowOfNoteUUID(const QString &noteUUID) const
{
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).kind == RowKind::Note && rows_.at(row).note->noteUUID() == noteUUID)
            return row;
    return -1;
}

void DepartmentBreakdownViewController::openNoteEditor(const std::shared_ptr<Note> &note)
{
    if (noteEditor_)
        return;
    editingNote_ = note;
    auto *editor = new AddEditNoteViewController(this);
    editor->setDelegate(this);
    editor->setProduction(production_);
    editor->setNote(note);
    noteEditor_ = editor;
    editor->presentAsSheet(view());
}

void DepartmentBreakdownViewController::stripDepartmentWantsToAddNote(int row)
{
    if (!validRow(row, RowKind::Department) || shotBreakdown())
        return;
    addingNoteForStripDepartment_ = rows_.at(row).department;
    openNoteEditor(nullptr);
}

void DepartmentBreakdownViewController::noteCellWantsToEditNote(NoteCellView *cell)
{
    const auto note = cell ? cell->note() : nullptr;
    if (note && mayEditNote(*note))
        openNoteEditor(note);
}

void DepartmentBreakdownViewController::noteCellWantsToDeleteNote(NoteCellView *cell)
{
    const auto note = cell ? cell->note() : nullptr;
    if (!note)
        return;
    // Only the file owner and the note's owner may delete it, as the character window allows.
    if (!mayDeleteNote(*note)) {
        Alerts::messageOnly(
            QStringLiteral("Delete Note"),
            QStringLiteral("Only the note's owner or the file's owner can delete this note."));
        return;
    }
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteNote"), localized(QStringLiteral("Delete Note")),
        localized(QStringLiteral("Are you sure you want to delete this note?")),
        localized(QStringLiteral("Yes")), localized(QStringLiteral("No")), QString());
    if (answer != 1)
        return;
    production_->deleteNoteWithNoteUUID(note->noteUUID());
    const int at = rowOfNoteUUID(note->noteUUID());
    if (at >= 0) {
        RecordList<Note> removed{rows_.at(at).note};
        production_->releaseNotesAlsoDeleting(removed, false);
        removeRow(at);
    }
}

void DepartmentBreakdownViewController::addEditNoteViewWantsToCancel(AddEditNoteViewController *editor)
{
    editingNote_.reset();
    editor->dismiss();
    editor->deleteLater();
}

void DepartmentBreakdownViewController::addEditNoteViewWantsToSave(AddEditNoteViewController *editor)
{
    const auto finish = [&] {
        editingNote_.reset();
        editor->dismiss();
        editor->deleteLater();
    };
    const QString text = editor->txtNote->toPlainText();
    const QString color = stringFromColor(editor->wellColor());
    const bool isPrivate = editor->chkPrivate->isChecked();
    if (editingNote_) {
        const QString noteUUID = editingNote_->noteUUID();
        guarded(QStringLiteral("addEditNoteViewWantsToSave: - edited note"), [&] {
            const auto note = production_->getNoteForUUID(noteUUID);
            if (!note || !mayEditNote(*note))
                return;
            note->setNote(text);
            note->setTextColor(color);
            note->setPrivateFlag(isPrivate);
            note->save();
        });
        if (const int row = rowOfNoteUUID(noteUUID); row >= 0) {
            rows_[row].text = text;
            model_->setText(row, text);
            resizeRow(row);
        }
        return finish();
    }
    const auto department = addingNoteForStripDepartment_;
    if (!department)
        return finish();
    const auto user = production_->currentUser();
    auto note = std::make_shared<Note>();
    const bool saved = guarded(QStringLiteral("addEditNoteViewWantsToSave: - new note"), [&] {
        Transaction transaction(production_->database());
        note->setProductionUUID(production_->productionUUID());
        note->setEntityUUID(department->stripDepartmentUUID());
        note->setNoteOwnerUUID(user ? user->participantUUID() : QString());
        note->setCreatedDate(dateStringForTransportingFromDate(QDateTime::currentDateTime()));
        note->setNote(text);
        note->setTextColor(color);
        note->setPrivateFlag(isPrivate);
        note->setSortOrder(production_->nextNoteSortOrderForEntityUUID(department->stripDepartmentUUID()));
        note->insertIntoDatabase(production_->database(), true);
        // The script text selected now is tied to the note.
        if (sceneScriptView_)
            for (const auto &selected : sceneScriptView_->selectedScriptParts()) {
                auto part = std::make_shared<StripScriptPart>();
                part->setProductionUUID(production_->productionUUID());
                part->setScriptPartUUID(selected->scriptPartUUID());
                part->setStripUUID(note->noteUUID());
                part->insertIntoDatabase(production_->database(), true);
                for (const auto &range : std::as_const(selected->scriptPartSelections)) {
                    auto selection = std::make_shared<StripScriptPartSelection>();
                    selection->setProductionUUID(production_->productionUUID());
                    selection->setStripScriptPartUUID(part->stripScriptPartUUID());
                    selection->setRangeLocation(range->rangeLocation());
                    selection->setRangeLength(range->rangeLength());
                    selection->setSelectedText(range->selectedText());
                    selection->insertIntoDatabase(production_->database(), true);
                }
            }
        transaction.commit();
    });
    finish();
    if (!saved)
        return;
    refreshView();
    if (const int row = rowOfNoteUUID(note->noteUUID()); row >= 0)
        tvDepartmentElements->scrollTo(model_->index(row, 0));
}

// ---- departments added and copied ----

void DepartmentBreakdownViewController::selectDepartments(QObject *)
{
    if (!scene_ || shotBreakdown() || !canManageScene() || selectDepartments_)
        return;
    auto *picker = new SelectDepartmentsViewController(this);
    selectDepartments_ = picker;
    picker->setDelegate(this);
    picker->setProduction(production_);
    picker->setScene(scene_);
    picker->presentAsSheet(view());
}

void DepartmentBreakdownViewController::selectDepartmentsViewWantsToCancel(
    SelectDepartmentsViewController *picker)
{
    picker->dismiss();
    picker->deleteLater();
}

void DepartmentBreakdownViewController::selectDepartmentsViewSelectedDepartments(
    SelectDepartmentsViewController *picker, const RecordList<Department> &departments)
{
    const RecordList<Department> chosen = departments;
    picker->dismiss();
    picker->deleteLater();
    if (!scene_ || chosen.isEmpty() || !canManageScene())
        return;
    // Each new department follows the highest of the scene's order, so none repeats another's.
    RecordList<StripDepartment> added;
    guarded(QStringLiteral("selectDepartmentsView:selectedDepartments:"), [&] {
        Transaction transaction(production_->database());
        qint64 next = production_->maxStripDepartmentSortOrderForStripUUID(scene_->sceneUUID()) + 1;
        for (const auto &department : chosen) {
            if (production_->getStripDepartmentForStripUUIDForDepartmentUUID(scene_->sceneUUID(),
                                                                             department->departmentUUID()))
                continue;
            auto sceneDepartment = std::make_shared<StripDepartment>();
            sceneDepartment->setProductionUUID(production_->productionUUID());
            sceneDepartment->setStripUUID(scene_->sceneUUID());
            sceneDepartment->setSceneUUID(scene_->sceneUUID());
            sceneDepartment->setDepartmentUUID(department->departmentUUID());
            sceneDepartment->setSortOrder(next++);
            sceneDepartment->insertIntoDatabase(production_->database(), true);
            sceneDepartment->setUserCount(sceneDepartment->userCount() + 1);
            added.append(sceneDepartment);
        }
        transaction.commit();
    });
    // The new headers stay at the end of the departments until the next rebuild.
    int at = 0;
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).kind == RowKind::CharactersDivider) {
            at = row;
            break;
        }
    for (const auto &sceneDepartment : std::as_const(added)) {
        Row header;
        header.kind = RowKind::Department;
        header.department = sceneDepartment;
        rows_.insert(at, header);
        insertRow(at);
        ++at;
    }
}

void DepartmentBreakdownViewController::copyFromScene(QObject *)
{
    if (!scene_ || shotBreakdown() || !canManageScene() || selectScenes_)
        return;
    auto *picker = new SelectScenesViewController(QStringLiteral("SelectScenesViewController"), this);
    selectScenes_ = picker;
    picker->setDelegate(this);
    picker->setProduction(production_);
    picker->setSceneUUID(scene_->sceneUUID());
    picker->setCanSelectMultipleScenes(false);
    picker->setSelectionMode(1);
    picker->presentAsSheet(view());
}

void DepartmentBreakdownViewController::selectScenesViewWantsToCancel(SelectScenesViewController *picker)
{
    picker->dismiss();
    picker->deleteLater();
}

void DepartmentBreakdownViewController::selectScenesViewWantsToSaveScenes(SelectScenesViewController *picker,
                                                                          const RecordList<Scene> &scenes)
{
    const QString from = scenes.isEmpty() ? QString() : scenes.first()->sceneUUID();
    picker->dismiss();
    picker->deleteLater();
    if (!scene_ || from.isEmpty() || !canManageScene())
        return;
    production_->copyBreakdownToSceneUUIDFromSceneUUID(scene_->sceneUUID(), from);
    refreshView();
}

// ---- the element sheet ----

void DepartmentBreakdownViewController::editElementViewWantsToCancel(EditElementViewController *sheet)
{
    sheet->endSheet();
}

void DepartmentBreakdownViewController::editElementViewWantsToSave(EditElementViewController *sheet)
{
    const auto sceneElement = sheet->stripDepartmentElement();
    std::shared_ptr<Element> retitled;
    QStringList characters;
    const bool stored = guarded(QStringLiteral("editElementViewWantsToSave:"), [&] {
        if (!sceneElement || !StripDepartmentElementCellView::canManageStrip(*production_, *sceneElement))
            return;
        Transaction transaction(production_->database());
        if (const auto element = production_->getElementForUUID(sceneElement->elementUUID())) {
            if (element->title() != sheet->tfTitle->text())
                retitled = element;
            element->setTitle(sheet->tfTitle->text());
            element->setDescription(sheet->tfDescription->text());
            element->save();
        }
        const QString before = sceneElement->characterUUID();
        sceneElement->setNotes(sheet->tfNotes->text());
        // A character the sheet could not list stays unless the user changed the box.
        const QString after =
            sheet->characterChangedByUser()
                ? (sheet->selectedCharacter() ? sheet->selectedCharacter()->characterUUID() : QString())
                : before;
        sceneElement->setCharacterUUID(after);
        sceneElement->save();
        transaction.commit();
        for (const QString &character : {before, after})
            if (!character.isEmpty() && !characters.contains(character))
                characters.append(character);
    });
    sheet->endSheet();
    if (!stored)
        return;
    rowTexts_.forgetElement(sceneElement->elementUUID());
    RowRights rights;
    const QString uuid = sceneElement->stripDepartmentElementUUID();
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).kind != RowKind::Element || rows_.at(i).entry.stripDepartmentElementUUID != uuid)
            continue;
        rows_[i].entry = Entry::of(*sceneElement);
        rows_[i].labels = labelsOf(rows_.at(i).entry);
        configureRow(i, rights);
        model_->setText(i, rows_.at(i).text);
        resizeRow(i);
    }
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (retitled)
        center.post(QXElementTitleChangedNotification, retitled);
    for (const QString &character : std::as_const(characters))
        center.post(QXCharacterElementsChangedNotification, character);
}

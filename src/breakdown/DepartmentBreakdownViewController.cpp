/*
 * Shows the department breakdown of one scene, or of the scenes of a shot, as a single table whose
 * rows are departments, elements, notes, characters and scenes. setScene and setScenes empty the
 * table and refill it: the model reads the rows, configureRows works out what each row shows and
 * may do, and the table is then reset and its heights set. Clicks come back as row numbers to the
 * request methods, which check the row and usually the user's rights again before they change
 * records. A change then either patches the rows concerned or rebuilds the list, and other windows
 * hear of it through NotificationCenter. The production has to be set before a scene is.
 */
#include "breakdown/DepartmentBreakdownViewController.h"

#include "breakdown/BreakdownRowsDelegate.h"
#include "breakdown/BreakdownRowsModel.h"
#include "breakdown/DepartmentBreakdownRequests.h"

#include "breakdown/NoteRowDelegate.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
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

// The two names form a pair that keeps one selection between the notes list and this table: this
// class posts kDeselectNotes when a row is selected here, and clears its own selection when
// kDeselectBreakdown arrives.
const QString kDeselectNotes = QStringLiteral("KORVANEDeselectNotes");
const QString kDeselectBreakdown = QStringLiteral("KORVANEDeselectBreakdown");
// Also the height of department headers and the divider, and the fallback for a row number out of
// range.
constexpr int kNoteHeaderHeight = 26;

// The system font of 13 points, in which notes and character rows are measured.
QFont measuringFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

} // namespace

// Only the model and the observers are made here; the table and its buttons come later in
// loadView. The observers can therefore run before there is a view, which is why the first one
// tests the table pointer.
DepartmentBreakdownViewController::DepartmentBreakdownViewController(QObject *parent)
    : ViewController(QStringLiteral("departmentBreakdownController"), parent),
      model_(new BreakdownRowsModel(this))
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // deselectBreakdown: the notes list took the selection.
    center.addObserver(this, kDeselectBreakdown, [this](const Notification &) {
        if (tvDepartmentElements)
            tvDepartmentElements->clearSelection();
    });
    // departmentOrderChanged: the departments follow their new order.
    center.addObserver(this, QXDepartmentOrderChangedNotification, [this](const Notification &) {
        // At most one of the two refreshes runs: setScene clears the list of scenes and setScenes
        // clears the single scene, so the one that is set tells which kind of breakdown is shown.
        // With neither set there is nothing to reorder.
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
        // The cached title has to go before departmentTitle is asked again below, or the headers
        // would be given the old name once more.
        model_->rowTexts().forgetDepartment(departmentUUID);
        for (int row = 0; row < model_->rows().size(); ++row)
            if (model_->rows().at(row).kind == RowKind::Department &&
                model_->rows().at(row).department->departmentUUID() == departmentUUID) {
                // The title is kept in three places: the cell state that is painted, the row's own
                // text, and the text handed to the model through setText. They are changed
                // together so that they agree.
                model_->rows()[row].departmentCell.title = model_->departmentTitle(departmentUUID);
                model_->rows()[row].text = model_->rows().at(row).departmentCell.title;
                model_->setText(row, model_->rows().at(row).text);
            }
    });
}

DepartmentBreakdownViewController::~DepartmentBreakdownViewController()
{
    // The observers capture this, so they are removed before anything is torn down. requests_ goes
    // last because the row views hold pointers to its members, and cleanHouse may still reload the
    // table that uses them.
    NotificationCenter::defaultCenter().removeObserver(this);
    cleanHouse();
    delete requests_;
}

bool DepartmentBreakdownViewController::characterNumberLess(const QString &a, const QString &b)
{
    return BreakdownRowsModel::characterNumberLess(a, b);
}

// Both this class and the model keep the production. Call it before setScene or setScenes:
// refreshView and refreshViewForScenes throw when there is something to show and no production to
// read it from.
void DepartmentBreakdownViewController::setProduction(const std::shared_ptr<Production> &production)
{
    production_ = production;
    model_->setProduction(production);
}

int DepartmentBreakdownViewController::rowCount() const
{
    return int(model_->rows().size());
}

// The row must exist, as there is no range check here. The reference points into the model's list
// and is good only until rows are inserted, removed or rebuilt.
const DepartmentBreakdownViewController::Row &DepartmentBreakdownViewController::rowAt(int row) const
{
    return model_->rows().at(row);
}

// The request methods start with this test, since a row number may come from a cell whose row has
// since gone or become another kind. A negative or too large number gives false rather than
// reaching at().
bool DepartmentBreakdownViewController::validRow(int row, RowKind kind) const
{
    return row >= 0 && row < model_->rows().size() && model_->rows().at(row).kind == kind;
}

void DepartmentBreakdownViewController::setDocument(ProductionDocument *document)
{
    document_ = document;
}

// Builds the widgets, then the row views, then the connections. requests_ has to be first, because
// the note delegate and the other row views are given the addresses of its members.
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
    // Hidden until configureButtons finds a scene that the user may manage.
    cmdCopyFromScene->setVisible(false);
    cmdAddDepartment->setVisible(false);
    buttons->addStretch();
    buttons->addWidget(cmdCopyFromScene);
    buttons->addWidget(cmdAddDepartment);
    layout->addLayout(buttons);
    tvDepartmentElements = new QTableView(view);
    tvDepartmentElements->setObjectName(QStringLiteral("tvDepartmentElements"));
    tvDepartmentElements->setModel(model_);
    tvDepartmentElements->horizontalHeader()->setVisible(false);
    tvDepartmentElements->horizontalHeader()->setStretchLastSection(true);
    tvDepartmentElements->verticalHeader()->setVisible(false);
    // Heights are set row by row in resizeRow from measured texts, so the header must neither
    // resize rows by itself nor let the user drag them.
    tvDepartmentElements->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tvDepartmentElements->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDepartmentElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Nothing is edited in place: a double click goes to editSomething, which opens a sheet or
    // another window.
    tvDepartmentElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDepartmentElements->setShowGrid(false);
    tvDepartmentElements->setWordWrap(true);
    // The viewport is watched rather than the table, because its width is the one left for the
    // rows once a scroll bar has taken its share.
    tvDepartmentElements->viewport()->installEventFilter(this);
    layout->addWidget(tvDepartmentElements, 1);

    departmentCells_ = new StripDepartmentCellView(this);
    elementCells_ = new StripDepartmentElementCellView(this);
    dividerCells_ = new StripCharactersExtrasDividerCellView(this);
    characterCells_ = new BreakdownCharacterCellView(this);
    sceneCells_ = new SceneChronologyCellView(this);
    noteCells_ = new NoteRowDelegate(
        production_, &requests_->notes,
        [this](int row) { return validRow(row, RowKind::Note) ? model_->rows().at(row).note : nullptr; },
        true, this);
    // Each row view fetches its state through such a function when it needs it, and gets null for
    // a row of another kind. The pointer leads into the model's list, so it must not be kept
    // across a change of rows.
    departmentCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Department) ? &model_->rows().at(row).departmentCell : nullptr;
    };
    elementCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Element) ? &model_->rows().at(row).elementCell : nullptr;
    };
    dividerCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::CharactersDivider) ? &model_->rows().at(row).dividerCell : nullptr;
    };
    characterCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Character) ? &model_->rows().at(row).characterCell : nullptr;
    };
    sceneCells_->stateOfRow = [this](int row) {
        return validRow(row, RowKind::Scene) ? &model_->rows().at(row).sceneCell : nullptr;
    };
    departmentCells_->delegate = &requests_->cells;
    elementCells_->delegate = &requests_->cells;
    dividerCells_->delegate = &requests_->cells;
    characterCells_->delegate = &requests_->cells;
    // One delegate serves the whole table and is handed the six row views, since a QTableView
    // column otherwise has a single look for every row.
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
    // Connected after setModel, because setModel gives the table a new selection model and a
    // connection to the earlier one would stay silent.
    connect(tvDepartmentElements->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = tvDepartmentElements->selectionModel()->selectedRows();
        // Clearing the selection raises this signal too. Without the return, first() would be
        // called on an empty list; it also means that a deselection asked for by the notes list
        // posts nothing back.
        if (selected.isEmpty())
            return;
        guarded(QStringLiteral("tableViewSelectionDidChange:"),
                [&] { tableViewSelectionDidChange(selected.first().row()); });
    });
    return view;
}

// On a new width the rows are only laid out and measured again; rights and texts are not read
// anew. The comparison with widthOfLastLayout_ skips resizes that change the height alone. The
// event is passed on in either case, so the table still handles its own resize.
bool DepartmentBreakdownViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Element, note and character rows are as high as their texts need at the table's width.
    if (tvDepartmentElements && watched == tvDepartmentElements->viewport() &&
        event->type() == QEvent::Resize && cellWidth() != widthOfLastLayout_ && !model_->rows().isEmpty())
        guarded(QStringLiteral("tableView:heightOfRow:"), [this] {
            // Must come before the heights: heightOfRow returns the stored height of an element
            // cell, which layOutRows has just worked out for the new width.
            layOutRows();
            for (int row = 0; row < model_->rows().size(); ++row)
                resizeRow(row);
        });
    return ViewController::eventFilter(watched, event);
}

// Gives the width that texts are wrapped in. Before the table exists or has been laid out its
// viewport may be tiny, so 100 or less counts as unknown and 600 is used: 80 gives 600, 101 gives
// 101. Once the real width arrives, eventFilter measures the rows again.
int DepartmentBreakdownViewController::cellWidth() const
{
    const int width = tvDepartmentElements ? tvDepartmentElements->viewport()->width() : 0;
    return width > 100 ? width : 600;
}

// The old rows are released before scene_ changes. A null scene leaves the table empty, as no
// refresh follows.
void DepartmentBreakdownViewController::setScene(const std::shared_ptr<Scene> &scene)
{
    cleanHouse();
    scene_ = scene;
    scenes_.clear();
    // The view is asked for so that the table and buttons exist before the refresh works on them.
    view();
    if (scene_)
        refreshView();
}

// The counterpart of setScene for a shot, which may lie in several scenes. With more than one
// scene, configureRow adds scene numbers to the department and character titles.
void DepartmentBreakdownViewController::setScenes(const RecordList<Scene> &scenes)
{
    cleanHouse();
    scene_.reset();
    scenes_ = scenes;
    view();
    // Hidden by hand because cleanHouse reloaded the table while scene_ was still the former
    // scene, which may have shown the buttons, and with an empty list no refresh follows to hide
    // them.
    cmdCopyFromScene->setVisible(false);
    cmdAddDepartment->setVisible(false);
    if (!scenes_.isEmpty())
        refreshViewForScenes();
}

// Gives the rows back to the model and empties the table. The table is reloaded only if it exists;
// reloadTable would otherwise build the whole view just to show nothing, even from the destructor.
void DepartmentBreakdownViewController::cleanHouse()
{
    model_->releaseRows(model_->rows());
    if (tvDepartmentElements)
        reloadTable();
}

// Joins the parts that are not empty with line breaks. Title "Lamp", notes "red" and character
// "Anna" give three lines; without notes, "Lamp" is followed directly by "Anna", with no blank
// line between.
QString DepartmentBreakdownViewController::elementRowText(const QString &title, const QString &notes,
                                                          const QString &characterName)
{
    if (notes.isEmpty() && characterName.isEmpty())
        return title;
    QString text;
    // Room for the three parts and at most two line breaks, so that the text is allocated once.
    text.reserve(title.size() + notes.size() + characterName.size() + 2);
    text += title;
    if (!notes.isEmpty())
        text += QLatin1Char('\n') + notes;
    if (!characterName.isEmpty())
        text += QLatin1Char('\n') + characterName;
    return text;
}

// An element row holds only a copy of the values it shows, so the record is fetched by its UUID
// when it is needed. The result is null without a production, and callers also allow for a record
// that has been deleted since the row was built.
std::shared_ptr<StripDepartmentElement> DepartmentBreakdownViewController::recordOf(const Entry &entry) const
{
    return production_ ? getRecordForUUID<StripDepartmentElement>(production_->database(),
                                                                  entry.stripDepartmentElementUUID)
                       : nullptr;
}

// Rebuilds the whole list for the single scene. Use it when rows may have come, gone or moved;
// changes to one known row are patched in place instead.
void DepartmentBreakdownViewController::refreshView()
{
    // The rows shown are given back only once the new ones are read: the reads find the records still held,
    // and take them as they are while nothing has changed them.
    QList<Row> shown;
    model_->shelveRowsInto(shown);
    // The guard hands the shelved rows back on every way out, the early return and the exceptions
    // included. It is declared before the transaction, so by C++ order of destruction the
    // transaction object ends first and the old rows are given back after it.
    const auto handBack = qScopeGuard([&] { model_->handBack(shown); });
    // The rows are already shelved here, so this reload shows an empty table.
    if (!scene_) {
        if (tvDepartmentElements)
            reloadTable();
        return;
    }
    if (!production_)
        throw std::runtime_error("The breakdown of a scene has no production.");
    // The many small reads of a rebuild share one read of the file.
    Transaction reading(production_->database());
    model_->appendRowsOfScene(scene_);
    reloadTable();
    // The commit waits until after reloadTable because configuring the rows reads as well: rights,
    // departments, scene numbers and character names are all asked for there.
    reading.commit();
}

// Does for scenes_ what refreshView does for scene_, and differs in the rows the model appends and
// in the test for having nothing to show.
void DepartmentBreakdownViewController::refreshViewForScenes()
{
    // As for a scene, the rows shown are given back once the new ones are read.
    QList<Row> shown;
    model_->shelveRowsInto(shown);
    const auto handBack = qScopeGuard([&] { model_->handBack(shown); });
    if (scenes_.isEmpty()) {
        if (tvDepartmentElements)
            reloadTable();
        return;
    }
    if (!production_)
        throw std::runtime_error("The breakdown of a shot has no production.");
    Transaction reading(production_->database());
    model_->appendRowsOfScenes(scenes_);
    reloadTable();
    reading.commit();
}

// A row out of range gives a null string, so callers need no check of their own.
QString DepartmentBreakdownViewController::textOfRow(int row) const
{
    return row >= 0 && row < model_->rows().size() ? model_->rows().at(row).text : QString();
}

// Group rows are the ones that head a section: the department titles and the divider before the
// characters.
bool DepartmentBreakdownViewController::isGroupRow(int row) const
{
    if (row < 0 || row >= model_->rows().size())
        return false;
    const RowKind kind = model_->rows().at(row).kind;
    return kind == RowKind::Department || kind == RowKind::CharactersDivider;
}

bool DepartmentBreakdownViewController::shouldSelectRow(int row) const
{
    return row >= 0 && row < model_->rows().size() &&
           BreakdownRowsModel::isSelectable(model_->rows().at(row).kind);
}

// False for a shot's breakdown, because setScenes resets scene_ and there is then no single scene
// whose rights could be asked.
bool DepartmentBreakdownViewController::canManageScene() const
{
    return production_ && scene_ && production_->canManageStripUUID(scene_->sceneUUID());
}

// Turns the record or entry of a row into the state its cell paints and the text the model shows.
// It changes neither the model's own text nor the height; callers do that afterwards. rights
// carries answers from row to row, so pass the same one through a loop over many rows and a fresh
// one for a later change, when the answers may differ. Apart from an empty table, it needs a
// production.
void DepartmentBreakdownViewController::configureRow(int row, RowRights &rights)
{
    Row &r = model_->rows()[row];
    const bool shot = shotBreakdown();
    const bool includeSceneNumber = scenes_.size() > 1;
    // Within one scene every element has the same strip and so the same answer: it is asked once.
    const auto canManage = [&](const QString &stripUUID) {
        // A strip's right is asked at its first row and then taken from the hash, so a scene with
        // 200 elements costs one question instead of 200.
        auto found = rights.byStrip.find(stripUUID);
        if (found == rights.byStrip.end())
            found = rights.byStrip.insert(stripUUID, production_->canManageStripUUID(stripUUID));
        return found.value();
    };
    // An entry's department is the one shown above it, or read when it is not shown.
    const auto departmentOf = [&](const QString &stripDepartmentUUID) {
        // The headers on show are gathered once for each RowRights. Deleted ones are left out, so
        // an entry that belongs to such a department goes to the production for its answer.
        if (!rights.departmentsListed) {
            for (const Row &shown : std::as_const(model_->rows()))
                if (shown.kind == RowKind::Department && shown.department && !shown.department->deletedFlag())
                    rights.departments.insert(shown.department->stripDepartmentUUID(), shown.department);
            rights.departmentsListed = true;
        }
        // A department that is not found is stored as null, so it is looked up only once however
        // many entries name it.
        auto found = rights.departments.find(stripDepartmentUUID);
        if (found == rights.departments.end())
            found = rights.departments.insert(stripDepartmentUUID,
                                              production_->getStripDepartmentForUUID(stripDepartmentUUID));
        return found.value();
    };
    switch (r.kind) {
    case RowKind::Department: {
        const StripDepartment &department = *r.department;
        // The scene number is added only when several scenes are shown, where the same department
        // can head more than one section. It is looked up by the strip, or by the scene when the
        // department has no strip UUID.
        const QString title = StripDepartmentCellView::titleFor(
            model_->departmentTitle(department.departmentUUID()),
            includeSceneNumber
                ? model_->rowTexts().sceneNumber(department.stripUUID().isEmpty() ? department.sceneUUID()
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
        // The answer of the element before is the starting point. With elements of departments A,
        // A, B, the first A and the B are worked out and the second A reuses the answer, without
        // touching either hash.
        bool mayManage = rights.lastMayManage;
        // A null UUID means that no answer is kept: either this is the first element, or the
        // department of the last one was not found. Comparing the UUIDs alone could not tell this
        // apart from an entry whose own department UUID is empty.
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
        // Lays the cell out for the present width too, which is where heightOfRow later finds the
        // element's height.
        r.elementCell = StripDepartmentElementCellView::stateFor(entry, labels, cellWidth(),
                                                                 QApplication::font(), mayManage, shot);
        r.text = elementRowText(labels.elementTitle, r.elementCell.lblNotes, labels.characterName);
        break;
    }
    case RowKind::Note:
        r.text = r.note->note();
        break;
    case RowKind::CharactersDivider:
        // Characters can be added only in the breakdown of a single scene that the user may
        // manage; the tests before canManage also keep a null scene_ from being read.
        r.dividerCell = StripCharactersExtrasDividerCellView::stateFor(
            shot ? 3 : 1, !shot && scene_ && canManage(scene_->sceneUUID()));
        r.text = r.dividerCell.lblTitle;
        break;
    case RowKind::Character: {
        // The name comes from the model's text cache by character UUID, so a character who appears
        // in several scenes is shown under the same name in each.
        const QString name = model_->rowTexts().character(r.character->characterUUID()).numberName;
        // An empty name is passed on as it is. Otherwise the scene number could be put beside
        // nothing and look like a character's name.
        r.characterCell = BreakdownCharacterCellView::stateFor(
            *r.character,
            name.isEmpty() ? name
                           : BreakdownCharacterCellView::shownNameFor(
                                 name,
                                 includeSceneNumber ? model_->rowTexts().sceneNumber(r.character->sceneUUID())
                                                    : QString(),
                                 includeSceneNumber),
            shot, !shot && canManage(r.character->sceneUUID()));
        r.text = r.characterCell.lblCharacterNumberName;
        break;
    }
    case RowKind::Scene:
        r.sceneCell = SceneChronologyCellView::stateFor(*production_, *r.scene);
        // Number and heading are parted by two spaces: scene 12 with the heading "INT. KITCHEN"
        // reads "12  INT. KITCHEN".
        r.text = r.scene->sceneNumber() + QStringLiteral("  ") + r.scene->sceneHeading();
        break;
    default:
        break;
    }
}

// Configures every row with one shared RowRights, which is what makes its caches worthwhile. The
// width is noted first, so that the next resize event can tell whether the layouts still fit.
void DepartmentBreakdownViewController::configureRows()
{
    widthOfLastLayout_ = cellWidth();
    RowRights rights;
    for (int row = 0; row < model_->rows().size(); ++row)
        configureRow(row, rights);
}

// The light version of configureRows for a new width. Only element cells store a layout; the
// heights of the other kinds are computed on demand in heightOfRow.
void DepartmentBreakdownViewController::layOutRows()
{
    widthOfLastLayout_ = cellWidth();
    const QFont font = QApplication::font();
    for (Row &row : model_->rows())
        if (row.kind == RowKind::Element)
            StripDepartmentElementCellView::layOut(row.elementCell, widthOfLastLayout_, font);
}

// Gives the height in pixels for the present cellWidth. An element row must have been configured
// before, as its height is read from the cell state and not measured here.
int DepartmentBreakdownViewController::heightOfRow(int row) const
{
    if (row < 0 || row >= model_->rows().size())
        return kNoteHeaderHeight;
    const Row &r = model_->rows().at(row);
    switch (r.kind) {
    case RowKind::Element:
        return r.elementCell.height;
    case RowKind::Note: {
        // The note's text in the width left by its mark and buttons.
        const qreal height = heightInWidthWithFont(r.note->note(), cellWidth() - 126 - 16, measuringFont());
        return height > 16 ? int(height + 8) : 24;
    }
    case RowKind::CharacterDepartment: {
        // Measured like a note but with less taken off the width: at 600 the text may use 540.
        const qreal height = heightInWidthWithFont(r.text, cellWidth() - 60, measuringFont());
        return height > 16 ? int(height + 8) : 24;
    }
    case RowKind::Scene:
        return SceneChronologyCellView::rowHeight;
    case RowKind::Character:
        return BreakdownCharacterCellView::rowHeightFor(r.characterCell.lblCharacterNumberName, cellWidth(),
                                                        QApplication::font());
    default:
        return kNoteHeaderHeight;
    }
}

// Needs the table to exist and the row to be in the model already, since QTableView keeps heights
// by row number.
void DepartmentBreakdownViewController::resizeRow(int row)
{
    tvDepartmentElements->setRowHeight(row, heightOfRow(row));
}

// Shows the model's present rows from scratch. The order matters: the rows are configured first so
// that the table finds finished states when the reset makes it ask for them, and the heights are
// set after the reset, when the table has sections for the new rows.
void DepartmentBreakdownViewController::reloadTable()
{
    view();
    configureRows();
    model_->reset();
    for (int i = 0; i < model_->rows().size(); ++i)
        resizeRow(i);
    // Done on each reload because a new scene or production can change what the user may do.
    configureButtons();
}

// Adds one row without rebuilding the list, which keeps the scroll position and the other rows.
// The row is put into the model first because configureRow, setText and resizeRow all find it by
// its number.
void DepartmentBreakdownViewController::insertRow(int row, Row inserted)
{
    model_->insertRow(row, std::move(inserted));
    // A fresh set of answers, as rights may have changed since the table was last loaded.
    RowRights rights;
    configureRow(row, rights);
    model_->setText(row, model_->rows().at(row).text);
    resizeRow(row);
}

void DepartmentBreakdownViewController::removeRow(int row)
{
    model_->removeRow(row);
}

void DepartmentBreakdownViewController::configureButtons()
{
    // The scene's own buttons: copying a breakdown and adding departments change the scene's breakdown.
    const bool offered = scene_ && !shotBreakdown() && canManageScene();
    cmdCopyFromScene->setVisible(offered);
    cmdAddDepartment->setVisible(offered);
}

// Names the buttons a row offers now, from the state that configureRow worked out. buttonRectOfRow
// uses it to refuse a button that is not shown.
QStringList DepartmentBreakdownViewController::buttonsOfRow(int row) const
{
    QStringList names;
    if (row < 0 || row >= model_->rows().size())
        return names;
    const Row &r = model_->rows().at(row);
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
        // Listed without a condition, like the in-scene type of a character and the trash of a
        // note: these do not depend on the right to manage the scene. A user who may not delete a
        // note gets a message on pressing its trash.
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

// Gives the place of a button in the viewport's coordinates, or an empty rectangle when the row
// does not offer it.
QRect DepartmentBreakdownViewController::buttonRectOfRow(int row, const QString &name) const
{
    if (!buttonsOfRow(row).contains(name))
        return {};
    const QRect cell = tvDepartmentElements->visualRect(model_->index(row, 0));
    using DB = StripDepartmentCellView::Button;
    using EB = StripDepartmentElementCellView::Button;
    using CB = BreakdownCharacterCellView::Button;
    // The places are worked out for the buttons of every kind, though the cell is of one kind
    // only. That does no harm, because the check above lets through only names that belong to this
    // row.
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

// Takes the selection away from the notes list, then marks the script text that belongs to the
// row. Rows that cannot be selected do neither, and without a script view only the first step
// happens.
void DepartmentBreakdownViewController::tableViewSelectionDidChange(int row)
{
    if (!shouldSelectRow(row))
        return;
    NotificationCenter::defaultCenter().post(kDeselectNotes);
    if (!sceneScriptView_)
        return;
    const Row &selected = model_->rows().at(row);
    switch (selected.kind) {
    case RowKind::Note:
        sceneScriptView_->highlightForEntityUUID(selected.note->noteUUID());
        break;
    case RowKind::Element:
        // The true asks for earlier marks to be cleared, so that only this element's text stays
        // marked.
        sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
            recordOf(selected.entry), true);
        break;
    case RowKind::CharacterDepartment:
        // Clears the earlier marks with the first entry only. If each entry cleared, just the last
        // one would stay marked.
        for (int i = 0; i < selected.entries.size(); ++i)
            sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
                recordOf(selected.entries.at(i)), i == 0);
        break;
    case RowKind::Department: {
        // (an entry gone from the file since the rows were built marks nothing and clears nothing)
        bool first = true;
        // Goes through all the rows and compares the department's UUID, so it does not rely on
        // where the elements stand in the table. first drops to false only after an element was
        // really found, so the clearing falls to the first one that still exists.
        for (const Row &r : std::as_const(model_->rows()))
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

// The double click. Characters and elements go through the same methods as their edit buttons and
// so meet the same checks; a note is opened only for the user who may edit it, and otherwise
// nothing happens.
void DepartmentBreakdownViewController::editSomething(int row)
{
    if (row < 0 || row >= model_->rows().size())
        return;
    const Row &r = model_->rows().at(row);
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
    const auto department = model_->rows().at(row).department;
    if (!production_->canAddElementToStripDepartment(*department))
        return;
    delegate_->departmentBreakdownViewWantsToAddElementForStripDepartment(this, department);
}

void DepartmentBreakdownViewController::stripCharactersExtrasDividerWantsToAddCharacter()
{
    if (delegate_ && !shotBreakdown() && canManageScene())
        delegate_->departmentBreakdownViewWantsToAddCharacter(this);
}

// Hands the delegate the full record, not the row's copy, since the sheet changes and saves it.
// The result comes back in editElementViewWantsToSave.
void DepartmentBreakdownViewController::stripDepartmentElementWantsToEditElementForCellView(int row)
{
    if (!validRow(row, RowKind::Element) || !delegate_ || shotBreakdown())
        return;
    const auto element = recordOf(model_->rows().at(row).entry);
    if (!element || !StripDepartmentElementCellView::canManageStrip(*production_, *element))
        return;
    delegate_->departmentBreakdownViewWantsToEditElement(this, element);
}

void DepartmentBreakdownViewController::stripDepartmentElementOnCallSheetChanged(int row, bool on)
{
    // The box works for everyone, in a shot's breakdown too.
    if (!validRow(row, RowKind::Element))
        return;
    const auto element = recordOf(model_->rows().at(row).entry);
    if (!element)
        return; // gone from the file since the row was built
    element->setIncludeOnCallSheetFlag(on);
    element->save();
    // The row's entry and cell state are copies made when the row was built, so both are set
    // beside the record. Repainting this row is then enough, as neither its text nor its height
    // depends on the box.
    model_->rows()[row].entry.includeOnCallSheetFlag = on;
    model_->rows()[row].elementCell.onCallSheet = on;
    tvDepartmentElements->viewport()->update(tvDepartmentElements->visualRect(model_->index(row, 0)));
}

void DepartmentBreakdownViewController::breakdownCharacterCellChoseInSceneType(int row,
                                                                               qint64 characterInSceneType)
{
    if (!validRow(row, RowKind::Character))
        return;
    const auto link = model_->rows().at(row).character;
    // Choosing the type already set writes nothing and tells no one.
    if (link->characterInSceneType() == characterInSceneType)
        return;
    link->setCharacterInSceneType(characterInSceneType);
    link->save();
    model_->rows()[row].characterCell.characterInSceneType = characterInSceneType;
    tvDepartmentElements->viewport()->update(tvDepartmentElements->visualRect(model_->index(row, 0)));
    // Posted after the save, so an observer that reads the record finds the new type.
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, link->characterUUID());
}

void DepartmentBreakdownViewController::breakdownCharacterCellWantsToOpenCharacterUUID(
    int, const QString &characterUUID)
{
    if (!document_ || characterUUID.isEmpty())
        return;
    // The window gets the characters in the order of the table, each once. In a shot over several
    // scenes the same character can have a row in each of them.
    QStringList characters;
    for (const Row &r : std::as_const(model_->rows()))
        if (r.kind == RowKind::Character && !characters.contains(r.character->characterUUID()))
            characters.append(r.character->characterUUID());
    document_->openCharacterWithCharactersWithTitle(characterUUID, characters,
                                                    QStringLiteral("Characters List"));
}

// Takes the character out of this scene: the record deleted is the link between the two, not the
// character. link is held by value, so it stays usable after its row has gone.
void DepartmentBreakdownViewController::breakdownCharacterCellWantsToRemoveCharacterFromScene(int row)
{
    if (!validRow(row, RowKind::Character) || shotBreakdown())
        return;
    const auto link = model_->rows().at(row).character;
    if (!production_->canManageStripUUID(link->sceneUUID()))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteCharacter"), localized(QStringLiteral("MESSAGE1011TITLE")),
        localized(QStringLiteral("MESSAGE1011")), localized(QStringLiteral("Yes")),
        localized(QStringLiteral("No")), QString());
    // Yes is the first button and answers 1; anything else leaves the character in the scene.
    if (answer != 1)
        return;
    {
        // The inner block ends the transaction before the record is released and the row removed.
        Transaction transaction(production_->database());
        link->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    }
    RecordList<CharacterInScene> removed{link};
    production_->releaseCharacterInScenesAlsoDeleting(removed, false);
    // The row is looked up again by its record, because the number from the click may no longer
    // fit after the alert. If it is not found, find_if gives the end, at equals the size, and no
    // row is removed.
    const int at = int(std::find_if(model_->rows().begin(), model_->rows().end(),
                                    [&](const Row &r) { return r.character == link; }) -
                       model_->rows().begin());
    if (at < model_->rows().size())
        removeRow(at);
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, link->characterUUID());
}

void DepartmentBreakdownViewController::stripDepartmentElementWantsToDeleteElementForCellView(int row)
{
    if (!validRow(row, RowKind::Element) || shotBreakdown())
        return;
    const auto element = recordOf(model_->rows().at(row).entry);
    if (!element || !StripDepartmentElementCellView::canManageStrip(*production_, *element))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteElement"), localized(QStringLiteral("Delete Element")),
        localized(QStringLiteral("Are you sure you want to delete this element?")),
        localized(QStringLiteral("Yes")), localized(QStringLiteral("No")), QString());
    if (answer != 1)
        return;
    // The UUID is kept apart because the rows know an element only by it, not by its record.
    const QString uuid = element->stripDepartmentElementUUID();
    production_->deleteStripDepartmentElementUUID(uuid);
    const int at =
        int(std::find_if(model_->rows().begin(), model_->rows().end(),
                         [&](const Row &r) {
                             return r.kind == RowKind::Element && r.entry.stripDepartmentElementUUID == uuid;
                         }) -
            model_->rows().begin());
    if (at < model_->rows().size())
        removeRow(at);
    // element still holds the deleted record, so its character can be told after the row has gone.
    // An element without a character concerns no character window.
    if (!element->characterUUID().isEmpty())
        NotificationCenter::defaultCenter().post(QXCharacterElementsChangedNotification,
                                                 element->characterUUID());
}

// Removes a department from this scene or from all scenes and rebuilds the list, as its elements
// and notes go from the table along with its header.
void DepartmentBreakdownViewController::stripDepartmentWantsToDeleteStripDepartmentForCellView(int row)
{
    if (!validRow(row, RowKind::Department) || shotBreakdown())
        return;
    const auto department = model_->rows().at(row).department;
    if (!production_->canDeleteStripDepartment(*department))
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("deleteDepartment"), localized(QStringLiteral("Delete Scene Department")),
        localized(QStringLiteral(
            "Are you sure you want to remove this department from this scene?\n\nAnd, would you "
            "like to remove it from every scene?")),
        localized(QStringLiteral("Cancel")), localized(QStringLiteral("This Scene")),
        localized(QStringLiteral("All Scenes")));
    // The buttons count from 1: Cancel is 1, This Scene 2 and All Scenes 3. Testing for the two
    // deleting answers makes every other value a cancel.
    if (answer != 2 && answer != 3)
        return;
    // Characters whose elements go with the department are told.
    QStringList characters;
    // Gathered before the deletion, since afterwards refreshView builds rows in which these
    // elements no longer appear. Each character is taken once, however many elements are tied to
    // it.
    for (const Row &r : std::as_const(model_->rows()))
        if (r.kind == RowKind::Element && r.entry.stripDepartmentUUID == department->stripDepartmentUUID() &&
            !r.entry.characterUUID.isEmpty() && !characters.contains(r.entry.characterUUID))
            characters.append(r.entry.characterUUID);
    if (answer == 2) {
        production_->deleteStripDepartmentforUUIDWithDeleteGroupUUID(department->stripDepartmentUUID(),
                                                                     stringWithUUID());
    } else {
        const auto user = production_->currentUser();
        // The current user's department goes along with the request; without a current user it is
        // an empty string.
        production_->deleteStripDepartmentUUIDFromAllScenesWithDepartmentOwnerUUIDWithDeleteGroupUUID(
            department->stripDepartmentUUID(), user ? user->departmentUUID() : QString(), stringWithUUID());
    }
    refreshView();
    // Told only after the deletion and the rebuild, so that observers read the breakdown as it is
    // now.
    for (const QString &character : std::as_const(characters))
        NotificationCenter::defaultCenter().post(QXCharacterElementsChangedNotification, character);
}

// ---- notes ----

bool DepartmentBreakdownViewController::mayEditNote(const Note &note) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && !note.noteOwnerUUID().isEmpty() && note.noteOwnerUUID() == user->participantUUID();
}

// Wider than mayEditNote: the owner of the file may delete notes of others, though not change
// their text.
bool DepartmentBreakdownViewController::mayDeleteNote(const Note &note) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && (user->fileOwnerFlag() || note.noteOwnerUUID() == user->participantUUID());
}

// Gives -1 when the note has no row. Callers use it after a change to find the note again, as
// earlier row numbers may have shifted.
int DepartmentBreakdownViewController::rowOfNoteUUID(const QString &noteUUID) const
{
    for (int row = 0; row < model_->rows().size(); ++row)
        if (model_->rows().at(row).kind == RowKind::Note &&
            model_->rows().at(row).note->noteUUID() == noteUUID)
            return row;
    return -1;
}

// Opens the sheet for a given note, or for a new one when note is null. editingNote_ remembers
// which, and addEditNoteViewWantsToSave chooses its branch by it.
void DepartmentBreakdownViewController::openNoteEditor(const std::shared_ptr<Note> &note)
{
    // One editor at a time: a second one would overwrite editingNote_ while the first still relies
    // on it.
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

// The department is kept as a record and not as a row number, since the sheet stays open while the
// table may change. The note is tied to it on saving.
void DepartmentBreakdownViewController::stripDepartmentWantsToAddNote(int row)
{
    if (!validRow(row, RowKind::Department) || shotBreakdown())
        return;
    addingNoteForStripDepartment_ = model_->rows().at(row).department;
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
    // The row is searched for by UUID after the deletion, and a note that is no longer shown needs
    // no further work here.
    const int at = rowOfNoteUUID(note->noteUUID());
    if (at >= 0) {
        RecordList<Note> removed{model_->rows().at(at).note};
        production_->releaseNotesAlsoDeleting(removed, false);
        removeRow(at);
    }
}

void DepartmentBreakdownViewController::addEditNoteViewWantsToCancel(AddEditNoteViewController *editor)
{
    editingNote_.reset();
    editor->dismiss();
    // deleteLater and not delete, because this is called by the editor itself, whose code still
    // runs after the return.
    editor->deleteLater();
}

// Stores either an edited note or a new one. The editor's values are read first, as finish
// dismisses it; each way out calls finish once.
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
            // The note is fetched anew and the right tested again, since the note could have been
            // deleted or changed while the sheet was open.
            const auto note = production_->getNoteForUUID(noteUUID);
            if (!note || !mayEditNote(*note))
                return;
            note->setNote(text);
            note->setTextColor(color);
            note->setPrivateFlag(isPrivate);
            note->save();
        });
        if (const int row = rowOfNoteUUID(noteUUID); row >= 0) {
            model_->rows()[row].text = text;
            model_->setText(row, text);
            resizeRow(row);
        }
        return finish();
    }
    // Without a department there is nothing to tie a new note to, so the sheet just closes.
    const auto department = addingNoteForStripDepartment_;
    if (!department)
        return finish();
    const auto user = production_->currentUser();
    auto note = std::make_shared<Note>();
    // The note, its script parts and their ranges are written in one transaction with the commit
    // at the end, so they are stored together. With two selected parts holding one and two ranges,
    // this writes one note, two parts and three ranges.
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
                // The note's UUID stands where a strip's would: this is what ties the script part
                // to the note, and it is why the note is inserted first.
                part->setStripUUID(note->noteUUID());
                part->insertIntoDatabase(production_->database(), true);
                for (const auto &range : std::as_const(selected->scriptPartSelections)) {
                    auto selection = std::make_shared<StripScriptPartSelection>();
                    selection->setProductionUUID(production_->productionUUID());
                    // Each range points to the copy of the part made for the note, not to the part
                    // selected in the script view.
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
    // A new note gets its place among the rows from a full rebuild, and only then can its row be
    // found and scrolled to.
    refreshView();
    if (const int row = rowOfNoteUUID(note->noteUUID()); row >= 0)
        tvDepartmentElements->scrollTo(model_->index(row, 0));
}

// ---- departments added and copied ----

void DepartmentBreakdownViewController::selectDepartments(QObject *)
{
    // selectDepartments_ is tested so that a second click does not open another sheet over the
    // first.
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
    // Copied before the picker is dismissed, since the list is passed by reference and may belong
    // to the picker.
    const RecordList<Department> chosen = departments;
    picker->dismiss();
    picker->deleteLater();
    // The right is tested again because it was last checked when the sheet opened.
    if (!scene_ || chosen.isEmpty() || !canManageScene())
        return;
    // Each new department follows the highest of the scene's order, so none repeats another's.
    RecordList<StripDepartment> added;
    guarded(QStringLiteral("selectDepartmentsView:selectedDepartments:"), [&] {
        Transaction transaction(production_->database());
        // With a highest order of 4 the next one is 5. A chosen department that the scene already
        // has is skipped and uses up no number: for A, B and C with B present, A gets 5 and C gets
        // 6.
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
            appendHeld(added, sceneDepartment);
        }
        transaction.commit();
    });
    // The new headers stay at the end of the departments until the next rebuild.
    int at = 0;
    for (int row = 0; row < model_->rows().size(); ++row)
        if (model_->rows().at(row).kind == RowKind::CharactersDivider) {
            at = row;
            break;
        }
    for (const auto &sceneDepartment : std::as_const(added)) {
        Row header;
        header.kind = RowKind::Department;
        header.department = sceneDepartment;
        insertRow(at, std::move(header));
        // Moving past each new header keeps the order in which the departments were chosen. With
        // the divider at row 7, two headers land at 7 and 8 and the divider moves to 9.
        ++at;
    }
}

// Opens the picker for the scene to copy from. It is given this scene's UUID and allows one
// choice, as selectScenesViewWantsToSaveScenes uses only the first scene of the answer.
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
    // Read before the picker is dismissed. An empty choice gives an empty UUID, and the method
    // then ends without copying.
    const QString from = scenes.isEmpty() ? QString() : scenes.first()->sceneUUID();
    picker->dismiss();
    picker->deleteLater();
    if (!scene_ || from.isEmpty() || !canManageScene())
        return;
    production_->copyBreakdownToSceneUUIDFromSceneUUID(scene_->sceneUUID(), from);
    // Copying can bring any number of departments and elements, so the list is rebuilt rather than
    // patched.
    refreshView();
}

// ---- the element sheet ----

void DepartmentBreakdownViewController::editElementViewWantsToCancel(EditElementViewController *sheet)
{
    sheet->endSheet();
}

// Saves the two records behind the sheet: the element with its title and description, and its use
// in the scene with notes and character. Afterwards it brings the rows up to date and tells the
// other windows.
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
            // Compared before setTitle, as the old title is gone afterwards. Other windows are
            // told of a title only when it really changed.
            if (element->title() != sheet->tfTitle->text())
                retitled = element;
            element->setTitle(sheet->tfTitle->text());
            element->setDescription(sheet->tfDescription->text());
            element->save();
        }
        // Read before setCharacterUUID so that the character who loses the element can be told as
        // well.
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
        // Moving an element from Anna to Ben tells both, taking it from Anna tells Anna, and
        // leaving it with Anna tells her once. She is told even then, because the title or notes
        // may have changed.
        for (const QString &character : {before, after})
            if (!character.isEmpty() && !characters.contains(character))
                characters.append(character);
    });
    sheet->endSheet();
    if (!stored)
        return;
    // The cached title is dropped first, or labelsOf below would give the row its old title again.
    model_->rowTexts().forgetElement(sceneElement->elementUUID());
    RowRights rights;
    const QString uuid = sceneElement->stripDepartmentElementUUID();
    for (int i = 0; i < model_->rows().size(); ++i) {
        if (model_->rows().at(i).kind != RowKind::Element ||
            model_->rows().at(i).entry.stripDepartmentElementUUID != uuid)
            continue;
        // Each step builds on the one before: the entry is copied from the saved record, the
        // labels come from the entry, configureRow lays the cell out with them, and only then are
        // the text and the new height known.
        model_->rows()[i].entry = Entry::of(*sceneElement);
        model_->rows()[i].labels = model_->labelsOf(model_->rows().at(i).entry);
        configureRow(i, rights);
        model_->setText(i, model_->rows().at(i).text);
        resizeRow(i);
    }
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Posted after the commit and after this table is up to date, so an observer that reads the
    // records or looks at the rows finds the new values.
    if (retitled)
        center.post(QXElementTitleChangedNotification, retitled);
    for (const QString &character : std::as_const(characters))
        center.post(QXCharacterElementsChangedNotification, character);
}

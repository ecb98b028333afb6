#include "breakdown/DepartmentBreakdownViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "scenes/SceneScriptViewController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {

// The whole number a text begins with (-1 for none) and what follows it.
std::pair<qint64, QString> leadingNumber(const QString &text)
{
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return {digits ? text.left(digits).toLongLong() : -1, text.mid(digits)};
}

// Rows under a header are indented, every line of them.
QString shownText(const DepartmentBreakdownViewController::Row &row)
{
    using Kind = DepartmentBreakdownViewController::RowKind;
    if (row.kind != Kind::Element && row.kind != Kind::Character && row.kind != Kind::CharacterDepartment &&
        row.kind != Kind::Note)
        return row.text;
    QString text = QStringLiteral("    ") + row.text;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
}
} // namespace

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
}

DepartmentBreakdownViewController::~DepartmentBreakdownViewController()
{
    cleanHouse();
}

QWidget *DepartmentBreakdownViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("DepartmentBreakdown"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    cmdCopyFromScene = new QPushButton(localized(QStringLiteral("Copy From Scene")), view);
    cmdCopyFromScene->setObjectName(QStringLiteral("cmdCopyFromScene"));
    cmdAddDepartment = new QPushButton(localized(QStringLiteral("Add Department")), view);
    cmdAddDepartment->setObjectName(QStringLiteral("cmdAddDepartment"));
    // Copying a breakdown and adding departments belong to the breakdown window; not offered here yet.
    cmdCopyFromScene->setVisible(false);
    cmdAddDepartment->setVisible(false);
    buttons->addStretch();
    buttons->addWidget(cmdCopyFromScene);
    buttons->addWidget(cmdAddDepartment);
    layout->addLayout(buttons);
    tvDepartmentElements = new QTableView(view);
    tvDepartmentElements->setObjectName(QStringLiteral("tvDepartmentElements"));
    model_ = new QStandardItemModel(this);
    tvDepartmentElements->setModel(model_);
    tvDepartmentElements->horizontalHeader()->setVisible(false);
    tvDepartmentElements->horizontalHeader()->setStretchLastSection(true);
    tvDepartmentElements->verticalHeader()->setVisible(false);
    tvDepartmentElements->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDepartmentElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvDepartmentElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDepartmentElements->setShowGrid(false);
    layout->addWidget(tvDepartmentElements, 1);
    connect(tvDepartmentElements, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("editSomething:"), [&] { editSomething(index.row()); });
    });
    connect(tvDepartmentElements->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                guarded(QStringLiteral("tableViewSelectionDidChange:"),
                        [&] { tableViewSelectionDidChange(current.row()); });
            });
    return view;
}

void DepartmentBreakdownViewController::setScene(const std::shared_ptr<Scene> &scene)
{
    cleanHouse();
    scene_ = scene;
    scenes_.clear();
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
    RecordList<StripDepartment> departments;
    RecordList<StripDepartmentElement> elements;
    RecordList<Note> notes;
    RecordList<CharacterInScene> characters;
    for (const Row &row : std::as_const(rows_)) {
        if (row.kind == RowKind::Department && row.department)
            departments.append(row.department);
        else if (row.kind == RowKind::Element && row.element)
            elements.append(row.element);
        else if (row.kind == RowKind::Note && row.note)
            notes.append(row.note);
        else if (row.kind == RowKind::Character && row.character)
            characters.append(row.character);
        else if (row.kind == RowKind::CharacterDepartment)
            elements.append(row.elements);
    }
    rows_.clear();
    if (production_) {
        production_->releaseStripDepartmentsAlsoDeleting(departments, false);
        production_->releaseStripDepartmentElementsAlsoDeleting(elements, false);
        production_->releaseNotesAlsoDeleting(notes, false);
        production_->releaseCharacterInScenesAlsoDeleting(characters, false);
    }
    if (model_)
        reloadTable();
}

void DepartmentBreakdownViewController::sortByCharacterNumber(RecordList<CharacterInScene> &characters) const
{
    QHash<QString, QString> numbers;
    for (const auto &link : std::as_const(characters)) {
        const auto character = production_->getCharacterForUUID(link->characterUUID());
        numbers.insert(link->characterUUID(), character ? character->characterNumber() : QString());
    }
    std::stable_sort(characters.begin(), characters.end(), [&](const auto &a, const auto &b) {
        return characterNumberLess(numbers.value(a->characterUUID()), numbers.value(b->characterUUID()));
    });
}

QString DepartmentBreakdownViewController::elementRowText(const StripDepartmentElement &element) const
{
    QString text = elementTitle(element.elementUUID());
    if (!element.notes().isEmpty())
        text += QStringLiteral("\n") + element.notes();
    if (const auto character = production_->getCharacterForUUID(element.characterUUID()))
        text += QStringLiteral("\n") + character->characterName();
    return text;
}

QString DepartmentBreakdownViewController::elementTitle(const QString &elementUUID) const
{
    const auto element = production_ ? production_->getElementForUUID(elementUUID) : nullptr;
    return element ? element->title() : QString();
}

QString DepartmentBreakdownViewController::departmentTitle(const QString &departmentUUID) const
{
    const auto department = production_ ? production_->getDepartmentForUUID(departmentUUID) : nullptr;
    return department ? department->title() : QString();
}

void DepartmentBreakdownViewController::appendDepartmentRows(
    const std::shared_ptr<StripDepartment> &department, bool onlyWithContent)
{
    RecordList<StripDepartmentElement> elements;
    production_->retainStripDepartmentElementsForStripDepartmentUUID(elements,
                                                                     department->stripDepartmentUUID());
    std::stable_sort(elements.begin(), elements.end(), [this](const auto &a, const auto &b) {
        return elementTitle(a->elementUUID()).compare(elementTitle(b->elementUUID()), Qt::CaseInsensitive) <
               0;
    });
    RecordList<Note> notes;
    production_->retainNotesForEntityUUID(notes, department->stripDepartmentUUID());
    // Another user's private notes are not shown (the printed breakdowns keep the same rule).
    production_->removeNotesHiddenFromCurrentUser(notes);

    if (onlyWithContent && elements.isEmpty() && notes.isEmpty()) {
        RecordList<StripDepartment> unused{department};
        production_->releaseStripDepartmentsAlsoDeleting(unused, false);
        return;
    }
    Row header;
    header.kind = RowKind::Department;
    header.department = department;
    header.text = departmentTitle(department->departmentUUID());
    if (scenes_.size() > 1) {
        const auto scene = production_->getSceneForUUID(department->sceneUUID());
        header.text =
            QStringLiteral("%1 (Scene: %2)").arg(header.text, scene ? scene->sceneNumber() : QString());
    }
    rows_.append(header);
    for (const auto &element : std::as_const(elements)) {
        Row row;
        row.kind = RowKind::Element;
        row.element = element;
        row.text = elementRowText(*element);
        rows_.append(row);
    }
    if (!notes.isEmpty()) {
        Row notesHeader;
        notesHeader.kind = RowKind::NoteHeader;
        notesHeader.text = QStringLiteral("Notes");
        rows_.append(notesHeader);
        for (const auto &note : std::as_const(notes)) {
            Row row;
            row.kind = RowKind::Note;
            row.note = note;
            row.text = note->note();
            rows_.append(row);
        }
    }
}

void DepartmentBreakdownViewController::refreshView()
{
    cleanHouse();
    if (!scene_)
        return;
    if (!production_)
        throw std::runtime_error("The breakdown of a scene has no production.");
    RecordList<StripDepartment> departments;
    production_->retainStripDepartmentsForSceneUUID(departments, scene_->sceneUUID());
    for (const auto &department : std::as_const(departments))
        appendDepartmentRows(department, false);

    Row divider;
    divider.kind = RowKind::CharactersDivider;
    divider.text = localized(QStringLiteral("Characters"));
    rows_.append(divider);
    RecordList<CharacterInScene> characters;
    production_->retainCharacterInScenesForSceneUUID(characters, scene_->sceneUUID());
    sortByCharacterNumber(characters);
    for (const auto &link : std::as_const(characters)) {
        Row row;
        row.kind = RowKind::Character;
        row.character = link;
        const auto character = production_->getCharacterForUUID(link->characterUUID());
        row.text = character ? character->characterNumberName() : QString();
        rows_.append(row);
    }
    reloadTable();
}

void DepartmentBreakdownViewController::refreshViewForScenes()
{
    cleanHouse();
    if (scenes_.isEmpty())
        return;
    if (!production_)
        throw std::runtime_error("The breakdown of a shot has no production.");
    Row title;
    title.kind = RowKind::ChronologyTitle;
    title.text = localized(QStringLiteral("Scene Chronology"));
    rows_.append(title);
    RecordList<StripDepartment> departments;
    for (const auto &scene : std::as_const(scenes_)) {
        RecordList<StripDepartment> ofScene;
        production_->retainStripDepartmentsForSceneUUID(ofScene, scene->sceneUUID());
        departments.append(ofScene);
        Row row;
        row.kind = RowKind::Scene;
        row.scene = scene;
        row.text = scene->sceneNumber() + QStringLiteral("  ") + scene->sceneHeading();
        rows_.append(row);
    }
    Row divider;
    divider.kind = RowKind::CharactersDivider;
    divider.text = localized(QStringLiteral("Characters"));
    rows_.append(divider);

    RecordList<CharacterInScene> characters;
    for (const auto &scene : std::as_const(scenes_))
        production_->retainCharacterInScenesForSceneUUID(characters, scene->sceneUUID());
    sortByCharacterNumber(characters);
    for (const auto &link : std::as_const(characters)) {
        Row row;
        row.kind = RowKind::Character;
        row.character = link;
        const auto character = production_->getCharacterForUUID(link->characterUUID());
        row.text = character ? character->characterNumberName() : QString();
        if (scenes_.size() > 1) {
            const auto scene = production_->getSceneForUUID(link->sceneUUID());
            row.text = QStringLiteral("%1 (%2)").arg(row.text, scene ? scene->sceneNumber() : QString());
        }
        rows_.append(row);
        // The scene elements tied to the character: one row per department, each title listed once; a
        // character met again in a later scene adds to the rows made under its first.
        for (const auto &department : std::as_const(departments)) {
            RecordList<StripDepartmentElement> all;
            production_->retainStripDepartmentElementsForStripDepartmentUUID(
                all, department->stripDepartmentUUID());
            RecordList<StripDepartmentElement> tied;
            RecordList<StripDepartmentElement> others;
            for (const auto &element : std::as_const(all))
                (element->characterUUID() == link->characterUUID() ? tied : others).append(element);
            production_->releaseStripDepartmentElementsAlsoDeleting(others, false);
            if (tied.isEmpty())
                continue;
            std::stable_sort(tied.begin(), tied.end(), [this](const auto &a, const auto &b) {
                return elementTitle(a->elementUUID())
                           .compare(elementTitle(b->elementUUID()), Qt::CaseInsensitive) < 0;
            });
            Row *existing = nullptr;
            for (Row &r : rows_)
                if (r.kind == RowKind::CharacterDepartment &&
                    r.departmentUUID == department->departmentUUID() &&
                    r.characterUUID == link->characterUUID())
                    existing = &r;
            if (existing) {
                for (const auto &element : std::as_const(tied)) {
                    existing->elements.append(element);
                    const QString elementText = elementTitle(element->elementUUID());
                    if (!elementText.isEmpty() && !existing->text.contains(elementText))
                        existing->text += QStringLiteral(", ") + elementText;
                }
                continue;
            }
            Row row;
            row.kind = RowKind::CharacterDepartment;
            row.departmentUUID = department->departmentUUID();
            row.characterUUID = link->characterUUID();
            row.department = department;
            row.elements = tied;
            QStringList titles;
            for (const auto &element : std::as_const(tied))
                titles.append(elementTitle(element->elementUUID()));
            row.text = departmentTitle(department->departmentUUID()) + QStringLiteral(": ") +
                       titles.join(QStringLiteral(", "));
            rows_.append(row);
        }
    }
    for (const auto &department : std::as_const(departments))
        appendDepartmentRows(department, true);
    reloadTable();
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

void DepartmentBreakdownViewController::reloadTable()
{
    view();
    model_->clear();
    model_->setColumnCount(1);
    const bool shot = shotBreakdown();
    for (int i = 0; i < rows_.size(); ++i) {
        const Row &row = rows_.at(i);
        auto *item = new QStandardItem(row.text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (shouldSelectRow(i))
            flags |= Qt::ItemIsSelectable;
        item->setFlags(flags);
        if (isGroupRow(i)) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setForeground(Qt::white);
            item->setBackground(QColor(0x2f, 0x6f, 0xb5));
        } else if (row.kind == RowKind::NoteHeader) {
            item->setBackground(QColor(247, 247, 247));
        } else {
            item->setText(shownText(row));
        }
        model_->appendRow(item);
    }
    tvDepartmentElements->resizeRowsToContents();
    // A header offers adding an element, the divider adding a character; a shot's breakdown offers neither.
    if (shot)
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        const RowKind kind = rows_.at(i).kind;
        if (kind != RowKind::Department && kind != RowKind::CharactersDivider && kind != RowKind::Character)
            continue;
        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 4, 0);
        layout->addStretch();
        auto *add =
            new QPushButton(kind == RowKind::Character ? QStringLiteral("-") : QStringLiteral("+"), cell);
        add->setObjectName(kind == RowKind::Department  ? QStringLiteral("cmdAddElement")
                           : kind == RowKind::Character ? QStringLiteral("cmdDelete")
                                                        : QStringLiteral("cmdAdd"));
        add->setToolTip(kind == RowKind::Department
                            ? localized(QStringLiteral("Add an element."))
                            : localized(QStringLiteral("Add a character to the strip.")));
        add->setFixedWidth(28);
        layout->addWidget(add);
        connect(add, &QPushButton::clicked, this, [this, i, kind] {
            guarded(QStringLiteral("add"), [&] {
                if (kind == RowKind::Department)
                    addElementForRow(i);
                else if (kind == RowKind::Character)
                    removeCharacterAtRow(i);
                else
                    addCharacter();
            });
        });
        tvDepartmentElements->setIndexWidget(model_->index(i, 0), cell);
    }
}

QPushButton *DepartmentBreakdownViewController::buttonOfRow(int row) const
{
    QWidget *cell = tvDepartmentElements->indexWidget(model_->index(row, 0));
    return cell ? cell->findChild<QPushButton *>() : nullptr;
}

void DepartmentBreakdownViewController::tableViewSelectionDidChange(int row)
{
    if (!shouldSelectRow(row) || !sceneScriptView_)
        return;
    const Row &selected = rows_.at(row);
    switch (selected.kind) {
    case RowKind::Note:
        sceneScriptView_->highlightForEntityUUID(selected.note->noteUUID());
        break;
    case RowKind::Element:
        sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(selected.element,
                                                                                           true);
        break;
    case RowKind::CharacterDepartment:
        for (int i = 0; i < selected.elements.size(); ++i)
            sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
                selected.elements.at(i), i == 0);
        break;
    case RowKind::Department: {
        bool first = true;
        for (const Row &r : std::as_const(rows_))
            if (r.kind == RowKind::Element &&
                r.element->stripDepartmentUUID() == selected.department->stripDepartmentUUID()) {
                sceneScriptView_->highlightTextForStripDepartmentElementClearOtherHightlightsFirst(r.element,
                                                                                                   first);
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
    if (row < 0 || row >= rows_.size() || shotBreakdown())
        return;
    if (rows_.at(row).kind == RowKind::Element && delegate_)
        delegate_->departmentBreakdownViewWantsToEditElement(this, rows_.at(row).element);
}

void DepartmentBreakdownViewController::addElementForRow(int row)
{
    if (row < 0 || row >= rows_.size() || rows_.at(row).kind != RowKind::Department || !delegate_)
        return;
    delegate_->departmentBreakdownViewWantsToAddElementForStripDepartment(this, rows_.at(row).department);
}

void DepartmentBreakdownViewController::addCharacter()
{
    if (delegate_ && !shotBreakdown())
        delegate_->departmentBreakdownViewWantsToAddCharacter(this);
}

void DepartmentBreakdownViewController::removeCharacterAtRow(int row)
{
    if (row < 0 || row >= rows_.size() || rows_.at(row).kind != RowKind::Character || shotBreakdown())
        return;
    const auto link = rows_.at(row).character;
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
    rows_.removeAt(row);
    reloadTable();
    NotificationCenter::defaultCenter().post(QXCharacterInSceneChangedNotification, link->characterUUID());
}

void DepartmentBreakdownViewController::editElementViewWantsToCancel(EditElementViewController *sheet)
{
    sheet->endSheet();
}

void DepartmentBreakdownViewController::editElementViewWantsToSave(EditElementViewController *sheet)
{
    const auto sceneElement = sheet->stripDepartmentElement();
    const bool stored = guarded(QStringLiteral("editElementViewWantsToSave:"), [&] {
        if (!sceneElement)
            return;
        Transaction transaction(production_->database());
        if (const auto element = production_->getElementForUUID(sceneElement->elementUUID())) {
            element->setTitle(sheet->tfTitle->text());
            element->setDescription(sheet->tfDescription->text());
            element->save();
        }
        sceneElement->setNotes(sheet->tfNotes->text());
        const auto character = sheet->selectedCharacter();
        sceneElement->setCharacterUUID(character ? character->characterUUID() : QString());
        sceneElement->save();
        transaction.commit();
    });
    sheet->endSheet();
    if (!stored)
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        Row &row = rows_[i];
        if (row.kind != RowKind::Element || row.element != sceneElement)
            continue;
        row.text = elementRowText(*sceneElement);
        model_->item(i)->setText(shownText(row));
        tvDepartmentElements->resizeRowToContents(i);
    }
}

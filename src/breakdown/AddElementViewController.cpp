#include "breakdown/AddElementViewController.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kSaveAsOne = QStringLiteral("KORVANESaveMultipleItemsAsOneElement");

QListWidgetItem *checkItem(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}
} // namespace

AddElementViewController::AddElementViewController(QObject *parent)
    : ViewController(QStringLiteral("addElementViewController"), parent)
{
}

AddElementViewController::~AddElementViewController()
{
    if (production_) {
        production_->releaseElementsAlsoDeleting(elements_, false);
        production_->releaseCharactersAlsoDeleting(characters_, false);
    }
}

QWidget *AddElementViewController::loadView()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(nibName());
    dialog->setWindowTitle(localized(QStringLiteral("Add Element")));
    auto *layout = new QVBoxLayout(dialog);
    auto *lists = new QHBoxLayout;
    tvDepartments = new QListWidget(dialog);
    tvDepartments->setObjectName(QStringLiteral("tvDepartments"));
    auto *elementColumn = new QVBoxLayout;
    tfSearchElement = new QLineEdit(dialog);
    tfSearchElement->setObjectName(QStringLiteral("tfSearchElement"));
    tfSearchElement->setPlaceholderText(localized(QStringLiteral("Search")));
    tvElements = new QListWidget(dialog);
    tvElements->setObjectName(QStringLiteral("tvElements"));
    elementColumn->addWidget(tfSearchElement);
    elementColumn->addWidget(tvElements, 1);
    tvCharacters = new QListWidget(dialog);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    lists->addWidget(tvDepartments);
    lists->addLayout(elementColumn);
    lists->addWidget(tvCharacters);
    layout->addLayout(lists, 1);
    auto *form = new QFormLayout;
    tfScriptText = new QLineEdit(dialog);
    tfScriptText->setObjectName(QStringLiteral("tfScriptText"));
    tfScriptText->setReadOnly(true);
    tfElement = new QLineEdit(dialog);
    tfElement->setObjectName(QStringLiteral("tfElement"));
    tfElementDescription = new QLineEdit(dialog);
    tfElementDescription->setObjectName(QStringLiteral("tfElementDescription"));
    tfNotes = new QLineEdit(dialog);
    tfNotes->setObjectName(QStringLiteral("tfNotes"));
    chkSaveAsOneElement = new QCheckBox(localized(QStringLiteral("Save as one element")), dialog);
    chkSaveAsOneElement->setObjectName(QStringLiteral("chkSaveAsOneElement"));
    form->addRow(localized(QStringLiteral("Script Text")), tfScriptText);
    form->addRow(localized(QStringLiteral("Element")), tfElement);
    form->addRow(QString(), chkSaveAsOneElement);
    form->addRow(localized(QStringLiteral("Description")), tfElementDescription);
    form->addRow(localized(QStringLiteral("Notes")), tfNotes);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    connect(chkSaveAsOneElement, &QCheckBox::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("Add Element, saveAsOneElementChanged:"),
                        [this] { saveAsOneElementChanged(chkSaveAsOneElement); });
    });
    connect(tvDepartments, &QListWidget::itemChanged, this, [this] {
        Alerts::guarded(QStringLiteral("Add Element, affectedDepartmentChanged:"),
                        [this] { refreshElements(); });
    });
    connect(tfSearchElement, &QLineEdit::textChanged, this, [this] {
        Alerts::guarded(QStringLiteral("Add Element, controlTextDidChange:"), [this] { refreshElements(); });
    });
    sheet_ = dialog;
    return dialog;
}

void AddElementViewController::fill()
{
    view();
    if (!production_ || !scene_)
        return;
    const QSignalBlocker blockDepartments(tvDepartments);
    chkSaveAsOneElement->setChecked(production_->settingValueForKey(kSaveAsOne) == QLatin1String("Y"));
    RecordList<StripDepartment> sceneDepartments;
    production_->retainStripDepartmentsForSceneUUID(sceneDepartments, scene_->sceneUUID());
    departments_.clear();
    for (const auto &sceneDepartment : std::as_const(sceneDepartments))
        if (const auto department = production_->getDepartmentForUUID(sceneDepartment->departmentUUID());
            department && !departments_.contains(department))
            departments_.append(department);
    production_->releaseStripDepartmentsAlsoDeleting(sceneDepartments, false);
    std::stable_sort(departments_.begin(), departments_.end(), [](const auto &a, const auto &b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    tvDepartments->clear();
    const QString startDepartment = stripDepartment_ ? stripDepartment_->departmentUUID() : QString();
    bool ticked = false;
    for (const auto &department : std::as_const(departments_)) {
        QListWidgetItem *item = checkItem(tvDepartments, department->title());
        if (!ticked && department->departmentUUID() == startDepartment) {
            item->setCheckState(Qt::Checked);
            tvDepartments->scrollToItem(item);
            ticked = true;
        }
    }
    refreshElements();

    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
    production_->releaseCharactersAlsoDeleting(characters_, false);
    characters_.clear();
    for (const auto &link : std::as_const(links))
        if (const auto character = production_->getCharacterForUUID(link->characterUUID());
            character && !characters_.contains(character)) {
            character->setUserCount(character->userCount() + 1);
            characters_.append(character);
        }
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    std::stable_sort(characters_.begin(), characters_.end(), [&](const auto &a, const auto &b) {
        return DepartmentBreakdownViewController::characterNumberLess(a->characterNumber(),
                                                                      b->characterNumber());
    });
    tvCharacters->clear();
    for (const auto &character : std::as_const(characters_))
        checkItem(tvCharacters, character->characterNumberName());
    proposeTitleFromSelectedText();
}

QList<int> AddElementViewController::tickedRows(QListWidget *list) const
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows.append(i);
    return rows;
}

void AddElementViewController::refreshElements()
{
    if (!production_)
        return;
    QStringList tickedUUIDs;
    for (int row : tickedRows(tvElements))
        if (const auto &element = elementRows_.value(row))
            tickedUUIDs.append(element->elementUUID());
    production_->releaseElementsAlsoDeleting(elements_, false);
    elements_.clear();
    elementRows_.clear();
    tvElements->clear();
    elementRows_.append(nullptr);
    auto *header =
        new QListWidgetItem(localized(QStringLiteral("Selected Department(s) Elements")), tvElements);
    header->setFlags(Qt::ItemIsEnabled);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    const QString search = tfSearchElement->text();
    for (int row : tickedRows(tvDepartments)) {
        RecordList<Element> ofDepartment;
        production_->retainElementsForDepartmentUUID(ofDepartment, departments_.at(row)->departmentUUID());
        for (const auto &element : std::as_const(ofDepartment)) {
            if (!search.isEmpty() && !element->title().contains(search, Qt::CaseInsensitive))
                continue;
            elementRows_.append(element);
            QListWidgetItem *item = checkItem(tvElements, element->title());
            if (tickedUUIDs.contains(element->elementUUID()))
                item->setCheckState(Qt::Checked);
        }
        elements_.append(ofDepartment);
    }
}

std::shared_ptr<Element> AddElementViewController::elementForElementTitle(const QString &title) const
{
    for (const auto &element : elementRows_)
        if (element && element->title().compare(title, Qt::CaseInsensitive) == 0)
            return element;
    return nullptr;
}

void AddElementViewController::tickElementRow(int row)
{
    if (QListWidgetItem *item = tvElements->item(row)) {
        item->setCheckState(Qt::Checked);
        tvElements->scrollToItem(item);
    }
}

void AddElementViewController::proposeTitleFromSelectedText()
{
    // Each selection's words with their first letters upper-cased, the selections joined by ",".
    QString combined;
    for (const auto &part : std::as_const(elementScriptParts_)) {
        QString words;
        for (const QString &piece : part->selectedText().split(QLatin1Char(' '))) {
            if (piece.trimmed().isEmpty())
                continue;
            if (!words.isEmpty())
                words += QLatin1Char(' ');
            words += piece.left(1).toUpper() + piece.mid(1);
        }
        if (!combined.isEmpty())
            combined += QLatin1Char(',');
        combined += words;
    }
    const auto trimCommas = [](QString text) {
        text = text.trimmed();
        while (text.startsWith(QLatin1Char(',')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(',')))
            text.chop(1);
        return text;
    };
    const QString key = trimCommas(combined);
    if (key.isEmpty())
        return;
    tfScriptText->setText(combined);
    if (const auto element = elementForElementTitle(combined)) {
        tickElementRow(int(elementRows_.indexOf(element)));
        tfElementDescription->setText(element->description());
        return;
    }
    const QStringList pieces = key.split(QLatin1Char(','));
    if (pieces.size() < 2) {
        tfElement->setText(key);
        return;
    }
    QString rest;
    for (const QString &piece : pieces) {
        bool matched = false;
        for (int row = 0; row < elementRows_.size() && !matched; ++row)
            if (elementRows_.at(row) && elementRows_.at(row)->title().toUpper() == piece.toUpper()) {
                tickElementRow(row);
                matched = true;
            }
        if (!matched)
            rest += piece + QLatin1Char(',');
    }
    tfElement->setText(trimCommas(rest));
}

void AddElementViewController::presentAsSheet(QWidget *parent, std::function<void()> ended)
{
    fill();
    ModalRunner::current().beginDialogSheet(sheet_, parent, nibName(), std::move(ended));
}

void AddElementViewController::endSheet()
{
    if (sheet_ && sheet_->isVisible())
        sheet_->done(0);
}

void AddElementViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->addElementViewDidCancel(this);
}

void AddElementViewController::saveAsOneElementChanged(QObject *)
{
    if (production_ && scene_)
        production_->setSettingValueForKey(
            chkSaveAsOneElement->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), kSaveAsOne);
}

void AddElementViewController::placeElement(const std::shared_ptr<StripDepartment> &department,
                                            const QString &elementUUID, const QString &characterUUID,
                                            const QString &notes)
{
    RecordList<StripDepartmentElement> held;
    production_->retainStripDepartmentElementsForStripDepartmentUUID(held, department->stripDepartmentUUID());
    const bool present = std::any_of(held.begin(), held.end(), [&](const auto &e) {
        return e->elementUUID() == elementUUID && e->characterUUID() == characterUUID;
    });
    production_->releaseStripDepartmentElementsAlsoDeleting(held, false);
    if (present)
        return;
    auto placed = std::make_shared<StripDepartmentElement>();
    placed->setProductionUUID(production_->productionUUID());
    placed->setStripDepartmentUUID(department->stripDepartmentUUID());
    placed->setSceneUUID(scene_->sceneUUID());
    placed->setElementUUID(elementUUID);
    placed->setCharacterUUID(characterUUID);
    placed->setNotes(notes);
    placed->insertIntoDatabase(production_->database(), true);
}

void AddElementViewController::save(QObject *)
{
    if (!production_ || !scene_)
        return;
    // Typing in progress is handed over first.
    if (QWidget *focus = sheet_->focusWidget())
        focus->clearFocus();
    const QList<int> departmentRows = tickedRows(tvDepartments);
    if (departmentRows.isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Save Element"),
                            QStringLiteral("Please select at least one department."));
        return;
    }
    if (tickedRows(tvElements).isEmpty() && tfElement->text().trimmed().isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Save Element"), QStringLiteral("Please enter the element."));
        return;
    }
    const bool asOne = production_->settingValueForKey(kSaveAsOne) == QLatin1String("Y");
    // Typed titles that are listed tick their elements instead of making new ones.
    if (!tfElement->text().isEmpty()) {
        if (asOne) {
            for (int row = 0; row < elementRows_.size(); ++row)
                if (elementRows_.at(row) &&
                    elementRows_.at(row)->title().toLower() == tfElement->text().toLower()) {
                    tickElementRow(row);
                    tfElement->clear();
                }
        } else {
            QStringList unmatched;
            for (const QString &piece : tfElement->text().split(QLatin1Char(','))) {
                if (piece.trimmed().isEmpty())
                    continue;
                bool matched = false;
                for (int row = 0; row < elementRows_.size(); ++row)
                    if (elementRows_.at(row) && elementRows_.at(row)->title() == piece) {
                        tickElementRow(row);
                        matched = true;
                    }
                if (!matched)
                    unmatched.append(piece);
            }
            tfElement->setText(unmatched.join(QLatin1Char(',')));
        }
    }

    // The ticked departments as the scene's own departments, and the ticked characters (none: "").
    RecordList<StripDepartment> sceneDepartments;
    production_->retainStripDepartmentsForSceneUUID(sceneDepartments, scene_->sceneUUID());
    RecordList<StripDepartment> targets;
    for (int row : departmentRows)
        for (const auto &sceneDepartment : std::as_const(sceneDepartments))
            if (sceneDepartment->departmentUUID() == departments_.at(row)->departmentUUID()) {
                targets.append(sceneDepartment);
                break;
            }
    QStringList characterUUIDs;
    for (int row : tickedRows(tvCharacters))
        characterUUIDs.append(characters_.at(row)->characterUUID());
    if (characterUUIDs.isEmpty())
        characterUUIDs.append(QString());
    const QString notes = tfNotes->text();
    const auto user = production_->currentUser();

    const bool stored = Alerts::guarded(QStringLiteral("Add Element, save:"), [&] {
        Transaction transaction(production_->database());
        for (int row : tickedRows(tvElements))
            if (const auto &element = elementRows_.value(row))
                for (const auto &department : std::as_const(targets))
                    for (const QString &characterUUID : std::as_const(characterUUIDs))
                        placeElement(department, element->elementUUID(), characterUUID, notes);
        const QStringList titles =
            tfElement->text().isEmpty()
                ? QStringList()
                : (asOne ? QStringList{tfElement->text()} : tfElement->text().split(QLatin1Char(',')));
        for (const QString &title : titles) {
            if (title.trimmed().isEmpty())
                continue;
            auto element = std::make_shared<Element>();
            element->setProductionUUID(production_->productionUUID());
            element->setElementOwnerUUID(user ? user->participantUUID() : QString());
            // The element belongs to the first ticked department, so that department lists it.
            element->setDepartmentUUID(departments_.at(departmentRows.first())->departmentUUID());
            element->setTitle(title.trimmed());
            element->setDescription(tfElementDescription->text());
            element->insertIntoDatabase(production_->database(), true);
            for (const auto &part : std::as_const(elementScriptParts_)) {
                auto link = std::make_shared<ElementScriptPart>();
                link->setProductionUUID(production_->productionUUID());
                link->setElementUUID(element->elementUUID());
                link->setScriptPartUUID(part->scriptPartUUID());
                link->setRangeLocation(part->rangeLocation());
                link->setRangeLength(part->rangeLength());
                link->setSelectedText(part->selectedText());
                link->insertIntoDatabase(production_->database(), true);
            }
            for (const auto &department : std::as_const(targets))
                for (const QString &characterUUID : std::as_const(characterUUIDs))
                    placeElement(department, element->elementUUID(), characterUUID, notes);
        }
        transaction.commit();
    });
    production_->releaseStripDepartmentsAlsoDeleting(sceneDepartments, false);
    if (stored && delegate_)
        delegate_->addElementViewDidSave(this);
}

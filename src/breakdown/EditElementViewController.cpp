/*
 * Builds and fills the modal form for one scene element: title, description, notes and an optional
 * character picked from those in the scene. Setting the element fills the fields, and user changes
 * to the character box are then tracked in selectedCharacter_ and characterChangedByUser_. Save
 * and cancel store nothing here; they are passed to the delegate, which reads the form and ends
 * the sheet. The character box and characters_ run in parallel, shifted by one for the empty first
 * entry, so they have to be rebuilt together.
 */
#include "breakdown/EditElementViewController.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

EditElementViewController::EditElementViewController(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

EditElementViewController::~EditElementViewController()
{
    // Balances the holds taken in fill() on the characters still listed.
    if (production_)
        production_->releaseCharactersAlsoDeleting(characters_, false);
}

QWidget *EditElementViewController::loadView()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(nibName());
    dialog->setWindowTitle(localized(QStringLiteral("Edit Element")));
    auto *layout = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    tfTitle = new QLineEdit(dialog);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    tfDescription = new QLineEdit(dialog);
    tfDescription->setObjectName(QStringLiteral("tfDescription"));
    tfNotes = new QLineEdit(dialog);
    tfNotes->setObjectName(QStringLiteral("tfNotes"));
    cmbCharacter = new QComboBox(dialog);
    cmbCharacter->setObjectName(QStringLiteral("cmbCharacter"));
    // A name can be typed: one that a character of the scene has exactly chooses it.
    cmbCharacter->setEditable(true);
    // Pressing Enter on a typed name must not add an item, or the box positions would no longer
    // match characters_.
    cmbCharacter->setInsertPolicy(QComboBox::NoInsert);
    cmbCharacter->setCompleter(nullptr);
    connect(cmbCharacter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!skipIt_)
            comboBoxSelectionDidChange(index);
    });
    connect(cmbCharacter, &QComboBox::editTextChanged, this, [this](const QString &typed) {
        if (skipIt_)
            return;
        const int index = indexOfItemWithStringValue(typed);
        // Moving the box to the match emits currentIndexChanged, and that handler records the
        // choice. When there is no match, or the match is already current, no such signal comes,
        // so the choice is recorded directly; an unknown name gives -1 and thus no character.
        if (index >= 0 && index != cmbCharacter->currentIndex())
            cmbCharacter->setCurrentIndex(index);
        else
            comboBoxSelectionDidChange(index);
    });
    form->addRow(localized(QStringLiteral("Title")), tfTitle);
    form->addRow(localized(QStringLiteral("Description")), tfDescription);
    form->addRow(localized(QStringLiteral("Notes")), tfNotes);
    form->addRow(localized(QStringLiteral("Character")), cmbCharacter);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    sheet_ = dialog;
    return dialog;
}

void EditElementViewController::setStripDepartmentElement(
    const std::shared_ptr<StripDepartmentElement> &element)
{
    // The production and scene are read as they stand at this call: without a production the title
    // and description stay blank, and without either one the box lists no characters.
    element_ = element;
    fill();
}

void EditElementViewController::fill()
{
    // Creates the widgets on first use; the fields below are null until then.
    view();
    // The previous fill's holds go back before the list is cleared, since afterwards nothing would
    // remember which records to release.
    if (production_)
        production_->releaseCharactersAlsoDeleting(characters_, false);
    characters_.clear();
    selectedCharacter_.reset();
    characterChangedByUser_ = false;
    // Title and description come from the element looked up by UUID, while the notes belong to the
    // scene's own entry for it.
    const auto element =
        element_ && production_ ? production_->getElementForUUID(element_->elementUUID()) : nullptr;
    tfTitle->setText(element ? element->title() : QString());
    tfDescription->setText(element ? element->description() : QString());
    tfNotes->setText(element_ ? element_->notes() : QString());
    // The scene's characters by number, after an empty first entry.
    skipIt_ = true;
    // Clearing, adding and selecting all emit the box's signals; skipIt_ keeps them from counting
    // as a user's change.
    cmbCharacter->clear();
    cmbCharacter->addItem(QString());
    if (production_ && scene_) {
        RecordList<CharacterInScene> links;
        production_->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
        for (const auto &link : std::as_const(links))
            if (const auto character = production_->getCharacterForUUID(link->characterUUID());
                character && !characters_.contains(character))
                characters_.append(character);
        production_->releaseCharacterInScenesAlsoDeleting(links, false);
        // These holds keep the characters for as long as the form lists them, as the links that
        // led to them have just been released.
        for (const auto &character : std::as_const(characters_))
            holdRecord(character);
        // Sorting has to come before the names are added, because item i + 1 stands for
        // characters_[i].
        std::stable_sort(characters_.begin(), characters_.end(), [&](const auto &a, const auto &b) {
            return DepartmentBreakdownViewController::characterNumberLess(a->characterNumber(),
                                                                          b->characterNumber());
        });
        for (const auto &character : std::as_const(characters_))
            cmbCharacter->addItem(character->characterName());
    }
    // The element's character is selected when the scene lists it; otherwise the box shows nothing.
    cmbCharacter->setCurrentIndex(-1);
    cmbCharacter->setEditText(QString());
    if (element_ && !element_->characterUUID().isEmpty())
        for (int i = 0; i < characters_.size(); ++i)
            if (characters_.at(i)->characterUUID() == element_->characterUUID()) {
                cmbCharacter->setCurrentIndex(i + 1);
                // Set by hand because the box's handlers are muted here.
                selectedCharacter_ = characters_.at(i);
                break;
            }
    skipIt_ = false;
}

int EditElementViewController::indexOfItemWithStringValue(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < characters_.size(); ++i)
        if (characters_.at(i)->characterName() == name)
            return i + 1;
    return -1;
}

void EditElementViewController::comboBoxSelectionDidChange(int index)
{
    characterChangedByUser_ = true;
    // With three characters, indexes 1 to 3 give entries 0 to 2; the empty entry 0 and -1 both
    // mean no character.
    selectedCharacter_ = index >= 1 && index <= characters_.size() ? characters_.at(index - 1) : nullptr;
}

void EditElementViewController::presentAsSheet(QWidget *parent, std::function<void()> ended)
{
    view();
    ModalRunner::current().beginDialogSheet(sheet_, parent, nibName(), std::move(ended));
}

void EditElementViewController::endSheet()
{
    // Does nothing when the sheet was never built or is already closed.
    if (sheet_ && sheet_->isVisible())
        sheet_->done(0);
}

void EditElementViewController::save(QObject *)
{
    if (delegate_)
        delegate_->editElementViewWantsToSave(this);
}

void EditElementViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->editElementViewWantsToCancel(this);
}

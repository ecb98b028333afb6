/*
 * Builds and maintains the rows of the character elements table, where a row is either a
 * department heading or one of the character's element records. The list mirrors the table row for
 * row, so a table selection serves as an index into it. Its records are held from the production
 * and are given back before the list is emptied. Adding and deleting both lead to a full refresh,
 * while a renamed department is patched in place. Deleting takes two steps: an alert first, then a
 * confirmed step that reads the selection again.
 */
#include "breakdown/CharacterElementsTab.h"

#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterListRows.h"
#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// The controller is kept by reference, so it has to outlive the tab.
CharacterElementsTab::CharacterElementsTab(CharacterViewController &owner) : owner_(owner) {}

CharacterElementsTab::~CharacterElementsTab() = default;

void CharacterElementsTab::refreshCharacterElements()
{
    // Heading rows carry no record, so only the rows that have one are collected. This has to
    // happen before the clear below, which drops the list's own references.
    RecordList<CharacterElementDepartment> held;
    for (const auto &r : std::as_const(characterElementDepartments_))
        if (r.characterElementDepartment)
            held.append(r.characterElementDepartment);
    if (owner_.production_)
        owner_.production_->releaseCharacterElementDepartmentsAlsoDeleting(held, false);
    characterElementDepartments_.clear();
    if (owner_.character_) {
        // From here on a character that is set is taken to mean that the production is set too.
        RecordList<CharacterElementDepartment> records;
        owner_.production_->retainCharacterElementDepartmentsForCharacterUUID(records, owner_.characterUUID_);
        owner_.production_->sortByDepartmentSortOrderElementTitle(records);
        const auto user = owner_.production_->currentUser();
        const QString myDepartment = user ? user->permissionsDepartmentUUID() : QString();
        // The fetch above holds these records as well, so they are collected and given back at the
        // end although they never reach the list.
        RecordList<CharacterElementDepartment> hidden;
        for (const auto &record : std::as_const(records)) {
            // An element a department owns is seen by that department's users only.
            if (!record->departmentOwnerUUID().isEmpty() && record->departmentOwnerUUID() != myDepartment) {
                hidden.append(record);
                continue;
            }
            const auto department = owner_.departmentFor(record->departmentUUID());
            // A department gets its heading at its first record; later records of the same
            // department find it by UUID and add none. A record whose department can't be found is
            // listed without a heading of its own.
            const bool listed =
                std::any_of(characterElementDepartments_.cbegin(), characterElementDepartments_.cend(),
                            [&](const CharacterViewController::ListRow &r) {
                                return r.department && department &&
                                       r.department->departmentUUID() == department->departmentUUID();
                            });
            if (department && !listed) {
                CharacterViewController::ListRow header;
                header.department = department;
                header.text = department->title();
                characterElementDepartments_.append(header);
            }
            CharacterViewController::ListRow row;
            row.characterElementDepartment = record;
            const auto element = owner_.elementFor(record->elementUUID());
            // Title "GUN", description "Revolver" and notes "Loaded" give three lines: GUN,
            // Revolver, Loaded. The two-argument arg() fills both places in one pass, so a "%2"
            // inside a title is left as it is.
            row.text = element
                           ? (element->description().isEmpty()
                                  ? element->title()
                                  : QStringLiteral("%1\n%2").arg(element->title(), element->description()))
                           : QString();
            if (!record->notes().isEmpty())
                row.text += QStringLiteral("\n") + record->notes();
            characterElementDepartments_.append(row);
        }
        owner_.production_->releaseCharacterElementDepartmentsAlsoDeleting(hidden, false);
    }
    owner_.reload(owner_.tvCharacterElements);
    owner_.configureForCurrentUser();
}

// The button's hidden state doubles as the permission test, so it is brought up to date before it
// is read. Nothing is deleted here; that is left to deleteSelectedCharacterElement.
void CharacterElementsTab::deleteCharacterElement()
{
    owner_.configureForCurrentUser();
    if (owner_.cmdDeleteCharacterElement->isHidden())
        return;
    owner_.showRowAlert(QStringLiteral("deleteCharacterElement"), QStringLiteral("Delete Character Element"),
                        QStringLiteral("Are you sure you want to delete this character element?"),
                        owner_.tvCharacterElements);
}

void CharacterElementsTab::addCharacterElement()
{
    // A sheet that is still up blocks a second one.
    if (!owner_.character_ || !owner_.production_ || addElementSheet_)
        return;
    auto *sheet = new AddElementViewController(&owner_);
    addElementSheet_ = sheet;
    sheet->setDelegate(this);
    sheet->setProduction(owner_.production_);
    sheet->setCharacter(owner_.character_);
    // Runs when the sheet has ended, whether by save or cancel. The pointer is cleared only if it
    // still names this sheet, and the sheet is freed through the event loop because its own code
    // may still be on the call stack.
    sheet->presentAsSheet(owner_.view(), [this, sheet] {
        if (addElementSheet_ == sheet)
            addElementSheet_ = nullptr;
        sheet->deleteLater();
    });
}

void CharacterElementsTab::addElementViewDidSave(AddElementViewController *sheet)
{
    sheet->endSheet();
    // The list shows what the sheet gave the character.
    owner_.guarded(QStringLiteral("addElementViewDidSave:"), [this] { refreshCharacterElements(); });
}

void CharacterElementsTab::addElementViewDidCancel(AddElementViewController *sheet)
{
    sheet->endSheet();
}

// Works on the row selected now, not on one remembered from the alert, and checks range and
// permission once more. A heading row has no record and is passed over.
void CharacterElementsTab::deleteSelectedCharacterElement()
{
    const int row = owner_.selectedRow(owner_.tvCharacterElements);
    if (row >= 0 && row < characterElementDepartments_.size() &&
        !owner_.cmdDeleteCharacterElement->isHidden())
        if (const auto record = characterElementDepartments_.at(row).characterElementDepartment) {
            owner_.production_->deleteCharacterElementDepartmentUUID(
                record->characterElementDepartmentUUID());
            // The tab's own list is rebuilt before others are told, so listeners that look at it
            // find the element gone.
            refreshCharacterElements();
            NotificationCenter::defaultCenter().post(QXStripCharacterElementsChangedNotification,
                                                     owner_.characterUUID_);
        }
}

// Changes the heading's text in place, which leaves the held records and the other rows untouched.
// It relies on the model's row numbers matching those of the list.
void CharacterElementsTab::departmentNameChanged(const QString &uuid)
{
    for (int row = 0; row < characterElementDepartments_.size(); ++row) {
        auto &r = characterElementDepartments_[row];
        if (r.department && r.department->departmentUUID() == uuid) {
            // The stored entry is removed first so that departmentFor doesn't answer from it with
            // the old title. If the department is no longer found, the heading becomes blank.
            owner_.departments_.remove(uuid);
            r.department = owner_.departmentFor(uuid);
            r.text = r.department ? r.department->title() : QString();
            if (QStandardItem *item = owner_.characterElementsModel_->item(row))
                item->setText(r.text);
            // A department has one heading at most, so the search can stop.
            break;
        }
    }
}

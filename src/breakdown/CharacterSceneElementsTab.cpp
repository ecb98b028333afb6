/*
 * Fills the table of scene elements tied to the character, with a heading for each element and one
 * row below it per scene and department. The records are sorted by element, and a change of
 * element UUID from one record to the next starts a new heading. Records shown in rows stay held
 * until releaseRows gives them back, while links to other elements are needed only for the heading
 * text and are released at once. Both public methods start with releaseRows, so rows are never
 * added on top of old ones.
 */
#include "breakdown/CharacterSceneElementsTab.h"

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

// The controller is kept by reference and must outlive this tab.
CharacterSceneElementsTab::CharacterSceneElementsTab(CharacterViewController &owner) : owner_(owner) {}

CharacterSceneElementsTab::~CharacterSceneElementsTab() = default;

// Headings have no record and are skipped when the held ones are collected. The list is emptied
// even when there is no production to give them back to.
void CharacterSceneElementsTab::releaseRows()
{
    RecordList<StripDepartmentElement> held;
    for (const auto &r : std::as_const(stripDepartmentElements_))
        if (r.stripDepartmentElement)
            held.append(r.stripDepartmentElement);
    if (owner_.production_)
        owner_.production_->releaseStripDepartmentElementsAlsoDeleting(held, false);
    stripDepartmentElements_.clear();
}

void CharacterSceneElementsTab::refreshSceneElements()
{
    releaseRows();
    if (owner_.character_) {
        RecordList<StripDepartmentElement> tied;
        owner_.production_->retainStripDepartmentElementsForCharacterUUID(tied, owner_.characterUUID_);
        // The grouping below compares a record only with the one before it, so it depends on this
        // sort to bring records of the same element together.
        owner_.production_->sortByElementTitleStripDepartment(tied);
        QString lastElement;
        for (const auto &record : std::as_const(tied)) {
            if (record->elementUUID() != lastElement) {
                // Set before the lookup, so an element that can't be found is looked up once and
                // not again for its other records.
                lastElement = record->elementUUID();
                if (const auto element = owner_.elementFor(lastElement)) {
                    CharacterViewController::ListRow header;
                    header.element = element;
                    // The heading names the linked elements: GUN (BULLETS,HOLSTER).
                    QString heading = element->title();
                    // Starts with the element's own description and gathers those of the linked
                    // elements, one per line. If GUN is described as "Revolver" and its linked
                    // HOLSTER as "Leather", the result is "Revolver" followed by
                    // "HOLSTER:Leather".
                    QString description = element->description();
                    RecordList<ElementLink> links;
                    owner_.production_->retainElementLinksForLinkedFromElementUUID(links,
                                                                                   element->elementUUID());
                    for (int i = 0; i < links.size(); ++i) {
                        const auto linked = owner_.elementFor(links.at(i)->linkedElementUUID());
                        if (!linked)
                            continue;
                        // The first link opens the bracket and later ones add a comma; the closing
                        // bracket follows after the loop.
                        heading += (i == 0 ? QStringLiteral(" (") : QStringLiteral(",")) + linked->title();
                        if (!linked->description().isEmpty())
                            description +=
                                (description.isEmpty() ? QString() : QStringLiteral("\n")) +
                                QStringLiteral("%1:%2").arg(linked->title(), linked->description());
                    }
                    if (!links.isEmpty())
                        heading += QLatin1Char(')');
                    // The heading keeps only text made from the links, so they can be given back
                    // already.
                    owner_.production_->releaseElementLinksAlsoDeleting(links, false);
                    // The heading comes first and the descriptions go on the lines below; without
                    // any description there is no line break.
                    header.text = description.isEmpty() ? heading : heading + QLatin1Char('\n') + description;
                    stripDepartmentElements_.append(header);
                }
            }
            CharacterViewController::ListRow row;
            row.stripDepartmentElement = record;
            // When the strip department is found, both scene and department are taken from it, its
            // stripUUID being used to look up the scene. Otherwise the record's own two UUIDs are
            // used.
            const auto stripDepartment = owner_.stripDepartmentFor(record->stripDepartmentUUID());
            const auto scene =
                owner_.sceneFor(stripDepartment ? stripDepartment->stripUUID() : record->sceneUUID());
            const auto department = owner_.departmentFor(stripDepartment ? stripDepartment->departmentUUID()
                                                                         : record->departmentUUID());
            // Scene 12 and department Props give "Sc. 12 - Props". A scene or department that
            // isn't found leaves its place blank, and the row is still listed.
            row.text = QStringLiteral("Sc. %1 - %2")
                           .arg(scene ? scene->sceneNumber() : QString(),
                                department ? department->title() : QString());
            if (!record->notes().isEmpty())
                row.text += QLatin1Char('\n') + record->notes();
            stripDepartmentElements_.append(row);
        }
    }
    owner_.reload(owner_.tvSceneElements);
    owner_.configureForCurrentUser();
}

// Unlike a refresh, this fetches nothing: it leaves the table empty and no records held until
// refreshSceneElements runs again.
void CharacterSceneElementsTab::cleanHouseSceneElements()
{
    releaseRows();
    owner_.reload(owner_.tvSceneElements);
}

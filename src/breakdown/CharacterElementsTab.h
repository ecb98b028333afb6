#pragma once

// The character window's Character Elements tab: the character's own elements by department, as the user's
// department may see them, added through the add-element sheet and deleted.

#include "breakdown/AddElementViewController.h"
#include "breakdown/CharacterViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CharacterElementsTab : public AddElementViewDelegate {
public:
    explicit CharacterElementsTab(CharacterViewController &owner);
    ~CharacterElementsTab() override;

    void refreshCharacterElements();
    void deleteCharacterElement();
    // The delete confirmed: the selected element goes.
    void deleteSelectedCharacterElement();
    // The "selectCharacterElement" segue: the add-element sheet for this character.
    void addCharacterElement();
    AddElementViewController *addElementViewController() const { return addElementSheet_; }
    // addElementViewDidSave: / addElementViewDidCancel: the sheet is ended; its notices refresh the lists.
    void addElementViewDidSave(AddElementViewController *sheet) override;
    void addElementViewDidCancel(AddElementViewController *sheet) override;
    // A department renamed: its heading shows the new title.
    void departmentNameChanged(const QString &uuid);

    const QList<CharacterViewController::ListRow> &characterElementDepartments() const
    {
        return characterElementDepartments_;
    }

private:
    CharacterViewController &owner_;
    QList<CharacterViewController::ListRow> characterElementDepartments_;
    QPointer<AddElementViewController> addElementSheet_;
};

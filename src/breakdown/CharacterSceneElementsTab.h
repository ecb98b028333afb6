#pragma once

// The character window's Elements tab: the scene elements tied to the character, under each element with the
// elements linked to it.

#include "breakdown/CharacterViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CharacterSceneElementsTab {
public:
    explicit CharacterSceneElementsTab(CharacterViewController &owner);
    ~CharacterSceneElementsTab();

    void refreshSceneElements();
    // Gives back the rows held.
    void cleanHouseSceneElements();

    const QList<CharacterViewController::ListRow> &stripDepartmentElements() const
    {
        return stripDepartmentElements_;
    }

private:
    // Gives back the rows held and empties the list.
    void releaseRows();

    CharacterViewController &owner_;
    QList<CharacterViewController::ListRow> stripDepartmentElements_;
};

#pragma once

// The characters list as a user reaches it: Production › Characters... in the app's menus, its window brought
// to the front, and a click with the mouse on a character's row.

#include "app/AppController.h"
#include "app/Document.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "support/MenuItems.h"

#include <QAction>
#include <QTableView>
#include <QTest>

// Opens the document's characters list from Production › Characters... and makes its window the active one;
// null when the item, the window or its activation is missing.
inline CharactersViewController *openCharactersListInFront(AppController &controller, Document *document)
{
    QAction *characters = menuItemOnPath(controller.mainMenu(),
                                         {QStringLiteral("Production"), QStringLiteral("Characters...")});
    if (!characters)
        return nullptr;
    characters->trigger();
    auto *window = document->windowControllerOfType<CharactersWindowController>();
    if (!window)
        return nullptr;
    window->window()->show();
    window->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(window->window()))
        return nullptr;
    return window->contentViewController();
}

// The first row of the list that shows a character (not a type's or an episode's heading), or -1.
inline int firstCharacterRow(const CharactersViewController &list)
{
    for (int r = 0; r < list.numberOfRowsInTableView(); ++r)
        if (list.rowAt(r).kind == CharacterListRow::Kind::Character)
            return r;
    return -1;
}

// The point of a row's cell a click selects it at: left of the centre, clear of the cell's buttons.
inline QPoint characterRowPoint(const CharactersViewController &list, int row)
{
    const QRect cell = list.tvCharacters->visualRect(list.tvCharacters->model()->index(row, 0));
    return cell.center() - QPoint(cell.width() / 4, 0);
}

// Clicks the first character row with the mouse; the row clicked, or -1 when the list shows no character.
inline int clickFirstCharacterRow(CharactersViewController &list)
{
    const int row = firstCharacterRow(list);
    if (row >= 0)
        QTest::mouseClick(list.tvCharacters->viewport(), Qt::LeftButton, {}, characterRowPoint(list, row));
    return row;
}

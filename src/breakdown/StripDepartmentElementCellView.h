#pragma once

#include "breakdown/BreakdownCellView.h"
#include <QFont>
#include <functional>

class Production;
class StripDepartment;
class StripDepartmentElement;

// Told of a scene element row's button presses; `row` is the element's row in the breakdown.
class StripDepartmentElementCellDelegate {
public:
    virtual ~StripDepartmentElementCellDelegate() = default;
    // stripDepartmentElementWantsToEditElementForCellView:
    virtual void stripDepartmentElementWantsToEditElementForCellView(int row) = 0;
    // stripDepartmentElementWantsToDeleteElementForCellView:
    virtual void stripDepartmentElementWantsToDeleteElementForCellView(int row) = 0;
    // onCallSheetChanged: the row's box was ticked or cleared.
    virtual void stripDepartmentElementOnCallSheetChanged(int row, bool on) = 0;
};

// The row of one scene element: its title, with its description, the scene's notes on it and its character's
// name on lines of their own, an on-call-sheet box, and edit and delete buttons for those who may change the
// scene's breakdown. It is as high as its texts need (sizes in points, measured upward from its bottom edge).
class StripDepartmentElementCellView : public BreakdownCellView {
    Q_OBJECT
public:
    enum class Button { Edit, Delete, OnCallSheet };
    struct State {
        QString lblElementTitle;
        QString lblElementDescription;
        QString lblNotes;
        QString lblCharacterName;
        bool onCallSheet = false;
        bool cmdEditElementShown = true;
        bool cmdDeleteElementShown = true;
        // The computed layout: the cell's height, and each label's distance from the bottom edge and height
        // (0 when it is not shown).
        int height = 24;
        int notesY = 0;
        int notesHeight = 0;
        int descriptionY = 0;
        int descriptionHeight = 0;
        int characterY = 0;
        // A title too long for the room beside the buttons stands on a line of its own under them.
        bool titleUnderButtons = false;
    };
    // The width the description and notes labels take in a cell of `cellWidth`.
    static int labelWidth(int cellWidth);
    // The labels' font: the system font of 13 points.
    static QFont labelFont(const QFont &base);
    // What a row shows of its scene element: the entry's own values, read from the file as they are. The
    // handlers that change an entry fetch its record when they act.
    struct Entry {
        QString stripDepartmentElementUUID;
        QString stripDepartmentUUID;
        QString elementUUID;
        QString characterUUID;
        QString sceneUUID;
        QString notes;
        bool includeOnCallSheetFlag = false;
        // The values of a record as it stands in memory, changes not yet saved included.
        static Entry of(const StripDepartmentElement &element);
    };
    // The texts of the records an entry names, as the row shows them.
    struct Labels {
        QString elementTitle;
        QString elementDescription;
        // Empty for an entry of no character.
        QString characterName;
    };
    // setStripDepartmentElement: the labels and sizes of `entry` in a cell `cellWidth` wide, with the
    // texts of its element and character.
    // configureForCurrentUser: the edit and delete buttons are hidden unless `canManageStrip`; a shot's
    // breakdown (useForShotBreakdown) hides them too.
    static State stateFor(const Entry &entry, const Labels &labels, int cellWidth, const QFont &font,
                          bool canManageStrip, bool useForShotBreakdown);
    // The sizes of the state's labels in a cell `cellWidth` wide.
    static void layOut(State &state, int cellWidth, const QFont &font);
    // canManageStrip: whether the signed-in user may change the breakdown of the scene holding `element`.
    static bool canManageStrip(Production &production, const StripDepartmentElement &element);
    // The strip whose breakdown holds an entry of the scene `sceneUUID`: that of its department (null when
    // it has none), else its scene's.
    static QString stripUUIDOf(const QString &sceneUUID, const StripDepartment *department);
    static QRect buttonRect(const QRect &cell, Button button);
    // Where the element's title stands in a cell: beside the buttons, or on the line under them.
    static QRect titleRect(const QRect &cell, bool underButtons);

    explicit StripDepartmentElementCellView(QObject *parent = nullptr);
    std::function<const State *(int row)> stateOfRow;
    StripDepartmentElementCellDelegate *delegate = nullptr;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    int heightOfRow(int row) const override;
    bool clicked(const QPoint &at, const QStyleOptionViewItem &option, const QModelIndex &index) override;
};

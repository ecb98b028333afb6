#pragma once

#include "breakdown/BreakdownCellView.h"
#include <functional>

class Production;
class StripDepartment;

// Told of a department header's button presses; `row` is the header's row in the breakdown.
class StripDepartmentCellDelegate {
public:
    virtual ~StripDepartmentCellDelegate() = default;
    // stripDepartmentWantsToDeleteStripDepartmentForCellView:
    virtual void stripDepartmentWantsToDeleteStripDepartmentForCellView(int row) = 0;
    // stripDepartmentWantsToAddElementForDepartmentCellView:
    virtual void stripDepartmentWantsToAddElementForDepartmentCellView(int row) = 0;
    // stripDepartmentWantsToAddNote:
    virtual void stripDepartmentWantsToAddNote(int row) = 0;
};

// The header row of a scene department in the breakdown: its title (with the scene number in a shot of
// several scenes) on blue, and the add-note, add-element and delete buttons the signed-in user may use.
class StripDepartmentCellView : public BreakdownCellView {
    Q_OBJECT
public:
    enum class Button { AddNote, AddElement, DeleteDepartment };
    // What the header shows.
    struct State {
        QString title;
        bool cmdDeleteDepartmentShown = false;
        bool cmdAddElementShown = false;
        bool cmdAddNoteShown = false;
    };
    // setStripDepartment: with its configureForCurrentUser: the title and the buttons of `department` for the
    // signed-in user; a shot's breakdown (useForShotBreakdown) shows none.
    static State stateFor(Production &production, const StripDepartment &department, const QString &title,
                          bool useForShotBreakdown);
    // The header's title: the department's, with the scene's number in a shot of several scenes.
    static QString titleFor(const QString &departmentTitle, const QString &sceneNumber,
                            bool includeSceneNumber);
    static QRect buttonRect(const QRect &cell, Button button);
    static bool shows(const State &state, Button button);
    static constexpr int rowHeight = 26;

    explicit StripDepartmentCellView(QObject *parent = nullptr);
    std::function<const State *(int row)> stateOfRow;
    StripDepartmentCellDelegate *delegate = nullptr;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    int heightOfRow(int) const override { return rowHeight; }
    bool clicked(const QPoint &at, const QStyleOptionViewItem &option, const QModelIndex &index) override;
};

#pragma once

#include "breakdown/BreakdownCellView.h"
#include <functional>

// Told of the characters divider's add button.
class StripCharactersExtrasDividerDelegate {
public:
    virtual ~StripCharactersExtrasDividerDelegate() = default;
    // stripCharactersExtrasDividerWantsToAddCharacter:
    virtual void stripCharactersExtrasDividerWantsToAddCharacter() = 0;
};

// The divider above a breakdown's characters: "Characters" on blue, with an add button in a scene's
// breakdown (mode 1) for those who may change it, and none in a shot's (mode 3).
class StripCharactersExtrasDividerCellView : public BreakdownCellView {
    Q_OBJECT
public:
    struct State {
        int useFor = 1;
        QString lblTitle;
        bool cmdAddShown = false;
    };
    // setUseFor: with the rights of the scene's breakdown.
    static State stateFor(int useFor, bool canManageStrip);
    static QRect addButtonRect(const QRect &cell);
    static constexpr int rowHeight = 26;

    explicit StripCharactersExtrasDividerCellView(QObject *parent = nullptr);
    std::function<const State *(int row)> stateOfRow;
    StripCharactersExtrasDividerDelegate *delegate = nullptr;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    int heightOfRow(int) const override { return rowHeight; }
    bool clicked(const QPoint &at, const QStyleOptionViewItem &option, const QModelIndex &index) override;
};

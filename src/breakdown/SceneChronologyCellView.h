#pragma once

#include "breakdown/BreakdownCellView.h"
#include <functional>

class Production;
class Scene;

// One scene of a shot in its breakdown's chronology: the scene number (with its episode's number when the
// production has two or more episodes) and heading, then the script day, date (in the long style), weekday
// and time of day.
class SceneChronologyCellView : public BreakdownCellView {
    Q_OBJECT
public:
    struct State {
        QString lblSceneNumber;
        QString lblHeading;
        QString lblScriptDay;
        QString lblScriptDate;
        QString lblWeekday;
        QString lblScriptTime;
    };
    // setScene:
    static State stateFor(Production &production, const Scene &scene);
    static constexpr int rowHeight = 42;

    explicit SceneChronologyCellView(QObject *parent = nullptr);
    std::function<const State *(int row)> stateOfRow;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    int heightOfRow(int) const override { return rowHeight; }
};

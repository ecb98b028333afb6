#pragma once

#include <QString>
#include <memory>

class Production;
class QMimeData;
class ShootDayCellView;
class StripBoardDay;

// The MIME type of dragged clip rows of the day log: one "CompleteClipShot:<uuid>" or
// "CompleteClipWildTrack:<uuid>" line per row.
inline const QString CompleteClipsMimeType = QStringLiteral("application/x-korvane-complete-clips");

// Told of the clip rows dropped on a day of the list.
class ShootDayCellDelegate {
public:
    virtual ~ShootDayCellDelegate() = default;
    // shootDayCell:acceptedShotCompleteClip:forShootDay:
    virtual void
    shootDayCellAcceptedShotCompleteClipForShootDay(ShootDayCellView *cell, const QString &completeClipUUID,
                                                    const std::shared_ptr<StripBoardDay> &day) = 0;
    // shootDayCell:acceptedWildTrackCompleteClip:forShootDay:
    virtual void
    shootDayCellAcceptedWildTrackCompleteClipForShootDay(ShootDayCellView *cell,
                                                         const QString &completeClipUUID,
                                                         const std::shared_ptr<StripBoardDay> &day) = 0;
};

// One day of the shoot-day list: its text, and the drop target through which dragged clip rows reach the
// day. The list's model makes one per day row and asks it what to show and whether to take a drop.
class ShootDayCellView {
public:
    explicit ShootDayCellView(std::shared_ptr<Production> production) : production_(std::move(production)) {}

    // Stores the day and fills the text ("block\nday - date\nunit" in an episodic production, "day -
    // date\nunit" in a single one); no day keeps the text as it was.
    void setStripBoardDay(const std::shared_ptr<StripBoardDay> &day);
    std::shared_ptr<StripBoardDay> stripBoardDay() const { return stripBoardDay_; }
    void setDelegate(ShootDayCellDelegate *delegate) { delegate_ = delegate; }
    ShootDayCellDelegate *delegate() const { return delegate_; }
    QString text() const { return text_; }

    // draggingEntered: only slate clip rows of our own type are taken, and only on a day.
    bool draggingEntered(const QMimeData *data) const;
    // performDragOperation: one delegate message per dragged slate row, in their order.
    bool performDragOperation(const QMimeData *data);

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> stripBoardDay_;
    ShootDayCellDelegate *delegate_ = nullptr;
    QString text_;
};

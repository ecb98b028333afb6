#pragma once

// A dialogue change's box that draws itself: the change's words (or its text field) left of a divider at
// x 250, the slates and takes right of it, a thin edit strip right of the divider and a "T" button that adds
// the take being logged. An inserted line has its speaker above a rule splitAtY down.

#include "lining/SelfDrawnNoteView.h"

class DialogChange;
class QPushButton;

class DialogChangeView : public SelfDrawnNoteView {
    Q_OBJECT
public:
    // initWithFrame:production:shotScriptViewDelegate:
    DialogChangeView(const QRect &frame, std::shared_ptr<Production> production,
                     ShotScriptViewController *shotScriptViewDelegate, QWidget *parent = nullptr);

    std::shared_ptr<DialogChange> dialogChange() const { return dialogChange_; }
    // Only a change other than the one held changes anything.
    void setDialogChange(const std::shared_ptr<DialogChange> &change);

    void setEnabled(bool enabled) override;
    void handleColorChange() override;
    void controlTextDidEndEditing() override;
    // disableActionButtons: the edit strip and the "T" button no longer take clicks.
    void disableActionButtons();
    // editDialogChange: — the editor of the change's kind, through the pane.
    void editDialogChange();
    // addToTake: — the shot window links the take being logged to the change.
    void addToTake();
    // The slates and takes text the box draws (empty without a part or a take).
    QString slatesTakesText() const;
    // Where the change's own text starts: 13 beside the "T" button, 2 for an earlier version's change.
    int leftInset() const;

    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdAddToTake = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool ofEarlierVersion() const;
    int split() const;
    void layOutSubviews();

    std::shared_ptr<DialogChange> dialogChange_;
};

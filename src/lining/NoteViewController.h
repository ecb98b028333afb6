#pragma once

// What the note views beside the shot window's script have in common: the text field, the slates-and-takes
// label, the line segments and background in the note's colour (read again when the pane hears that the
// colour settings changed),
// the edit and add-to-take buttons, and storing the text edited in the field.

#include "platform/appkit/WindowController.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <functional>
#include <memory>

class NoteFrameView;
class NoteTextField;
class Production;
class QLabel;
class QPushButton;
class Record;
class ShotScriptViewController;
class ShotScriptHost;

class NoteViewController : public ViewController {
    Q_OBJECT
public:
    ~NoteViewController() override;

    ShotScriptViewController *shotScriptViewDelegate() const { return shotScriptViewDelegate_; }
    // The colour in use; invalid for a note of a kind without one.
    QColor color() const { return myColor_; }

    // disableActionButtons: for a user who may not change notes; the buttons stay shown.
    void disableActionButtons();
    // The buttons take clicks again, or no longer (a view shown again for a user who may or may not change
    // notes).
    void setActionButtonsEnabled(bool enabled);
    // handleColorChange: the colour read again from the settings.
    void handleColorChange();
    // addToTake: the shot window links the take being logged to the note (once) and redraws the notes.
    virtual void addToTake() = 0;
    // controlTextDidEndEditing: the edited text is stored on the note; a changed text redraws the notes.
    virtual void controlTextDidEndEditing() = 0;
    // Whether one of the view's own actions (add to take, the end of editing, the editor) is running: the
    // redraw of the notes it may start must leave this controller and its view alone until it returns.
    bool isRunningAction() const { return runningActions_ > 0; }
    // Whether the view was taken over from an earlier note view (makeNoteView).
    bool viewTakenOver() const { return takenOver_; }
    // Hands the view over for a later note view of the same kind to take over (makeNoteView); the controller
    // no longer calls back from it nor deletes it. Null when no view was loaded.
    NoteFrameView *giveUpView();

    // How far from the view's left edge the user must see it: its first 250 points (the note's text), and
    // its slates and takes wherever they stand.
    int shownWidth();

    NoteTextField *tf = nullptr;
    QLabel *lblSlatesTakes = nullptr;
    QLabel *lblLine = nullptr;
    QLabel *lblRightLine = nullptr;
    QLabel *lblBottomLine = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdAddToTake = nullptr;

protected:
    // The view's colour strips are painted in the colour the settings give.
    NoteViewController(const QString &nibName, std::shared_ptr<Production> production,
                       ShotScriptViewController *shotScriptViewDelegate, QObject *parent);

    // The view with what every note view holds: the background, the text field, the line under it, the
    // slates-and-takes label, the right and bottom lines, the add-to-take button and the edit button (hidden:
    // the note editors do not open from the pane yet). The background and the two lines keep to the view's
    // edges as it is sized, then viewResized places the rest that does. A view of that name the pane kept
    // from its last redraw is taken over, its controls as a new view's, rather than built again.
    NoteFrameView *makeNoteView(const char *name, QSize size, const QString &addToTakeTip,
                                const QString &editTip);
    // A taken-over view places what keeps to its edges at once, as a new one does when first shown.
    void viewDidLoad() override;
    virtual void viewResized(QSize) {}
    // The colour of the note from the settings (invalid when it has none).
    virtual QColor noteColor() const = 0;
    // The shot window that owns the pane.
    ShotScriptHost *shotWindow() const;
    // The end of editing in the field: the text is set on the record (set) and saved; a failed save puts the
    // text before back on the record and shows the Error alert naming `operation`. A changed text then has
    // the pane rebuild its notes (rebuild), as a view's height follows its text.
    void storeEditedText(const QString &operation, Record &record, const QString &before,
                         const std::function<void(const QString &)> &set,
                         const std::function<void()> &rebuild);

    std::shared_ptr<Production> production_;
    ShotScriptViewController *shotScriptViewDelegate_;
    QLabel *lblBackground = nullptr;
    // background and frame strips in the colour
    QList<QLabel *> colorStrips_;
    QColor myColor_;
    // how many of the view's own actions are running
    int runningActions_ = 0;

private:
    // Places the background, the two edge lines and what viewResized places for the view's size.
    void frameResized(QSize size);
    // the view was taken over from an earlier note view
    bool takenOver_ = false;
};

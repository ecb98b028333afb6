#pragma once

// The shot window's script pane: the script of the shot's scenes as one read-only text view per script part
// (stacked down one tall view, page breaks as a rule with the page number on both sides, each scene's number
// beside its first part), and one lining column per camera of the shot, in camera order, to the left of the
// text. Selecting text makes its view the active one and turns the shot window's five note buttons on and
// off; the note commands mark the active selection for the current take.
//
// Geometry (points, y growing down): with n cameras the text moves right by c = 30 × (n − 1); lining column
// i lies at x = 155 + 30 × i.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/production/ProductionLining.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

class ShotScriptNoteEditing;
class ActionNote;
class ActionNoteViewController;
class Camera;
class CameraLine;
class CameraLinePart;
class CameraLineViewController;
class CameraSetting;
class DialogChange;
class DialogueChangeViewController;
class NoteFrameView;
class NoteViewController;
class Production;
class ScriptPart;
class ScriptTextView;
struct ScriptPartLineCells;
class ShotScriptView;
class ShotScriptHost;
class QMouseEvent;
class UndoManager;

class ShotScriptViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kTop = 30;
    static constexpr int kColumnX = 155;
    static constexpr int kColumnStep = 30;

    // initWithNibName:bundle:production:shotWindowDelegate:
    ShotScriptViewController(std::shared_ptr<Production> production, ShotScriptHost *shotWindowDelegate,
                             QObject *parent = nullptr);
    ~ShotScriptViewController() override;

    ShotScriptHost *shotWindowDelegate() const { return shotWindow_; }
    // The lining columns, one per camera of the current shot in camera order; empty without cameras.
    const QList<CameraLineViewController *> &cameraLineViews() const { return columns_; }
    // The parts shown, in display order (act markers included: in memory only, never stored).
    const RecordList<ScriptPart> &shotScriptParts() const { return shotScriptParts_; }
    // Every text view of the layout in the order made: part views and scene-number labels.
    const QList<ScriptTextView *> &scriptTextViews() const { return scriptTextViews_; }
    // The text view holding the user's selection, or null.
    ScriptTextView *activeScriptTextView() const;
    void setActiveScriptTextView(ScriptTextView *view);

    // refreshView: rebuilds the pane for the shot window's current shot, in this order: the linked parts'
    // letters start again, the lining columns are taken down, the script is laid out, the coverage gathered
    // when shown, the columns built again (addCameraLines), then the action notes and dialogue changes. A
    // column of a camera still in the shot takes over what its predecessor held for the take being logged
    // (line, take camera setting, clip number, rolls, and while rolling its camera setting): a rebuild while
    // a take rolls never changes what the cut writes.
    void refreshView();
    // The whole pane rebuilt, kept scrolled where it was (after an editor ended with 1, a speech renumbered).
    void refreshViewKeepingScroll();
    // clear: takes every view down, gives back every record held, drops the shot window and the view's
    // reference to the pane.
    void clear();
    // resetLastCameraSettings: gives each column its camera's last setting again (none when it has none).
    void resetLastCameraSettings();
    // Whether the camera line of any column has drawn parts.
    bool anyCameraLineParts() const;
    // deleteCameraLineParts: deletes every drawn part of the columns' camera lines, in one transaction under
    // one delete group, and redraws the columns; the lines stay. A failed write leaves every part as it was.
    void deleteCameraLineParts();

    // showCoverage / setShowCoverage: whether the view draws the coverage other shots drew over the shot's
    // scenes; switching it on gathers and places it (none without script parts).
    bool showCoverage() const { return showCoverage_; }
    void setShowCoverage(bool show);
    // getCoverage: the coverage records of every scene of the shot, in the shot's scene order, placed in
    // their zones (lineAt) clear of one another.
    SceneCoverageList getCoverage();

    // The linked parts the columns drew, in the order first drawn; a part's place gives its letter.
    RecordList<CameraLinePart> &cameraLinePartsWithLink() { return cameraLinePartsWithLink_; }
    ShotScriptView *shotScriptView() const;
    const RecordList<CameraSetting> &retainedCameraSettings() const { return retainedCameraSettings_; }

    // The lining's undo: an entry that puts the line's parts back as `saved` (copies), named "Line Changes",
    // on the shot window's undo manager. It names the line, so it works whatever became of the column.
    void registerCameraLineUndo(const std::shared_ptr<CameraLine> &line,
                                const RecordList<CameraLinePart> &saved);
    // restoreCameraLine: the line's parts become `saved` (stored again under new keys), in one transaction,
    // registering the reverse first.
    void restoreCameraLine(const QString &cameraLineUUID, const RecordList<CameraLinePart> &saved);
    // Redraws every column showing that line.
    void redisplayColumnsOfCameraLine(const QString &cameraLineUUID);
    // openCameraSettingsForCameraUUID:
    void openCameraSettingsForCameraUUID(const QString &cameraUUID);

    const RecordList<ActionNote> &retainedActionNotes() const { return retainedActionNotes_; }
    const RecordList<DialogChange> &retainedDialogChanges() const { return retainedDialogChanges_; }
    const QList<ActionNoteViewController *> &actionNoteViews() const { return actionNoteViews_; }
    const QList<DialogueChangeViewController *> &dialogChangeViews() const { return dialogChangeViews_; }
    // The notes beside the script: made from the selection, rebuilt, edited, removed and restored.
    ShotScriptNoteEditing &noteEditing() const { return *noteEditing_; }

    // scriptTextViewForScriptPartUUID: / firstScriptTextViewForSceneUUID: / heightForScene:
    ScriptTextView *scriptTextViewForScriptPartUUID(const QString &scriptPartUUID) const;
    ScriptTextView *firstScriptTextViewForSceneUUID(const QString &sceneUUID) const;
    int heightForScene(const QString &sceneUUID) const;

    // The shown text of a part: a speech's cue line ("           NAME  (12)"), a line break and its text; an
    // omitted scene's parts show "OMITTED" for their text.
    static QString shownTextOfPart(const ScriptPart &part, bool sceneIncluded);
    // The width in points of the production's paragraph format of that name; 0 when it has none.
    qint64 widthForElement(const QString &name) const;
    // The height a part takes in the pane.
    double scriptPartHeight(const ScriptPart &part) const;
    // How the lines of the part's text break: its cue stands 72 points further in than the action.
    ScriptPartLineCells partLineCells(const ScriptPart &part) const;

    // textViewDidChangeSelection: a selection in a part view makes it the active one, clears the others,
    // keeps a speech's selection off its cue line and turns the note buttons on by the part's type; with
    // click and flick on, it arms the gesture.
    void textViewDidChangeSelection(ScriptTextView *textView);

    // The click-and-flick gesture: once armed, the first mouse move (no button held) over the pane marks the
    // start; a move of more than 40 points from there sends the shot window the note action of its
    // direction (up-left action note, down-left omitted action, up-right inserted dialogue, right
    // alternate dialogue, down-right omitted dialogue, the right-hand ones split at the diagonals) and ends
    // the gesture, whatever the action then does. The point is in the pane's view.
    // mouseMoved:
    void mouseMoved(const QPointF &point);
    // cancelScriptAction: (Escape in a part view) ends the gesture.
    void cancelScriptAction(ScriptTextView *sender = nullptr);
    bool readyForAction() const { return readyForAction_; }

protected:
    QWidget *loadView() override;
    // Mouse moves over the pane and every view in it reach mouseMoved:; Escape in a part view ends the
    // gesture.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The notes shown in the pane and their commands work the pane's views and records.
    friend class ShotScriptNoteEditing;

    void loadScriptParts();
    void layoutScriptParts();
    void removeScriptViews();
    void addCameraLines();
    // The last setting of a camera: the production's, else the latest of the slate's takes with the camera.
    std::shared_ptr<CameraSetting> lastCameraSetting(const Camera &camera);
    void takeDownColumns();
    // Gives back the lines, settings and cameras the columns showed.
    void releaseColumnRecords();
    ScriptTextView *makePartView(const std::shared_ptr<ScriptPart> &part, const QRect &frame, bool included);
    void enableNoteButtons(bool action, bool omitAction, bool insert, bool alternate, bool omit);
    bool userMayNote() const;
    // The active part view's selection as stored links count it (without the dialogue-number decoration).
    // Watches a view of the pane (and its children) for the gesture's mouse moves.
    void trackMouse(QWidget *widget);
    // The part view a press at `point` (in the pane's view) on `pressed` starts a selection in, as a desktop
    // text view takes a press in its margin: a point just left of a part's text, or one on the part under a
    // scene-number label laid over its first letters. Null where the press is for what it fell on (a part
    // view, a lining column's lane, a note).
    ScriptTextView *partViewBeside(QObject *pressed, const QPoint &point) const;
    // Hands a mouse event of a press redirected by partViewBeside to that view, at the same place on the
    // screen (a press on the view's left edge).
    void forwardMouseEvent(ScriptTextView *view, const QMouseEvent &event);

    std::shared_ptr<Production> production_;
    ShotScriptHost *shotWindow_;
    QPointer<ShotScriptView> scriptView_;
    QList<CameraLineViewController *> columns_;
    RecordList<Camera> cameras_;
    RecordList<CameraLine> cameraLines_;
    RecordList<CameraSetting> retainedCameraSettings_;
    RecordList<CameraLinePart> cameraLinePartsWithLink_;
    // what the columns of the previous build held for the take being logged, by camera
    struct ColumnState;
    QList<std::shared_ptr<ColumnState>> takenDown_;
    RecordList<ScriptPart> shotScriptParts_;
    QList<ScriptTextView *> scriptTextViews_;
    QList<QWidget *> pageMarks_;
    RecordList<ActionNote> retainedActionNotes_;
    RecordList<DialogChange> retainedDialogChanges_;
    QPointer<ScriptTextView> activeScriptTextView_;
    QList<ActionNoteViewController *> actionNoteViews_;
    QList<DialogueChangeViewController *> dialogChangeViews_;
    QList<NoteFrameView *> spareNoteViews_;
    QList<NoteViewController *> spareViewsControllers_;
    // the widget the mouse move being handled is over
    QPointer<QWidget> mouseMoveTarget_;
    // the part view a press beside it went to, until the button comes up
    QPointer<ScriptTextView> pressedBeside_;
    bool forwardingMouse_ = false;
    bool showCoverage_ = false;
    bool skipIt_ = false;
    // a rebuild of a note column is under way (a note view stores its text as it goes)
    bool buildingActionNotes_ = false;
    bool buildingDialogChanges_ = false;
    bool readyForAction_ = false;
    QPointF mouseStartedAt_;
    std::unique_ptr<ShotScriptNoteEditing> noteEditing_;
};

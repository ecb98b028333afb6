#pragma once

// One lining column of the shot window's script pane: one camera of the shot, with what its next roll and
// cut read and write (its camera line, the camera setting in force, the roll loaded, the sound roll and the
// clip number to give), and the edits of its line by clicks in its lane.
//
// A click in the lane (the column's left 10 points, below its 15-point header) by the file's creator or a
// member of the shoot day's unit opens the palette on the script part under it; the code chosen becomes an
// edit of the line's parts, in one transaction, with one undo entry "Line Changes" on the shot window's undo
// manager. An entry names the camera line, never the column, so it outlives any rebuild of the pane. A write
// that fails rolls the whole edit back, registers no undo and re-reads the line's parts from the file; the
// guard shows the Error alert. A click in the header, or a Control-click, opens the camera settings.
//
// Positions: a part placed at a click keeps that y (yStart, column coordinates) and its place as a fraction
// of its script part's height; before any edit the line's parts take their y in the current layout, so a
// y stored under an older layout never decides what an edit clears or which part ends a line.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QPoint>
#include <QPointF>
#include <functional>
#include <memory>

class Camera;
class CameraLine;
class CameraLinePart;
class CameraLineViewView;
class CameraRoll;
class CameraSetting;
class Production;
class ScriptPart;
class ShotScriptViewController;
class TakeCameraSetting;

class CameraLineViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:shotScriptViewDelegate:production:camera:cameraLine:cameraSetting:cameraRoll:
    CameraLineViewController(ShotScriptViewController *delegate, std::shared_ptr<Production> production,
                             std::shared_ptr<Camera> camera, std::shared_ptr<CameraLine> cameraLine,
                             std::shared_ptr<CameraSetting> cameraSetting,
                             std::shared_ptr<CameraRoll> cameraRoll, QObject *parent = nullptr);
    ~CameraLineViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Camera Line"); }

    ShotScriptViewController *shotScriptViewControllerDelegate() const { return delegate_; }
    std::shared_ptr<Production> production() const { return production_; }
    std::shared_ptr<Camera> camera() const { return camera_; }
    std::shared_ptr<CameraLine> cameraLine() const { return cameraLine_; }
    void setCameraLine(std::shared_ptr<CameraLine> line);
    std::shared_ptr<CameraSetting> cameraSetting() const { return cameraSetting_; }
    void setCameraSetting(std::shared_ptr<CameraSetting> setting);
    std::shared_ptr<CameraRoll> cameraRoll() const { return cameraRoll_; }
    void setCameraRoll(std::shared_ptr<CameraRoll> roll);
    std::shared_ptr<TakeCameraSetting> takeCameraSetting() const { return takeCameraSetting_; }
    void setTakeCameraSetting(std::shared_ptr<TakeCameraSetting> link)
    {
        takeCameraSetting_ = std::move(link);
    }
    QString soundRoll() const { return soundRoll_; }
    void setSoundRoll(const QString &roll);
    QString clipNumber() const { return clipNumber_; }
    void setClipNumber(const QString &number);
    qint64 currentTakeNumber() const { return currentTakeNumber_; }
    void setCurrentTakeNumber(qint64 number) { currentTakeNumber_ = number; }
    QPointF mouseDownAt() const { return mouseDownAt_; }
    CameraLineViewView *columnView();

    // The view drops its controller and the column its pane (the pane takes the view down itself).
    void clear();

    // modifySettings: the camera settings window, run modally (not for a wild track); then the shot window
    // reloads its takes and the column redraws.
    void modifySettings();
    // mouseDown: a click at that whole point of the column (see the top of this file).
    void mouseDown(const QPoint &point);
    // The palette code applied to the part under the last click, the link point read from the palette
    // ((0, 0) for none): what a click does once the palette answered.
    void applyPaletteCode(int code, const QPointF &linkPoint);
    // scriptPartForY: the script part whose text view spans that column y (a dual-dialogue pair counts as
    // its first speech), or null below the last part.
    std::shared_ptr<ScriptPart> scriptPartForY(double y) const;

    // Redraws the column.
    void setNeedsDisplay();

    // ---- the line's structure over dialogue and scenes ----
    // repeatForDialog:lineTypeSelection:stoppingAt:
    void repeatForDialog(bool all, qint64 lineType, qint64 stoppingAt);
    // lineTypeToContinueForScriptPart: 0 when the part opens a line itself, else the running type (1 to 3)
    // in force before it.
    qint64 lineTypeToContinueForScriptPart(const std::shared_ptr<ScriptPart> &part) const;
    // deleteCameraLinePartsInScriptPartID: the part's running lines of types 1 to 3.
    void deleteCameraLinePartsInScriptPartID(const QString &scriptPartUUID);
    void resetExtensions();
    std::shared_ptr<ScriptPart> firstScriptPartInSceneUUID(const QString &sceneUUID) const;
    std::shared_ptr<CameraLinePart> firstLinePartInScriptPart(const QString &scriptPartUUID) const;
    std::shared_ptr<CameraLinePart> lastLinePartInScene(const QString &sceneUUID) const;
    // copyCameraLineParts: a copy (not stored) of every part, in list order.
    RecordList<CameraLinePart> copyCameraLineParts() const;
    // clearLineFrom: / clearLineUpFrom: every part at or below (above) the column y.
    void clearLineFrom(double y);
    void clearLineUpFrom(double y);

    // The column y of a part in the current layout (its script part's text view, −15 without one).
    double currentYOfPart(const CameraLinePart &part) const;

protected:
    QWidget *loadView() override;

private:
    // One user action on the line: a transaction around `work`; on success the line's parts as they were
    // before go to the undo manager (when `undoable`: sendToUndo, through the pane's registerCameraLineUndo,
    // whose entry runs restoreCameraLine:); on failure the line is read again and redrawn.
    void editLine(bool undoable, const std::function<void()> &work);
    // Every part takes its y in the current layout (saved when it moved).
    void restampYStarts();
    std::shared_ptr<CameraLinePart> newPart(qint64 lineType, const std::shared_ptr<ScriptPart> &at,
                                            bool atTop, bool withTake, const QPointF &linkPoint);
    void insertPart(const std::shared_ptr<CameraLinePart> &part);
    void deletePart(const std::shared_ptr<CameraLinePart> &part, const QString &group);
    void sortParts();
    void carryOver();
    void clearAll();
    void copyLine();
    void pasteLine();
    void placeRunningLine(int code, const std::shared_ptr<ScriptPart> &sp, const QPointF &linkPoint);
    double frameTop(const std::shared_ptr<ScriptPart> &part) const;
    double frameHeight(const std::shared_ptr<ScriptPart> &part) const;
    bool isWildTrackShot() const;

    ShotScriptViewController *delegate_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Camera> camera_;
    std::shared_ptr<CameraLine> cameraLine_;
    std::shared_ptr<CameraSetting> cameraSetting_;
    std::shared_ptr<CameraRoll> cameraRoll_;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting_;
    QString soundRoll_;
    QString clipNumber_;
    qint64 currentTakeNumber_ = 0;
    QPointF mouseDownAt_;
};

/*
 * Turns a click in a lining column into changes of the camera line's parts. mouseDown finds the
 * script part under the click, runs the palette and hands its code to applyPaletteCode, which
 * picks the edit. The edits run inside editLine: one transaction, a snapshot for undo, a reload on
 * failure and a redraw of the columns that show the line. Parts are tied to a script part by a
 * percentage of its height, and their stored y is refreshed from the pane's layout before an edit.
 * The helpers that look for the last running part rely on the list being sorted by that y.
 */
#include "lining/CameraLineViewController.h"

#include "lining/CameraLineSelectorWindowController.h"
#include "lining/CameraLineViewView.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/util/parsers/ParsedScript.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
// The line types this code treats specially. The values are the palette's codes, so a code can be
// stored as a line type without translation; the remaining marks are passed on as plain numbers.
enum : qint64 {
    OnCamera = 1,
    OffCamera = 2,
    Dirty = 3,
    EndLine = 4,
    EyeLineLeft = 11,
    EyeLineRight = 12,
    WildTrack = 13
};

bool isRunning(qint64 type)
{
    // Types that go on down the script until something else takes over, so they can be carried
    // into the next scene. Eye lines, end lines and the other marks are single spots.
    return type == OnCamera || type == OffCamera || type == Dirty || type == WildTrack;
}
bool isRunningOfSpeech(qint64 type)
{
    // The running types without the wild track: these are what a line placed on a speech replaces
    // and what is restored after it.
    return type == OnCamera || type == OffCamera || type == Dirty;
}
} // namespace

CameraLineViewController::CameraLineViewController(ShotScriptViewController *delegate,
                                                   std::shared_ptr<Production> production,
                                                   std::shared_ptr<Camera> camera,
                                                   std::shared_ptr<CameraLine> cameraLine,
                                                   std::shared_ptr<CameraSetting> cameraSetting,
                                                   std::shared_ptr<CameraRoll> cameraRoll, QObject *parent)
    : ViewController(QStringLiteral("CameraLineViewController"), parent), delegate_(delegate),
      production_(std::move(production)), camera_(std::move(camera)), cameraLine_(std::move(cameraLine)),
      cameraSetting_(std::move(cameraSetting)), cameraRoll_(std::move(cameraRoll))
{
}

CameraLineViewController::~CameraLineViewController() = default;

QWidget *CameraLineViewController::loadView()
{
    auto *v = new CameraLineViewView;
    v->setProduction(production_);
    v->setCameraLineDelegate(this);
    v->update();
    return v;
}

CameraLineViewView *CameraLineViewController::columnView()
{
    // The cast holds because loadView creates this type of view.
    return static_cast<CameraLineViewView *>(view());
}

void CameraLineViewController::clear()
{
    // A view that was not loaded is not created just to be emptied. With delegate_ null
    // afterwards, clicks and lookups through the pane end early.
    if (isViewLoaded())
        columnView()->clear();
    delegate_ = nullptr;
}

void CameraLineViewController::setCameraLine(std::shared_ptr<CameraLine> line)
{
    cameraLine_ = std::move(line);
}

void CameraLineViewController::setCameraSetting(std::shared_ptr<CameraSetting> setting)
{
    cameraSetting_ = std::move(setting);
}

void CameraLineViewController::setCameraRoll(std::shared_ptr<CameraRoll> roll)
{
    cameraRoll_ = std::move(roll);
}

void CameraLineViewController::setSoundRoll(const QString &roll)
{
    soundRoll_ = roll;
}

void CameraLineViewController::setClipNumber(const QString &number)
{
    clipNumber_ = number;
}

void CameraLineViewController::setNeedsDisplay()
{
    // Safe to call before the view exists: the tip is built again at the next call after loading.
    if (!isViewLoaded())
        return;
    QStringList tip;
    if (cameraRoll_)
        tip << tr("Roll %1").arg(cameraRoll_->rollNumber());
    if (!clipNumber_.isEmpty())
        tip << tr("Clip %1").arg(clipNumber_);
    view()->setToolTip(tip.join(QLatin1Char('\n')));
    view()->update();
}

bool CameraLineViewController::isWildTrackShot() const
{
    ShotScriptHost *shot = delegate_ ? delegate_->shotWindowDelegate() : nullptr;
    // A missing pane, shot window or shot counts as not being a wild track.
    return shot && shot->currentShot() && shot->currentShot()->isWildTrack();
}

void CameraLineViewController::modifySettings()
{
    ShotScriptHost *shot = delegate_ ? delegate_->shotWindowDelegate() : nullptr;
    if (!shot || !shot->currentShot() || shot->currentShot()->isWildTrack())
        return;
    // The call below may delete this column, so the guard is tested before a member is touched
    // again.
    QPointer<CameraLineViewController> self(this);
    shot->modifyCameraSettingsOfColumn(this);
    if (self) // a deleted camera took its column with it
        setNeedsDisplay();
}

// ---- geometry ----

double CameraLineViewController::frameTop(const std::shared_ptr<ScriptPart> &part) const
{
    ScriptTextView *v =
        delegate_ && part ? delegate_->scriptTextViewForScriptPartUUID(part->scriptPartUUID()) : nullptr;
    // A part the pane does not show answers 0, the same as a frame at the very top; callers that
    // must tell the two apart look the view up themselves.
    return v ? v->geometry().y() : 0;
}

double CameraLineViewController::frameHeight(const std::shared_ptr<ScriptPart> &part) const
{
    ScriptTextView *v =
        delegate_ && part ? delegate_->scriptTextViewForScriptPartUUID(part->scriptPartUUID()) : nullptr;
    return v ? v->geometry().height() : 0;
}

double CameraLineViewController::currentYOfPart(const CameraLinePart &part) const
{
    ScriptTextView *v =
        delegate_ ? delegate_->scriptTextViewForScriptPartUUID(part.scriptPartUUIDStart()) : nullptr;
    const QRectF frame = v ? QRectF(v->geometry()) : QRectF();
    // The reverse of the percentage worked out in newPart; the 15 is the offset between the text's
    // coordinates and the column's. Without a text view the result is a meaningless -15, so
    // restampYStarts tests for the view first.
    return frame.y() + frame.height() * part.scriptPartPercentage() - 15;
}

std::shared_ptr<ScriptPart> CameraLineViewController::scriptPartForY(double y) const
{
    if (!delegate_)
        return nullptr;
    // Walks down the parts adding up heights. With heights 40 and 60, the first part answers for y
    // up to 55 and the second up to 115; a click exactly on a border belongs to the upper part.
    double top = 15;
    bool pairOpen = false;
    for (const auto &part : delegate_->shotScriptParts()) {
        const bool sideBySide = part->partType() == ScriptPartKind::DualDialogue;
        if (pairOpen && sideBySide) {
            // Speeches side by side take up height once, so the second is neither counted nor
            // returned. Resetting the flag lets a third one in a row open a new pair.
            pairOpen = false; // the second speech of the pair: hit through the first
            continue;
        }
        ScriptTextView *v = delegate_->scriptTextViewForScriptPartUUID(part->scriptPartUUID());
        const double h = v ? v->geometry().height() : 0;
        if (top + h >= y)
            return part;
        top = std::floor(h + top);
        pairOpen = sideBySide;
    }
    return nullptr;
}

// ---- the click ----

void CameraLineViewController::mouseDown(const QPoint &point)
{
    ShotScriptHost *shot = delegate_ ? delegate_->shotWindowDelegate() : nullptr;
    if (!shot || !shot->userMayChangeNotes())
        return; // neither the file's creator nor a member of the day's unit
    // Kept for the whole edit: applyPaletteCode, newPart and repeatForDialog read the click's
    // place from here after the palette has closed.
    mouseDownAt_ = point;
    // The top 15 points of the column belong to the camera settings, not to the line, and are
    // tested before the horizontal limit, so the full width reacts.
    if (point.y() <= 15) {
        modifySettings();
        return;
    }
    if (point.x() >= 10)
        return; // only the lane takes lining clicks
    const auto sp = scriptPartForY(point.y());
    // below the last part, on an act banner or on a part the pane does not show: nothing to line
    if (!sp || sp->partType() == ScriptPartKind::ActMarker ||
        !delegate_->scriptTextViewForScriptPartUUID(sp->scriptPartUUID()))
        return;
    const auto take = shot->currentTake();
    // 2 means that a take after the first is being logged while the column still shows a line
    // shared by takes, one with no take of its own. With the wild track's 100 added, the palette
    // receives 101 or 102.
    int status = take && take->takeNumber() != 1 && cameraLine_ && cameraLine_->takeUUID().isEmpty() ? 2 : 1;
    if (isWildTrackShot())
        status += 100;
    // The palette runs its own event loop, during which this column can be deleted; after the run
    // nothing of this object may be used until the guard has been tested.
    QPointer<CameraLineViewController> self(this);
    CameraLineSelectorWindowController palette(production_, this, sp, status);
    palette.setLinkPoint(QPointF(0, 0));
    const int code = palette.runModal();
    if (!self)
        return;
    // The link spot lives in the palette object, which stays alive until this method returns.
    const QPointF link = palette.linkPoint();
    palette.close();
    if (QWidget *w = shot->hostWindow()) {
        w->raise();
        w->activateWindow();
    }
    applyPaletteCode(code, link);
}

void CameraLineViewController::applyPaletteCode(int code, const QPointF &linkPoint)
{
    if (!cameraLine_ || !delegate_)
        return; // a column without a line has nothing to edit
    // Found again from the stored click instead of being passed in, so the part belongs to the
    // pane as it is now, after the palette's run.
    const auto sp = scriptPartForY(mouseDownAt_.y());
    const double y = mouseDownAt_.y();
    switch (code) {
    case 0:
        clearAll();
        return;
    case 1:
    case 2:
    case 3:
    case 11:
    case 12:
    case 13:
        if (sp)
            placeRunningLine(code, sp, linkPoint);
        return;
    case 4:
        if (!sp)
            return;
        // Parts at or below the click go first, then the end line is added there. There is no
        // carry-over: the end line stops the line in this scene, and the later scenes were just
        // cleared.
        editLine(true, [&] {
            clearLineFrom(y);
            insertPart(newPart(EndLine, sp, false, false, linkPoint));
            resetExtensions();
        });
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
    case 15:
    case 16:
    case 17:
        if (!sp)
            return;
        // Single marks are added beside what is already there. They are stamped with the current
        // take, and since they do not run, neither carry-over nor extensions change.
        editLine(true, [&] { insertPart(newPart(code, sp, false, true, linkPoint)); });
        break;
    case 10:
        // Clearing also removes the openings of later scenes. If a line still runs above the
        // click, carryOver opens those scenes again, and resetExtensions, which has to come last,
        // links the new openings to the scene before.
        editLine(true, [&] {
            clearLineFrom(y);
            carryOver();
            resetExtensions();
        });
        break;
    case 50:
        // Removes the part at the click too, if one starts exactly there, and leaves the rest
        // below as it is.
        editLine(true, [&] {
            clearLineUpFrom(y);
            resetExtensions();
        });
        break;
    case 101:
        copyLine();
        return;
    case 102:
        pasteLine();
        return;
    default:
        return; // 99, cancel, and any other answer
    }
    // Reached by the cases that end in break; those that return have redrawn the column themselves
    // or changed nothing on it.
    setNeedsDisplay();
}

// ---- one edit ----

void CameraLineViewController::editLine(bool undoable, const std::function<void()> &work)
{
    // A pointer of its own, so that the undo, the reload and the redraw concern the line the edit
    // began with, whatever happens to cameraLine_ meanwhile.
    const auto line = cameraLine_;
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        // The positions are refreshed before the snapshot, so undo gets back parts that fit the
        // present layout, and before the work, which compares them with the click's y.
        restampYStarts();
        const RecordList<CameraLinePart> before = copyCameraLineParts();
        work();
        transaction.commit();
        // Registered after the commit, so an edit whose work fails leaves no undo step behind.
        if (undoable && delegate_)
            delegate_->registerCameraLineUndo(line, before);
    } catch (...) {
        // The work may have added or removed parts in memory before it failed, so the list is read
        // again and the columns redrawn before the error goes on to the caller.
        line->reloadCameraLineParts(); // the parts as the file holds them
        if (delegate_)
            delegate_->redisplayColumnsOfCameraLine(line->cameraLineUUID());
        throw;
    }
    if (delegate_)
        delegate_->redisplayColumnsOfCameraLine(line->cameraLineUUID());
}

void CameraLineViewController::restampYStarts()
{
    for (const auto &part : std::as_const(cameraLine_->cameraLineParts())) {
        if (!delegate_->scriptTextViewForScriptPartUUID(part->scriptPartUUIDStart()))
            continue; // not shown here: its stored place stands
        // The fraction is cut off: a text at 200, 81 high, with a part at 0.5 gives 225.5, stored
        // as 225. Saving just the parts that moved spares needless writes.
        const qint64 y = qint64(currentYOfPart(*part));
        if (part->yStart() != y) {
            part->setYStart(y);
            part->save();
        }
    }
}

std::shared_ptr<CameraLinePart> CameraLineViewController::newPart(qint64 lineType,
                                                                  const std::shared_ptr<ScriptPart> &at,
                                                                  bool atTop, bool withTake,
                                                                  const QPointF &linkPoint)
{
    // Builds the part in memory; it reaches the file and the line when the caller passes it to
    // insertPart. The line and the pane must exist, which applyPaletteCode has checked.
    auto part = std::make_shared<CameraLinePart>();
    part->setProductionUUID(production_->productionUUID());
    part->setCameraLineUUID(cameraLine_->cameraLineUUID());
    part->setScriptPartUUIDStart(at->scriptPartUUID());
    part->setSceneUUID(at->sceneUUID());
    part->setLineType(lineType);
    const double top = frameTop(at), height = frameHeight(at);
    if (atTop) {
        part->setYStart(qint64(top - 15));
        // Exactly 0 marks an opening part: the searches for openings compare with 0 and would miss
        // a value that is merely close.
        part->setScriptPartPercentage(0);
    } else {
        const double y = mouseDownAt_.y();
        part->setYStart(qint64(y));
        // With the text at 200 and 80 high, a click at 225 gives (225 + 15 - 200) / 80 = 0.5, and
        // currentYOfPart turns that back into 225. A part without height gets 0 instead of a
        // division by zero.
        part->setScriptPartPercentage(height > 0 ? double(float((y + 15 - top) / height)) : 0);
    }
    if (withTake) {
        ShotScriptHost *shot = delegate_->shotWindowDelegate();
        if (const auto take = shot ? shot->currentTake() : nullptr) {
            part->setTakeUUID(take->takeUUID());
            part->setTakeNumber(take->takeNumber());
        }
    }
    // The palette's (0, 0) means that no spot was picked. Both coordinates have to be above 0, so
    // a spot on the text's very edge is not stored as a link either.
    if (linkPoint.x() > 0 && linkPoint.y() > 0) {
        part->setLinkScriptPartUUID(at->scriptPartUUID());
        part->setLinkAtX(qint64(linkPoint.x()));
        part->setLinkAtY(qint64(linkPoint.y()));
    }
    return part;
}

void CameraLineViewController::insertPart(const std::shared_ptr<CameraLinePart> &part)
{
    part->insertIntoDatabase(production_->database(), true);
    // Goes to the end of the list, not to its place by y; code that depends on the order sorts
    // afterwards.
    appendHeld(cameraLine_->cameraLineParts(), part);
}

void CameraLineViewController::deletePart(const std::shared_ptr<CameraLinePart> &part, const QString &group)
{
    part->deleteFromDatabaseWithGroupUUID(group);
    // Shortens the live list, so callers that delete in a loop go through a copy of it.
    cameraLine_->cameraLineParts().removeAll(part);
}

void CameraLineViewController::sortParts()
{
    auto &parts = cameraLine_->cameraLineParts();
    // Stable, so parts with the same y keep the order they had.
    std::stable_sort(parts.begin(), parts.end(), &CameraLinePart::sortByYStart);
}

RecordList<CameraLinePart> CameraLineViewController::copyCameraLineParts() const
{
    RecordList<CameraLinePart> copies;
    if (cameraLine_)
        for (const auto &part : std::as_const(cameraLine_->cameraLineParts()))
            copies << part->copy();
    return copies;
}

void CameraLineViewController::clearLineFrom(double y)
{
    // One group id for the whole clearing, so the deletions made by one command can be recognised
    // as belonging together.
    const QString group = Record::newUUID();
    sortParts();
    const auto parts = cameraLine_->cameraLineParts();
    // A part that starts exactly at y is removed, here as well as in clearLineUpFrom.
    for (const auto &part : parts)
        if (double(part->yStart()) >= y)
            deletePart(part, group);
}

void CameraLineViewController::clearLineUpFrom(double y)
{
    const QString group = Record::newUUID();
    sortParts();
    const auto parts = cameraLine_->cameraLineParts();
    for (const auto &part : parts)
        if (double(part->yStart()) <= y)
            deletePart(part, group);
}

// ---- running lines and eye lines ----

void CameraLineViewController::placeRunningLine(int code, const std::shared_ptr<ScriptPart> &sp,
                                                const QPointF &linkPoint)
{
    // Two ways to place a line. A camera line or eye line on a speech with no spot picked goes to
    // the speech's top through repeatForDialog; with a spot picked, on other parts and for a wild
    // track, it goes in at the click or at the scene's top.
    const auto &list = delegate_->shotScriptParts();
    if (sp->partType() == ScriptPartKind::Dialogue && code != WildTrack && linkPoint.x() == 0 &&
        linkPoint.y() == 0) {
        // the speech's top: the line goes on the speech, and on the character's later ones when asked
        restampYStarts();
        const double spTop = frameTop(sp) - 15;
        // The y of the first end line below the speech's top; 0 means there is none. Later
        // speeches at or past it are left alone.
        qint64 stop = 0;
        for (const auto &part : std::as_const(cameraLine_->cameraLineParts()))
            if (part->lineType() == EndLine && double(part->yStart()) > spTop) {
                stop = part->yStart();
                break;
            }
        // The question is asked just when it matters: when the same character speaks again further
        // down, before the stop.
        bool later = false;
        for (qint64 i = list.indexOf(sp) + 1; i < list.size() && !later; ++i) {
            const auto &other = list.at(i);
            if (other->partType() == ScriptPartKind::Dialogue &&
                other->characterOnly() == sp->characterOnly() &&
                (stop == 0 || frameTop(other) - 15 < double(stop)))
                later = true;
        }
        bool all = false;
        if (later)
            all = Alerts::alert(AlertWindowController::messageOnly,
                                localized(QStringLiteral("MESSAGE126TITLE")),
                                localized(QStringLiteral("MESSAGE126")),
                                {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}, 1) != 2;
        // repeatForDialog opens its own edit and redraws, which is why this branch stays outside
        // editLine and returns at once.
        repeatForDialog(all, code, stop);
        return;
    }
    editLine(true, [&] {
        const qint64 at = list.indexOf(sp);
        // True for the first part shown, for one whose predecessor belongs to another scene, and
        // for one right after an act banner.
        const bool sceneTop =
            at == 0 || (at > 0 && (list.at(at - 1)->sceneUUID() != sp->sceneUUID() ||
                                   list.at(at - 1)->partType() == ScriptPartKind::ActMarker));
        bool atTop = false;
        if (sceneTop && code != EyeLineLeft && code != EyeLineRight) {
            // A running line on a scene's first part starts at its top wherever the click was. The
            // old opening has to go first, or the scene would have two. Eye lines stay at the
            // click.
            if (const auto opening = firstLinePartInScriptPart(sp->scriptPartUUID()))
                deletePart(opening, QString());
            atTop = true;
        }
        insertPart(newPart(code, sp, atTop, code == EyeLineLeft || code == EyeLineRight, linkPoint));
        // The new part was added at the end of the list, and carryOver takes the last running part
        // of a scene by list order, so sorting has to come first.
        sortParts();
        carryOver();
        resetExtensions();
    });
    setNeedsDisplay();
}

void CameraLineViewController::repeatForDialog(bool all, qint64 lineType, qint64 stoppingAt)
{
    if (!cameraLine_ || !delegate_)
        return;
    const auto sp = scriptPartForY(mouseDownAt_.y());
    if (!sp)
        return;
    editLine(true, [&] {
        const auto &list = delegate_->shotScriptParts();
        RecordList<ScriptPart> speeches;
        if (!all) {
            speeches << sp;
        } else {
            // Starts at the clicked speech, so earlier ones of the same character are left alone;
            // if the speech is no longer in the list, indexOf gives -1 and the loop does not
            // start.
            for (qint64 i = list.indexOf(sp); i >= 0 && i < list.size(); ++i) {
                const auto &d = list.at(i);
                if (d->characterOnly() != sp->characterOnly())
                    continue;
                if (d != sp && d->partType() != ScriptPartKind::Dialogue)
                    continue;
                if (stoppingAt != 0 && !(frameTop(d) - 15 < double(stoppingAt)))
                    continue;
                speeches << d;
            }
        }
        for (const auto &d : std::as_const(speeches)) {
            const qint64 at = list.indexOf(d);
            const auto next = at + 1 < list.size() ? list.at(at + 1) : nullptr;
            // Has to be worked out before the speech's parts are deleted, since they may be what
            // tells which line was running. Example: off camera (2) runs down the scene and on
            // camera (1) is put on one speech. restore is 2, so the speech opens with 1 and the
            // part after it opens with 2 again.
            const qint64 restore = next ? lineTypeToContinueForScriptPart(next) : 0;
            // An eye line stands beside the running line, so it replaces nothing and needs no line
            // restored after it.
            if (isRunningOfSpeech(lineType))
                deleteCameraLinePartsInScriptPartID(d->scriptPartUUID());
            const bool eyeLine = lineType == EyeLineLeft || lineType == EyeLineRight;
            auto part = newPart(lineType, d, true, eyeLine, QPointF());
            if (eyeLine) {
                // Eye lines sit 5 points below the speech's top. y and percentage are changed
                // together so that they name the same place: at a height of 50 the percentage is
                // 0.1.
                part->setYStart(part->yStart() + 5);
                const double h = frameHeight(d);
                part->setScriptPartPercentage(h > 0 ? double(float(5 / h)) : 0);
            }
            insertPart(part);
            // restore is not 0 only when there is a next part, so next can be used here. Nothing
            // is restored at or past the stop, where the end line has already closed the line. If
            // the next part is another chosen speech, its own turn replaces this part and carries
            // the same type further down.
            if (isRunningOfSpeech(lineType) && restore != 0 &&
                (stoppingAt == 0 || frameTop(next) - 15 < double(stoppingAt)))
                insertPart(newPart(restore, next, true, false, QPointF()));
        }
        sortParts();
        carryOver();
        resetExtensions();
    });
    setNeedsDisplay();
}

qint64 CameraLineViewController::lineTypeToContinueForScriptPart(const std::shared_ptr<ScriptPart> &n) const
{
    // Answers the type that should run on at the top of n: 0 if n already opens with a running
    // line of its own, else the type of the nearest one above, else 1, on camera.
    if (!delegate_ || !cameraLine_)
        return 1;
    const auto &list = delegate_->shotScriptParts();
    const auto &parts = cameraLine_->cameraLineParts();
    const qint64 at = list.indexOf(n);
    if (at < 0)
        return 1;
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        if (isRunningOfSpeech((*it)->lineType()) && (*it)->scriptPartUUIDStart() == n->scriptPartUUID() &&
            (*it)->scriptPartPercentage() == 0)
            return 0; // it opens a line itself
    // Goes up one script part at a time, and within a part takes the last match in the list, so
    // the nearest line above wins.
    for (qint64 i = at - 1; i >= 0; --i) {
        const QString key = list.at(i)->scriptPartUUID();
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            if (isRunningOfSpeech((*it)->lineType()) && (*it)->scriptPartUUIDStart() == key)
                return (*it)->lineType();
    }
    return 1;
}

void CameraLineViewController::deleteCameraLinePartsInScriptPartID(const QString &scriptPartUUID)
{
    const QString group = Record::newUUID();
    const auto parts = cameraLine_->cameraLineParts();
    // End lines, eye lines, wild tracks and take marks in the script part stay.
    for (const auto &part : parts)
        if (part->scriptPartUUIDStart() == scriptPartUUID && isRunningOfSpeech(part->lineType()))
            deletePart(part, group);
}

std::shared_ptr<ScriptPart>
CameraLineViewController::firstScriptPartInSceneUUID(const QString &sceneUUID) const
{
    if (!delegate_)
        return nullptr;
    // Act banners are passed over because no line can be placed on them; a scene with nothing else
    // answers null.
    for (const auto &part : delegate_->shotScriptParts())
        if (part->sceneUUID() == sceneUUID && part->partType() != ScriptPartKind::ActMarker)
            return part;
    return nullptr;
}

std::shared_ptr<CameraLinePart>
CameraLineViewController::firstLinePartInScriptPart(const QString &scriptPartUUID) const
{
    // The opening of a script part: a running type at exactly 0 percent. An eye line or a mark
    // near the top does not count.
    for (const auto &part : std::as_const(cameraLine_->cameraLineParts()))
        if (isRunning(part->lineType()) && part->scriptPartUUIDStart() == scriptPartUUID &&
            part->scriptPartPercentage() == 0)
            return part;
    return nullptr;
}

std::shared_ptr<CameraLinePart> CameraLineViewController::lastLinePartInScene(const QString &sceneUUID) const
{
    const auto &parts = cameraLine_->cameraLineParts();
    // Read from the end, so the list must be sorted. On camera followed by a turn mark answers the
    // on-camera part, as marks are passed over; on camera followed by an end line answers null,
    // because nothing runs out of the scene.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if ((*it)->sceneUUID() != sceneUUID)
            continue;
        if ((*it)->lineType() == EndLine)
            return nullptr;
        if (isRunning((*it)->lineType()))
            return *it;
    }
    return nullptr;
}

void CameraLineViewController::carryOver()
{
    ShotScriptHost *shot = delegate_->shotWindowDelegate();
    if (!shot)
        return;
    const auto &scenes = shot->scenesInShot();
    // Scenes are taken in order, so a line can pass through several: with on camera in the first
    // of three and the others empty, the second gets an opening, which is then found as the
    // second's last part and opens the third.
    for (qint64 i = 1; i < scenes.size(); ++i) {
        const auto r = lastLinePartInScene(scenes.at(i - 1)->sceneUUID());
        if (!r)
            continue;
        const auto f = firstScriptPartInSceneUUID(scenes.at(i)->sceneUUID());
        if (!f)
            continue; // the scene shows no script here: no place for an opening part
        bool opened = false;
        for (const auto &part : std::as_const(cameraLine_->cameraLineParts()))
            if (part->sceneUUID() == scenes.at(i)->sceneUUID() && isRunning(part->lineType()) &&
                part->scriptPartUUIDStart() == f->scriptPartUUID() && part->scriptPartPercentage() == 0)
                opened = true;
        // A scene that already opens with a running line keeps it, which also means that a
        // repeated call adds no second opening.
        if (opened)
            continue;
        auto part = newPart(r->lineType(), f, true, false, QPointF());
        part->setSceneUUID(scenes.at(i)->sceneUUID());
        insertPart(part);
    }
}

void CameraLineViewController::resetExtensions()
{
    // Leaves the list sorted, which the scene lookups below and the next edit count on.
    sortParts();
    for (const auto &part : std::as_const(cameraLine_->cameraLineParts())) {
        // The links are wiped from the whole line and then written anew, so a link to a part that
        // was deleted or moved cannot stay behind. Without a shot window they remain empty.
        part->setExtendedFromSceneUUID(QString());
        part->setExtendedIntoSceneUUID(QString());
        part->save();
    }
    ShotScriptHost *shot = delegate_ ? delegate_->shotWindowDelegate() : nullptr;
    if (!shot)
        return;
    const auto &scenes = shot->scenesInShot();
    for (qint64 i = 1; i < scenes.size(); ++i) {
        const auto first = firstScriptPartInSceneUUID(scenes.at(i)->sceneUUID());
        const auto o = first ? firstLinePartInScriptPart(first->scriptPartUUID()) : nullptr;
        // A link needs both ends: an opening in this scene and a line still running at the end of
        // the one before. A part that alone fills a middle scene gets both marks, from the scene
        // before and into the scene after.
        if (!o)
            continue;
        const auto l = lastLinePartInScene(scenes.at(i - 1)->sceneUUID());
        if (!l)
            continue;
        o->setExtendedFromSceneUUID(scenes.at(i - 1)->sceneUUID());
        o->save();
        l->setExtendedIntoSceneUUID(scenes.at(i)->sceneUUID());
        l->save();
    }
}

// ---- clear all, copy, paste ----

void CameraLineViewController::clearAll()
{
    ShotScriptHost *shot = delegate_->shotWindowDelegate();
    const auto take = shot ? shot->currentTake() : nullptr;
    const auto type = production_->getCameraTypeForUUID(camera_ ? camera_->cameraTypeUUID() : QString());
    // The deletions go through a copy of the list. No carry-over or extension step follows,
    // because no part is left to run on or to link.
    auto clearLine = [this] {
        editLine(true, [this] {
            const auto parts = cameraLine_->cameraLineParts();
            for (const auto &part : parts)
                deletePart(part, QString());
        });
    };
    // A shared line seen from a later take gets a question with three answers: 1 clears the shared
    // line, 3 gives this take a line of its own, and 2 leaves things as they are. In other cases a
    // plain yes or no is asked.
    if ((!type || type->lineStyle() != 1) && take && take->takeNumber() != 1 &&
        cameraLine_->takeUUID().isEmpty()) {
        const int answer =
            Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("MESSAGE1016TITLE")),
                          localized(QStringLiteral("MESSAGE1016A")),
                          {localized(QStringLiteral("NO")), localized(QStringLiteral("CANCEL")),
                           localized(QStringLiteral("YES"))},
                          2);
        if (answer == 1) {
            clearLine();
        } else if (answer == 3) {
            // a line of this take alone; the shared one stays as it is
            auto line = std::make_shared<CameraLine>();
            line->setProductionUUID(production_->productionUUID());
            line->setCameraUUID(camera_->cameraUUID());
            line->setTakeUUID(take->takeUUID());
            line->insertIntoDatabase(production_->database(), true);
            appendHeld(production_->cameraLines(), line);
            // From here on the column edits the new line, which has no parts yet and so shows as
            // empty.
            cameraLine_ = line;
        }
    } else if (Alerts::alert(AlertWindowController::messageOnly,
                             localized(QStringLiteral("MESSAGE1016TITLE")),
                             localized(QStringLiteral("MESSAGE1016")),
                             {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}, 1) == 1) {
        clearLine();
    }
    setNeedsDisplay();
}

void CameraLineViewController::copyLine()
{
    ShotScriptHost *shot = delegate_->shotWindowDelegate();
    // Just the line's id is remembered; the parts are fetched when pasting.
    production_->setCameraLineUUIDToCopy(cameraLine_->cameraLineUUID());
    auto &remembered = production_->scenesInShotOfCameraLine();
    // The scenes held from an earlier copy are let go before the list is emptied and filled with
    // this shot's scenes, which pasteLine compares by position.
    releaseRecords(remembered, false);
    remembered.clear();
    if (shot)
        for (const auto &link : shot->scenesInShot()) {
            appendHeld(remembered, link);
        }
}

void CameraLineViewController::pasteLine()
{
    ShotScriptHost *shot = delegate_->shotWindowDelegate();
    const auto &remembered = production_->scenesInShotOfCameraLine();
    // The conditional yields a list by value, and the reference keeps it alive to the end of the
    // method, also when there is no shot window.
    const auto &scenes = shot ? shot->scenesInShot() : RecordList<ShotScene>();
    bool same = !production_->cameraLineUUIDToCopy().isEmpty();
    // This shot's scenes must match the copied ones from the start and in the same order; the
    // copied list may be longer. A line copied over A, B, C can be pasted into A, B but not into
    // B, A.
    for (qint64 i = 0; i < scenes.size() && same; ++i)
        same = i < remembered.size() && remembered.at(i)->sceneUUID() == scenes.at(i)->sceneUUID();
    if (!same) {
        Alerts::messageOnly(QStringLiteral("MESSAGE152TITLE"), QStringLiteral("MESSAGE152"));
        return;
    }
    // Registers no undo step. The parts are added to what the line has, and the palette offers
    // paste when it has none.
    editLine(false, [this] {
        RecordList<CameraLinePart> source;
        production_->retainCameraLinePartsForCameraLineUUID(source, production_->cameraLineUUIDToCopy());
        const auto &shown = delegate_->shotScriptParts();
        for (const auto &part : std::as_const(source)) {
            const qint64 type = part->lineType();
            if (type == 6 || type == 7 || type == 8 || type == 9)
                continue; // a take's own marks stay with their take
            // A part whose script part is not in this pane would have no place to be drawn, so it
            // is left out.
            const bool inPane =
                std::any_of(shown.begin(), shown.end(), [&](const std::shared_ptr<ScriptPart> &p) {
                    return p->scriptPartUUID() == part->scriptPartUUIDStart();
                });
            if (!inPane)
                continue;
            auto copy = part->copy();
            // The copy still names the line it came from and has to be given this column's line
            // before it is stored.
            copy->setCameraLineUUID(cameraLine_->cameraLineUUID());
            insertPart(copy);
        }
        production_->releaseCameraLinePartsAlsoDeleting(source, false);
    });
    setNeedsDisplay();
}

#pragma once

#include "platform/data/Record.h"

#include <memory>

class ActionNote;
class CameraLineViewController;
class CompleteClip;
class DialogChange;
class QScrollArea;
class QWidget;
class Shot;
class ShotScene;
class Take;

// The window that hosts the script pane (ShotScriptViewController), its lining columns and its note views,
// as they see it: the shot and take being logged, the scenes of the shot, whether a take rolls, who may
// note, the five note buttons and their commands, and the editors the window opens for them. The shot
// window implements it; the pane holds it for as long as the window shows it.
class ShotScriptHost {
public:
    virtual ~ShotScriptHost() = default;

    virtual std::shared_ptr<Shot> currentShot() const = 0;
    virtual std::shared_ptr<Take> currentTake() const = 0;
    virtual const RecordList<ShotScene> &scenesInShot() const = 0;
    virtual const RecordList<CompleteClip> &takesThisSlate() const = 0;
    virtual bool takeRolling() const = 0;
    // Whether the current user may change notes and cells.
    virtual bool userMayChangeNotes() const = 0;
    // The take list of this slate or wild track again.
    virtual void refreshTakes() = 0;

    // The window the pane shows in (its undo manager, the focus) and the scroll view around the pane.
    virtual QWidget *hostWindow() = 0;
    virtual QScrollArea *shotScriptScrollView() const = 0;

    // The note buttons, turned on and off by the pane's selection: actionNoteEnable: ...
    // omitDialogueNoteEnable:
    virtual void actionNoteEnable(bool enabled) = 0;
    virtual void omitActionNoteEnable(bool enabled) = 0;
    virtual void insertDialogueNoteEnable(bool enabled) = 0;
    virtual void alternateDialogueNoteEnable(bool enabled) = 0;
    virtual void omitDialogueNoteEnable(bool enabled) = 0;
    // The note commands, as the buttons send them (each acts only while its button is enabled).
    virtual void actionNote() = 0;
    virtual void omitAction() = 0;
    virtual void insertDialogue() = 0;
    virtual void alternateDialogue() = 0;
    virtual void omitDialogue() = 0;
    // addTakeToActionNote: / addTakeToDialogueChange: link the current take to the note once.
    virtual void addTakeToActionNote(const std::shared_ptr<ActionNote> &note) = 0;
    virtual void addTakeToDialogueChange(const std::shared_ptr<DialogChange> &change) = 0;

    // The camera settings window of a lining column, run modally; the take list is read again after it.
    virtual void modifyCameraSettingsOfColumn(CameraLineViewController *column) = 0;
    // A note about to be brought into view: the window gives the pane the room to show its notes beside the
    // lining columns and the script, as far as the screen allows, so that the lanes stay in sight.
    virtual void makeRoomForNotes() {}
};

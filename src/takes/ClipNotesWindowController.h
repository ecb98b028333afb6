#pragma once

// The clip notes of one take in a modal window: one table row per clip, edited cell by cell (tail slate,
// status, select type, comments, technical comments, completion), with the sheet-wide status, copy-take-notes
// and all-complete actions. Every edit is saved at once; Done and the close box end the modal run. A wild
// track's table has no camera or tail-slate column.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <memory>

class ClipNotesModel;
class Production;
class QButtonGroup;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;

class ClipNotesWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:clips:takeNotes:
    ClipNotesWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                              const RecordList<CompleteClip> &clips, const QString &takeNotes);

    QDialog *dialog();
    ClipNotesModel *model() const { return model_; }
    int runModal();

    void allStatusChanged(int index);
    void copyTakeNotes();
    void allTakesComplete();
    void done();

    QTableView *lstCameras = nullptr;
    QWidget *segStatus = nullptr;
    QButtonGroup *segStatusButtons = nullptr;
    QPushButton *cmdCopyTakeNotes = nullptr;
    QPushButton *cmdAllComplete = nullptr;
    QPushButton *cmdDone = nullptr;
    QLabel *lblInstruction = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    ClipNotesModel *model_ = nullptr;
    bool runningModally_ = false;
};

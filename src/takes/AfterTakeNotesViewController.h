#pragma once

// The sheet shown after a cut: one row per camera's clip of the take just cut (or the single clip of a wild
// track), where the status, select type, comments, technical comments, MOS, tail sticks and completion are
// set. A panel above the rows sets a value on every clip at once, copies the take's notes into every clip's
// comments and marks every clip complete; a wild track has no panel, and its row its own copy button. Every
// control writes through to the clip's record and saves it; Done only ends the sheet.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <memory>

class ClipNotesModel;
class Production;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;

class AfterTakeNotesViewController : public ViewController {
    Q_OBJECT
public:
    explicit AfterTakeNotesViewController(QObject *parent = nullptr);
    ~AfterTakeNotesViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("After Take"); }

    void setProduction(std::shared_ptr<Production> production);
    void setClips(const RecordList<CompleteClip> &clips);
    // The sheet-wide copy button is enabled only with notes.
    void setTakeNotes(const QString &notes);
    // A wild track's sheet has no all-cameras panel; the table takes its room.
    void setIsForWildTrack(bool wildTrack);
    bool isForWildTrack() const { return isForWildTrack_; }
    const RecordList<CompleteClip> &clips() const;
    ClipNotesModel *model() const { return model_; }

    // Runs the sheet modally (through the modal runner) until done; returns the runner's answer.
    int runModal();
    // Makes a sheet shown before as a new one: it lets go of its clips and select types, and its
    // all-cameras panel, columns and size are as they first were. A window that cuts again and again keeps
    // one sheet and starts it over, rather than building it anew each time.
    void startOver();
    // done: an edit still open in a row ends and is stored, then the sheet ends.
    void done();

    // The sheet-wide edits, each on every clip: the status at that index (none: only saved), the select type
    // at that index of the list, the comments or technical comments, MOS, completion, and the take notes.
    void allStatusChanged(int index);
    void rateItChanged(int index);
    void allCommentsChanged(const QString &text);
    void allTechnicalCommentsChanged(const QString &text);
    void mosChanged(bool on);
    void allComplete();
    void copyTakeNotes();

    QTableView *lstCameras = nullptr;
    QWidget *vAllCameras = nullptr;
    QWidget *segStatus = nullptr;
    QButtonGroup *segStatusButtons = nullptr;
    QComboBox *cmbRateIt = nullptr;
    QLineEdit *tfComments = nullptr;
    QLineEdit *tfTechnicalComments = nullptr;
    QCheckBox *chkMOS = nullptr;
    QPushButton *cmdAllComplete = nullptr;
    QPushButton *cmdCopyTakeNotes = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadView() override;

private:
    void placeRowButtons();
    void setFirstColumnWidths();

    ClipNotesModel *model_ = nullptr;
    bool isForWildTrack_ = false;
    QDialog *dialog_ = nullptr;
};

// Ends an edit still open in a table's cell, storing it as leaving the cell would.
void commitOpenEdit(QTableView *table);

#pragma once

// The sheet shown after a cut: one row per camera's clip of the take just cut, where the status ("Active",
// "Circle", "Hold", "Ignore"), MOS, completion and select comments are set. Done writes the changes into the
// clips and saves them, in one transaction, and ends the sheet.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <memory>

class Production;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTableWidget;

class AfterTakeNotesViewController : public ViewController {
    Q_OBJECT
public:
    explicit AfterTakeNotesViewController(QObject *parent = nullptr);
    ~AfterTakeNotesViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("After Take"); }

    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setClips(const RecordList<CompleteClip> &clips);
    // The copy-notes button is enabled only with notes.
    void setTakeNotes(const QString &notes);
    // A wild track's sheet has no all-cameras controls.
    void setIsForWildTrack(bool wildTrack);
    bool isForWildTrack() const { return isForWildTrack_; }
    const RecordList<CompleteClip> &clips() const { return clips_; }

    // Runs the sheet modally (through the modal runner) until done; returns the runner's answer.
    int runModal();
    // done: stores every row's values in its clip (saved) and ends the sheet.
    void done();

    QTableWidget *tvClips = nullptr;
    QPushButton *cmdCopyNotes = nullptr;
    QComboBox *cmbAllStatus = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadView() override;

private:
    void fillRows();
    std::shared_ptr<Production> production_;
    RecordList<CompleteClip> clips_;
    QString takeNotes_;
    bool isForWildTrack_ = false;
    QDialog *dialog_ = nullptr;
};

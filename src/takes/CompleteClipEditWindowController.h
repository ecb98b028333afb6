#pragma once

// The editor of one clip of a slate (run modally from a take table): its status, select comments and the
// camera setting's lens and shot description. Every edit is written to the records at once, so the rows
// given change in place; a camera setting shared with other takes is copied before it changes for this
// take. Done tells the shoot-day window to refresh and closes; closing ends the modal run.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"

#include <memory>

class Production;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

class CompleteClipEditWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:completeClip:allClips:
    CompleteClipEditWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                     std::shared_ptr<CompleteClip> completeClip,
                                     const RecordList<CompleteClip> &allClips, QObject *parent = nullptr);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Take Editor"); }

    std::shared_ptr<CompleteClip> completeClip() const { return completeClip_; }
    // The rows of the same take, shot and camera type (the runs of the clip).
    RecordList<CompleteClip> siblingClips() const;

    // Edits, each stored at once (one transaction each).
    void setClipStatus(const QString &status);
    void setSelectComments(const QString &comments);
    // A camera-setting field: a setting another take also uses is first copied for this take.
    void setLens(const QString &lens);
    void setShotDescription(const QString &description);

    // Runs the window modally; returns when it closed.
    int runModal();
    virtual void done();

    QComboBox *cmbClipStatus = nullptr;
    QLineEdit *tfSelectComments = nullptr;
    QLineEdit *tfLens = nullptr;
    QLineEdit *tfShotDescription = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;
    std::shared_ptr<CameraSetting> settingForThisTake();

    std::shared_ptr<Production> production_;
    std::shared_ptr<CompleteClip> completeClip_;
    RecordList<CompleteClip> allClips_;
    QDialog *dialog_ = nullptr;
};

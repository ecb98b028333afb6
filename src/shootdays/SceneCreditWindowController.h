#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Constants.h"
#include "platform/data/Record.h"

#include <memory>

class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Scene;
class SceneCredited;
class StripBoardDay;

// The modal window that credits page eighths and seconds of one scene to shoot days: the scene's scripted
// length and running time, what is credited so far, what remains (or, once fully credited, the difference),
// a new credit and the history of the scene's credits. Every change is written at once, in one transaction
// with the scene's totals, and posts KorvaneSceneCreditedNotification.
class SceneCreditWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:scene:defaultShootDay:
    SceneCreditWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                std::shared_ptr<Scene> scene, std::shared_ptr<StripBoardDay> defaultShootDay);
    ~SceneCreditWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Scene Credit Window"); }

    int runModal();
    void refreshView();
    void configureButtons();
    void addCredit(QObject *sender = nullptr);
    void deleteCreditHistory(QObject *sender = nullptr);
    void done(QObject *sender = nullptr);
    // The fully-credited box of a history row.
    void fullyCreditedClicked(int row, bool checked);
    void controlTextDidEndEditing(QLineEdit *field);
    // "%@: %@ - %@" of the block, the day and the unit.
    QString comboItemText(int index) const;

    const RecordList<StripBoardDay> &stripBoardDays() const { return stripBoardDays_; }
    const RecordList<SceneCredited> &sceneCredits() const { return sceneCredits_; }
    QStandardItemModel *historyModel() const { return historyModel_; }

    QLineEdit *tfScriptedEighths = nullptr, *tfScriptedPages = nullptr, *tfEstimatedMinutes = nullptr,
              *tfEstimatedSeconds = nullptr;
    QLineEdit *tfTotalEighths = nullptr, *tfTotalPages = nullptr, *tfTotalSecondsOnly = nullptr,
              *tfTotalMinutes = nullptr, *tfTotalSeconds = nullptr;
    QLabel *lblRemaining = nullptr;
    QLineEdit *tfRemainingEighths = nullptr, *tfRemainingPages = nullptr, *tfRemainingSecondsOnly = nullptr,
              *tfRemainingMinutes = nullptr, *tfRemainingSeconds = nullptr;
    QWidget *vUserEntry = nullptr;
    QComboBox *cmbNewShootDay = nullptr;
    QLineEdit *tfNewEighths = nullptr, *tfNewPages = nullptr, *tfNewSecondsOnly = nullptr,
              *tfNewMinutes = nullptr, *tfNewSeconds = nullptr;
    QPushButton *cmdAdd = nullptr;
    QTableView *tvCreditedHistory = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    void reloadHistory();
    // Writes the work and the scene's totals in one transaction, then posts; a failure rolls back and shows
    // the Error alert.
    bool changeCredits(const QString &operation, const std::function<void()> &work);
    void post();

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<StripBoardDay> defaultShootDay_;
    RecordList<StripBoardDay> stripBoardDays_;
    RecordList<SceneCredited> sceneCredits_;
    QStandardItemModel *historyModel_ = nullptr;
    bool released_ = false;
    // Set while the history is refilled: a box set then is no click.
    bool reloadingHistory_ = false;
};

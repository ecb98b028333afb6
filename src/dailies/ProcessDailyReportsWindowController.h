#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QString>
#include <QStringList>
#include <memory>

class KorvaneReportGroup;
class Production;
class QDialog;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class StripBoard;
class StripBoardDay;

// Process Daily Reports: the production's e-mailed shoot-day report groups, each ticked or not; Proceed
// writes the reports of the ticked groups into the day's reports folder (each report once) and hands one
// e-mail per ticked group to the mail program, its participants as recipients and its reports' files
// attached.
class ProcessDailyReportsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:shootDay:
    ProcessDailyReportsWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                        std::shared_ptr<StripBoardDay> shootDay, QObject *parent = nullptr);
    ~ProcessDailyReportsWindowController() override;

    // Runs the window modally until Proceed has finished, Cancel or the window's close.
    int runModal();
    void proceed();
    void cancel();

    // What the last Proceed wrote and handed over.
    QStringList writtenFiles() const { return written_; }
    QStringList failures() const { return failures_; }

    QListWidget *tvReports = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;
    QProgressBar *actProgress = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    QDialog *dialog();
    void reloadRows();

    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> shootDay_;
    std::shared_ptr<StripBoard> stripBoard_;
    RecordList<KorvaneReportGroup> reportGroups_;
    QStringList written_;
    QStringList failures_;
    bool runningModally_ = false;
};

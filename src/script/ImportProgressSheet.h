#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The sheet a script import runs behind. The import writes the production on the main thread while the
// sheet is up; the sheet is application-modal, and whenever the import lets it take its events
// (processOwnEvents), only the sheet gets them: clicks and keys meant for any other window are dropped, as
// modality drops them, and timers wait (each fires again at its next interval once the import is over). So
// no other window writes to the production in the middle of the import, and nothing another window writes is
// rolled back with a cancelled import. Cancel (the button, Escape, closing the sheet) asks the import to stop
// at its next step; the import then leaves the production as it was.
class ImportProgressSheet : public QDialog {
    Q_OBJECT
public:
    explicit ImportProgressSheet(QWidget *parentWindow);
    ~ImportProgressSheet() override;

    // Titles the sheet, sets its bar to count `steps` and shows it.
    void begin(const QString &title, int steps);
    // Shows the text and moves the bar on by one step.
    void advance(const QString &text);
    // Lets the sheet draw itself and take its clicks, and nothing else.
    void processOwnEvents();
    bool isCancelled() const { return cancelled_; }

    // Outlets.
    QLabel *lblStatus = nullptr;
    QProgressBar *pgiProgress = nullptr;
    QPushButton *cmdCancel = nullptr;

Q_SIGNALS:
    void cancelRequested();

public Q_SLOTS:
    // cancel:
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool belongsToSheet(QObject *object) const;

    bool cancelled_ = false;
    bool filtering_ = false;
};

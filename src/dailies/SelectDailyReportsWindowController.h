#pragma once

#include "platform/appkit/WindowController.h"

#include <QString>
#include <memory>
#include <vector>

class Production;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;

// Chooses the items of the day's report package and how it leaves: into a folder (answer 1) or by e-mail to
// the production's participants (answer 2); 0 abandons. The choice is kept in twenty production settings,
// so the window opens with the last one. While the package is made the window stays up and marks the item
// being produced.
class SelectDailyReportsWindowController : public WindowController {
    Q_OBJECT
public:
    // One package item: its check box and label, and the production setting that keeps its choice.
    struct Item {
        const char *check;
        const char *label;
        const char *setting;
        const char *title;
        // The number of the built-in report the item writes; 0 for the clip-bin text and the backup.
        int report;
    };
    // The twenty items, in the order the window lists them.
    static const std::vector<Item> &items();

    // initWithWindowNibName:production:
    SelectDailyReportsWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                       QObject *parent = nullptr);

    // Runs the window modally; returns 0, 1 or 2. After 1 or 2 the window stays open until close().
    int runModal();
    // proceed: (cmdProceed, tag 1, and cmdToParticipants, tag 2) and cancel:
    void proceed(int tag);
    void cancel();

    QCheckBox *checkBox(const char *name) const;
    QLabel *label(const char *name) const;
    // The label protocol of the package: the item's label turns red with "..." while it is produced, and
    // back to black, without the dots, when it is done; the window is redrawn at once either way.
    void markItemStarted(const char *label);
    void markItemDone(const char *label);

    QLabel *lblTitle = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdToParticipants = nullptr;
    QPushButton *cmdProceed = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    QDialog *dialog() const;

    std::shared_ptr<Production> production_;
    bool runningModally_ = false;
};

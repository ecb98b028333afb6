#pragma once

// The script revisions of the current episode: list, name, date, add and delete them, choose the script page
// layout and paper, print the revision differential, and import a screenplay file into the newest revision.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class ProductionDocument;
class Episode;
class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Scene;
class ScriptImportDriver;
class ScriptRevision;
class ScriptRevisionsTableModel;
class StripBoardDay;

class ScriptRevisionsWindowController : public WindowController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    // The window is loaded and filled at once.
    ScriptRevisionsWindowController(const QString &windowNibName, ProductionDocument *delegate,
                                    std::shared_ptr<Production> production);
    ~ScriptRevisionsWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Script Revisions"); }

    // windowTitleForDocumentDisplayName:
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;

    ProductionDocument *documentDelegate() const { return documentDelegate_; }
    std::shared_ptr<Production> production() const { return production_; }
    const RecordList<ScriptRevision> &scriptRevisions() const { return scriptRevisions_; }
    const RecordList<StripBoardDay> &mainUnitShootDays() const { return mainUnitShootDays_; }
    QString episodeUUID() const { return episodeUUID_; }
    // The import into the newest revision: its file choice, parses, preview and run.
    ScriptImportDriver &importDriver() const { return *importDriver_; }
    AlertViewController *popover() const { return popover_; }
    ScriptRevisionsTableModel *tableModel() const { return model_; }

    // ---- Actions ----
    void done(QObject *sender);
    void add(QObject *sender);
    // delete:
    void deleteRevision(QObject *sender);
    void menuRScriptRevisionDifferential(QObject *sender);
    // validateMenuItem: of the differential report command.
    bool validateMenuItem() const;

    void configureButtons();

    // ---- The table ----
    int numberOfRowsInTableView() const;
    // tableView:objectValueForTableColumn:row:
    QVariant tableViewObjectValueForTableColumnRow(const QString &identifier, int row) const;
    // tableView:setObjectValue:forTableColumn:row:
    void tableViewSetObjectValueForTableColumnRow(const QVariant &value, const QString &identifier, int row);
    void tableViewSelectionDidChange();
    int selectedRow() const;
    void selectRow(int row);

    // ---- Combo boxes and the lines-per-page field ----
    // numberOfItemsInComboBox:
    int numberOfItemsInComboBox(QComboBox *comboBox) const;
    // comboBox:objectValueForItemAtIndex:
    QString comboBoxObjectValueForItemAtIndex(QComboBox *comboBox, int index) const;
    void comboBoxSelectionDidChange(QComboBox *comboBox);
    void controlTextDidEndEditing(QObject *control);

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // Outlets.
    QTableView *lstScriptRevisions = nullptr;
    QPushButton *cmdRevisionAdd = nullptr;
    QPushButton *cmdRevisionDelete = nullptr;
    QPushButton *cmdRevisionImport = nullptr;
    // Prints the revision differential of the selected revision (menuRScriptRevisionDifferential:).
    QPushButton *cmdRevisionDifferential = nullptr;
    QLabel *lblLayout = nullptr;
    QLabel *lblPaperSize = nullptr;
    QComboBox *cmbScriptPageLayout = nullptr;
    QComboBox *cmbPaperSize = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblImportInstructions = nullptr;
    QLabel *lblShootDay = nullptr;
    QComboBox *cmbShootDay = nullptr;
    QWidget *vImport = nullptr;
    QPushButton *cmdDone = nullptr;
    QLineEdit *tfLinesPerPage = nullptr;

Q_SIGNALS:
    // The status line shows a new text (empty when cleared).
    void statusShown(const QString &text);
    // The import ended (written, rolled back or refused at its end) and its closing step has run.
    void importFinished();

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The import works the window's table, status line and import controls.
    friend class ScriptImportDriver;

    void fillWindow();
    // Reloads the table, keeping the selected row.
    void reloadTable();
    void showStatus(const QString &text);
    void endEditing();
    void showPopoverMessage(const QString &name, const QString &title, const QString &message);
    void replacePopover(AlertViewController *alert);
    QRect rectForRow(int row) const;
    void deleteRevisionAtRow(int row);
    // Reads the episode's revisions again, as the file has them.
    void rereadRevisions();
    // Whether a current scene of the revision is covered by a shot.
    bool anyShotsForRevision(const QString &revisionUUID) const;
    // Whether the revision of the row may go now: the newest the file holds, none of its scenes shot.
    bool canDeleteRevisionAtRow(int row) const;
    void restoreReplacedVersion(const std::shared_ptr<Scene> &current, const std::shared_ptr<Scene> &previous,
                                const QString &deleteGroupUUID);
    void editCellLater(int row, int column);
    void setImportControlsEnabled(bool enabled);
    void stopOperations();

    ProductionDocument *documentDelegate_ = nullptr;
    std::shared_ptr<Production> production_;
    RecordList<StripBoardDay> mainUnitShootDays_;
    RecordList<ScriptRevision> scriptRevisions_;
    QString episodeUUID_;
    std::shared_ptr<Episode> episode_;
    QPointer<AlertViewController> popover_;
    ScriptRevisionsTableModel *model_ = nullptr;
    bool closing_ = false;
    // Declared last: its queue stops (and waits for the running operation) before the rest goes.
    std::unique_ptr<ScriptImportDriver> importDriver_;
};

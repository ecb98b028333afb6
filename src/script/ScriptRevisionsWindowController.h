#pragma once

// The script revisions of the current episode: list, name, date, add and delete them, choose the script page
// layout and paper, print the revision differential, and import a screenplay file into the newest revision.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/util/parsers/MMXMLParsedScriptDelegate.h"
#include "platform/util/parsers/PDFParsedScriptDelegate.h"
#include "platform/util/parsers/XMLParsedScriptDelegate.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Character;
class ProductionDocument;
class Episode;
class ImportParsedScript;
class ImportProgressSheet;
class PendingOperation;
class PendingOperations;
class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Scene;
class ScreenplayXmlParsedScript;
class ScriptRevision;
class ScriptRevisionsTableModel;
class StripBoardDay;
class FullScriptWindowController;
class PDFParsedScript;

class ScriptRevisionsWindowController : public WindowController,
                                        public XMLParsedScriptDelegate,
                                        public MMXMLParsedScriptDelegate,
                                        public PDFParsedScriptDelegate,
                                        public AlertViewControllerDelegate {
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
    qint64 pdfStartingPageNumber() const { return pdfStartingPageNumber_; }
    QString pdfPassword() const { return pdfPassword_; }
    // The window's operation queue and registry, made on first use.
    PendingOperations &pendingOperations();
    // Whether any parse or import of this window is running.
    bool isBusy() const;
    AlertViewController *popover() const { return popover_; }
    ScriptRevisionsTableModel *tableModel() const { return model_; }

    // ---- Actions ----
    void done(QObject *sender);
    void add(QObject *sender);
    // delete:
    void deleteRevision(QObject *sender);
    // import:
    void importScript(QObject *sender);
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

    // ---- The import ----
    void importFromFinalDraftXML(const QString &path);
    void importScreenwriterXML(const QString &path);
    void importPDF(const QString &path);
    void proceedImportingPDF(const QString &path);
    void importKorvaneES(const QString &path);
    void finishXMLImport(const std::shared_ptr<ScreenplayXmlParsedScript> &parsed);
    void finishImportFromPDFParsedScript(const std::shared_ptr<PDFParsedScript> &parsed);
    // Puts the text into the status line from any thread.
    void updateStatusLabelWithMessage(const QString &message);

    void xmlParsedScriptIsReadingTheFile(XMLParsedScript *parser) override;
    void xmlParsedScriptWillParseScene(XMLParsedScript *parser, const QString &sceneNumber) override;
    void xmlParsedScriptDidFinishWithCode(XMLParsedScript *parser, qint64 code) override;
    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript *parser) override;
    void mmxmlParsedScriptWillParseScene(MMXMLParsedScript *parser, const QString &sceneNumber) override;
    void mmxmlParsedScriptDidFinishWithCode(MMXMLParsedScript *parser, qint64 code) override;
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScript *parser, qint64 page, qint64 pages) override;
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *parser, qint64 code) override;
    void korvaneEncryptedWillReadFile(PDFParsedScript *parser) override;
    void korvaneEncryptedWillParseScene(PDFParsedScript *parser, const QString &sceneNumber) override;
    void korvaneEncryptedWillParseScriptParagraphs(PDFParsedScript *parser) override;
    void korvaneEncryptedFinished(PDFParsedScript *parser) override;

    // importParsedScript:sendsStatusMessage: (at each step of the run, on the main thread)
    void importParsedScriptSendsStatusMessage(ImportParsedScript *operation, const QString &message);
    // importParsedScript:didFinishWithScenesNotInScript:allCharacters:startedWithCharacters:skippedScenes:
    // (the run's last message, on the main thread)
    void importParsedScriptDidFinish(ImportParsedScript *operation,
                                     const RecordList<Scene> &scenesNotInScript,
                                     const RecordList<Character> &allCharacters,
                                     const RecordList<Character> &startedWithCharacters,
                                     const QStringList &skippedScenes);

    // The path of the copy made before an import into the revision.
    QString backupPathForRevision(const std::shared_ptr<ScriptRevision> &revision) const;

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
    class ImportDelegate;
    class ParseRelay;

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
    void startParser(const QString &key, const std::shared_ptr<PendingOperation> &parser);
    // Ends the registration of a finished operation (only its own) and runs `then` on the main thread.
    void endOperation(const QString &key, std::function<void(std::shared_ptr<PendingOperation>)> then);
    void setImportControlsEnabled(bool enabled);
    // What a finished screenplay XML parse says to the user: nothing (an empty title) when it goes on.
    struct ParseProblem {
        QString title;
        QString text;
    };
    void endXmlParse(const QString &key, bool messagesInPopover,
                     std::function<ParseProblem(const ScreenplayXmlParsedScript &)> check);
    void showReadingFile();
    // The import's "Unable to read the file." alert.
    void showUnreadableFile();
    void showParsingScene(const QString &sceneNumber);
    // What the run's finishing message reported.
    struct FinishedImport {
        QStringList scenesNotInScript;
        QStringList skippedScenes;
        RecordList<Character> allCharacters;
        RecordList<Character> startedWithCharacters;
    };
    // The end of a run: the scene list rebuilt, the buttons set, the reports and the closing step.
    void endImport(const std::shared_ptr<ImportParsedScript> &operation, FinishedImport finished);
    void runClosingStep(bool firstRevision, const std::shared_ptr<ImportParsedScript> &operation,
                        RecordList<Character> allCharacters, const RecordList<Character> &startedWith);
    void stopOperations();
    // While an import runs no parse starts, and a parse that ends meanwhile waits: its preview opens once the
    // import is over.
    bool importRunning() const;

    ProductionDocument *documentDelegate_ = nullptr;
    std::shared_ptr<Production> production_;
    qint64 pdfStartingPageNumber_ = 1;
    QString pdfPassword_;
    RecordList<StripBoardDay> mainUnitShootDays_;
    RecordList<ScriptRevision> scriptRevisions_;
    QString episodeUUID_;
    std::shared_ptr<Episode> episode_;
    QPointer<AlertViewController> popover_;
    ScriptRevisionsTableModel *model_ = nullptr;
    QPointer<FullScriptWindowController> preview_;
    std::shared_ptr<PDFParsedScript> parsedDuringImport_;
    bool closing_ = false;
    QPointer<ImportProgressSheet> importSheet_;
    std::optional<FinishedImport> finishedImport_;
    // Declared last: its queue stops (and waits for the running operation) before the rest goes.
    std::shared_ptr<ImportDelegate> importDelegate_;
    // The parsers' delegate: passes their calls to this window until it closes, then drops them.
    std::shared_ptr<ParseRelay> parseRelay_;
    std::unique_ptr<PendingOperations> pendingOperations_;
};

#pragma once

// The import of a screenplay file into the newest revision of the script revisions window: the backup copy,
// the file chosen, the parse on the window's operation queue, the preview, the run behind its progress sheet,
// and what the run reports at its end.

#include "platform/data/Record.h"
#include "platform/util/parsers/MMXMLParsedScriptDelegate.h"
#include "platform/util/parsers/PDFParsedScriptDelegate.h"
#include "platform/util/parsers/XMLParsedScriptDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Character;
class FullScriptWindowController;
class ImportParsedScript;
class ImportProgressSheet;
class PDFParsedScript;
class PendingOperation;
class PendingOperations;
class Production;
class ProductionDocument;
class Scene;
class ScreenplayXmlParsedScript;
class ScriptRevision;
class ScriptRevisionsWindowController;

class ScriptImportDriver : public QObject,
                           public XMLParsedScriptDelegate,
                           public MMXMLParsedScriptDelegate,
                           public PDFParsedScriptDelegate {
    Q_OBJECT
public:
    ScriptImportDriver(ScriptRevisionsWindowController *window, ProductionDocument *documentDelegate,
                       std::shared_ptr<Production> production);
    ~ScriptImportDriver() override;

    qint64 pdfStartingPageNumber() const { return pdfStartingPageNumber_; }
    QString pdfPassword() const { return pdfPassword_; }
    // The window's operation queue and registry, made on first use.
    PendingOperations &pendingOperations();
    // Whether any parse or import of this window is running.
    bool isBusy() const;
    // Cancels what runs (an import is waited for) and drops whatever the parses still send.
    void stopOperations();
    // Closes the import's preview when it is up.
    void closePreview();

    // import: (the selected revision)
    void importScript();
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

private:
    class ImportDelegate;
    class ParseRelay;

    void startParser(const QString &key, const std::shared_ptr<PendingOperation> &parser);
    // Ends the registration of a finished operation (only its own) and runs `then` on the main thread.
    void endOperation(const QString &key, std::function<void(std::shared_ptr<PendingOperation>)> then);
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
    // While an import runs no parse starts, and a parse that ends meanwhile waits: its preview opens once the
    // import is over.
    bool importRunning() const;

    ScriptRevisionsWindowController *window_ = nullptr;
    ProductionDocument *documentDelegate_ = nullptr;
    std::shared_ptr<Production> production_;
    qint64 pdfStartingPageNumber_ = 1;
    QString pdfPassword_;
    QPointer<FullScriptWindowController> preview_;
    std::shared_ptr<PDFParsedScript> parsedDuringImport_;
    bool closing_ = false;
    QPointer<ImportProgressSheet> importSheet_;
    std::optional<FinishedImport> finishedImport_;
    // Declared last: its queue stops (and waits for the running operation) before the rest goes.
    std::shared_ptr<ImportDelegate> importDelegate_;
    // The parsers' delegate: passes their calls to this driver until its window closes, then drops them.
    std::shared_ptr<ParseRelay> parseRelay_;
    std::unique_ptr<PendingOperations> pendingOperations_;
};

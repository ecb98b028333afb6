/*
 * Takes a screenplay file into the selected script revision: a parser reads the file on the
 * operation queue, the result is shown in a modal preview, and an accepted preview is written to
 * the production on the main thread. Parsers talk to the driver through a relay on the queue's
 * thread, so their callbacks post whatever touches the window to the main thread. The XML results
 * are converted to the PDF result type, so that they share one preview and import path. Running
 * work is registered under a key per kind, which keeps a second parse of that kind, or a second
 * import, from starting. Once closing_ is set, posted steps find it and do nothing.
 */
#include "script/ScriptImportDriver.h"

#include "lining/FullScriptWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/PendingOperations.h"
#include "platform/util/StringUtil.h"
#include "platform/util/Toolkit.h"
#include "platform/util/parsers/MMXMLParsedScript.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "script/ImportParsedScript.h"
#include "script/ImportProgressSheet.h"
#include "script/PDFImportWindowController.h"
#include "script/ScriptRevisionsWindowController.h"
#include "script/WindowBackground.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <mutex>
#include <stdexcept>
#include <utility>

// What the import tells the driver while it runs, on the main thread behind the import's sheet.
class ScriptImportDriver::ImportDelegate : public ImportParsedScriptDelegate {
public:
    explicit ImportDelegate(ScriptImportDriver *driver) : driver_(driver) {}
    void importParsedScriptSendsStatusMessage(ImportParsedScript *operation, const QString &message) override
    {
        driver_->importParsedScriptSendsStatusMessage(operation, message);
    }
    void importParsedScriptDidFinishWithScenesNotInScript(ImportParsedScript *operation,
                                                          const RecordList<Scene> &scenesNotInScript,
                                                          const RecordList<Character> &allCharacters,
                                                          const RecordList<Character> &startedWithCharacters,
                                                          const QStringList &skippedScenes) override
    {
        driver_->importParsedScriptDidFinish(operation, scenesNotInScript, allCharacters,
                                             startedWithCharacters, skippedScenes);
    }

private:
    // Stays set for the delegate's whole life, unlike the relay's pointer below, which can be
    // cleared.
    ScriptImportDriver *driver_;
};

// What the parsers tell the driver, on the queue's thread. A parse may outlive its window: once the window
// has closed, whatever the parse still says is dropped here.
class ScriptImportDriver::ParseRelay : public XMLParsedScriptDelegate,
                                       public MMXMLParsedScriptDelegate,
                                       public PDFParsedScriptDelegate {
public:
    explicit ParseRelay(ScriptImportDriver *driver) : driver_(driver) {}
    // The driver's callbacks only post to the main thread, so this never waits long.
    void detach()
    {
        // Waits for a callback that is already inside the driver; once this returns, no parser
        // call can reach the driver any more.
        std::lock_guard lock(mutex_);
        driver_ = nullptr;
    }

    void xmlParsedScriptIsReadingTheFile(XMLParsedScript *parser) override
    {
        pass([&](auto *w) { w->xmlParsedScriptIsReadingTheFile(parser); });
    }
    void xmlParsedScriptWillParseScene(XMLParsedScript *parser, const QString &sceneNumber) override
    {
        pass([&](auto *w) { w->xmlParsedScriptWillParseScene(parser, sceneNumber); });
    }
    void xmlParsedScriptDidFinishWithCode(XMLParsedScript *parser, qint64 code) override
    {
        pass([&](auto *w) { w->xmlParsedScriptDidFinishWithCode(parser, code); });
    }
    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript *parser) override
    {
        pass([&](auto *w) { w->mmxmlParsedScriptIsReadingTheFile(parser); });
    }
    void mmxmlParsedScriptWillParseScene(MMXMLParsedScript *parser, const QString &sceneNumber) override
    {
        pass([&](auto *w) { w->mmxmlParsedScriptWillParseScene(parser, sceneNumber); });
    }
    void mmxmlParsedScriptDidFinishWithCode(MMXMLParsedScript *parser, qint64 code) override
    {
        pass([&](auto *w) { w->mmxmlParsedScriptDidFinishWithCode(parser, code); });
    }
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScript *parser, qint64 page, qint64 pages) override
    {
        pass([&](auto *w) { w->pdfParsedScriptWillParsePageOfPages(parser, page, pages); });
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *parser, qint64 code) override
    {
        pass([&](auto *w) { w->pdfParsedScriptDidFinishWithResultCode(parser, code); });
    }
    void korvaneEncryptedWillReadFile(PDFParsedScript *parser) override
    {
        pass([&](auto *w) { w->korvaneEncryptedWillReadFile(parser); });
    }
    void korvaneEncryptedWillParseScene(PDFParsedScript *parser, const QString &sceneNumber) override
    {
        pass([&](auto *w) { w->korvaneEncryptedWillParseScene(parser, sceneNumber); });
    }
    void korvaneEncryptedWillParseScriptParagraphs(PDFParsedScript *parser) override
    {
        pass([&](auto *w) { w->korvaneEncryptedWillParseScriptParagraphs(parser); });
    }
    void korvaneEncryptedFinished(PDFParsedScript *parser) override
    {
        pass([&](auto *w) { w->korvaneEncryptedFinished(parser); });
    }

private:
    // The lock is held across the call and not just for the null test, so detach cannot clear the
    // pointer while a callback is still using the driver. The mutex is not recursive: a driver
    // callback must not call detach itself, or it would block on its own lock.
    template <typename Call> void pass(Call call)
    {
        std::lock_guard lock(mutex_);
        if (driver_)
            call(driver_);
    }

    // Guards driver_, which the queue's thread reads and detach clears.
    std::mutex mutex_;
    // Null once detached; pass then drops the call.
    ScriptImportDriver *driver_;
};

// The delegate and the relay are made once and serve the parses and imports of this driver. Both
// hold a plain pointer back to it, which is why the destructor has to stop operations first.
ScriptImportDriver::ScriptImportDriver(ScriptRevisionsWindowController *window,
                                       ProductionDocument *documentDelegate,
                                       std::shared_ptr<Production> production)
    : window_(window), documentDelegate_(documentDelegate), production_(std::move(production))
{
    importDelegate_ = std::make_shared<ImportDelegate>(this);
    parseRelay_ = std::make_shared<ParseRelay>(this);
}

ScriptImportDriver::~ScriptImportDriver()
{
    // Also covers a driver that goes without having been stopped before; with no queue left, the
    // call just sets closing_ and returns.
    stopOperations();
}

void ScriptImportDriver::closePreview()
{
    // The preview runs modally inside finishImportFromPDFParsedScript, which sets preview_ just
    // before it loads the window.
    if (preview_)
        preview_->close();
}

PendingOperations &ScriptImportDriver::pendingOperations()
{
    // The queue is made on first use. Code that merely asks about running work, such as isBusy and
    // importRunning, tests the pointer instead, so that asking does not create one.
    if (!pendingOperations_)
        pendingOperations_ = std::make_unique<PendingOperations>();
    return *pendingOperations_;
}

bool ScriptImportDriver::isBusy() const
{
    // Counts parses as well as an import, as both are registered under their keys.
    return pendingOperations_ && !pendingOperations_->operationsInProgress().isEmpty();
}

void ScriptImportDriver::stopOperations()
{
    // Set before anything is cancelled, so that steps already posted to the main thread find it
    // when their turn comes.
    closing_ = true;
    if (!pendingOperations_)
        return;
    // An import works in the production file: it is cancelled and waited for, so its rollback comes first.
    // The queue itself stays until the window goes, so a callback of the running operation always finds it;
    // what the operations post from now on finds the window closing and does nothing.
    if (pendingOperations_->isOperationInProgress(PendingOperationNames::ImportParsedScript)) {
        pendingOperations_->cancelAllOperations();
        pendingOperations_->operationQueue().waitUntilAllOperationsAreFinished();
        // On this path the queue stays with the driver and the relay stays attached.
        return;
    }
    // A parse works only on what it holds: it is not waited for. It is cancelled (a PDF's reader process is
    // killed at once) and its result dropped.
    pendingOperations_->cancelAllOperations();
    // Must come before the queue is handed over: endOperation reads pendingOperations_ on the
    // queue's thread, and after the detach no callback can be in there while the pointer is moved
    // away.
    parseRelay_->detach();
    // The relay goes along with the queue because the parsers hold it by plain pointer and may
    // still call it until they have ended.
    PendingOperations::releaseWhenIdle(std::move(pendingOperations_), parseRelay_);
}

void ScriptImportDriver::updateStatusLabelWithMessage(const QString &message)
{
    QPointer<ScriptImportDriver> self(this);
    // Called from parser callbacks on the queue's thread, so the window is touched only in the
    // posted part. By the time that runs the driver may be closing or gone, hence both tests.
    QMetaObject::invokeMethod(
        this,
        [self, message] {
            if (self && !self->closing_)
                self->window_->showStatus(message);
        },
        Qt::QueuedConnection);
}

// ---- Import ----

QString ScriptImportDriver::backupPathForRevision(const std::shared_ptr<ScriptRevision> &revision) const
{
    // The backup lies beside the production file and keeps its suffix. For "/work/Film.v2.abc" and
    // the title "Blue" the result is "/work/Film.v2 BEFORE Blue.abc", as completeBaseName cuts
    // only at the last dot. The title is stripped because it becomes part of a file name.
    const QFileInfo file(documentDelegate_ ? documentDelegate_->fileURL() : QString());
    const QString title = stringByStrippingIllegalFileNameCharacters(revision->title());
    // With fewer than two episodes the name needs no episode number. The values go in through one
    // arg call, which fills the places in a single pass, so a title that itself contains "%1"
    // stays as it is.
    if (production_->totalEpisodes() < 2)
        return QStringLiteral("%1/%2 BEFORE %3.%4")
            .arg(file.absolutePath(), file.completeBaseName(), title, file.suffix());
    // With episode number 3 the name reads "Film Ep 3 BEFORE Blue"; without an episode the number
    // is empty and the rest of the name stands.
    const QString episode = stringByStrippingIllegalFileNameCharacters(
        window_->episode_ ? window_->episode_->episodeNumber() : QString());
    return QStringLiteral("%1/%2 Ep %3 BEFORE %4.%5")
        .arg(file.absolutePath(), file.completeBaseName(), episode, title, file.suffix());
}

void ScriptImportDriver::importScript()
{
    // An open edit ends before the row is read and before the revision's title goes into the
    // backup's name.
    window_->endEditing();
    const int row = window_->selectedRow();
    if (row < 0)
        return;
    // An import running has the file open for writing and the revision in hand: nothing starts meanwhile.
    if (pendingOperations_ &&
        pendingOperations_->isOperationInProgress(PendingOperationNames::ImportParsedScript))
        return;
    window_->guarded(QStringLiteral("import:"), [&] {
        // The scene and full-script windows close before anything else is tested.
        if (documentDelegate_)
            documentDelegate_->willImportScript();
        const auto revision = window_->scriptRevisions_.at(row);
        // A revision takes one import: an import date marks it as filled. The same test is made
        // again after the preview, since time passes in between.
        if (!revision->importDate().isEmpty()) {
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE69TITLE")),
                          localized(QStringLiteral("MESSAGE1004")), {localized(QStringLiteral("OK"))});
            return;
        }

        const QString backup = backupPathForRevision(revision);
        // QFile::copy does not overwrite, so a backup left by an earlier attempt under the same
        // name has to go first.
        if (QFile::exists(backup))
            QFile::remove(backup);
        // Without a document there is nothing to copy, which counts as a failed copy and leads to
        // the question below.
        const bool copied = documentDelegate_ && QFile::copy(documentDelegate_->fileURL(), backup);
        if (!copied) {
            const int answer =
                Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE69TITLE")),
                              localized(QStringLiteral("MESSAGE1008")),
                              {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}, 1);
            // The buttons are NO and YES in that order, so 2 is YES: only that answer goes on
            // without a backup.
            if (answer != 2)
                return;
        }

        UserDefaults &defaults = UserDefaults::standard();
        const PanelResult chosen = ModalRunner::current().openPanelForKinds(
            localized(QStringLiteral("MESSAGE1005")), localized(QStringLiteral("Screenplay Files")),
            {{localized(QStringLiteral("Plain Text")), QStringLiteral("txt")},
             {localized(QStringLiteral("Screenplay XML")), QStringLiteral("fdx")},
             {localized(QStringLiteral("Compressed Screenplay XML")), QStringLiteral("mmx")},
             {localized(QStringLiteral("Screenplay PDF")), QStringLiteral("pdf")},
             {localized(QStringLiteral("Enciphered Script")), QStringLiteral("korvanees")}},
            defaults.stringForKey(QStringLiteral("LastScriptImportLocation")));
        // A cancelled panel ends here, after the backup has been made and before the remembered
        // folder changes.
        if (!chosen.accepted || chosen.path().isEmpty())
            return;
        const QString path = chosen.path();
        const QFileInfo info(path);
        // The folder is remembered as soon as a file is chosen, whatever becomes of the parse.
        defaults.setString(info.absolutePath(), QStringLiteral("LastScriptImportLocation"));
        const QString extension = info.suffix().toLower();
        QPointer<ScriptImportDriver> self(this);
        // Starts the given importer from the event loop, after the handler that showed the panel
        // has returned. That code is then outside the guard around this block, so it gets one of
        // its own. The path is captured by value because this scope is gone by then.
        const auto later = [self, path](void (ScriptImportDriver::*starter)(const QString &)) {
            QTimer::singleShot(0, self, [self, path, starter] {
                if (self && !self->closing_)
                    self->window_->guarded(QStringLiteral("import: - start"),
                                           [&] { (self->*starter)(path); });
            });
        };
        // The lowered suffix picks the parser, so "FDX" and "fdx" are treated alike. What the file
        // really holds is judged from the parser's result.
        if (extension == QStringLiteral("fdx"))
            later(&ScriptImportDriver::importFromFinalDraftXML);
        else if (extension == QStringLiteral("mmx"))
            later(&ScriptImportDriver::importScreenwriterXML);
        else if (extension == QStringLiteral("pdf"))
            later(&ScriptImportDriver::importPDF);
        else if (extension == QStringLiteral("korvanees"))
            later(&ScriptImportDriver::importKorvaneES);
    });
}

bool ScriptImportDriver::importRunning() const
{
    return pendingOperations_ &&
           pendingOperations_->isOperationInProgress(PendingOperationNames::ImportParsedScript);
}

void ScriptImportDriver::startParser(const QString &key, const std::shared_ptr<PendingOperation> &parser)
{
    // The last gate before the queue: an import may have begun since the file was chosen, and a
    // parser made by then is simply dropped.
    if (closing_ || importRunning())
        return;
    pendingOperations().startOperation(key, parser);
}

void ScriptImportDriver::importFromFinalDraftXML(const QString &path)
{
    // One parse per key at a time. endOperation finds the finished parser by its key alone, so a
    // second one under the same key could be taken for the first. Parses of different kinds may be
    // queued together.
    if (pendingOperations().isOperationInProgress(PendingOperationNames::ParseFinalDraftXML))
        return;
    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves the bytes empty. The parser is started all the same, and
    // its outcome comes back through xmlParsedScriptDidFinishWithCode like that of other content.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    auto parser = std::make_shared<XMLParsedScript>(bytes);
    // The parser gets a plain pointer, not a share: the relay must outlive it, which
    // stopOperations sees to when it gives up the queue.
    parser->setDelegate(parseRelay_.get());
    startParser(PendingOperationNames::ParseFinalDraftXML, parser);
}

void ScriptImportDriver::importScreenwriterXML(const QString &path)
{
    if (pendingOperations().isOperationInProgress(PendingOperationNames::ParseScreenwriterXML))
        return;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // When unpacking gives no value, the bytes go to the parser as read, so a file that already
    // holds plain XML is accepted too.
    const std::optional<QByteArray> unzipped = Toolkit().uncompressGZip(bytes);
    auto parser = std::make_shared<MMXMLParsedScript>(unzipped ? *unzipped : bytes);
    parser->setDelegate(parseRelay_.get());
    startParser(PendingOperationNames::ParseScreenwriterXML, parser);
}

void ScriptImportDriver::importPDF(const QString &path)
{
    // Tested before the sheet appears, so the user is not asked for a page and password that could
    // not be used. proceedImportingPDF and startParser test again, as the sheet may stay up for a
    // while.
    if (importRunning() || pendingOperations().isOperationInProgress(PendingOperationNames::ParsePDF))
        return;
    auto *sheet = new PDFImportWindowController(QStringLiteral("PDFImportWindowController"), window_);
    sheet->window();
    QPointer<ScriptImportDriver> self(this);
    QPointer<PDFImportWindowController> options(sheet);
    // The sheet's code doubles as the first page to parse: 3 starts at page 3, and 0 starts
    // nothing.
    sheet->beginSheetForWindow(window_->window(), [self, options, path](int code) {
        if (self && code != 0) {
            self->pdfStartingPageNumber_ = code;
            // Read while the sheet still exists, since it is closed at the end of this callback.
            self->pdfPassword_ = options ? options->tfPassword->text() : QString();
            // The short delay lets this callback return and the sheet close before the parse
            // starts. The page and password wait in members meanwhile.
            QTimer::singleShot(100, self, [self, path] {
                if (self && !self->closing_)
                    self->window_->guarded(QStringLiteral("proceedImportingPDF:"),
                                           [&] { self->proceedImportingPDF(path); });
            });
        }
        if (options)
            options->close();
    });
}

void ScriptImportDriver::proceedImportingPDF(const QString &path)
{
    // Shown from here because the PDF callbacks begin with page numbers and have none for reading
    // the file, unlike the other kinds.
    showReadingFile();
    // Another PDF parse may have started while the sheet was up or during the delay.
    if (pendingOperations().isOperationInProgress(PendingOperationNames::ParsePDF))
        return;
    auto parser = std::make_shared<PDFParsedScript>(path, pdfStartingPageNumber_, pdfPassword_);
    parser->setDelegate(parseRelay_.get());
    startParser(PendingOperationNames::ParsePDF, parser);
}

void ScriptImportDriver::importKorvaneES(const QString &path)
{
    if (pendingOperations().isOperationInProgress(PendingOperationNames::ParseKorvaneEncrypted))
        return;
    QFile file(path);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // A file that cannot be read, or holds nothing, is told as one whose text does not decipher.
    if (text.isEmpty()) {
        showUnreadableFile();
        return;
    }
    // Built from text instead of a path, this parser reports through the korvaneEncrypted
    // callbacks, though it is the same class that reads PDFs.
    auto parser = std::make_shared<PDFParsedScript>(text);
    parser->setDelegate(parseRelay_.get());
    startParser(PendingOperationNames::ParseKorvaneEncrypted, parser);
}

void ScriptImportDriver::endOperation(const QString &key,
                                      std::function<void(std::shared_ptr<PendingOperation>)> then)
{
    // Called on the queue's thread. The registration ends on the main thread, and only this operation's:
    // another parse queued behind it goes on.
    PendingOperations *operations = pendingOperations_.get();
    if (!operations)
        return;
    // Taken while the operation is still registered. The copy carried into the posted call keeps
    // the parser alive until the follow-up has used its result.
    std::shared_ptr<PendingOperation> operation = operations->operationInProgress(key);
    QPointer<ScriptImportDriver> self(this);
    // From here on everything runs on the main thread, so the follow-ups may use the window and
    // show alerts directly. They may also capture the driver plainly, since self is tested before
    // they are called.
    operations->operationQueue().performOnMainThread([self, key, operation, then] {
        if (!self || self->closing_)
            return;
        if (self->pendingOperations_ && self->pendingOperations_->operationInProgress(key) == operation)
            self->pendingOperations_->removeOperationInProgress(key);
        // The key is already free at this point: a follow-up may hold a modal preview open for
        // long, and a new parse of the same kind can be started behind it.
        self->window_->guarded(QStringLiteral("end of ") + key, [&] { then(operation); });
    });
}

void ScriptImportDriver::showReadingFile()
{
    updateStatusLabelWithMessage(localized(QStringLiteral("Reading File...")));
}

void ScriptImportDriver::showParsingScene(const QString &sceneNumber)
{
    updateStatusLabelWithMessage(QStringLiteral("Parsing Scene %1...").arg(sceneNumber));
}

// Shared ending of both XML kinds. The check runs on the main thread and turns the parser and its
// code into a problem to show; an empty title means there is none and the result goes on to the
// preview.
void ScriptImportDriver::endXmlParse(const QString &key, bool messagesInPopover,
                                     std::function<ParseProblem(const ScreenplayXmlParsedScript &)> check)
{
    endOperation(key, [this, messagesInPopover, check](std::shared_ptr<PendingOperation> op) {
        // Null when the operation is no longer registered or is of another type; both are told as
        // an unreadable file.
        auto parser = std::dynamic_pointer_cast<ScreenplayXmlParsedScript>(op);
        const ParseProblem problem = parser ? check(*parser)
                                            : ParseProblem{QStringLiteral("Import Script"),
                                                           QStringLiteral("Unable to read the file.")};
        if (!problem.title.isEmpty()) {
            if (messagesInPopover)
                window_->showPopoverMessage(QStringLiteral("messageOnly"), localized(problem.title),
                                            localized(problem.text));
            else
                Alerts::alert(QStringLiteral("messageOnly"), localized(problem.title),
                              localized(problem.text), {localized(QStringLiteral("OK"))});
            // Clears the last "Parsing Scene" message, which would otherwise stay in the status
            // line.
            window_->showStatus(QString());
            return;
        }
        QPointer<ScriptImportDriver> self(this);
        // The preview runs a modal loop, so it is started from its own event and not from inside
        // the call the queue posted. The captured parser keeps the result alive until then.
        QTimer::singleShot(0, this, [self, parser] {
            if (self && !self->closing_)
                self->window_->guarded(QStringLiteral("finishXMLImport:"),
                                       [&] { self->finishXMLImport(parser); });
        });
    });
}

void ScriptImportDriver::xmlParsedScriptIsReadingTheFile(XMLParsedScript *)
{
    showReadingFile();
}

void ScriptImportDriver::xmlParsedScriptWillParseScene(XMLParsedScript *, const QString &sceneNumber)
{
    showParsingScene(sceneNumber);
}

void ScriptImportDriver::xmlParsedScriptDidFinishWithCode(XMLParsedScript *, qint64 code)
{
    endXmlParse(PendingOperationNames::ParseFinalDraftXML, true,
                [code](const ScreenplayXmlParsedScript &parsed) {
                    // The cast holds because importFromFinalDraftXML alone registers under this
                    // key, and it registers this type.
                    const auto &parser = static_cast<const XMLParsedScript &>(parsed);
                    if (code == ParseResultCode::NoSceneNumbers)
                        return ParseProblem{QStringLiteral("Import Script"),
                                            QStringLiteral("The script must have scene numbers.")};
                    if (code == ParseResultCode::UnreadableFile)
                        return ParseProblem{QStringLiteral("Import Script"),
                                            QStringLiteral("Unable to read the file.")};
                    // Asked after the result codes, so the more exact reason wins: a file of the
                    // right format without scene numbers is told about the numbers. The strings
                    // are keys that endXmlParse passes to localized.
                    if (!parser.isFinalDraft() || !parser.isScript())
                        return ParseProblem{QStringLiteral("MESSAGE74TITLE"), QStringLiteral("MESSAGE74")};
                    // A script without page offsets is turned down even though it parsed, with a
                    // message of its own.
                    if (parser.pageOffsets().isEmpty())
                        return ParseProblem{QStringLiteral("MESSAGE74TITLE"), QStringLiteral("MESSAGE75")};
                    return ParseProblem{};
                });
}

void ScriptImportDriver::mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript *)
{
    showReadingFile();
}

void ScriptImportDriver::mmxmlParsedScriptWillParseScene(MMXMLParsedScript *, const QString &sceneNumber)
{
    showParsingScene(sceneNumber);
}

void ScriptImportDriver::mmxmlParsedScriptDidFinishWithCode(MMXMLParsedScript *, qint64 code)
{
    // Differs from the other XML ending in showing alerts instead of popovers, in its message for
    // an unreadable file, and in not asking for page offsets.
    endXmlParse(PendingOperationNames::ParseScreenwriterXML, false,
                [code](const ScreenplayXmlParsedScript &parsed) {
                    const auto &parser = static_cast<const MMXMLParsedScript &>(parsed);
                    if (code == ParseResultCode::NoSceneNumbers)
                        return ParseProblem{QStringLiteral("Import Script"),
                                            QStringLiteral("The script must have scene numbers.")};
                    if (code == ParseResultCode::UnreadableFile)
                        return ParseProblem{QStringLiteral("MESSAGE74TITLE"), QStringLiteral("MESSAGE74B")};
                    if (!parser.isMovieMagic())
                        return ParseProblem{QStringLiteral("MESSAGE74TITLE"), QStringLiteral("MESSAGE74A")};
                    return ParseProblem{};
                });
}

void ScriptImportDriver::pdfParsedScriptWillParsePageOfPages(PDFParsedScript *, qint64 page, qint64 pages)
{
    QString text = localized(QStringLiteral("Parsing page %ld of %ld"));
    // Each pass fills the first placeholder still left. For page 3 of 12 the text becomes "Parsing
    // page 3 of %ld", then "Parsing page 3 of 12". A translation therefore has to name the page
    // before the total; a missing placeholder is passed over.
    for (const qint64 value : {page, pages}) {
        const qsizetype at = text.indexOf(QStringLiteral("%ld"));
        if (at >= 0)
            text.replace(at, 3, QString::number(value));
    }
    updateStatusLabelWithMessage(text);
}

void ScriptImportDriver::pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *, qint64 code)
{
    endOperation(PendingOperationNames::ParsePDF, [this, code](std::shared_ptr<PendingOperation> op) {
        // The table also decides what a failure is: with a parser at hand, a code not listed here
        // goes on to the preview. A new failure code needs its entry here.
        static const QHash<qint64, QString> failures = {
            {ParseResultCode::NoText, QStringLiteral("No text was able to be extracted from the pdf.")},
            {ParseResultCode::PDFWrongPassword,
             QStringLiteral("The pdf is encrypted and the entered password was incorrect.")},
            {ParseResultCode::NoPages, QStringLiteral("The pdf is appears to have no pages.")},
            {ParseResultCode::PDFLocked, QStringLiteral("The pdf is locked and a password is required.")},
            {ParseResultCode::NotAPDF,
             QStringLiteral("The selected file does not appear to be a pdf document.")},
            // The reader gave up within its limits, or stopped.
            {ParseResultCode::UnreadableFile, QStringLiteral("Unable to read the file.")},
        };
        auto parser = std::dynamic_pointer_cast<PDFParsedScript>(op);
        // A parse the user stopped shows nothing of itself.
        if (parser && parser->isCancelled()) {
            window_->showStatus(QString());
            return;
        }
        // A missing parser fails even when the code is not in the table; the fallback text below
        // is for that case.
        if (failures.contains(code) || !parser) {
            window_->showStatus(QString());
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Import PDF")),
                          localized(failures.value(code, QStringLiteral("Unable to read the file."))),
                          {localized(QStringLiteral("OK"))});
            return;
        }
        finishImportFromPDFParsedScript(parser);
    });
}

void ScriptImportDriver::korvaneEncryptedWillReadFile(PDFParsedScript *)
{
    showReadingFile();
}

void ScriptImportDriver::korvaneEncryptedWillParseScene(PDFParsedScript *, const QString &sceneNumber)
{
    showParsingScene(sceneNumber);
}

void ScriptImportDriver::korvaneEncryptedWillParseScriptParagraphs(PDFParsedScript *)
{
    updateStatusLabelWithMessage(localized(QStringLiteral("Parsing Script Paragraphs...")));
}

void ScriptImportDriver::korvaneEncryptedFinished(PDFParsedScript *parser)
{
    // This callback brings no code, so it is read from the parser now and carried by value to the
    // main thread.
    const qint64 code = parser->resultCode();
    endOperation(PendingOperationNames::ParseKorvaneEncrypted,
                 [this, code](std::shared_ptr<PendingOperation> op) {
                     auto parsed = std::dynamic_pointer_cast<PDFParsedScript>(op);
                     // A text that does not decipher has no result to preview.
                     if (code == ParseResultCode::UnreadableFile || !parsed) {
                         showUnreadableFile();
                         return;
                     }
                     finishImportFromPDFParsedScript(parsed);
                 });
}

void ScriptImportDriver::showUnreadableFile()
{
    // Touches the window and shows an alert, so it belongs on the main thread. Both callers are
    // there: the importer runs from a timer, the finished callback from within endOperation's
    // posted part.
    window_->showStatus(QString());
    Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Import Script")),
                  localized(QStringLiteral("Unable to read the file.")), {localized(QStringLiteral("OK"))});
}

void ScriptImportDriver::finishXMLImport(const std::shared_ptr<ScreenplayXmlParsedScript> &parsed)
{
    // Rebuilds the XML result as the type the preview and the import take. Only the five values
    // passed here are carried over, so anything new the import should know from an XML script has
    // to be added to them.
    auto converted =
        std::make_shared<PDFParsedScript>(parsed->scenes(), parsed->scriptParts(), parsed->pdfElements(),
                                          parsed->originalPagesCount(), parsed->endOfActPages());
    finishImportFromPDFParsedScript(converted);
}

void ScriptImportDriver::finishImportFromPDFParsedScript(const std::shared_ptr<PDFParsedScript> &parsed)
{
    if (closing_)
        return;
    // A parse can end while an import runs, because the import's sheet takes events. Its result
    // waits and is taken up at the end of the running call. There is one place to wait: a later
    // result replaces an earlier one.
    if (importRunning()) {
        parsedDuringImport_ = parsed;
        return;
    }
    auto *preview = new FullScriptWindowController(QStringLiteral("FullScriptWindowController"),
                                                   documentDelegate_, production_, parsed->scenes(),
                                                   parsed->scriptParts(), parsed->elements());
    preview_ = preview;
    QWidget *previewWindow = preview->window();
    paintWindowBackground(previewWindow, namedColor(windowColor));
    previewWindow->setWindowTitle(localized(QStringLiteral("Preview Script Import")));
    // Blocks in a modal loop in which other events go on. The window may have begun to close
    // meanwhile, so closing_ is tested again before it is touched.
    const int answer = preview->runModal();
    preview->close();
    if (closing_)
        return;
    window_->window()->raise();
    // Answer 1 accepts the preview; with others the parsed script is dropped and the production
    // stays as it was.
    if (answer != 1) {
        window_->showStatus(QString());
        window_->window()->repaint();
        return;
    }
    // Tested again because another import may have been started while the preview was up.
    if (pendingOperations().isOperationInProgress(PendingOperationNames::ImportParsedScript))
        return;
    // The revision may have been imported while the preview was up.
    const int row = window_->selectedRow();
    // The row is read anew and not carried over from importScript, so the import goes to whatever
    // revision is selected now. No selection is told with the same message as a revision already
    // filled.
    const auto revision = row >= 0 ? window_->scriptRevisions_.at(row) : nullptr;
    if (!revision || !revision->importDate().isEmpty()) {
        window_->showStatus(QString());
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE69TITLE")),
                      localized(QStringLiteral("MESSAGE1004")), {localized(QStringLiteral("OK"))});
        return;
    }
    // The combo's index is used directly in mainUnitShootDays_, so the two must list the days in
    // the same order. An index outside the list gives a null day.
    const int dayIndex = window_->cmbShootDay->currentIndex();
    const auto day = dayIndex >= 0 && dayIndex < window_->mainUnitShootDays_.size()
                         ? window_->mainUnitShootDays_.at(dayIndex)
                         : std::shared_ptr<StripBoardDay>();
    auto operation = std::make_shared<ImportParsedScript>(parsed->result(), production_, day);
    operation->setDelegate(importDelegate_);
    // Windows opened while the file was parsed close too, and the locations are counted as the run finds
    // them.
    if (documentDelegate_)
        documentDelegate_->willImportScript();
    // Switched on again in endImport, for failed runs as well as successful ones.
    window_->setImportControlsEnabled(false);
    // Only registers the operation and does not queue it, as runHere runs it below. The entry
    // makes importRunning and isBusy answer true and lets stopOperations find the import and
    // cancel it.
    pendingOperations().setOperationInProgress(PendingOperationNames::ImportParsedScript, operation);

    // The run writes the production here, on the main thread, behind the sheet that holds every other
    // window off; at each of its steps the sheet takes its own events, its Cancel among them.
    auto *sheet = new ImportProgressSheet(window_->window());
    importSheet_ = sheet;
    // The sheet is given twice the number of scenes as its length: 40 scenes make 80. It advances
    // with each status message of the run.
    sheet->begin(localized(QStringLiteral("Import Script")), int(parsed->result().scenes.size()) * 2);
    QPointer<ImportProgressSheet> guardSheet(sheet);
    // The operation holds the hook, so a shared pointer inside the hook would make it keep itself
    // alive forever.
    std::weak_ptr<ImportParsedScript> weak = operation;
    // Cancelling takes effect through these steps: the sheet's events are handled, and a pressed
    // Cancel is passed on to the operation. If the sheet is gone, the run goes on without it.
    operation->setStepHook([guardSheet, weak] {
        if (!guardSheet)
            return;
        guardSheet->processOwnEvents();
        if (guardSheet->isCancelled())
            if (auto running = weak.lock())
                running->cancel();
    });
    // Cleared so that the outcome of an earlier run cannot be taken for this one's.
    finishedImport_.reset();
    // Returns when the run is over. importParsedScriptDidFinish is called from inside it and fills
    // finishedImport_.
    operation->runHere();
    // Cleared before the sheet is deleted, as the status callback uses this pointer.
    importSheet_ = nullptr;
    if (guardSheet) {
        guardSheet->hide();
        guardSheet->deleteLater();
    }
    // The registration ends before endImport, whose alerts and closing step may stay open for long
    // and should not count as a running import.
    if (pendingOperations_ &&
        pendingOperations_->operationInProgress(PendingOperationNames::ImportParsedScript) == operation)
        pendingOperations_->removeOperationInProgress(PendingOperationNames::ImportParsedScript);
    if (finishedImport_)
        endImport(operation, *finishedImport_);
    // The place is emptied before the waiting result is posted, so it is taken up once. It gets
    // its own event, and with it a preview of its own.
    if (auto waiting = std::exchange(parsedDuringImport_, nullptr)) {
        QPointer<ScriptImportDriver> self(this);
        QTimer::singleShot(0, this, [self, waiting] {
            if (self && !self->closing_)
                self->window_->guarded(QStringLiteral("finishImport:"),
                                       [&] { self->finishImportFromPDFParsedScript(waiting); });
        });
    }
}

void ScriptImportDriver::importParsedScriptSendsStatusMessage(ImportParsedScript *, const QString &message)
{
    // The run is on the main thread: the sheet and the status line show the step at once.
    if (importSheet_)
        importSheet_->advance(message);
    window_->showStatus(message);
}

void ScriptImportDriver::importParsedScriptDidFinish(ImportParsedScript *,
                                                     const RecordList<Scene> &scenesNotInScript,
                                                     const RecordList<Character> &allCharacters,
                                                     const RecordList<Character> &startedWithCharacters,
                                                     const QStringList &skippedScenes)
{
    // The last message of the run: what it reports is taken up once the run has returned and its sheet is
    // down.
    FinishedImport finished;
    // Only the scene numbers are kept, since endImport merely lists them in an alert.
    for (const auto &scene : scenesNotInScript)
        finished.scenesNotInScript << scene->sceneNumber();
    finished.skippedScenes = skippedScenes;
    finished.allCharacters = allCharacters;
    finished.startedWithCharacters = startedWithCharacters;
    finishedImport_ = std::move(finished);
}

void ScriptImportDriver::endImport(const std::shared_ptr<ImportParsedScript> &operation,
                                   FinishedImport finished)
{
    if (closing_)
        return;
    // Read before the revisions are read again or the document refills, either of which could
    // change the list.
    const bool firstRevision = window_->scriptRevisions_.size() == 1;
    if (!operation->succeeded()) {
        // Rolled back: the revisions are read again, as the file has them.
        window_->guarded(QStringLiteral("import: - read the revisions again"),
                         [&] { window_->rereadRevisions(); });
    }
    // Follows willImportScript, called before the run, and is made after a failed run too. It has
    // its own guard, so the controls below are switched on again even if the refill throws.
    if (documentDelegate_)
        window_->guarded(QStringLiteral("import: - refill"), [&] { documentDelegate_->didImportScript(); });
    window_->setImportControlsEnabled(true);
    window_->reloadTable();
    window_->guarded(QStringLiteral("import: - configureButtons"), [&] { window_->configureButtons(); });
    if (!operation->succeeded()) {
        // Rolled back: nothing of it is in the file. A cancel asked for by the user needs no alert.
        window_->showStatus(QString());
        if (!operation->isCancelled())
            Alerts::errorAlert(window_->alertWhere(QStringLiteral("import: - import the script")),
                               std::runtime_error(operation->failureReason().toStdString()));
        // Emitted on this path as well, so that whoever waits for the end of an import hears of a
        // failed one too.
        Q_EMIT window_->importFinished();
        return;
    }
    // Gives a list such as "12,14A"; an empty list joins to an empty string, and its alert is left
    // out.
    const QString notInScriptList = finished.scenesNotInScript.join(QLatin1Char(','));
    const QString skippedList = finished.skippedScenes.join(QLatin1Char(','));
    if (!notInScriptList.isEmpty())
        Alerts::alert(
            QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE1024TITLE")),
            QStringLiteral("%1:\n%2").arg(localized(QStringLiteral("MESSAGE1024")), notInScriptList),
            {QStringLiteral("OK")});
    if (!skippedList.isEmpty())
        Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("Skipped Scenes"),
                      QStringLiteral("%1:\n%2").arg(
                          localized(QStringLiteral("The following scenes were not imported\nbecause they are "
                                                   "used in shots with camera lines")),
                          skippedList),
                      {QStringLiteral("OK")});
    // The closing step may show other windows, during which this one can go. The signal is
    // therefore sent through a pointer that turns null with the window.
    QPointer<ScriptRevisionsWindowController> self(window_);
    window_->guarded(QStringLiteral("import: - closing step"), [&] {
        runClosingStep(firstRevision, operation, std::move(finished.allCharacters),
                       finished.startedWithCharacters);
    });
    if (self)
        Q_EMIT self->importFinished();
}

void ScriptImportDriver::runClosingStep(bool firstRevision, const std::shared_ptr<ImportParsedScript> &,
                                        RecordList<Character> allCharacters,
                                        const RecordList<Character> &startedWith)
{
    const qint64 type = production_->productionType();
    // The first script of a single production leads straight to its characters. This is tested
    // first, so the closing message is not shown as well.
    if (firstRevision && type == Production::SingleProduction) {
        window_->reloadTable();
        window_->showStatus(QString());
        if (documentDelegate_)
            documentDelegate_->menuCharacters(window_);
        return;
    }
    // The two lists are compared by size alone: starting with 10 characters and ending with 12
    // opens the choice, equal counts do not. Without a document to show it, the plain message
    // below is given instead.
    if (type == Production::EpisodicSeries && allCharacters.size() != startedWith.size() &&
        documentDelegate_) {
        documentDelegate_->letUserPickEpisodicForCharactersStartingCharactersForEpisode(
            allCharacters, startedWith, production_->getEpisodeForUUID(window_->episodeUUID_));
        return;
    }
    // The ordinary end, reached by later revisions of a single production and by a series whose
    // character count did not change.
    window_->showPopoverMessage(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE69TITLE")),
                                localized(QStringLiteral("MESSAGE1006")));
    window_->showStatus(QString());
}

/*
 * Keeps the list of open documents and carries out the New and Open commands on it. Opening looks
 * for the file in the list first, then checks its extension, reads it into a new Document and
 * gives it windows. addDocument connects a document's closing and destruction to its removal, and
 * installInApplication ties the list to the application delegate. frontDocument decides which
 * production a menu command acts on.
 */
#include "app/DocumentController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "ui/Alerts.h"
#include "ui/OpenProductions.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The alert of a file that was not opened; an empty reason was told already.
void tellWhyNotOpened(const QString &reason)
{
    if (!reason.isEmpty())
        Alerts::systemAlert(QStringLiteral("Open Project"), reason, true);
}
} // namespace

DocumentController &DocumentController::sharedDocumentController()
{
    // Made on first use and not deleted here, so the pointer held by the lookup stays valid. The
    // lookup captures it directly because calling this function again during the initialisation
    // would re-enter it.
    static DocumentController *controller = [] {
        auto *made = new DocumentController;
        OpenProductions::setLookup(
            [made](const QString &path) { return made->documentForURL(path) != nullptr; });
        return made;
    }();
    return *controller;
}

// Skips closed documents, which may still await deletion, and untitled ones, which have no file to
// compare.
Document *DocumentController::documentForURL(const QString &path) const
{
    const QFileInfo wanted(path);
    const QString canonical = wanted.canonicalFilePath();
    for (Document *document : documents_) {
        if (document->isClosed() || document->fileURL().isEmpty())
            continue;
        const QFileInfo open(document->fileURL());
        // The canonical path resolves symbolic links but is empty for a file that does not exist.
        // Without the emptiness test two different missing files would match; the absolute paths
        // still find an open document whose file has gone.
        if ((!canonical.isEmpty() && open.canonicalFilePath() == canonical) ||
            open.absoluteFilePath() == wanted.absoluteFilePath())
            return document;
    }
    return nullptr;
}

QString DocumentController::typeForContentsOfURL(const QString &path)
{
    return QFileInfo(path).suffix().compare(Document::productionFileExtension, Qt::CaseInsensitive) == 0
               ? Document::productionDocumentType
               : QString();
}

Document *DocumentController::openDocumentWithContentsOfURL(const QString &path, bool display)
{
    if (Document *open = documentForURL(path)) {
        if (display)
            open->showWindows();
        return open;
    }
    const QString type = typeForContentsOfURL(path);
    if (type.isEmpty()) {
        // Only a production file is opened; any other file (named on the command line, say) is told of as the
        // open panel tells of a file that is not a production.
        const QFileInfo file(path);
        const QString key = file.isFile() ? QStringLiteral("PRODUCTIONFILENOTPRODUCTION")
                                          : QStringLiteral("PRODUCTIONFILEUNREADABLE");
        tellWhyNotOpened(localized(key).arg(file.fileName()));
        return nullptr;
    }
    auto *document = new Document;
    // Listed before it is read, so that the documentClosed connection is in place when a failed
    // read closes the document.
    addDocument(document);
    QString error;
    if (!document->readFromURL(path, type, &error)) {
        document->close();
        tellWhyNotOpened(error);
        return nullptr;
    }
    document->makeWindowControllers();
    if (display)
        document->showWindows();
    // The document may have been closed while its windows were coming up; then it is neither
    // returned nor added to the recent files.
    if (document->isClosed())
        return nullptr;
    if (app_)
        app_->noteRecentDocument(path);
    return document;
}

Document *DocumentController::openUntitledDocumentAndDisplay()
{
    Document *document = Document::initWithType(Document::productionDocumentType);
    addDocument(document);
    document->makeWindowControllers();
    document->showWindows();
    return document->isClosed() ? nullptr : document;
}

void DocumentController::addDocument(Document *document)
{
    // A document already listed is ignored, which also keeps its signals from being connected
    // twice.
    if (!document || documents_.contains(document))
        return;
    documents_.append(document);
    if (app_)
        app_->addDocument(document);
    connect(document, &Document::documentClosed, this, &DocumentController::removeDocument);
    // Covers a document destroyed without being closed. Its Document part is already gone when
    // destroyed is emitted, so the pointer serves only as an address here.
    connect(document, &QObject::destroyed, this, [this, document] {
        if (documents_.removeAll(document) && app_)
            app_->removeDocument(document);
    });
}

void DocumentController::removeDocument(Document *document)
{
    // Only the first removal goes on; a repeated call finds nothing in the list and returns.
    if (!documents_.removeAll(document))
        return;
    if (app_)
        app_->removeDocument(document);
    // Disconnecting first keeps the destroyed handler from running for this document. Deletion is
    // deferred because this slot can run inside the document's own signal.
    disconnect(document, nullptr, this, nullptr);
    document->deleteLater();
    // A production left alone with its title needs its file's name in its window's title no longer.
    for (Document *other : std::as_const(documents_))
        other->refreshWindowTitle();
}

void DocumentController::closeAllDocuments()
{
    // Iterates over a copy, since closing a document can take it out of documents_ during the
    // loop.
    const QList<Document *> open = documents_;
    for (Document *document : open)
        document->close();
}

void DocumentController::noteNewDocumentFile(const QString &path)
{
    if (app_)
        app_->noteRecentDocument(path);
}

// Documents opened before the delegate was known are reported to it at the end; later ones are
// reported by addDocument.
void DocumentController::installInApplication(AppController *app)
{
    app_ = app;
    if (!app)
        return;
    app->setNewDocumentHandler([this](int) { openUntitledDocumentAndDisplay(); });
    app->setOpenFileHandler([this](const QString &path) { openDocument(path); });
    if (QAction *reset = app->menuFResetAsNewProduction) {
        // The action is the context of both connections, so they end when it is destroyed.
        QObject::connect(reset, &QAction::triggered, reset, [this, reset] {
            if (Document *document = frontDocument())
                document->resetAsNewProduction(reset);
        });
        // The item acts on the production in front, so it is on only while one is open.
        QObject::connect(qApp, &QApplication::focusChanged, reset,
                         [this, reset] { reset->setEnabled(frontDocument() != nullptr); });
    }
    for (Document *document : std::as_const(documents_))
        app->addDocument(document);
}

void DocumentController::setKeyDocument(Document *document)
{
    keyDocument_ = document;
}

Document *DocumentController::frontDocument() const
{
    if (QWidget *active = QApplication::activeWindow()) {
        // Compares the active window with the loaded windows of each document, so a secondary
        // window also leads to its production.
        for (Document *document : documents_)
            for (WindowController *controller : document->windowControllers())
                if (controller->isWindowLoaded() && controller->window() == active)
                    return document;
    }
    // No window of a production is active (a window of the application's own, or none): the production whose
    // window was active last.
    if (keyDocument_ && documents_.contains(keyDocument_.data()) && !keyDocument_->isClosed())
        return keyDocument_;
    // With two or more productions open and none known to be in front, the answer is null rather
    // than a guess.
    return documents_.size() == 1 ? documents_.first() : nullptr;
}

void DocumentController::openDocument(const QString &path)
{
    QString chosen = path;
    // An empty path means the user has to choose; cancelling the panel opens nothing.
    if (chosen.isEmpty()) {
        const PanelResult panel = ModalRunner::current().openPanel(
            localized(QStringLiteral("Open")), {Document::productionFileExtension},
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!panel.accepted || panel.path().isEmpty())
            return;
        chosen = panel.path();
    }
    openDocumentWithContentsOfURL(chosen);
}

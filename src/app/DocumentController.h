#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AppController;
class Document;

// The application's open production documents: one document per file. Opening a file that is open already
// brings its main window to the front.
class DocumentController : public QObject {
    Q_OBJECT
public:
    static DocumentController &sharedDocumentController();

    QList<Document *> documents() const { return documents_; }
    // The open document of that file, if any.
    Document *documentForURL(const QString &path) const;
    // The document type of a file, by its extension ("korvaneqx" in any letter case); empty for others.
    static QString typeForContentsOfURL(const QString &path);

    // Opens the production file in a document and shows its main window, or brings its open document to the
    // front. On failure shows why (unless the document already did) and returns null.
    Document *openDocumentWithContentsOfURL(const QString &path, bool display = true);
    // The New command: an untitled document whose main window asks where to create the file.
    Document *openUntitledDocumentAndDisplay();
    // Takes a document into the list (documents made by hand, as the tests do).
    void addDocument(Document *document);
    void removeDocument(Document *document);
    void closeAllDocuments();

    // Serves the application delegate's New and Open commands, and tells it of every open document.
    void installInApplication(AppController *app);
    // A production made by the New command joins Open Recent once its file is in place.
    void noteNewDocumentFile(const QString &path);
    // The Open command: an open panel for production files, then the chosen file; or the given file.
    void openDocument(const QString &path = {});
    // The document of the active window (any of its windows); with no active window the document whose window
    // was active last; else the only open one.
    Document *frontDocument() const;
    // A window of this document has become the active window.
    void setKeyDocument(Document *document);

private:
    DocumentController() = default;
    QList<Document *> documents_;
    AppController *app_ = nullptr;
    QPointer<Document> keyDocument_;
};

#pragma once

#include "platform/util/PendingOperation.h"
#include "platform/util/parsers/PDFParsedScriptDelegate.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QList>
#include <QString>

// The parse result the import works from, for every screenplay format. Made in one of three ways:
//   - from a PDF file, a starting page (1 for the first page; earlier pages are not read) and a password
//     (empty for none); main() reads the pages and reports each page and the result code to the delegate;
//   - from the text of a file in our enciphered script format (KorvaneEncryptedScript.h); main() deciphers
//     and reads it and reports through the korvaneEncrypted... callbacks;
//   - from the result of a screenplay XML parser, finished at once.
// main() runs on the calling thread (a worker of the operation queue); callbacks come on that thread.
// A PDF gives the paragraph formats as printed (PdfScriptLayout.h): where its action, dialogue, transitions
// and character cues begin and end on the page, and the space set before them.
class PDFParsedScript : public PendingOperation {
public:
    PDFParsedScript(const QString &pdfFile, qint64 startingPageNumber, const QString &password);
    explicit PDFParsedScript(const QString &korvaneEncryptedFile);
    PDFParsedScript(const QList<ParsedScene> &scenes, const QList<ParsedScriptPart> &scriptParts,
                    const QList<ParsedElement> &pdfElements, qint64 fullPagesCount,
                    const QList<qint64> &endOfActPages);

    void setDelegate(PDFParsedScriptDelegate *delegate) { delegate_ = delegate; }
    PDFParsedScriptDelegate *delegate() const { return delegate_; }

    // Runs to its end once started, and every parser that starts reports its end: a cancel keeps a parser
    // that waits in its queue from starting, and stops a PDF being read at once (its reader process is
    // killed; the end reported is UnreadableFile).
    void main() override;

    // Success, NoSceneNumbers (headings without numbers; numbered in order when none had one), or a failure
    // code of ParseResultCode. The enciphered format gives Success or UnreadableFile.
    qint64 resultCode() const { return code_; }
    const ParsedScript &result() const { return result_; }
    const QList<ParsedScene> &scenes() const { return result_.scenes; }
    const QList<ParsedScriptPart> &scriptParts() const { return result_.scriptParts; }
    const QList<ParsedElement> &elements() const { return result_.elements; }
    const QString &waterMark() const { return result_.waterMark; }
    qint64 fullPagesCount() const { return result_.fullPagesCount; }
    const QList<qint64> &endOfActPages() const { return result_.endOfActPages; }

private:
    enum class Source { PDF, KorvaneEncrypted, Result };

    void parsePDF();
    void readKorvaneEncrypted();

    Source source_;
    QString input_; // the PDF's path or the enciphered text
    qint64 startingPageNumber_ = 1;
    QString password_;
    PDFParsedScriptDelegate *delegate_ = nullptr;
    qint64 code_ = ParseResultCode::Success;
    ParsedScript result_;
};

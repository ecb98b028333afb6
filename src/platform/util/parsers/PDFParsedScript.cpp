/*
 * Fills result_ and code_ from whichever source the constructor recorded, so the accessors serve
 * all three alike. main() picks the path by source_: a PDF goes through PdfReaderProcess,
 * enciphered text is turned into a script in one call. Both paths set code_ and result_ before
 * they report the end, so the delegate can read them in that callback.
 */
#include "platform/util/parsers/PDFParsedScript.h"

#include "platform/util/parsers/KorvaneEncryptedScript.h"
#include "platform/util/parsers/PdfReaderProcess.h"

PDFParsedScript::PDFParsedScript(const QString &pdfFile, qint64 startingPageNumber, const QString &password)
    : source_(Source::PDF), input_(pdfFile), startingPageNumber_(startingPageNumber), password_(password)
{
}

PDFParsedScript::PDFParsedScript(const QString &korvaneEncryptedFile)
    : source_(Source::KorvaneEncrypted), input_(korvaneEncryptedFile)
{
}

PDFParsedScript::PDFParsedScript(const QList<ParsedScene> &scenes, const QList<ParsedScriptPart> &scriptParts,
                                 const QList<ParsedElement> &pdfElements, qint64 fullPagesCount,
                                 const QList<qint64> &endOfActPages)
    : source_(Source::Result)
{
    result_.scenes = scenes;
    result_.scriptParts = scriptParts;
    result_.elements = pdfElements;
    result_.fullPagesCount = fullPagesCount;
    result_.endOfActPages = endOfActPages;
}

void PDFParsedScript::main()
{
    switch (source_) {
    case Source::PDF:
        parsePDF();
        break;
    case Source::KorvaneEncrypted:
        readKorvaneEncrypted();
        break;
    // Nothing to read and no callback to send: code_ keeps its initial Success.
    case Source::Result:
        break;
    }
}

void PDFParsedScript::parsePDF()
{
    // In the reader process where there is one; in this one otherwise (a build without it).
    const PdfReaderProcess::Progress progress = [this](qint64 page, qint64 pages) {
        if (delegate_)
            delegate_->pdfParsedScriptWillParsePageOfPages(this, page, pages);
    };
    // Asked about every 50 ms while pages are read; once true, the read ends with UnreadableFile.
    const auto stop = [this] { return isCancelled(); };
    const QString reader = PdfReaderProcess::readerProgram();
    // Blocks until the read is over. The reader process path fills result_ only for Success and
    // NoSceneNumbers.
    code_ = reader.isEmpty()
                ? PdfReaderProcess::readPdf(input_, startingPageNumber_, password_, progress, stop, &result_)
                : PdfReaderProcess::readPdfInReader(reader, input_, startingPageNumber_, password_, progress,
                                                    stop, &result_);
    if (delegate_)
        delegate_->pdfParsedScriptDidFinishWithResultCode(this, code_);
}

void PDFParsedScript::readKorvaneEncrypted()
{
    if (delegate_) {
        delegate_->korvaneEncryptedWillReadFile(this);
    }
    std::optional<ParsedScript> script = parsedScriptFromKorvaneEncryptedText(input_);
    if (!script) {
        code_ = ParseResultCode::UnreadableFile;
    } else {
        code_ = ParseResultCode::Success;
        if (delegate_) {
            // The whole script is already parsed here, but result_ is still empty during these
            // callbacks. They must precede the move below, which takes the scenes out of script.
            for (const ParsedScene &scene : std::as_const(script->scenes)) {
                delegate_->korvaneEncryptedWillParseScene(this, scene.sceneNumber);
            }
            delegate_->korvaneEncryptedWillParseScriptParagraphs(this);
        }
        result_ = std::move(*script);
    }
    // Sent after a failure too, and without a code: the delegate has to ask resultCode().
    if (delegate_) {
        delegate_->korvaneEncryptedFinished(this);
    }
}

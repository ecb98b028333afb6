#include "platform/util/parsers/PDFParsedScript.h"

#include "platform/util/parsers/KorvaneEncryptedScript.h"
#include "platform/util/parsers/PdfScriptLayout.h"

#include <QElapsedTimer>
#include <QFile>

#include <poppler-qt6.h>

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
    case Source::Result:
        break;
    }
}

namespace {

// Poppler reads anything it can repair; a file that does not begin like a PDF is not taken for one.
bool looksLikePDF(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.read(1024).contains("%PDF-");
}

} // namespace

void PDFParsedScript::parsePDF()
{
    const auto finish = [this](qint64 code) {
        code_ = code;
        if (delegate_) {
            delegate_->pdfParsedScriptDidFinishWithResultCode(this, code);
        }
    };
    if (!looksLikePDF(input_)) {
        return finish(ParseResultCode::NotAPDF);
    }
    const QByteArray password = password_.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(input_, password, password);
    if (!document) {
        return finish(ParseResultCode::NotAPDF);
    }
    if (document->isLocked()) {
        return finish(password_.isEmpty() ? ParseResultCode::PDFLocked : ParseResultCode::PDFWrongPassword);
    }
    const int pageCount = document->numPages();
    const qint64 first = std::max<qint64>(startingPageNumber_, 1);
    if (pageCount <= 0 || first > pageCount) {
        return finish(ParseResultCode::NoPages);
    }
    // Read page by page, within a time and size budget, and stopped between pages when cancelled.
    constexpr qint64 mostWords = 4 * 1024 * 1024;
    QElapsedTimer clock;
    clock.start();
    qint64 wordCount = 0;
    QList<ScriptPdfPage> pages;
    for (qint64 i = first; i <= pageCount; ++i) {
        if (isCancelled() || clock.elapsed() > ParseTimeBudgetMs || wordCount > mostWords) {
            return finish(ParseResultCode::UnreadableFile);
        }
        if (delegate_) {
            delegate_->pdfParsedScriptWillParsePageOfPages(this, i, pageCount);
        }
        ScriptPdfPage words;
        if (std::unique_ptr<Poppler::Page> page = document->page(int(i - 1))) {
            words.size = page->pageSizeF();
            for (const std::unique_ptr<Poppler::TextBox> &box : page->textList()) {
                words.words.append(ScriptPdfWord{box->text(), box->boundingBox(), box->hasSpaceAfter()});
            }
        }
        wordCount += words.words.size();
        pages.append(std::move(words));
    }
    PdfScriptLayout layout = layoutScriptFromPages(pages);
    result_ = std::move(layout.result);
    finish(layout.code);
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
            for (const ParsedScene &scene : std::as_const(script->scenes)) {
                delegate_->korvaneEncryptedWillParseScene(this, scene.sceneNumber);
            }
            delegate_->korvaneEncryptedWillParseScriptParagraphs(this);
        }
        result_ = std::move(*script);
    }
    if (delegate_) {
        delegate_->korvaneEncryptedFinished(this);
    }
}

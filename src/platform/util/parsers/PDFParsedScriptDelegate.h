#pragma once

#include <QString>

class PDFParsedScript;

// Progress and end of a PDF parse or of reading the enciphered script format, sent on the thread the parser
// runs on.
class PDFParsedScriptDelegate {
public:
    virtual ~PDFParsedScriptDelegate() = default;
    virtual void pdfParsedScriptWillParsePageOfPages(PDFParsedScript *parser, qint64 page, qint64 pages) = 0;
    virtual void pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *parser, qint64 code) = 0;

    virtual void korvaneEncryptedWillReadFile(PDFParsedScript *parser) = 0;
    virtual void korvaneEncryptedWillParseScene(PDFParsedScript *parser, const QString &sceneNumber) = 0;
    virtual void korvaneEncryptedWillParseScriptParagraphs(PDFParsedScript *parser) = 0;
    virtual void korvaneEncryptedFinished(PDFParsedScript *parser) = 0;
};

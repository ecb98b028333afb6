/*
 * Turns the callbacks of the three parsers into one flat list of short strings, so a test can
 * compare a whole run, order included, with a single QStringList. The XML and MMXML callbacks
 * write identical texts, which lets both parsers be held to the same expected list. Nothing
 * empties the list between runs, so use a fresh object for each parse.
 */
#pragma once

#include "platform/util/parsers/MMXMLParsedScript.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"

#include <QStringList>

// Writes down every callback of the three parser delegates, in order.
class RecordingDelegate : public XMLParsedScriptDelegate,
                          public MMXMLParsedScriptDelegate,
                          public PDFParsedScriptDelegate {
public:
    QStringList calls;

    void xmlParsedScriptIsReadingTheFile(XMLParsedScript *) override { calls << "reading"; }
    void xmlParsedScriptWillParseScene(XMLParsedScript *, const QString &number) override
    {
        calls << "scene " + number;
    }
    void xmlParsedScriptDidFinishWithCode(XMLParsedScript *, qint64 code) override
    {
        calls << "finished " + QString::number(code);
    }

    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript *) override { calls << "reading"; }
    void mmxmlParsedScriptWillParseScene(MMXMLParsedScript *, const QString &number) override
    {
        calls << "scene " + number;
    }
    void mmxmlParsedScriptDidFinishWithCode(MMXMLParsedScript *, qint64 code) override
    {
        calls << "finished " + QString::number(code);
    }

    void pdfParsedScriptWillParsePageOfPages(PDFParsedScript *, qint64 page, qint64 pages) override
    {
        // Each arg() fills the lowest marker still left, so page comes before pages: 3 and 12 give
        // "page 3 of 12".
        calls << QString("page %1 of %2").arg(page).arg(pages);
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScript *, qint64 code) override
    {
        calls << "finished " + QString::number(code);
    }
    void korvaneEncryptedWillReadFile(PDFParsedScript *) override { calls << "reading"; }
    void korvaneEncryptedWillParseScene(PDFParsedScript *, const QString &number) override
    {
        calls << "scene " + number;
    }
    void korvaneEncryptedWillParseScriptParagraphs(PDFParsedScript *) override { calls << "paragraphs"; }
    // This callback carries no code, so its entry is the bare word and not "finished 0".
    void korvaneEncryptedFinished(PDFParsedScript *) override { calls << "finished"; }
};

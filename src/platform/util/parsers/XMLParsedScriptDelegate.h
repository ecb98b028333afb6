#pragma once

#include <QString>

class XMLParsedScript;

// Progress and end of a screenplay XML parse, sent on the thread the parser runs on.
class XMLParsedScriptDelegate {
public:
    virtual ~XMLParsedScriptDelegate() = default;
    virtual void xmlParsedScriptIsReadingTheFile(XMLParsedScript *parser) = 0;
    virtual void xmlParsedScriptWillParseScene(XMLParsedScript *parser, const QString &sceneNumber) = 0;
    virtual void xmlParsedScriptDidFinishWithCode(XMLParsedScript *parser, qint64 code) = 0;
};

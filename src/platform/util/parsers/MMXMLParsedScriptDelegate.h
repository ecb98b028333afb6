#pragma once

#include <QString>

class MMXMLParsedScript;

// Progress and end of a compressed screenplay XML parse, sent on the thread the parser runs on.
class MMXMLParsedScriptDelegate {
public:
    virtual ~MMXMLParsedScriptDelegate() = default;
    virtual void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript *parser) = 0;
    virtual void mmxmlParsedScriptWillParseScene(MMXMLParsedScript *parser, const QString &sceneNumber) = 0;
    virtual void mmxmlParsedScriptDidFinishWithCode(MMXMLParsedScript *parser, qint64 code) = 0;
};

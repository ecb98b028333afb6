#include "platform/util/parsers/MMXMLParsedScript.h"

#include "platform/util/parsers/ScreenplayXmlReader.h"

MMXMLParsedScript::MMXMLParsedScript(const QByteArray &scriptData) : scriptData_(scriptData) {}

void MMXMLParsedScript::main()
{
    if (delegate_) {
        delegate_->mmxmlParsedScriptIsReadingTheFile(this);
    }
    ScreenplayXml xml = readScreenplayXml(scriptData_, [this](const QString &sceneNumber) {
        if (delegate_) {
            delegate_->mmxmlParsedScriptWillParseScene(this, sceneNumber);
        }
    });
    code_ = xml.code;
    result_ = std::move(xml.result);
    originalPagesCount_ = xml.originalPagesCount;
    isMovieMagic_ = xml.rootName.startsWith(QLatin1String("MovieMagic"), Qt::CaseInsensitive) ||
                    xml.rootName.startsWith(QLatin1String("Screenwriter"), Qt::CaseInsensitive);
    if (delegate_) {
        delegate_->mmxmlParsedScriptDidFinishWithCode(this, code_);
    }
}

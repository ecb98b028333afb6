/*
 * Runs one parse from start to finish on the calling thread, relaying progress and the end to an
 * optional delegate.
 */
#include "platform/util/parsers/XMLParsedScript.h"

XMLParsedScript::XMLParsedScript(const QByteArray &scriptData) : ScreenplayXmlParsedScript(scriptData) {}

void XMLParsedScript::main()
{
    if (delegate_) {
        delegate_->xmlParsedScriptIsReadingTheFile(this);
    }
    ScreenplayXml xml = readScript([this](const QString &sceneNumber) {
        if (delegate_) {
            delegate_->xmlParsedScriptWillParseScene(this, sceneNumber);
        }
    });
    // Page offsets and root checks are stored before the end callback, since a delegate may read
    // them there.
    pageOffsets_ = std::move(xml.pageOffsets);
    isFinalDraft_ = xml.rootName == QLatin1String("FinalDraft");
    isScript_ = xml.documentType.compare(QLatin1String("Script"), Qt::CaseInsensitive) == 0;
    if (delegate_) {
        delegate_->xmlParsedScriptDidFinishWithCode(this, resultCode());
    }
}

#include "platform/util/parsers/XMLParsedScript.h"

#include "platform/util/parsers/ScreenplayXmlReader.h"

XMLParsedScript::XMLParsedScript(const QByteArray &scriptData) : scriptData_(scriptData) {}

void XMLParsedScript::main()
{
    if (delegate_) {
        delegate_->xmlParsedScriptIsReadingTheFile(this);
    }
    ScreenplayXml xml = readScreenplayXml(scriptData_, [this](const QString &sceneNumber) {
        if (delegate_) {
            delegate_->xmlParsedScriptWillParseScene(this, sceneNumber);
        }
    });
    code_ = xml.code;
    result_ = std::move(xml.result);
    pageOffsets_ = std::move(xml.pageOffsets);
    originalPagesCount_ = xml.originalPagesCount;
    isFinalDraft_ = xml.rootName == QLatin1String("FinalDraft");
    isScript_ = xml.documentType.compare(QLatin1String("Script"), Qt::CaseInsensitive) == 0;
    if (delegate_) {
        delegate_->xmlParsedScriptDidFinishWithCode(this, code_);
    }
}

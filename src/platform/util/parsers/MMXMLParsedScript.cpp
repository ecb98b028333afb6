/*
 * Brackets the base class's XML read with delegate calls, passes on scene numbers through a
 * callback, and then judges the dialect by the root element's name.
 */
#include "platform/util/parsers/MMXMLParsedScript.h"

MMXMLParsedScript::MMXMLParsedScript(const QByteArray &scriptData) : ScreenplayXmlParsedScript(scriptData) {}

void MMXMLParsedScript::main()
{
    if (delegate_) {
        delegate_->mmxmlParsedScriptIsReadingTheFile(this);
    }
    const ScreenplayXml xml = readScript([this](const QString &sceneNumber) {
        if (delegate_) {
            delegate_->mmxmlParsedScriptWillParseScene(this, sceneNumber);
        }
    });
    // Set before the end is reported, so the delegate can already ask isMovieMagic() there; case
    // is ignored.
    isMovieMagic_ = xml.rootName.startsWith(QLatin1String("MovieMagic"), Qt::CaseInsensitive) ||
                    xml.rootName.startsWith(QLatin1String("Screenwriter"), Qt::CaseInsensitive);
    if (delegate_) {
        delegate_->mmxmlParsedScriptDidFinishWithCode(this, resultCode());
    }
}

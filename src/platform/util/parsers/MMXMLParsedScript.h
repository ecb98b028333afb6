#pragma once

#include "platform/util/parsers/MMXMLParsedScriptDelegate.h"
#include "platform/util/parsers/ScreenplayXmlParsedScript.h"

#include <QByteArray>
#include <QList>

// Parses compressed screenplay XML ("mmx") once the caller has gunzipped it. Made with the XML bytes; main()
// parses them on the calling thread and reports to the delegate on that thread.
class MMXMLParsedScript : public ScreenplayXmlParsedScript {
public:
    explicit MMXMLParsedScript(const QByteArray &scriptData);

    void setDelegate(MMXMLParsedScriptDelegate *delegate) { delegate_ = delegate; }
    MMXMLParsedScriptDelegate *delegate() const { return delegate_; }

    // Runs to its end once started: a cancel only keeps a parser that waits in its queue from starting, so
    // every parser that starts reports its end.
    void main() override;

    // True when the document's root names the screenwriting program's own XML (a root element whose name
    // begins with "MovieMagic" or "Screenwriter").
    bool isMovieMagic() const { return isMovieMagic_; }

private:
    MMXMLParsedScriptDelegate *delegate_ = nullptr;
    bool isMovieMagic_ = false;
};

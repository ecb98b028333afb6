#pragma once

#include "platform/util/parsers/ScreenplayXmlParsedScript.h"
#include "platform/util/parsers/XMLParsedScriptDelegate.h"

#include <QByteArray>
#include <QList>

// Parses screenplay XML ("fdx"). Made with the file's bytes; main() parses them on the calling thread (a
// worker of the operation queue) and reports to the delegate on that thread. The results are read once the
// end callback has come.
class XMLParsedScript : public ScreenplayXmlParsedScript {
public:
    explicit XMLParsedScript(const QByteArray &scriptData);

    void setDelegate(XMLParsedScriptDelegate *delegate) { delegate_ = delegate; }
    XMLParsedScriptDelegate *delegate() const { return delegate_; }

    // Runs to its end once started: a cancel only keeps a parser that waits in its queue from starting, so
    // every parser that starts reports its end.
    void main() override;

    const QList<qint64> &pageOffsets() const { return pageOffsets_; }
    bool isFinalDraft() const { return isFinalDraft_; }
    bool isScript() const { return isScript_; }

private:
    XMLParsedScriptDelegate *delegate_ = nullptr;
    QList<qint64> pageOffsets_;
    bool isFinalDraft_ = false;
    bool isScript_ = false;
};

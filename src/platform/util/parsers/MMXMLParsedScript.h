#pragma once

#include "platform/util/PendingOperation.h"
#include "platform/util/parsers/MMXMLParsedScriptDelegate.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QByteArray>
#include <QList>

// Parses compressed screenplay XML ("mmx") once the caller has gunzipped it. Made with the XML bytes; main()
// parses them on the calling thread and reports to the delegate on that thread.
class MMXMLParsedScript : public PendingOperation {
public:
    explicit MMXMLParsedScript(const QByteArray &scriptData);

    void setDelegate(MMXMLParsedScriptDelegate *delegate) { delegate_ = delegate; }
    MMXMLParsedScriptDelegate *delegate() const { return delegate_; }

    // Runs to its end once started: a cancel only keeps a parser that waits in its queue from starting, so
    // every parser that starts reports its end.
    void main() override;

    qint64 resultCode() const { return code_; }
    const ParsedScript &result() const { return result_; }
    const QList<ParsedScene> &scenes() const { return result_.scenes; }
    const QList<ParsedScriptPart> &scriptParts() const { return result_.scriptParts; }
    const QList<ParsedElement> &pdfElements() const { return result_.elements; }
    qint64 originalPagesCount() const { return originalPagesCount_; }
    const QList<qint64> &endOfActPages() const { return result_.endOfActPages; }
    // True when the document's root names the screenwriting program's own XML (a root element whose name
    // begins with "MovieMagic" or "Screenwriter").
    bool isMovieMagic() const { return isMovieMagic_; }

private:
    QByteArray scriptData_;
    MMXMLParsedScriptDelegate *delegate_ = nullptr;
    qint64 code_ = ParseResultCode::UnreadableFile;
    ParsedScript result_;
    qint64 originalPagesCount_ = 0;
    bool isMovieMagic_ = false;
};

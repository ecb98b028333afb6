#pragma once

#include "platform/util/PendingOperation.h"
#include "platform/util/parsers/ParsedScript.h"
#include "platform/util/parsers/XMLParsedScriptDelegate.h"

#include <QByteArray>
#include <QList>

// Parses screenplay XML ("fdx"). Made with the file's bytes; main() parses them on the calling thread (a
// worker of the operation queue) and reports to the delegate on that thread. The results are read once the
// end callback has come.
class XMLParsedScript : public PendingOperation {
public:
    explicit XMLParsedScript(const QByteArray &scriptData);

    void setDelegate(XMLParsedScriptDelegate *delegate) { delegate_ = delegate; }
    XMLParsedScriptDelegate *delegate() const { return delegate_; }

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
    const QList<qint64> &pageOffsets() const { return pageOffsets_; }
    bool isFinalDraft() const { return isFinalDraft_; }
    bool isScript() const { return isScript_; }

private:
    QByteArray scriptData_;
    XMLParsedScriptDelegate *delegate_ = nullptr;
    qint64 code_ = ParseResultCode::UnreadableFile;
    ParsedScript result_;
    QList<qint64> pageOffsets_;
    qint64 originalPagesCount_ = 0;
    bool isFinalDraft_ = false;
    bool isScript_ = false;
};

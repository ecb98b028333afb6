#pragma once

#include "platform/util/PendingOperation.h"
#include "platform/util/parsers/ParsedScript.h"
#include "platform/util/parsers/ScreenplayXmlReader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <functional>

// What the two screenplay XML parsers share: the file's bytes, the reading, and the results read once the end
// callback has come. Each parser adds its delegate and the flags of its own format.
class ScreenplayXmlParsedScript : public PendingOperation {
public:
    explicit ScreenplayXmlParsedScript(const QByteArray &scriptData) : scriptData_(scriptData) {}

    qint64 resultCode() const { return code_; }
    const ParsedScript &result() const { return result_; }
    const QList<ParsedScene> &scenes() const { return result_.scenes; }
    const QList<ParsedScriptPart> &scriptParts() const { return result_.scriptParts; }
    const QList<ParsedElement> &pdfElements() const { return result_.elements; }
    qint64 originalPagesCount() const { return originalPagesCount_; }
    const QList<qint64> &endOfActPages() const { return result_.endOfActPages; }

protected:
    // Reads the bytes on the calling thread, keeps the shared results and returns the whole reading (the
    // root's name and type and the page offsets) for the parser's own flags.
    ScreenplayXml readScript(const std::function<void(const QString &sceneNumber)> &willParseScene)
    {
        ScreenplayXml xml = readScreenplayXml(scriptData_, willParseScene, [this] { return overBudget(); });
        code_ = xml.code;
        result_ = std::move(xml.result);
        originalPagesCount_ = xml.originalPagesCount;
        return xml;
    }

private:
    // Cancelled, or reading for longer than any screenplay takes.
    bool overBudget()
    {
        if (!clock_.isValid())
            clock_.start();
        return isCancelled() || clock_.elapsed() > ParseTimeBudgetMs;
    }

    QByteArray scriptData_;
    QElapsedTimer clock_;
    qint64 code_ = ParseResultCode::UnreadableFile;
    ParsedScript result_;
    qint64 originalPagesCount_ = 0;
};

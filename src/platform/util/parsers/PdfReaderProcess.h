#pragma once

#include "platform/util/parsers/ParsedScript.h"

#include <QString>

#include <functional>
#include <optional>

// A screenplay PDF is read in a process of its own (korvane-pdf-reader), under a time and a memory limit: a
// page no reader gets through (a million text operators, say) can then be stopped at once, by killing the
// process, where a parse inside the app could only be left to run. The result comes back over the process's
// standard output as the JSON object of our enciphered script format (KorvaneEncryptedScript.h), which the
// import reads.
//
// The exchange, all in QDataStream's form: the app writes the PDF's path (QString), the starting page
// (qint64) and the password (QString) to the reader's standard input, which keeps the password off the
// command line; the reader answers with messages of a quint8 kind and its values: 1, a page begun
// (qint64 page, qint64 pages); 2, the end (qint64 result code, QByteArray reply, empty unless the code has
// a result). The reply is the script in the compact form of scriptReply().
namespace PdfReaderProcess {

// The reader's limits: address space and processor time, beyond which the system stops it.
constexpr qint64 memoryLimitBytes = 1536LL * 1024 * 1024;
constexpr int cpuLimitSeconds = int(ParseTimeBudgetMs / 1000) + 10;

using Progress = std::function<void(qint64 page, qint64 pages)>;

// Reads the PDF in this process: the result code (Success, NoSceneNumbers or a failure code) and, with a
// result, *script. `stop` is asked between pages.
qint64 readPdf(const QString &path, qint64 startingPage, const QString &password, const Progress &progress,
               const std::function<bool()> &stop, ParsedScript *script);

// The reader program beside the app (or in its libexec folder when installed); empty when there is none.
QString readerProgram();

// How long the app waits for the reader before it stops it: the parse budget and a grace for the reader's
// own check of it. A test may shorten the wait; 0 gives back the usual one.
qint64 readerWaitMs();
void setReaderWaitMs(qint64 ms);

// Reads the PDF in the reader process, reporting each page begun; `stop` is asked every 50 ms, and when it
// says so (or readerWaitMs() has passed) the reader is killed and UnreadableFile comes back at once. A reader
// that fails or dies gives UnreadableFile too.
qint64 readPdfInReader(const QString &program, const QString &path, qint64 startingPage,
                       const QString &password, const Progress &progress, const std::function<bool()> &stop,
                       ParsedScript *script);

// The parse result as the reader sends it: every field of the script in order, little-endian, texts as
// UTF-16 (reader and app are one build on one machine, so nothing has to be converted on either side).
QByteArray scriptReply(const ParsedScript &script);
// The script of a reply; none when the reply is not one whole script in that form. The reader may have read
// a hostile file, so nothing a reply claims (a count, a length) is taken before the bytes are there.
std::optional<ParsedScript> scriptFromReply(const QByteArray &reply);

// The reader's own main: takes the request from standard input, sets its limits and answers.
int runReader();

} // namespace PdfReaderProcess

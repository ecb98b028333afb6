#include "platform/util/parsers/PdfReaderProcess.h"

#include "platform/util/parsers/PdfScriptLayout.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <poppler-qt6.h>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr quint8 PageMessage = 1;
constexpr quint8 EndMessage = 2;

// The reader's threads: one for every few pages, and no more than a few, each holding a copy of the document.
constexpr qint64 pagesPerThread = 8;
constexpr qint64 mostThreads = 4;

// Poppler reads anything it can repair; a file that does not begin like a PDF is not taken for one.
bool looksLikePDF(const QByteArray &bytes)
{
    return QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 1024)).contains("%PDF-");
}

// The reply's form: the stream both sides make for it.
void setReplyForm(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::LittleEndian);
}

// The least each item of a reply takes: a text's length alone is 4 bytes, a number 8, a flag 1.
constexpr qsizetype sceneBytes = 4 + 8 + 8 + 4 + 8 + 4 + 4 + 1;
constexpr qsizetype partBytes = 8 + 8 + 8 + 4 + 4 + 4 + 8 + 4 + 8 + 8 + 4 * 8;
constexpr qsizetype elementBytes = 4 + 3 * 8;

template <typename T, typename Write> void writeList(QDataStream &s, const QList<T> &list, Write write)
{
    s << quint32(list.size());
    for (const T &item : list)
        write(item);
}

// Reads a list of a reply: its count first, refused when the bytes left could not hold that many items.
template <typename T, typename Read>
bool readList(QDataStream &s, qsizetype leastBytes, QList<T> &list, Read read)
{
    quint32 count = 0;
    s >> count;
    const qsizetype left = s.device()->size() - s.device()->pos();
    if (s.status() != QDataStream::Ok || qsizetype(count) > left / leastBytes)
        return false;
    list.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        T item;
        if (!read(item) || s.status() != QDataStream::Ok)
            return false;
        list.append(std::move(item));
    }
    return true;
}

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

// The ink of rectangles of one page, in square points, from the page rendered once in grey when it is first
// asked: at one and a half times its size, less for a page so large that would take more than some four
// million pixels; none once the parse has used its time.
class PageInk {
public:
    PageInk(std::shared_ptr<Poppler::Page> page, const QElapsedTimer &clock)
        : page_(std::move(page)), clock_(clock)
    {
    }

    double operator()(const QRectF &rect)
    {
        if (!rendered_) {
            rendered_ = true;
            const QSizeF size = page_->pageSizeF();
            const double area = size.width() * size.height();
            scale_ = area > 0 ? std::min(1.5, std::sqrt(mostPixels / area)) : 0;
            if (scale_ > 0 && clock_.elapsed() < ParseTimeBudgetMs)
                image_ = page_->renderToImage(72.0 * scale_, 72.0 * scale_)
                             .convertToFormat(QImage::Format_Grayscale8);
        }
        if (image_.isNull())
            return 0;
        const QRect pixels =
            QRectF(rect.topLeft() * scale_, rect.size() * scale_).toAlignedRect() & image_.rect();
        qint64 ink = 0;
        for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
            const uchar *line = image_.constScanLine(row);
            for (int column = pixels.left(); column <= pixels.right(); ++column)
                ink += 255 - line[column];
        }
        return double(ink) / 255.0 / (scale_ * scale_);
    }

private:
    static constexpr double mostPixels = 4.0e6;
    std::shared_ptr<Poppler::Page> page_;
    const QElapsedTimer &clock_;
    QImage image_;
    double scale_ = 0;
    bool rendered_ = false;
};

// The words of one page, and its ink for the layout, which asks it of a few lines; the page's document
// outlives the layout.
ScriptPdfPage wordsOfPage(Poppler::Document &document, int index, const QElapsedTimer &clock)
{
    ScriptPdfPage words;
    if (std::shared_ptr<Poppler::Page> page = document.page(index)) {
        words.size = page->pageSizeF();
        const std::vector<std::unique_ptr<Poppler::TextBox>> boxes = page->textList();
        words.words.reserve(qsizetype(boxes.size()));
        for (const std::unique_ptr<Poppler::TextBox> &box : boxes)
            words.words.append(ScriptPdfWord{box->text(), box->boundingBox(), box->hasSpaceAfter()});
        words.ink = [ink = std::make_shared<PageInk>(page, clock)](const QRectF &rect) {
            return (*ink)(rect);
        };
    }
    return words;
}

// The pages to read, shared by the threads that read them: each takes the next page no thread has begun,
// while the calling thread follows, reporting each page begun in order and asking whether to stop.
class PageReading {
public:
    explicit PageReading(qint64 count) : count_(count) {}

    // Reads pages until none is left, the budget is spent, or the reading stops.
    void work(const std::function<ScriptPdfPage(qint64)> &read, const QElapsedTimer &clock)
    {
        for (;;) {
            qint64 index = 0;
            {
                const std::lock_guard lock(mutex_);
                if (ended_ || begun_ == count_)
                    return;
                if (clock.elapsed() > ParseTimeBudgetMs) {
                    ended_ = true;
                    changed_.notify_all();
                    return;
                }
                // A place for each page as it is begun: a file may claim more pages than it holds.
                index = begun_++;
                pages_.emplace_back();
            }
            changed_.notify_all();
            ScriptPdfPage page = read(index);
            const std::lock_guard lock(mutex_);
            words_ += page.words.size();
            if (words_ > mostWords)
                ended_ = true;
            pages_[index] = std::move(page);
            ++doneCount_;
            changed_.notify_all();
        }
    }

    // Follows the reading on the calling thread until every page is read (true) or the reading ended
    // short, by the budget or because `stop` said so (false).
    bool follow(const std::function<void(qint64)> &begun, const std::function<bool()> &stop)
    {
        qint64 reported = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            while (reported < begun_) {
                const qint64 index = reported++;
                lock.unlock();
                begun(index);
                lock.lock();
            }
            if (ended_)
                return false;
            if (doneCount_ == count_)
                return true;
            changed_.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            const bool stopping = stop();
            lock.lock();
            if (stopping) {
                ended_ = true;
                return false;
            }
        }
    }

    QList<ScriptPdfPage> takePages() { return std::move(pages_); }

private:
    static constexpr qint64 mostWords = 4 * 1024 * 1024;
    std::mutex mutex_;
    std::condition_variable changed_;
    const qint64 count_;
    QList<ScriptPdfPage> pages_;
    qint64 begun_ = 0;
    qint64 doneCount_ = 0;
    qint64 words_ = 0;
    bool ended_ = false;
};

void writeMessage(QFile &out, const std::function<void(QDataStream &)> &values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    values(stream);
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame << bytes;
    out.write(framed);
    out.flush();
}

} // namespace

namespace PdfReaderProcess {

qint64 readPdf(const QString &path, qint64 startingPage, const QString &password, const Progress &progress,
               const std::function<bool()> &stop, ParsedScript *script)
{
    // The file is read once, here, and Poppler reads the bytes: it would otherwise read the file again in
    // thousands of small reads.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ParseResultCode::NotAPDF;
    const QByteArray bytes = file.readAll();
    file.close();
    if (!looksLikePDF(bytes))
        return ParseResultCode::NotAPDF;
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes, secret, secret);
    if (!document)
        return ParseResultCode::NotAPDF;
    if (document->isLocked())
        return password.isEmpty() ? ParseResultCode::PDFLocked : ParseResultCode::PDFWrongPassword;
    const int pageCount = document->numPages();
    const qint64 first = std::max<qint64>(startingPage, 1);
    if (pageCount <= 0 || first > pageCount)
        return ParseResultCode::NoPages;
    // Read on several threads when there are pages enough, each with the document opened from the same
    // bytes, within a time and size budget, and stopped between pages when asked.
    const qint64 toRead = pageCount - first + 1;
    const qint64 threads = std::clamp<qint64>(
        std::min<qint64>(std::thread::hardware_concurrency(), (toRead + pagesPerThread - 1) / pagesPerThread),
        1, mostThreads);
    std::vector<std::unique_ptr<Poppler::Document>> documents;
    documents.push_back(std::move(document));
    while (qint64(documents.size()) < threads) {
        std::unique_ptr<Poppler::Document> another = Poppler::Document::loadFromData(bytes, secret, secret);
        if (!another || another->isLocked())
            break;
        documents.push_back(std::move(another));
    }
    QElapsedTimer clock;
    clock.start();
    PageReading reading(toRead);
    std::vector<std::thread> workers;
    for (const std::unique_ptr<Poppler::Document> &each : documents) {
        each->setRenderHint(Poppler::Document::Antialiasing, true);
        each->setRenderHint(Poppler::Document::TextAntialiasing, true);
        workers.emplace_back([&reading, &clock, document = each.get(), first] {
            reading.work([&](qint64 index) { return wordsOfPage(*document, int(first - 1 + index), clock); },
                         clock);
        });
    }
    const bool whole = reading.follow(
        [&](qint64 index) {
            if (progress)
                progress(first + index, pageCount);
        },
        stop);
    for (std::thread &worker : workers)
        worker.join();
    if (!whole)
        return ParseResultCode::UnreadableFile;
    QList<ScriptPdfPage> pages = reading.takePages();
    PdfScriptLayout layout = layoutScriptFromPages(pages);
    *script = std::move(layout.result);
    return layout.code;
}

QByteArray scriptReply(const ParsedScript &script)
{
    QByteArray reply;
    QDataStream s(&reply, QIODevice::WriteOnly);
    setReplyForm(s);
    writeList(s, script.scenes, [&s](const ParsedScene &scene) {
        s << scene.sceneNumber << scene.sceneID << scene.sortOrder << scene.act << scene.scriptPageNumber
          << qint32(scene.includedFlag) << scene.slug << scene.hasHeading;
    });
    writeList(s, script.scriptParts, [&s](const ParsedScriptPart &part) {
        s << part.sceneID << part.pageNumber << part.pageOrder << qint32(part.partType) << part.scriptText
          << part.character << part.scriptPartID << part.dialogueNumber << part.lines << part.height
          << part.reportRect;
    });
    writeList(s, script.elements, [&s](const ParsedElement &element) {
        s << qint32(element.elementType) << element.leftIndent << element.maxRightPosition
          << element.spaceBefore;
    });
    s << script.waterMark << script.fullPagesCount;
    writeList(s, script.endOfActPages, [&s](qint64 page) { s << page; });
    return reply;
}

std::optional<ParsedScript> scriptFromReply(const QByteArray &reply)
{
    QDataStream s(reply);
    setReplyForm(s);
    ParsedScript script;
    const bool read = readList(s, sceneBytes, script.scenes,
                               [&s](ParsedScene &scene) {
                                   qint32 included = 0;
                                   s >> scene.sceneNumber >> scene.sceneID >> scene.sortOrder >> scene.act >>
                                       scene.scriptPageNumber >> included >> scene.slug >> scene.hasHeading;
                                   scene.includedFlag = included;
                                   return true;
                               }) &&
                      readList(s, partBytes, script.scriptParts,
                               [&s](ParsedScriptPart &part) {
                                   qint32 type = 0;
                                   s >> part.sceneID >> part.pageNumber >> part.pageOrder >> type >>
                                       part.scriptText >> part.character >> part.scriptPartID >>
                                       part.dialogueNumber >> part.lines >> part.height >> part.reportRect;
                                   part.partType = type;
                                   return isFinite(part.reportRect);
                               }) &&
                      readList(s, elementBytes, script.elements, [&s](ParsedElement &element) {
                          qint32 type = 0;
                          s >> type >> element.leftIndent >> element.maxRightPosition >> element.spaceBefore;
                          element.elementType = type;
                          return std::isfinite(element.leftIndent) &&
                                 std::isfinite(element.maxRightPosition) &&
                                 std::isfinite(element.spaceBefore);
                      });
    if (!read)
        return std::nullopt;
    s >> script.waterMark >> script.fullPagesCount;
    if (s.status() != QDataStream::Ok ||
        !readList(s, 8, script.endOfActPages,
                  [&s](qint64 &page) {
                      s >> page;
                      return true;
                  }) ||
        !s.atEnd())
        return std::nullopt;
    return script;
}

QString readerProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {here.filePath(QStringLiteral("korvane-pdf-reader")),
          here.filePath(QStringLiteral("../libexec/korvane/korvane-pdf-reader"))}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return {};
}

namespace {
std::atomic<qint64> readerWait{0};
} // namespace

qint64 readerWaitMs()
{
    const qint64 set = readerWait.load();
    return set > 0 ? set : ParseTimeBudgetMs + 5000;
}

void setReaderWaitMs(qint64 ms)
{
    readerWait.store(std::max<qint64>(ms, 0));
}

qint64 readPdfInReader(const QString &program, const QString &path, qint64 startingPage,
                       const QString &password, const Progress &progress, const std::function<bool()> &stop,
                       ParsedScript *script)
{
    QProcess reader;
    reader.setProgram(program);
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QIODevice::ReadWrite);
    if (!reader.waitForStarted(10000))
        return ParseResultCode::UnreadableFile;
    {
        QByteArray request;
        QDataStream stream(&request, QIODevice::WriteOnly);
        stream << path << startingPage << password;
        reader.write(request);
        reader.closeWriteChannel();
    }
    const auto giveUp = [&reader] {
        reader.kill();
        reader.waitForFinished(5000);
        return ParseResultCode::UnreadableFile;
    };
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer;
    std::optional<qint64> code;
    QByteArray reply;
    // Takes the whole messages the buffer holds.
    const auto takeMessages = [&] {
        for (;;) {
            QDataStream frame(buffer);
            QByteArray message;
            frame.startTransaction();
            frame >> message;
            if (!frame.commitTransaction())
                return;
            buffer.remove(0, qsizetype(frame.device()->pos()));
            QDataStream values(message);
            quint8 kind = 0;
            values >> kind;
            if (kind == PageMessage) {
                qint64 page = 0;
                qint64 pages = 0;
                values >> page >> pages;
                if (progress && values.status() == QDataStream::Ok)
                    progress(page, pages);
            } else if (kind == EndMessage) {
                qint64 result = 0;
                values >> result >> reply;
                if (values.status() == QDataStream::Ok)
                    code = result;
            }
        }
    };
    while (reader.state() != QProcess::NotRunning) {
        if (stop() || clock.elapsed() > readerWaitMs())
            return giveUp();
        reader.waitForReadyRead(50);
        buffer += reader.readAllStandardOutput();
        takeMessages();
    }
    buffer += reader.readAllStandardOutput();
    takeMessages();
    if (!code || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return ParseResultCode::UnreadableFile;
    if (*code == ParseResultCode::Success || *code == ParseResultCode::NoSceneNumbers) {
        std::optional<ParsedScript> parsed = scriptFromReply(reply);
        if (!parsed)
            return ParseResultCode::UnreadableFile;
        *script = std::move(*parsed);
    }
    return *code;
}

int runReader()
{
    // The reader ends with the app that started it: killed with it, or, should the app have gone before
    // this was asked, at the next page.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 2;
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // A sanitizer build has reserved terabytes of shadow address space before this runs, so an address-space
    // limit would refuse its every later allocation: there the time limit and the parent's kill stand alone.
    const rlimit memory{rlim_t(memoryLimitBytes), rlim_t(memoryLimitBytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{rlim_t(cpuLimitSeconds), rlim_t(cpuLimitSeconds)};
    setrlimit(RLIMIT_CPU, &cpu);

    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 2;
    QDataStream request(in.readAll());
    QString path;
    qint64 startingPage = 1;
    QString password;
    request >> path >> startingPage >> password;
    if (request.status() != QDataStream::Ok)
        return 2;
    ParsedScript script;
    const qint64 code = readPdf(
        path, startingPage, password,
        [&out](qint64 page, qint64 pages) {
            writeMessage(out, [&](QDataStream &s) { s << PageMessage << page << pages; });
        },
        [parent] { return getppid() != parent; }, &script);
    const bool hasResult = code == ParseResultCode::Success || code == ParseResultCode::NoSceneNumbers;
    const QByteArray reply = hasResult ? scriptReply(script) : QByteArray();
    writeMessage(out, [&](QDataStream &s) { s << EndMessage << code << reply; });
    return 0;
}

} // namespace PdfReaderProcess

#include "platform/util/parsers/PdfReaderProcess.h"

#include "platform/util/parsers/KorvaneEncryptedScript.h"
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

#include <atomic>
#include <cmath>

namespace {

constexpr quint8 PageMessage = 1;
constexpr quint8 EndMessage = 2;

// Poppler reads anything it can repair; a file that does not begin like a PDF is not taken for one.
bool looksLikePDF(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(1024).contains("%PDF-");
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
    if (!looksLikePDF(path))
        return ParseResultCode::NotAPDF;
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path, secret, secret);
    if (!document)
        return ParseResultCode::NotAPDF;
    if (document->isLocked())
        return password.isEmpty() ? ParseResultCode::PDFLocked : ParseResultCode::PDFWrongPassword;
    const int pageCount = document->numPages();
    const qint64 first = std::max<qint64>(startingPage, 1);
    if (pageCount <= 0 || first > pageCount)
        return ParseResultCode::NoPages;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    // Read page by page, within a time and size budget, and stopped between pages when asked.
    constexpr qint64 mostWords = 4 * 1024 * 1024;
    QElapsedTimer clock;
    clock.start();
    qint64 wordCount = 0;
    QList<ScriptPdfPage> pages;
    for (qint64 i = first; i <= pageCount; ++i) {
        if (stop() || clock.elapsed() > ParseTimeBudgetMs || wordCount > mostWords)
            return ParseResultCode::UnreadableFile;
        if (progress)
            progress(i, pageCount);
        ScriptPdfPage words;
        if (std::shared_ptr<Poppler::Page> page = document->page(int(i - 1))) {
            words.size = page->pageSizeF();
            for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
                words.words.append(ScriptPdfWord{box->text(), box->boundingBox(), box->hasSpaceAfter()});
            // Kept for the layout, which asks the ink of a few lines; the document outlives it.
            words.ink = [ink = std::make_shared<PageInk>(page, clock)](const QRectF &rect) {
                return (*ink)(rect);
            };
        }
        wordCount += words.words.size();
        pages.append(std::move(words));
    }
    PdfScriptLayout layout = layoutScriptFromPages(pages);
    *script = std::move(layout.result);
    return layout.code;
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
    QByteArray json;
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
                values >> result >> json;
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
        std::optional<ParsedScript> parsed = parsedScriptFromJson(json);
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
    const QByteArray json = hasResult ? parsedScriptJson(script) : QByteArray();
    writeMessage(out, [&](QDataStream &s) { s << EndMessage << code << json; });
    return 0;
}

} // namespace PdfReaderProcess

// Parses a generated 120-page screenplay PDF and, in the same run, times Poppler's own text extraction of it.
// Usage: bench_pdf_parse [rounds]   (prints the best time of each measure over the rounds, 5 by default)

#include "BenchTiming.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "support/BenchScriptPdf.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <poppler-qt6.h>

#include <cstdio>
#include <functional>

namespace {

// Also sets the expected result: main takes two scenes per page as correct, so 120 pages must
// parse to 240 scenes.
constexpr int pageCount = 120;

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QGuiApplication is constructed, so the default has to be in
    // place first; a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so "abc" or "-3" runs one round, while no
    // argument at all runs five.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TempDir dir;
    const QString path = dir.filePath("script.pdf");
    if (!writeBenchScriptPdf(path, pageCount)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }

    qint64 scenes = 0;
    qint64 parts = 0;
    const double parse = bestOf(rounds, [&] {
        PDFParsedScript parser(path, 1, {});
        parser.main();
        scenes = parser.scenes().size();
        parts = parser.scriptParts().size();
    });
    qint64 words = 0;
    const double textList = bestOf(rounds, [&] {
        // Reset in each round, or the printed count would grow with the number of rounds.
        words = 0;
        // Loading is timed here as well, because the parser's measure also starts from the path.
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        for (int i = 0; i < document->numPages(); ++i) {
            words += qint64(document->page(i)->textList().size());
        }
    });
    qint64 characters = 0;
    const double text = bestOf(rounds, [&] {
        characters = 0;
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        for (int i = 0; i < document->numPages(); ++i) {
            // A null rectangle asks Poppler for the text of the whole page.
            characters += document->page(i)->text(QRectF()).size();
        }
    });

    std::printf("%d pages, %lld scenes, %lld paragraphs, %lld words; best of %d rounds\n", pageCount, scenes,
                parts, words, rounds);
    std::printf("PDFParsedScript (load, words, layout):  %8.1f ms  (%.2f ms/page)\n", parse,
                parse / pageCount);
    std::printf("Poppler textList() of every page:        %8.1f ms  (%.2f ms/page)\n", textList,
                textList / pageCount);
    std::printf("Poppler text() of every page:            %8.1f ms  (%.2f ms/page, %lld characters)\n", text,
                text / pageCount, characters);
    // Exit status 2 tells a wrong parse from status 1, a fixture that could not be written.
    return scenes == 2 * pageCount ? 0 : 2;
}

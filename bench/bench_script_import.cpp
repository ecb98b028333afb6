// Parses the generated 120-page screenplay PDF of bench_pdf_parse and imports it into a new production file,
// against Poppler's text() of every page of the same file in the same run, the two measured round by round in
// turn; then imports it again into a second revision of the same production (every scene unchanged).
// Usage: bench_script_import [rounds]   (prints the best time of each measure over the rounds, 3 by default)

#include "BenchTiming.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "script/ImportParsedScript.h"
#include "support/BenchScriptPdf.h"
#include "support/ProductionBuilder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <poppler-qt6.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int pageCount = 120;

class BenchImport : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    void runNow() { main(); }
};

struct Production120 {
    ProductionBuilder builder;
    Production120()
    {
        UserDefaults::standard().setString(
            builder.episodeUUID(),
            QString(QXLastSelectedEpisode)
                .replace(QStringLiteral("%@"), builder.production()->productionUUID()));
    }
    void addRevision()
    {
        auto production = builder.production();
        auto revision = builder.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(builder.episodeUUID());
            r.setImportOrder(production->maxScriptRevisionImportOrder() + 1);
        });
        production->scriptRevisions().append(revision);
    }
    bool import(const ParsedScript &script)
    {
        addRevision();
        BenchImport import(script, builder.production(), nullptr);
        import.runNow();
        if (!import.succeeded())
            std::fprintf(stderr, "import failed: %s\n", qPrintable(import.failureReason()));
        return import.succeeded();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    TempDir dir;
    UserDefaults::standard().setStorageFile(dir.filePath("defaults.ini"));
    const QString path = dir.filePath("script.pdf");
    if (!writeBenchScriptPdf(path, pageCount)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }

    bool ok = true;
    qint64 scenes = 0;
    ParsedScript parsed;
    qint64 characters = 0;
    // In turn, round by round, so that a change in the machine's load weighs on both alike.
    const auto [parseAndImport, text] = bestOfInTurn(
        rounds,
        [&] {
            PDFParsedScript parser(path, 1, {});
            parser.main();
            parsed = parser.result();
            Production120 production;
            ok = production.import(parsed) && ok;
            scenes =
                production.builder.production()->totalScenesForEpisodeUUID(production.builder.episodeUUID());
            return true;
        },
        [&] {
            characters = 0;
            std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
            for (int i = 0; i < document->numPages(); ++i) {
                characters += document->page(i)->text(QRectF()).size();
            }
            return characters > 0;
        });
    Production120 twice;
    ok = twice.import(parsed) && ok;
    const double reimport = bestOf(rounds, [&] { ok = twice.import(parsed) && ok; });

    std::printf("%d pages, %lld scenes imported; best of %d rounds\n", pageCount, scenes, rounds);
    std::printf("parse and import into a new production:  %8.1f ms  (%.2f ms/page)\n", parseAndImport,
                parseAndImport / pageCount);
    std::printf("Poppler text() of every page:            %8.1f ms  (%.2f ms/page, %lld characters)\n", text,
                text / pageCount, characters);
    printRatio("import", parseAndImport / text, 2.0);
    std::printf("re-import into a second revision:        %8.1f ms  (%.2f ms/page)\n", reimport,
                reimport / pageCount);
    UserDefaults::standard().setStorageFile(QString());
    return ok && scenes == 2 * pageCount ? 0 : 2;
}

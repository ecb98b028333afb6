// The long-form breakdown of 250 and 1,000 scenes (3 notes, 4 characters, 3 departments of 4 elements each)
// printed to PDF through PrintOperation, against a bare QPdfWriter pass that measures and draws the same
// strings one under the other; and the long-form CSV of 1,000 scenes against raw SELECTs of the rows it
// reads (scenes, notes, characters, entries) written with QTextStream. Prints the medians and "ratio
// longform-N X", "ratio csv X". Usage: bench_breakdown_reports [rounds]   (median of each measure over the
// rounds, 5 by default, after one round of each to warm up)

#include "BenchTiming.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "reports/BreakdownCsvExport.h"
#include "reports/ReportBreakdown.h"
#include "support/ProductionBuilder.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Owns everything one size of the bench needs. main reaches the production, the database and the
// folder through builder, so a Built has to stay alive until the last measure of its size is
// taken.
struct Built {
    std::unique_ptr<ProductionBuilder> builder;
    // The one revision all the scenes are filed under; main hands it to the report to say what to
    // print.
    std::shared_ptr<ScriptRevision> revision;
    // Every text the long form draws, in order, with whether it is bold.
    QList<std::pair<QString, bool>> strings;
};

// Fills a new production with the given number of scenes and, in the same pass, collects the
// strings for writeBare. Each scene gives 39 strings: heading and slug (2), three notes with a
// label each (6), four characters with three lines each (16) and three departments with four
// elements each (15). So 250 scenes make 9,750 strings and 1,000 make 39,000. A record added here
// without its string makes the two sides draw different text.
Built build(int scenes)
{
    Built built;
    built.builder = std::make_unique<ProductionBuilder>(QStringLiteral("Bench %1.korvaneqx").arg(scenes));
    ProductionBuilder &b = *built.builder;
    b.signInFirstParticipant();
    // Spans all the inserts: 26 rows a scene (the scene, 4 character links, 3 notes, 3 note links,
    // 3 strip departments, 12 entries), so about 26,000 for 1,000 scenes, which would be slow to
    // commit one by one.
    Transaction transaction(*b.db());
    built.revision = b.insert<ScriptRevision>([&](ScriptRevision &r) {
        r.setEpisodeUUID(b.episodeUUID());
        r.setTitle(QStringLiteral("White Draft"));
        r.setImportOrder(1);
    });
    b.production()->scriptRevisions().append(built.revision);
    QList<std::shared_ptr<Character>> characters;
    for (int c = 1; c <= 4; ++c)
        characters << b.insert<Character>([&](Character &ch) {
            ch.setEpisodeUUID(b.episodeUUID());
            ch.setCharacterNumber(QString::number(c));
            ch.setCharacterName(QStringLiteral("CHARACTER %1").arg(c));
        });
    QList<std::shared_ptr<Department>> departments;
    QList<QList<std::shared_ptr<Element>>> elements;
    for (int d = 1; d <= 3; ++d) {
        departments << b.insert<Department>([&](Department &dep) {
            dep.setTitle(QStringLiteral("Department %1").arg(d));
            dep.setSortOrder(d);
        });
        QList<std::shared_ptr<Element>> own;
        for (int e = 1; e <= 4; ++e)
            own << b.insert<Element>([&](Element &el) {
                // The department appended just above, so each inner list of elements belongs to
                // the department at the same index. Indexes start at 0 and titles at 1:
                // elements[0][2] is "Element 1.3".
                el.setDepartmentUUID(departments.last()->departmentUUID());
                el.setTitle(QStringLiteral("Element %1.%2").arg(d).arg(e));
            });
        elements << own;
    }
    for (int i = 1; i <= scenes; ++i) {
        auto scene = b.insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(b.episodeUUID());
            s.setScriptRevisionUUID(built.revision->scriptRevisionUUID());
            s.setSceneNumber(QString::number(i));
            s.setSortOrder(i);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
            // Cycles through 1 to 16: scene 15 gets 16 and scene 16 starts again at 1. The running
            // time below cycles in the same way through 60 to 149.
            s.setScriptedEighths(1 + i % 16);
            s.setEstimatedRunningTime(60 + i % 90);
            s.setSceneHeading(QStringLiteral("INT. BARN %1 - DAY").arg(i));
            s.setSlug(QStringLiteral("Ada crosses the barn to the ladder and climbs, scene %1.").arg(i));
            // The day changes at each multiple of ten: scenes 1 to 9 are D1, scenes 10 to 19 are
            // D2, and scene 1000 is D101.
            s.setScriptDay(QStringLiteral("D%1").arg(1 + i / 10));
        });
        built.strings << std::pair{scene->sceneHeading(), false} << std::pair{scene->slug(), false};
        for (const auto &character : characters)
            b.insert<CharacterInScene>([&](CharacterInScene &link) {
                link.setCharacterUUID(character->characterUUID());
                link.setSceneUUID(scene->sceneUUID());
            });
        // The kind is stored on the link row and the text on the note row, so reading a scene's
        // notes takes a join of the two, as the second SELECT of writeRawCsv does.
        for (qint64 kind : {7, 1, 2}) {
            auto note = b.insert<Note>([&](Note &n) {
                n.setEntityUUID(scene->sceneUUID());
                n.setNote(
                    QStringLiteral("A note of kind %1 on scene %2, with a few words more.").arg(kind).arg(i));
            });
            b.insert<SceneNote>([&](SceneNote &link) {
                link.setSceneUUID(scene->sceneUUID());
                link.setNoteUUID(note->noteUUID());
                link.setSceneNoteType(kind);
            });
            // Every note adds two strings, a bold one and a plain one, so the bare pass also
            // switches fonts and measures a line of its own for the label.
            built.strings << std::pair{QStringLiteral("label"), true} << std::pair{note->note(), false};
        }
        for (int d = 0; d < 3; ++d) {
            auto sd = b.insert<StripDepartment>([&](StripDepartment &x) {
                // The strip key is the scene's own UUID. The raw SELECT of the entries gives and
                // sorts by StripUUID, which therefore groups them by scene.
                x.setStripUUID(scene->sceneUUID());
                x.setSceneUUID(scene->sceneUUID());
                x.setDepartmentUUID(departments[d]->departmentUUID());
                x.setSortOrder(d);
            });
            // Element e of each department goes to character e, so each character has exactly one
            // element from each department: the second character gets 1.2, 2.2 and 3.2. The
            // strings below rely on this pairing.
            for (int e = 0; e < 4; ++e)
                b.insert<StripDepartmentElement>([&](StripDepartmentElement &x) {
                    x.setStripDepartmentUUID(sd->stripDepartmentUUID());
                    x.setElementUUID(elements[d][e]->elementUUID());
                    x.setSceneUUID(scene->sceneUUID());
                    x.setCharacterUUID(characters[e]->characterUUID());
                });
        }
        // The twelve entries listed by character, worked out from the pairing above instead of
        // read back: for c = 1 the lines are "Department 1: Element 1.2", "Department 2: Element
        // 2.2" and "Department 3: Element 3.2".
        for (int c = 0; c < 4; ++c) {
            built.strings << std::pair{characters[c]->characterNumberName(), true};
            for (int d = 0; d < 3; ++d)
                built.strings << std::pair{
                    QStringLiteral("Department %1: Element %1.%2").arg(d + 1).arg(c + 1), false};
        }
        // The same twelve elements a second time, now grouped under their departments.
        for (int d = 0; d < 3; ++d) {
            built.strings << std::pair{departments[d]->title(), true};
            for (int e = 0; e < 4; ++e)
                built.strings << std::pair{elements[d][e]->title(), false};
        }
    }
    transaction.commit();
    return built;
}

// The report and the bare pass both take paper and margins from here, so they change together. The
// body bounds in writeBare are plain numbers and do not follow a change made here.
PrintInfo setUp()
{
    PrintInfo info;
    info.setPaperSize(PrintInfo::letterPaperSize());
    info.setMargins(20, 10, 35, 35);
    return info;
}

// The same strings measured and drawn one under the other, the page broken at the body's foot.
bool writeBare(const QString &path, const QList<std::pair<QString, bool>> &strings)
{
    const PrintInfo info = setUp();
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the 792 used below is the full height
    // of a letter page.
    writer.setResolution(72);
    writer.setPageLayout(info.pageLayout());
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    // A size in pixels is not rescaled by a device's resolution, so metrics taken from the font
    // alone, without the painter, match what is drawn on the 72 dpi page.
    font.setPixelSize(8);
    QFont bold = font;
    bold.setBold(true);
    const qreal width = 542 - 40;
    qreal y = 87;
    for (const auto &[text, isBold] : strings) {
        const QFont &f = isBold ? bold : font;
        // The height of 1e9 leaves the text free to grow downwards: only the width of 502 wraps
        // it, and the height that comes back is that of all its lines.
        const qreal h = QFontMetricsF(f)
                            .boundingRect(QRectF(0, 0, width, 1e9), Qt::AlignLeft | Qt::TextWordWrap, text)
                            .height();
        if (y + h > 792 - 55) {
            if (!writer.newPage())
                return false;
            y = 92;
        }
        painter.setFont(f);
        painter.drawText(QRectF(75, y, width, h), Qt::AlignLeft | Qt::TextWordWrap, text);
        y += h;
    }
    // Ending the painter finishes the document, and its answer becomes the result. The painter is
    // declared after the writer, so on the early return too it is destroyed before the device it
    // paints on.
    return painter.end();
}

// The rows the export reads (the scenes, their notes, their characters, their departments' entries), each
// read with one raw SELECT and written as quoted fields.
bool writeRawCsv(Database &db, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    // Each count must equal the number of columns its SELECT names, since the loop below reads
    // that many fields from every row.
    const struct {
        const char *sql;
        int columns;
    } selects[] = {
        {"SELECT SceneNumber, SceneHeading, Act, ScriptPageNumber, ScriptDay, ScriptDate, ScriptDayOfWeek, "
         "ScriptTime, ScriptedEighths, EstimatedRunningTime, Slug FROM tblScene WHERE DeletedFlag = 0 AND "
         "CurrentVersionFlag = 1 ORDER BY SortOrder",
         11},
        {"SELECT sn.SceneUUID, sn.SceneNoteType, n.Note FROM tblSceneNote sn JOIN tblNote n ON n.NoteUUID = "
         "sn.NoteUUID WHERE sn.DeletedFlag = 0 ORDER BY sn.SceneUUID, sn.SortOrder",
         3},
        {"SELECT l.SceneUUID, c.CharacterNumber, c.CharacterName FROM tblCharacterInScene l JOIN "
         "tblCharacter c "
         "ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0 WHERE l.DeletedFlag = 0 ORDER BY "
         "l.SceneUUID, c.CharacterNumber",
         3},
        {"SELECT sd.StripUUID, d.Title, e.Title, x.Notes, x.CharacterUUID FROM tblStripDepartment sd JOIN "
         "tblDepartment d ON d.DepartmentUUID = sd.DepartmentUUID JOIN tblStripDepartmentElement x ON "
         "x.StripDepartmentUUID = sd.StripDepartmentUUID JOIN tblElement e ON e.ElementUUID = x.ElementUUID "
         "ORDER BY sd.StripUUID, sd.SortOrder",
         5},
    };
    for (const auto &select : selects) {
        Statement st = db.prepare(QString::fromLatin1(select.sql));
        while (st.step()) {
            // Quotes inside a field are doubled, so say "hi" is written as "say ""hi""". A comma
            // follows every field, the last one included.
            for (int c = 0; c < select.columns; ++c)
                out << '"' << st.text(c).replace(QLatin1Char('"'), QStringLiteral("\"\"")) << "\",";
            out << '\n';
        }
    }
    // The stream holds text back in a buffer, so it is flushed before the file is asked for
    // errors; otherwise a failed last write would not show yet.
    out.flush();
    return file.error() == QFile::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which loads the platform plugin as it is
    // constructed. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max raises that to 1, so at least one round
    // is counted.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // A failed write sets this to 1 and the bench goes on, so all the figures are still printed
    // and the failure shows in the exit code.
    int status = 0;
    std::printf("scenes  long form to PDF  bare QPdfWriter  (median of %d rounds)\n", rounds);
    for (int scenes : {250, 1000}) {
        Built built = build(scenes);
        ProductionBuilder &b = *built.builder;
        const QString reportPath = b.folder() + QStringLiteral("/longform.pdf");
        const QString barePath = b.folder() + QStringLiteral("/bare.pdf");
        std::vector<double> report, bare;
        int pages = 0;
        // One round of each to warm up first (the process's first report and first bare pass load the fonts),
        // not counted.
        for (int r = -1; r < rounds; ++r) {
            report.push_back(timeMs([&] {
                // Built anew inside the timed body, so constructing the report counts as well as
                // printing it.
                ReportBreakdown view(b.production(), built.revision, ReportBreakdown::LongForm, 1, setUp());
                QString error;
                if (!PrintOperation::writePdf(view, view.printInfo(), reportPath, &error)) {
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    status = 1;
                }
                pages = view.pageCount();
            }));
            // The strings were made in build(), so this side is timed for measuring, drawing and
            // writing only.
            bare.push_back(timeMs([&] {
                if (!writeBare(barePath, built.strings))
                    status = 1;
            }));
        }
        // The loop starts at -1 and so takes one sample more than asked: with 5 rounds there are
        // 6, and dropping the first leaves 5 for the median.
        report.erase(report.begin());
        bare.erase(bare.begin());
        std::printf("%6d  %10.1f ms  %10.1f ms  (%d pages)\n", scenes, median(report), median(bare), pages);
        printRatio("longform-" + std::to_string(scenes), median(report) / median(bare), 1.5);
        // Shows the finished size at once even when the output goes to a pipe, before the longer
        // work that follows.
        std::fflush(stdout);
        if (scenes != 1000)
            continue;
        std::vector<double> csv, raw;
        const QString csvPath = b.folder() + QStringLiteral("/breakdown.csv");
        for (int r = -1; r < rounds; ++r) {
            // Encoding to UTF-8 and writing the file are timed along with making the text, because
            // the raw side writes its file too. Both sides write to the same path, each replacing
            // the file the other left.
            csv.push_back(timeMs([&] {
                const QString text =
                    BreakdownCsvExport::breakdownText(*b.production(), b.episodeUUID(), true);
                QFile file(csvPath);
                if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
                    status = 1;
            }));
            raw.push_back(timeMs([&] {
                if (!writeRawCsv(*b.db(), csvPath))
                    status = 1;
            }));
        }
        csv.erase(csv.begin());
        raw.erase(raw.begin());
        std::printf("csv %d scenes  %10.1f ms  raw SELECT %10.1f ms\n", scenes, median(csv), median(raw));
        printRatio("csv", median(csv) / median(raw), 1.5);
    }
    return status;
}

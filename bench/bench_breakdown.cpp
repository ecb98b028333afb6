// Breakdown speed beside raw SQLite with plain models:
//  (a) scene: the breakdown of a scene of 40 departments of 30 elements each, 100 notes and 30 characters,
//      rebuilt, against raw SELECTs of the same rows into a plain QStandardItemModel given the same row
//      heights;
//  (b) shot: the breakdown of a shot of 12 such scenes (smaller: 8 departments of 10 elements, 10
//  characters),
//      against the same raw SELECTs per scene;
//  (c) sheet: the add-element sheet over 5,000 elements, opened and searched by one keystroke, against one
//  raw
//      SELECT with LIKE into a plain model.
// Each side is timed next to the other, round after round; each round gives one ratio.
// Usage: bench_breakdown [rounds]   (9 by default). Prints the medians and "ratio scene X", "ratio shot X",
// "ratio sheet X".

#include "BenchPairs.h"
#include "breakdown/AddElementViewController.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Records.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Builds one production with a large scene, twelve smaller ones and 5,000 elements, then times
// three of the app's views against plain SQL read into plain models. The app's side works through
// the production object, while the raw side reads the same file over its own SQLite connection,
// opened once the data is committed. For each comparison interleaved is given two functions, one
// for each side, and each returns whether its model holds enough rows to show that the work was
// done. Posted events are sent inside the timed functions, so the layout work they carry is
// counted on both sides.
QString columnText(sqlite3_stmt *st, int column)
{
    // The text is fetched before its length, since sqlite3_column_bytes then reports the size of
    // that same UTF-8 form. A NULL column gives a null pointer and length 0, which becomes an
    // empty string.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

// Appends the rows of sql (one bound key) to the model, one text per row.
void appendRows(sqlite3 *h, const char *sql, const QByteArray &key, QStandardItemModel &model)
{
    // The statement is prepared and finalized on every call, so compiling the SQL is part of the
    // raw side's time.
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy: key must stay alive and
    // unchanged until the statement is finalized, which the reference parameter ensures.
    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << columnText(st, c);
        // All columns of a row go into one item, a line for each: the second element of the first
        // department gives "DEPARTMENT 01", "PROP ELEMENT 2", an empty line for its notes and
        // "CHARACTER 2".
        model.appendRow(new QStandardItem(texts.join(QLatin1Char('\n'))));
    }
    sqlite3_finalize(st);
}

// The raw rows of one scene: its departments with their elements (title, notes, character) and notes, then
// its characters.
void rawSceneRows(sqlite3 *h, const QByteArray &sceneUUID, QStandardItemModel &model)
{
    // The left joins keep a department without elements as one row, and coalesce turns its missing
    // texts into empty ones. Each element otherwise gives one row, so the large scene yields 40 *
    // 30 = 1200 here.
    appendRows(
        h,
        "SELECT d.Title, coalesce(e.Title, ''), coalesce(se.Notes, ''), coalesce(c.CharacterName, '') "
        "FROM tblStripDepartment sd JOIN tblDepartment d ON d.DepartmentUUID = sd.DepartmentUUID "
        "LEFT JOIN tblStripDepartmentElement se ON se.StripDepartmentUUID = sd.StripDepartmentUUID AND "
        "se.DeletedFlag = 0 LEFT JOIN tblElement e ON e.ElementUUID = se.ElementUUID "
        "LEFT JOIN tblCharacter c ON c.CharacterUUID = se.CharacterUUID "
        "WHERE sd.SceneUUID = ? AND sd.DeletedFlag = 0 ORDER BY sd.SortOrder, e.Title",
        sceneUUID, model);
    // Notes hang on the scene's strip departments through EntityUUID, not on the scene itself,
    // hence the join.
    appendRows(
        h,
        "SELECT n.Note FROM tblNote n JOIN tblStripDepartment sd ON sd.StripDepartmentUUID = n.EntityUUID "
        "WHERE sd.SceneUUID = ? AND n.DeletedFlag = 0 ORDER BY sd.SortOrder, n.SortOrder",
        sceneUUID, model);
    appendRows(
        h,
        "SELECT c.CharacterNumber || ' ' || c.CharacterName FROM tblCharacterInScene l JOIN tblCharacter c "
        "ON c.CharacterUUID = l.CharacterUUID WHERE l.SceneUUID = ? AND l.DeletedFlag = 0 "
        "ORDER BY c.CharacterNumber",
        sceneUUID, model);
}

// The plain model shown with the breakdown's row heights.
void showRaw(QTableView &view, QStandardItemModel *model, const std::vector<int> &heights)
{
    // setModel doesn't delete the model it replaces, so the last round's is deleted here;
    // otherwise every round would leave one more model as a child of the view. In the first round
    // there is none, and deleting null does nothing.
    delete view.model();
    view.setModel(model);
    // Heights are matched by row number. Rows past the end of the list get 26, so the two sides
    // may differ in their number of rows.
    for (int row = 0; row < model->rowCount(); ++row)
        view.setRowHeight(row, row < int(heights.size()) ? heights[size_t(row)] : 26);
    QCoreApplication::sendPostedEvents();
}

// A scene with `departments` departments of `elements` elements, `notes` notes over its departments and
// `characters` characters, half the elements tied to a character.
void breakDown(ProductionBuilder &b, const std::shared_ptr<Scene> &scene, const RecordList<Department> &all,
               const RecordList<Element> &elementsOf, int departments, int elements, int notes,
               const RecordList<Character> &cast, int characters)
{
    // The strip departments are kept in the order they are made, because the elements and notes
    // below find theirs by index. The lists passed in must hold at least as many departments and
    // characters as are asked for.
    RecordList<StripDepartment> placed;
    for (int d = 0; d < departments; ++d)
        placed << b.insert<StripDepartment>([&](StripDepartment &sd) {
            sd.setStripUUID(scene->sceneUUID());
            sd.setSceneUUID(scene->sceneUUID());
            sd.setDepartmentUUID(all.at(d)->departmentUUID());
            sd.setSortOrder(d + 1);
        });
    for (int c = 0; c < characters; ++c)
        b.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(cast.at(c)->characterUUID());
            l.setCharacterInSceneType(1);
        });
    // Elements are picked in blocks of 30, the way main assigns them: d = 2 and e = 5 take index
    // 65, and 65 / 30 = 2 is the same department. This holds for up to 30 elements per department;
    // the smaller scenes take the first 10 of each block.
    for (int d = 0; d < departments; ++d)
        for (int e = 0; e < elements; ++e)
            b.insert<StripDepartmentElement>([&](StripDepartmentElement &se) {
                se.setStripDepartmentUUID(placed.at(d)->stripDepartmentUUID());
                se.setSceneUUID(scene->sceneUUID());
                se.setElementUUID(elementsOf.at(d * 30 + e)->elementUUID());
                // Elements 0, 3, 6 and so on carry a note, 10 of every 30.
                se.setNotes(e % 3 ? QString() : QStringLiteral("Needed in both set-ups; check with the DP."));
                // Odd elements get a character and even ones none. The remainder keeps the index
                // within the scene's own characters, so there must be at least one.
                se.setCharacterUUID(e % 2 ? cast.at(e % characters)->characterUUID() : QString());
            });
    for (int n = 0; n < notes; ++n)
        b.insert<Note>([&](Note &note) {
            // Notes are dealt out in turn: 100 over 40 departments give the first 20 three each
            // and the others two.
            note.setEntityUUID(placed.at(n % departments)->stripDepartmentUUID());
            note.setNote(QStringLiteral("Note %1 for the department: confirm the quantities with the "
                                        "supervisor before the day.")
                             .arg(n + 1));
            note.setSortOrder(n + 1);
        });
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object exists, as Qt picks its platform plugin while
    // constructing it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    // Text that isn't a number reads as 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    TempDir dir;
    StubAppServices services;
    services.account = QStringLiteral("bench-user");
    services.master = std::make_shared<MasterData>(QStringLiteral("bench-user"),
                                                   dir.filePath(QStringLiteral("Master.korvanemd")));
    // The shared pointer refers to a local object, so it is cleared again at the end of main
    // before services is destroyed.
    AppServices::setShared(&services);
    ProductionBuilder b(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = b.production();
    b.signInFirstParticipant();

    RecordList<Department> departments;
    RecordList<Element> elements;
    RecordList<Character> cast;
    RecordList<Scene> shotScenes;
    std::shared_ptr<Scene> big;
    {
        // One transaction around all the inserts avoids a commit for each of the many thousand
        // rows. It must be committed before the raw connection reads, since another connection
        // sees only committed data.
        Transaction transaction(production->database());
        for (int d = 0; d < 40; ++d)
            departments << b.insert<Department>([&](Department &dep) {
                dep.setTitle(QStringLiteral("DEPARTMENT %1").arg(d + 1, 2, 10, QLatin1Char('0')));
                dep.setSortOrder(d + 1);
            });
        // 5,000 elements: 30 for each department's scene rows, the rest spread over the departments.
        for (int e = 0; e < 5000; ++e)
            elements << b.insert<Element>([&](Element &el) {
                // Every seventh title starts with HAT, which makes 715 of the 5,000. Only these
                // contain an H, so they are what the search in the sheet comparison finds.
                el.setTitle(QStringLiteral("%1 ELEMENT %2")
                                .arg(e % 7 ? QStringLiteral("PROP") : QStringLiteral("HAT"))
                                .arg(e + 1));
                // Thirty elements in a row share a department, and after 1,200 the departments
                // start over: element 1200 gives 40 % 40 = 0, the first one again.
                el.setDepartmentUUID(departments.at((e / 30) % 40)->departmentUUID());
            });
        for (int c = 0; c < 30; ++c)
            cast << b.insert<Character>([&](Character &ch) {
                ch.setCharacterNumber(QString::number(c + 1));
                ch.setCharacterName(QStringLiteral("CHARACTER %1").arg(c + 1));
            });
        big = b.addScene(QStringLiteral("1"));
        breakDown(b, big, departments, elements, 40, 30, 100, cast, 30);
        for (int s = 0; s < 12; ++s) {
            shotScenes << b.addScene(QString::number(s + 2));
            breakDown(b, shotScenes.last(), departments, elements, 8, 10, 10, cast, 10);
        }
        transaction.commit();
    }
    sqlite3 *h = nullptr;
    // Without the create flag a wrong path is an error instead of a new empty database.
    if (sqlite3_open_v2(b.path().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_breakdown: cannot open the file\n");
        return 1;
    }

    // (a) the scene.
    DepartmentBreakdownViewController scene;
    scene.setProduction(production);
    scene.view()->resize(900, 700);
    scene.view()->show();
    QTableView rawScene;
    rawScene.resize(900, 700);
    rawScene.show();
    scene.setScene(big);
    // The heights are read once, after the scene is set and before any timing, so asking for them
    // costs neither side anything.
    std::vector<int> sceneHeights;
    for (int row = 0; row < scene.rowCount(); ++row)
        sceneHeights.push_back(scene.heightOfRow(row));
    const QByteArray bigUUID = big->sceneUUID().toUtf8();
    const BenchPairs scenePairs = interleaved(
        rounds,
        [&] {
            scene.refreshView();
            QCoreApplication::sendPostedEvents();
            // More than 1200 rows means more than the elements alone. The raw side reaches 1200
            // elements + 100 notes + 30 characters = 1330.
            return scene.rowCount() > 1200;
        },
        [&] {
            // The model is filled before it is attached, so the view doesn't react to each added
            // row. The view is its parent and frees the last one.
            auto *model = new QStandardItemModel(0, 1, &rawScene);
            rawSceneRows(h, bigUUID, *model);
            showRaw(rawScene, model, sceneHeights);
            return model->rowCount() > 1200;
        });

    // (b) the shot.
    DepartmentBreakdownViewController shot;
    shot.setProduction(production);
    shot.view()->resize(900, 700);
    shot.view()->show();
    shot.setScenes(shotScenes);
    std::vector<int> shotHeights;
    for (int row = 0; row < shot.rowCount(); ++row)
        shotHeights.push_back(shot.heightOfRow(row));
    QTableView rawShot;
    rawShot.resize(900, 700);
    rawShot.show();
    const BenchPairs shotPairs = interleaved(
        rounds,
        [&] {
            shot.refreshViewForScenes();
            QCoreApplication::sendPostedEvents();
            return shot.rowCount() > 100;
        },
        [&] {
            auto *model = new QStandardItemModel(0, 1, &rawShot);
            // All twelve scenes go into one model, each with 8 * 10 elements, 10 notes and 10
            // characters: 100 rows a scene, 1200 in all. The check for more than 100 therefore
            // needs more than a single scene.
            for (const auto &s : std::as_const(shotScenes))
                rawSceneRows(h, s->sceneUUID().toUtf8(), *model);
            showRaw(rawShot, model, shotHeights);
            return model->rowCount() > 100;
        });

    // (c) the add-element sheet, opened for the scene's first department and searched by one keystroke.
    RecordList<StripDepartment> bigDepartments;
    // Fills the list that the sheet takes its first department from. It is handed back by the
    // matching release call after the last round, so it stays valid through all of them.
    production->retainStripDepartmentsForSceneUUID(bigDepartments, big->sceneUUID());
    QTableView rawSheet;
    rawSheet.resize(400, 600);
    rawSheet.show();
    const BenchPairs sheetPairs = interleaved(
        rounds,
        [&] {
            // The sheet is created inside the timed function, so building it, opening it and
            // searching are all counted, and every round starts with a new one.
            AddElementViewController sheet;
            sheet.setProduction(production);
            sheet.setScene(big);
            sheet.setStripDepartment(bigDepartments.front());
            sheet.presentAsSheet(nullptr, [] {});
            sheet.tfSearchElement->setText(QStringLiteral("H"));
            QCoreApplication::sendPostedEvents();
            return sheet.tvElements->model()->rowCount() > 100;
        },
        [&] {
            auto *model = new QStandardItemModel(0, 1, &rawSheet);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(
                h,
                "SELECT Title FROM tblElement WHERE DeletedFlag = 0 AND Title LIKE '%' || ? || '%' "
                "ORDER BY Title",
                -1, &st, nullptr);
            // The string literal lives as long as the program, so it can be bound without a copy.
            // The wildcards are added in the SQL, which leaves the bound text as the bare search
            // term.
            sqlite3_bind_text(st, 1, "H", 1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto *item = new QStandardItem(columnText(st, 0));
                item->setCheckable(true);
                model->appendRow(item);
            }
            sqlite3_finalize(st);
            // The old model goes first, as in showRaw, but no row heights are set for this list.
            delete rawSheet.model();
            rawSheet.setModel(model);
            QCoreApplication::sendPostedEvents();
            return model->rowCount() > 100;
        });
    production->releaseStripDepartmentsAlsoDeleting(bigDepartments, false);

    printPairs("scene", scenePairs, 1.5);
    printPairs("shot", shotPairs, 1.5);
    printPairs("sheet", sheetPairs, 1.5);
    // Every statement has been finalized by now; sqlite3_close would refuse with SQLITE_BUSY if
    // one were still open.
    sqlite3_close(h);
    AppServices::setShared(nullptr);
    return 0;
}

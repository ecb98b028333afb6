// Characters list, character window and renumbering speed beside raw SQLite with plain models:
//  (a) list: the characters list of a single production of 1,500 characters (each in 3 of 500 scenes, with
//      dialogue), rebuilt with its scene and dialogue counts per row, against one raw SELECT with both counts
//      in SQL into a plain QStandardItemModel;
//  (b) window: the window of a character in 400 scenes (props text, scenes, scene elements and character
//      elements), against raw joined SELECTs of the three lists into plain models;
//  (c) renumber: a drop that renumbers 500 characters (the first dragged below the last), against raw
//      UPDATEs of the 500 numbers with their change-log rows in one transaction.
// Each side is timed next to the other, round after round; each round gives one ratio.
// Usage: bench_characters [rounds]   (9 by default). Prints the medians and "ratio list X", "ratio window X",
// "ratio renumber X".

#include "BenchPairs.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/CharactersViewController.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Records.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The text is asked for before its length, so the byte count is that of the UTF-8 form. An SQL
// NULL gives a null pointer and length 0, which becomes an empty string.
QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

// Runs sql (one bound key when given) into a new plain model of one text per row; answers the row count.
int fillPlainModel(sqlite3 *h, const char *sql, const QByteArray &key, QTableView &view)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. That holds because
    // the statement is finalized before this function returns, while key is still alive. With an
    // empty key nothing is bound, which suits SQL without a placeholder.
    if (!key.isEmpty())
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    // A child of the view, so the last model goes away with it; the earlier ones are deleted
    // below.
    auto *model = new QStandardItemModel(0, 1, &view);
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << columnText(st, c);
        // All the columns go into one cell, one under the other, so a row with five columns is at
        // least five lines high when the view measures it. The model takes ownership of the item.
        model->appendRow(new QStandardItem(texts.join(QLatin1Char('\n'))));
    }
    sqlite3_finalize(st);
    // Without this each round would leave one more full model under the view until the view is
    // destroyed. On the first call the view has no model, and deleting null does nothing.
    delete view.model();
    view.setModel(model);
    // Measuring the rows and delivering the posted events here puts the view's deferred work
    // inside the time taken, as the controllers' side also does by sending its posted events.
    view.resizeRowsToContents();
    QCoreApplication::sendPostedEvents();
    return model->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    // Text that is not a number counts as 0 and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    TempDir dir;
    StubAppServices services;
    services.account = QStringLiteral("bench-user");
    services.master = std::make_shared<MasterData>(QStringLiteral("bench-user"),
                                                   dir.filePath(QStringLiteral("Master.korvanemd")));
    AppServices::setShared(&services);
    // Uses the same user name as the account and the master data above, so all three agree on who
    // is signed in.
    ProductionBuilder b(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = b.production();
    b.signInFirstParticipant();
    const QString cast = BuiltInCharacterTypeUUID;

    // (a) 1,500 characters in 500 scenes, each in 3 scenes, speaking in one of them.
    RecordList<Character> characters;
    RecordList<Scene> scenes;
    std::shared_ptr<Character> star;
    std::shared_ptr<Department> props, wardrobe;
    {
        // The block commits the rows before the raw connection is opened further down; a second
        // connection sees only what has been committed.
        Transaction transaction(production->database());
        // Scene number s + 1 sits at index s, so index 167 is scene 168.
        for (int s = 0; s < 500; ++s)
            scenes << b.addScene(QString::number(s + 1));
        for (int c = 0; c < 1500; ++c) {
            characters << b.insert<Character>([&](Character &ch) {
                ch.setCharacterNumber(QString::number(c + 1));
                ch.setCharacterName(QStringLiteral("CHARACTER %1").arg(c + 1));
                ch.setCharacterTypeUUID(cast);
                ch.setGender(c % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            });
            for (int k = 0; k < 3; ++k)
                b.insert<CharacterInScene>([&](CharacterInScene &l) {
                    l.setCharacterUUID(characters.last()->characterUUID());
                    // Steps of 167 around the 500 scenes keep a character's three scenes apart:
                    // index 0 gets scenes 0, 167 and 334, and index 400 gets 400, 67 and 234.
                    // Spread over 1,500 characters this gives each scene nine of them.
                    l.setSceneUUID(scenes.at((c + k * 167) % 500)->sceneUUID());
                    l.setCharacterInSceneType(1);
                });
            // One line of dialogue for each character, in the first of its three scenes. It
            // carries the character's name and no UUID, so the raw SELECT has to count dialogue by
            // comparing names, and only parts of type 3.
            b.insert<ScriptPart>([&](ScriptPart &p) {
                p.setSceneUUID(scenes.at(c % 500)->sceneUUID());
                p.setPartType(3);
                p.setCharacterOnly(characters.last()->characterName());
                p.setScriptText(QStringLiteral("A line."));
            });
        }
        // (b) the star: in 400 scenes, an element in each scene's props and five of its own.
        star = characters.front();
        props = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("PROPS"));
            d.setSortOrder(1);
        });
        wardrobe = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("WARDROBE"));
            d.setSortOrder(2);
        });
        RecordList<Element> elements;
        for (int e = 0; e < 20; ++e)
            elements << b.insert<Element>([&](Element &el) {
                el.setTitle(QStringLiteral("ELEMENT %1").arg(e + 1));
                el.setDepartmentUUID(props->departmentUUID());
            });
        // The star is in scenes 1, 168 and 335 already, as one of the characters above: linked to others
        // until it is in 400 scenes, each once.
        QSet<int> starScenes{0, 167, 334};
        // Adds 397 links, skipping 167 and 334, and stops after s = 399. The star's scenes are
        // then exactly the indexes 0 to 399, the same ones the next loop gives an element to.
        for (int s = 1; starScenes.size() < 400; ++s) {
            if (starScenes.contains(s))
                continue;
            starScenes.insert(s);
            b.insert<CharacterInScene>([&](CharacterInScene &l) {
                l.setCharacterUUID(star->characterUUID());
                l.setSceneUUID(scenes.at(s)->sceneUUID());
                l.setCharacterInSceneType(1);
            });
        }
        // One strip department and one entry per scene, with the scene's UUID as the strip key
        // that the raw SELECT joins on. The 20 elements are used in turn, each in 20 scenes, which
        // makes the 400 scene elements checked later.
        for (int s = 0; s < 400; ++s) {
            auto strip = b.insert<StripDepartment>([&](StripDepartment &sd) {
                sd.setStripUUID(scenes.at(s)->sceneUUID());
                sd.setDepartmentUUID(props->departmentUUID());
            });
            b.insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
                e.setStripDepartmentUUID(strip->stripDepartmentUUID());
                e.setElementUUID(elements.at(s % 20)->elementUUID());
                e.setCharacterUUID(star->characterUUID());
                e.setSceneUUID(scenes.at(s)->sceneUUID());
                e.setNotes(QStringLiteral("Scene notes"));
            });
        }
        // These elements belong to PROPS, but the link names WARDROBE. The raw SELECT takes the
        // department from the link and so lists them under WARDROBE.
        for (int e = 0; e < 5; ++e)
            b.insert<CharacterElementDepartment>([&](CharacterElementDepartment &ce) {
                ce.setCharacterUUID(star->characterUUID());
                ce.setElementUUID(elements.at(e)->elementUUID());
                ce.setDepartmentUUID(wardrobe->departmentUUID());
            });
        transaction.commit();
    }
    sqlite3 *h = nullptr;
    // A connection apart from the production's own, to the same file, so both sides read the same
    // rows. Without the create flag a wrong path is an error and does not make a new empty file.
    if (sqlite3_open_v2(b.path().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_characters: cannot open the file\n");
        return 1;
    }

    // The list and the window are closed before the drop, as a document shows one characters list: an
    // open one would rebuild itself on the drop's notice.
    BenchPairs listPairs, windowPairs;
    {
        CharactersViewController list;
        list.setProduction(production);
        QTableView plain;
        // Each side answers whether it ended with the expected number of rows, so a fast but
        // incomplete fill does not pass as a good round.
        listPairs = interleaved(
            rounds,
            [&] {
                list.refreshView();
                QCoreApplication::sendPostedEvents();
                // One row more than the raw side's 1,500: the list also has a row for the type,
                // and all the characters so far share one type.
                return list.numberOfRowsInTableView() == 1501;
            },
            [&] {
                // Both counts are subqueries run for each character, the dialogue one comparing
                // names without regard to case. The left join keeps characters without an actor,
                // whose name becomes an empty text. Numbers are stored as text, so the cast makes
                // 2 sort before 10.
                return fillPlainModel(
                           h,
                           "SELECT c.CharacterNumber || ' - ' || c.CharacterName, c.Gender, "
                           "ifnull(a.FirstName || ' ' || a.LastName, ''), "
                           "(SELECT count(DISTINCT l.SceneUUID) FROM tblCharacterInScene l JOIN tblScene s "
                           "ON "
                           "s.SceneUUID = l.SceneUUID WHERE l.CharacterUUID = c.CharacterUUID AND "
                           "l.DeletedFlag "
                           "= 0 AND "
                           "s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1), "
                           "(SELECT count(*) FROM tblScriptPart p JOIN tblScene s ON s.SceneUUID = "
                           "p.SceneUUID "
                           "WHERE "
                           "p.PartType = 3 AND p.CharacterOnly = c.CharacterName COLLATE NOCASE AND "
                           "p.DeletedFlag = 0 "
                           "AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1) "
                           "FROM tblCharacter c LEFT JOIN tblActor a ON a.ActorUUID = c.ActorUUID WHERE "
                           "c.DeletedFlag = 0 "
                           "ORDER BY CAST(c.CharacterNumber AS INTEGER)",
                           {}, plain) == 1500;
            });
        printPairs("list", listPairs, 1.5);

        CharacterViewController window;
        window.setProduction(production);
        QTableView plainScenes, plainElements, plainOwn;
        // Made once, outside the timed part, and kept for all the rounds because fillPlainModel
        // binds it without a copy.
        const QByteArray starKey = star->characterUUID().toUtf8();
        windowPairs = interleaved(
            rounds,
            [&] {
                window.setCharacterUUID(star->characterUUID());
                QCoreApplication::sendPostedEvents();
                return window.rowCount(window.tvScenes) == 400;
            },
            [&] {
                // The inner SELECT joins a scene's elements for this character into one text, one
                // per line, such as "PROPS: ELEMENT 1", so a scene stays a single row however many
                // elements it has.
                const int s = fillPlainModel(
                    h,
                    "SELECT s.SceneNumber, s.Slug, (SELECT group_concat(d.Title || ': ' || e.Title, "
                    "char(10)) "
                    "FROM "
                    "tblStripDepartmentElement x JOIN tblElement e ON e.ElementUUID = x.ElementUUID JOIN "
                    "tblStripDepartment sd ON sd.StripDepartmentUUID = x.StripDepartmentUUID JOIN "
                    "tblDepartment "
                    "d ON "
                    "d.DepartmentUUID = sd.DepartmentUUID WHERE x.CharacterUUID = l.CharacterUUID AND "
                    "x.SceneUUID = "
                    "l.SceneUUID AND x.DeletedFlag = 0) FROM tblCharacterInScene l JOIN tblScene s ON "
                    "s.SceneUUID = "
                    "l.SceneUUID WHERE l.CharacterUUID = ? AND l.DeletedFlag = 0 ORDER BY s.SortOrder",
                    starKey, plainScenes);
                // Starts from the entries, not the scenes, and finds each one's scene through the
                // strip key. An element used in 20 scenes therefore gives 20 rows, sorted together
                // by title.
                const int e = fillPlainModel(
                    h,
                    "SELECT e.Title, e.Description, 'Sc. ' || s.SceneNumber || ' - ' || d.Title, x.Notes "
                    "FROM "
                    "tblStripDepartmentElement x JOIN tblElement e ON e.ElementUUID = x.ElementUUID JOIN "
                    "tblStripDepartment sd ON sd.StripDepartmentUUID = x.StripDepartmentUUID JOIN tblScene s "
                    "ON "
                    "s.SceneUUID = sd.StripUUID JOIN tblDepartment d ON d.DepartmentUUID = sd.DepartmentUUID "
                    "WHERE "
                    "x.CharacterUUID = ? AND x.DeletedFlag = 0 ORDER BY e.Title, s.SortOrder",
                    starKey, plainElements);
                const int o = fillPlainModel(
                    h,
                    "SELECT d.Title, e.Title, e.Description, c.Notes FROM tblCharacterElementDepartment c "
                    "JOIN "
                    "tblElement e ON e.ElementUUID = c.ElementUUID JOIN tblDepartment d ON d.DepartmentUUID "
                    "= "
                    "c.DepartmentUUID WHERE c.CharacterUUID = ? AND c.DeletedFlag = 0 ORDER BY d.SortOrder, "
                    "e.Title",
                    starKey, plainOwn);
                // 400 scenes, 400 entries with one in each scene, and the star's five own
                // elements.
                return s == 400 && e == 400 && o == 5;
            });
        printPairs("window", windowPairs, 1.5);
    }

    // (c) 500 characters of a type of their own, numbered 1 to 500: the first dragged below the last.
    std::shared_ptr<CharacterType> numbered;
    // Kept so that the raw side can read each record's current number and UUID in every round.
    RecordList<Character> run;
    {
        Transaction transaction(production->database());
        // With a type of their own these 500 stand together under one type row, apart from the
        // 1,500 characters above, who also use the numbers 1 to 500.
        numbered = b.insert<CharacterType>([](CharacterType &t) {
            t.setTitle(QStringLiteral("Numbered"));
            t.setSortOrder(5);
            t.setFirstNumber(1);
        });
        for (int c = 0; c < 500; ++c)
            run << b.insert<Character>([&](Character &ch) {
                ch.setCharacterNumber(QString::number(c + 1));
                ch.setCharacterName(QStringLiteral("RUN %1").arg(c + 1));
                ch.setCharacterTypeUUID(numbered->characterTypeUUID());
            });
        transaction.commit();
    }
    // Created only after the 500 characters are committed, and kept through all the rounds, so
    // each drop acts on the order the one before it left.
    CharactersViewController renumberList;
    renumberList.setProduction(production);
    renumberList.refreshView();
    const BenchPairs renumberPairs = interleaved(
        rounds,
        [&] {
            int typeRow = -1;
            // Looked up anew in each round rather than assumed. The type is compared by pointer,
            // so the match depends on the list showing the very object that was inserted above.
            for (int row = 0; row < renumberList.numberOfRowsInTableView(); ++row)
                if (renumberList.rowAt(row).kind == CharacterListRow::Kind::Type &&
                    renumberList.rowAt(row).type == numbered)
                    typeRow = row;
            if (typeRow < 0)
                return false;
            const int first = typeRow + 1;
            // The row just after the last of the 500. With the type at row 0 the characters are
            // rows 1 to 500, and dropping at 501 puts the dragged one below them all.
            const int end = typeRow + 501;
            // The calls a real drag makes, in its order: begin with the dragged row, drop its
            // pasteboard string, then end. The session is ended even when the drop is refused.
            // Since the dragged character lands last, the next round finds another one in the
            // first row.
            renumberList.draggingSessionWillBegin({first});
            const bool done = renumberList.acceptDrop({renumberList.pasteboardStringForRow(first)}, end);
            renumberList.draggingSessionEnded();
            return done;
        },
        [&] {
            // Takes the write lock at once instead of at the first UPDATE. One transaction holds
            // all 1,000 statements, so the raw side pays for a single commit.
            sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt *update = nullptr;
            sqlite3_stmt *log = nullptr;
            // Both statements are prepared once and run 500 times, so parsing the SQL adds almost
            // nothing to the raw side.
            sqlite3_prepare_v2(h, "UPDATE tblCharacter SET CharacterNumber = ? WHERE CharacterUUID = ?", -1,
                               &update, nullptr);
            sqlite3_prepare_v2(
                h,
                "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', 'tblCharacter', "
                "?, 'CharacterNumber', '', ?, '', 0)",
                -1, &log, nullptr);
            bool ok = true;
            for (int c = 0; c < 500; ++c) {
                // Each number written as the file holds it now, so both sides keep working on one state.
                const QByteArray number = run.at(c)->characterNumber().toUtf8();
                const QByteArray uuid = run.at(c)->characterUUID().toUtf8();
                const QByteArray now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes. The arrays end with each pass of
                // the loop, while a reset statement keeps its bindings until they are replaced.
                sqlite3_bind_text(update, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(update, 2, uuid.constData(), int(uuid.size()), SQLITE_TRANSIENT);
                // After a first failure the && skips the remaining steps, and the round answers
                // false.
                ok = ok && sqlite3_step(update) == SQLITE_DONE;
                // A statement has to be reset before new values can be bound to it; without this
                // the second pass would fail to bind.
                sqlite3_reset(update);
                sqlite3_bind_text(log, 1, uuid.constData(), int(uuid.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(log, 2, now.constData(), int(now.size()), SQLITE_TRANSIENT);
                ok = ok && sqlite3_step(log) == SQLITE_DONE;
                sqlite3_reset(log);
            }
            sqlite3_finalize(update);
            sqlite3_finalize(log);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            return ok;
        });
    printPairs("renumber", renumberPairs, 1.5);
    // Every statement on this connection has been finalized by now; sqlite3_close refuses to close
    // while one is still open.
    sqlite3_close(h);
    // The shared pointer refers to a local of main, so it is cleared before that object is
    // destroyed.
    AppServices::setShared(nullptr);
    return 0;
}

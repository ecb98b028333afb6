// The script notes' speed beside raw SQLite and plain widgets, measured in one run:
//  (a) rebuilding both note columns of a shot window on a six-page scene that holds 300 action notes and 300
//      dialogue changes over 40 takes, against one raw SELECT of the notes with their take links and takes
//      and a plain fill of 600 labels with their texts;
//  (b) opening the full-script window on a script of 120 pages, against one raw SELECT of its parts and a
//      plain fill of one label per part with the same fields.
// Between the timed actions the events posted meanwhile are handled, as the app's event loop handles them.
// Usage: bench_lining_notes [repetitions]   (medians; 11 by default)
// Prints each figure, then one line per ratio ("ratio notes 1.40").

#include "BenchTiming.h"
#include "lining/FullScriptWindowController.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "ui/GuardedApplication.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct RawNote {
    QString key, part, text, slate;
    qint64 location, length, take;
};

// One plain label per text, placed down a column.
void fillLabels(QWidget &parent, const std::vector<QString> &texts)
{
    int y = 0;
    for (const QString &text : texts) {
        auto *label = new QLabel(text, &parent);
        label->setWordWrap(true);
        label->setGeometry(0, y, 240, 30);
        y += 32;
    }
}

// What the app's event loop does between a user's actions: the events posted meanwhile (the polish of the
// widgets made, and the deletion of a window closed) are handled before the next action.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    b.addCameraType(QStringLiteral("A"), 1);

    // (a) a six-page scene: 130 parts, actions and speeches by turns
    auto scene = b.addScene(QStringLiteral("12"));
    RecordList<ScriptPart> script;
    for (int i = 0; i < 130; ++i) {
        if (i % 2 == 0) {
            script << b.addScriptPart(
                scene, 2,
                QStringLiteral("He crosses the room, looks out at the rain and turns back "
                               "to the others. %1")
                    .arg(i));
        } else {
            auto p = b.addScriptPart(scene, 3, QStringLiteral("I told you it would come to this. %1").arg(i));
            p->setCharacter(QStringLiteral("JOHN"));
            p->setCharacterOnly(QStringLiteral("JOHN"));
            p->save();
            script << p;
        }
    }
    RecordList<Take> takes;
    for (int s = 0; s < 4; ++s) {
        auto shot = b.addShot(scene, day, QString::number(12 + s));
        for (int t = 0; t < 10; ++t)
            takes << b.addTake(shot, t + 1);
    }
    {
        Transaction transaction(b.db());
        for (int i = 0; i < 300; ++i) {
            const auto &action = script.at((i * 2) % 130);
            auto note = b.insert<ActionNote>([&](ActionNote &n) {
                n.setScriptPartUUID(action->scriptPartUUID());
                n.setChangeType(i % 5 == 0 ? 2 : 1);
                n.setNote(QStringLiteral("Cup in the left hand on take %1").arg(i % 40 + 1));
                n.setLinkWord(QStringLiteral("crosses"));
                n.setLinkWordRangeLocation(3);
                n.setLinkWordRangeLength(7);
            });
            auto speech = script.at((i * 2 + 1) % 130);
            auto change = b.insert<DialogChange>([&](DialogChange &c) {
                c.setScriptPartUUID(speech->scriptPartUUID());
                c.setChangeType(i % 3 + 1);
                c.setDialog(QStringLiteral("I said it would, didn't I"));
                c.setCharacterName(QStringLiteral("ANN"));
                c.setLinkWord(QStringLiteral("told"));
                c.setLinkWordRangeLocation(4 + 12 + 2);
                c.setLinkWordRangeLength(4);
            });
            for (int k = 0; k < 2; ++k) {
                const auto &take = takes.at((i + k * 17) % 40);
                b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
                    l.setActionNoteUUID(note->actionNoteUUID());
                    l.setTakeUUID(take->takeUUID());
                });
                b.insert<DialogChangeTake>([&](DialogChangeTake &l) {
                    l.setDialogChangeUUID(change->dialogChangeUUID());
                    l.setTakeUUID(take->takeUUID());
                });
            }
        }
        transaction.commit();
    }
    auto w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                    b.production(), QString(), day,
                                                    ShotWindowController::SlateShot);
    w->setClock([] { return QDateTime(QDate(2026, 1, 5), QTime(7, 0, 0)); });
    w->setTimecodeSource([](const QDateTime &) { return QString(); });
    w->addSceneToShot(scene);
    w->addCameraLineCopyingTakes(false);
    ShotScriptViewController *pane = w->shotScriptViewController();
    pane->noteEditing().addActionNotes();
    pane->noteEditing().addDialogueChanges();
    std::printf("%d action note views, %d dialogue change views\n", int(pane->actionNoteViews().size()),
                int(pane->dialogChangeViews().size()));
    if (pane->actionNoteViews().size() != 300 || pane->dialogChangeViews().size() != 300)
        std::abort();

    // (b) a script of 120 pages in a second episode's worth of scenes: 60 scenes of 26 parts, 13 a page
    auto script2 = std::make_unique<ProductionBuilder>(QStringLiteral("Long.korvaneqx"));
    ProductionBuilder &c = *script2;
    c.signInFirstParticipant();
    {
        Transaction transaction(c.db());
        int page = 1, onPage = 0;
        for (int s = 0; s < 60; ++s) {
            auto sc = c.addScene(QString::number(s + 1));
            for (int i = 0; i < 26; ++i) {
                auto p = c.addScriptPart(sc, i == 0 ? 1 : (i % 2 ? 2 : 3),
                                         i == 0 ? QStringLiteral("INT. HARBOUR OFFICE - NIGHT")
                                                : QStringLiteral("The lamp swings over the charts as the "
                                                                 "boat rolls. %1")
                                                      .arg(i));
                if (i % 2 == 0 && i > 0) {
                    p->setCharacter(QStringLiteral("MAGGIE"));
                    p->setCharacterOnly(QStringLiteral("MAGGIE"));
                    p->setDialogueNumber(QString::number(s * 13 + i / 2));
                }
                p->setPageNumber(QString::number(page));
                p->save();
                if (++onPage == 13) {
                    onPage = 0;
                    ++page;
                }
            }
        }
        transaction.commit();
    }

    std::vector<double> notes, notesRaw, full, fullRaw;
    for (int i = 0; i < repetitions; ++i) {
        settle();
        notes.push_back(timeMs([&] {
            pane->noteEditing().addActionNotes();
            pane->noteEditing().addDialogueChanges();
        }));
        notesRaw.push_back(timeMs([&] {
            std::vector<RawNote> raw;
            for (const char *kind : {"Action", "Dialog"}) {
                const QString table = QStringLiteral("tbl%1%2").arg(
                    QLatin1String(kind), QLatin1String(*kind == 'A' ? "Note" : "Change"));
                const QString key =
                    QStringLiteral("%1%2UUID")
                        .arg(QLatin1String(kind), QLatin1String(*kind == 'A' ? "Note" : "Change"));
                const QString text = QLatin1String(*kind == 'A' ? "n.Note" : "n.Dialog");
                Statement st = b.db()->prepare(
                    QStringLiteral(
                        "SELECT n.%2, n.ScriptPartUUID, %3, s.Slates, n.LinkWordRangeLocation, "
                        "n.LinkWordRangeLength, t.TakeNumber FROM %1 n JOIN %1Take l ON l.%2 = n.%2 "
                        "AND l.DeletedFlag = 0 JOIN tblTake t ON t.TakeUUID = l.TakeUUID JOIN "
                        "tblShot s ON s.ShotUUID = t.ShotUUID JOIN tblScriptPart p ON "
                        "p.ScriptPartUUID = n.ScriptPartUUID WHERE n.DeletedFlag = 0 AND "
                        "p.SceneUUID = ? ORDER BY n.ScriptPartUUID, n.LinkWordRangeLocation")
                        .arg(table, key, text));
                st.bindAll({scene->sceneUUID()});
                while (st.step())
                    raw.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.integer(4),
                                   st.integer(5), st.integer(6)});
            }
            std::vector<QString> texts;
            QString last;
            for (const RawNote &n : raw)
                if (n.key != last) {
                    texts.push_back(n.text + QLatin1Char('\n') + n.slate + QLatin1Char(':') +
                                    QString::number(n.take));
                    last = n.key;
                }
            QWidget parent;
            fillLabels(parent, texts);
        }));
        settle();
        // Opened and closed as the user does: a window closed is deleted once the event loop comes round.
        full.push_back(timeMs([&] {
            auto *window = new FullScriptWindowController(QStringLiteral("FullScriptWindowController"),
                                                          nullptr, c.production(), c.episodeUUID());
            window->window();
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        settle();
        fullRaw.push_back(timeMs([&] {
            std::vector<QString> texts;
            Statement st = c.db()->prepare(QStringLiteral(
                "SELECT p.PartType, p.ScriptText, p.Character, p.DialogueNumberText, p.PageNumber FROM "
                "tblScene s JOIN tblScriptPart p ON p.SceneUUID = s.SceneUUID AND p.DeletedFlag = 0 WHERE "
                "s.DeletedFlag = 0 AND s.EpisodeUUID = ? ORDER BY s.SortOrder, p.PageOrder, p.rowid"));
            st.bindAll({c.episodeUUID()});
            while (st.step())
                texts.push_back(st.integer(0) == 3 ? st.text(2) + QStringLiteral("  (") + st.text(3) +
                                                         QStringLiteral(")\n") + st.text(1)
                                                   : st.text(1));
            QWidget parent;
            fillLabels(parent, texts);
        }));
    }
    const double a = median(notes), a0 = median(notesRaw), f = median(full), f0 = median(fullRaw);
    std::printf("note columns %.3f ms, raw SELECT and labels %.3f ms\n", a, a0);
    std::printf("full script %.3f ms, raw SELECT and labels %.3f ms\n", f, f0);
    printRatio("notes", a / a0, 1.5);
    printRatio("full-script", f / f0, 1.5);
    w.reset();
    return 0;
}

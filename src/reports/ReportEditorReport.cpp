/*
 * Gathers an episode's editor information into a flat list of items, then lays that list out over
 * pages. The constructor does all the reading, so items_ holds only finished texts, positions and
 * room requirements, and layout() needs no records. The order in which gather() appends is the
 * print order. Records fetched while gathering are given back before it returns.
 */
#include "reports/ReportEditorReport.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"

#include <QSet>

#include <cmath>

namespace {
// The least height of a row and the gap above each section but the first.
constexpr qreal kLine = 15;
} // namespace

ReportEditorReport::ReportEditorReport(std::shared_ptr<Production> production, const PrintInfo &printInfo,
                                       const QString &episodeUUID)
    : ReportPageFrame(std::move(production), printInfo)
{
    setReportTitles(QStringLiteral("EDITOR REPORT"));
    Production &p = *this->production();
    // The episode is named only when the production has at least two; the gathering below is
    // limited to the given episode either way.
    if (const auto episode = p.getEpisodeForUUID(episodeUUID); episode && p.totalEpisodes() >= 2)
        setEpisode(episode);
    gather(episodeUUID);
}

ReportEditorReport::~ReportEditorReport() = default;

// Cut to whole points like the running room in layout(), which compares against this value to tell
// whether a page is still untouched.
qreal ReportEditorReport::budget() const
{
    return std::trunc(bodyRoom(20));
}

void ReportEditorReport::gather(const QString &episodeUUID)
{
    Production &p = *production();
    const qreal P = qreal(printableWidth());
    // The room is what must remain below the gap for the heading to stay on the page, so that it
    // is not parted from the rows after it. The first section gets neither gap nor test.
    const auto section = [&](const char *key, qreal room, bool first = false) {
        Item item;
        item.kind = Item::Section;
        item.roomNeeded = room;
        item.firstSection = first;
        item.cells = {{0, 80, localized(QString::fromLatin1(key)), Qt::AlignLeft, true}};
        items_ << item;
    };
    const auto row = [&](QList<Cell> cells) {
        Item item;
        item.cells = std::move(cells);
        items_ << item;
    };
    // Texts of a scene's notes of one type, in the order the links are read; a link whose note is
    // missing or empty adds nothing.
    const auto notesOf = [&](const Scene &scene, qint64 type) {
        RecordList<SceneNote> notes;
        p.retainSceneNotesForSceneUUIDForSceneNoteType(notes, scene.sceneUUID(), type);
        QStringList texts;
        for (const auto &link : std::as_const(notes))
            if (const auto note = p.getNoteForUUID(link->noteUUID()); note && !note->note().isEmpty())
                texts << note->note();
        p.releaseSceneNotesAlsoDeleting(notes, false);
        return texts;
    };
    const auto dayTitle = [&](const QString &uuid) {
        const auto day = uuid.isEmpty() ? nullptr : p.getStripBoardDayForUUID(uuid);
        return day ? day->title() : QString();
    };

    // This list serves both the first section and the owed scenes further down, so it is released
    // only after the latter.
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    section("SCENENOTES", 0, true);
    // One row per note: a scene with three notes gives three rows, each repeating its number, and
    // a scene without notes gives none.
    for (const auto &scene : std::as_const(scenes))
        for (const QString &text : notesOf(*scene, 5))
            row({{10, 60, scene->sceneNumber()}, {70, P - 70, text}});

    RecordList<EighthsChanged> changes;
    p.retainEighthsChangedsForEpisodeUUID(changes, episodeUUID);
    // Turns change records into the scenes they concern, in scene order. Changes without a day are
    // ignored, and a scene changed twice is listed once. The included flag must match the present
    // state: a scene added and later cut is no longer included, so it shows among the cut scenes
    // and not among the added ones.
    const auto changedScenes = [&](qint64 type, bool included) {
        RecordList<Scene> taken;
        QSet<QString> seen;
        for (const auto &change : std::as_const(changes)) {
            if (change->changeType() != type || change->stripBoardDayUUID().isEmpty())
                continue;
            const auto scene = p.currentVersionOfSceneFromEpisodeUUID(change->sceneNumber(), episodeUUID);
            if (!scene || scene->includedFlag() != included || seen.contains(scene->sceneUUID()))
                continue;
            seen.insert(scene->sceneUUID());
            taken << scene;
        }
        sortRecords(taken, sortBySortOrder<Scene>);
        return taken;
    };
    // Where a scene has several changes of the type, the first one with a day, in the order read,
    // gives the day.
    const auto dayOfChange = [&](qint64 type, const QString &number) {
        for (const auto &change : std::as_const(changes))
            if (change->changeType() == type && change->sceneNumber() == number &&
                !change->stripBoardDayUUID().isEmpty())
                return dayTitle(change->stripBoardDayUUID());
        return QString();
    };
    section("ADDEDSCENES", 45);
    items_ << Item{Item::Headings,
                   0,
                   false,
                   {{10, 60, localized(QStringLiteral("SCENE")), Qt::AlignLeft, true},
                    {70, 60, localized(QStringLiteral("DAYADDED")), Qt::AlignLeft, true},
                    {130, 60, localized(QStringLiteral("DAYSHOT")), Qt::AlignLeft, true},
                    {190, 100, localized(QStringLiteral("DESCRIPTION")), Qt::AlignLeft, true}}};
    for (const auto &scene : changedScenes(1, true)) {
        // The day shot stays blank until the scene has a shot, even if a starting day is already
        // recorded on it.
        const bool shot = p.anyShotsForSceneUUIDExceptShotUUID(scene->sceneUUID(), QString());
        row({{10, 60, scene->sceneNumber()},
             {70, 60, dayOfChange(1, scene->sceneNumber()), Qt::AlignHCenter},
             {130, 60, shot ? dayTitle(scene->stripBoardDayShootingStartedUUID()) : QString(),
              Qt::AlignHCenter},
             {190, P - 190, scene->slug()}});
    }
    section("CUTSCENES", 45);
    items_ << Item{Item::Headings,
                   0,
                   false,
                   {{10, 60, localized(QStringLiteral("SCENE")), Qt::AlignLeft, true},
                    {70, 60, localized(QStringLiteral("DAYCUT")), Qt::AlignHCenter, true},
                    {190, 60, localized(QStringLiteral("DESCRIPTION")), Qt::AlignLeft, true}}};
    for (const auto &scene : changedScenes(2, false))
        row({{10, 60, scene->sceneNumber()},
             {70, 60, dayOfChange(2, scene->sceneNumber()), Qt::AlignHCenter},
             {190, P - 190, scene->slug()}});
    // Both lambdas above read this list by reference, so it must stay filled until the cut scenes
    // are done.
    p.releaseEighthsChangedsAlsoDeleting(changes, false);

    section("WILDTRACKS", 30);
    RecordList<Shot> wildTracks;
    p.retainShotsForShotTypeForEpisodeUUID(wildTracks, Shot::wildTrack(), episodeUUID);
    // A wild track's description wraps whole in its cell.
    for (const auto &shot : std::as_const(wildTracks))
        row({{10, 60, shot->slates()}, {70, P - 70, shot->description()}});
    p.releaseShotsAlsoDeleting(wildTracks, false);

    section("SCENESOWED", 30);
    for (const auto &scene : std::as_const(scenes)) {
        // An included scene is owed while it has no credited day, or while it owes inserts even
        // though it is credited.
        if (!scene->includedFlag() ||
            !(scene->oweInsertsFlag() || scene->stripBoardDayCreditedUUID().isEmpty()))
            continue;
        // All the notes share one cell, one per line, and a scene without any still gets its row.
        row({{10, 60, scene->sceneNumber()}, {70, P - 70, notesOf(*scene, 8).join(QLatin1Char('\n'))}});
    }
    p.releaseScenesAlsoDeleting(scenes, false);

    RecordList<Scene> wishList;
    p.retainScenesWishListForEpisodeUUID(wishList, episodeUUID);
    // Unlike the sections above, this one leaves out its heading when there is nothing to list.
    if (!wishList.isEmpty()) {
        section("WISHLISTSCENES", 30);
        for (const auto &scene : std::as_const(wishList)) {
            // The item keeps the default Row kind, so it gets no section gap; its 30 points hold
            // the heading and the first line of the text below it together.
            Item heading;
            heading.roomNeeded = 30;
            heading.cells = {{10, P - 10, scene->sceneHeading()}};
            items_ << heading;
            row({{10, P - 10, scene->slug()}});
        }
    }
    p.releaseScenesAlsoDeleting(wishList, false);
}

void ReportEditorReport::layout(ReportLayoutPass &pass)
{
    // Everything the walk carries from one item to the next: the item, the next free height and
    // the room left on the page. It goes to the checkpoint before each item and once more after
    // the last.
    struct Walk {
        qsizetype item = 0;
        qreal y = 0;
        qreal room = 0;
    };
    const qreal L = printInfo().leftMargin();
    const qreal B = budget();
    const QFont font = helvetica(10);
    const QFont bold = helvetica(10, true);
    const qreal line = lineHeight(font);
    const auto bodyTopOf = [&](int page) { return listTop(page); };
    const auto header = [&](int page) {
        addHeaderForPage(pass, page);
        addRule(pass, page);
    };
    header(0);
    Walk walk{0, bodyTopOf(0), B};
    // The number of the page being left is drawn before the pass moves on, because pass.page()
    // changes then. The last page gets its number after the loop.
    const auto newPage = [&] {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        header(pass.page());
        walk.y = bodyTopOf(pass.page());
        walk.room = B;
    };
    for (;;) {
        pass.checkpoint(walk);
        if (walk.item >= items_.size())
            break;
        const Item &item = items_.at(walk.item);
        if (item.kind == Item::Section && !item.firstSection) {
            // The gap counts against the room. With 45 points needed, 60 left become 45 and the
            // section stays; 59 left become 44 and it starts a new page, without the gap.
            if (walk.room - kLine < item.roomNeeded) {
                newPage();
            } else {
                walk.y += kLine;
                walk.room -= kLine;
            }
        } else if (item.roomNeeded > 0 && walk.room < item.roomNeeded) {
            newPage();
        }
        QList<QStringList> lines;
        // Starting from 1 gives a row whose cells produce no lines the height of one line.
        qsizetype most = 1;
        for (const Cell &cell : item.cells) {
            lines << wrappedLines(cell.text, cell.bold ? bold : font, cell.width);
            most = std::max(most, lines.last().size());
        }
        const qreal height = std::max(kLine, qreal(most) * line);
        // A row that does not fit moves whole to the next page if a page can hold it. A row taller
        // than a page starts here and is split, unless less than one row height is left. An
        // untouched page is never skipped, which would only leave it blank.
        if (height > walk.room && walk.room < B && (height <= B || walk.room < kLine))
            newPage();
        qsizetype first = 0;
        for (;;) {
            // A single remaining line always counts as the last part, and a part takes at least
            // one line, so the loop ends even on a page with too little room. With 20 lines of 12
            // points and 100 points left, 8 lines go here and 12 remain.
            const bool last = qreal(most - first) * line <= walk.room || most - first <= 1;
            const qsizetype count = last ? most - first : std::max<qsizetype>(1, qsizetype(walk.room / line));
            for (qsizetype c = 0; c < item.cells.size(); ++c) {
                const Cell &cell = item.cells.at(c);
                // Each cell is drawn from the same line number, so the columns of a split row
                // break at the same line.
                drawLines(pass, QRectF(L + cell.x, walk.y, cell.width, qreal(count) * line), lines.at(c),
                          first, count, cell.bold ? bold : font, cell.alignment);
            }
            const qreal used = last ? std::max(kLine, qreal(most - first) * line) : walk.room;
            walk.y = std::trunc(walk.y + used);
            walk.room = std::trunc(walk.room - used);
            if (last)
                break;
            first += count;
            newPage();
        }
        ++walk.item;
    }
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}

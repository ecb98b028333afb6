/*
 * Turns the production's characters into one flat list of heading, type and character rows. An
 * episodic production is fetched group by group and type by type, while a single production is
 * fetched once and then divided by type. Both ways end in the same filter, which appends the
 * wanted characters and gives the others back to the production. What remains in the rows is still
 * held, and the caller collects it with characters() when it is done.
 */
#include "breakdown/CharacterListRows.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Episode.h"

#include <algorithm>

namespace CharacterListRows {

// The sort is stable, so characters with equal numbers stay in the order they came in.
void sortByCharacterNumber(RecordList<Character> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return DepartmentBreakdownViewController::characterNumberLess(a->characterNumber(),
                                                                      b->characterNumber());
    });
}

namespace {
// Splits the found characters in two: kept ones become rows and stay held, rejected ones are given
// back here. An empty `keep` function keeps them all.
void appendKept(Production &production, QList<CharacterListRow> &rows, RecordList<Character> &found,
                const std::function<bool(const Character &)> &keep)
{
    RecordList<Character> rejected;
    for (const auto &character : std::as_const(found)) {
        if (keep && !keep(*character)) {
            rejected.append(character);
            continue;
        }
        CharacterListRow row;
        row.kind = CharacterListRow::Kind::Character;
        row.character = character;
        rows.append(row);
    }
    production.releaseCharactersAlsoDeleting(rejected, false);
}

// The heading and the type rows are added even when no character follows them.
void appendGroup(Production &production, QList<CharacterListRow> &rows,
                 const RecordList<CharacterType> &types, const std::shared_ptr<Episode> &header,
                 const std::function<bool(const Character &)> &keep)
{
    CharacterListRow headerRow;
    headerRow.kind = CharacterListRow::Kind::Episode;
    headerRow.episode = header;
    rows.append(headerRow);
    for (const auto &type : types) {
        CharacterListRow typeRow;
        typeRow.kind = CharacterListRow::Kind::Type;
        typeRow.type = type;
        typeRow.group = header;
        rows.append(typeRow);
        RecordList<Character> found;
        production.retainCharactersForCharacterTypeUUIDForEpisodeUUID(found, type->characterTypeUUID(),
                                                                      header->episodeUUID());
        sortByCharacterNumber(found);
        appendKept(production, rows, found, keep);
    }
}
} // namespace

QList<CharacterListRow> build(Production &production, const RecordList<CharacterType> &types,
                              const std::function<bool(const Character &)> &keep)
{
    QList<CharacterListRow> rows;
    if (production.productionType() == Production::EpisodicSeries) {
        // The series group comes first, under a newly made Episode whose UUID also serves to fetch
        // the characters that belong to no episode.
        appendGroup(production, rows, types, std::make_shared<Episode>(), keep);
        RecordList<Episode> episodes;
        production.retainEpisodesAll(episodes);
        std::stable_sort(episodes.begin(), episodes.end(), sortBySortOrder<Episode>);
        for (const auto &episode : std::as_const(episodes))
            appendGroup(production, rows, types, episode, keep);
        // The rows share ownership of the episodes, so their headings stay usable after this
        // release.
        production.releaseEpisodesAlsoDeleting(episodes, false);
        return rows;
    }
    RecordList<Character> all;
    production.retainCharactersAll(all);
    // Sorting once before the division is enough, since each type's list is filled in this order.
    sortByCharacterNumber(all);
    RecordList<Character> placed;
    for (const auto &type : types) {
        CharacterListRow typeRow;
        typeRow.kind = CharacterListRow::Kind::Type;
        typeRow.type = type;
        rows.append(typeRow);
        RecordList<Character> ofType;
        for (const auto &character : std::as_const(all))
            if (character->characterTypeUUID() == type->characterTypeUUID())
                ofType.append(character);
        // Noted before the filter runs, so characters that `keep` rejects count as placed.
        // appendKept has already given those back, and they must not be released again with the
        // unplaced ones.
        placed += ofType;
        appendKept(production, rows, ofType, keep);
    }
    // A character of no listed type is in no group.
    RecordList<Character> unplaced;
    for (const auto &character : std::as_const(all))
        if (!placed.contains(character))
            unplaced.append(character);
    production.releaseCharactersAlsoDeleting(unplaced, false);
    return rows;
}

RecordList<Character> characters(const QList<CharacterListRow> &rows)
{
    RecordList<Character> list;
    for (const auto &row : rows)
        if (row.kind == CharacterListRow::Kind::Character)
            list.append(row.character);
    return list;
}

std::shared_ptr<Episode> groupAbove(const QList<CharacterListRow> &rows, int row)
{
    // A row past the end starts at the last one, and an empty list or a negative row gives null.
    // With rows Episode A, Type, Character, Episode B, row 2 yields A and row 9 yields B.
    for (int r = std::min(row, int(rows.size()) - 1); r >= 0; --r)
        if (rows.at(r).kind == CharacterListRow::Kind::Episode)
            return rows.at(r).episode;
    return nullptr;
}

} // namespace CharacterListRows

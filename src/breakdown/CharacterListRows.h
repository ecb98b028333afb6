#pragma once

#include "platform/data/Record.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Character;
class CharacterType;
class Episode;
class Production;

// One row of a grouped list of characters: a group header (an episode, or the series as an episode with no
// UUID), a character-type row, or a character.
struct CharacterListRow {
    enum class Kind { Episode, Type, Character };
    Kind kind = Kind::Character;
    std::shared_ptr<Episode> episode;
    std::shared_ptr<CharacterType> type;
    std::shared_ptr<Character> character;
    // A type row's group: the nearest header above it (none in a single production).
    std::shared_ptr<Episode> group;
};

// How the characters list and the merge picker group the production's characters: in an episodic production
// the series header with a type row per type and the series characters of each, then per episode its header,
// type rows and characters; in a single production a type row per type followed by its characters. Types
// come in their order, characters by number. A character whose type is not among `types` is in no group.
namespace CharacterListRows {
// The rows; `keep` says which characters are listed (the others are given back to the production). Listed
// characters stay held until the caller gives them back.
QList<CharacterListRow> build(Production &production, const RecordList<CharacterType> &types,
                              const std::function<bool(const Character &)> &keep);
// The characters of the rows, to give back.
RecordList<Character> characters(const QList<CharacterListRow> &rows);
// Character numbers in order: by the number they begin with ("2" before "10"), then by the rest.
void sortByCharacterNumber(RecordList<Character> &list);
// The nearest group header at or above the row, or null.
std::shared_ptr<Episode> groupAbove(const QList<CharacterListRow> &rows, int row);
} // namespace CharacterListRows

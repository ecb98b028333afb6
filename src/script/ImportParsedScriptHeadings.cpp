// The import's reading of a scene heading (its INT/EXT, set, time of day and extension) and of a character
// cue (the character it names, found or added, and how the scene has them).

#include "script/ImportParsedScript.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/StringUtil.h"

#include <QRegularExpression>

namespace {

QString trimmedOf(const QString &text, bool (*strip)(QChar))
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && strip(text.at(start)))
        ++start;
    while (end > start && strip(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString trimDots(const QString &text)
{
    return trimmedOf(text, [](QChar c) { return c == QLatin1Char('.'); });
}

// The location text: trimmed of white space, then of punctuation, then of white space. A bracket that
// closes one opened in the text stays ("MARA'S CAR (MOVING)"), as does one opening a bracket closed in it.
QString locationText(const QString &text)
{
    QString location = text.trimmed();
    qsizetype start = 0;
    qsizetype end = location.size();
    const auto balanced = [&](QChar open, QChar close, qsizetype from, qsizetype to) {
        int depth = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (location.at(i) == open)
                ++depth;
            else if (location.at(i) == close && --depth < 0)
                return false;
        }
        return depth == 0;
    };
    const auto keeps = [&](qsizetype from, qsizetype to) {
        return balanced(QLatin1Char('('), QLatin1Char(')'), from, to) &&
               balanced(QLatin1Char('['), QLatin1Char(']'), from, to);
    };
    while (end > start && location.at(end - 1).isPunct()) {
        const QChar c = location.at(end - 1);
        if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && keeps(start, end))
            break;
        --end;
    }
    while (start < end && location.at(start).isPunct()) {
        const QChar c = location.at(start);
        if ((c == QLatin1Char('(') || c == QLatin1Char('[')) && keeps(start, end))
            break;
        ++start;
    }
    return location.mid(start, end - start).trimmed();
}

// Text with letters, none of them small.
bool isCapitals(const QString &text)
{
    bool letters = false;
    for (const QChar c : text) {
        if (c.isLetter()) {
            if (c.isLower())
                return false;
            letters = true;
        }
    }
    return letters;
}

} // namespace

void ImportParsedScript::readSceneHeading(const std::shared_ptr<Scene> &candidate,
                                          const std::shared_ptr<ScriptPart> &part)
{
    const QString t = part->scriptText().trimmed();
    const QString dash = QStringLiteral(" - ");
    // Whatever the heading does not say, the scene does not have: nothing of an earlier version's heading
    // stays behind.
    candidate->setIntExtUUID(QString());
    candidate->setSceneLocationUUID(QString());
    candidate->setDayNightUUID(QString());
    candidate->setExtension(QString());
    const auto storeLocation = [&](const QString &location) {
        candidate->setSceneLocationUUID(
            location.isEmpty() ? QString()
                               : production_->sceneLocationUUIDForNewSceneLocationWithTitle(location));
    };
    const auto storeDayNight = [&](const QString &dayNight) {
        QString dayNightUUID = production_->dayNightUUIDForTitle(dayNight);
        if (dayNightUUID.isEmpty()) {
            auto value = std::make_shared<DayNight>();
            value->setProductionUUID(production_->productionUUID());
            value->setTitle(dayNight);
            value->setSortOrder(production_->maxDayNightSortOrder() + 1);
            insertRecord(value);
            appendHeld(production_->dayNights(), value);
            dayNightUUID = value->dayNightUUID();
        }
        candidate->setDayNightUUID(dayNightUUID);
    };
    // The stored heading follows the values just read, as the scene window composes it.
    const auto recomposeHeading = [&] {
        candidate->setSceneHeading(production_->sceneHeadingForScene(*candidate));
    };

    QString prefix;
    const std::shared_ptr<IntExt> known = intExtOfHeading(t, &prefix);
    if (known) {
        candidate->setIntExtUUID(known->intExtUUID());
        QString rest = t.mid(prefix.size());
        if (rest.startsWith(QLatin1Char('.')) || rest.startsWith(QLatin1Char(' ')))
            rest = rest.mid(1);
        rest = rest.trimmed();
        QString dayNight;
        QString location;
        bool split = false;
        if (const qsizetype at = rest.lastIndexOf(dash); at >= 0) {
            dayNight = rest.mid(at + dash.size()).trimmed();
            location = locationText(rest.left(at));
            split = true;
        } else {
            rest = trimDots(rest.trimmed());
            if (const qsizetype dot = rest.lastIndexOf(QLatin1Char('.')); dot >= 0) {
                dayNight = rest.mid(dot + 1).trimmed();
                location = locationText(rest.left(dot));
                split = true;
            } else {
                location = locationText(rest);
            }
        }
        candidate->setExtension(dayNight);
        if (split && !dayNight.isEmpty())
            storeDayNight(dayNight);
        storeLocation(location);
        recomposeHeading();
        return;
    }

    if (!isCapitals(t)) {
        part->setPartType(ScriptPartKind::Action);
        candidate->setHasHeadingFlag(false);
        candidate->setSceneHeading(QString());
        return;
    }

    // A short first word ending in a full stop is an interior/exterior value the production does not have
    // yet.
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot > 0 && dot <= 10 && !t.left(dot).contains(QLatin1Char(' '))) {
        auto value = std::make_shared<IntExt>();
        value->setProductionUUID(production_->productionUUID());
        value->setTitle(t.left(dot));
        value->setSortOrder(production_->maxIntExtSortOrder() + 1);
        insertRecord(value);
        appendHeld(production_->intExts(), value);
        candidate->setIntExtUUID(value->intExtUUID());
        const QString rest = locationText(t.mid(dot + 1));
        if (t.contains(dash) && t.lastIndexOf(QLatin1Char('-')) >= 11) {
            if (const qsizetype at = rest.lastIndexOf(dash); at >= 0) {
                const QString dayNight = rest.mid(at + dash.size()).trimmed();
                candidate->setExtension(dayNight);
                if (!dayNight.isEmpty())
                    storeDayNight(dayNight);
                storeLocation(locationText(rest.left(at)));
            } else {
                storeLocation(rest);
            }
        } else {
            storeLocation(rest);
        }
        recomposeHeading();
        return;
    }

    // An omitted scene's heading names no set.
    if (t.startsWith(localized(QStringLiteral("OMIT")).toUpper())) {
        candidate->setSceneHeading(t);
        return;
    }
    // A heading without an interior/exterior value (SERIES OF SHOTS, MONTAGE, FLASHBACK, UNDERWATER) is
    // the scene's heading and set as written; a time of day the production knows may end it.
    candidate->setSceneHeading(t);
    QString location = t;
    if (const qsizetype at = t.lastIndexOf(dash); at >= 0) {
        const QString dayNight = t.mid(at + dash.size()).trimmed();
        const QString dayNightUUID = production_->dayNightUUIDForTitle(dayNight);
        if (!dayNightUUID.isEmpty()) {
            candidate->setExtension(dayNight);
            candidate->setDayNightUUID(dayNightUUID);
            location = t.left(at);
        }
    }
    storeLocation(locationText(location));
}

std::shared_ptr<IntExt> ImportParsedScript::intExtOfHeading(const QString &heading, QString *prefix)
{
    const QString upper = heading.toUpper();
    // Interior and exterior at once keeps the script's own form (I/E, E/I, INT/EXT, EXT/INT): the value of
    // the list written the same once full stops and spaces are dropped, or a new value of that form.
    static const QRegularExpression both(
        QStringLiteral("^(INT\\.?\\s*/\\s*EXT|EXT\\.?\\s*/\\s*INT|I\\s*/\\s*E|E\\s*/\\s*I)(?=[.\\s]|$)"));
    if (const QRegularExpressionMatch m = both.match(upper); m.hasMatch()) {
        *prefix = heading.left(m.capturedLength(1));
        const auto sameForm = [](const QString &title) {
            QString form = title.toUpper();
            form.remove(QLatin1Char('.'));
            form.remove(QLatin1Char(' '));
            return form;
        };
        const QString form = sameForm(m.captured(1));
        for (const auto &value : std::as_const(production_->intExts())) {
            if (sameForm(value->title()) == form)
                return value;
        }
        auto value = std::make_shared<IntExt>();
        value->setProductionUUID(production_->productionUUID());
        value->setTitle(form);
        value->setSortOrder(production_->maxIntExtSortOrder() + 1);
        insertRecord(value);
        appendHeld(production_->intExts(), value);
        return value;
    }
    // The longest value of the production's list that opens the heading as a word of its own (INT, EXT,
    // EST ...; "INT" does not open "INTERCUT").
    std::shared_ptr<IntExt> best;
    for (const auto &value : std::as_const(production_->intExts())) {
        const QString title = value->title().toUpper();
        if (title.isEmpty() || !upper.startsWith(title))
            continue;
        if (upper.size() > title.size() && !title.endsWith(QLatin1Char('.'))) {
            const QChar next = upper.at(title.size());
            if (next != QLatin1Char('.') && !next.isSpace())
                continue;
        }
        if (!best || title.size() > best->title().size())
            best = value;
    }
    if (best)
        *prefix = heading.left(best->title().size());
    return best;
}

qint64 ImportParsedScript::readCharacterCue(const std::shared_ptr<ScriptPart> &part,
                                            RecordList<CharacterInScene> &charactersInScene,
                                            std::optional<qint64> heardAs)
{
    QString name = part->character().trimmed();
    qint64 linkType = 1;
    if (const qsizetype paren = name.indexOf(QLatin1Char('(')); paren >= 0) {
        const QString upper = name.toUpper();
        const QString continued = QLatin1Char('(') + localized(QStringLiteral("CONTINUE")).toUpper().left(3);
        if (!upper.contains(continued) &&
            (name.contains(QStringLiteral("(O.S.")) || name.contains(QStringLiteral("(V.O."))))
            linkType = 2;
        name = name.left(paren);
    }
    // The rest of a speech the page broke is heard as its first half is: a voice off screen does not come
    // on screen for the "(CONT'D)" over its rest.
    linkType = heardAs.value_or(linkType);
    name = name.trimmed();
    part->setCharacterOnly(name);

    RecordList<Character> found;
    production_->retainCharacterForNameOrAliasForEpisodeUUID(found, name,
                                                             episodic_ ? episodeUUID_ : QString());
    std::shared_ptr<Character> character = found.isEmpty() ? nullptr : found.front();
    production_->releaseCharactersAlsoDeleting(found, false);
    if (!character) {
        character = std::make_shared<Character>();
        character->setProductionUUID(production_->productionUUID());
        character->setCharacterNumber(episodic_ ? QString()
                                                : QString::number(production_->maxCharacterNumber() + 1));
        character->setCharacterName(name);
        character->setCharacterTypeUUID(BuiltInCharacterTypeUUID);
        insertRecord(character);
        appendHeld(production_->characters(), character);
        allCharacters_.append(character);
    }
    for (const auto &link : std::as_const(charactersInScene)) {
        if (link->characterUUID() == character->characterUUID() && link->characterInSceneType() == linkType)
            return linkType;
    }
    auto link = std::make_shared<CharacterInScene>();
    link->setProductionUUID(production_->productionUUID());
    link->setCharacterUUID(character->characterUUID());
    link->setCharacterInSceneType(linkType);
    charactersInScene.append(link);
    return linkType;
}

/*
 * Gathers an episode's scenes, latest revision, cast and, for the long form, breakdowns, then
 * writes them out as one string of comma-separated text. breakdownText() drives the work: it reads
 * what it needs up front, then walks the sorted scenes once, appending to a single string.
 * elementsText() and notesText() turn one scene's breakdown into the text of one field; both build
 * lists that end in "; " and then cut the last separator. The scenes are retained at the start and
 * handed back just before the return, so the row loop must not leave the function early.
 */
#include "reports/BreakdownCsvExport.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/SceneBreakdowns.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCharacters.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/StringUtil.h"
#include "reports/BreakdownTexts.h"

#include <QHash>

namespace BreakdownCsvExport {
namespace {

// Gives the same text as appendQuoted(), but as a value of its own for the title, revision and
// omitted lines; the scene rows append in place instead.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + markInternalQuotes(text) + QLatin1Char('"');
}

// Appends `text` as one quoted field.
void appendQuoted(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    out += markInternalQuotes(text);
    out += QLatin1Char('"');
}

// "Coat; Hat; " becomes "Coat; Hat". Text that does not end in the separator, empty text included,
// is left alone, so callers need not test first.
void chopTrailingSeparator(QString &text)
{
    if (text.endsWith(QLatin1String("; ")))
        text.chop(2);
}

// The scene's breakdown: the entries of no character under "General Notes", then each character's (by
// number), each group its departments' lines "Title: element; element: notes".
QString elementsText(const SceneBreakdown &breakdown)
{
    // lastDepartment is the index of the department whose line is open in the group's text; -1
    // makes the first department, index 0, count as a new one.
    struct Group {
        QString characterUUID;
        QString characterNumber;
        QString heading;
        QString text;
        qsizetype lastDepartment = -1;
    };
    Group general;
    QList<Group> byCharacter;
    for (qsizetype d = 0; d < breakdown.departments.size(); ++d) {
        const auto &department = breakdown.departments.at(d);
        for (const auto &entry : department.entries) {
            Group *group = &general;
            if (!entry.characterUUID.isEmpty()) {
                // A scene has a few characters: a look along the list finds one's group.
                group = nullptr;
                for (Group &g : byCharacter)
                    if (g.characterUUID == entry.characterUUID)
                        group = &g;
                // The number and heading come from the character's first entry. The pointer into
                // the list is good only until the next append, which is why each entry looks its
                // group up afresh.
                if (!group) {
                    byCharacter.append(
                        {entry.characterUUID, entry.characterNumber, entry.characterNumberName, {}, -1});
                    group = &byCharacter.last();
                }
            }
            // An entry from another department than the group's last one closes that line and
            // opens a new one. The group's text therefore begins with a line break, which later
            // sets its heading on a line of its own. Gun (loaded) and Knife under Props give a
            // break, then "Props: Gun: loaded; Knife; ".
            if (group->lastDepartment != d) {
                chopTrailingSeparator(group->text);
                group->text += QLatin1Char('\n');
                group->text += department.title;
                group->text += QLatin1String(": ");
                group->lastDepartment = d;
            }
            group->text += entry.elementTitle;
            if (!entry.notes.isEmpty()) {
                group->text += QLatin1String(": ");
                group->text += entry.notes;
            }
            group->text += QLatin1String("; ");
        }
    }
    // Characters with equal numbers keep the order in which they were first met.
    std::stable_sort(byCharacter.begin(), byCharacter.end(), [](const Group &a, const Group &b) {
        return compareSceneNumbers(a.characterNumber, b.characterNumber) < 0;
    });
    QString text;
    if (!general.text.isEmpty()) {
        chopTrailingSeparator(general.text);
        text = localized(QStringLiteral("General Notes")) + general.text;
    }
    for (Group &group : byCharacter) {
        chopTrailingSeparator(group.text);
        text += QLatin1Char('\n');
        text += group.heading;
        text += group.text;
    }
    // Without general notes the text opens with the break put before the first character, which
    // would show as an empty line at the top of the field.
    return text.startsWith(QLatin1Char('\n')) ? text.mid(1) : text;
}

QString notesText(const SceneBreakdown &breakdown, qint64 kind)
{
    QString text;
    const auto notes = breakdown.notes.constFind(kind);
    if (notes == breakdown.notes.cend())
        return text;
    for (const QString &note : notes.value())
        if (!note.isEmpty()) {
            text += note;
            text += QLatin1String("; ");
        }
    chopTrailingSeparator(text);
    return text.trimmed();
}

} // namespace

QString suggestedFileName(Production &production, int tag)
{
    const QString title = stringByStrippingIllegalFileNameCharacters(production.title());
    if (tag == 110)
        return QStringLiteral("%1 LongFormBreakdown.csv").arg(title);
    if (tag == 210)
        return QStringLiteral("%1 ShortFormBreakdown.csv").arg(title);
    return {};
}

QString breakdownText(Production &p, const QString &episodeUUID, bool longForm)
{
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    const auto revision = p.latestScriptRevisionForEpisodeUUID(episodeUUID);
    // The short form has no column that uses the breakdowns, so they are not read for it.
    const QHash<QString, SceneBreakdown> breakdowns =
        longForm ? readSceneBreakdowns(p, episodeUUID, false) : QHash<QString, SceneBreakdown>();
    const QHash<QString, CharactersInScene> characters =
        p.database() ? charactersInScenesOfEpisode(*p.database(), episodeUUID)
                     : QHash<QString, CharactersInScene>();

    QString out;
    out += quoted(p.title()) + QLatin1Char('\n');
    // Both values go in with one call of arg, so a "%2" inside a revision title stays as typed.
    // Without a revision the field holds just " - ".
    out += quoted(QStringLiteral("%1 - %2").arg(revision ? revision->title() : QString(),
                                                revision ? revision->revisionDate() : QString())) +
           QStringLiteral("\n\n");
    // These 13 names stand in the order of the fields written per scene below, and the long form's
    // seven in the order of its own. A column added here needs its field there at the same place.
    out += QStringLiteral(
        "SCENE #,HEADING,ACT,PAGE #,CHARACTER #'S,CHARACTER NAMES,SCRIPT DAY,SCRIPT DATE,SCRIPT "
        "DAY OF WEEK,SCRIPT TIME,SCRIPTED PAGES,ESTIMATED RUNNING TIME,SLUG");
    if (longForm)
        out += QStringLiteral(",ELEMENTS,EXTRAS,SET,EFFECTS,TRANSITION,TRACKING,QUESTIONS");
    out += QLatin1Char('\n');

    for (const auto &scene : std::as_const(scenes)) {
        if (!scene->includedFlag()) {
            // The title is that of the scene's own revision, not of the latest one, and is blank
            // when that revision is not found.
            const auto own = p.getScriptRevisionForUUID(scene->scriptRevisionUUID());
            out += quoted(scene->sceneNumber()) + QLatin1Char(',') +
                   quoted(QStringLiteral("OMITTED AS OF %1").arg(own ? own->title() : QString())) +
                   QLatin1Char('\n');
            continue;
        }
        // Writes the comma after the field, so the last field of a short row, the slug, is written
        // without this helper.
        const auto field = [&](const QString &text) {
            appendQuoted(out, text);
            out += QLatin1Char(',');
        };
        field(scene->sceneNumber());
        field(scene->sceneHeading());
        field(scene->act());
        field(scene->scriptPageNumber());
        const CharactersInScene inScene = characters.value(scene->sceneUUID());
        field(inScene.numbers);
        field(inScene.names);
        field(scene->scriptDay());
        const QString date = BreakdownTexts::longDateOfScriptDate(scene->scriptDate());
        // The comma alone still fills the date's column, so the fields after it stay under their
        // headings.
        if (date.isEmpty())
            out += QLatin1Char(',');
        else
            field(date);
        field(BreakdownTexts::weekdayName(scene->scriptDayOfWeek()));
        field(scene->scriptTime());
        field(QStringLiteral("%1 pages").arg(stringWithPages(scene->scriptedEighths())));
        field(stringWithMinSec(scene->estimatedRunningTime()));
        appendQuoted(out, scene->slug().trimmed());
        if (!longForm) {
            out += QLatin1Char('\n');
            continue;
        }
        out += QLatin1Char(',');
        const SceneBreakdown breakdown = breakdowns.value(scene->sceneUUID());
        field(elementsText(breakdown));
        // The order is that of EXTRAS, SET, EFFECTS, TRANSITION, TRACKING and QUESTIONS in the
        // header line, not the numeric one. Kind 5 has no column.
        for (qint64 kind : {7, 1, 2, 3, 4, 6})
            field(notesText(breakdown, kind));
        out += QLatin1Char('\n');
    }
    p.releaseScenesAlsoDeleting(scenes, false);
    return out;
}

} // namespace BreakdownCsvExport

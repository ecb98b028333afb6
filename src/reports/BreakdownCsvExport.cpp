#include "reports/BreakdownCsvExport.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "reports/BreakdownTexts.h"

#include <QMap>

namespace BreakdownCsvExport {
namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("\"%1\"").arg(markInternalQuotes(text));
}

QString withoutTrailingSeparator(QString text)
{
    if (text.endsWith(QStringLiteral("; ")))
        text.chop(2);
    return text;
}

// The scene's breakdown: the entries of no character under "General Notes", then each character's, each
// group its departments' lines "Title: element; element: notes".
QString elementsText(Production &p, const Scene &scene)
{
    RecordList<StripDepartment> departments;
    p.retainStripDepartmentsForStripUUID(departments, scene.sceneUUID());
    p.sortBySortOrder(departments);
    struct Group {
        QString text;
        QString lastDepartment;
    };
    Group general;
    QMap<QString, Group> byCharacter;
    for (const auto &department : std::as_const(departments)) {
        RecordList<StripDepartmentElement> entries;
        p.retainStripDepartmentElementsForStripDepartmentUUID(entries, department->stripDepartmentUUID());
        const auto d = p.getDepartmentForUUID(department->departmentUUID());
        for (const auto &entry : std::as_const(entries)) {
            Group &group = entry->characterUUID().isEmpty() ? general : byCharacter[entry->characterUUID()];
            if (group.lastDepartment != department->stripDepartmentUUID()) {
                group.text = withoutTrailingSeparator(group.text) +
                             QStringLiteral("\n%1: ").arg(d ? d->title() : QString());
                group.lastDepartment = department->stripDepartmentUUID();
            }
            const auto element = p.getElementForUUID(entry->elementUUID());
            group.text += element ? element->title() : QString();
            if (!entry->notes().isEmpty())
                group.text += QStringLiteral(": %1").arg(entry->notes());
            group.text += QStringLiteral("; ");
        }
        p.releaseStripDepartmentElementsAlsoDeleting(entries, false);
    }
    p.releaseStripDepartmentsAlsoDeleting(departments, false);

    QString text;
    if (!general.text.isEmpty())
        text = localized(QStringLiteral("General Notes")) + withoutTrailingSeparator(general.text);
    RecordList<Character> characters;
    for (auto it = byCharacter.cbegin(); it != byCharacter.cend(); ++it)
        if (auto character = p.getCharacterForUUID(it.key()))
            characters.append(character);
    p.sortByCharacterNumber(characters);
    for (const auto &character : std::as_const(characters))
        text += QStringLiteral("\n%1").arg(character->characterNumberName()) +
                withoutTrailingSeparator(byCharacter.value(character->characterUUID()).text);
    return text.startsWith(QLatin1Char('\n')) ? text.mid(1) : text;
}

QString notesText(Production &p, const Scene &scene, qint64 kind)
{
    RecordList<SceneNote> notes;
    p.retainSceneNotesShownForSceneUUIDForSceneNoteType(notes, scene.sceneUUID(), kind);
    p.sortBySortOrder(notes);
    QString text;
    for (const auto &link : std::as_const(notes)) {
        const auto note = p.getNoteForUUID(link->noteUUID());
        if (note && !note->note().isEmpty())
            text += QStringLiteral("%1; ").arg(note->note());
    }
    p.releaseSceneNotesAlsoDeleting(notes, false);
    return withoutTrailingSeparator(text).trimmed();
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

    QString out;
    out += quoted(p.title()) + QLatin1Char('\n');
    out += quoted(QStringLiteral("%1 - %2").arg(revision ? revision->title() : QString(),
                                                revision ? revision->revisionDate() : QString())) +
           QStringLiteral("\n\n");
    out += QStringLiteral(
        "SCENE #,HEADING,ACT,PAGE #,CHARACTER #'S,CHARACTER NAMES,SCRIPT DAY,SCRIPT DATE,SCRIPT "
        "DAY OF WEEK,SCRIPT TIME,SCRIPTED PAGES,ESTIMATED RUNNING TIME,SLUG");
    if (longForm)
        out += QStringLiteral(",ELEMENTS,EXTRAS,SET,EFFECTS,TRANSITION,TRACKING,QUESTIONS");
    out += QLatin1Char('\n');

    for (const auto &scene : std::as_const(scenes)) {
        if (!scene->includedFlag()) {
            const auto own = p.getScriptRevisionForUUID(scene->scriptRevisionUUID());
            out += quoted(scene->sceneNumber()) + QLatin1Char(',') +
                   quoted(QStringLiteral("OMITTED AS OF %1").arg(own ? own->title() : QString())) +
                   QLatin1Char('\n');
            continue;
        }
        const auto field = [&](const QString &text) { out += quoted(text) + QLatin1Char(','); };
        field(scene->sceneNumber());
        field(scene->sceneHeading());
        field(scene->act());
        field(scene->scriptPageNumber());
        field(scene->characterNumbersInScene());
        field(scene->characterNamesInScene());
        field(scene->scriptDay());
        const QString date = BreakdownTexts::longDateOfScriptDate(scene->scriptDate());
        if (date.isEmpty())
            out += QLatin1Char(',');
        else
            field(date);
        field(BreakdownTexts::weekdayName(scene->scriptDayOfWeek()));
        field(scene->scriptTime());
        field(QStringLiteral("%1 pages").arg(stringWithPages(scene->scriptedEighths())));
        field(stringWithMinSec(scene->estimatedRunningTime()));
        out += quoted(scene->slug().trimmed());
        if (!longForm) {
            out += QLatin1Char('\n');
            continue;
        }
        out += QLatin1Char(',');
        field(elementsText(p, *scene));
        for (qint64 kind : {7, 1, 2, 3, 4, 6})
            field(notesText(p, *scene, kind));
        out += QLatin1Char('\n');
    }
    p.releaseScenesAlsoDeleting(scenes, false);
    return out;
}

} // namespace BreakdownCsvExport

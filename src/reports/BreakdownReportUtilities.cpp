/*
 * Places the fields of a breakdown layout in a row and fills that row with one scene's values.
 * buildView() comes first and sets the fields' places; fillInReportView() then takes each layout
 * field, finds its counterpart in the row by type, has fillInText() set the value, grows the field
 * to it and at the end restacks the whole row. Most values are a single text in the field's value,
 * while notes and department breakdowns go into its list of items. No state is kept between calls:
 * what is retained from the production is released in the same function.
 */
#include "reports/BreakdownReportUtilities.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "reports/BreakdownTexts.h"
#include "reports/CompleteClipReportUtilities.h"
#include "reports/ReportFieldVocabulary.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
const QString SceneHeadingColorKey = QStringLiteral("KORVANEBreakdownSceneHeadingTextColor");

// The scene note kinds of the note fields 17 to 23 (extras, set, effects, transitions, tracking, editor,
// questions).
constexpr qint64 NoteTypeOfField[] = {7, 1, 2, 3, 4, 5, 6};

// The public notes of an entity in their sort order. The texts are copied out before the records
// are released, so the result does not depend on them.
QStringList noteTexts(Production &p, const QString &entityUUID)
{
    RecordList<Note> notes;
    p.retainPublicNotesForEntityUUID(notes, entityUUID);
    std::stable_sort(notes.begin(), notes.end(), sortBySortOrder<Note>);
    QStringList texts;
    for (const auto &note : std::as_const(notes))
        texts << note->note();
    p.releaseNotesAlsoDeleting(notes, false);
    return texts;
}
} // namespace

void BreakdownReportUtilities::buildView(ReportLayoutRow &row,
                                         const RecordList<KorvaneReportStyleField> &fields, int width)
{
    CompleteClipReportUtilities::buildLayoutRow(
        row, fields, width, [](qint64 type, const QRectF &frame) -> std::optional<ReportLayoutRowField> {
            // A type that the vocabulary marks as a design placeholder, or gives no kind, yields
            // no row field; fillInReportView() later finds no match for it and passes over it.
            const ReportFieldLook &look = ReportFieldVocabulary::breakdownField(type);
            if (look.designPlaceholder || look.kind == ReportFieldLook::Kind::None)
                return std::nullopt;
            return ReportLayoutRowField::breakdownField(type, frame);
        });
}

// The row must come from buildView() with the same layout fields, since the two are matched by
// field type alone.
void BreakdownReportUtilities::fillInReportView(ReportLayoutRow &row, const Scene &scene,
                                                const RecordList<Scene> &allScenes,
                                                const RecordList<KorvaneReportStyleField> &fields,
                                                Production &production,
                                                const ScriptRevision *currentScriptRevision)
{
    for (const auto &F : fields) {
        const auto field =
            std::find_if(row.fields.begin(), row.fields.end(),
                         [&](const ReportLayoutRowField &f) { return f.fieldType == F->fieldType(); });
        if (field == row.fields.end())
            continue;
        fillInText(scene, allScenes, *field, F->fieldType(), production, currentScriptRevision);
        CompleteClipReportUtilities::growToValue(*field);
    }
    // Restacking waits until each field has grown to its value, because one field's new height
    // decides where the lines below it go.
    CompleteClipReportUtilities::restack(row);
}

void BreakdownReportUtilities::fillInText(const Scene &scene, const RecordList<Scene> &allScenes,
                                          ReportLayoutRowField &field, qint64 fieldType,
                                          Production &production, const ScriptRevision *currentScriptRevision)
{
    field.value.clear();
    // Both members of a pair (the value alone, then labelled) show the same value.
    qint64 value = fieldType;
    // From 3 to 16 the pairs begin at odd numbers: type 8 gives 8 - (8 - 3) % 2 = 7, the weekday,
    // and 7 stays 7. The later pairs begin at even numbers, 24, 27 and 29, so they are folded on
    // their own.
    if (fieldType >= 3 && fieldType <= 16)
        value = fieldType - (fieldType - 3) % 2;
    else if (fieldType == 25 || fieldType == 28 || fieldType == 30)
        value = fieldType - 1;
    // Compares addresses, not scene numbers, so the scene passed in must be the very object held
    // in the list. The search begins at 1 because the first scene has nothing before it.
    const auto previousScene = [&]() -> const Scene * {
        for (qsizetype i = 1; i < allScenes.size(); ++i)
            if (allScenes.at(i).get() == &scene)
                return allScenes.at(i - 1).get();
        return nullptr;
    };
    switch (value) {
    case 1: {
        // The star marks a scene that belongs to the current revision, unless that revision is the
        // one with import order 1. Scene 12 then prints as "*12".
        const bool revised = currentScriptRevision &&
                             scene.scriptRevisionUUID() == currentScriptRevision->scriptRevisionUUID() &&
                             currentScriptRevision->importOrder() != 1;
        field.value = revised ? QStringLiteral("*%1").arg(scene.sceneNumber()) : scene.sceneNumber();
        field.valueFont = QFont(QStringLiteral("Helvetica"));
        // The size is fitted after the star has been added, so the star counts towards the width.
        field.valueFont.setPixelSize(
            CompleteClipReportUtilities::fitFontSize(field.value, 10, int(field.valueFrame.width())));
        break;
    }
    case 2:
        if (scene.includedFlag()) {
            field.value = scene.sceneHeading();
        } else {
            // An omitted scene shows its own revision in place of the heading. When that revision
            // is not found, its description and date stay blank.
            const auto revision = production.getScriptRevisionForUUID(scene.scriptRevisionUUID());
            field.value = QStringLiteral("%1 %2 - %3")
                              .arg(localized(QStringLiteral("OMITTEDASOF")),
                                   revision ? revision->description() : QString(),
                                   revision ? revision->revisionDate() : QString());
        }
        break;
    case 3: {
        field.value = scene.scriptDay();
        const Scene *previous = previousScene();
        // Bold marks where a new script day begins: scenes of days 1, 1, 2 print bold, plain,
        // bold. The first scene of the list has no previous one and is bold too; other scenes keep
        // the font the field already has.
        if (!previous || previous->scriptDay() != scene.scriptDay()) {
            field.valueFont = QFont(QStringLiteral("Helvetica"));
            field.valueFont.setPixelSize(10);
            field.valueFont.setBold(true);
        }
        break;
    }
    case 5: {
        const QDate date = QDate::fromString(scene.scriptDate(), QStringLiteral("MM/dd/yyyy"));
        // A date in another form leaves the value empty, as it was cleared above.
        if (date.isValid())
            field.value = QLocale().toString(date, QLocale::ShortFormat);
        break;
    }
    case 7:
        field.value = BreakdownTexts::weekdayAbbreviation(scene.scriptDayOfWeek());
        break;
    case 9:
        field.value = scene.scriptTime();
        break;
    case 11:
        field.value = stringWithPages(scene.scriptedEighths());
        break;
    case 13:
        // The times are hidden only by a stored "0"; any other setting, or none, shows them.
        if (production.settingValueForKey(KORVANELongFormShowTimesFlag) != QStringLiteral("0"))
            field.value = stringWithMinSec(scene.estimatedRunningTime());
        break;
    case 15:
        field.value = scene.slug().trimmed();
        break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23: {
        RecordList<SceneNote> notes;
        // The table is indexed from field 17, so field 17 asks for note type 7 and field 22 for
        // type 5.
        production.retainPublicSceneNotesForSceneUUIDForSceneNoteType(notes, scene.sceneUUID(),
                                                                      NoteTypeOfField[value - 17]);
        std::stable_sort(notes.begin(), notes.end(), sortBySortOrder<SceneNote>);
        field.items.clear();
        // An entry whose note is not found adds no item, so the list has no gaps.
        for (const auto &entry : std::as_const(notes))
            if (const auto note = production.getNoteForUUID(entry->noteUUID()))
                field.items << note->note();
        production.releaseSceneNotesAlsoDeleting(notes, false);
        break;
    }
    case 24:
        field.value = production.characterNumbersInSceneUUID(scene.sceneUUID());
        break;
    case 26: {
        // Each department of the scene that lists something: its title, its elements by title, its notes.
        RecordList<StripDepartment> departments;
        production.retainStripDepartmentsForSceneUUID(departments, scene.sceneUUID());
        std::stable_sort(departments.begin(), departments.end(), sortBySortOrder<StripDepartment>);
        field.items.clear();
        for (const auto &department : std::as_const(departments)) {
            RecordList<StripDepartmentElement> entries;
            production.retainStripDepartmentElementsForStripDepartmentUUID(entries,
                                                                           department->stripDepartmentUUID());
            QStringList elements;
            for (const auto &entry : std::as_const(entries))
                if (const auto element = production.getElementForUUID(entry->elementUUID()))
                    elements << element->title();
            production.releaseStripDepartmentElementsAlsoDeleting(entries, false);
            // A plain text comparison in which capitals come before small letters, so "Zip tie"
            // stands before "apple".
            std::stable_sort(elements.begin(), elements.end());
            const QStringList notes = noteTexts(production, department->stripDepartmentUUID());
            if (elements.isEmpty() && notes.isEmpty())
                continue;
            // The items form one flat list: title, then elements, then notes, for example Props,
            // Gun, Knife, "keep dry". A department that is not found still adds an empty title, so
            // the place of the title is kept.
            const auto title = production.getDepartmentForUUID(department->departmentUUID());
            field.items << (title ? title->title() : QString()) << elements << notes;
        }
        production.releaseStripDepartmentsAlsoDeleting(departments, false);
        break;
    }
    case 27:
        // The part of the scene still to be credited: 20 eighths scripted less 8 credited leaves
        // 12.
        field.value = stringWithPages(scene.scriptedEighths() - scene.totalEighthsCredited());
        break;
    case 29:
        // Truncating drops the fraction towards zero, so 59.5 seconds left count as 59.
        field.value = stringWithMinSec(
            qint64(std::trunc(float(scene.estimatedRunningTime()) - float(scene.totalSecondsCredited()))));
        break;
    default:
        break;
    }
    // The scene's heading values take the production's scene-heading colour.
    if (value >= 1 && value <= 13) {
        // The test uses the folded number, so the labelled field 14 is coloured like 13. Without a
        // setting the colour is reset to an invalid one, which clears what an earlier fill may
        // have set.
        const QString colour = production.settingValueForKey(SceneHeadingColorKey);
        field.valueColor = colour.isEmpty() ? QColor() : colorFromColorString(colour);
    }
}

/*
 * Prints the notes and the listed elements of one character or one department. The public
 * constructors fetch and sort the records into notes_, entries_ and items_, and layout() walks
 * those lists without changing them. Whether character_ is set decides between the two forms, both
 * in the wording of a line and in what the destructor gives back. Scene and episode numbers are
 * looked up through the production each time a line is worded.
 */
#include "reports/ReportElementBreakdown.h"

#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"

#include <cmath>

// Both public constructors delegate here first; without them the report has no title, no indent
// and empty lists.
ReportElementBreakdown::ReportElementBreakdown(std::shared_ptr<Production> production,
                                               const PrintInfo &printInfo)
    : ReportHeaderFooterPieces(std::move(production), printInfo), font_(systemFont(8)),
      boldFont_(helvetica(8, true))
{
}

ReportElementBreakdown::ReportElementBreakdown(std::shared_ptr<Production> production,
                                               std::shared_ptr<Character> character,
                                               const PrintInfo &printInfo)
    : ReportElementBreakdown(std::move(production), printInfo)
{
    character_ = std::move(character);
    indent_ = 20;
    // The parameter has been moved into the base by now, so the production is read back through
    // the accessor.
    const auto &p = this->production();
    if (!character_)
        return;
    reportTitle_ =
        QStringLiteral("%1. %2 - Breakdown").arg(character_->characterNumber(), character_->characterName());
    if (!p)
        return;
    p->retainPublicNotesForEntityUUID(notes_, character_->characterUUID());
    p->sortByCreatedDateNote(notes_);
    p->retainStripDepartmentElementsForCharacterUUID(entries_, character_->characterUUID());
    p->sortElementByDepartmentEpisodeScene(entries_);
    // Each element once, where it is first met; a later entry of it lands at the end of the list so far.
    QSet<QString> listed;
    for (const auto &entry : std::as_const(entries_)) {
        // An element that cannot be found gets no heading and is not remembered, so the next entry
        // looks it up again; its entries are listed all the same.
        if (!listed.contains(entry->elementUUID())) {
            if (auto element = p->getElementForUUID(entry->elementUUID())) {
                listed.insert(entry->elementUUID());
                items_.append({element, nullptr});
            }
        }
        items_.append({nullptr, entry});
    }
}

ReportElementBreakdown::ReportElementBreakdown(std::shared_ptr<Production> production,
                                               std::shared_ptr<Department> department,
                                               const PrintInfo &printInfo)
    : ReportElementBreakdown(std::move(production), printInfo)
{
    department_ = std::move(department);
    const auto &p = this->production();
    // Set before the test below, so a report without a department still has a title, with the name
    // left blank.
    reportTitle_ = QStringLiteral("%1 - Breakdown").arg(department_ ? department_->title() : QString());
    if (!p || !department_)
        return;
    RecordList<Note> notes;
    p->retainNotesInScenesForDepartmentUUID(notes, department_->departmentUUID());
    // What the department's breakdown on screen shows this user: no one else's private notes.
    p->removeNotesHiddenFromCurrentUser(notes);
    p->sortNotesByStripDepartmentScene(notes);
    // The report keeps its own references; the list is given back at once.
    notes_ = notes;
    p->releaseNotesAlsoDeleting(notes, false);
    p->retainStripDepartmentElementsForDepartmentUUID(entries_, department_->departmentUUID());
    p->sortElementByDepartmentEpisodeScene(entries_);
    for (const auto &entry : std::as_const(entries_))
        items_.append({nullptr, entry});
}

ReportElementBreakdown::~ReportElementBreakdown()
{
    if (const auto &p = production()) {
        p->releaseStripDepartmentElementsAlsoDeleting(entries_, false);
        // The department form gave its notes back while it was built and only keeps references, so
        // a second release here would be one too many. The character form still holds its own.
        if (character_)
            p->releaseNotesAlsoDeleting(notes_, false);
    }
    entries_.clear();
    notes_.clear();
}

// The room each page starts with. Paper of 792 points with margins of 36, a header of 60 and no
// footer rise leaves 792 - 72 - 60 - 40 = 620.
qreal ReportElementBreakdown::pageBudget() const
{
    // The body ends clear of the footer: its user line stands 30 points above the bottom margin.
    return paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - totalHeaderHeight() -
           40 - footerRise();
}

// Follows the strip department to its scene and from there to the episode. Both outputs are
// written whatever happens, blank where a record is missing, so callers can word their line
// without a test. The production must be set, which holds for any report that has notes or
// entries.
void ReportElementBreakdown::sceneOfStripDepartment(const QString &stripDepartmentUUID, QString *sceneNumber,
                                                    QString *episodeNumber)
{
    const auto &p = production();
    const auto stripDepartment = p->getStripDepartmentForUUID(stripDepartmentUUID);
    const auto scene = stripDepartment ? p->getSceneForUUID(stripDepartment->stripUUID()) : nullptr;
    *sceneNumber = scene ? scene->sceneNumber() : QString();
    episodeNumber->clear();
    if (scene && p->productionType() != 1) {
        const auto revision = p->getScriptRevisionForUUID(scene->scriptRevisionUUID());
        // The episode of the scene's script revision comes first; the scene's own episode counts
        // only when the revision is not found.
        if (const auto episode =
                p->getEpisodeForUUID(revision ? revision->episodeUUID() : scene->episodeUUID()))
            *episodeNumber = episode->episodeNumber();
    }
}

// In the department form the note's entity is looked up as a strip department. Episode 102, scene
// 14A and the note "Wet hair" give "102 - Sc. 14A - Wet hair", or "Sc. 14A - Wet hair" when the
// production type is 1.
QString ReportElementBreakdown::textForNote(const Note &note)
{
    const QString text = note.note().trimmed();
    if (text.isEmpty() || character_)
        return text;
    QString scene, episode;
    sceneOfStripDepartment(note.entityUUID(), &scene, &episode);
    if (production()->productionType() == 1)
        return QStringLiteral("Sc. %1 - %2").arg(scene, text);
    return QStringLiteral("%1 - Sc. %2 - %3").arg(episode, scene, text);
}

QString ReportElementBreakdown::lineForEntry(const StripDepartmentElement &entry)
{
    QString scene, episode;
    sceneOfStripDepartment(entry.stripDepartmentUUID(), &scene, &episode);
    const bool single = production()->productionType() == 1;
    // The department form needs only the scene, as the title already names the department; the
    // character form goes on to find which department made the entry.
    if (!character_)
        return single ? QStringLiteral("Sc. %1").arg(scene)
                      : QStringLiteral("%1 - Sc. %2").arg(episode, scene);
    const auto &p = production();
    const auto stripDepartment = p->getStripDepartmentForUUID(entry.stripDepartmentUUID());
    const auto department =
        stripDepartment ? p->getDepartmentForUUID(stripDepartment->departmentUUID()) : nullptr;
    const QString title = department ? department->title() : QString();
    return single ? QStringLiteral("Sc. %1 - %2").arg(scene, title)
                  : QStringLiteral("%1 - Sc. %2 - %3").arg(episode, scene, title);
}

void ReportElementBreakdown::layout(ReportLayoutPass &pass)
{
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    const int TH = totalHeaderHeight();
    const qreal B = pageBudget();
    // The cursor holds the next free height and the room left on the page. Every step that draws
    // must move both by the same amount, or the page breaks drift from what is drawn.
    Cursor c{float(headerTop(0) + TH), B};
    const auto pageFrame = [&] {
        addHeaderForPage(pass, pass.page());
        addFooterForPage(pass, pass.page());
    };
    // The pass moves on first, since the frame and the new starting height both depend on the page
    // number.
    const std::function<void()> newPage = [&] {
        pass.newPage();
        pageFrame();
        c.y = float(headerTop(pass.page()) + TH);
        c.r = B;
    };
    const auto rule = [&](qreal width) { drawHorizontalLineAt(pass, std::trunc(c.y), width); };
    const int centred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

    // Drawn directly because newPage() frames only the later pages; a report with nothing to list
    // still gets its header and footer.
    pageFrame();
    if (!notes_.isEmpty()) {
        drawText(pass, QRectF(L, c.y, W, 15), QStringLiteral("Notes"), boldFont_, centred);
        c.y += 15;
        c.r -= 15;
        rule(1.5);
        for (const auto &note : std::as_const(notes_)) {
            const QString text = textForNote(*note);
            // A blank note takes no room, but the "Notes" heading above it stays.
            if (text.isEmpty())
                continue;
            const QColor color =
                note->textColor().isEmpty() ? QColor(Qt::black) : colorFromColorString(note->textColor());
            flowText(pass, c, text, font_, L, W, 2, color, B, newPage);
        }
        rule(2);
        c.y += 2;
        c.r -= 2;
    }
    if (items_.isEmpty())
        return;
    // With 44 points left the heading moves to a new page; with 45 it stays.
    if (c.r < 45)
        newPage();
    drawText(pass, QRectF(L, c.y, W, 15), QStringLiteral("Items"), boldFont_, centred);
    c.y += 15;
    rule(1.5);
    c.r -= 15;
    for (const Item &item : std::as_const(items_)) {
        if (item.element) {
            rule(0.5);
            if (c.r < 45)
                newPage();
            drawText(pass, QRectF(L, c.y, W, 15), item.element->title(), boldFont_,
                     Qt::AlignLeft | Qt::AlignTop);
            c.y += 15;
            c.r -= 15;
            const QString description = item.element->description().trimmed();
            if (!description.isEmpty())
                flowText(pass, c, description, font_, L, W, 2, Qt::black, B, newPage);
            // A heading item has no entry, so the code below, which reads the entry, must not be
            // reached for it.
            continue;
        }
        // Only the entry's own line has to fit here; its notes get newPage and may run on to the
        // next page.
        if (c.r < 15)
            newPage();
        drawText(pass, QRectF(L + indent_, c.y, W - indent_, 15), lineForEntry(*item.entry), font_,
                 Qt::AlignLeft | Qt::AlignTop);
        c.y += 15;
        c.r -= 15;
        const QString notes = item.entry->notes().trimmed();
        if (!notes.isEmpty())
            flowText(pass, c, notes, font_, L + indent_, W - indent_, 2, Qt::black, B, newPage);
    }
}

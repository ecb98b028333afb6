#pragma once

#include "platform/data/Record.h"
#include "reports/ReportHeaderFooterPieces.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class Character;
class Department;
class Element;
class Note;
class Production;
class StripDepartmentElement;

// The element breakdown of one character or one department, in two sections. "Notes": the character's public
// notes, or the notes written on the department's breakdown of single scenes (those this user may read),
// each prefixed with its scene. "Items": for a character each element it carries, as a heading with its
// description, followed by one line per scene and department that lists it for the character, 20 points
// in, each with the entry's notes; for a department one line per entry of an element on its breakdowns,
// prefixed with its scene, with the entry's notes.
//
// Counting and drawing walk the same layout with one page budget (the paper height less the margins, the
// header and 20 points), so the page count, the view's height and the footers always match the pages drawn.
// A text taller than a page continues on the next, split at a line.
class ReportElementBreakdown : public ReportHeaderFooterPieces {
public:
    // One entry of the Items section: an element's heading (element set) or a breakdown entry.
    struct Item {
        std::shared_ptr<Element> element;
        std::shared_ptr<StripDepartmentElement> entry;
    };

    // initWithProduction:character:printInfo:
    ReportElementBreakdown(std::shared_ptr<Production> production, std::shared_ptr<Character> character,
                           const PrintInfo &printInfo);
    // initWithProduction:department:printInfo:
    // Reads the department's notes and entries, sorted, and holds them until the report goes.
    ReportElementBreakdown(std::shared_ptr<Production> production, std::shared_ptr<Department> department,
                           const PrintInfo &printInfo);
    ~ReportElementBreakdown() override;

    std::shared_ptr<Department> department() const { return department_; }
    std::shared_ptr<Character> character() const { return character_; }
    const RecordList<Note> &notes() const { return notes_; }
    const QList<Item> &items() const { return items_; }
    int indent() const { return indent_; }

    // The room for the body of a page.
    qreal pageBudget() const;

    // The text a note prints: the trimmed note (character form), or "Sc. %@ - %@" (scene number, trimmed
    // note), in an episodic production "%@ - Sc. %@ - %@" (episode number first); "" when the trimmed note
    // is empty.
    QString textForNote(const Note &note);
    // An entry's line: "Sc. %@" (department form) or "Sc. %@ - %@" with the department's title (character
    // form), in an episodic production with the episode number first. A record that cannot be found leaves
    // its part blank.
    QString lineForEntry(const StripDepartmentElement &entry);

protected:
    // initWithProduction:printInfo: the common part: no title, nothing listed.
    ReportElementBreakdown(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    void layout(ReportLayoutPass &pass) override;

private:
    // The scene number and, in an episodic production, the episode number of a strip department's scene.
    void sceneOfStripDepartment(const QString &stripDepartmentUUID, QString *sceneNumber,
                                QString *episodeNumber);

    std::shared_ptr<Department> department_;
    std::shared_ptr<Character> character_;
    QFont font_;
    QFont boldFont_;
    // Left indent of entry lines and their notes.
    int indent_ = 0;
    RecordList<Note> notes_;
    RecordList<StripDepartmentElement> entries_;
    QList<Item> items_;
};

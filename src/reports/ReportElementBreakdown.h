#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QColor>
#include <QString>

#include <memory>

class Department;
class Note;
class Production;
class StripDepartmentElement;

// The element breakdown of one department: a "Notes" section with the notes written on the department's
// breakdown of single scenes, each prefixed with its scene, then an "Items" section with one line per entry
// of an element on the department's breakdowns, prefixed with its scene, with the entry's notes below it.
// Every page has the breakdown reports' header (date, production title and subtitle, report title, a heavy
// rule) and footer (the user's contact line, the status logo, "Page %d of %ld").
//
// Counting and drawing walk the same layout with one page budget (the paper height less the margins, the
// header and 20 points), so the page count, the view's height and the footers always match the pages drawn.
class ReportElementBreakdown : public ReportPageFrame {
public:
    // initWithProduction:department:printInfo:
    // Reads the department's notes and entries, sorted, and holds them until the report goes.
    ReportElementBreakdown(std::shared_ptr<Production> production, std::shared_ptr<Department> department,
                           const PrintInfo &printInfo);
    ~ReportElementBreakdown() override;

    QString reportTitle() const { return reportTitle_; }
    std::shared_ptr<Department> department() const { return department_; }
    const RecordList<Note> &notes() const { return notes_; }
    const RecordList<StripDepartmentElement> &items() const { return items_; }

    // The header's height: 20 without a production, 55 with a subtitle, else 40.
    int totalHeaderHeight() const;
    // The room for the body of a page.
    qreal pageBudget() const;

    // The text a note prints: "Sc. %@ - %@" (scene number, trimmed note), in an episodic production
    // "%@ - Sc. %@ - %@" (episode number first); "" when the trimmed note is empty.
    QString textForNote(const Note &note);
    // An entry's line: "Sc. %@", in an episodic production "%@ - Sc. %@". A scene or episode that cannot be
    // found leaves its number blank.
    QString lineForEntry(const StripDepartmentElement &entry);

    // addHeaderForPage:inRect: (page from 0)
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    // addFooterForPage:inRect: (page from 0)
    void addFooterForPage(ReportLayoutPass &pass, int page);
    // drawHorizontalLineAt:inDirtyRect:lineWidth:
    void drawHorizontalLineAt(ReportLayoutPass &pass, qreal y, qreal lineWidth);

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // The scene number and, in an episodic production, the episode number of a strip department's scene.
    void sceneOfStripDepartment(const QString &stripDepartmentUUID, QString *sceneNumber,
                                QString *episodeNumber);
    // The height of `text` in the report's font laid out at `width`.
    qreal heightOf(const QString &text, qreal width) const;
    void drawWrapped(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QColor &color);

    std::shared_ptr<Department> department_;
    QString reportTitle_;
    QFont font_;
    QFont boldFont_;
    // Left indent of entry lines and their notes.
    int indent_ = 0;
    RecordList<Note> notes_;
    RecordList<StripDepartmentElement> items_;
};

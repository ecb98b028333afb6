#pragma once

// What the pieces of the lined script page share while they lay out one paper page: the camera lines
// gathered for the page, its margin notes, and the page being laid out. Only the page's own sources include
// it.

#include "platform/data/production/ProductionLining.h"
#include "reports/ReportScriptPage.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class ActionNote;
class DialogChange;
class QPainter;

// The script's text is set in Courier 11 on 11-point lines.
constexpr qreal kScriptLine = 11;

// Writes `text` at the top left of `box`, unclipped, in the painter's font: a text of one line at its
// baseline, one ascent under the box's top, as laying it out in the box would place it; any other as laid
// out in the box.
void drawTextAtTopLeft(QPainter &painter, const QRectF &box, const QString &text);

// One drawn piece of a camera line as the page reads it: a part of a coverage record, with the record's
// scene. It reads the part where the record holds it, so gathering a page copies none of its texts; the
// page holds the records (coverage_) and its pieces (lineParts_) while it lives.
struct ReportScriptPage::LinePart {
    const SceneCoverage *record = nullptr;
    qsizetype index = 0; // in record->cameraLineParts

    const CoveragePart &drawn() const { return record->cameraLineParts.at(index); }
    const QString &sceneUUID() const { return record->sceneUUID; }
    const QString &scriptPartUUIDStart() const { return drawn().scriptPartUUIDStart; }
    double scriptPartPercentage() const { return drawn().scriptPartPercentage; }
    qint64 lineType() const { return drawn().lineType; }
    qint64 takeNumber() const { return drawn().takeNumber; }
    const QString &extendedFromSceneUUID() const { return drawn().extendedFromSceneUUID; }
    const QString &extendedIntoSceneUUID() const { return drawn().extendedIntoSceneUUID; }
    const QString &linkScriptPartUUID() const { return drawn().linkScriptPartUUID; }
    qint64 linkAtX() const { return drawn().linkAtX; }
    qint64 linkAtY() const { return drawn().linkAtY; }
};

// One camera line as the page prints it: its parts in the page's scenes, in line order, with what its
// heading and colour need.
struct ReportScriptPage::Line {
    QString cameraLineUUID;
    QList<const LinePart *> parts; // in lineParts_
    QString slate;
    QString shotLookDescription;
    QString cameraTypeUUID;
    QString cameraTypeDescription;
    QString cameraTypeColor;
    QString lineColor; // the camera's own colour, empty when its type's applies
    qint64 takeNumber = 0;
    qint64 zone = 0;
    bool isWildTrack = false;
};

// One action note or dialogue change gathered for the margin.
struct ReportScriptPage::Note {
    std::shared_ptr<ActionNote> actionNote;
    std::shared_ptr<DialogChange> dialogChange;
    QString uuid;
    int part = 0; // index in allParts_
    QString slatesTakes;
    QString text;
    QColor color;
};

// A camera line's values on the paper page being laid out.
struct ReportScriptPage::LineOnPage {
    int line = 0; // index in lines_
    qint64 zone = 0;
    qint64 top = -1;
    qint64 bottom = 10000;
    bool startsBeforeThisPage = false;
    int firstPartOnPage = -1; // index in the line's parts
    bool addedToReport = false;
    int slot = -1;
    float lineAt = 0;
    float startY = 0;
    bool slateDrawn = false;
    QList<QRectF> startMarks; // where the line's start marks are drawn on the page
    QList<QRectF> ink;        // where its runs and the marks at their ends are drawn
};

// The paper page being laid out.
struct ReportScriptPage::PageContext {
    int page = 0;
    qreal top = 0; // p x H
    QList<Placed> placed;
    QHash<int, QRectF> rects; // part index -> its rectangle on this page
    int firstIndex = -1;      // index in allParts_ of the page's first placed part
    int lastIndex = -1;
    PaperPage *record = nullptr;
    // Where the action notes' boxes end on the right: left of the lines drawn beside the text.
    qreal noteColumnRight = 108;
    // Whether the page's margins take action notes and dialogue changes, drawn after the headings.
    bool notesShown = false;
    bool changesShown = false;

    bool onPage(int index) const
    {
        return index >= firstIndex && index <= lastIndex && rects.contains(index);
    }
    QRectF rect(int index) const { return rects.value(index); }
};

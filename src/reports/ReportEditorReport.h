#pragma once

#include "reports/ReportPageFrame.h"

#include <QList>
#include <memory>

// The report to the editor of one episode, in six sections: the editor notes of the current scenes, the
// scenes added and the scenes cut while shooting with their days, the wild tracks, the scenes still owed with
// their owe notes, and the wish-list scenes. Every text wraps in its cell and its row grows; a row taller
// than a page goes on over the next, split at a line.
class ReportEditorReport : public ReportPageFrame {
public:
    // initWithProduction:printInfo:forEpisodeUUID:
    ReportEditorReport(std::shared_ptr<Production> production, const PrintInfo &printInfo,
                       const QString &episodeUUID);
    ~ReportEditorReport() override;

    // One piece of a row: text at x (from the left margin), of a width, aligned as given.
    struct Cell {
        qreal x = 0;
        qreal width = 0;
        QString text;
        int alignment = Qt::AlignLeft;
        bool bold = false;
    };
    // A section heading (with the room its first rows need), its column headings, or a row.
    struct Item {
        enum Kind { Section, Headings, Row } kind = Row;
        qreal roomNeeded = 0;
        bool firstSection = false;
        QList<Cell> cells;
    };
    const QList<Item> &items() const { return items_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    void gather(const QString &episodeUUID);
    qreal budget() const;

    QList<Item> items_;
};

#pragma once

#include "reports/ReportPageFrame.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// One row of a layout-driven report as plain values: each field of the layout with its frame in the row (y
// down), its label and value texts with their frames inside the field and their fonts, and the marks the
// row's fill sets. Built and filled per printed row by CompleteClipReportUtilities; drawn by BaseReport.
struct ReportLayoutRowField {
    qint64 fieldType = 0;
    QRectF frame;
    QString label;
    QRectF labelFrame;
    QFont labelFont;
    QString value;
    QRectF valueFrame;
    QFont valueFont;
    qint64 textAlignment = 0;
    bool startsNewSection = false;
    bool leaveBlankIfSameAsPrevious = false;
    bool leftBlankIntentionally = false;
    bool drawCircle = false;
    bool drawBox = false;
    bool multiLine = false;
    // A circled value too long for one line at the smallest size: its lines inside the circle, placed from
    // the top left of the value's frame; the field is as deep as they need.
    std::optional<ReportPageFrame::RollCell> wrappedInCircle;
    // The value's colour (breakdown values in the scene-heading colour); invalid: black.
    QColor valueColor;
    // A breakdown field's notes, or its departments each followed by their elements and notes, as texts.
    QStringList items;
    float lineDrawnAtX = 0;
    QString columnHeader;

    // The field of a take layout as its chip would show it at `frame` (the vocabulary's look and flags).
    static ReportLayoutRowField completeClipField(qint64 type, const QRectF &frame);
    // The same for a breakdown layout.
    static ReportLayoutRowField breakdownField(qint64 type, const QRectF &frame);
    Qt::Alignment qtAlignment() const;
};

struct ReportLayoutRow {
    QList<ReportLayoutRowField> fields;
    QRectF frame;
    qreal height() const { return frame.height(); }
    // The fields in reading order (top row first, then left to right).
    QList<const ReportLayoutRowField *> sortedByYX() const;
};

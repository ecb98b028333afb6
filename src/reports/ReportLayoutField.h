#pragma once

#include "platform/util/ViewResponder.h"
#include "reports/ReportFieldVocabulary.h"

#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <QLabel>

// The drag and release notifications of layout field chips. The canvas a chip was dropped on or released
// from travels in the user info under this key (a QObject pointer), so a designer reacts to its own canvas.
inline const QString KorvaneReportLayoutCanvasKey = QStringLiteral("KorvaneReportLayoutCanvas");

// Text alignment codes as layouts store them.
enum ReportFieldAlignment : qint64 {
    ReportFieldAlignLeft = 0,
    ReportFieldAlignCentre = 1,
    ReportFieldAlignRight = 2
};

// A field chip of a report layout: in the designer's palette (allowDrag: a press starts a drag of the
// field), on its canvas (moved and widened with the mouse) or, locked, as the picture of one value. The two
// vocabularies are its subclasses, ReportCompleteClipField (take fields) and ReportBreakdownField.
class ReportLayoutField : public ViewResponder {
    Q_OBJECT
public:
    // init / initWithFrame: (a chip made with a frame draws no border)
    explicit ReportLayoutField(QWidget *parent = nullptr);
    ReportLayoutField(const QRect &frame, QWidget *parent = nullptr);

    // The vocabulary entry of a type, and the drag's prefix ("KorvaneReportCompleteClipField").
    virtual const ReportFieldLook &lookForType(qint64 type) const = 0;
    virtual QString pasteboardPrefix() const = 0;
    // The largest type of the vocabulary.
    virtual qint64 vocabularySize() const = 0;

    qint64 fieldType() const { return fieldType_; }
    // Stores the type and builds the chip's look, sizes, permissions and flags from the vocabulary.
    void setFieldType(qint64 type);

    bool allowDrag() const { return allowDrag_; }
    void setAllowDrag(bool allow) { allowDrag_ = allow; }
    bool boldFont() const { return boldFont_; }
    void setBoldFont(bool bold) { boldFont_ = bold; }
    bool drawBorder() const { return drawBorder_; }
    void setDrawBorder(bool draw) { drawBorder_ = draw; }
    bool locked() const { return locked_; }
    // Locking also stops dragging, moving and resizing; unlocking restores none of them.
    void setLocked(bool locked);
    qint64 textAlignment() const { return textAlignment_; }
    void setTextAlignment(qint64 alignment);
    // As a Qt alignment (vertically centred).
    Qt::Alignment qtAlignment() const;
    bool startsNewSection() const { return startsNewSection_; }
    void setStartsNewSection(bool starts) { startsNewSection_ = starts; }
    bool designPlaceholderField() const { return designPlaceholderField_; }
    void setDesignPlaceholderField(bool placeholder) { designPlaceholderField_ = placeholder; }
    bool leaveBlankIfSameAsPrevious() const { return leaveBlankIfSame_; }
    void setLeaveBlankIfSameAsPrevious(bool leave) { leaveBlankIfSame_ = leave; }
    float lineDrawnAtX() const { return lineDrawnAtX_; }
    void setLineDrawnAtX(float x) { lineDrawnAtX_ = x; }

    QLabel *textField() const { return textField_; }
    QLabel *label() const { return label_; }
    QLabel *img() const { return img_; }

    // The localised heading of the type's column; "" for a type without one.
    QString columnHeaderForField() const;

    // Where the last press of a palette chip was, in its own coordinates.
    QPointF mouseDownPoint() const { return mouseDownPoint_; }
    // The drag's text: "<prefix>:%ld:%f:%f" of the type and the press point.
    QString pasteboardString() const;

    // sortByFieldType: ascending type (never equal); sortByYX: top row first, then left to right.
    static bool sortByFieldType(const ReportLayoutField *a, const ReportLayoutField *b);
    static bool sortByYX(const ReportLayoutField *a, const ReportLayoutField *b);

protected:
    void mouseDown(QMouseEvent *event) override;
    void mouseUp(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 fieldType_ = 0;
    bool allowDrag_ = false;
    bool boldFont_ = false;
    bool drawBorder_ = true;
    bool locked_ = false;
    qint64 textAlignment_ = ReportFieldAlignLeft;
    bool startsNewSection_ = false;
    bool designPlaceholderField_ = false;
    bool leaveBlankIfSame_ = false;
    float lineDrawnAtX_ = 0;
    bool borderShown_ = false;
    QPointer<QLabel> textField_;
    QPointer<QLabel> label_;
    QPointer<QLabel> img_;
    QPointF mouseDownPoint_;
};

#pragma once

// The full script's page column on white. It paints the script's fields (each a text in its box, wrapped,
// in Courier 12), the grey page-break bars and the page numbers in both margins itself, so that a long
// script is not thousands of widgets. A field becomes a selectable label of its own the first time the mouse
// comes over it or presses in it, so its text is selected and copied as from any label; the label then
// stands in the field's place.

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;

class FullScriptPageView : public QWidget {
public:
    // A text of the script in its box.
    struct Field {
        QRect rect;
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
        // painted over what lies under it (the right column of side-by-side dialogue)
        bool filled = false;
    };

    FullScriptPageView();

    void addField(const Field &field);
    const QList<Field> &fields() const { return fields_; }
    // The label that stands in the field's place, once the mouse has come to it; else nullptr.
    QLabel *labelOfField(qsizetype index) const { return labels_.value(index); }

    // A bar across the page, 12 high, at y.
    void addPageBreak(int y) { pageBreaks_.append(y); }
    // The page's number at y, in the left margin and against the right one.
    void addPageNumber(int y, const QString &number) { pageNumbers_.append({y, number}); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The field under the point, made a label if it is not one yet; nullptr where there is no field.
    QLabel *labelAt(const QPoint &point);
    // A press or double click in a field goes to its label (made if need be); false outside every field.
    bool pressInField(QMouseEvent *event);
    // Hands a press, drag or release the page received on to the label it began in.
    void forward(QMouseEvent *event, QLabel *label);

    QList<Field> fields_;
    QList<QLabel *> labels_; // beside fields_, nullptr until made
    QList<int> pageBreaks_;
    QList<std::pair<int, QString>> pageNumbers_;
    QLabel *pressed_ = nullptr; // the label a press on the page went to, until its release
};

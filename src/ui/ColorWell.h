#pragma once

// A colour well: a small button filled with its colour. A click opens the colour panel (through the modal
// runner); a colour chosen there becomes the well's and is announced by colorPicked.

#include <QColor>
#include <QPushButton>

class ColorWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    // Shows the colour; an invalid colour shows an empty well.
    void setColor(const QColor &color);
    // Opens the colour panel on the well's colour; true when a colour was chosen.
    bool pickColor();

Q_SIGNALS:
    void colorPicked(const QColor &color);

private:
    QColor color_;
};

#pragma once

// The colour well of a camera's line colour, as the camera settings window and the take editor show it: the
// camera's own colour, else its body's. Picking a colour stores it on the camera at once.

#include "ui/ColorWell.h"

#include <memory>

class Camera;
class Production;

class CameraLineColorWell : public ColorWell {
    Q_OBJECT
public:
    explicit CameraLineColorWell(QWidget *parent = nullptr);

    // The colour string a camera's lines are shown in: its own lineColor, else its body's ("" when neither
    // has one).
    static QString lineColorForCamera(Production &production, const Camera &camera);

    // Shows the camera's colour; a null camera shows none.
    void setCamera(std::shared_ptr<Production> production, std::shared_ptr<Camera> camera);

    // lineColorChanged: the camera's lineColor becomes the colour's string, and the camera is saved.
    void lineColorChanged(const QColor &color);

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<Camera> camera_;
};

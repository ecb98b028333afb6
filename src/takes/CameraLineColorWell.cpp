/*
 * Shows and edits one camera's line colour: a picked colour ends in lineColorChanged, which puts
 * it on the camera, saves the camera and only then sets the well. The well is disabled while no
 * camera is set, and a camera without a colour string of its own shows its type's.
 */
#include "takes/CameraLineColorWell.h"

#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"

CameraLineColorWell::CameraLineColorWell(QWidget *parent) : ColorWell(parent)
{
    setObjectName(QStringLiteral("clrLineColor"));
    connect(this, &QPushButton::clicked, this, [this] {
        if (camera_)
            pickColor();
    });
    connect(this, &ColorWell::colorPicked, this, [this](const QColor &color) {
        Alerts::guarded(QStringLiteral("Camera Line Colour, lineColorChanged:"),
                        [&] { lineColorChanged(color); });
    });
}

QString CameraLineColorWell::lineColorForCamera(Production &production, const Camera &camera)
{
    if (!camera.lineColor().isEmpty())
        return camera.lineColor();
    const auto type = production.getCameraTypeForUUID(camera.cameraTypeUUID());
    return type ? type->lineColor() : QString();
}

void CameraLineColorWell::setCamera(std::shared_ptr<Production> production, std::shared_ptr<Camera> camera)
{
    production_ = std::move(production);
    camera_ = std::move(camera);
    setEnabled(camera_ != nullptr);
    setColor(camera_ && production_ ? colorFromColorString(lineColorForCamera(*production_, *camera_))
                                    : QColor());
}

void CameraLineColorWell::lineColorChanged(const QColor &color)
{
    if (!camera_ || !color.isValid())
        return;
    const QString before = camera_->lineColor();
    camera_->setLineColor(stringFromColor(color));
    // A failed save puts the old string back, so the camera in memory keeps no unsaved colour, and
    // rethrows for Alerts::guarded in the constructor to deal with; setColor is then not reached.
    try {
        camera_->save();
    } catch (...) {
        camera_->setLineColor(before);
        throw;
    }
    setColor(color);
}

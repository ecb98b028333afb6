#include "takes/CameraLineColorWell.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"

#include <QColorDialog>

CameraLineColorWell::CameraLineColorWell(QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("clrLineColor"));
    setFixedSize(44, 22);
    showColor({});
    connect(this, &QPushButton::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("Camera Line Colour, lineColorChanged:"), [this] { pickColor(); });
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
    showColor(camera_ && production_ ? colorFromColorString(lineColorForCamera(*production_, *camera_))
                                     : QColor());
}

void CameraLineColorWell::lineColorChanged(const QColor &color)
{
    if (!camera_ || !color.isValid())
        return;
    const QString before = camera_->lineColor();
    camera_->setLineColor(stringFromColor(color));
    try {
        camera_->save();
    } catch (...) {
        camera_->setLineColor(before);
        throw;
    }
    showColor(color);
}

void CameraLineColorWell::pickColor()
{
    if (!camera_)
        return;
    QColorDialog panel(color_, window());
    ModalRequest request;
    request.name = objectName();
    request.title = localized(QStringLiteral("Colors"));
    request.widget = &panel;
    if (ModalRunner::current().runModal(&panel, request) == QDialog::Accepted)
        lineColorChanged(panel.currentColor());
}

void CameraLineColorWell::showColor(const QColor &color)
{
    color_ = color;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #888;")
                      .arg(color.isValid() ? color.name() : QStringLiteral("transparent")));
}

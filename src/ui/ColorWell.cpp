#include "ui/ColorWell.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QColorDialog>

ColorWell::ColorWell(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(44, 22);
    // A well is never a dialog's default button: Return in a field of its window ends the entry there.
    setAutoDefault(false);
    setColor({});
}

void ColorWell::setColor(const QColor &color)
{
    color_ = color;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #888;")
                      .arg(color.isValid() ? color.name() : QStringLiteral("transparent")));
}

bool ColorWell::pickColor()
{
    QColorDialog panel(color_, window());
    ModalRequest request;
    request.name = objectName();
    request.title = localized(QStringLiteral("Colors"));
    request.widget = &panel;
    if (ModalRunner::current().runModal(&panel, request) != QDialog::Accepted ||
        !panel.currentColor().isValid())
        return false;
    Q_EMIT colorPicked(panel.currentColor());
    return true;
}

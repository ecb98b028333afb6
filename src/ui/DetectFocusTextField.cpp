/*
 * Switches the text to the normal script colour on gaining focus, if the field can be edited.
 */
#include "ui/DetectFocusTextField.h"

#include "platform/appkit/NamedColors.h"

DetectFocusTextField::DetectFocusTextField(QWidget *parent) : QLineEdit(parent) {}

QColor DetectFocusTextField::textColor() const
{
    return palette().color(QPalette::Text);
}

void DetectFocusTextField::setTextColor(const QColor &color)
{
    // Changes a copy of the palette, so the other colour roles keep their values.
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void DetectFocusTextField::focusInEvent(QFocusEvent *event)
{
    if (!isReadOnly() && isEnabled())
        setTextColor(namedColor(scriptNormalTextColor));
    QLineEdit::focusInEvent(event);
}

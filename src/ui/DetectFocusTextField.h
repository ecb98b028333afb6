#pragma once

#include <QLineEdit>

// A text field that goes back to the normal script text colour (the named colour "scriptNormalTextColor")
// when editing begins, so a field shown in a marking colour is edited in the plain one. Taking the focus
// without being edited (a read-only or disabled field) and losing it leave the colour alone.
class DetectFocusTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit DetectFocusTextField(QWidget *parent = nullptr);

    QColor textColor() const;
    void setTextColor(const QColor &color);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

#pragma once

#include <QBasicTimer>
#include <QLineEdit>

// A text field whose insertion point is always black, whatever colour its text has.
class CursorColorTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit CursorColorTextField(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void restartBlink();

    QBasicTimer blink_;
    bool caretShown_ = false;
    bool editing_ = false;
};

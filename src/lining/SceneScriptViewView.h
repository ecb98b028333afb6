#pragma once

#include <QPointer>
#include <QWidget>

class SceneScriptViewController;

// The view of a scene script view: y grows downwards; presses and drags on it (outside its text views) go on
// to its controller.
class SceneScriptViewView : public QWidget {
    Q_OBJECT
public:
    explicit SceneScriptViewView(SceneScriptViewController *controller, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointer<SceneScriptViewController> controller_;
};

#pragma once

#include <QWidget>

// A plain container that stacks script text views (y grows downwards); it draws nothing itself.
class SceneScriptView : public QWidget {
    Q_OBJECT
public:
    explicit SceneScriptView(QWidget *parent = nullptr);
};

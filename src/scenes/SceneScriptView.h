#pragma once

#include <QWidget>

// A plain container that stacks script text views (y grows downwards). It draws nothing but its background,
// and only when it is told to fill it: its text views, whose own backgrounds are clear, show it through.
class SceneScriptView : public QWidget {
    Q_OBJECT
public:
    explicit SceneScriptView(QWidget *parent = nullptr);
};

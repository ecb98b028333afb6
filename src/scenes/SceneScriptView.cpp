/*
 * Passes the parent to QWidget and adds no behaviour.
 */
#include "scenes/SceneScriptView.h"

SceneScriptView::SceneScriptView(QWidget *parent) : QWidget(parent) {}

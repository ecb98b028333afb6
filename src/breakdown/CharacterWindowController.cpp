/*
 * Builds a window around a single character controller, which fills it edge to edge, and tidies
 * that controller up when the window closes.
 */
#include "breakdown/CharacterWindowController.h"

#include "breakdown/CharacterViewController.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"

#include <QVBoxLayout>

// The content exists from construction on, before any window is loaded, and is deleted with this
// object as its QObject child.
CharacterWindowController::CharacterWindowController(QObject *parent)
    : WindowController(QStringLiteral("characterWindowController"), parent),
      content_(new CharacterViewController(this))
{
}

QWidget *CharacterWindowController::loadWindow()
{
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("CharacterWindowController"));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    window->setPalette(palette);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    // Read after view(), so a title set while the view loads is included.
    window->setWindowTitle(content_->windowTitle());
    window->resize(720, 640);
    return window;
}

void CharacterWindowController::windowWillClose()
{
    content_->cleanHouse();
    NotificationCenter::defaultCenter().removeObserver(content_);
}

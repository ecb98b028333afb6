/*
 * Builds the window around the characters list and ties the list to the window's life. The
 * constructor creates the content controller, loadWindow places its view and hands it the
 * document, and windowWillClose stops its notifications and has it give the listed characters
 * back.
 */
#include "breakdown/CharactersWindowController.h"

#include "breakdown/CharactersViewController.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "ui/ProductionDocument.h"

#include <QFileInfo>
#include <QVBoxLayout>

CharactersWindowController::CharactersWindowController(QObject *parent)
    : WindowController(QStringLiteral("charactersWindowController"), parent),
      content_(new CharactersViewController(this))
{
}

QWidget *CharactersWindowController::loadWindow()
{
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("CharactersWindowController"));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    window->setPalette(palette);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    if (auto *doc = dynamic_cast<ProductionDocument *>(document())) {
        content_->setDocument(doc);
        // completeBaseName drops only the last suffix, so a file called Pilot.v2.abc gives the
        // title "Pilot.v2 - Characters".
        window->setWindowTitle(
            QStringLiteral("%1 - Characters").arg(QFileInfo(doc->fileURL()).completeBaseName()));
    } else {
        window->setWindowTitle(tr("Characters"));
    }
    window->resize(560, 640);
    return window;
}

void CharactersWindowController::windowWillClose()
{
    NotificationCenter::defaultCenter().removeObserver(content_);
    content_->cleanHouse();
}

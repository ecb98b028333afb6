#include "lists/LookupListRegistry.h"

#include "app/Document.h"
#include "lists/LookupListViewController.h"
#include "lists/LookupListWindowController.h"
#include "platform/appkit/ModalRunner.h"

#include <QDialog>
#include <QFileInfo>

namespace LookupListRegistry {

const LookupListDeclaration *declaration(const QString &storyboard, const QString &identifier)
{
    for (const LookupListDeclaration *d : LookupLists::all())
        if (d->storyboard == storyboard && d->identifier == identifier)
            return d;
    return nullptr;
}

Factory factory(const QString &storyboard, const QString &identifier)
{
    const LookupListDeclaration *d = declaration(storyboard, identifier);
    if (!d)
        return {};
    return [d] { return new LookupListWindowController(*d); };
}

LookupListWindowController *openProductionList(Document *document, const QString &storyboard,
                                               const QString &identifier)
{
    const LookupListDeclaration *d = declaration(storyboard, identifier);
    if (!d || !document)
        return nullptr;
    if (auto *open = document->windowControllerOfType<LookupListWindowController>(
            [d](LookupListWindowController *c) { return &c->declaration() == d; })) {
        open->showWindow();
        return open;
    }
    LookupListWindowController *controller = factory(storyboard, identifier)();
    document->addWindowController(controller);
    controller->window()->setWindowTitle(
        controller->windowTitleForDocumentDisplayName(QFileInfo(document->fileURL()).completeBaseName()));
    controller->contentViewController()->setManagingMaster(false);
    controller->showWindow();
    controller->contentViewController()->refreshView();
    return controller;
}

void runMasterList(const QString &storyboard, const QString &identifier)
{
    const Factory make = factory(storyboard, identifier);
    if (!make)
        return;
    LookupListWindowController *controller = make();
    controller->contentViewController()->setManagingMaster(true);
    controller->contentViewController()->refreshView();
    auto *dialog = qobject_cast<QDialog *>(controller->window());
    ModalRequest request;
    request.name = controller->declaration().windowControllerName;
    request.title = dialog->windowTitle();
    request.widget = dialog;
    controller->setRunningModally(true);
    ModalRunner::current().runModal(dialog, request);
    controller->setRunningModally(false);
    controller->close();
}

} // namespace LookupListRegistry

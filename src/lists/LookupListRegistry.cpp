/*
 * Turns a storyboard and identifier pair into a lookup list window, opened either for one document
 * or modally for the master list. Both routes find the list through declaration(), so an unknown
 * pair opens nothing. The managing-master flag on the content view controller tells the two uses
 * apart.
 */
#include "lists/LookupListRegistry.h"

#include "lists/LookupListViewController.h"
#include "lists/LookupListWindowController.h"
#include "platform/appkit/ModalRunner.h"
#include "ui/ProductionDocument.h"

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
    // The lambda keeps just the pointer, so the declaration must outlive the factory. Every call
    // makes a new controller.
    return [d] { return new LookupListWindowController(*d); };
}

LookupListWindowController *openProductionList(ProductionDocument *document, const QString &storyboard,
                                               const QString &identifier)
{
    const LookupListDeclaration *d = declaration(storyboard, identifier);
    if (!d || !document)
        return nullptr;
    // An open window matches by the address of its declaration, not by names, so the controller
    // must hand back the same object that LookupLists::all() lists.
    return document->bringForwardOrOpenMatching<LookupListWindowController>(
        [d](LookupListWindowController *c) { return &c->declaration() == d; },
        [&] {
            // The factory can't be empty here, because the same pair was found above.
            LookupListWindowController *controller = factory(storyboard, identifier)();
            controller->window()->setWindowTitle(controller->windowTitleForDocumentDisplayName(
                QFileInfo(document->fileURL()).completeBaseName()));
            controller->contentViewController()->setManagingMaster(false);
            return controller;
        },
        [](LookupListWindowController *controller) { controller->contentViewController()->refreshView(); });
}

void runMasterList(const QString &storyboard, const QString &identifier)
{
    const Factory make = factory(storyboard, identifier);
    if (!make)
        return;
    LookupListWindowController *controller = make();
    // Set ahead of refreshView(), so that the first fill already runs in master mode.
    controller->contentViewController()->setManagingMaster(true);
    controller->contentViewController()->refreshView();
    auto *dialog = qobject_cast<QDialog *>(controller->window());
    ModalRequest request;
    request.name = controller->declaration().windowControllerName;
    request.title = dialog->windowTitle();
    request.widget = dialog;
    // The flag is true just while runModal() runs, and is cleared before close().
    controller->setRunningModally(true);
    ModalRunner::current().runModal(dialog, request);
    controller->setRunningModally(false);
    controller->close();
}

} // namespace LookupListRegistry

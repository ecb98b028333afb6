#pragma once

#include "lists/LookupListDeclaration.h"

#include <QString>
#include <functional>

class ProductionDocument;
class LookupListWindowController;

// The list windows by the names the menus open them with: (storyboard, controller identifier) to a factory of
// the list's window controller ("ISOTypes", "iSOTypesWindowController" ...).
namespace LookupListRegistry {
using Factory = std::function<LookupListWindowController *()>;
// The factory of that pair; empty when no list has it.
Factory factory(const QString &storyboard, const QString &identifier);
// The declaration of that pair, or null.
const LookupListDeclaration *declaration(const QString &storyboard, const QString &identifier);

// Document.manageProject...: brings the document's open window of the list forward, or makes it, attaches it
// to the document in production mode, brings it forward and fills it. Returns the window controller.
LookupListWindowController *openProductionList(ProductionDocument *document, const QString &storyboard,
                                               const QString &identifier);
// AppController.manage...: makes the master list's window, attached to no document, fills it and runs it
// modally until it is asked to close.
void runMasterList(const QString &storyboard, const QString &identifier);
} // namespace LookupListRegistry

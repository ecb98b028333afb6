// The document's crew windows that open from its menus beside the crew and units windows (Document.cpp).

#include "app/Document.h"
#include "crew/DepartmentsViewController.h"

DepartmentsWindowController *Document::manageProjectDepartments(QObject *)
{
    // No element breakdown report exists yet: the window's report button stays hidden.
    return DepartmentsWindowController::openForDocument(this, currentProduction_, displayName(), nullptr);
}

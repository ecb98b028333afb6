#pragma once

#include "lists/LookupListDeclaration.h"
#include "platform/appkit/WindowController.h"

class LookupListViewController;
class QDialog;

// The window of every lookup list (ISOTypesWindowController, CameraTypesWindowController,
// DayNightsWindowController, CharacterTypesWindowController ...): its content is the list view controller.
// A production list is a window of its document; a master list runs modally and ends its run when it is asked
// to close.
class LookupListWindowController : public WindowController {
    Q_OBJECT
public:
    explicit LookupListWindowController(const LookupListDeclaration &declaration, QObject *parent = nullptr);

    // Its failures are named after the list it shows ("ISOTypesWindowController").
    QString guardName() const override { return declaration_.windowControllerName; }

    const LookupListDeclaration &declaration() const { return declaration_; }
    LookupListViewController *contentViewController() const { return content_; }

    // "%@ - %@" with the file name and the list's name (or the list's own form).
    QString windowTitleForDocumentDisplayName(const QString &baseFileName) const;

    // Whether the window runs modally now (the master list); its close then ends the run.
    void setRunningModally(bool modal) { runningModally_ = modal; }

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;
    void windowWillClose() override;

private:
    const LookupListDeclaration &declaration_;
    LookupListViewController *content_;
    bool runningModally_ = false;
};

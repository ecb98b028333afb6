#pragma once

class FileOwnerWindowController;

// Receives the file owner window's entries once they pass their checks; the delegate stores them, ends the
// modal session and closes the window.
class FileOwnerWindowDelegate {
public:
    virtual ~FileOwnerWindowDelegate() = default;
    virtual void fileOwnerWindowWantsUpdateUserDepartmentAndTitle(FileOwnerWindowController *controller) = 0;
};

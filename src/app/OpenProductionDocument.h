#pragma once

#include <QString>

// What the application delegate needs of an open production document: its file and a way to close it. A
// production document registers itself with the delegate (AppController::addDocument) while it is open.
class OpenProductionDocument {
public:
    virtual ~OpenProductionDocument() = default;
    // The path of the production file.
    virtual QString documentFilePath() const = 0;
    // Closes the document's main window, which closes the document.
    virtual void closeMainWindow() = 0;
};

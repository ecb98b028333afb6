/*
 * Opens the windows for a production's lookup lists, such as frame rates, camera types and film
 * stocks. Each menu action hands its document and two fixed names, a storyboard and a window
 * identifier, to one helper, which converts them and passes them to LookupListRegistry. No state
 * is kept here, and the sender is ignored.
 */
#include "app/Document.h"
#include "lists/LookupListRegistry.h"

// The production lookup lists: one window of each kind per document.

namespace {
// Both names are read as Latin-1, so they must be plain literals without characters outside that
// set.
void open(Document *document, const char *storyboard, const char *identifier)
{
    LookupListRegistry::openProductionList(document, QString::fromLatin1(storyboard),
                                           QString::fromLatin1(identifier));
}
} // namespace

void Document::manageProjectISOTypes(QObject *)
{
    open(this, "ISOTypes", "iSOTypesWindowController");
}

void Document::manageProjectFrameRates(QObject *)
{
    open(this, "FrameRateTypes", "frameRateTypesWindowController");
}

void Document::manageProjectShutterAngleTypes(QObject *)
{
    open(this, "ShutterAngleTypes", "shutterAngleTypesWindowController");
}

void Document::manageProjectFOrTStopTypes(QObject *)
{
    // The identifier is singular here while the storyboard is plural, so one name cannot be
    // derived from the other by rule.
    open(this, "FOrTStopTypes", "fOrTStopTypeWindowController");
}

void Document::manageProjectFilmStockTypes(QObject *)
{
    open(this, "FilmStockTypes", "filmStockTypesWindowController");
}

void Document::manageProjectColorTemperatureTypes(QObject *)
{
    open(this, "ColorTemperatureTypes", "colorTemperatureTypesWindowController");
}

void Document::manageProjectSelectTypes(QObject *)
{
    open(this, "SelectTypes", "selectTypesWindowController");
}

void Document::manageProjectCameraTypes(QObject *)
{
    open(this, "CameraTypes", "cameraTypesWindowController");
}

void Document::manageProjectCameraModeTypes(QObject *)
{
    open(this, "CameraModeTypes", "cameraModeTypesWindowController");
}

void Document::manageProjectShotLooTypes(QObject *)
{
    open(this, "ShotLookTypes", "shotLookTypesWindowController");
}

void Document::manageProjectIntExts(QObject *)
{
    open(this, "IntExts", "intExtsWindowController");
}

void Document::manageProjectDayNights(QObject *)
{
    open(this, "DayNights", "dayNightsWindowController");
}

void Document::manageProjectCharacterTypes(QObject *)
{
    open(this, "CharacterTypes", "characterTypesWindowController");
}

#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

class QPushButton;
class QTableWidget;
class Scene;

// A small modal list of scenes (number and heading) from which the user picks one. The caller's list is the
// picker's from then on: closing the window empties it, while the picked key stays readable.
class ScenePickerWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:scenesToPickFrom:
    ScenePickerWindowController(const QString &windowNibName, RecordList<Scene> &scenesToPickFrom);

    // Runs the picker through the modal runner: 1 when a scene was picked, 0 otherwise.
    int runModal();
    // The picked scene's UUID; empty until one is picked.
    QString selectedSceneUUID() const { return selectedSceneUUID_; }
    // Picks the selected row (the select button and a double click); with none selected the run goes on.
    void selectScene(QObject *sender);
    void cancel(QObject *sender);

    QTableWidget *lstScenes = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdSelect = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    void reloadTable();

    RecordList<Scene> &scenes_;
    QString selectedSceneUUID_;
};

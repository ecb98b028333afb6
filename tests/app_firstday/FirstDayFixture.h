#pragma once

// What a script supervisor's first day stands on: a fresh home with user defaults in a temp file, a running
// Korvane service on 127.0.0.1 with the blob storage emulator beside it, an internet probe site, a memory
// credential store, and the application delegate with the document controller as the app's main makes them.
// The test reaches every window the way a user does: menu items by their visible text, buttons by their
// outlets; the questions the app asks are answered by the scripted modal runner.

#include "support/BlobEmulator.h"
#include "support/LocalHttpServer.h"
#include "support/PdfText.h"
#include "support/ScriptedModalRunner.h"
#include "support/ServiceProcess.h"
#include "support/TempDir.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class AppController;
class QAbstractButton;
class QAction;
class QMenuBar;
class QPushButton;
class QWidget;

class FirstDayTest : public ::testing::Test {
protected:
    static inline const QByteArray cipherKey = QByteArrayLiteral("first-day tests cipher key setting");

    void SetUp() override;
    void TearDown() override;

    ScriptedModalRunner &modal() { return ScriptedModalRunner::instance(); }

    // The enabled menu item reached through `path` of visible texts ("Production", "Shoot Days..."), the
    // mnemonic ampersands left out; null when there is none.
    static QAction *menuItem(QMenuBar *bar, const QStringList &path);
    // Chooses that menu item of `window`'s menu bar with the mouse, menu by menu, as the user does; fails the
    // test when it is missing or disabled.
    static void choose(QWidget *window, const QStringList &path);
    // Clicks a button of `window` found by its outlet name; fails the test when it is missing, hidden or off.
    static void click(QWidget *window, const char *outlet);
    // Clicks that outlet of a controller; fails the test when it is missing, hidden or off.
    static void clickButton(QAbstractButton *button, const char *outlet);
    // The visible top-level window with that object name, shown within the time.
    static QWidget *waitForWindow(const QString &objectName, int timeoutMs = 10000);

    // Grabs the window from the X server and checks it is drawn: not a single colour. The picture is kept
    // in the build folder's screenshots/ as <name>.png.
    static QImage checkDrawn(QWidget *widget, const QString &name);
    // Runs the event loop until `done` or the time is up.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);

    // What the scripted runner was asked, one line each ("name | title | message").
    QString askedLines() const;
    // Reports > Full Facing and Lined Script... of `window`'s production, into a new folder of the temp
    // folder named so, the page set-up accepted: the PDF handed to the desktop, read back (invalid when none
    // was handed over).
    PdfText printFullLinedScript(QWidget *window, const QString &folderName);
    // Reports > Daily Progress Report... of the day the shoot-day window shows, printed to a file of that
    // name.
    PdfText printDailyProgressReport(QWidget *days, QWidget *menuWindow, const QString &fileName);

    TempDir temp;
    std::unique_ptr<BlobEmulator> blobs;
    std::unique_ptr<ServiceProcess> service;
    LocalHttpServer probeSite;
    std::unique_ptr<AppController> app;
    QByteArray oldHome;
};

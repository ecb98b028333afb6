#pragma once

// The eight colours of script notes and lines: first-shot and other action notes, the four kinds of dialogue
// change, wild-track camera lines and the scene headings of breakdown reports. Opened by the application
// delegate it edits the master settings, by a production document that production's. It runs modally and
// stores the wells as it closes, by Done or by its close button; a production tells the open lining views
// which group of colours changed.

#include "platform/appkit/WindowController.h"
#include "ui/ProductionDocument.h"

#include <QPointer>

// The colour of the scene headings in breakdown reports (the note and line colour keys are the lining's).
inline const QString KORVANEBreakdownSceneHeadingTextColor =
    QStringLiteral("KORVANEBreakdownSceneHeadingTextColor");

class AppServices;
class ColorWell;
class Production;
class QDialog;
class QLabel;
class QPushButton;

class ColorCodingWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit ColorCodingWindowController(const QString &windowNibName);
    // initWithWindowNibName:documentDelegate:
    ColorCodingWindowController(const QString &windowNibName, ProductionDocument *documentDelegate);
    // initWithWindowNibName:appDelegate:
    ColorCodingWindowController(const QString &windowNibName, AppServices *appDelegate);

    ProductionDocument *documentDelegate() const { return documentDelegate_; }
    AppServices *appController() const { return appController_; }
    QDialog *dialog();

    // Loads the eight wells from the settings.
    void applyColors();
    void done(QObject *sender);
    // Runs the window modally until it closes.
    int runModal();

    // The setting key of each well, color1 to color8.
    static const QStringList &settingKeys();

    ColorWell *color1 = nullptr;
    ColorWell *color2 = nullptr;
    ColorWell *color3 = nullptr;
    ColorWell *color4 = nullptr;
    ColorWell *color5 = nullptr;
    ColorWell *color6 = nullptr;
    ColorWell *color7 = nullptr;
    ColorWell *color8 = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    QList<ColorWell *> wells() const;
    QString settingValueForKey(const QString &key) const;
    void setSettingValueForKey(const QString &value, const QString &key);

    QPointer<ProductionDocument> documentDelegate_;
    AppServices *appController_ = nullptr;
    bool runningModally_ = false;
};

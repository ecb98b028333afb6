#pragma once

#include "platform/appkit/WindowController.h"

#include <QList>
#include <QPointer>
#include <QString>

class AppServices;
class Document;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

// The defaults the take logger uses for new takes: the take type of a regular take, of a pick-up, and the
// shutter angle. Opened by the application delegate it edits the master defaults (master UUIDs in the master
// database) and the user's own address of the metadata upload; opened by a production document, that
// production's (production UUIDs in its settings). It runs modally and stores the choices as it closes, by
// Done or by its close button.
class DefaultsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:appDelegate:
    DefaultsWindowController(const QString &windowNibName, AppServices *appDelegate);
    // initWithWindowNibName:documentDelegate:
    DefaultsWindowController(const QString &windowNibName, Document *documentDelegate);

    AppServices *appController() const { return appController_; }
    Document *documentDelegate() const { return documentDelegate_; }

    // Selects the stored defaults in the three combo boxes.
    void setComboBoxes();
    void done(QObject *sender);
    // Runs the window modally until it closes.
    int runModal();
    QDialog *dialog();

    // The combo boxes' data source: both take-type boxes show the take types, the third the shutter angles.
    int numberOfItemsInComboBox(QComboBox *comboBox) const;
    // comboBox:objectValueForItemAtIndex:
    QString comboBoxObjectValueForItemAtIndex(QComboBox *comboBox, int index) const;
    // comboBox:indexOfItemWithStringValue:
    // The first entry whose title equals the text exactly; -1 when none does.
    int comboBoxIndexOfItemWithStringValue(QComboBox *comboBox, const QString &text) const;

    QComboBox *cmbDefaultTakeType = nullptr;
    QComboBox *cmbPickupTakeType = nullptr;
    QComboBox *cmbDefaultShutterAngle = nullptr;
    // The metadata upload's address (the service's https address with the installation's access token): an
    // application setting, so only in the master defaults; null in a production's.
    QLineEdit *txtMetadataUploadURL = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    struct Entry {
        QString title;
        QString uuid;
    };
    const QList<Entry> &entriesOf(const QComboBox *comboBox) const;
    QString settingValueForKey(const QString &key) const;
    void setSettingValueForKey(const QString &value, const QString &key);
    // The entry the box shows: its text must be an entry's title (typed or chosen); -1 when it is none.
    int selectedIndex(QComboBox *comboBox) const;
    // Whether the upload address typed can be kept (empty, or an address the upload may use); when not, says
    // why in an alert.
    bool uploadUrlAccepted() const;

    AppServices *appController_ = nullptr;
    QPointer<Document> documentDelegate_;
    QList<Entry> takeTypes_;
    QList<Entry> shutterAngleTypes_;
    bool runningModally_ = false;
};

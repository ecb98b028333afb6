#pragma once

// The camera and sound rolls of a production: every camera roll, the current roll of each camera type, a
// roll added by hand for a camera type (its next number proposed), a camera type reloaded with its next
// roll, the sound roll reloaded, unused rolls deleted and roll numbers corrected in the list. A reloaded roll
// reaches the open shot windows for their next cut. No camera type ever holds one number twice, in any case
// of letters.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraType.h"

#include <QPointer>

#include <memory>
#include <optional>

class ProductionDocument;
class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class CameraReloadWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    CameraReloadWindowController(const QString &windowNibName, ProductionDocument *document,
                                 std::shared_ptr<Production> production);
    ~CameraReloadWindowController() override;

    QString guardName() const override { return QStringLiteral("Camera Reload"); }

    // ---- roll numbers ----
    // The roll after `current` of a camera type titled `typeTitle`: the title and the next number when the
    // roll names the type ("A12" gives "A13", "A009" "A10"), else the roll's letters and its next number
    // ("12" gives "13", "B7" "B8"). None for a roll without digits.
    static std::optional<QString> nextCameraRollNumber(const QString &current, const QString &typeTitle);
    // The number proposed for a new roll of the type from its current roll: the title and the next number
    // when the roll names the type, else the current number as it is.
    static QString proposedRollNumber(const QString &current, const QString &typeTitle);
    // The sound roll after `current`: its letters (digits removed at both ends) and the next number of its
    // number part (letters removed at both ends): "SR12" gives "SR13", "SR007" "SR8", "4A" "A5". None without
    // digits.
    static std::optional<QString> nextSoundRoll(const QString &current);

    const RecordList<CameraRoll> &cameraRolls() const { return cameraRolls_; }
    const RecordList<CameraRoll> &currentCameraRolls() const { return currentCameraRolls_; }
    // The roll of the selected row of the rolls list, or null.
    std::shared_ptr<CameraRoll> selectedCameraRoll() const;
    void refreshCurrentCameraRolls();

    // Actions.
    void addCameraRoll();
    void reloadCameraRoll();
    void reloadSoundRoll();
    void deleteCameraRoll();
    void done();
    void comboBoxSelectionDidChange();
    void controlTextDidEndEditing(QLineEdit *field);
    // A roll number corrected in the list: stored when no other roll of its type has it.
    void setRollNumberAtRow(int row, const QString &text);

    QTableView *lstCameraRolls = nullptr, *lstCurrentCameraRolls = nullptr;
    QLabel *lblCameraRolls = nullptr, *lblCurrentCameraRolls = nullptr, *lblCamera = nullptr,
           *lblRollNumber = nullptr, *lblSoundRoll = nullptr;
    QComboBox *cmbCamera = nullptr;
    QLineEdit *tfRollNumber = nullptr, *tfSoundRoll = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdReload = nullptr, *cmdReloadSoundRoll = nullptr,
                *cmdDeleteCameraRoll = nullptr, *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    void reloadTables();
    void refuse(const char *messageKey, const char *titleKey = "MESSAGE115TITLE");
    // The title of a camera type, "" for none.
    QString typeTitle(const QString &cameraTypeUUID) const;
    // Stores a new roll of the type; refuses (false) a number the type already has.
    std::shared_ptr<CameraRoll> insertRoll(const QString &number, const QString &cameraTypeUUID,
                                           const CameraRoll *like);
    void endEditing();

    QPointer<QObject> documentObject_;
    ProductionDocument *document_;
    std::shared_ptr<Production> production_;
    RecordList<CameraRoll> cameraRolls_;
    RecordList<CameraRoll> currentCameraRolls_;
    RecordList<CameraType> cameraTypes_;
    QStandardItemModel *rollsModel_ = nullptr;
    QStandardItemModel *currentModel_ = nullptr;
    bool filling_ = false;
};

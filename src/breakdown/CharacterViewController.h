/*
 * Declares the controller that shows and edits one character, with a shared set of fields that its
 * tab helpers also work on. The setters for the production, document and character list only store
 * what they get; setCharacterUUID is the call that puts a character on screen. Questions to the
 * user, the actor list and the merge picker answer later through the delegate overrides, so what
 * they need in the meantime is kept in private fields. CharacterWindowController creates the
 * controller, hosts its view and calls cleanHouse when the window closes.
 */
#pragma once

#include "breakdown/ActorsViewController.h"
#include "breakdown/SelectMergeCharacterViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "takes/AttachmentsViewController.h"
#include "ui/AlertViewController.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// Forward declarations are enough for types that appear here only behind pointers, references or
// smart pointers. Base classes need their full headers.
class Attachment;
class CharacterElementsTab;
class CharacterNotesTab;
class CharacterSceneElementsTab;
class CharacterScenesTab;
class Character;
class CharacterElementDepartment;
class CharacterInScene;
class CharacterType;
class Department;
class Element;
class Episode;
#include "ui/ProductionDocument.h"
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTableView;
class Scene;
class StripDepartment;
class StripDepartmentElement;

// One character of the production: its number, name, other names, gender, stand-in, actor, type and dialogue
// colour, saved as they are changed, and tabs with its scenes, the scene elements tied to it, its own
// elements, notes and attachments; it steps through the list it was opened from and merges the character
// into another.
class CharacterViewController : public ViewController,
                                public AlertViewControllerDelegate,
                                public ActorsViewSelectDelegate,
                                public SelectMergeCharacterViewDelegate {
    Q_OBJECT
public:
    // The QObject base has to stay first in the list of bases, as moc requires; the delegate
    // interfaces come after it.
    explicit CharacterViewController(QObject *parent = nullptr);
    // Has to be defined where the four tab classes are complete, because destroying their
    // unique_ptr members deletes objects that are only forward declared here.
    ~CharacterViewController() override;

    // CharacterWindowController returns the same text, so a change to one of them must be made in
    // both.
    QString guardName() const override { return QStringLiteral("Character Window"); }

    // Stores the pointer and nothing more, sharing ownership; a view already on screen is not
    // refreshed by this call.
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Production> production() const { return production_; }
    // Not owned. Assigning to the QPointer needs the full ProductionDocument type, which is why
    // its header is included instead of a forward declaration.
    void setDocument(ProductionDocument *document) { document_ = document; }

    // Shows that character (handing back the one shown); no UUID empties and disables the details.
    void setCharacterUUID(const QString &uuid);
    // Follows the character shown, while CharacterWindowController keeps the UUID its window was
    // opened for. Opened for A and stepped to B, this gives B and the window controller still
    // gives A.
    QString characterUUID() const { return characterUUID_; }
    std::shared_ptr<Character> character() const { return character_; }
    void setCharactersFrom(const QString &title) { charactersFrom_ = title; }
    QString charactersFrom() const { return charactersFrom_; }
    void setCharactersList(const QStringList &uuids) { charactersList_ = uuids; }
    // A reference to the member itself: a later setCharactersList changes what the caller sees, so
    // copy it if the old list must survive.
    const QStringList &charactersList() const { return charactersList_; }

    void configureForCurrentUser();
    void configureCharacterButtons();
    void setWindowTitle();
    QString windowTitle() const { return windowTitle_; }
    void selectGenderButton();
    void selectElementsTab();
    // Runs from windowWillClose before the notification observers are removed, so a notification
    // posted during it can still arrive here.
    void cleanHouse();

    void refreshAttachments();
    // The details shown again from the record (after a change made elsewhere).
    void refreshDetails();

    // Actions.
    void lockedChanged();
    void genderChanged(QObject *sender);
    void hasStandInChanged();
    void segTabChanged(int index);
    // controlTextDidEndEditing: of tfNumber, tfName and tfAKA.
    void numberDidEndEditing();
    void nameDidEndEditing();
    void akaDidEndEditing();
    // comboBoxSelectionDidChange: (a choice the user made in cmbType)
    void comboBoxSelectionDidChange(int index);
    void noDialogHighlighColorChanged();
    void changeColor(const QColor &color);
    void selectActor();
    void removeActor();
    void mergeCharacters();
    void prevCharacter();
    void nextCharacter();
    void characterBreakdownReport();
    void characterOwedScenes();
    // The attachments tab: the character's attachments as the user may see them, added, edited, dropped,
    // opened and deleted as everywhere else.
    AttachmentsViewController *attachmentsViewController() const { return attachmentsView_; }

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    // A question can end here or in the click handler above, so anything kept for its answer has
    // to be settled on both paths.
    void alertViewControllerDidCloseUnanswered(AlertViewController *alert) override;
    void actorsViewDidCancelSelection(ActorsViewController *list) override;
    void actorsViewDidSelectProjectActor(ActorsViewController *list,
                                         const std::shared_ptr<Actor> &actor) override;
    void actorsViewDidSelectMasterActor(ActorsViewController *list,
                                        const std::shared_ptr<MasterActor> &actor) override;
    void selectMergeCharacterViewWantsToCancel(SelectMergeCharacterViewController *picker) override;
    void selectMergeCharacterViewWantsToSelectCharacter(SelectMergeCharacterViewController *picker,
                                                        const std::shared_ptr<Character> &character) override;

    // The rows of the lists, as shown.
    int rowCount(QTableView *table) const;
    QString textOfRow(QTableView *table, int row) const;
    bool isGroupRow(QTableView *table, int row) const;
    int heightOfRow(QTableView *table, int row) const;

    // The widget pointers start null, so code that can run before the view is built must not
    // assume they are set.
    QLabel *lblHeading = nullptr;
    QLineEdit *tfNumber = nullptr;
    QLineEdit *tfName = nullptr;
    QLineEdit *tfAKA = nullptr;
    QRadioButton *radUnknown = nullptr;
    QRadioButton *radMale = nullptr;
    QRadioButton *radFemale = nullptr;
    QLineEdit *tfActor = nullptr;
    QPushButton *cmdSearchActor = nullptr;
    QPushButton *cmdRemoveActor = nullptr;
    QCheckBox *chkHasStandIn = nullptr;
    QComboBox *cmbType = nullptr;
    QCheckBox *chkNumberLocked = nullptr;
    QCheckBox *chkNoDialogHighlightColor = nullptr;
    QPushButton *clrDialogHighlightColor = nullptr;
    QPushButton *cmdMerge = nullptr;
    QTabBar *segTab = nullptr;
    QStackedWidget *tbTab = nullptr;
    QTableView *tvScenes = nullptr;
    QTableView *tvSceneElements = nullptr;
    QTableView *tvCharacterElements = nullptr;
    QPushButton *cmdAddCharacterElement = nullptr;
    QPushButton *cmdDeleteCharacterElement = nullptr;
    QTableView *tvNotes = nullptr;
    QPushButton *cmdAddNote = nullptr;
    QPushButton *cmdDeleteNote = nullptr;
    QTableView *tvAttachments = nullptr;
    QPushButton *cmdAddAttachment = nullptr;
    QPushButton *cmdDeleteAttachment = nullptr;
    QPushButton *cmdPrevCharacter = nullptr;
    QPushButton *cmdNextCharacter = nullptr;
    QPushButton *cmdBreakdownReport = nullptr;
    QPushButton *cmdOwedScenesReport = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    // Each tab's list and commands; they work the controller's fields and lists.
    friend class CharacterScenesTab;
    // Friendship gives the tab classes the private members directly, so renaming a field or
    // changing its meaning affects them too.
    friend class CharacterSceneElementsTab;
    friend class CharacterElementsTab;
    friend class CharacterNotesTab;

    // One row type serves several lists. Its pointers start null and a row need not fill them all,
    // so test a pointer before using it.
    struct ListRow {
        std::shared_ptr<Episode> episode;
        std::shared_ptr<CharacterInScene> characterInScene;
        std::shared_ptr<Element> element;
        std::shared_ptr<StripDepartmentElement> stripDepartmentElement;
        std::shared_ptr<Department> department;
        std::shared_ptr<CharacterElementDepartment> characterElementDepartment;
        QString text;
    };
    QList<ListRow> *rowsOf(QTableView *table);
    // Lets const methods such as rowCount and textOfRow reach the rows without being able to
    // change them.
    const QList<ListRow> *rowsOf(QTableView *table) const;
    void reload(QTableView *table);
    bool isFileOwner() const;
    QString userUUID() const;
    // Leaving out rect passes a null QRect, with zero width and height.
    void showAlert(const QString &name, const QString &title, const QString &message, const QString &button1,
                   const QString &button2, QWidget *anchor, const QRect &rect = {});
    void showRowAlert(const QString &name, const QString &title, const QString &message, QTableView *table);
    int selectedRow(QTableView *table) const;
    void stepTo(int offset);
    void enableDetails(bool enabled);
    void chooseActor(const std::shared_ptr<Actor> &actor);
    void closeActorsWindow(ActorsViewController *list);
    void swapNumbers();
    // Gives back the character a swap question was asked about, if one is held.
    void giveBackCharacterToSwap();
    // The records the lists name, each looked up once while a character is shown.
    std::shared_ptr<Scene> sceneFor(const QString &uuid);
    std::shared_ptr<Element> elementFor(const QString &uuid);
    std::shared_ptr<Department> departmentFor(const QString &uuid);
    std::shared_ptr<StripDepartment> stripDepartmentFor(const QString &uuid);

    std::shared_ptr<Production> production_;
    // Becomes null by itself when the document is destroyed, so it needs a check before each use.
    QPointer<ProductionDocument> document_;
    QString characterUUID_;
    std::shared_ptr<Character> character_;
    QStringList charactersList_;
    QString charactersFrom_;
    QString windowTitle_;
    bool skipIt_ = false;
    RecordList<CharacterType> characterTypes_;
    // These four lookups are keyed by UUID. Read with value() or constFind(): operator[] on a
    // non-const QHash inserts a null pointer for a missing key, which would then look like a
    // stored result.
    QHash<QString, std::shared_ptr<Scene>> scenes_;
    QHash<QString, std::shared_ptr<Element>> elements_;
    QHash<QString, std::shared_ptr<Department>> departments_;
    QHash<QString, std::shared_ptr<StripDepartment>> stripDepartments_;
    // Null while no swap question is waiting. It has to outlive the call that asks, since the
    // answer comes in a later callback.
    std::shared_ptr<Character> characterToSwapNumber_;
    QString typedNumber_;
    // Turns null when the window is destroyed by any route, so a stale pointer is never followed.
    QPointer<QWidget> actorsWindow_;
    QPointer<SelectMergeCharacterViewController> mergePicker_;
    // Plain pointers, so destroying the controller does not delete the models through these
    // members; their lifetime rests on a Qt parent or an explicit delete.
    QStandardItemModel *scenesModel_ = nullptr;
    QStandardItemModel *sceneElementsModel_ = nullptr;
    QStandardItemModel *characterElementsModel_ = nullptr;
    QStandardItemModel *notesModel_ = nullptr;
    AttachmentsViewController *attachmentsView_ = nullptr;
    // Members are destroyed in reverse order, so the tabs, declared last, go before the models,
    // lookups and records they work with. Keep them below those fields.
    std::unique_ptr<CharacterScenesTab> scenesTab_;
    std::unique_ptr<CharacterSceneElementsTab> sceneElementsTab_;
    std::unique_ptr<CharacterElementsTab> elementsTab_;
    std::unique_ptr<CharacterNotesTab> notesTab_;
};

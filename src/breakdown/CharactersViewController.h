#pragma once

#include "breakdown/AddActorViewController.h"
#include "breakdown/AddCharacterViewController.h"
#include "breakdown/CharacterListRows.h"
#include "breakdown/CharactersCharacterCellView.h"
#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <memory>

class CharactersTypeCellView;
class CharactersListModel;
#include "ui/ProductionDocument.h"
class QLineEdit;
class QStandardItem;
class QPushButton;
class QTableView;

// The characters of the production, grouped by series, episode and type: added through a type row's add
// button, opened by a double click or a row's open button, deleted after a question, renumbered by dragging a
// row to another place (the file owner only), and reported on from the application's menu.
class CharactersViewController : public ViewController,
                                 public AlertViewControllerDelegate,
                                 public AddCharacterViewDelegate,
                                 public AddActorViewDelegate {
    Q_OBJECT
public:
    explicit CharactersViewController(QObject *parent = nullptr);
    ~CharactersViewController() override;

    QString guardName() const override { return QStringLiteral("Characters"); }

    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Production> production() const { return production_; }
    void setDocument(ProductionDocument *document) { document_ = document; }

    // Rebuilds the list from the production.
    void refreshView();
    // Gives the listed characters back.
    void cleanHouse();
    // Shows or hides the delete button by the selection and the user's rights.
    void configureForCurrentUser();

    int numberOfRowsInTableView() const { return int(rows_.size()); }
    const CharacterListRow &rowAt(int row) const { return rows_.at(row); }
    // What a character row's cell shows, or null for another row.
    const CharactersCharacterCellView::Labels *labelsOfRow(int row) const;
    // The text of a row as shown: a header's or type's title, a character's number and name.
    QString textOfRow(int row) const;
    bool isGroupRow(int row) const;
    bool shouldSelectRow(int row) const;
    // Whether the user may add or delete the characters of the row's group.
    bool mayManageGroupOfRow(int row) const;
    // Whether a type row shows its add button.
    bool addButtonShownForRow(int row) const;
    int selectedRow() const;
    void selectRow(int row);

    // The search field: the list is rebuilt when its text changed since the last rebuild.
    void controlTextDidEndEditing();
    // deleteCharacter:
    void deleteCharacter();
    // openCharacter: (the double action)
    void openCharacter();
    // charactersCharacterCellWantsToOpenCharacter:
    void charactersCharacterCellWantsToOpenCharacterAtRow(int row);
    // The row's actor button: the actor's sheet, where the names are changed; the list shows the new names.
    void openActorOfRow(int row);
    // charactersCharacterCell:wantsToDeleteCharacterUUID: the same question and test as the delete button.
    void charactersCharacterCellWantsToDeleteCharacterUUID(const QString &characterUUID);
    // charactersTypeCell:wantsToAddCharacterOfType:forEpisode:
    void charactersTypeCellWantsToAddCharacterAtRow(int row);
    // characterBreakdownReport:, characterOwedScenes:
    void characterBreakdownReport();
    void characterOwedScenes();
    // validateMenuItem: for the two report items.
    bool validateReportMenuItem() const;

    // The actor sheet opened by a row's actor button.
    void addActorViewWantsToCancel(AddActorViewController *sheet) override;
    void addActorViewWantsToSaveActor(AddActorViewController *sheet,
                                      const std::shared_ptr<Actor> &actor) override;
    void addActorViewWantsToSaveMasterActor(AddActorViewController *sheet,
                                            const std::shared_ptr<MasterActor> &actor) override;
    void addActorViewWantsToSaveEditedActor(AddActorViewController *sheet, const ActorsRow &row) override;
    void addActorViewWantsToSaveEditedMasterActor(AddActorViewController *sheet,
                                                  const std::shared_ptr<MasterActor> &actor) override;

    // Dragging: the row's pasteboard string, or empty when it cannot be dragged.
    // tableView:pasteboardWriterForRow:
    QString pasteboardStringForRow(int row) const;
    // tableView:draggingSession:willBeginAtPoint:forRowIndexes: / endedAtPoint:operation:
    void draggingSessionWillBegin(const QList<int> &rows);
    void draggingSessionEnded();
    // tableView:validateDrop:proposedRow:proposedDropOperation: (a drop above `row`; fromThisTable false for
    // a drag from elsewhere)
    bool validateDrop(int row, bool fromThisTable = true) const;
    // tableView:acceptDrop:row:dropOperation: asks, then renumbers in one transaction.
    bool acceptDrop(const QStringList &items, int row);
    // performDragReorderWithDragInfo:row:
    void performDragReorderWithDragInfo(const QStringList &items, int row);

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    void addCharacterViewWantsToCancel(AddCharacterViewController *sheet) override;
    void addCharacterViewWantsToSaveCharacter(AddCharacterViewController *sheet,
                                              const std::shared_ptr<Character> &character) override;

    QTableView *tvCharacters = nullptr;
    QPushButton *cmdDelete = nullptr;
    QLineEdit *tfSearch = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void reloadTable();
    // The items of the rows first to last filled again, as reloadTable would fill them.
    void reloadRows(int first, int last);
    void fillItem(QStandardItem &item, int row) const;
    int rowHeightOf(int row) const;
    // The row's cell filled again (its counts read again with `recount`; its item left as it is without
    // `updateItem`).
    void refreshRow(int row, bool recount = false, bool updateItem = true);
    void reorderOne(const QString &item, int index, int dropRow);
    // A character the drop changed: written once, with the others, when the drop is done.
    void changedByDrop(const std::shared_ptr<Character> &character);
    std::shared_ptr<Character> selectedCharacter() const;
    bool userIsFileOwner() const;
    bool mayManageEpisodeUUID(const QString &episodeUUID) const;
    void openCharacterAtRow(int row, bool sameTypeOnly);
    void askToDelete(int row);

    std::shared_ptr<Production> production_;
    QPointer<ProductionDocument> document_;
    RecordList<CharacterType> characterTypes_;
    QList<CharacterListRow> rows_;
    QList<CharactersCharacterCellView::Labels> labels_;
    QHash<QString, QPair<qint64, qint64>> counts_;
    QString lastSearchCriteria_;
    int dragLocation_ = 0;
    int dragLength_ = 0;
    QList<CharacterListRow> draggedEntities_;
    // The characters the drop in progress changed, in the order they changed.
    RecordList<Character> changedByDrop_;
    QSet<const Character *> changedSet_;
    // The rows the drop in progress moved or renumbered, first to last.
    int dropFirstRow_ = 0;
    int dropLastRow_ = -1;
    QString pendingDeleteUUID_;
    bool postingNumberChange_ = false;
    CharactersListModel *model_ = nullptr;
    CharactersCharacterCellView *characterCell_ = nullptr;
    CharactersTypeCellView *typeCell_ = nullptr;
};

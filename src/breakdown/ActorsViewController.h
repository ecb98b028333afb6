/*
 * Declares the actors list, the row type it shows and the interface through which it reports
 * picks. An owner sets the production or master data and the mode flags first, then calls
 * refreshView, because the setters store values and redraw nothing. The list plays two delegate
 * roles itself: it receives the answers of the delete alert and the results of the add and edit
 * sheet. The actors it picks go out through ActorsViewSelectDelegate.
 */
#pragma once

#include "breakdown/AddActorViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <memory>

class Actor;
class ActorCellView;
class ActorsViewController;
class MasterActor;
class MasterData;
class Production;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStandardItemModel;
class QTabBar;
class QTableView;

// A row of the actors list: a production actor or a saved actor.
struct ActorsRow {
    // The list fills one of the two pointers and leaves the other null, and tells the kind of row
    // by which one is set. If both were set, the production actor would win in the methods below.
    std::shared_ptr<Actor> actor;
    std::shared_ptr<MasterActor> masterActor;
    QString uuid() const;
    QString lastName() const;
    QString fullName() const;
    QString lastNameFirstName() const;
};

// Told by the actors list when it picks.
class ActorsViewSelectDelegate {
public:
    virtual ~ActorsViewSelectDelegate() = default;
    // The one method a delegate must write. The others do nothing by default, so a delegate
    // overrides just the kinds of pick it handles.
    virtual void actorsViewDidCancelSelection(ActorsViewController *list) = 0;
    // actorsView:didSelectProjectActor:
    virtual void actorsViewDidSelectProjectActor(ActorsViewController *list,
                                                 const std::shared_ptr<Actor> &actor)
    {
        Q_UNUSED(list);
        Q_UNUSED(actor);
    }
    // actorsView:didSelectMasterActor:
    virtual void actorsViewDidSelectMasterActor(ActorsViewController *list,
                                                const std::shared_ptr<MasterActor> &actor)
    {
        Q_UNUSED(list);
        Q_UNUSED(actor);
    }
    // actorsView:didMultiSelect:
    virtual void actorsViewDidMultiSelect(ActorsViewController *list, const QList<ActorsRow> &rows)
    {
        Q_UNUSED(list);
        Q_UNUSED(rows);
    }
};

// The actors: the production's (a tab per actor type, with a lock that adds the saved actors not yet in the
// production), the saved actors of the master database, or a picker of the production's actors of one type.
class ActorsViewController : public ViewController,
                             public AlertViewControllerDelegate,
                             public AddActorViewDelegate {
    Q_OBJECT
public:
    explicit ActorsViewController(QObject *parent = nullptr);
    ~ActorsViewController() override;

    QString guardName() const override { return QStringLiteral("Actors"); }

    // The rows on show stay those of the earlier production until refreshView runs.
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Production> production() const { return production_; }
    // Optional: without it the list falls back on the master data of AppServices.
    void setMasterData(std::shared_ptr<MasterData> master) { masterData_ = std::move(master); }

    bool isSelecting() const { return isSelecting_; }
    // Turns a selection into a pick and switches off deleting in a production's list.
    void setIsSelecting(bool on) { isSelecting_ = on; }
    bool isSelectingMultiple() const { return isSelectingMultiple_; }
    // Works together with setIsSelecting: refreshView sets up the table from this flag alone, but
    // a selection is handled as a multiple pick only when both are on.
    void setIsSelectingMultiple(bool on) { isSelectingMultiple_ = on; }
    bool managingMasterActors() const { return managingMasterActors_; }
    // Takes precedence over the picker type and the production when refreshView chooses what to
    // list.
    void setManagingMasterActors(bool on) { managingMasterActors_ = on; }
    qint64 selectingForActorType() const { return selectingForActorType_; }
    // Zero means no picker and leaves the tabs in use. Types 1 and 2 have a heading of their own.
    void setSelectingForActorType(qint64 type) { selectingForActorType_ = type; }
    ActorsViewSelectDelegate *delegate() const { return delegate_; }
    // The pointer is not owned, so the delegate must outlive the list or be set back to null. With
    // null, picks and cancels go unreported.
    void setDelegate(ActorsViewSelectDelegate *delegate) { delegate_ = delegate; }
    bool includeMasterActors() const { return includeMasterActors_; }

    void refreshView();
    void cleanHouse();
    void configureButtons();
    // tabChanged:, lockChanged:
    void tabChanged();
    void lockChanged();
    // delete:
    void deleteActor();
    // openActor: (the double action) and the cells' edit requests.
    void openActorAtRow(int row);
    void addActor();
    void saveMultiSelections();
    void cancelMultiSelect();
    void tellDelegateToClose();
    void setScriptReportMenuForActor() {}
    // tableViewSelectionDidChange:
    void tableViewSelectionDidChange();

    int numberOfRowsInTableView() const { return int(actors_.size()); }
    // The row must lie between 0 and numberOfRowsInTableView() - 1. The reference points into the
    // list, so it must not be kept across a refresh, an add or a delete.
    const ActorsRow &rowAt(int row) const { return actors_.at(row); }
    QString textOfRow(int row) const;
    int selectedRow() const;
    void selectRow(int row);
    // The actor type the list shows (the tab's, or the picker's).
    qint64 actorType() const;

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    void addActorViewWantsToCancel(AddActorViewController *sheet) override;
    void addActorViewWantsToSaveActor(AddActorViewController *sheet,
                                      const std::shared_ptr<Actor> &actor) override;
    void addActorViewWantsToSaveMasterActor(AddActorViewController *sheet,
                                            const std::shared_ptr<MasterActor> &actor) override;
    void addActorViewWantsToSaveEditedActor(AddActorViewController *sheet, const ActorsRow &row) override;
    void addActorViewWantsToSaveEditedMasterActor(AddActorViewController *sheet,
                                                  const std::shared_ptr<MasterActor> &actor) override;

    // These widgets are created in loadView and are null before it. The view is their parent and
    // destroys them with itself.
    QLabel *lblHeading = nullptr;
    QTabBar *segTab = nullptr;
    QTableView *tvActors = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdUnlock = nullptr;
    QPushButton *cmdDelete = nullptr;
    QLineEdit *tfSearch = nullptr;
    QPushButton *cmdCancelMultiSelect = nullptr;
    QPushButton *cmdSaveMultiSelect = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<MasterData> master() const;
    bool userHasRights() const;
    void reloadTable();
    void runSheet(AddActorViewController &sheet);
    void sortActors();

    std::shared_ptr<Production> production_;
    std::shared_ptr<MasterData> masterData_;
    // Sorted by name and kept in step with model_, row for row; whatever changes one must change
    // the other.
    QList<ActorsRow> actors_;
    bool isSelecting_ = false;
    bool isSelectingMultiple_ = false;
    bool managingMasterActors_ = false;
    qint64 selectingForActorType_ = 0;
    bool includeMasterActors_ = false;
    // Set by the first refresh that finds multiple selection on, so the table's selection mode is
    // switched only once.
    bool multiSelectSetUp_ = false;
    ActorsViewSelectDelegate *delegate_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    ActorCellView *cell_ = nullptr;
    // The sheet lives on the stack of addActor or openActorAtRow; a QPointer becomes null by
    // itself when it is destroyed.
    QPointer<AddActorViewController> sheet_;
};

// The scene lists of the main window, the statistics panel beside them and the episode selector.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/SceneListModel.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "scenes/SceneWindowController.h"
#include "ui/Alerts.h"
#include "ui/DraggedColumns.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// Sizes the columns of a scene table to what they show. Each column is as wide as its title and the longest
// of its texts in the rows read, so it reads whole; only the heading, the set and the slug, which can run to
// a line of their own, stop at a share of the view's width (half; the set a third) and are elided beyond it.
// The last column stretches over what is left of the view; a list wider than its view scrolls sideways. A
// column whose width the user has dragged keeps it. The widths are set again whenever the list is filled,
// whenever the view is resized, and after the view has drawn rows of a long list read since.
class SceneColumnsFitter : public QObject {
public:
    // The fitter belongs to the table and goes away with it.
    SceneColumnsFitter(QTableView *table, SceneListModel *model)
        : QObject(table), table_(table), model_(model),
          dragged_(new DraggedColumns(table->horizontalHeader()))
    {
        // In a scroll area the resize and paint events of the rows arrive at the viewport, so the
        // filter is installed there and not on the table.
        table_->viewport()->installEventFilter(this);
    }

    // Works out the wanted width of each column from its title and texts, then lets fit() apply
    // it. The widths are stored, so that a later resize needs no texts to be measured.
    void measure()
    {
        const QFontMetrics metrics(table_->font());
        QStyle *style = table_->style();
        // the item's own margins on both sides, and a little air; a number is drawn on a button
        const int padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 4;
        const int buttonPadding = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, table_) + 8;
        QHeaderView *header = table_->horizontalHeader();
        const QStringList identifiers = model_->columnIdentifiers();
        const int rows = model_->rowCount();
        // Both lists are indexed by column and get the length of the identifier list, which fit()
        // relies on when it looks up identifiers by the same index.
        titles_.fill(0, int(identifiers.size()));
        needed_.fill(0, int(identifiers.size()));
        for (int column = 0; column < identifiers.size(); ++column) {
            const QString &identifier = identifiers.at(column);
            titles_[column] = header->sectionSizeHint(column);
            int needed = 0;
            // the rows read so far: a long list is read a stretch at a time, and is not read whole here
            for (int row = 0; row < rows; ++row)
                if (model_->isRowRead(row))
                    needed =
                        std::max(needed, metrics.horizontalAdvance(model_->textForCell(row, identifier)));
            const int air = identifier == QLatin1String("sceneNumber") ? buttonPadding : padding;
            // A column without text takes the width of its title. Otherwise the air is added to
            // the text alone: a text of 80 with a padding of 10 needs 90, which wins over a title
            // of 60.
            needed_[column] = std::max(titles_.at(column), needed > 0 ? needed + air : 0);
        }
        // Remembers how many rows these widths are based on; the event filter measures again once
        // more than that have been read.
        measuredRows_ = model_->readRowCount();
        fit();
    }

protected:
    // Watches the viewport without holding anything back: the base class answers false, so the
    // table still gets the event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == table_->viewport()) {
            // A new view width changes just the shares of the long columns, so the stored
            // measurements are applied again.
            if (event->type() == QEvent::Resize)
                fit();
            // Drawing the rows scrolled to reads the next stretch of a long list: measured once drawn.
            if (event->type() == QEvent::Paint && !remeasuring_ && model_->readRowCount() > measuredRows_) {
                // One pending measurement is enough however many paint events arrive before it
                // runs.
                remeasuring_ = true;
                // A delay of zero puts the measurement off until control is back in the event
                // loop, so no column width changes in the middle of a paint. With this object as
                // context the call is dropped if the fitter is gone by then.
                QTimer::singleShot(0, this, [this] {
                    remeasuring_ = false;
                    measure();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Applies the stored widths to the present view. Hidden columns and those dragged by the user
    // are left alone, and before the first measurement the list is empty and nothing happens.
    void fit()
    {
        const int view = table_->viewport()->width();
        const QStringList identifiers = model_->columnIdentifiers();
        for (int column = 0; column < needed_.size(); ++column) {
            if (table_->isColumnHidden(column) || dragged_->contains(column))
                continue;
            const QString &identifier = identifiers.at(column);
            int width = needed_.at(column);
            if (identifier == QLatin1String("scene") || identifier == QLatin1String("slug"))
                width = std::min(width, std::max(titles_.at(column), view / 2));
            else if (identifier == QLatin1String("set"))
                width = std::min(width, std::max(titles_.at(column), view / 3));
            // A width that is already right isn't set again, which spares the header a needless
            // resize.
            if (table_->columnWidth(column) != width)
                table_->setColumnWidth(column, width);
        }
    }

    // The table is also this object's parent, so the pointer holds for as long as the fitter
    // lives.
    QTableView *table_;
    SceneListModel *model_;
    DraggedColumns *dragged_;
    // Width of each title, the floor for the columns that are limited to a share of the view.
    QList<int> titles_;
    // Width at which each column would show its title and the measured texts whole, before any
    // limit.
    QList<int> needed_;
    int measuredRows_ = 0;
    bool remeasuring_ = false;
};

} // namespace

// Builds the models and connects the controls of the scene lists. displaySceneList calls it each
// time, and the flag makes the calls after the first return at once; a second run would connect
// every control twice.
void Document::connectSceneLists()
{
    MainWindow *w = mainWindow();
    if (!w || sceneListsConnected_)
        return;
    sceneListsConnected_ = true;
    // The production is asked for at each use rather than copied, so the cache and the models
    // follow the document when its production changes.
    auto production = [this] { return currentProduction_; };
    sceneRowCache_ = std::make_unique<SceneRowCache>(production);
    // The four models look at the same shown list and share one row cache, which must exist before
    // them because they are given a plain pointer to it. At any moment the rows are those of the
    // list named by currentScenesList_, whichever table asks.
    currentScenesModel_ =
        new SceneListModel(SceneListModel::Kind::CurrentScenes, SceneListModel::currentScenesColumns(),
                           &shownScenes(), sceneRowCache_.get(), production, this);
    detailsModel_ = new SceneListModel(SceneListModel::Kind::Details, SceneListModel::detailsColumns(),
                                       &shownScenes(), sceneRowCache_.get(), production, this);
    previousModel_ = new SceneListModel(SceneListModel::Kind::Previous, SceneListModel::previousColumns(),
                                        &shownScenes(), sceneRowCache_.get(), production, this);
    wishListModel_ = new SceneListModel(SceneListModel::Kind::WishList, SceneListModel::wishListColumns(),
                                        &shownScenes(), sceneRowCache_.get(), production, this);
    const std::pair<QTableView *, SceneListModel *> tables[] = {
        {w->tvScenesCurrentScenes, currentScenesModel_},
        {w->tvDetails, detailsModel_},
        {w->tvScenesPrevious, previousModel_},
        {w->tvScenesWishList, wishListModel_}};
    for (const auto &[table, model] : tables) {
        // Setting the model gives the view a new selection model, so the selection can be
        // connected only after this.
        table->setModel(model);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setAlternatingRowColors(false);
        table->verticalHeader()->setDefaultSectionSize(22);
        QTableView *view = table;
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
            Alerts::guarded(QStringLiteral("Document, tableViewSelectionDidChange:"),
                            [this, view] { tableViewSelectionDidChange(view); });
        });
        connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, view, model](int section) {
                    Alerts::guarded(QStringLiteral("Document, tableView:didClickTableColumn:"), [&] {
                        // The section is turned into the identifier of its column, since sorting
                        // goes by identifier. A section out of range gives an empty one, for which
                        // sortCurrentScenesList has no order to apply.
                        tableViewDidClickTableColumn(view, model->columnIdentifiers().value(section));
                    });
                });
        // A model without a number column answers with a negative index and gets no button
        // delegate.
        const int numberColumn = model->columnForIdentifier(QStringLiteral("sceneNumber"));
        if (numberColumn >= 0) {
            auto *delegate = new SceneNumberButtonDelegate(table);
            table->setItemDelegateForColumn(numberColumn, delegate);
            // The button sends its row as text. The kind of the model decides which opener takes
            // it, because each one selects the row in its own table; the numbers table and the
            // details table share sceneOpen, which selects in both.
            connect(delegate, &SceneNumberButtonDelegate::buttonPressed, this,
                    [this, kind = model->kind()](const QString &identifier) {
                        Alerts::guarded(QStringLiteral("Document, sceneOpen:"), [&] {
                            if (kind == SceneListModel::Kind::Previous)
                                previousSceneOpen(identifier);
                            else if (kind == SceneListModel::Kind::WishList)
                                wishListSceneOpen(identifier);
                            else
                                sceneOpen(identifier);
                        });
                    });
        }
    }
    w->tvScenesCurrentScenes->horizontalHeader()->setStretchLastSection(true);
    // The columns are measured when a list is filled; the long texts' share follows the view's width.
    for (const auto &[table, model] :
         {std::pair{w->tvDetails, detailsModel_}, std::pair{w->tvScenesPrevious, previousModel_},
          std::pair{w->tvScenesWishList, wishListModel_}}) {
        table->setTextElideMode(Qt::ElideRight);
        auto *fitter = new SceneColumnsFitter(table, model);
        // The model is already set at this point, so the first measurement is made by hand below
        // and later ones follow the resets.
        connect(model, &QAbstractItemModel::modelReset, fitter, &SceneColumnsFitter::measure);
        fitter->measure();
    }
    // The numbers beside the details keep to its rows: under a details list that scrolls sideways, they
    // leave the room of its scroll bar free.
    w->tvScenesCurrentScenes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *sideways = w->tvDetails->horizontalScrollBar();
    // The second argument is the upper end of the scroll range: 0 means the details fit their view
    // and need no bar, so the foot is hidden.
    connect(sideways, &QScrollBar::rangeChanged, w->vScenesFoot,
            [foot = w->vScenesFoot, sideways](int, int most) {
                foot->setFixedHeight(sideways->sizeHint().height());
                foot->setVisible(most > 0);
            });

    connect(w->tvDetails, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Alerts::guarded(QStringLiteral("Document, doubleClickedOnCurrentScene:"),
                        [&] { doubleClickedOnCurrentScene(index); });
    });
    connect(w->tvScenesPrevious, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Alerts::guarded(QStringLiteral("Document, doubleClickedOnPreviousScene:"),
                        [&] { doubleClickedOnPreviousScene(index); });
    });
    connect(w->tvScenesWishList, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Alerts::guarded(QStringLiteral("Document, doubleClickedOnWishListScene:"),
                        [&] { doubleClickedOnWishListScene(index); });
    });
    connect(w->tbScenes, &QTabWidget::currentChanged, this, [this, w](int index) {
        // The page is known by its identifier property, so the handler doesn't depend on the
        // position of the tab.
        QWidget *page = w->tbScenes->widget(index);
        const QString identifier = page ? page->property("tabIdentifier").toString() : QString();
        Alerts::guarded(QStringLiteral("Document, tabView:didSelectTabViewItem:"),
                        [&] { tabViewDidSelectTabViewItem(identifier); });
    });
    // Typing and finishing are handled apart: controlTextDidChange acts on a field that has been
    // emptied, while a search starts in controlTextDidEndEditing, on Return or when the field
    // loses the focus.
    for (QLineEdit *field : {w->tfSearchScenes, w->tfSearchScript}) {
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            Alerts::guarded(QStringLiteral("Document, controlTextDidChange:"),
                            [&] { controlTextDidChange(field); });
        });
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            Alerts::guarded(QStringLiteral("Document, controlTextDidEndEditing:"),
                            [&] { controlTextDidEndEditing(field); });
        });
    }
    // This signal comes from clicks and not from setCurrentIndex, and it carries -1 for a click
    // beside the tabs, which totalsSegmentChanged turns away.
    connect(w->segTotals, &QTabBar::tabBarClicked, this, [this](int segment) {
        Alerts::guarded(QStringLiteral("Document, totalsSegmentChanged:"),
                        [&] { totalsSegmentChanged(segment); });
    });
    // Sent for a choice made by the user, not for an index set in code. Code that changes the
    // episode calls the handler itself.
    connect(w->cmbEpisode, &QComboBox::activated, this, [this] {
        Alerts::guarded(QStringLiteral("Document, comboBoxSelectionDidChange:"),
                        [&] { comboBoxSelectionDidChange(); });
    });
    // The selector has a line edit only while it is editable. Typing there and finishing is how an
    // episode number gets changed.
    if (QLineEdit *edit = w->cmbEpisode->lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, [this, w] {
            Alerts::guarded(QStringLiteral("Document, controlTextDidEndEditing:"),
                            [&] { controlTextDidEndEditing(w->cmbEpisode); });
        });

    connect(w->tfTitle, &QLineEdit::editingFinished, this, [this, w] {
        Alerts::guarded(QStringLiteral("Document, control:textShouldEndEditing:"),
                        [&] { controlTextShouldEndEditing(w->tfTitle); });
    });
    // Connects a button to a command of the document and hands the button over as the sender. The
    // given name goes into the text under which the call is guarded.
    auto action = [this](QToolButton *button, const QString &where, void (Document::*command)(QObject *)) {
        connect(button, &QToolButton::clicked, this, [this, button, where, command] {
            Alerts::guarded(QStringLiteral("Document, ") + where, [&] { (this->*command)(button); });
        });
    };
    action(w->cmdSceneAdd, QStringLiteral("sceneAdd:"), &Document::sceneAdd);
    action(w->cmdAddPlaceholder, QStringLiteral("addPlaceholderScene:"), &Document::addPlaceholderScene);
    action(w->cmdSceneDelete, QStringLiteral("sceneDelete:"), &Document::sceneDelete);
    action(w->cmdSceneRevise, QStringLiteral("sceneRevise:"), &Document::sceneRevise);
    action(w->cmdSceneUp, QStringLiteral("sceneUp:"), &Document::sceneUp);
    action(w->cmdSceneDown, QStringLiteral("sceneDown:"), &Document::sceneDown);
    action(w->cmdMakeCurrent, QStringLiteral("makeSceneCurrent:"), &Document::makeSceneCurrent);
    action(w->cmdWishAdd, QStringLiteral("wishSceneAdd:"), &Document::wishSceneAdd);
    action(w->cmdWishDelete, QStringLiteral("wishSceneDelete:"), &Document::wishSceneDelete);
    action(w->cmdAddEpisode, QStringLiteral("addEpisode:"), &Document::addEpisode);
    action(w->cmdDeleteEpisode, QStringLiteral("deleteEpisode:"), &Document::deleteEpisode);
    action(w->cmdUnlockTitle, QStringLiteral("changeTitleLock:"), &Document::changeTitleLock);
    // The Scripts button opens the script revisions, as Production > Script Revisions... does.
    connect(w->cmdScripts, &QPushButton::clicked, this, [this, w] { menuScriptRevisions(w->cmdScripts); });
}

// Made on first use around scenes_. It knows which rows have been read, so code that fills scenes_
// directly must also tell it whether the list is whole or partial, as displaySceneList does.
ShownScenes &Document::shownScenes()
{
    if (!shownScenes_)
        shownScenes_ = std::make_unique<ShownScenes>(scenes_);
    return *shownScenes_;
}

// Reads a partly read list to its end before handing it out, so its size and rows can be relied
// on. Code that needs a single row or the count uses shownScenes() and avoids that reading.
RecordList<Scene> &Document::scenes()
{
    return shownScenes().whole();
}

// Null for a missing table and for one whose model is of another class.
SceneListModel *Document::modelForTable(QTableView *table) const
{
    return table ? qobject_cast<SceneListModel *>(table->model()) : nullptr;
}

// The list numbers are 1 for current scenes, 2 for previous versions and 3 for the wish list. For
// list 1 this is the details table; the numbers table beside it has to be handled separately.
QTableView *Document::tableOfList(int list) const
{
    MainWindow *w = mainWindow();
    if (!w)
        return nullptr;
    switch (list) {
    case 1:
        return w->tvDetails;
    case 2:
        return w->tvScenesPrevious;
    case 3:
        return w->tvScenesWishList;
    default:
        return nullptr;
    }
}

void Document::reloadTablesOfList(int list)
{
    // Before connectSceneLists has run there are no models to reload.
    if (!sceneListsConnected_)
        return;
    if (list == 1) {
        // The two tables are reset one after the other and differ in between, so their scrolling
        // is unlinked until both show the same rows.
        synchronizeScrolling(false);
        detailsModel_->reloadData();
        currentScenesModel_->reloadData();
        synchronizeScrolling(true);
    } else if (list == 2) {
        previousModel_->reloadData();
    } else if (list == 3) {
        wishListModel_->reloadData();
    }
}

// The key contains the UUID of the production, so each production remembers its own episode. New
// scenes and the statistics use this stored choice, so it must be saved before they run, as
// comboBoxSelectionDidChange does.
QString Document::lastSelectedEpisodeUUID() const
{
    if (!currentProduction_)
        return QString();
    return UserDefaults::standard().stringForKey(
        QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID()));
}

// Replaces the shown list with list 1, 2 or 3 for the selected episode. The old scenes are
// released and the tables emptied, the new ones read and sorted, and then the buttons are set for
// the list. Since scenes_ is shared by the tables, records and rows obtained before this call no
// longer describe what is shown.
void Document::displaySceneList(int list)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    connectSceneLists();
    // The production gets its hold on the old scenes back while the list still names them;
    // clearing first would leave nothing to release.
    currentProduction_->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
    // Ends any partial reading, so that the reader of the previous episode can't add rows to the
    // new list.
    shownScenes().setWhole();
    sceneRowCache_->forgetAll();
    // Empties the details and numbers tables before scenes_ is filled again, whichever list comes
    // next.
    reloadTablesOfList(1);
    currentScenesList_ = list;

    const auto episode = selectedEpisode();
    // Without a selected episode the lists are asked for with an empty UUID.
    const QString episodeUUID = episode ? episode->episodeUUID() : QString();
    if (list == 3) {
        currentProduction_->retainScenesWishListForEpisodeUUID(scenes_, episodeUUID);
        reloadTablesOfList(3);
    } else if (list == 2) {
        currentProduction_->retainScenesPreviousForEpisodeUUID(scenes_, episodeUUID);
        // Previous versions always come in this order; clicks on their column titles don't sort
        // them.
        currentProduction_->sortBySceneNumberRevision(scenes_);
        reloadTablesOfList(2);
    } else if (list == 1) {
        qint64 matches = 0;
        const QString sceneText = w->tfSearchScenes->text();
        const QString scriptText = w->tfSearchScript->text();
        if (sceneText.isEmpty() && scriptText.isEmpty()) {
            // Read a stretch at a time, as the tables come to the rows.
            const auto production = currentProduction_;
            const ShownScenes::Reader reader = [production, episodeUUID](RecordList<Scene> &list,
                                                                         qint64 first, qint64 limit) {
                // The reader appends, and only the rows it added are gone through. Their search
                // marks are cleared, because a record may still carry them from an earlier search.
                const qint64 had = list.size();
                production->retainScenesCurrentForEpisodeUUIDFromRowLimit(list, episodeUUID, first, limit);
                for (qint64 i = had; i < list.size(); ++i) {
                    list.at(i)->setCriteriaMatch(false);
                    list.at(i)->stripScriptPartsWithCriteriaMatch.clear();
                }
            };
            // The first stretch is read at once and the total is counted separately, so the tables
            // know their full number of rows while most may still be unread.
            reader(scenes_, 0, ShownScenes::StretchRows);
            shownScenes().setPartial(int(currentProduction_->countScenesCurrentForEpisodeUUID(episodeUUID)),
                                     reader);
        } else {
            currentProduction_->retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(
                scenes_, sceneText, scriptText, QStringLiteral("KORVANE"));
            // Stays 0 without a search, which keeps the message about matches below from
            // appearing.
            matches = scenes_.size();
        }
        // Also reloads the tables, so this branch has no reload of its own.
        sortCurrentScenesList();
        UserDefaults &defaults = UserDefaults::standard();
        {
            // The stored segment is restored with signals blocked, and it has to be in place
            // before fillStatistics, which reads the totals to show from it.
            const QSignalBlocker blocker(w->segTotals);
            w->segTotals->setCurrentIndex(int(defaults.integerForKey(KORVANESceneTotalsSelectedTab)));
        }
        // With fewer than two episodes there is no series to total, so the stored choice is set
        // back to the first segment as well; otherwise a stale second segment would return with
        // the next episode.
        if (w->cmbEpisode->count() < 2) {
            defaults.setInteger(0, KORVANESceneTotalsSelectedTab);
            const QSignalBlocker blocker(w->segTotals);
            w->segTotals->setCurrentIndex(0);
            w->segTotals->hide();
        } else {
            w->segTotals->show();
        }
        fillStatistics();
        if (matches >= 1)
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Korvane")),
                          QStringLiteral("One or more matches were found in %1 scenes.").arg(matches),
                          {QStringLiteral("OK")});
    }
    // The commands of the list shown; moving scenes waits for a selection, and a search shows no running
    // order to move them in.
    const bool searching =
        list == 1 && !(w->tfSearchScenes->text().isEmpty() && w->tfSearchScript->text().isEmpty());
    for (QWidget *button :
         std::initializer_list<QWidget *>{w->cmdSceneAdd, w->cmdAddPlaceholder, w->cmdSceneDelete,
                                          w->cmdSceneRevise, w->cmdSceneUp, w->cmdSceneDown})
        button->setVisible(list == 1);
    w->cmdMakeCurrent->setVisible(list == 2);
    w->cmdWishAdd->setVisible(list == 3);
    w->cmdWishDelete->setVisible(list == 3);
    // The sort may have selected a scene again, in which case tableViewSelectionDidChange has
    // already set these buttons for its row.
    if (list == 1 && w->tvDetails->selectionModel()->selectedRows().isEmpty()) {
        w->cmdSceneDelete->setEnabled(false);
        w->cmdSceneRevise->setEnabled(false);
        w->cmdSceneUp->setEnabled(false);
        w->cmdSceneDown->setEnabled(false);
    }
    // Comes after the selection has had its say, so a selected match can't be moved either.
    if (searching) {
        w->cmdSceneUp->setEnabled(false);
        w->cmdSceneDown->setEnabled(false);
    }
    if (list == 3)
        w->cmdWishDelete->setEnabled(!w->tvScenesWishList->selectionModel()->selectedRows().isEmpty());
    // Rights are applied after the buttons have been set for the list, because the lines above
    // would otherwise show what the user may not use. The placeholder button then follows the Add
    // button, which may just have been hidden.
    configureForCurrentUser();
    w->cmdAddPlaceholder->setVisible(list == 1 && !w->cmdSceneAdd->isHidden());
}

// Reads the current scenes again if they are on screen. Another list needs nothing, since choosing
// the tab of the current scenes reads them anyway.
void Document::refillCurrentScenes()
{
    if (currentScenesList_ == 1)
        displaySceneList(1);
}

// Draws the shown rows again from fresh values without reading the list itself anew, so scenes
// added or removed in the file don't appear. For that, displaySceneList is needed.
void Document::refreshScenes()
{
    // The cache is made in connectSceneLists; before that there is nothing on screen to refresh.
    if (!sceneRowCache_ || !mainWindow())
        return;
    sceneRowCache_->forgetAll();
    if (currentScenesList_ == 1) {
        synchronizeScrolling(false);
        currentScenesModel_->reloadData();
        detailsModel_->reloadData();
        synchronizeScrolling(true);
        fillStatistics();
    } else if (currentScenesList_ == 2) {
        previousModel_->reloadData();
    } else if (currentScenesList_ == 3) {
        wishListModel_->reloadData();
    }
}

// Sorts the current scenes by the column last chosen, reloads both tables and brings the selected
// scene back into view. A column without an order of its own, such as the slug, leaves the
// sequence as it is.
void Document::sortCurrentScenesList()
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    std::shared_ptr<Scene> remembered;
    const QModelIndexList selected =
        w->tvDetails->selectionModel() ? w->tvDetails->selectionModel()->selectedRows() : QModelIndexList();
    // The record is noted, not the row, since sorting changes the rows. While a search is started
    // or undone skipFirstSceneVisible_ is set, and the list then begins at its top.
    if (!selected.isEmpty() && !skipFirstSceneVisible_) {
        remembered = shownScenes().readAt(selected.first().row());
    }
    // A list still being read comes in running order; every other order needs the whole list.
    const QString &order = scenesCurrentSortOrderIdentifier_;
    if (order == QLatin1String("sceneNumber")) {
        // The rows read so far already stand in order, and sorting them alone could not place the
        // unread ones.
        if (!shownScenes().isPartial())
            std::stable_sort(scenes_.begin(), scenes_.end(), sortBySortOrder<Scene>);
    } else if (order == QLatin1String("intExt")) {
        // Calling scenes() here reads the remaining rows, so the first sort of this kind on a long
        // list takes the whole reading with it.
        currentProduction_->sortByIntExtLocation(scenes());
    } else if (order == QLatin1String("set")) {
        currentProduction_->sortByLocation(scenes());
    } else if (order == QLatin1String("scriptDay")) {
        currentProduction_->sortByScriptDay(scenes());
    } else if (order == QLatin1String("dayNight")) {
        currentProduction_->sortByDayNight(scenes());
    }
    reloadTablesOfList(1);
    if (remembered) {
        const int row = shownScenes().rowOfSceneUUID(remembered->sceneUUID());
        if (row >= 0) {
            w->tvDetails->selectRow(row);
            w->tvDetails->scrollTo(detailsModel_->index(row, 0));
            return;
        }
    }
    w->tvDetails->scrollToTop();
    w->tvScenesCurrentScenes->scrollToTop();
}

// Selects and shows a scene in whichever list is displayed. The selection handler is kept quiet,
// so for list 1 the row is set in both tables here. A scene that isn't in the list leaves the
// tables without a selection.
void Document::selectSceneInList(const std::shared_ptr<Scene> &scene)
{
    MainWindow *w = mainWindow();
    if (!w || !scene)
        return;
    skipIt_ = true;
    QList<QTableView *> tables;
    if (currentScenesList_ == 1)
        tables = {w->tvScenesCurrentScenes, w->tvDetails};
    else if (QTableView *table = tableOfList(currentScenesList_))
        tables = {table};
    for (QTableView *table : std::as_const(tables))
        table->clearSelection();
    int row = shownScenes().rowOfScene(scene);
    // The scene may stand in a part not yet read, so the rest is read and searched once more. A
    // whole list skips this, as a second look would find nothing new.
    if (row < 0 && shownScenes().isPartial()) {
        scenes();
        row = shownScenes().rowOfScene(scene);
    }
    if (row >= 0)
        for (QTableView *table : std::as_const(tables)) {
            table->selectRow(row);
            table->scrollTo(table->model()->index(row, 0));
        }
    skipIt_ = false;
}

// The windows that show a scene's or the script's text, known by the layout they are made with: scene
// windows and the full-script window.
bool Document::isSceneOrScriptWindow(const WindowController *controller)
{
    static const QStringList layouts = {QStringLiteral("SceneWindowController"),
                                        QStringLiteral("FullScriptWindowController")};
    // Scene windows are known by their class as well, so one counts even if it was made with
    // another layout name. A null controller is no such window.
    return controller && (dynamic_cast<const SceneWindowController *>(controller) ||
                          layouts.contains(controller->windowNibName()));
}

void Document::closeAllSceneWindows()
{
    // Closing a window may change the list of controllers, so the loop over it is left before the
    // close and the search starts again from the beginning.
    for (;;) {
        WindowController *open = nullptr;
        for (WindowController *controller : windowControllers()) {
            if (isSceneOrScriptWindow(controller)) {
                open = controller;
                break;
            }
        }
        if (!open)
            return;
        open->close();
        // A controller still listed after closing is taken out here; otherwise the next round
        // would find the same one again and the loop would not end.
        if (windowControllers().contains(open))
            removeWindowController(open);
    }
}

// Sets the commands for the chosen row and keeps the details table and the numbers table on the
// same scene. The table of previous versions needs nothing here, as its one command checks the
// selection itself.
void Document::tableViewSelectionDidChange(QTableView *table)
{
    MainWindow *w = mainWindow();
    if (skipIt_ || !w || !table)
        return;
    if (table == w->tvDetails || table == w->tvScenesCurrentScenes) {
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        const int count = shownScenes().count();
        // An empty selection, as left by a reload, keeps the buttons as they are; displaySceneList
        // switches them off for that case.
        if (count == 0 || selected.isEmpty())
            return;
        w->cmdSceneUp->setEnabled(false);
        w->cmdSceneDown->setEnabled(false);
        // The commands act on the row just chosen (which the details table shows selected once mirrored),
        // not on the one the details table had before: a scene with shots is never offered for deletion.
        {
            const int row = selected.first().row();
            const bool searching =
                !w->tfSearchScenes->text().isEmpty() || !w->tfSearchScript->text().isEmpty();
            // Moving is offered in the running order without a search, the same condition
            // moveSelectedScene checks. With 10 rows, row 0 can only go down and row 9 only up.
            if (scenesCurrentSortOrderIdentifier_ == QLatin1String("sceneNumber") && !searching) {
                w->cmdSceneUp->setEnabled(row > 0);
                w->cmdSceneDown->setEnabled(row < count - 1);
            }
            // The scene's values come through the row cache, and the count is checked first so
            // that a row beyond the list isn't looked up.
            const bool noShots = row < count && !sceneRowCache_->valuesForRow(shownScenes(), row).hasShots;
            w->cmdSceneDelete->setEnabled(noShots);
            w->cmdSceneRevise->setEnabled(noShots);
        }
        // Selecting the row in the other table sends the same signal again; the flag stops that
        // second call at the top.
        skipIt_ = true;
        QTableView *other = table == w->tvDetails ? w->tvScenesCurrentScenes : w->tvDetails;
        const int row = selected.first().row();
        other->selectRow(row);
        skipIt_ = false;
        // The focus moves to the details, so keys pressed next act on that table and not on the
        // numbers beside it.
        if (table == w->tvScenesCurrentScenes)
            w->tvDetails->setFocus();
        return;
    }
    if (table == w->tvScenesWishList && shownScenes().count() > 0)
        w->cmdWishDelete->setEnabled(!table->selectionModel()->selectedRows().isEmpty());
}

void Document::tableViewDidClickTableColumn(QTableView *table, const QString &columnIdentifier)
{
    MainWindow *w = mainWindow();
    if (!w || (table != w->tvDetails && table != w->tvScenesCurrentScenes))
        return;
    // The choice is kept, so lists filled later come in the same order until another title is
    // clicked.
    scenesCurrentSortOrderIdentifier_ = columnIdentifier;
    sortCurrentScenesList();
}

// Turns the identifier of the chosen tab into a list number. An unknown or empty identifier leaves
// the shown list alone.
void Document::tabViewDidSelectTabViewItem(const QString &identifier)
{
    if (identifier == QLatin1String("CurrentVersions"))
        displaySceneList(1);
    else if (identifier == QLatin1String("PreviousVersions"))
        displaySceneList(2);
    else if (identifier == QLatin1String("WishList"))
        displaySceneList(3);
}

// Acts when a search field has just been emptied and shows the full list again without waiting for
// Return. A field with text in it is left to controlTextDidEndEditing.
void Document::controlTextDidChange(QLineEdit *field)
{
    MainWindow *w = mainWindow();
    if (!w || !field || !field->text().isEmpty())
        return;
    if (field != w->tfSearchScenes && field != w->tfSearchScript)
        return;
    // With another list shown the current list is not rebuilt behind it (its tables would show the current
    // scenes in place of that list's); it is built from the empty fields when its tab is chosen.
    if (currentScenesList_ != 1) {
        // The remembered searches are forgotten too, so the same text typed later counts as a new
        // search.
        lastSceneSearchCriteria_ = QStringLiteral("");
        lastScriptSearchCriteria_ = QStringLiteral("");
        return;
    }
    // Only a search that was run needs undoing.
    if (lastSceneSearchCriteria_.isEmpty() && lastScriptSearchCriteria_.isEmpty() &&
        w->tfSearchScenes->text().isEmpty() && w->tfSearchScript->text().isEmpty() &&
        std::none_of(scenes_.cbegin(), scenes_.cend(), [](const auto &scene) {
            return scene->criteriaMatch() || !scene->stripScriptPartsWithCriteriaMatch.isEmpty();
        }))
        return;
    skipFirstSceneVisible_ = true;
    displaySceneList(1);
    skipFirstSceneVisible_ = false;
    // Cleared after the refill, so that finishing the empty field compares equal and doesn't fill
    // the list a second time.
    lastSceneSearchCriteria_ = QStringLiteral("");
    lastScriptSearchCriteria_ = QStringLiteral("");
}

// Runs a search when one of its fields is finished, or asks about a new number when the episode
// selector is. Both can arrive more than once for the same text, on Return and again when the
// focus leaves, so each branch first checks whether anything has changed.
void Document::controlTextDidEndEditing(QObject *control)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    if (control == w->tfSearchScenes || control == w->tfSearchScript) {
        const bool scenes = control == w->tfSearchScenes;
        QLineEdit *field = scenes ? w->tfSearchScenes : w->tfSearchScript;
        QLineEdit *other = scenes ? w->tfSearchScript : w->tfSearchScenes;
        // References, so that the assignments below reach the members of the field concerned and
        // the two searches can share this code.
        QString &last = scenes ? lastSceneSearchCriteria_ : lastScriptSearchCriteria_;
        QString &otherLast = scenes ? lastScriptSearchCriteria_ : lastSceneSearchCriteria_;
        const QString text = field->text();
        if (!text.isEmpty()) {
            // Only one search applies at a time, so text in one field empties the other. The
            // signal is blocked because controlTextDidChange would take the emptied field for the
            // end of a search and fill the list.
            const QSignalBlocker blocker(other);
            other->clear();
            otherLast = QStringLiteral("");
        }
        // Letter case makes no new search: after "kitchen", finishing with "KITCHEN" returns here.
        // A field emptied after a search does go on and brings back the full list.
        if (text.toUpper() == last.toUpper())
            return;
        skipFirstSceneVisible_ = true;
        if (w->tbScenes->currentIndex() != 0) {
            // Results appear under the first tab. Its signal is blocked so that the tab handler
            // doesn't fill the same list once more.
            const QSignalBlocker blocker(w->tbScenes);
            w->tbScenes->setCurrentIndex(0);
        }
        displaySceneList(1);
        skipFirstSceneVisible_ = false;
        last = text;
        return;
    }
    if (control == w->cmbEpisode) {
        const auto episode = selectedEpisode();
        if (!episode)
            return;
        const QString typed = w->cmbEpisode->currentText();
        // The number the episode already has, in whatever letter case, needs no question.
        if (typed.compare(episode->episodeNumber(), Qt::CaseInsensitive) == 0)
            return;
        // The same text finished again while its question is open doesn't ask twice. Different
        // text closes the open question and asks anew.
        if (popover_ && typed == askedEpisodeNumber_)
            return;
        if (popover_)
            popover_->closePopover();
        askedEpisodeNumber_ = typed;
        popover_ = new AlertViewController(
            QStringLiteral("AlertViewController"), QStringLiteral("changeEpisodeNumber"),
            localized(QStringLiteral("Change Episode Number")),
            localized(QStringLiteral("Are you sure you want to change the episode number?")),
            localized(QStringLiteral("Yes")), localized(QStringLiteral("No")), QString(), 1, 1, false, this);
        // The answer comes back later through alertViewControllerDidClickButton, so nothing is
        // changed yet.
        popover_->setDelegate(this);
        popover_->showPopover(w->cmbEpisode);
    }
}

// Takes the answer to the question about the episode number. Button 1 is Yes; every other answer
// puts the old number back. The new number is read from the selector now, not from what was typed
// when the question was asked.
void Document::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    MainWindow *w = mainWindow();
    if (alert->alertName() != QLatin1String("changeEpisodeNumber") || !w || !currentProduction_)
        return;
    // The popover and the text it asked about are forgotten before any early return below, so the
    // next change can ask again.
    if (alert == popover_)
        popover_ = nullptr;
    askedEpisodeNumber_.clear();
    const auto episode = selectedEpisode();
    if (!episode)
        return;
    // Puts the stored number back into both the list entry and the edit line, with signals blocked
    // so that nothing reacts to it.
    auto restore = [w, episode] {
        const QSignalBlocker blocker(w->cmbEpisode);
        w->cmbEpisode->setItemText(w->cmbEpisode->currentIndex(), episode->episodeNumber());
        w->cmbEpisode->setEditText(episode->episodeNumber());
    };
    if (button != 1) {
        restore();
        return;
    }
    // Episode numbers are told apart without regard to letter case, and an episode always has one.
    const QString number = w->cmbEpisode->currentText().trimmed();
    bool taken = currentProduction_->episodeNumberExistsExceptForEpisodeUUID(number, episode->episodeUUID());
    // Goes through the episodes in memory as well, comparing without letter case, so "12a" is
    // refused when another episode is "12A". The episode itself is left out, which allows a change
    // of its own letter case.
    for (const auto &other : currentProduction_->episodes())
        if (other->episodeUUID() != episode->episodeUUID() &&
            other->episodeNumber().compare(number, Qt::CaseInsensitive) == 0)
            taken = true;
    // Spaces alone count as empty, since the text was trimmed above.
    if (number.isEmpty() || taken) {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Change Episode Number")),
                      localized(number.isEmpty() ? QStringLiteral("An episode needs a number.")
                                                 : QStringLiteral("That episode number already exists.")),
                      {QStringLiteral("OK")});
        restore();
        return;
    }
    episode->setProductionUUID(currentProduction_->productionUUID());
    episode->setEpisodeNumber(number);
    episode->save();
    const QSignalBlocker blocker(w->cmbEpisode);
    // The entry gets the trimmed number, so the list shows exactly what was saved.
    w->cmbEpisode->setItemText(w->cmbEpisode->currentIndex(), number);
}

// sceneEdit opens the selected row and not the index clicked, so the row is selected first. That
// selection also carries over to the numbers table.
void Document::doubleClickedOnCurrentScene(const QModelIndex &index)
{
    MainWindow *w = mainWindow();
    if (!w || !index.isValid())
        return;
    w->tvDetails->selectRow(index.row());
    sceneEdit(w->tvDetails);
}

// The row applies to the shown list, which is that of the previous versions while this table is in
// use.
void Document::doubleClickedOnPreviousScene(const QModelIndex &index)
{
    MainWindow *w = mainWindow();
    if (!w || !index.isValid())
        return;
    w->tvScenesPrevious->selectRow(index.row());
    sceneEdit(w->tvScenesPrevious);
}

// Like the other two, it goes through the selection, which here also enables the command to delete
// the wish.
void Document::doubleClickedOnWishListScene(const QModelIndex &index)
{
    MainWindow *w = mainWindow();
    if (!w || !index.isValid())
        return;
    w->tvScenesWishList->selectRow(index.row());
    sceneEdit(w->tvScenesWishList);
}

// The statistics panel.
namespace {
// Starts from the field's own palette, so its other colours stay as they are.
void setFieldColors(QLineEdit *field, const QColor &background, const QColor &text)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
}
} // namespace

// Calculates the totals for the last selected episode or for the whole series and writes them into
// the panel. It reads the segment control and the stored episode, so both have to be up to date
// before the call.
void Document::fillStatistics()
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    // The second segment of a series shows the totals of every episode.
    const bool allEpisodes = !w->segTotals->isHidden() && w->segTotals->currentIndex() == 1;
    currentProduction_->calcStatisticsForEpisodeUUID(allEpisodes ? QString() : lastSelectedEpisodeUUID());
    const auto &s = currentProduction_->statistics();
    w->tfScenes->setText(QString::number(s.totalScenes));
    // Credited scenes can be a fraction and are cut off, not rounded: 3.75 is shown as 3.
    w->tfCredited->setText(QString::number(qint64(std::trunc(s.creditedScenes))));
    w->tfRemaining->setText(QString::number(s.remainingScenes));
    w->tfScriptedEighths->setText(QString::number(s.totalEighths));
    w->tfScriptedPages->setText(s.totalPages);
    w->tfEighthsCredited->setText(QString::number(s.creditedEighths));
    w->tfPagesCredited->setText(s.creditedPages);
    w->tfRemainingEighths->setText(QString::number(s.remainingEighths));
    w->tfRemainingPages->setText(s.remainingPages);
    w->tfERT->setText(s.estimatedMinSec);
    w->tfART->setText(s.actualMinSec);
    w->tfVariance->setText(s.varianceMinSec);
    w->tfProjected->setText(s.projectedMinSec);
    // Six significant digits without trailing zeros: 12.5 stays 12.5, and a third becomes
    // 0.333333.
    w->tfRatio->setText(QString::number(double(s.ratio), 'g', 6));
    w->tfVariance->setPalette(QPalette());
    QColor background = Qt::white;
    // Without any actual time there is nothing to compare, so the field stays white. An actual
    // time of 300 against an estimate of 270 turns it red, one of 240 yellow, and 270 exactly
    // gives green.
    if (s.actualTime == 0)
        background = Qt::white;
    else if (s.actualTime > s.estimatedTime)
        background = namedColor(korvaneRed);
    else if (s.estimatedTime > s.actualTime)
        background = namedColor(korvaneYellow);
    else
        background = namedColor(korvaneGreen);
    setFieldColors(w->tfVariance, background, Qt::black);
}

// Stores the clicked segment for the next time and shows its totals. The negative index of a click
// beside the tabs is ignored.
void Document::totalsSegmentChanged(int segment)
{
    MainWindow *w = mainWindow();
    if (!w || segment < 0)
        return;
    UserDefaults::standard().setInteger(segment, KORVANESceneTotalsSelectedTab);
    {
        const QSignalBlocker blocker(w->segTotals);
        // The control is put on the segment here, so that fillStatistics reads the new choice even
        // if the bar hasn't changed over yet.
        w->segTotals->setCurrentIndex(segment);
    }
    fillStatistics();
}

// The episode selector.
void Document::reloadEpisodeSelector()
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    const QSignalBlocker blocker(w->cmbEpisode);
    const int index = w->cmbEpisode->currentIndex();
    w->cmbEpisode->clear();
    for (const auto &episode : currentProduction_->episodes())
        w->cmbEpisode->addItem(episode->episodeNumber());
    // With position 2 and two entries left the choice falls on 1. Without any entries it becomes
    // -1, which means no selection.
    w->cmbEpisode->setCurrentIndex(std::min(index, w->cmbEpisode->count() - 1));
}

// Brings the window over to the episode now selected. Code that sets the selector with its signals
// blocked calls this afterwards, with skipIt_ off.
void Document::comboBoxSelectionDidChange()
{
    MainWindow *w = mainWindow();
    if (skipIt_ || !w || !currentProduction_)
        return;
    const auto episode = selectedEpisode();
    // Stored before the list is filled, because fillStatistics reads the episode back from the
    // defaults.
    if (episode)
        UserDefaults::standard().setString(
            episode->episodeUUID(),
            QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID()));
    // The same kind of list stays on screen, now for the new episode.
    displaySceneList(currentScenesList_);
    // Hidden first and shown again just for a file owner whose selected episode can be deleted.
    // deleteEpisode checks the episode again, since that may change while the button is visible.
    w->cmdDeleteEpisode->hide();
    const auto user = currentProduction_->currentUser();
    if (episode && user && user->fileOwnerFlag() &&
        currentProduction_->episodeCanBeDeleted(episode->episodeUUID()))
        w->cmdDeleteEpisode->show();
}

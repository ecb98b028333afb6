/*
 * Keeps the list of a production's characters: it builds rows, shows them in a table, and lets the
 * user search, open, add, delete and renumber. refreshView is the full rebuild: records go into
 * rows_, their display strings into labels_, and one item per row into model_. These three run
 * parallel by row index, so whatever inserts, moves or removes a row must do it in all of them or
 * reload afterwards. Notifications lead back to refreshView or refreshRow. A drag passes from the
 * model to validateDrop and acceptDrop, which changes the records in one transaction and then
 * refills only the rows affected.
 */
#include "breakdown/CharactersViewController.h"

#include "breakdown/CharactersTypeCellView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include "ui/ProductionDocumentReports.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString CharacterDragType = QStringLiteral("application/x-korvane-character");
const int RowRole = Qt::UserRole + 1;
// The height of a type or episode row.
constexpr int typeRowHeight = 28;

// The number texts of the renumbering: an integer, usually followed by the type's letters.
bool isNumbered(const QString &number)
{
    // Something other than letters must be left once the letters at both ends are gone: "12A" and
    // "A12" pass, while "A" and an empty text do not.
    QString rest = number;
    while (!rest.isEmpty() && rest.front().isLetter())
        rest.remove(0, 1);
    while (!rest.isEmpty() && rest.back().isLetter())
        rest.chop(1);
    return !rest.isEmpty();
}
QString suffixOf(const QString &number)
{
    // Digits are taken from both ends and the rest is kept: "12A" gives "A", and "12" gives an
    // empty suffix.
    QString rest = number;
    while (!rest.isEmpty() && rest.front().isDigit())
        rest.remove(0, 1);
    while (!rest.isEmpty() && rest.back().isDigit())
        rest.chop(1);
    return rest;
}
qint64 valueWithoutLetters(const QString &number)
{
    // Leading letters are removed first so that the digits of a number such as "A12" come to the
    // front for leadingInteger.
    QString rest = number;
    while (!rest.isEmpty() && rest.front().isLetter())
        rest.remove(0, 1);
    return leadingInteger(rest);
}
QString formatted(qint64 n, const QString &suffix)
{
    return QString::number(n) + suffix;
}
} // namespace

// The rows of the list as a model: drags carry "Character:<uuid>" strings, and a drop goes to the list's
// own validation and renumbering.
class CharactersListModel : public QStandardItemModel {
public:
    // The list is both the QObject parent, which deletes the model, and the object asked about
    // each row.
    explicit CharactersListModel(CharactersViewController *list) : QStandardItemModel(list), list_(list) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index stands for the space between rows. It alone accepts drops, which makes
        // the view offer gaps and not the rows themselves.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (list_->shouldSelectRow(index.row()))
            f |= Qt::ItemIsSelectable;
        // An empty drag string is the sign that a row may not be dragged; mimeData leaves out rows
        // by the same test.
        if (!list_->pasteboardStringForRow(index.row()).isEmpty())
            f |= Qt::ItemIsDragEnabled;
        return f;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {CharacterDragType}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QStringList items;
        QList<int> rows;
        for (const QModelIndex &index : indexes) {
            const QString item = list_->pasteboardStringForRow(index.row());
            if (!item.isEmpty()) {
                items << item;
                rows << index.row();
            }
        }
        // With no data the view starts no drag, and the list's drag state is left untouched.
        if (items.isEmpty())
            return nullptr;
        // The indexes come in no promised order, but draggingSessionWillBegin reads the first and
        // last entry as the ends of a range.
        std::sort(rows.begin(), rows.end());
        list_->draggingSessionWillBegin(rows);
        auto *data = new QMimeData;
        data->setData(CharacterDragType, items.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int column,
                         const QModelIndex &parent) const override
    {
        Q_UNUSED(column);
        // A drop onto a row is refused: only drops between rows.
        if (parent.isValid() || row < 0 || !data->hasFormat(CharacterDragType))
            return false;
        // This is asked again and again while the mouse moves, so it must change nothing.
        return list_->validateDrop(row, true);
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        // The drop is checked once more here, because acceptDrop itself does not call
        // validateDrop.
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        const QStringList items = QString::fromUtf8(data->data(CharacterDragType)).split(QLatin1Char('\n'));
        const bool done = list_->acceptDrop(items, row);
        // The dragged rows are forgotten only after acceptDrop is done, whether it succeeded,
        // failed or was declined.
        list_->draggingSessionEnded();
        // The list has moved its rows itself: the view removes nothing.
        Q_UNUSED(done);
        return false;
    }

private:
    CharactersViewController *list_;
};

// A dispatcher: group and type rows are drawn by the type cell, character rows by the character cell.
class CharactersRowsDelegate : public QStyledItemDelegate {
public:
    CharactersRowsDelegate(CharactersViewController *list, CharactersCharacterCellView *character,
                           CharactersTypeCellView *type)
        : QStyledItemDelegate(list), list_(list), character_(character), type_(type)
    {
    }
    QStyledItemDelegate *cellFor(const QModelIndex &index) const
    {
        // The casts give both branches one common type, which the conditional expression needs.
        return list_->rowAt(index.row()).kind == CharacterListRow::Kind::Character
                   ? static_cast<QStyledItemDelegate *>(character_)
                   : static_cast<QStyledItemDelegate *>(type_);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        cellFor(index)->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (list_->rowAt(index.row()).kind == CharacterListRow::Kind::Character)
            return character_->sizeHint(option, index);
        // Header rows are lower than character rows; rowHeightOf uses the same two heights when it
        // sets the table's rows.
        return QSize(option.rect.width(), typeRowHeight);
    }

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The cells' own editorEvent is protected; they are friends of nobody, so dispatch through the
        // public QAbstractItemDelegate entry.
        return static_cast<QAbstractItemDelegate *>(cellFor(index))->editorEvent(event, model, option, index);
    }

private:
    CharactersViewController *list_;
    CharactersCharacterCellView *character_;
    CharactersTypeCellView *type_;
};

CharactersViewController::CharactersViewController(QObject *parent)
    : ViewController(QStringLiteral("charactersViewController"), parent)
{
}

CharactersViewController::~CharactersViewController()
{
    // The observers hold this object, so they are removed before anything else is torn down.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (production_) {
        // The characters held by the rows are given back first, then the character types, which
        // refreshView keeps from one rebuild to the next.
        cleanHouse();
        production_->releaseCharacterTypesAlsoDeleting(characterTypes_, false);
    }
}

QWidget *CharactersViewController::loadView()
{
    auto *view = new QWidget;
    tfSearch = new QLineEdit(view);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    tfSearch->setClearButtonEnabled(true);
    tvCharacters = new QTableView(view);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    tvCharacters->horizontalHeader()->hide();
    tvCharacters->verticalHeader()->hide();
    tvCharacters->horizontalHeader()->setStretchLastSection(true);
    tvCharacters->setShowGrid(false);
    tvCharacters->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With a single selected row, selectedRow can take the first index and the deletion has just
    // one character to deal with.
    tvCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCharacters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCharacters->setDragEnabled(true);
    tvCharacters->setAcceptDrops(true);
    tvCharacters->setDropIndicatorShown(true);
    // Drags stay within this table. With overwrite mode off below, a drop is aimed between rows
    // and not onto one.
    tvCharacters->setDragDropMode(QAbstractItemView::InternalMove);
    tvCharacters->setDefaultDropAction(Qt::MoveAction);
    tvCharacters->setDragDropOverwriteMode(false);
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), view);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto *top = new QHBoxLayout;
    top->addWidget(tfSearch, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdDelete);
    auto *layout = new QVBoxLayout(view);
    layout->addLayout(top);
    layout->addWidget(tvCharacters, 1);
    layout->addLayout(bottom);

    // setModel also makes the table's selection model, which viewDidLoad connects to, so the model
    // has to be in place by then. It is later emptied and refilled but never replaced, which keeps
    // that connection alive.
    model_ = new CharactersListModel(this);
    tvCharacters->setModel(model_);
    characterCell_ = new CharactersCharacterCellView(this);
    // The cells know only row numbers. These callbacks turn a row into its labels or into an
    // action, and the actions run inside guarded under a name of their own.
    characterCell_->labelsOfRow = [this](int row) { return labelsOfRow(row); };
    characterCell_->wantsToOpenCharacter = [this](int row) {
        guarded(QStringLiteral("charactersCharacterCellWantsToOpenCharacter:"),
                [&] { charactersCharacterCellWantsToOpenCharacterAtRow(row); });
    };
    characterCell_->wantsToOpenActor = [this](int row) {
        guarded(QStringLiteral("openActor:"), [&] { openActorOfRow(row); });
    };
    typeCell_ = new CharactersTypeCellView(this);
    typeCell_->addButtonShown = [this](int row) { return addButtonShownForRow(row); };
    typeCell_->wantsToAddCharacter = [this](int row) {
        guarded(QStringLiteral("charactersTypeCell:wantsToAddCharacterOfType:forEpisode:"),
                [&] { charactersTypeCellWantsToAddCharacterAtRow(row); });
    };
    tvCharacters->setItemDelegate(new CharactersRowsDelegate(this, characterCell_, typeCell_));

    connect(tvCharacters, &QTableView::doubleClicked, this,
            [this] { guarded(QStringLiteral("openCharacter:"), [this] { openCharacter(); }); });
    // editingFinished comes with Return and also when the field loses focus, so
    // controlTextDidEndEditing has to check whether the text changed at all.
    connect(tfSearch, &QLineEdit::editingFinished, this, [this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { controlTextDidEndEditing(); });
    });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteCharacter:"), [this] { deleteCharacter(); }); });
    return view;
}

void CharactersViewController::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    connect(tvCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { configureForCurrentUser(); });
    });
    auto &center = NotificationCenter::defaultCenter();
    // One handler serves several notices: whatever changed, the whole list is built again. It is
    // copied into each observer, so it may outlive this method.
    auto rebuild = [this](const Notification &) {
        guarded(QStringLiteral("charactersChanged:"), [this] { refreshView(); });
    };
    center.addObserver(this, QXCharactersChangedNotification, rebuild);
    center.addObserver(this, QXCharacterNumberChangedNotification, [this, rebuild](const Notification &n) {
        // Its own drop has shown the new numbers already.
        if (!postingNumberChange_)
            rebuild(n);
    });
    center.addObserver(this, QXCharacterInSceneChangedNotification, rebuild);
    center.addObserver(this, QXCharacterChangedNotification, [this](const Notification &n) {
        guarded(QStringLiteral("characterChanged:"), [&] {
            // The notice carries the character's UUID. One row is refreshed in place, which keeps
            // the selection and scroll position; a character that is not listed is ignored.
            const QString uuid = n.objectAs<QString>();
            for (int row = 0; row < rows_.size(); ++row)
                if (rows_.at(row).kind == CharacterListRow::Kind::Character &&
                    rows_.at(row).character->characterUUID() == uuid) {
                    // A recount is asked for because the name may have changed, and dialogue is
                    // counted by name.
                    refreshRow(row, true);
                    break;
                }
        });
    });
    lastSearchCriteria_.clear();
    configureForCurrentUser();
}

void CharactersViewController::cleanHouse()
{
    if (!production_)
        return;
    // The records are collected from the rows before the rows are dropped, as afterwards nothing
    // here would know which ones to release.
    RecordList<Character> listed = CharacterListRows::characters(rows_);
    production_->releaseCharactersAlsoDeleting(listed, false);
    rows_.clear();
    // The table's items stay until reloadTable runs, so until then the model can have more rows
    // than rows_. Methods the table may call meanwhile, such as labelsOfRow and shouldSelectRow,
    // check their range for this reason.
    labels_.clear();
}

void CharactersViewController::refreshView()
{
    // Called for its effect: loadView creates the search field, the table and the model used
    // below.
    view();
    if (!production_)
        return;
    cleanHouse();
    // The types are fetched once and kept, unlike the characters, so later rebuilds reuse them.
    // The stable sort leaves types of equal sort order in the order they were fetched.
    if (characterTypes_.isEmpty()) {
        production_->retainCharacterTypesAll(characterTypes_);
        std::stable_sort(characterTypes_.begin(), characterTypes_.end(), sortBySortOrder<CharacterType>);
    }
    // Only a name that begins with the search text, letter case aside, is listed.
    const QString search = tfSearch->text().toUpper();
    // The search is applied while the rows are built, so everything that later walks rows_, such
    // as the list handed to an opened character, sees only the characters that match.
    rows_ = CharacterListRows::build(*production_, characterTypes_, [&](const Character &character) {
        return search.isEmpty() || character.characterName().toUpper().startsWith(search);
    });
    // One call fetches the counts of all characters, in place of two calls for each row. A series
    // shows no counts, so it gets an empty table.
    counts_ = production_->productionType() == Production::EpisodicSeries
                  ? QHash<QString, QPair<qint64, qint64>>()
                  : production_->sceneAndDialogueCountsByCharacter();
    labels_.clear();
    // Headers get an empty entry so that labels_ has the same index as rows_. This must come
    // before reloadTable, whose texts are read from labels_.
    for (const auto &row : std::as_const(rows_))
        labels_.append(row.kind == CharacterListRow::Kind::Character
                           ? CharactersCharacterCellView::labelsFor(*production_, *row.character, &counts_)
                           : CharactersCharacterCellView::Labels{});
    reloadTable();
    // Emptying the model resets the selection without a selectionChanged signal, so the delete
    // button is brought up to date by hand.
    configureForCurrentUser();
}

void CharactersViewController::reloadTable()
{
    // clear() removes the column as well as the rows, which is why an empty list sets the column
    // count again below.
    model_->clear();
    QList<QStandardItem *> items;
    items.reserve(rows_.size());
    for (int row = 0; row < rows_.size(); ++row) {
        auto *item = new QStandardItem;
        fillItem(*item, row);
        items.append(item);
    }
    // All rows in one insertion; each row as high as its cell (the cells' heights are fixed by kind).
    if (items.isEmpty())
        model_->setColumnCount(1);
    else
        model_->appendColumn(items);
    for (int row = 0; row < rows_.size(); ++row)
        tvCharacters->setRowHeight(row, rowHeightOf(row));
}

void CharactersViewController::reloadRows(int first, int last)
{
    // As a reload does, the selection goes: the rows under it may have moved.
    tvCharacters->selectionModel()->clear();
    // A range that was never widened, with last at -1, makes no pass at all.
    for (int row = std::max(first, 0); row <= last && row < rows_.size(); ++row) {
        QStandardItem *item = model_->item(row);
        if (!item)
            continue;
        fillItem(*item, row);
        tvCharacters->setRowHeight(row, rowHeightOf(row));
    }
}

void CharactersViewController::fillItem(QStandardItem &item, int row) const
{
    // The text is taken from labels_ through textOfRow, so the labels must be current before an
    // item is filled.
    item.setText(textOfRow(row));
    item.setData(row, RowRole);
    const auto kind = rows_.at(row).kind;
    const bool episodic = production_ && production_->productionType() == Production::EpisodicSeries;
    // Only a series has both kinds of header and needs two colours. In a single production a type
    // row gets no colour here and CharactersTypeCellView falls back to its own blue.
    if (kind == CharacterListRow::Kind::Episode)
        item.setData(namedColor(QStringLiteral("korvaneOrange")), Qt::BackgroundRole);
    else if (kind == CharacterListRow::Kind::Type && episodic)
        item.setData(namedColor(QStringLiteral("korvaneBlue")), Qt::BackgroundRole);
    else
        item.setData(QVariant(), Qt::BackgroundRole);
}

int CharactersViewController::rowHeightOf(int row) const
{
    return rows_.at(row).kind == CharacterListRow::Kind::Character ? CharactersCharacterCellView::rowHeight
                                                                   : typeRowHeight;
}

void CharactersViewController::refreshRow(int row, bool recount, bool updateItem)
{
    // Headers have no labels to renew, and a row outside the list is ignored, so callers need not
    // check first.
    if (row < 0 || row >= rows_.size() || rows_.at(row).kind != CharacterListRow::Kind::Character)
        return;
    const auto &character = *rows_.at(row).character;
    // The new counts go into counts_ first, since labelsFor reads them from there. Without a
    // recount the stored ones are used again, which suits a change of number alone.
    if (recount && production_->productionType() != Production::EpisodicSeries)
        counts_[character.characterUUID()] = {
            production_->totalScenesForCharacterUUID(character.characterUUID()),
            production_->totalDialogueParagraphsForCharacter(character.characterName())};
    labels_[row] = CharactersCharacterCellView::labelsFor(*production_, character, &counts_);
    // During a drop the items do not yet match the moved rows, so the labels are renewed alone and
    // reloadRows fills the items later.
    if (!updateItem)
        return;
    // Setting the text also makes the model report the item as changed, so the table paints the
    // row again with its new labels.
    if (QStandardItem *item = model_->item(row))
        item->setText(textOfRow(row));
}

const CharactersCharacterCellView::Labels *CharactersViewController::labelsOfRow(int row) const
{
    if (row < 0 || row >= rows_.size() || rows_.at(row).kind != CharacterListRow::Kind::Character)
        return nullptr;
    // The pointer goes straight into labels_ and holds only until that list is changed, so it must
    // not be stored.
    return &labels_.at(row);
}

QString CharactersViewController::textOfRow(int row) const
{
    const auto &r = rows_.at(row);
    switch (r.kind) {
    case CharacterListRow::Kind::Episode:
        // A group without an episode UUID holds the characters of the series as a whole.
        return r.episode->episodeUUID().isEmpty()
                   ? localized(QStringLiteral("Series Characters"))
                   : localized(QStringLiteral("Episode Characters: %@"))
                         .replace(QStringLiteral("%@"), r.episode->episodeNumber());
    case CharacterListRow::Kind::Type:
        return r.type->title();
    case CharacterListRow::Kind::Character:
        // value() gives empty labels for a row out of range, where at() would be an error.
        return labels_.value(row).lblCharacterNumberName;
    }
    return {};
}

bool CharactersViewController::isGroupRow(int row) const
{
    const bool episodic = production_->productionType() == Production::EpisodicSeries;
    const auto kind = rows_.at(row).kind;
    // The top level counts as the group: episodes in a series, where types sit below them, and
    // types in a single production.
    return episodic ? kind == CharacterListRow::Kind::Episode : kind == CharacterListRow::Kind::Type;
}

bool CharactersViewController::shouldSelectRow(int row) const
{
    return row >= 0 && row < rows_.size() && rows_.at(row).kind == CharacterListRow::Kind::Character;
}

bool CharactersViewController::userIsFileOwner() const
{
    // Without a production or a current user the answer is no.
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && user->fileOwnerFlag();
}

bool CharactersViewController::mayManageEpisodeUUID(const QString &episodeUUID) const
{
    if (userIsFileOwner())
        return true;
    const auto user = production_->currentUser();
    // Characters that belong to no episode can be managed by the file owner alone.
    if (!user || episodeUUID.isEmpty())
        return false;
    for (const auto &episode : production_->episodes())
        if (episode->episodeUUID() == episodeUUID)
            return !episode->scriptManagerParticipantUUID().isEmpty() &&
                   episode->scriptManagerParticipantUUID() == user->participantUUID();
    return false;
}

bool CharactersViewController::mayManageGroupOfRow(int row) const
{
    if (row < 0 || row >= rows_.size())
        return false;
    const auto &r = rows_.at(row);
    // In a single production the headers are open to everyone, while a character needs the file
    // owner or the script manager of its episode.
    if (production_->productionType() != Production::EpisodicSeries)
        return r.kind != CharacterListRow::Kind::Character || userIsFileOwner() ||
               mayManageEpisodeUUID(r.character->episodeUUID());
    if (r.kind == CharacterListRow::Kind::Character)
        return mayManageEpisodeUUID(r.character->episodeUUID());
    // A header has no episode of its own to ask, so the group it stands in is used. If none is
    // found the empty UUID leaves only the file owner.
    const auto group = CharacterListRows::groupAbove(rows_, row);
    return mayManageEpisodeUUID(group ? group->episodeUUID() : QString());
}

bool CharactersViewController::addButtonShownForRow(int row) const
{
    if (row < 0 || row >= rows_.size() || rows_.at(row).kind != CharacterListRow::Kind::Type)
        return false;
    // In a single production every user may add through a type row.
    return production_->productionType() != Production::EpisodicSeries || mayManageGroupOfRow(row);
}

int CharactersViewController::selectedRow() const
{
    const QModelIndexList selected = tvCharacters->selectionModel()->selectedRows();
    // -1 stands for no selection; shouldSelectRow refuses it, so callers can pass the result on
    // unchecked.
    return selected.isEmpty() ? -1 : selected.front().row();
}

void CharactersViewController::selectRow(int row)
{
    tvCharacters->selectRow(row);
}

std::shared_ptr<Character> CharactersViewController::selectedCharacter() const
{
    const int row = selectedRow();
    return shouldSelectRow(row) ? rows_.at(row).character : nullptr;
}

void CharactersViewController::configureForCurrentUser()
{
    view();
    const auto character = production_ ? selectedCharacter() : nullptr;
    // The tests run from cheap to costly: the production is asked whether the character can be
    // deleted only when one is selected and the user may manage it.
    cmdDelete->setVisible(character && mayManageGroupOfRow(selectedRow()) &&
                          production_->characterCanBeDeletedForCharacterUUID(character->characterUUID()));
}

void CharactersViewController::controlTextDidEndEditing()
{
    if (tfSearch->text() != lastSearchCriteria_)
        refreshView();
    // The text is remembered after the rebuild, so leaving the field again without an edit does
    // nothing.
    lastSearchCriteria_ = tfSearch->text();
}

void CharactersViewController::askToDelete(int row)
{
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteCharacter"),
        localized(QStringLiteral("Delete Character")),
        localized(QStringLiteral("Are you sure you want to delete this character?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 1, false, this);
    // The answer arrives through alertViewControllerDidClickButton, which reads "No" as button 1
    // and "Yes" as button 2.
    alert->setDelegate(this);
    QRect rect = tvCharacters->visualRect(model_->index(row, 0));
    // The popover points at a line one pixel high through the middle of the row. The rectangle is
    // in viewport coordinates, hence the viewport passed with it.
    rect = QRect(rect.left(), rect.center().y(), rect.width(), 1);
    alert->showPopover(tvCharacters->viewport(), rect);
}

void CharactersViewController::deleteCharacter()
{
    const auto character = selectedCharacter();
    // The button's own test holds here too: a hidden button is not the only guard.
    if (!character || !mayManageGroupOfRow(selectedRow()) ||
        !production_->characterCanBeDeletedForCharacterUUID(character->characterUUID()))
        return;
    // The UUID is noted before the question is asked, so the answer can be matched with the
    // character it was asked about.
    pendingDeleteUUID_ = character->characterUUID();
    askToDelete(selectedRow());
}

void CharactersViewController::charactersCharacterCellWantsToDeleteCharacterUUID(const QString &characterUUID)
{
    for (int row = 0; row < rows_.size(); ++row)
        if (shouldSelectRow(row) && rows_.at(row).character->characterUUID() == characterUUID) {
            // deleteCharacter works on the selection, so the row is selected first. A character
            // hidden by the search is not found and nothing happens.
            selectRow(row);
            deleteCharacter();
            return;
        }
}

void CharactersViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    if (alert->alertName() != QStringLiteral("deleteCharacter") || button != 2)
        return;
    const auto character = selectedCharacter();
    // The selection or the data may have changed while the question was open: the answer counts
    // only if the same character is still selected and can still be deleted.
    if (!character || character->characterUUID() != pendingDeleteUUID_ ||
        !production_->characterCanBeDeletedForCharacterUUID(character->characterUUID()))
        return;
    // The row is read now because removing it from the table changes the selection.
    const int row = selectedRow();
    // The character's window is closed while the record still exists, and the deletion follows.
    if (document_)
        document_->closeCharacter(character);
    production_->deleteCharacterUUID(character->characterUUID());
    RecordList<Character> gone{character};
    production_->releaseCharactersAlsoDeleting(gone, false);
    // Only this row is taken out, from all three lists at the same index, so the table keeps its
    // place without a full rebuild.
    rows_.removeAt(row);
    labels_.removeAt(row);
    model_->removeRow(row);
    // The items below moved up by one but still hold their old row number: after row 4 is deleted,
    // the item now at 4 holds 5.
    for (int r = row; r < model_->rowCount(); ++r)
        model_->item(r)->setData(r, RowRole);
    pendingDeleteUUID_.clear();
    configureForCurrentUser();
}

void CharactersViewController::openCharacterAtRow(int row, bool sameTypeOnly)
{
    if (!shouldSelectRow(row) || !document_)
        return;
    const auto character = rows_.at(row).character;
    // The UUIDs are collected in the order shown, giving the opened window the same sequence as
    // the list.
    QStringList uuids;
    for (const auto &r : std::as_const(rows_))
        if (r.kind == CharacterListRow::Kind::Character &&
            (!sameTypeOnly || r.character->characterTypeUUID() == character->characterTypeUUID()))
            uuids << r.character->characterUUID();
    document_->openCharacterWithCharactersWithTitle(character->characterUUID(), uuids,
                                                    QStringLiteral("Characters List"));
}

void CharactersViewController::openCharacter()
{
    openCharacterAtRow(selectedRow(), false);
}

void CharactersViewController::charactersCharacterCellWantsToOpenCharacterAtRow(int row)
{
    openCharacterAtRow(row, true);
}

void CharactersViewController::charactersTypeCellWantsToAddCharacterAtRow(int row)
{
    // The right to add is tested again here, as this method can be called without the button being
    // shown.
    if (!addButtonShownForRow(row))
        return;
    AddCharacterViewController sheet;
    sheet.setDelegate(this);
    sheet.setProduction(production_);
    // The row is read before the dialog runs. Saving rebuilds the list while the dialog is still
    // open, so the row number must not be used after that.
    sheet.setCharacterType(rows_.at(row).type);
    // In a series a new character also needs the group its type row stands in.
    if (production_->productionType() == Production::EpisodicSeries)
        sheet.setEpisode(rows_.at(row).group);
    QDialog *dialog = sheet.dialog();
    ModalRunner::current().runDialog(dialog, QStringLiteral("AddCharacterViewController"));
    // The dialog is deleted while the sheet, a local object, is still alive.
    delete dialog;
}

void CharactersViewController::addCharacterViewWantsToCancel(AddCharacterViewController *sheet)
{
    sheet->dialog()->done(0);
}

void CharactersViewController::addCharacterViewWantsToSaveCharacter(
    AddCharacterViewController *sheet, const std::shared_ptr<Character> &character)
{
    // The new character has a row only after a rebuild, and this list does not observe the notice
    // posted below, so it refreshes itself.
    refreshView();
    for (int row = 0; row < rows_.size(); ++row)
        if (shouldSelectRow(row) && rows_.at(row).character->characterUUID() == character->characterUUID()) {
            // If the search hides the new character no row matches and the list does not scroll.
            tvCharacters->scrollTo(model_->index(row, 0));
            break;
        }
    NotificationCenter::defaultCenter().post(QXCharacterAddedNotification, character);
    sheet->dialog()->done(1);
}

void CharactersViewController::characterBreakdownReport()
{
    // Without a selected character or a document nothing happens.
    if (const auto character = selectedCharacter(); character && document_)
        document_->reports().characterBreakdownReportForCharacter(character);
}

void CharactersViewController::characterOwedScenes()
{
    if (const auto character = selectedCharacter(); character && document_)
        document_->reports().characterOwedScenesReport(character);
}

bool CharactersViewController::validateReportMenuItem() const
{
    return selectedCharacter() != nullptr;
}

void CharactersViewController::openActorOfRow(int row)
{
    if (!shouldSelectRow(row) || !production_)
        return;
    // The actor may no longer be found although the character still names one; then no dialog
    // opens.
    const auto actor = production_->getActorForUUID(rows_.at(row).character->actorUUID());
    if (!actor)
        return;
    AddActorViewController sheet;
    sheet.setAddingMasterActor(false);
    sheet.setActor(actor);
    sheet.setDelegate(this);
    sheet.setProduction(production_);
    // Master data is passed on only where the shared services exist.
    if (const auto *services = AppServices::shared())
        sheet.setMasterData(services->masterData());
    QDialog *dialog = sheet.dialog();
    const int answer = ModalRunner::current().runDialog(dialog, QStringLiteral("AddActorViewController"));
    delete dialog;
    // Each save callback below ends the dialog with Accepted and cancel with Rejected. A full
    // refresh follows a save because the actor's name may appear in several rows.
    if (answer == QDialog::Accepted)
        refreshView();
}

void CharactersViewController::addActorViewWantsToCancel(AddActorViewController *sheet)
{
    sheet->dialog()->done(QDialog::Rejected);
}

void CharactersViewController::addActorViewWantsToSaveActor(AddActorViewController *sheet,
                                                            const std::shared_ptr<Actor> &)
{
    // The sheet hands over the saved record, but nothing is taken from it here: closing with
    // Accepted is enough to make openActorOfRow fetch everything again.
    sheet->dialog()->done(QDialog::Accepted);
}

void CharactersViewController::addActorViewWantsToSaveMasterActor(AddActorViewController *sheet,
                                                                  const std::shared_ptr<MasterActor> &)
{
    sheet->dialog()->done(QDialog::Accepted);
}

void CharactersViewController::addActorViewWantsToSaveEditedActor(AddActorViewController *sheet,
                                                                  const ActorsRow &)
{
    sheet->dialog()->done(QDialog::Accepted);
}

void CharactersViewController::addActorViewWantsToSaveEditedMasterActor(AddActorViewController *sheet,
                                                                        const std::shared_ptr<MasterActor> &)
{
    sheet->dialog()->done(QDialog::Accepted);
}

// ---- renumbering by dragging ----

QString CharactersViewController::pasteboardStringForRow(int row) const
{
    // Dragging renumbers characters, so it is left to the file owner.
    if (!shouldSelectRow(row) || !userIsFileOwner())
        return {};
    const auto &character = *rows_.at(row).character;
    // A locked number must not change, and a text without a number in it cannot be counted up or
    // down, so neither kind of row can be dragged.
    if (character.numberLockedFlag() || !isNumbered(character.characterNumber()))
        return {};
    return QStringLiteral("Character:") + character.characterUUID();
}

void CharactersViewController::draggingSessionWillBegin(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    // Expects rows in rising order. The span runs from first to last: rows 4 to 6 give location 4
    // and length 3.
    dragLocation_ = rows.front();
    dragLength_ = rows.back() - rows.front() + 1;
    draggedEntities_.clear();
    // The rows are copied, so validateDrop can still tell what is being dragged without looking
    // the rows up again.
    for (int row : rows)
        draggedEntities_.append(rows_.at(row));
}

void CharactersViewController::draggingSessionEnded()
{
    dragLocation_ = 0;
    dragLength_ = 0;
    draggedEntities_.clear();
}

bool CharactersViewController::validateDrop(int row, bool fromThisTable) const
{
    // The row is the gap above that index. With row 5 dragged, gaps 5 and 6 would leave it where
    // it is and are refused. Gap 0 is refused because nothing above it could supply a type.
    if (row < 1 || (row >= dragLocation_ && row <= dragLocation_ + dragLength_))
        return false;
    // An empty set of dragged rows means the drag did not begin in this list.
    if (!fromThisTable || row - 1 >= rows_.size() || draggedEntities_.isEmpty())
        return false;
    // Straight below an episode header comes its first type row, and a character there would stand
    // outside every type.
    if (rows_.at(row - 1).kind == CharacterListRow::Kind::Episode)
        return false;
    if (production_->productionType() != Production::EpisodicSeries)
        return true;
    const auto &first = draggedEntities_.front();
    if (first.kind != CharacterListRow::Kind::Character)
        return false;
    // A character of the whole series may go into any group. One that belongs to an episode may
    // only stay there or move to the series group, as checked below.
    if (first.character->episodeUUID().isEmpty())
        return true;
    // The row above the gap decides the group, so a drop at the very end of a group still belongs
    // to it.
    const auto group = CharacterListRows::groupAbove(rows_, row - 1);
    return group &&
           (group->episodeUUID().isEmpty() || group->episodeUUID() == first.character->episodeUUID());
}

bool CharactersViewController::acceptDrop(const QStringList &items, int row)
{
    const int answer =
        Alerts::alert(QStringLiteral("reorderCharacters"), localized(QStringLiteral("Reorder and Renumber")),
                      localized(QStringLiteral("This process will renumber one or more characters. "
                                               "Do you wish to proceed?")),
                      {localized(QStringLiteral("Yes")), localized(QStringLiteral("No"))}, 1, true);
    // 1 is the first button, "Yes". Declining leaves rows and records untouched.
    if (answer != 1)
        return false;
    bool done = false;
    guarded(QStringLiteral("tableView:acceptDrop:row:dropOperation:"), [&] {
        performDragReorderWithDragInfo(items, row);
        // This is reached only if nothing was thrown, so done stays false after a failure.
        done = true;
    });
    // The rows moved and were renumbered in place: the table shows them again, without fetching; other
    // windows learn of it by the notice. After a failure the list shows what the file holds.
    if (done) {
        reloadRows(dropFirstRow_, dropLastRow_);
        configureForCurrentUser();
        // The flag is up only while the notice is sent, so the observer set in viewDidLoad skips
        // it and the rows are not fetched again.
        postingNumberChange_ = true;
        NotificationCenter::defaultCenter().post(QXCharacterNumberChangedNotification);
        postingNumberChange_ = false;
    } else {
        refreshView();
    }
    return done;
}

void CharactersViewController::performDragReorderWithDragInfo(const QStringList &items, int row)
{
    // One transaction: a failure midway leaves every number as it was, never two characters on one number.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    changedByDrop_.clear();
    changedSet_.clear();
    // The range starts out empty, with first past the end and last before the start, so the first
    // min and max set both ends.
    dropFirstRow_ = int(rows_.size());
    dropLastRow_ = -1;
    try {
        // The numbers are worked out in memory, then every character changed is written once.
        for (int i = 0; i < items.size(); ++i)
            reorderOne(items.at(i), i, row);
        for (const auto &character : std::as_const(changedByDrop_))
            character->save();
    } catch (...) {
        changedByDrop_.clear();
        changedSet_.clear();
        // The characters show what the file holds again, changes not yet written dropped with the rest.
        for (const auto &r : std::as_const(rows_))
            if (r.kind == CharacterListRow::Kind::Character)
                r.character->revertToStoredRow();
        throw;
    }
    transaction.commit();
    // The rows of the characters changed show their new numbers; their items, with those of the rows moved,
    // are filled again once the drop is done.
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_.at(r).kind == CharacterListRow::Kind::Character &&
            changedSet_.contains(rows_.at(r).character.get())) {
            refreshRow(r, false, false);
            dropFirstRow_ = std::min(dropFirstRow_, r);
            dropLastRow_ = std::max(dropLastRow_, r);
        }
    changedByDrop_.clear();
    changedSet_.clear();
}

void CharactersViewController::changedByDrop(const std::shared_ptr<Character> &character)
{
    // One drop can change a character several times. The set answers quickly whether it is known,
    // and the list holds it once, in the order of first change, for saving.
    if (!changedSet_.contains(character.get())) {
        changedSet_.insert(character.get());
        changedByDrop_.append(character);
    }
}

void CharactersViewController::reorderOne(const QString &item, int index, int dropRow)
{
    // The item reads "Character:<uuid>"; the part after the first colon is wanted.
    const QString uuid = item.section(QLatin1Char(':'), 1);
    int s = -1;
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).kind == CharacterListRow::Kind::Character &&
            rows_.at(row).character->characterUUID() == uuid) {
            s = row;
            break;
        }
    // A character that is no longer listed is passed over without an error.
    if (s < 0)
        return;
    const auto c = rows_.at(s).character;
    const int t = dropRow + index;
    // Taking a row out shifts the rows below it up by one. Moving row 7 to gap 3 puts it at 3,
    // while moving row 3 to gap 8 puts it at 7. Several items moving down each go to dropRow - 1
    // and push the earlier ones up, so they stay in order.
    const int d = s >= t ? t : dropRow - 1;
    qint64 p = leadingInteger(c->characterNumber());
    const bool episodic = production_->productionType() == Production::EpisodicSeries;
    auto isCharacter = [&](int k) { return rows_.at(k).kind == CharacterListRow::Kind::Character; };

    // Close the gap behind it.
    for (int k = s + 1; k < rows_.size(); ++k) {
        if (!isCharacter(k))
            break;
        const auto x = rows_.at(k).character;
        const qint64 n = leadingInteger(x->characterNumber());
        if (x->numberLockedFlag() || !isNumbered(x->characterNumber()) || n != p + 1)
            break;
        x->setCharacterNumber(formatted(n - 1, suffixOf(x->characterNumber())));
        changedByDrop(x);
        // The old value is kept, not the lowered one, since the next row still holds its old
        // number.
        p = n;
    }

    // Move.
    const CharacterListRow moved = rows_.takeAt(s);
    rows_.insert(d, moved);
    // The labels make the same move as the rows, so both keep the same index.
    labels_.move(s, d);
    // Every row from the one taken to the one it went to shows another row now.
    dropFirstRow_ = std::min({dropFirstRow_, s, d});
    dropLastRow_ = std::max({dropLastRow_, s, d});

    // Used when the character becomes the first numbered one below a type row: it takes over the
    // type, the type's suffix and a starting number, which is the type's first number outside an
    // episode.
    auto groupStart = [&](const CharacterType &type) {
        qint64 start = type.firstNumber();
        if (episodic) {
            const auto header = CharacterListRows::groupAbove(rows_, d);
            c->setEpisodeUUID(header ? header->episodeUUID() : QString());
            changedByDrop(c);
            // Inside an episode the numbers start at the production's setting or above the highest
            // series number of this type. With a setting of 100, a highest number of 40 gives 100
            // and one of 120 gives 121.
            if (header && !header->episodeUUID().isEmpty()) {
                const qint64 s0 =
                    leadingInteger(production_->settingValueForKey(QXStartingEpisodeCharacterNumber));
                RecordList<Character> series;
                production_->retainCharactersForCharacterTypeUUIDForEpisodeUUID(
                    series, type.characterTypeUUID(), QString());
                qint64 m = 0;
                for (const auto &sc : std::as_const(series))
                    m = std::max(m, leadingInteger(sc->characterNumber()));
                production_->releaseCharactersAlsoDeleting(series, false);
                start = m > s0 ? m + 1 : s0;
            }
        }
        c->setCharacterTypeUUID(type.characterTypeUUID());
        c->setCharacterNumber(formatted(start, type.suffix()));
        changedByDrop(c);
        // p now holds the number given to the moved character; the push at the end looks for a
        // collision with it.
        p = start;
    };
    // Numbers the character one higher than the one above it and takes that one's suffix and type:
    // below 7 it becomes 8. The episode is settled at the end of the method.
    auto after = [&](const Character &x) {
        const qint64 n = leadingInteger(x.characterNumber()) + 1;
        c->setCharacterNumber(formatted(n, suffixOf(x.characterNumber())));
        c->setCharacterTypeUUID(x.characterTypeUUID());
        changedByDrop(c);
        p = n;
    };
    // Looks upward for something to count from. Characters without a number are passed over; the
    // nearest numbered character or type row decides. If neither is found the number stays as it
    // was.
    auto walkUp = [&](int from) {
        for (int k = from; k >= 0; --k) {
            const auto &r = rows_.at(k);
            if (r.kind == CharacterListRow::Kind::Type) {
                groupStart(*r.type);
                return;
            }
            if (r.kind == CharacterListRow::Kind::Character && isNumbered(r.character->characterNumber())) {
                after(*r.character);
                return;
            }
        }
    };
    // Moved up: the character takes the number of the row it was dropped above, and the push makes
    // room. With 5, 6, 7, 8, dropping 8 above 6 gives it 6, then 6 becomes 7 and 7 becomes 8.
    if (s > d) {
        const bool nextIsNumbered = d + 1 < rows_.size() && isCharacter(d + 1) &&
                                    isNumbered(rows_.at(d + 1).character->characterNumber());
        if (nextIsNumbered) {
            const auto n = rows_.at(d + 1).character;
            // A locked number cannot give way, so the moved character gets it with an "A" added:
            // above a locked 12 it becomes "12A".
            c->setCharacterNumber(n->numberLockedFlag() ? n->characterNumber() + QStringLiteral("A")
                                                        : n->characterNumber());
            c->setCharacterTypeUUID(n->characterTypeUUID());
            c->setEpisodeUUID(n->episodeUUID());
            changedByDrop(c);
            p = leadingInteger(n->characterNumber());
        } else {
            // Below is a header, the end of the list or a character without a number, so the
            // number comes from above.
            walkUp(d - 1);
        }
    } else if (d - 1 >= 0 && rows_.at(d - 1).kind == CharacterListRow::Kind::Type) {
        groupStart(*rows_.at(d - 1).type);
    } else {
        walkUp(d - 1);
    }

    // Push the following numbers while they collide.
    for (int k = d + 1; k < rows_.size(); ++k) {
        if (!isCharacter(k))
            break;
        const auto x = rows_.at(k).character;
        // Locked numbers and those of other episodes are stepped over, not treated as the end, so
        // the rows behind them are still checked.
        if (x->numberLockedFlag() || x->episodeUUID() != c->episodeUUID())
            continue;
        const qint64 n = valueWithoutLetters(x->characterNumber());
        // The first number that does not collide ends the push: after a new 5, the old 5 and 6
        // become 6 and 7, and an 8 stays as it is.
        if (n != p)
            break;
        p = p + 1;
        x->setCharacterNumber(formatted(p, suffixOf(x->characterNumber())));
        changedByDrop(x);
    }
    if (episodic) {
        // In a series the header above the final place decides the episode, whichever branch set
        // the number.
        const auto header = CharacterListRows::groupAbove(rows_, d);
        c->setEpisodeUUID(header ? header->episodeUUID() : QString());
        changedByDrop(c);
    }
}

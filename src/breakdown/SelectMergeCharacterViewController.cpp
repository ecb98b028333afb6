/*
 * Lists the production's characters under header rows and asks for a confirmation before the
 * chosen one goes to the delegate. viewDidLoad() fills characters_, labels_ and model_ in step, so
 * one row number is good for all three, and the cells, the selection code and the alert's answer
 * rely on that. Selecting a character row opens the alert; its answer comes back to
 * alertViewControllerDidClickButton(), which reads the selection again and calls the delegate. The
 * production and the excepted character have to be set before the view loads, because the rows are
 * built then.
 */
#include "breakdown/SelectMergeCharacterViewController.h"

#include "breakdown/CharactersTypeCellView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Group rows by the type cell, character rows by the character cell.
class MergeRowsDelegate : public QStyledItemDelegate {
public:
    MergeRowsDelegate(SelectMergeCharacterViewController *picker, CharactersCharacterCellView *character,
                      CharactersTypeCellView *type)
        : QStyledItemDelegate(picker), picker_(picker), character_(character), type_(type)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The model items do not carry the row's kind, so it is looked up in the picker by row
        // number. That holds as long as the view shows the rows unsorted and unfiltered.
        if (picker_->rowAt(index.row()).kind == CharacterListRow::Kind::Character)
            character_->paint(painter, option, index);
        else
            type_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (picker_->rowAt(index.row()).kind == CharacterListRow::Kind::Character)
            return character_->sizeHint(option, index);
        // Header rows have a fixed height of 28; resizeRowsToContents() asks for it once the rows
        // are in.
        return QSize(option.rect.width(), 28);
    }

private:
    SelectMergeCharacterViewController *picker_;
    CharactersCharacterCellView *character_;
    CharactersTypeCellView *type_;
};
} // namespace

SelectMergeCharacterViewController::SelectMergeCharacterViewController(QObject *parent)
    : ViewController(QStringLiteral("SelectMergeCharacterViewController"), parent)
{
}

SelectMergeCharacterViewController::~SelectMergeCharacterViewController()
{
    // Gives back the character types that viewDidLoad() retained. The characters need nothing
    // here, as their holds were already returned there. Without a production nothing was retained.
    if (production_)
        production_->releaseCharacterTypesAlsoDeleting(characterTypes_, false);
}

QWidget *SelectMergeCharacterViewController::loadView()
{
    auto *view = new QWidget;
    tvCharacters = new QTableView(view);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    tvCharacters->horizontalHeader()->hide();
    tvCharacters->verticalHeader()->hide();
    tvCharacters->horizontalHeader()->setStretchLastSection(true);
    tvCharacters->setShowGrid(false);
    tvCharacters->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCharacters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own the model it is given, so the picker is made its parent.
    model_ = new QStandardItemModel(this);
    tvCharacters->setModel(model_);
    auto *characterCell = new CharactersCharacterCellView(this);
    // The pointer goes into labels_, so the list must not change while a cell uses it. labels_ is
    // shorter than characters_ while viewDidLoad() is filling it, hence the test against its size
    // before either list is read.
    characterCell->labelsOfRow = [this](int row) {
        return row < labels_.size() && characters_.at(row).kind == CharacterListRow::Kind::Character
                   ? &labels_.at(row)
                   : nullptr;
    };
    auto *typeCell = new CharactersTypeCellView(this);
    // The picker adds no characters: its type rows show the add button to the file owner, doing nothing.
    typeCell->addButtonShown = [this](int row) {
        // With no production or no current user the button is not shown.
        const auto user = production_ ? production_->currentUser() : nullptr;
        return characters_.at(row).kind == CharacterListRow::Kind::Type && user && user->fileOwnerFlag();
    };
    // The table does not take ownership of its item delegate; the picker is its parent and keeps
    // it alive.
    tvCharacters->setItemDelegate(new MergeRowsDelegate(this, characterCell, typeCell));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(tvCharacters, 1);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    return view;
}

void SelectMergeCharacterViewController::viewDidLoad()
{
    // A plain child widget paints no background of its own, so the palette's window colour shows
    // only with this switched on.
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    // Without a production the table stays empty and the selection is not watched.
    if (!production_)
        return;
    production_->retainCharacterTypesAll(characterTypes_);
    // A stable sort leaves types with the same sort order as the production returned them.
    std::stable_sort(characterTypes_.begin(), characterTypes_.end(), sortBySortOrder<CharacterType>);
    // With no excepted character this is empty, and the filter below then keeps every character
    // that has a UUID.
    const QString except = exceptForCharacter_ ? exceptForCharacter_->characterUUID() : QString();
    characters_ = CharacterListRows::build(*production_, characterTypes_, [&](const Character &character) {
        return character.characterUUID() != except;
    });
    // The rows keep the records for display and for the delegate; the holds go back at once.
    RecordList<Character> listed = CharacterListRows::characters(characters_);
    production_->releaseCharactersAlsoDeleting(listed, false);
    // Counted once for the whole production and shared by all the rows, instead of once per
    // character.
    const auto counts = production_->sceneAndDialogueCountsByCharacter();
    for (int row = 0; row < characters_.size(); ++row) {
        const auto &r = characters_.at(row);
        // Header rows get empty labels so that labels_ keeps the same row numbers as characters_.
        // The append must come before textOfRow(), which reads a character's name from labels_ and
        // would find it empty otherwise.
        labels_.append(r.kind == CharacterListRow::Kind::Character
                           ? CharactersCharacterCellView::labelsFor(*production_, *r.character, &counts)
                           : CharactersCharacterCellView::Labels{});
        auto *item = new QStandardItem(textOfRow(row));
        if (r.kind == CharacterListRow::Kind::Episode)
            item->setData(namedColor(QStringLiteral("korvaneOrange")), Qt::BackgroundRole);
        // Leaving out the selectable flag keeps the user from selecting a header row.
        if (!shouldSelectRow(row))
            item->setFlags(Qt::ItemIsEnabled);
        model_->appendRow(item);
    }
    tvCharacters->resizeRowsToContents();
    // Connected after the rows are in and after setModel(), which creates the selection model.
    // Setting another model on the table would replace the selection model, and this connection
    // would have to be made again.
    connect(tvCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { tableViewSelectionDidChange(); });
    });
}

QString SelectMergeCharacterViewController::textOfRow(int row) const
{
    const auto &r = characters_.at(row);
    switch (r.kind) {
    case CharacterListRow::Kind::Episode:
        // An episode row without a UUID heads the characters of the series as a whole and has no
        // number to show.
        return r.episode->episodeUUID().isEmpty()
                   ? localized(QStringLiteral("Series Characters"))
                   : localized(QStringLiteral("Episode %@"))
                         .replace(QStringLiteral("%@"), r.episode->episodeNumber());
    case CharacterListRow::Kind::Type:
        return r.type->title();
    case CharacterListRow::Kind::Character:
        return labels_.value(row).lblCharacterNumberName;
    }
    return {};
}

// Only one kind of row counts as a group: episodes in an episodic series, types in other
// productions, so type rows inside a series are not groups. Needs production_ to be set and the
// row to be in range.
bool SelectMergeCharacterViewController::isGroupRow(int row) const
{
    const bool episodic = production_->productionType() == Production::EpisodicSeries;
    return characters_.at(row).kind ==
           (episodic ? CharacterListRow::Kind::Episode : CharacterListRow::Kind::Type);
}

bool SelectMergeCharacterViewController::shouldSelectRow(int row) const
{
    // The range is tested first, so a row of -1 or one past the end gives false instead of
    // reaching at().
    return row >= 0 && row < characters_.size() &&
           characters_.at(row).kind == CharacterListRow::Kind::Character;
}

void SelectMergeCharacterViewController::selectRow(int row)
{
    // Loads the view if need be; until then tvCharacters is null and there are no rows.
    view();
    tvCharacters->selectRow(row);
}

void SelectMergeCharacterViewController::tableViewSelectionDidChange()
{
    const QModelIndexList selected = tvCharacters->selectionModel()->selectedRows();
    // Clearing the selection also arrives here, and asks nothing.
    if (selected.isEmpty() || !shouldSelectRow(selected.front().row()))
        return;
    const int row = selected.front().row();
    const auto chosen = characters_.at(row).character;
    // "%@ with %@": the merged character's name first, then the chosen one's.
    QString message = localized(QStringLiteral("Are you sure you want to merge %@ with %@?"));
    const QString names[] = {exceptForCharacter_ ? exceptForCharacter_->characterName() : QString(),
                             chosen->characterName()};
    // Fills the placeholders one by one and goes on searching behind the inserted name, so a "%@"
    // within a name is not taken for the next placeholder. In the English text the first is at 31;
    // after "Ann" the search resumes at 34 and finds the second at 40. A translation with fewer
    // placeholders ends the loop early.
    qsizetype at = 0;
    for (const QString &name : names) {
        at = message.indexOf(QStringLiteral("%@"), at);
        if (at < 0)
            break;
        message.replace(at, 2, name);
        at += name.size();
    }
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("mergeCharacter"),
        localized(QStringLiteral("Merge Character")), message, localized(QStringLiteral("No")),
        localized(QStringLiteral("Yes")), {}, 1, 1, false, this);
    alert->setDelegate(this);
    // The popover points at a line one pixel high through the middle of the row: a row at 56 with
    // height 28 gives y 69. visualRect() is in viewport coordinates, so the viewport has to be the
    // anchor.
    QRect rect = tvCharacters->visualRect(model_->index(row, 0));
    rect = QRect(rect.left(), rect.center().y(), rect.width(), 1);
    alert->showPopover(tvCharacters->viewport(), rect);
}

void SelectMergeCharacterViewController::alertViewControllerDidClickButton(AlertViewController *alert,
                                                                           int button)
{
    alert->closePopover();
    // The alert was made with "No" before "Yes"; any button but 2 just closes the popover.
    if (button != 2 || !delegate_)
        return;
    // The selection may have changed while the alert was open, so it is read and checked again.
    const QModelIndexList selected = tvCharacters->selectionModel()->selectedRows();
    if (selected.isEmpty() || !shouldSelectRow(selected.front().row()))
        return;
    delegate_->selectMergeCharacterViewWantsToSelectCharacter(
        this, characters_.at(selected.front().row()).character);
}

// Does nothing if dialog() was not called yet or the dialog is already gone, since the QPointer is
// null then.
void SelectMergeCharacterViewController::cancel()
{
    // The sheet ends itself; the delegate is not told.
    if (dialog_)
        dialog_->done(0);
}

QDialog *SelectMergeCharacterViewController::dialog()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setObjectName(QStringLiteral("SelectMergeCharacterViewController"));
        dialog_->setWindowTitle(localized(QStringLiteral("Merge Character")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        // view() builds the rows on loading, so the setters must be called before the first
        // dialog(). The layout makes the view a child of the dialog.
        layout->addWidget(view());
        dialog_->resize(460, 520);
    }
    return dialog_;
}

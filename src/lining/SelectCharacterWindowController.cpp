/*
 * Builds a list of the distinct characters in one scene and turns a selected row into a character
 * UUID. The constructor loads the window first, then filters and sorts the scene's links and fills
 * the model from them, so a table row and a list index mean the same link. Selecting a row stores
 * the UUID and ends the dialog, which runModal has been waiting on. Closing the window empties the
 * list and the model, but the stored UUID stays readable.
 */
#include "lining/SelectCharacterWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

SelectCharacterWindowController::SelectCharacterWindowController(const QString &windowNibName,
                                                                 std::shared_ptr<Production> production,
                                                                 const QString &sceneUUID,
                                                                 const QString &ignoreCharacterName,
                                                                 QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production))
{
    // Loading the window runs loadWindow, which creates model_ and lstCharacters; the code below
    // uses both, so this has to come first.
    window();
    if (!production_)
        return;
    RecordList<CharacterInScene> scratch;
    production_->retainCharacterInScenesForSceneUUID(scratch, sceneUUID);
    // Keeps the first link for each character and drops the ignored name. With links to A, B and A
    // and B ignored, only the first A is kept. A link whose character can't be found is kept too,
    // and its row has an empty text.
    for (const auto &link : std::as_const(scratch)) {
        const bool listed =
            std::any_of(charactersInScene_.cbegin(), charactersInScene_.cend(),
                        [&](const auto &r) { return r->characterUUID() == link->characterUUID(); });
        if (listed)
            continue;
        if (!ignoreCharacterName.isEmpty()) {
            const auto character = production_->getCharacterForUUID(link->characterUUID());
            if (character && character->characterName() == ignoreCharacterName)
                continue;
        }
        charactersInScene_.append(link);
    }
    production_->releaseCharacterInScenesAlsoDeleting(scratch, false);
    // Sort before the rows are made: selectRow uses the row number as an index into this list.
    production_->sortCharacterInScenesByCharacterNumber(charactersInScene_);
    model_->clear();
    for (int row = 0; row < charactersInScene_.size(); ++row)
        model_->appendRow(new QStandardItem(textOfRow(row)));
    lstCharacters->clearSelection();
    selectedCharacterUUID_.clear();
}

SelectCharacterWindowController::~SelectCharacterWindowController() = default;

QString SelectCharacterWindowController::textOfRow(int row) const
{
    const auto character = production_->getCharacterForUUID(charactersInScene_.at(row)->characterUUID());
    return character ? character->characterNumberName() : QString();
}

QWidget *SelectCharacterWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setWindowTitle(localized(QStringLiteral("Select Character")));
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    dialog->setPalette(palette);
    lblInstruction =
        new QLabel(localized(QStringLiteral("Select the character who speaks the line:")), dialog);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lstCharacters = new QTableView(dialog);
    lstCharacters->setObjectName(QStringLiteral("lstCharacters"));
    lstCharacters->horizontalHeader()->hide();
    lstCharacters->verticalHeader()->hide();
    lstCharacters->horizontalHeader()->setStretchLastSection(true);
    lstCharacters->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCharacters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new QStandardItemModel(this);
    lstCharacters->setModel(model_);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(lblInstruction);
    layout->addWidget(lstCharacters, 1);
    // Connected after setModel, because setModel gives the table a new selection model. A
    // selection that has become empty chooses nothing.
    connect(lstCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = lstCharacters->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            selectRow(selected.front().row());
    });
    dialog->resize(320, 360);
    return dialog;
}

// Rows outside the list are ignored: with three characters only 0 to 2 count, and after
// windowWillClose has emptied the list no row does. The UUID is copied before done, since closing
// may clear the list it is read from.
void SelectCharacterWindowController::selectRow(int row)
{
    if (row < 0 || row >= charactersInScene_.size())
        return;
    selectedCharacterUUID_ = charactersInScene_.at(row)->characterUUID();
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(1);
}

// The flag tells windowWillClose that there is a modal run to end.
int SelectCharacterWindowController::runModal()
{
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(qobject_cast<QDialog *>(window()), windowNibName());
    runningModally_ = false;
    return result;
}

// Ends a modal run with the same code, 1, as a choice does, so a caller tells the two apart by
// whether selectedCharacterUUID is empty.
void SelectCharacterWindowController::windowWillClose()
{
    if (production_)
        production_->releaseCharacterInScenesAlsoDeleting(charactersInScene_, false);
    charactersInScene_.clear();
    if (model_)
        model_->clear();
    if (runningModally_)
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(1);
}

/*
 * Lets the user pick characters to add to a scene and hands the picks to a delegate without
 * storing anything. refreshView builds one unsaved link for each character that is not yet in the
 * scene and fits the search; the list widget shows them in the same order, so a row number is
 * valid in both. Selecting rows marks the links and enables saving. The scene and the production
 * have to be set before the window is loaded, since windowDidLoad reads both. The buttons call the
 * delegate, and endModal is what closes the dialog.
 */
#include "scenes/SceneAddCharactersWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A row's selection mark, kept in its sceneUUID until the row is stored.
const QString kSelected = QStringLiteral("Y");
// These marks are not scene keys. Rows passed on by save still carry "Y", which is why the scene
// goes to the delegate as a separate argument.
const QString kNotSelected = QStringLiteral("N");
} // namespace

SceneAddCharactersWindowController::SceneAddCharactersWindowController(const QString &windowNibName)
    : WindowController(windowNibName)
{
}

SceneAddCharactersWindowController::~SceneAddCharactersWindowController() = default;

QWidget *SceneAddCharactersWindowController::loadWindow()
{
    // This has to be a QDialog: runModal casts the window to one without checking.
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("SceneAddCharactersWindow"));
    dialog->resize(420, 460);
    auto *layout = new QVBoxLayout(dialog);
    lblHeading = new QLabel(dialog);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    tfSearch = new QLineEdit(dialog);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    tfSearch->setClearButtonEnabled(true);
    tvCharacters = new QListWidget(dialog);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    // In this mode a click toggles one row and leaves the others selected, so several characters
    // can be picked without a modifier key.
    tvCharacters->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(lblHeading);
    layout->addWidget(tfSearch);
    layout->addWidget(tvCharacters, 1);
    auto *buttons = new QHBoxLayout;
    cmdAddCharacter = new QPushButton(localized(QStringLiteral("Add Character")), dialog);
    cmdAddCharacter->setObjectName(QStringLiteral("cmdAddCharacter"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    buttons->addWidget(cmdAddCharacter);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    auto guardedAction = [this](void (SceneAddCharactersWindowController::*fn)(QObject *), const char *name) {
        return [this, fn, name] { guarded(QString::fromLatin1(name), [&] { (this->*fn)(nullptr); }); };
    };
    connect(cmdAddCharacter, &QPushButton::clicked, this,
            guardedAction(&SceneAddCharactersWindowController::addCharacter, "addCharacter:"));
    connect(cmdCancel, &QPushButton::clicked, this,
            guardedAction(&SceneAddCharactersWindowController::cancel, "cancel:"));
    connect(cmdSave, &QPushButton::clicked, this,
            guardedAction(&SceneAddCharactersWindowController::save, "save:"));
    // Qt sends editingFinished on Return and again when the field loses the focus;
    // searchDidEndEditing drops the repeat.
    connect(tfSearch, &QLineEdit::editingFinished, this, [this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { searchDidEndEditing(); });
    });
    connect(tvCharacters, &QListWidget::itemSelectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    return dialog;
}

void SceneAddCharactersWindowController::windowDidLoad()
{
    QWidget *w = window();
    w->setWindowTitle(localized(QStringLiteral("Select Characters")));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    w->setPalette(palette);
    // "%@" is the placeholder in the localized text, so it is replaced by hand instead of through
    // arg.
    lblHeading->setText(localized(QStringLiteral("Select Characters for Scene %@"))
                            .replace(QStringLiteral("%@"), scene_->sceneNumber()));
    characters_.clear();
    guarded(QStringLiteral("windowDidLoad"), [this] { refreshView(); });
    cmdSave->setEnabled(false);
}

int SceneAddCharactersWindowController::runModal()
{
    return ModalRunner::current().runDialog(static_cast<QDialog *>(window()), windowNibName());
}

void SceneAddCharactersWindowController::endModal(int response)
{
    // An unloaded window is not loaded just to be closed: the cast then gets null and nothing
    // happens.
    if (auto *dialog = qobject_cast<QDialog *>(isWindowLoaded() ? window() : nullptr))
        dialog->done(response);
}

void SceneAddCharactersWindowController::refreshView()
{
    characters_.clear();
    RecordList<CharacterInScene> links;
    // The existing links are needed only to leave out characters already in the scene; they are
    // released again below.
    production_->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
    RecordList<Character> candidates;
    if (production_->productionType() == 2) {
        // The episode comes from the scene's script revision when there is one, otherwise from the
        // scene itself.
        const auto revision = production_->getScriptRevisionForUUID(scene_->scriptRevisionUUID());
        const QString episodeUUID = revision ? revision->episodeUUID() : scene_->episodeUUID();
        // The characters stored under no episode come first, then those of the episode, both into
        // one list. With an empty episode key the second call would fetch the first group again,
        // so it is skipped.
        production_->retainCharactersForEpisodeUUID(candidates, QString());
        if (!episodeUUID.isEmpty())
            production_->retainCharactersForEpisodeUUID(candidates, episodeUUID);
    } else {
        production_->retainCharactersAll(candidates);
    }
    production_->sortByTypeCharacterNumber(candidates);
    // Both sides are put in capitals and compared from the start of the name: "jo" finds "John"
    // but not "Major Jones". An empty search lets all names through.
    const QString search = tfSearch->text().toUpper();
    for (const auto &character : std::as_const(candidates)) {
        const bool linked = std::any_of(links.begin(), links.end(), [&](const auto &link) {
            return link->characterUUID() == character->characterUUID();
        });
        if (linked || (!search.isEmpty() && !character->characterName().toUpper().startsWith(search)))
            continue;
        // The link is made in memory only. It keeps the character's key, not the record, so the
        // candidates can be released after the loop.
        auto row = std::make_shared<CharacterInScene>();
        row->setProductionUUID(production_->productionUUID());
        row->setCharacterUUID(character->characterUUID());
        row->setCharacterInSceneType(3);
        row->setSceneUUID(kNotSelected);
        characters_.push_back(row);
    }
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    production_->releaseCharactersAlsoDeleting(candidates, false);
    {
        // clear() can report a selection change, and the handler walks characters_ and asks the
        // list for the item of each row. While the list is shorter than characters_ that item
        // would be null, so signals wait until both are the same length.
        const QSignalBlocker blocker(tvCharacters);
        tvCharacters->clear();
        for (int row = 0; row < int(characters_.size()); ++row) {
            tvCharacters->addItem(QString());
            showRow(row);
        }
    }
    // The blocked signals did not run this. The rebuilt rows are unselected, so earlier picks are
    // gone and Save is disabled.
    tableViewSelectionDidChange();
}

void SceneAddCharactersWindowController::showRow(int row)
{
    QListWidgetItem *item = tvCharacters->item(row);
    const auto &link = characters_.at(row);
    // Looked up again by key, since the row holds no name; a character that is not found shows as
    // an empty text.
    const auto character = production_->getCharacterForUUID(link->characterUUID());
    item->setText(character ? character->characterNumberName() : QString());
    item->setData(Qt::UserRole, link->characterUUID());
    item->setCheckState(link->sceneUUID() == kSelected ? Qt::Checked : Qt::Unchecked);
    // The box mirrors the selection and cannot be clicked by itself, so the two cannot disagree.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void SceneAddCharactersWindowController::tableViewSelectionDidChange()
{
    for (int row = 0; row < int(characters_.size()); ++row) {
        // The mark is written before showRow, which reads it to set the box.
        characters_.at(row)->setSceneUUID(tvCharacters->item(row)->isSelected() ? kSelected : kNotSelected);
        showRow(row);
    }
    cmdSave->setEnabled(!tvCharacters->selectedItems().isEmpty());
}

void SceneAddCharactersWindowController::searchDidEndEditing()
{
    const QString text = tfSearch->text();
    // The criteria are unset at first, so the first end of editing rebuilds even for an empty
    // field. Later the same text changes nothing, which keeps the rows already selected when the
    // focus merely leaves the field.
    if (!lastSearchCriteria_ || *lastSearchCriteria_ != text)
        refreshView();
    lastSearchCriteria_ = text;
}

void SceneAddCharactersWindowController::addCharacter(QObject *)
{
    if (delegate_)
        delegate_->sceneAddCharactersWindowWantsToAddCharacter(this);
}

void SceneAddCharactersWindowController::cancel(QObject *)
{
    if (delegate_)
        delegate_->sceneAddCharactersWindowWantsToCancel(this);
}

void SceneAddCharactersWindowController::save(QObject *)
{
    RecordList<CharacterInScene> chosen;
    for (int row = 0; row < tvCharacters->count(); ++row)
        if (tvCharacters->item(row)->isSelected())
            chosen.push_back(characters_.at(row));
    // With nothing chosen the delegate is not called and the dialog stays open. The scene is
    // passed along because the rows do not name it.
    if (delegate_ && !chosen.empty())
        delegate_->sceneAddCharactersWindowWantsToAddCharactersForScene(this, chosen, scene_);
}

// The shot window's script notes: the five note buttons beside the script pane, linking the take being
// logged to a note, renumbering the selected dialogue, and the highlighting of characters' dialogue.

#include "shot/ShotWindowController.h"

#include "lining/DialogueNumberEntryWindowController.h"
#include "lining/NoteViewParts.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Take.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// Builds the five note buttons and the highlight box above the script pane, and carries out what
// they ask for. A click goes through noteCommand, which tests the label's enabled flag, makes the
// note through the pane's noteEditing() and then calls the step that adds notes of that kind; the
// Enable methods set the flag it tests. The two addTakeTo methods link currentTake_ to an existing
// note, one link per take and note. The highlight switch is kept as a production setting and
// passed on to other shot windows. wireScenesAndNotes must run before the Enable methods, which
// use the labels it creates.
void ShotWindowController::wireScenesAndNotes()
{
    // the scene-number field answers its end of editing only (wired with the take tables), never Return twice
    disconnect(tfSHSceneNumber, &QLineEdit::returnPressed, this, nullptr);

    // a scene of the shot opens from its row
    connect(lstScenesInShot, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openScene(QString::number(index.row())); });

    // the note buttons stand above the script pane, each a flat button over its coloured label, in the hue
    // its notes take while the colour settings are unset
    auto *notes = new QWidget;
    auto *row = new QHBoxLayout(notes);
    row->setContentsMargins(0, 0, 0, 0);
    // button and label are references to the window's own pointer fields, so the loop below fills
    // cmdActionNote, lblActionNote and the rest by assigning through the table. Plain pointers
    // here would leave those fields unset.
    struct Note {
        QPushButton *&button;
        QLabel *&label;
        const char *name;
        const char *caption;
        QColor color;
        void (ShotWindowController::*action)();
    };
    const Note kinds[] = {
        {cmdActionNote, lblActionNote, "cmdActionNote", "ACTIONNOTE",
         NoteColors::defaultColorForKey(KORVANEActionNoteColor), &ShotWindowController::actionNote},
        {cmdOmitAction, lblOmitAction, "cmdOmitAction", "OMITACTION", QColor(192, 57, 43),
         &ShotWindowController::omitAction},
        {cmdInsertDialogue, lblInsertDialogue, "cmdInsertDialogue", "INSERTDIALOGUE",
         NoteColors::defaultColorForKey(KORVANEInsertedDialogueColor), &ShotWindowController::insertDialogue},
        {cmdAlternateDialogue, lblAlternateDialogue, "cmdAlternateDialogue", "ALTERNATEDIALOGUE",
         NoteColors::defaultColorForKey(KORVANEAlternateDialogueColor),
         &ShotWindowController::alternateDialogue},
        {cmdOmitDialogue, lblOmitDialogue, "cmdOmitDialogue", "OMITDIALOGUE",
         NoteColors::defaultColorForKey(KORVANEOmittedDialogueColor), &ShotWindowController::omitDialogue},
    };
    for (const Note &kind : kinds) {
        // Label and button have the same size and place in the cell. The flat button draws no face
        // at rest, so the coloured label shows through it, and raise() keeps the button on top to
        // take the clicks.
        auto *cell = new QWidget(notes);
        cell->setFixedSize(80, 36);
        kind.label = new QLabel(localized(QString::fromLatin1(kind.caption)), cell);
        // The label's object name is the button's with its first three letters swapped:
        // cmdOmitAction gives lblOmitAction.
        kind.label->setObjectName(QString::fromLatin1(kind.name).replace(0, 3, QStringLiteral("lbl")));
        kind.label->setAlignment(Qt::AlignCenter);
        kind.label->setWordWrap(true);
        kind.label->setFixedSize(80, 36);
        // A label fills itself with its palette's Window colour only when this is set; without it
        // the note's hue would not appear.
        kind.label->setAutoFillBackground(true);
        QFont font = kind.label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 0.8);
        kind.label->setFont(font);
        QPalette palette = kind.label->palette();
        palette.setColor(QPalette::Window, kind.color);
        palette.setColor(QPalette::WindowText, Qt::white);
        kind.label->setPalette(palette);
        kind.button = new QPushButton(cell);
        kind.button->setObjectName(QString::fromLatin1(kind.name));
        kind.button->setFlat(true);
        kind.button->setFixedSize(80, 36);
        kind.button->raise();
        // Copied out so that the lambda holds the method pointer by value: the table is local and
        // gone by the first click.
        const auto action = kind.action;
        connect(kind.button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        // Both start disabled, so a note command returns at once until the matching Enable method
        // is called with true.
        buttonWithLabelEnabled(kind.button, kind.label, false);
        kind.label->setEnabled(false);
        row->addWidget(cell);
    }
    row->addStretch(1);
    // Whether each character's dialogue is highlighted in the script: a setting of the production, shown
    // as it stands and switched by the box.
    chkHighlightCharacterDialogue = new QCheckBox(localized(QStringLiteral("Highlight Dialogue")), notes);
    chkHighlightCharacterDialogue->setObjectName(QStringLiteral("chkHighlightCharacterDialogue"));
    // Only a stored "Y" ticks the box; an unset value shows as off.
    chkHighlightCharacterDialogue->setChecked(
        production_->settingValueForKey(QStringLiteral("KORVANEHighlightCharacterDialogue")) ==
        QLatin1String("Y"));
    // clicked comes from a user's press and not from setChecked(), so showing the stored value
    // does not start another switch.
    connect(chkHighlightCharacterDialogue, &QCheckBox::clicked, this,
            [this] { highlightCharacterDialogue(); });
    row->addWidget(chkHighlightCharacterDialogue);
    if (auto *split = qobject_cast<QSplitter *>(svShotScript->parentWidget())) {
        auto *pane = new QWidget;
        auto *column = new QVBoxLayout(pane);
        column->setContentsMargins(0, 0, 0, 0);
        const int at = split->indexOf(svShotScript);
        // The sizes are read before the swap and set again after it, so the division of the
        // splitter stays as it was. replaceWidget leaves svShotScript without a parent; adding it
        // to the column hands it to the new pane, below the note row and with the spare height.
        const QList<int> sizes = split->sizes();
        split->replaceWidget(at, pane);
        column->addWidget(notes);
        column->addWidget(svShotScript, 1);
        split->setSizes(sizes);
    } else {
        notes->setParent(window());
    }
}

// ---- the note commands ----

void ShotWindowController::noteCommand(QLabel *label, const std::function<void()> &make, bool actionNotes)
{
    // the pane's gesture sends the command whatever the button shows: the label tells whether it may act
    if (!label || !label->isEnabled() || !cmdActionNote)
        return;
    // make runs first, so that the call after it finds the new note; if make throws, that call is
    // skipped. The flag picks the call that suits the kind of note made.
    guarded(QStringLiteral("note"), [&] {
        make();
        if (actionNotes)
            shotScriptViewController_->noteEditing().addActionNotes();
        else
            shotScriptViewController_->noteEditing().addDialogueChanges();
    });
}

void ShotWindowController::actionNote()
{
    noteCommand(
        lblActionNote, [this] { shotScriptViewController_->noteEditing().addActionNote(1); }, true);
}

// An omitted action takes the same path as an action note, told apart by the 2 handed to
// addActionNote where actionNote hands 1; that is why it passes true as well.
void ShotWindowController::omitAction()
{
    noteCommand(
        lblOmitAction, [this] { shotScriptViewController_->noteEditing().addActionNote(2); }, true);
}

// Inserted, alternate and omitted dialogue pass false, so noteCommand follows them with
// addDialogueChanges().
void ShotWindowController::insertDialogue()
{
    noteCommand(
        lblInsertDialogue, [this] { shotScriptViewController_->noteEditing().addInsertedDialogueNote(); },
        false);
}

void ShotWindowController::alternateDialogue()
{
    noteCommand(
        lblAlternateDialogue, [this] { shotScriptViewController_->noteEditing().addAlternateDialogueNote(); },
        false);
}

void ShotWindowController::omitDialogue()
{
    noteCommand(
        lblOmitDialogue, [this] { shotScriptViewController_->noteEditing().addOmittedDialogueNote(); },
        false);
}

// The label's enabled state is the test the commands make; its background shows it (alpha 1.0 or 0.08).
void ShotWindowController::actionNoteEnable(bool enabled)
{
    buttonWithLabelEnabled(cmdActionNote, lblActionNote, enabled);
    // Set on the label itself because noteCommand asks the label, not the button. Qt also reports
    // a widget as disabled while a parent is, so disabling the whole row would block the commands
    // too.
    lblActionNote->setEnabled(enabled);
}

void ShotWindowController::omitActionNoteEnable(bool enabled)
{
    buttonWithLabelEnabled(cmdOmitAction, lblOmitAction, enabled);
    lblOmitAction->setEnabled(enabled);
}

void ShotWindowController::insertDialogueNoteEnable(bool enabled)
{
    buttonWithLabelEnabled(cmdInsertDialogue, lblInsertDialogue, enabled);
    lblInsertDialogue->setEnabled(enabled);
}

void ShotWindowController::alternateDialogueNoteEnable(bool enabled)
{
    buttonWithLabelEnabled(cmdAlternateDialogue, lblAlternateDialogue, enabled);
    lblAlternateDialogue->setEnabled(enabled);
}

void ShotWindowController::omitDialogueNoteEnable(bool enabled)
{
    buttonWithLabelEnabled(cmdOmitDialogue, lblOmitDialogue, enabled);
    lblOmitDialogue->setEnabled(enabled);
}

// ---- the take on a note ----

namespace {
// Links the take to the note unless a link of the two is stored already; answers whether it linked.
template <class Link>
bool linkTakeOnce(Production &production, RecordList<Link> &links, const QString &takeUUID,
                  const std::function<void(Link &)> &fill)
{
    // With links for takes A and B, take B is found and the answer is false with nothing written;
    // take C is not found, gets a link and answers true.
    bool linked = false;
    for (const auto &link : std::as_const(links))
        if (link->takeUUID() == takeUUID) {
            linked = true;
            break;
        }
    // The caller's list is released here whether or not the take was found, so callers must not
    // read it after the call.
    releaseRecords(links, false);
    if (linked)
        return false;
    auto link = std::make_shared<Link>();
    link->setProductionUUID(production.productionUUID());
    link->setTakeUUID(takeUUID);
    // The caller sets the note's own UUID here, since the setter differs between the two link
    // types; it must happen before the insert, or the row would belong to no note.
    fill(*link);
    // An insert that throws leaves before commit, so true is returned only for a link that is in
    // the file.
    Transaction transaction(production.database(), Transaction::Kind::Immediate);
    link->insertIntoDatabase(production.database(), true);
    transaction.commit();
    return true;
}
} // namespace

// Does nothing without a note or a take being logged. The pane's notes are added again only when a
// link was really stored, so repeating the command for the same take changes nothing.
void ShotWindowController::addTakeToActionNote(const std::shared_ptr<ActionNote> &note)
{
    guarded(QStringLiteral("addTakeToActionNote"), [&] {
        if (!note || !currentTake_)
            return;
        RecordList<ActionNoteTake> links;
        // Only this note's links are fetched, so the same take can still be linked to other notes.
        production_->retainActionNoteTakesForActionNoteUUID(links, note->actionNoteUUID());
        if (linkTakeOnce<ActionNoteTake>(
                *production_, links, currentTake_->takeUUID(),
                [&](ActionNoteTake &link) { link.setActionNoteUUID(note->actionNoteUUID()); }))
            shotScriptViewController_->noteEditing().addActionNotes();
    });
}

// The counterpart for dialogue changes, with the same once-only rule, followed by
// addDialogueChanges().
void ShotWindowController::addTakeToDialogueChange(const std::shared_ptr<DialogChange> &change)
{
    guarded(QStringLiteral("addTakeToDialogueChange"), [&] {
        if (!change || !currentTake_)
            return;
        RecordList<DialogChangeTake> links;
        production_->retainDialogChangeTakesForDialogChangeUUID(links, change->dialogChangeUUID());
        if (linkTakeOnce<DialogChangeTake>(
                *production_, links, currentTake_->takeUUID(),
                [&](DialogChangeTake &link) { link.setDialogChangeUUID(change->dialogChangeUUID()); }))
            shotScriptViewController_->noteEditing().addDialogueChanges();
    });
}

// ---- dialogue ----

bool ShotWindowController::validateMenuItem(QAction *item)
{
    // Items other than the renumbering one are left enabled; the tests below concern that one
    // alone.
    if (!item || item->objectName() != QLatin1String("menuShotRenumberDialogue"))
        return true;
    // An unset or non-numeric setting reads as 0 and disables the item, just as a stored 0 does.
    if (!production_ || production_->settingValueForKey(KORVANENumberDialogueFlag).toInt() == 0)
        return false;
    ScriptTextView *view =
        shotScriptViewController() ? shotScriptViewController()->activeScriptTextView() : nullptr;
    if (!view)
        return false;
    // The active text view names the script part; a part that is not found, or whose type is
    // neither 3 nor 5, disables the item.
    const auto part = production_->getScriptPartForUUID(view->scriptPartUUID());
    return part && (part->partType() == 3 || part->partType() == 5);
}

// Works on the part behind the active script view and ends quietly when there is no view or part.
// The setting and the part type are tested in validateMenuItem, not here.
void ShotWindowController::renumberSelectedDialogue()
{
    guarded(QStringLiteral("renumberSelectedDialogue"), [&] {
        ScriptTextView *view = shotScriptViewController_->activeScriptTextView();
        if (!view)
            return;
        const auto part = production_->getScriptPartForUUID(view->scriptPartUUID());
        if (!part)
            return;
        // The box is given the part itself and runs modally; a result other than 1 leaves the pane
        // undrawn.
        DialogueNumberEntryWindowController box(QStringLiteral("DialogueNumberEntryWindowController"), part);
        const int result = box.runModal();
        box.close();
        // The speech is drawn again as a refresh draws it (its line height, OMITTED for an omitted scene,
        // measured again), with the notes' marks laid on their words and no selection left behind.
        if (result == 1)
            shotScriptViewController_->refreshViewKeepingScroll();
    });
}

void ShotWindowController::highlightCharacterDialogue()
{
    const QString key = QStringLiteral("KORVANEHighlightCharacterDialogue");
    guarded(QStringLiteral("highlightCharacterDialogue"), [&] {
        // The new value is worked out from the stored one, not from the box: "Y" becomes "N", and
        // anything else, unset included, becomes "Y".
        production_->setSettingValueForKey(production_->settingValueForKey(key) == QStringLiteral("Y")
                                               ? QStringLiteral("N")
                                               : QStringLiteral("Y"),
                                           key);
        // This window is refreshed directly because refreshShotWindows skips the window it is
        // given and reaches only others that share a scene with it.
        shotScriptViewController_->refreshView();
        if (ProductionDocument *document = documentDelegate())
            ShotWindowController::refreshShotWindows(document, this);
    });
    // The box shows what is stored, also when the switch failed.
    if (chkHighlightCharacterDialogue) {
        // Blocked so that correcting the box sends no signals of its own.
        const QSignalBlocker blocker(chkHighlightCharacterDialogue);
        chkHighlightCharacterDialogue->setChecked(production_->settingValueForKey(key) == QLatin1String("Y"));
    }
}

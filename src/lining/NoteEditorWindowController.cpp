/*
 * Builds and runs a modal editor for a note on a script part, leaving to subclasses what the note
 * is and how its links are stored. A subclass calls makeWindow() and then fill(); after that the
 * signals of the widgets drive everything, each handler running inside guarded(). Link changes are
 * written in a transaction and the table is then rebuilt from the stored links, not from what was
 * clicked. skipIt_ keeps the window's own filling from being taken for user input, and
 * modifyStage_ goes from 0 to 1 when the rewrite is opened for editing. The run ends through
 * endRun(), or by the close box after windowShouldClose() agrees.
 */
#include "lining/NoteEditorWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

NoteEditorWindowController::NoteEditorWindowController(const QString &windowNibName,
                                                       std::shared_ptr<Production> production,
                                                       QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production))
{
}

NoteEditorWindowController::~NoteEditorWindowController() = default;

QDialog *NoteEditorWindowController::makeWindow(const QString &title, const QString &instruction,
                                                QWidget *middle)
{
    // Created first because it is the parent, and so the owner, of the widgets below. The model is
    // different: it belongs to the controller.
    dialog_ = new QDialog;
    dialog_->setObjectName(windowNibName());
    dialog_->setWindowTitle(title);
    lblInstruction = new QLabel(instruction, dialog_);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setWordWrap(true);
    tvScript = new QPlainTextEdit(dialog_);
    tvScript->setObjectName(QStringLiteral("tvScript"));
    QFont courier(QStringLiteral("Courier"));
    courier.setPixelSize(12);
    tvScript->setFont(courier);
    tvScript->setMinimumHeight(120);
    // the script reads only until Modify opens it for the rewrite
    setScriptEditable(false);
    lblTakes = new QLabel(localized(QStringLiteral("Takes")), dialog_);
    lblTakes->setObjectName(QStringLiteral("lblTakes"));
    lstTakes = new QTableView(dialog_);
    lstTakes->setObjectName(QStringLiteral("lstTakes"));
    lstTakes->horizontalHeader()->hide();
    lstTakes->verticalHeader()->hide();
    lstTakes->horizontalHeader()->setStretchLastSection(true);
    lstTakes->setSelectionMode(QAbstractItemView::NoSelection);
    lstTakes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstTakes->setMinimumHeight(110);
    model_ = new QStandardItemModel(this);
    lstTakes->setModel(model_);
    cmdApplyAll = new QPushButton(localized(QStringLiteral("Apply to All Takes")), dialog_);
    cmdApplyAll->setObjectName(QStringLiteral("cmdApplyAll"));
    chkIncludeOnLinedScript = new QCheckBox(localized(QStringLiteral("Include on Lined Script")), dialog_);
    chkIncludeOnLinedScript->setObjectName(QStringLiteral("chkIncludeOnLinedScript"));
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), dialog_);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdModify = new QPushButton(localized(QStringLiteral("Modify Script")), dialog_);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog_);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    // Return in the dialog presses Done unless another button has taken over as the default.
    cmdDone->setDefault(true);

    auto *takesRow = new QHBoxLayout;
    takesRow->addWidget(lblTakes);
    takesRow->addStretch(1);
    takesRow->addWidget(cmdApplyAll);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdModify);
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(dialog_);
    layout->addWidget(lblInstruction);
    layout->addWidget(tvScript, 2);
    // A note without fields of its own passes null. Otherwise the layout makes the dialog the
    // parent of the widget, so it may be created without one.
    if (middle)
        layout->addWidget(middle);
    layout->addLayout(takesRow);
    layout->addWidget(lstTakes, 1);
    layout->addWidget(chkIncludeOnLinedScript);
    layout->addLayout(buttons);
    dialog_->resize(460, 520);

    // The row is read from the item before the toggle, since toggleTakeAtRow() rebuilds the model
    // and the item is gone afterwards. Column 1 holds only the label and is ignored.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (item->column() == 0 && !skipIt_)
            guarded(QStringLiteral("tableView:setObjectValue:"), [&] { toggleTakeAtRow(item->row()); });
    });
    connect(cmdApplyAll, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("applyToAllTakes:"), [this] { applyToAllTakes(); }); });
    // clicked comes from the user alone; setChecked() in fill() does not send it, so showing the
    // flag never inverts it.
    connect(chkIncludeOnLinedScript, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("includeOnLinedScriptChanged:"), [this] { includeOnLinedScriptChanged(); });
    });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("delete:"), [this] { deleteNote(); }); });
    connect(cmdModify, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("modify:"), [this] { modify(); }); });
    connect(cmdDone, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("done:"), [this] { done(); }); });
    connect(tvScript, &QPlainTextEdit::selectionChanged, this, [this] {
        // the rewrite under way counts in text not yet stored: the link stays on the stored words
        if (skipIt_ || modifyStage_ != 0)
            return;
        // The start is the smaller position whichever way the user drags: from 8 back to 2 gives
        // location 2 and length 6. The words are cut from toPlainText() because
        // QTextCursor::selectedText() would put paragraph separators where the line breaks are.
        const QTextCursor cursor = tvScript->textCursor();
        const qint64 location = cursor.selectionStart();
        const qint64 length = cursor.selectionEnd() - cursor.selectionStart();
        guarded(QStringLiteral("textViewDidChangeSelection:"), [&] {
            scriptSelectionChanged(location, length, tvScript->toPlainText().mid(location, length));
        });
    });
    return dialog_;
}

// Without a current user the answer is no. The file's creator passes at once; for others the way
// leads from the part's scene to its episode and the script manager named there.
bool NoteEditorWindowController::userMayRewrite(const ScriptPart &part) const
{
    const auto user = production_->currentUser();
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    const auto episode =
        production_->getEpisodeForUUID(production_->episodeUUIDForSceneUUID(part.sceneUUID()));
    // The test for an empty UUID matters: a user without one would otherwise equal an episode that
    // names no script manager.
    return episode && !user->participantUUID().isEmpty() &&
           episode->scriptManagerParticipantUUID() == user->participantUUID();
}

// part_, takes_ and linked_ are set before reloadTakes() draws the rows from them. A null part
// gives an empty table and no Modify button; a user with the rights still sees the button,
// disabled, when the note is not modifiable.
void NoteEditorWindowController::fill(const std::shared_ptr<ScriptPart> &part, const QString &shown,
                                      qint64 linkLocation, qint64 linkLength, bool modifiable)
{
    part_ = part;
    takes_ = part ? production_->allTakesForScene(part->sceneUUID()) : RecordList<Take>();
    linked_ = linkedTakeUUIDs();
    const bool mayModify = part && userMayRewrite(*part);
    cmdModify->setVisible(mayModify);
    cmdModify->setEnabled(mayModify && modifiable);
    {
        // Setting the text and the cursor both change the selection. Without the flag that would
        // reach scriptSelectionChanged() and write the link while it is only being shown.
        skipIt_ = true;
        const QString &text = shown;
        tvScript->setPlainText(text);
        // A link may end exactly at the end of the text: location 2 with length 9 fits 11
        // characters, length 10 does not. One that does not fit leaves the text without a
        // selection.
        if (linkLocation >= 0 && linkLength >= 0 && linkLocation <= text.size() &&
            linkLocation + linkLength <= text.size()) {
            // textCursor() hands out a copy, so the selection shows only after setTextCursor().
            // The first position sets the anchor, and KeepAnchor stretches the selection from
            // there.
            QTextCursor cursor = tvScript->textCursor();
            cursor.setPosition(int(linkLocation));
            cursor.setPosition(int(linkLocation + linkLength), QTextCursor::KeepAnchor);
            tvScript->setTextCursor(cursor);
        }
        skipIt_ = false;
    }
    chkIncludeOnLinedScript->setChecked(includeOnLinedScriptFlag() != 0);
    reloadTakes();
}

bool NoteEditorWindowController::rowIsLinked(int row) const
{
    // The bounds are tested first, so a row outside the table counts as not linked, as do all rows
    // once windowWillClose() has emptied the list.
    return row >= 0 && row < takes_.size() && linked_.contains(takes_.at(row)->takeUUID());
}

void NoteEditorWindowController::reloadTakes()
{
    // the view follows the model's own signals: only the box handler is kept out while the rows are made
    const QScopedValueRollback<bool> filling(skipIt_, true);
    // clear() drops the columns along with the rows, so their count is set again here and the
    // width of the first one after the rows are in.
    model_->clear();
    model_->setColumnCount(2);
    for (int row = 0; row < takes_.size(); ++row) {
        const auto &take = takes_.at(row);
        auto *box = new QStandardItem;
        box->setCheckable(true);
        box->setEditable(false);
        box->setCheckState(rowIsLinked(row) ? Qt::Checked : Qt::Unchecked);
        // A take whose shot is not found still gets its row, with nothing before the colon: "12A:
        // 3" becomes ": 3".
        const auto shot = production_->getShotForUUID(take->shotUUID());
        auto *slateTake = new QStandardItem(
            QStringLiteral("%1: %2").arg(shot ? shot->slates() : QString(), take->displayTakeNumber()));
        slateTake->setEditable(false);
        model_->appendRow({box, slateTake});
    }
    lstTakes->setColumnWidth(0, 28);
}

// The change is given the links as read inside the transaction, not linked_, so it decides by what
// the file holds even if the table is out of date.
void NoteEditorWindowController::changeLinks(const std::function<void(const QStringList &linked)> &change)
{
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        change(linkedTakeUUIDs());
        transaction.commit();
    } catch (...) {
        // The transaction object is already destroyed when this handler runs, so the links read
        // are those left after the failure, and the clicked box goes back to them. The rethrow
        // passes the error on to guarded().
        linked_ = linkedTakeUUIDs(); // what the file holds
        reloadTakes();
        throw;
    }
    linked_ = linkedTakeUUIDs();
    reloadTakes();
}

void NoteEditorWindowController::toggleTakeAtRow(int row)
{
    if (row < 0 || row >= takes_.size())
        return;
    const QString take = takes_.at(row)->takeUUID();
    // a toggle whatever the box sent: a linked take is unlinked, any other linked
    changeLinks([&](const QStringList &linked) {
        // Each unlinking gets a delete group of its own.
        if (linked.contains(take))
            unlinkTake(take, Record::newUUID());
        else
            linkTake(take);
    });
}

void NoteEditorWindowController::applyToAllTakes()
{
    changeLinks([&](const QStringList &linked) {
        // Linked takes are skipped so that they get no second link: with three takes and one
        // linked, linkTake() runs twice. The list is not updated in the loop, so it relies on
        // takes_ naming each take once.
        for (const auto &take : std::as_const(takes_))
            if (!linked.contains(take->takeUUID()))
                linkTake(take->takeUUID());
    });
}

void NoteEditorWindowController::includeOnLinedScriptChanged()
{
    // the stored flag is turned over, whatever the box shows
    const auto show =
        qScopeGuard([this] { chkIncludeOnLinedScript->setChecked(includeOnLinedScriptFlag() != 0); });
    // The scope guard is declared before the transaction and so runs after it has ended, on a
    // failure too. It is needed because the click has already changed the box by itself.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    // Any value other than 0 counts as set, so 0 becomes 1 and everything else becomes 0.
    setIncludeOnLinedScriptFlag(includeOnLinedScriptFlag() != 0 ? 0 : 1);
    noteRecord().save();
    transaction.commit();
}

void NoteEditorWindowController::deleteNote()
{
    const int answer = Alerts::alert(QStringLiteral("messageOnly"), localized(deleteQuestionTitle()),
                                     localized(deleteQuestion()),
                                     {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}, 1);
    // The answer is the button's place in the list, so 2 is YES. The record is not touched here:
    // 99 only tells the caller of runModal() of the decision. Either answer ends the run, without
    // the question about an open rewrite.
    endRun(answer == 2 ? 99 : 0);
}

// True means the rewrite may go, which is also the answer when the subclass wants no question.
bool NoteEditorWindowController::dropRewrite()
{
    if (!asksBeforeDroppingRewrite())
        return true;
    return Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE1027TITLE")),
                         localized(QStringLiteral("MESSAGE1027")),
                         {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}, 1) == 2;
}

void NoteEditorWindowController::done()
{
    if (modifyStage_ == 1 && !dropRewrite())
        return;
    endRun(0);
}

bool NoteEditorWindowController::windowShouldClose()
{
    // The order matters, since dropRewrite() shows an alert: it is reached only by the close box
    // during a rewrite. After endRun() closingManually_ is set, and the user is not asked a second
    // time.
    return modifyStage_ != 1 || closingManually_ || dropRewrite();
}

void NoteEditorWindowController::windowWillClose()
{
    takes_.clear();
    linked_.clear();
}

void NoteEditorWindowController::storeTypedText(const QString &before, const QString &typed,
                                                const std::function<void(const QString &)> &set)
{
    guarded(QStringLiteral("controlTextDidEndEditing:"), [&] {
        try {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            set(typed);
            // save() writes the record as it stands, so the typed text has to be on it first.
            noteRecord().save();
            transaction.commit();
        } catch (...) {
            set(before);
            // Passed on so that guarded() learns of the failure; the field itself is not changed.
            throw;
        }
    });
}

void NoteEditorWindowController::endRun(int code)
{
    // Both values are set before the dialog is told to finish, because windowShouldClose() and
    // runModal() read them.
    closingManually_ = true;
    result_ = code;
    if (dialog_)
        dialog_->done(code);
}

int NoteEditorWindowController::runModal()
{
    // dialog_ is null until loadWindow() has gone through makeWindow(), so the window is asked for
    // first.
    window();
    const int answer = ModalRunner::current().runDialog(dialog_, windowNibName());
    // A code given to endRun() wins over the dialog's own answer, which counts only when the
    // window closed another way. closingManually_ and modifyStage_ are never set back, so one
    // controller serves one run.
    return closingManually_ ? result_ : answer;
}

void NoteEditorWindowController::setScriptEditable(bool editable)
{
    tvScript->setReadOnly(!editable);
    // setReadOnly() sets interaction flags of its own, so these have to follow it. Selecting by
    // mouse and keyboard stays possible while reading only, because the link is chosen by
    // selecting.
    tvScript->setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                               : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void NoteEditorWindowController::modify()
{
    if (!part_)
        return;
    if (modifyStage_ == 0) {
        // Words still being typed in a field are stored first, since the rewrite is made from the
        // record.
        endEditing();
        modifyFirstPress();
        // Set only once the first press has gone through; if it throws, the next press starts
        // again at the first stage.
        modifyStage_ = 1;
        return;
    }
    if (modifyStage_ != 1)
        return;
    // Disabled so that the rewrite is not stored twice. A refusal or an exception enables the
    // button again for another try; after a success it stays off and the run ends with 1.
    cmdModify->setEnabled(false);
    try {
        if (!modifySecondPress()) {
            cmdModify->setEnabled(true);
            return;
        }
    } catch (...) {
        cmdModify->setEnabled(true);
        throw;
    }
    endRun(1);
}

void NoteEditorWindowController::modifyFirstPress()
{
    const QString rewritten = rewrittenText(part_->scriptText());
    {
        // modifyStage_ is still 0 at this point, so this flag alone keeps the replaced text from
        // being taken for a new selection.
        skipIt_ = true;
        // a stored link outside the text cuts nothing: the text is shown as it stands
        tvScript->setPlainText(rewritten.isNull() ? part_->scriptText() : rewritten);
        skipIt_ = false;
    }
    // From here the view holds a draft that modifySecondPress() reads back; part_ keeps the stored
    // text until then.
    setScriptEditable(true);
    cmdModify->setText(localized(QStringLiteral("SAVE")));
    Alerts::alert(QStringLiteral("messageOnly"), localized(modifyMessageTitle()), localized(modifyMessage()),
                  {localized(QStringLiteral("OK"))}, 1);
}

bool NoteEditorWindowController::modifySecondPress()
{
    // An emptied view does not store an empty speech but a marker in brackets, "(deleted)" if the
    // localized word is "Deleted". A text of spaces alone is not empty and is stored as typed.
    QString newText = tvScript->toPlainText();
    // Taken before setScriptText() below replaces it, as the version record needs the text before.
    const QString oldText = part_->scriptText();
    if (newText.isEmpty())
        newText = QStringLiteral("(%1)").arg(localized(QStringLiteral("DELETED")).toLower());
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    part_->setScriptText(newText);
    part_->save();
    // One above the highest version the part has: after 2 comes 3.
    const qint64 version = production_->maxVersionForScriptPart(part_->scriptPartUUID()) + 1;
    production_->setActionNoteVersionForScriptPartUUID(version, part_->scriptPartUUID());
    // only the takes no earlier version of the part covers, as the file holds them
    const QStringList covered = coveredTakeUUIDs(part_->scriptPartUUID());
    // The covered takes are read before the new record is inserted, so its own links are not among
    // them. If a scene has takes 1 to 5 and earlier versions cover 1 to 3, the new record is
    // linked to 4 and 5.
    QStringList takes;
    for (const auto &take : std::as_const(takes_))
        if (!covered.contains(take->takeUUID()))
            takes << take->takeUUID();
    insertVersionRecord(*part_, oldText, newText, version, takes);
    // Committed last, so the new text, its version number and the record of the old text with its
    // links are stored together.
    transaction.commit();
    return true;
}

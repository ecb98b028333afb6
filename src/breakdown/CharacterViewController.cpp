/*
 * Builds the character window, fills its fields from one character record and writes edits back to
 * it. setCharacterUUID gives back the previous record, retains the new one, empties the lookup
 * caches and then refreshes the fields and the tabs. Edits arrive as Qt signals wrapped in
 * guarded, change character_, save it and mostly post a notification, which other observers and
 * this window itself can react to. Alerts are answered later through
 * alertViewControllerDidClickButton, so a question's pending state, such as
 * characterToSwapNumber_, has to survive between the two calls. Scenes, elements and notes are
 * delegated to tab objects that refer back to this controller.
 */
#include "breakdown/CharacterViewController.h"

#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterElementsTab.h"
#include "breakdown/CharacterListRows.h"
#include "breakdown/CharacterNotesTab.h"
#include "breakdown/CharacterSceneElementsTab.h"
#include "breakdown/CharacterScenesTab.h"
#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include "ui/ProductionDocumentReports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Lists are shown as a single column without headers, and cells are not edited in place. The model
// is set here, so the table already has the selection model that loadView connects to later.
QTableView *makeTable(QWidget *parent, const QString &name, QStandardItemModel *model)
{
    auto *table = new QTableView(parent);
    table->setObjectName(name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setModel(model);
    return table;
}

void upperCaseAsTyped(QLineEdit *field)
{
    // textEdited is emitted for the user's changes and not for setText, so replacing the text
    // inside the handler does not call the handler again. The field is also the context object,
    // which ends the connection when the field is destroyed.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &text) {
        // setText moves the cursor to the end, so its place is kept and restored. Without this,
        // typing in the middle of "ANNA" would throw the cursor behind the last letter after one
        // key.
        const int cursor = field->cursorPosition();
        field->setText(text.toUpper());
        field->setCursorPosition(cursor);
    });
}
} // namespace

// The tabs are given a reference to this controller before any widget exists, since widgets are
// made in loadView. A tab constructor must therefore not reach for the tables or buttons of its
// owner.
CharacterViewController::CharacterViewController(QObject *parent)
    : ViewController(QStringLiteral("characterViewController"), parent),
      scenesTab_(std::make_unique<CharacterScenesTab>(*this)),
      sceneElementsTab_(std::make_unique<CharacterSceneElementsTab>(*this)),
      elementsTab_(std::make_unique<CharacterElementsTab>(*this)),
      notesTab_(std::make_unique<CharacterNotesTab>(*this))
{
}

CharacterViewController::~CharacterViewController()
{
    // The observers registered in viewDidLoad capture this, so they have to be gone before the
    // object is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget *CharacterViewController::loadView()
{
    // The order matters in several places below: models are attached before the selection signals
    // are connected, and the pages go into tbTab in the order of the titles in segTab.
    auto *view = new QWidget;
    lblHeading = new QLabel(view);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblHeading->setFont(heading);
    auto field = [view](const QString &name) {
        auto *f = new QLineEdit(view);
        f->setObjectName(name);
        return f;
    };
    auto button = [view](const QString &name, const QString &caption) {
        auto *b = new QPushButton(localized(caption), view);
        b->setObjectName(name);
        return b;
    };
    auto check = [view](const QString &name, const QString &caption) {
        auto *c = new QCheckBox(localized(caption), view);
        c->setObjectName(name);
        return c;
    };
    tfNumber = field(QStringLiteral("tfNumber"));
    tfName = field(QStringLiteral("tfName"));
    tfAKA = field(QStringLiteral("tfAKA"));
    tfActor = field(QStringLiteral("tfActor"));
    // The actor's name is display text for the stored actorUUID. It changes through the Choose and
    // Remove buttons and not by typing.
    tfActor->setReadOnly(true);
    for (QLineEdit *f : {tfNumber, tfName, tfAKA})
        upperCaseAsTyped(f);
    radUnknown = new QRadioButton(localized(QStringLiteral("Unknown")), view);
    radUnknown->setObjectName(QStringLiteral("radUnknown"));
    radMale = new QRadioButton(localized(QStringLiteral("Male")), view);
    radMale->setObjectName(QStringLiteral("radMale"));
    radFemale = new QRadioButton(localized(QStringLiteral("Female")), view);
    radFemale->setObjectName(QStringLiteral("radFemale"));
    auto *genders = new QButtonGroup(view);
    // Exclusivity is switched off on the group and on the buttons, because Qt refuses to uncheck
    // the checked button of an exclusive set. selectGenderButton sets the three states itself, so
    // a click that is not accepted can be put back to the stored gender.
    genders->setExclusive(false);
    for (QRadioButton *r : {radUnknown, radMale, radFemale}) {
        r->setAutoExclusive(false);
        genders->addButton(r);
    }
    cmdSearchActor = button(QStringLiteral("cmdSearchActor"), QStringLiteral("Choose..."));
    cmdRemoveActor = button(QStringLiteral("cmdRemoveActor"), QStringLiteral("Remove"));
    chkHasStandIn = check(QStringLiteral("chkHasStandIn"), QStringLiteral("Has Stand-In"));
    cmbType = new QComboBox(view);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    chkNumberLocked = check(QStringLiteral("chkNumberLocked"), QStringLiteral("Number Locked"));
    chkNoDialogHighlightColor =
        check(QStringLiteral("chkNoDialogHighlightColor"), QStringLiteral("No Highlight"));
    clrDialogHighlightColor = button(QStringLiteral("clrDialogHighlightColor"), QString());
    clrDialogHighlightColor->setFixedWidth(44);
    cmdMerge = button(QStringLiteral("cmdMerge"), QStringLiteral("Merge..."));
    cmdPrevCharacter = button(QStringLiteral("cmdPrevCharacter"), QStringLiteral("Previous"));
    cmdNextCharacter = button(QStringLiteral("cmdNextCharacter"), QStringLiteral("Next"));
    cmdBreakdownReport = button(QStringLiteral("cmdBreakdownReport"), QStringLiteral("Breakdown Report"));
    cmdOwedScenesReport = button(QStringLiteral("cmdOwedScenesReport"), QStringLiteral("Owed Scenes"));

    auto *details = new QGridLayout;
    int r = 0;
    details->addWidget(new QLabel(localized(QStringLiteral("Number:")), view), r, 0);
    details->addWidget(tfNumber, r, 1);
    details->addWidget(chkNumberLocked, r, 2);
    details->addWidget(new QLabel(localized(QStringLiteral("Type:")), view), r, 3);
    details->addWidget(cmbType, r++, 4);
    details->addWidget(new QLabel(localized(QStringLiteral("Name:")), view), r, 0);
    details->addWidget(tfName, r, 1, 1, 2);
    details->addWidget(new QLabel(localized(QStringLiteral("AKA:")), view), r, 3);
    details->addWidget(tfAKA, r++, 4);
    auto *genderRow = new QHBoxLayout;
    genderRow->addWidget(radUnknown);
    genderRow->addWidget(radMale);
    genderRow->addWidget(radFemale);
    details->addWidget(new QLabel(localized(QStringLiteral("Gender:")), view), r, 0);
    details->addLayout(genderRow, r, 1, 1, 2);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(chkNoDialogHighlightColor);
    colourRow->addWidget(clrDialogHighlightColor);
    details->addWidget(new QLabel(localized(QStringLiteral("Dialogue:")), view), r, 3);
    details->addLayout(colourRow, r++, 4);
    auto *actorRow = new QHBoxLayout;
    actorRow->addWidget(tfActor, 1);
    actorRow->addWidget(cmdSearchActor);
    actorRow->addWidget(cmdRemoveActor);
    details->addWidget(new QLabel(localized(QStringLiteral("Actor:")), view), r, 0);
    details->addLayout(actorRow, r, 1, 1, 2);
    details->addWidget(chkHasStandIn, r++, 4);

    segTab = new QTabBar(view);
    segTab->setObjectName(QStringLiteral("segTab"));
    // segTabChanged uses the tab's index directly as the page index, so these titles and the
    // addWidget calls on tbTab below must stay in the same order. selectElementsTab also counts on
    // "Elements" being index 1.
    for (const char *title : {"Scenes", "Elements", "Character Elements", "Notes", "Attachments"})
        segTab->addTab(localized(QString::fromLatin1(title)));
    tbTab = new QStackedWidget(view);
    tbTab->setObjectName(QStringLiteral("tbTab"));
    scenesModel_ = new QStandardItemModel(this);
    sceneElementsModel_ = new QStandardItemModel(this);
    characterElementsModel_ = new QStandardItemModel(this);
    notesModel_ = new QStandardItemModel(this);
    tvScenes = makeTable(view, QStringLiteral("tvScenes"), scenesModel_);
    tvSceneElements = makeTable(view, QStringLiteral("tvSceneElements"), sceneElementsModel_);
    tvCharacterElements = makeTable(view, QStringLiteral("tvCharacterElements"), characterElementsModel_);
    tvNotes = makeTable(view, QStringLiteral("tvNotes"), notesModel_);
    attachmentsView_ = new AttachmentsViewController(QStringLiteral("AttachmentsViewController"), this);
    attachmentsView_->setProduction(production_);
    // The attachments controller is asked for its view before its table and buttons are picked up.
    // rowCount and textOfRow later recognise the attachments list by comparing against this same
    // table pointer.
    QWidget *attachmentsPage = attachmentsView_->view();
    tvAttachments = attachmentsView_->tvAttachments;
    cmdAddAttachment = attachmentsView_->cmdAddAttachments;
    cmdDeleteAttachment = attachmentsView_->cmdDeleteAttachments;
    cmdAddCharacterElement = button(QStringLiteral("cmdAddCharacterElement"), QStringLiteral("+"));
    cmdDeleteCharacterElement = button(QStringLiteral("cmdDeleteCharacterElement"), QStringLiteral("-"));
    cmdAddNote = button(QStringLiteral("cmdAddNote"), QStringLiteral("+"));
    cmdDeleteNote = button(QStringLiteral("cmdDeleteNote"), QStringLiteral("-"));
    // A page without an add button gets no button row at all. When add is given, remove has to be
    // given too, because it is added without its own test.
    auto page = [view](QTableView *table, QPushButton *add, QPushButton *remove) {
        auto *w = new QWidget(view);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(table, 1);
        if (add) {
            auto *b = new QHBoxLayout;
            b->addWidget(add);
            b->addWidget(remove);
            b->addStretch(1);
            l->addLayout(b);
        }
        return w;
    };
    tbTab->addWidget(page(tvScenes, nullptr, nullptr));
    tbTab->addWidget(page(tvSceneElements, nullptr, nullptr));
    tbTab->addWidget(page(tvCharacterElements, cmdAddCharacterElement, cmdDeleteCharacterElement));
    tbTab->addWidget(page(tvNotes, cmdAddNote, cmdDeleteNote));
    tbTab->addWidget(attachmentsPage);

    auto *top = new QHBoxLayout;
    top->addWidget(cmdPrevCharacter);
    top->addWidget(lblHeading, 1);
    top->addWidget(cmdNextCharacter);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdMerge);
    bottom->addStretch(1);
    bottom->addWidget(cmdBreakdownReport);
    bottom->addWidget(cmdOwedScenesReport);
    auto *layout = new QVBoxLayout(view);
    layout->addLayout(top);
    layout->addLayout(details);
    layout->addWidget(segTab);
    layout->addWidget(tbTab, 1);
    layout->addLayout(bottom);

    // The class to cast the sender to is worked out from the signal's member pointer. For
    // &QPushButton::clicked that is QAbstractButton, where the signal is declared. The cast is
    // static, so the sender passed in must really be of that class. The handler runs through
    // guarded under the given action name.
    auto act = [this](QObject *sender, auto signal, const char *name, std::function<void()> fn) {
        connect(static_cast<typename QtPrivate::FunctionPointer<decltype(signal)>::Object *>(sender), signal,
                this, [this, name, fn] { guarded(QString::fromLatin1(name), fn); });
    };
    act(tfNumber, &QLineEdit::editingFinished,
        "controlTextDidEndEditing:", [this] { numberDidEndEditing(); });
    act(tfName, &QLineEdit::editingFinished, "controlTextDidEndEditing:", [this] { nameDidEndEditing(); });
    act(tfAKA, &QLineEdit::editingFinished, "controlTextDidEndEditing:", [this] { akaDidEndEditing(); });
    // These do not go through act because the handler needs to know which of the three buttons was
    // clicked.
    for (QRadioButton *radio : {radUnknown, radMale, radFemale})
        connect(radio, &QRadioButton::clicked, this,
                [this, radio] { guarded(QStringLiteral("genderChanged:"), [&] { genderChanged(radio); }); });
    act(chkNumberLocked, &QCheckBox::clicked, "lockedChanged:", [this] { lockedChanged(); });
    act(chkHasStandIn, &QCheckBox::clicked, "hasStandInChanged:", [this] { hasStandInChanged(); });
    act(chkNoDialogHighlightColor, &QCheckBox::clicked,
        "noDialogHighlighColorChanged:", [this] { noDialogHighlighColorChanged(); });
    // activated is emitted when the user picks an entry, even the one already shown, and not when
    // the code sets the index.
    connect(cmbType, &QComboBox::activated, this, [this](int index) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { comboBoxSelectionDidChange(index); });
    });
    connect(clrDialogHighlightColor, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("changeColor:"), [this] {
            // The dialog opens on the stored colour, and the record is left alone unless the
            // dialog is accepted.
            QColorDialog dialog(colorFromColorString(character_ ? character_->dialogColor() : QString()));
            if (ModalRunner::current().runDialog(&dialog, QStringLiteral("ColorPanel")) == QDialog::Accepted)
                changeColor(dialog.currentColor());
        });
    });
    act(cmdSearchActor, &QPushButton::clicked, "selectActor:", [this] { selectActor(); });
    act(cmdRemoveActor, &QPushButton::clicked, "removeActor:", [this] { removeActor(); });
    act(cmdMerge, &QPushButton::clicked, "mergeCharacters:", [this] { mergeCharacters(); });
    act(cmdPrevCharacter, &QPushButton::clicked, "prevCharacter:", [this] { prevCharacter(); });
    act(cmdNextCharacter, &QPushButton::clicked, "nextCharacter:", [this] { nextCharacter(); });
    act(cmdBreakdownReport, &QPushButton::clicked,
        "characterBreakdownReport:", [this] { characterBreakdownReport(); });
    act(cmdOwedScenesReport, &QPushButton::clicked,
        "characterOwedScenes:", [this] { characterOwedScenes(); });
    act(cmdDeleteCharacterElement, &QPushButton::clicked,
        "deleteCharacterElement:", [this] { elementsTab_->deleteCharacterElement(); });
    act(cmdAddCharacterElement, &QPushButton::clicked,
        "prepareForSegue:sender:", [this] { elementsTab_->addCharacterElement(); });
    act(cmdAddNote, &QPushButton::clicked, "addNote:", [this] { notesTab_->addNote(); });
    act(cmdDeleteNote, &QPushButton::clicked, "deleteNote:", [this] { notesTab_->deleteNote(); });
    connect(segTab, &QTabBar::currentChanged, this, [this](int index) { segTabChanged(index); });
    connect(tvScenes, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("openScene:"), [&] { scenesTab_->openScene(index.row()); });
    });
    connect(tvNotes, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("editNote:"), [&] { notesTab_->editNote(index.row()); });
    });
    // The delete buttons depend on the selected row, so a new selection works out the rights
    // again. reload empties and refills the same model and does not set another one, which keeps
    // these selection models and their connections in place.
    for (QTableView *table : {tvCharacterElements, tvNotes})
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { configureForCurrentUser(); });
        });
    return view;
}

void CharacterViewController::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    // The delegate asks for a note by row, and a row past the end of the notes gives null instead
    // of reading beyond the list. This covers the moments when the table and the tab's list differ
    // in length.
    tvNotes->setItemDelegate(new NoteRowDelegate(
        production_, notesTab_.get(),
        [this](int row) { return row < notesTab_->notes().size() ? notesTab_->notes().at(row) : nullptr; },
        false, this));
    auto &center = NotificationCenter::defaultCenter();
    // Scene and element notifications carry a character's UUID. The test for an empty
    // characterUUID_ keeps a notification without an object from matching a window that shows no
    // character.
    auto mine = [this](const Notification &n) {
        return !characterUUID_.isEmpty() && n.objectAs<QString>() == characterUUID_;
    };
    center.addObserver(this, QXCharacterInSceneChangedNotification, [this, mine](const Notification &n) {
        if (mine(n))
            guarded(QStringLiteral("characterScenesChanged:"), [this] {
                // sceneFor answers from this cache, so it has to be emptied before the refresh, or
                // the rows would be built from the old scene records.
                scenes_.clear();
                scenesTab_->refreshCharacterScenes();
            });
    });
    auto elements = [this, mine](const Notification &n) {
        if (mine(n))
            guarded(QStringLiteral("sceneElementsChanged:"), [this] {
                // Elements and strip departments are looked up through separate caches, and both
                // can be out of date after either of the two notifications that share this
                // handler. Both are emptied before the rows are built again.
                elements_.clear();
                stripDepartments_.clear();
                sceneElementsTab_->refreshSceneElements();
            });
    };
    center.addObserver(this, QXCharacterElementsChangedNotification, elements);
    center.addObserver(this, QXStripCharacterElementsChangedNotification, elements);
    center.addObserver(this, QXDepartmentNameChangedNotification, [this](const Notification &n) {
        guarded(QStringLiteral("departmentNameChanged:"), [&] {
            const QString uuid = n.objectAs<QString>();
            elementsTab_->departmentNameChanged(uuid);
        });
    });
    center.addObserver(this, QXActorChangedNotication, [this](const Notification &n) {
        // This notification carries the actor record itself and not a UUID. Just the text of the
        // field is replaced, since the character's link to the actor is unchanged.
        const auto actor = n.objectAs<std::shared_ptr<Actor>>();
        if (actor && character_ && actor->actorUUID() == character_->actorUUID())
            tfActor->setText(actor->fullName());
    });
    // A renumbering, swap or type change made elsewhere: the fields show the record again, so that ending
    // an edit never writes a stale text back.
    auto details = [this](const Notification &n) {
        const QString uuid = n.objectAs<QString>();
        // An empty UUID means that more than one character may have changed, as in the last
        // notification of swapNumbers. Any window showing a character then reloads its fields.
        if (character_ && (uuid.isEmpty() || uuid == characterUUID_))
            guarded(QStringLiteral("characterChanged:"), [this] { refreshDetails(); });
    };
    center.addObserver(this, QXCharacterNumberChangedNotification, details);
    center.addObserver(this, QXCharacterChangedNotification, details);
    segTab->setCurrentIndex(0);
}

bool CharacterViewController::isFileOwner() const
{
    // Without a production or a signed-in user the answer is false, so the actions held to the
    // file owner stay closed.
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && user->fileOwnerFlag();
}

QString CharacterViewController::userUUID() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user ? user->participantUUID() : QString();
}

void CharacterViewController::enableDetails(bool enabled)
{
    // This is the coarse switch for whether there is a character at all. setCharacterUUID calls it
    // before refreshDetails and configureForCurrentUser, which then disable single controls again
    // for a locked number, a chosen type or a user who is not the owner. Calling it after them
    // would undo those.
    for (QWidget *w : std::initializer_list<QWidget *>{
             tfNumber, tfName, tfAKA, radUnknown, radMale, radFemale, cmdSearchActor, cmdRemoveActor,
             chkHasStandIn, cmbType, chkNumberLocked, chkNoDialogHighlightColor, clrDialogHighlightColor,
             cmdMerge, cmdBreakdownReport, cmdOwedScenesReport, cmdAddCharacterElement, cmdAddNote,
             cmdAddAttachment})
        w->setEnabled(enabled);
}

void CharacterViewController::setCharacterUUID(const QString &uuid)
{
    // Asking for the view first makes sure the widgets exist, since everything below writes to
    // them. The character shown until now is then released before its UUID is overwritten.
    view();
    if (!characterUUID_.isEmpty())
        cleanHouse();
    // The types are loaded once and kept across characters. An entry's index in the combo box is
    // its index in characterTypes_, which refreshDetails and comboBoxSelectionDidChange rely on,
    // so the list is sorted before the entries are added and must not be reordered afterwards.
    if (characterTypes_.isEmpty() && production_) {
        production_->retainCharacterTypesAll(characterTypes_);
        std::stable_sort(characterTypes_.begin(), characterTypes_.end(), sortBySortOrder<CharacterType>);
        QSignalBlocker block(cmbType);
        cmbType->clear();
        for (const auto &type : std::as_const(characterTypes_))
            cmbType->addItem(type->title());
    }
    characterUUID_ = uuid;
    // The record is retained here, and cleanHouse gives it back. An empty UUID, a missing
    // production and an unknown UUID all end in a null character_.
    character_ = uuid.isEmpty() || !production_ ? nullptr : production_->retainCharacterForUUID(uuid);
    if (!character_) {
        // No character: nothing to show and nothing to edit.
        characterUUID_.clear();
        for (QLineEdit *f : {tfNumber, tfName, tfAKA, tfActor})
            f->clear();
        lblHeading->clear();
        enableDetails(false);
        cmdPrevCharacter->hide();
        cmdNextCharacter->hide();
        return;
    }
    enableDetails(true);
    // The caches are emptied before the tabs refresh, so the new character's rows are built from
    // records looked up afresh.
    scenes_.clear();
    elements_.clear();
    departments_.clear();
    stripDepartments_.clear();
    refreshDetails();
    scenesTab_->refreshCharacterScenes();
    sceneElementsTab_->refreshSceneElements();
    elementsTab_->refreshCharacterElements();
    notesTab_->refreshCharacterNotes();
    refreshAttachments();
    configureForCurrentUser();
    configureCharacterButtons();
    // A character without a name has probably still to be given one, so typing can start in the
    // name field at once.
    if (character_->characterName().isEmpty())
        tfName->setFocus();
}

void CharacterViewController::refreshDetails()
{
    // This copies the record into the fields and is also run by notifications while the window is
    // open. setText and setChecked emit neither textEdited, editingFinished nor clicked, so
    // filling the fields does not store anything back.
    if (!character_)
        return;
    setWindowTitle();
    lblHeading->setText(character_->characterNumberName());
    tfNumber->setText(character_->characterNumber());
    tfName->setText(character_->characterName());
    tfAKA->setText(character_->aKA());
    chkNumberLocked->setChecked(character_->numberLockedFlag());
    // The lock decides first, and the branch for a missing type further down can still disable the
    // field. A character that is unlocked but has no type therefore ends with its number field
    // disabled, the same rule that lockedChanged applies.
    tfNumber->setEnabled(!character_->numberLockedFlag());
    selectGenderButton();
    chkHasStandIn->setChecked(character_->hasStandInFlag());
    if (!character_->actorUUID().isEmpty()) {
        const auto actor = production_->getActorForUUID(character_->actorUUID());
        tfActor->setText(actor ? actor->fullName() : QString());
        cmdRemoveActor->show();
    } else {
        tfActor->clear();
        cmdRemoveActor->hide();
    }
    // Setting the index below is not a choice by the user, so comboBoxSelectionDidChange must not
    // give the character a new number because of it. The flag and the blocked signals both guard
    // against that.
    skipIt_ = true;
    {
        QSignalBlocker block(cmbType);
        // The type can be picked while there is none, and afterwards the box is disabled. A stored
        // type that is not in the list leaves the index at -1, which shows an empty box that still
        // cannot be changed.
        if (character_->characterTypeUUID().isEmpty()) {
            cmbType->setCurrentIndex(-1);
            cmbType->setEnabled(true);
            tfNumber->setEnabled(false);
        } else {
            int index = -1;
            for (int i = 0; i < characterTypes_.size(); ++i)
                if (characterTypes_.at(i)->characterTypeUUID() == character_->characterTypeUUID()) {
                    index = i;
                    break;
                }
            cmbType->setCurrentIndex(index);
            cmbType->setEnabled(false);
        }
    }
    skipIt_ = false;
    // An empty colour string stands for no highlight, so the checkbox shows the reverse of whether
    // a colour is stored.
    if (!character_->dialogColor().isEmpty()) {
        chkNoDialogHighlightColor->setChecked(false);
        const QColor colour = colorFromColorString(character_->dialogColor());
        clrDialogHighlightColor->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
        clrDialogHighlightColor->show();
    } else {
        chkNoDialogHighlightColor->setChecked(true);
        clrDialogHighlightColor->hide();
    }
}

void CharacterViewController::setWindowTitle()
{
    // completeBaseName drops just the last extension, so "Pilot.v2.doc" gives "Pilot.v2". With
    // charactersFrom_ set to "Scene 4" the title ends in "From Scene 4". Giving arg several
    // strings at once replaces the markers in one pass, so a percent sign in a name stays as text.
    const QString base = document_ ? QFileInfo(document_->fileURL()).completeBaseName() : QString();
    const auto shown = production_->getCharacterForUUID(characterUUID_);
    const QString name = shown ? shown->characterNumberName() : QString();
    windowTitle_ = charactersFrom_.isEmpty()
                       ? QStringLiteral("%1 - Character - %2").arg(base, name)
                       : QStringLiteral("%1 - Character - %2 From %3").arg(base, name, charactersFrom_);
    if (view()->window())
        view()->window()->setWindowTitle(windowTitle_);
}

void CharacterViewController::selectGenderButton()
{
    const QString gender = character_ ? character_->gender() : QString();
    // Whatever is not "M" or "F" counts as unknown, including the stored "U", an empty value and
    // no character.
    radUnknown->setChecked(gender != QStringLiteral("M") && gender != QStringLiteral("F"));
    radMale->setChecked(gender == QStringLiteral("M"));
    radFemale->setChecked(gender == QStringLiteral("F"));
}

void CharacterViewController::selectElementsTab()
{
    // The stack is set as well as the bar, because the bar emits no change when it already stands
    // at this index.
    segTab->setCurrentIndex(1);
    tbTab->setCurrentIndex(1);
}

void CharacterViewController::segTabChanged(int index)
{
    tbTab->setCurrentIndex(index);
}

int CharacterViewController::selectedRow(QTableView *table) const
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // With no selection the result is -1, which callers have to test before using it as a list
    // index.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CharacterViewController::configureForCurrentUser()
{
    if (!character_)
        return;
    // This runs when a character is shown and again when the selection changes in the elements or
    // notes list. It sets rights and must leave alone what refreshDetails decided about the number
    // lock and the type.
    const bool owner = isFileOwner();
    const QString me = userUUID();
    cmdAddCharacterElement->show();
    cmdAddNote->show();
    cmdAddAttachment->show();
    for (QLineEdit *f : {tfNumber, tfName}) {
        // For other users the two fields are made read-only and not disabled. The enabled state of
        // tfNumber belongs to the number lock, and setting it here would open a locked number to
        // the file owner.
        f->setReadOnly(!owner);
        f->setFocusPolicy(owner ? Qt::StrongFocus : Qt::NoFocus);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{radUnknown, radMale, radFemale, cmdSearchActor,
                                                       cmdRemoveActor, chkHasStandIn, cmdMerge})
        w->setEnabled(owner);
    const int elementRow = selectedRow(tvCharacterElements);
    // The delete button stays hidden unless a real element row is selected, as a department
    // heading has no characterElementDepartment. The file owner may delete rows whose
    // departmentOwnerUUID is empty, while another user may delete rows that carry their own UUID
    // as owner.
    bool showElement = false;
    if (elementRow >= 0 && elementRow < elementsTab_->characterElementDepartments().size())
        if (const auto &e =
                elementsTab_->characterElementDepartments().at(elementRow).characterElementDepartment)
            showElement =
                owner ? e->departmentOwnerUUID().isEmpty() : e->characterElementDepartmentOwnerUUID() == me;
    cmdDeleteCharacterElement->setVisible(showElement);
    const int noteRow = selectedRow(tvNotes);
    // A note can be deleted by the file owner or by the user who owns it. The row is checked
    // against the list first, since the selection may be empty or out of step with it.
    cmdDeleteNote->setVisible(noteRow >= 0 && noteRow < notesTab_->notes().size() &&
                              (owner || notesTab_->notes().at(noteRow)->noteOwnerUUID() == me));
    attachmentsView_->configureAttachmentButtons();
}

void CharacterViewController::configureCharacterButtons()
{
    cmdPrevCharacter->hide();
    cmdNextCharacter->hide();
    // The buttons follow the position in charactersList_. In a list of three, position 0 shows
    // Next, position 1 shows both and position 2 shows Previous. A character that is not in the
    // list gets neither.
    const int at = charactersList_.indexOf(characterUUID_);
    if (at < 0)
        return;
    cmdPrevCharacter->setVisible(at > 0);
    cmdNextCharacter->setVisible(at < charactersList_.size() - 1);
}

void CharacterViewController::stepTo(int offset)
{
    // Ending the edit in progress stores it first.
    if (QWidget *focus = view()->focusWidget(); qobject_cast<QLineEdit *>(focus)) {
        // A button can be clicked without the field losing focus, so the edit is ended by hand
        // before the record is replaced. If editingFinished comes as well, the handlers find the
        // text equal to the record and do nothing.
        if (focus == tfNumber)
            numberDidEndEditing();
        else if (focus == tfName)
            nameDidEndEditing();
        else if (focus == tfAKA)
            akaDidEndEditing();
    }
    const int at = charactersList_.indexOf(characterUUID_);
    const int to = at + offset;
    // The test of at is needed besides the range test: for a character outside the list at is -1,
    // and a step of 1 would otherwise lead to position 0 and open the first character.
    if (at < 0 || to < 0 || to >= charactersList_.size())
        return;
    setCharacterUUID(charactersList_.at(to));
}

void CharacterViewController::prevCharacter()
{
    stepTo(-1);
}

void CharacterViewController::nextCharacter()
{
    stepTo(1);
}

// ---- lists ----

QList<CharacterViewController::ListRow> *CharacterViewController::rowsOf(QTableView *table)
{
    // The lookup is written once in the const version, and the cast takes const off its result.
    // The pointer leads to the tab's own list, so a change made through it changes what the tab
    // holds.
    return const_cast<QList<ListRow> *>(std::as_const(*this).rowsOf(table));
}

const QList<CharacterViewController::ListRow> *CharacterViewController::rowsOf(QTableView *table) const
{
    // The result is null for the notes and attachments tables, whose lists hold records and not
    // ListRow entries. Callers have to deal with those two tables before they use the pointer.
    if (table == tvScenes)
        return &scenesTab_->characterInScenes();
    if (table == tvSceneElements)
        return &sceneElementsTab_->stripDepartmentElements();
    if (table == tvCharacterElements)
        return &elementsTab_->characterElementDepartments();
    return nullptr;
}

int CharacterViewController::rowCount(QTableView *table) const
{
    if (table == tvNotes)
        return int(notesTab_->notes().size());
    if (table == tvAttachments)
        return int(attachmentsView_->attachments().size());
    const auto *rows = rowsOf(table);
    return rows ? int(rows->size()) : 0;
}

QString CharacterViewController::textOfRow(QTableView *table, int row) const
{
    // The row is not checked, so it must lie below rowCount for the same table. A table that is
    // none of the five would reach the null result of rowsOf.
    if (table == tvNotes)
        return notesTab_->notes().at(row)->note();
    if (table == tvAttachments)
        return attachmentsView_->attachments().at(row)->attachmentDescription();
    return rowsOf(table)->at(row).text;
}

bool CharacterViewController::isGroupRow(QTableView *table, int row) const
{
    // Headings occur as group rows just in the character elements list, where a row with a
    // department set is the heading above that department's elements.
    return table == tvCharacterElements &&
           elementsTab_->characterElementDepartments().at(row).department != nullptr;
}

int CharacterViewController::heightOfRow(QTableView *table, int row) const
{
    return table->rowHeight(row);
}

void CharacterViewController::reload(QTableView *table)
{
    // The model is refilled from the tab's list, so that list has to be up to date before this is
    // called. clear also drops the columns, which is why the column count is set again.
    auto *model = static_cast<QStandardItemModel *>(table->model());
    model->clear();
    model->setColumnCount(1);
    if (table == tvNotes) {
        for (const auto &note : std::as_const(notesTab_->notes()))
            model->appendRow(new QStandardItem(note->note()));
        // Heights come from the note delegate's size hints plus 5, with 24 as the least. A row of
        // 15 becomes 20 and is raised to 24, and a row of 40 becomes 45.
        table->resizeRowsToContents();
        for (int row = 0; row < notesTab_->notes().size(); ++row)
            table->setRowHeight(row, std::max(24, table->rowHeight(row) + 5));
        return;
    }
    const auto &rows = *rowsOf(table);
    const QColor header = namedColor(QStringLiteral("korvaneBlue"));
    for (const auto &r : rows) {
        auto *item = new QStandardItem(r.text);
        // Episode, department and element headings share the same look. The flags set below go
        // just to episodes and departments, which then cannot be selected, so no delete button or
        // row action is offered for them through the selection. Element rows stay selectable.
        if (r.episode || r.department || r.element) {
            item->setData(header, Qt::BackgroundRole);
            item->setData(QColor(Qt::white), Qt::ForegroundRole);
            QFont bold = table->font();
            bold.setBold(true);
            item->setFont(bold);
            if (r.department || r.episode)
                item->setFlags(Qt::ItemIsEnabled);
        }
        model->appendRow(item);
    }
    // Each row as high as its lines.
    const int line = table->fontMetrics().lineSpacing();
    // The text is measured by its line breaks. With a line spacing of 16, a text with one break
    // has two lines and gets 2 * 16 + 8 = 40.
    for (int row = 0; row < rows.size(); ++row)
        table->setRowHeight(row, int(rows.at(row).text.count(QLatin1Char('\n')) + 1) * line + 8);
    // Fixed heights replace the measured ones in this list: 30 for a department heading and 40 for
    // an element row.
    if (table == tvCharacterElements)
        for (int row = 0; row < rows.size(); ++row)
            table->setRowHeight(row, rows.at(row).department ? 30 : 40);
    // Scenes in which the character has props get 8 more than the height measured above, so this
    // has to run after that loop. Episode headings have no characterInScene and are passed over.
    if (table == tvScenes)
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).characterInScene &&
                !scenesTab_->getPropsOfCharacterWithScene(rows.at(row).characterInScene->sceneUUID())
                     .isEmpty())
                table->setRowHeight(row, table->rowHeight(row) + 8);
}

std::shared_ptr<Scene> CharacterViewController::sceneFor(const QString &uuid)
{
    // A scene is looked up once and then answered from the cache. A null result is kept too, so an
    // unknown UUID is not asked for again until the cache is emptied, and callers must be ready
    // for null.
    auto found = scenes_.find(uuid);
    if (found == scenes_.end())
        found = scenes_.insert(uuid, production_->getSceneForUUID(uuid));
    return found.value();
}

std::shared_ptr<Element> CharacterViewController::elementFor(const QString &uuid)
{
    // This works like sceneFor, null results included. The cache is emptied when the character's
    // elements change and when another character is shown.
    auto found = elements_.find(uuid);
    if (found == elements_.end())
        found = elements_.insert(uuid, production_->getElementForUUID(uuid));
    return found.value();
}

std::shared_ptr<Department> CharacterViewController::departmentFor(const QString &uuid)
{
    auto found = departments_.find(uuid);
    if (found == departments_.end())
        found = departments_.insert(uuid, production_->getDepartmentForUUID(uuid));
    return found.value();
}

std::shared_ptr<StripDepartment> CharacterViewController::stripDepartmentFor(const QString &uuid)
{
    // Emptied together with elements_ whenever the element rows are rebuilt after a change, so a
    // heading and its elements come from records of the same age.
    auto found = stripDepartments_.find(uuid);
    if (found == stripDepartments_.end())
        found = stripDepartments_.insert(uuid, production_->getStripDepartmentForUUID(uuid));
    return found.value();
}

void CharacterViewController::refreshAttachments()
{
    attachmentsView_->setProduction(production_);
    attachmentsView_->setDocument(document_.data());
    // Without a character an empty UUID is passed, so the list is not left tied to the character
    // shown before.
    attachmentsView_->setEntityUUID(character_ ? characterUUID_ : QString());
}

void CharacterViewController::cleanHouse()
{
    // This gives back the record retained by setCharacterUUID, and the false argument releases it
    // without deleting it. character_ and characterUUID_ are left as they are, and
    // setCharacterUUID replaces both right after its call.
    if (character_ && production_) {
        RecordList<Character> held{character_};
        production_->releaseCharactersAlsoDeleting(held, false);
    }
    // A swap question left open when the window closes or shows another character is answered by nobody.
    giveBackCharacterToSwap();
    scenesTab_->cleanHouseCharacterScenes();
    attachmentsView_->cleanAttachments();
    sceneElementsTab_->cleanHouseSceneElements();
}

void CharacterViewController::giveBackCharacterToSwap()
{
    // The duplicate found by numberDidEndEditing is held while the swap question is open, and this
    // is the way to return it when no swap takes place. With no question pending the call does
    // nothing, so cleanHouse can make it without a test.
    if (characterToSwapNumber_ && production_) {
        RecordList<Character> held{characterToSwapNumber_};
        production_->releaseCharactersAlsoDeleting(held, false);
    }
    characterToSwapNumber_.reset();
}

// ---- details ----

void CharacterViewController::lockedChanged()
{
    if (!character_)
        return;
    // The new state is the reverse of the record's and is not read from the checkbox, which is
    // then set to match. Unlocking opens the number field just for a character that has a type,
    // since the number is first given along with the type.
    const bool locked = !character_->numberLockedFlag();
    character_->setNumberLockedFlag(locked);
    character_->save();
    chkNumberLocked->setChecked(locked);
    tfNumber->setEnabled(!locked && !character_->characterTypeUUID().isEmpty());
}

void CharacterViewController::genderChanged(QObject *sender)
{
    if (!character_)
        return;
    // The click has already checked a button by now, so for a user who is not the file owner the
    // three are set back to the stored gender.
    if (!isFileOwner()) {
        selectGenderButton();
        return;
    }
    QString gender;
    if (sender == radUnknown)
        gender = QStringLiteral("U");
    else if (sender == radMale)
        gender = QStringLiteral("M");
    else if (sender == radFemale)
        gender = QStringLiteral("F");
    if (gender.isEmpty())
        return;
    character_->setGender(gender);
    character_->save();
    selectGenderButton();
    NotificationCenter::defaultCenter().post(QXCharacterChangedNotification, characterUUID_);
}

void CharacterViewController::hasStandInChanged()
{
    if (!character_)
        return;
    // The click has already changed the tick, so it is taken back from the record when the user is
    // not the file owner.
    if (!isFileOwner()) {
        chkHasStandIn->setChecked(character_->hasStandInFlag());
        return;
    }
    character_->setHasStandInFlag(chkHasStandIn->isChecked());
    character_->save();
}

void CharacterViewController::numberDidEndEditing()
{
    // An open swap question also stops this method. The alert can take the focus from the number
    // field, which ends the edit again, and without the test the same duplicate would be found and
    // asked about twice.
    if (!character_ || !isFileOwner() || characterToSwapNumber_)
        return;
    const QString typed = tfNumber->text();
    // A field ended as shown stores nothing.
    if (typed == character_->characterNumber())
        return;
    // Numbers are compared within the character's own episode, so the same number in another
    // episode is no conflict. The lookup retains every record it finds, and each of them has to be
    // released or kept on purpose.
    RecordList<Character> found;
    production_->retainCharacterForCharacterNumberForEpisodeUUID(found, typed, character_->episodeUUID());
    std::shared_ptr<Character> holder;
    for (const auto &other : std::as_const(found))
        if (other->characterUUID() != characterUUID_) {
            holder = other;
            break;
        }
    RecordList<Character> rest = found;
    // The holder stays retained for the swap question and the rest go back at once. When nobody
    // else has the number, holder is null, nothing is taken out of the list and all of it is
    // released.
    rest.removeAll(holder);
    production_->releaseCharactersAlsoDeleting(rest, false);
    if (holder) {
        // Nothing is stored yet. The typed number is kept beside the other character because the
        // swap happens later, from the alert's answer, and the field could show something else by
        // then.
        characterToSwapNumber_ = holder;
        typedNumber_ = typed;
        showAlert(QStringLiteral("swapCharacterNumber"), QStringLiteral("Duplicate Character Number"),
                  QStringLiteral("Another character has this number."), QStringLiteral("Cancel"),
                  QStringLiteral("Swap Numbers"), tfNumber);
        return;
    }
    character_->setCharacterNumber(typed);
    character_->save();
    setWindowTitle();
    lblHeading->setText(character_->characterNumberName());
    NotificationCenter::defaultCenter().post(QXCharacterNumberChangedNotification, characterUUID_);
}

void CharacterViewController::swapNumbers()
{
    // The caller must have checked characterToSwapNumber_, and character_ has to be set. The
    // member is reset at once so that cleanHouse cannot release the same record a second time,
    // while the local pointer keeps it for the steps below.
    const auto other = characterToSwapNumber_;
    characterToSwapNumber_.reset();
    {
        // Both numbers change together or not at all.
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        // The other character goes first because it needs this one's old number before that is
        // overwritten. If this character has 5 and the user typed 7, the other one changes from 7
        // to 5 and this one from 5 to 7.
        other->setCharacterNumber(character_->characterNumber());
        other->save();
        character_->setCharacterNumber(typedNumber_);
        character_->save();
        transaction.commit();
    }
    RecordList<Character> held{other};
    production_->releaseCharactersAlsoDeleting(held, false);
    setWindowTitle();
    lblHeading->setText(character_->characterNumberName());
    auto &center = NotificationCenter::defaultCenter();
    // The notifications go out after the commit, so observers that read the records find both new
    // numbers. The last one has no object and so reaches windows that show any other character as
    // well.
    center.post(QXCharacterChangedNotification, other->characterUUID());
    center.post(QXCharacterChangedNotification, characterUUID_);
    center.post(QXCharacterNumberChangedNotification);
}

void CharacterViewController::nameDidEndEditing()
{
    if (!character_ || !isFileOwner())
        return;
    const QString typed = tfName->text();
    if (typed == character_->characterName())
        return;
    // The stored name is put back before the alert opens. If the alert then takes the focus and
    // ends the edit again, the text equals the record and no second alert follows.
    if (typed.trimmed().isEmpty()) {
        tfName->setText(character_->characterName());
        showAlert(QStringLiteral("selectName"), QStringLiteral("Change Character Name"),
                  QStringLiteral("You must enter a character name."), QStringLiteral("Ok"), {}, tfName);
        return;
    }
    // The production decides whether the name is free. A refused name is replaced by the stored
    // one in the field and appears just in the message.
    if (production_->okayToChangeCharacterNameTo(*character_, typed)) {
        character_->setCharacterName(typed.toUpper());
        character_->save();
        setWindowTitle();
        lblHeading->setText(character_->characterNumberName());
    } else {
        tfName->setText(character_->characterName());
        showAlert(QStringLiteral("selectName"), QStringLiteral("Change Character Name"),
                  localized(QStringLiteral("%@ is already used by another character"))
                      .replace(QStringLiteral("%@"), typed),
                  QStringLiteral("Ok"), {}, tfName);
    }
    NotificationCenter::defaultCenter().post(QXCharacterChangedNotification, characterUUID_);
}

void CharacterViewController::akaDidEndEditing()
{
    // The alias is not held to the file owner, which fits configureForCurrentUser leaving this
    // field editable. An empty alias is accepted and clears the stored one.
    if (!character_ || tfAKA->text() == character_->aKA())
        return;
    character_->setAKA(tfAKA->text());
    character_->save();
}

void CharacterViewController::comboBoxSelectionDidChange(int index)
{
    // The index is used directly on characterTypes_, so -1 and anything past the end are turned
    // away, as is a change made by refreshDetails itself.
    if (skipIt_ || !character_ || index < 0 || index >= characterTypes_.size())
        return;
    const auto &type = *characterTypes_.at(index);
    // The new number is one above the highest in use for the type. A result of 0 means that none
    // is in use, and starting one below firstNumber makes the sum come out right. With a
    // firstNumber of 100 the first character gets 99 + 1 = 100, and with 104 already in use the
    // next gets 105. The type's suffix is added behind the number.
    qint64 n = production_->maxCharacterNumberForCharacterType(type.characterTypeUUID());
    if (n == 0)
        n = type.firstNumber() - 1;
    character_->setCharacterTypeUUID(type.characterTypeUUID());
    character_->setCharacterNumber(QString::number(n + 1) + type.suffix());
    character_->save();
    NotificationCenter::defaultCenter().post(QXCharacterNumberChangedNotification, characterUUID_);
    // Showing the record again fills in the new number and disables the type box, now that a type
    // is set.
    refreshDetails();
}

void CharacterViewController::noDialogHighlighColorChanged()
{
    if (!character_)
        return;
    if (chkNoDialogHighlightColor->isChecked()) {
        // An empty string is what refreshDetails reads as no highlight, so ticking the box
        // discards the colour chosen before.
        character_->setDialogColor(QString());
        clrDialogHighlightColor->hide();
    } else {
        QColor colour = colorFromColorString(character_->dialogColor());
        // Unticking needs some colour to store, as an empty one would tick the box again at the
        // next refresh. If the record gives no valid colour, the named yellow is used.
        if (!colour.isValid())
            colour = namedColor(QStringLiteral("korvaneYellow"));
        character_->setDialogColor(stringFromColor(colour));
        clrDialogHighlightColor->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
        clrDialogHighlightColor->show();
    }
    character_->save();
}

void CharacterViewController::changeColor(const QColor &color)
{
    // An invalid colour is ignored. A valid one also unticks the box, since a stored colour and no
    // highlight exclude each other.
    if (!character_ || !color.isValid())
        return;
    character_->setDialogColor(stringFromColor(color));
    character_->save();
    chkNoDialogHighlightColor->setChecked(false);
    clrDialogHighlightColor->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    clrDialogHighlightColor->show();
}

// ---- alerts ----

void CharacterViewController::showAlert(const QString &name, const QString &title, const QString &message,
                                        const QString &button1, const QString &button2, QWidget *anchor,
                                        const QRect &rect)
{
    // The name is the key by which alertViewControllerDidClickButton finds out which question was
    // answered, so the two places must use the same text. An empty button2 makes an alert with a
    // single button. The "selectName" message is passed on as it is, because it can already be
    // translated and hold the typed name.
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), name, localized(title),
        name == QStringLiteral("selectName") ? message : localized(message), localized(button1),
        button2.isEmpty() ? QString() : localized(button2), {}, 1, 1, false, this);
    alert->setDelegate(this);
    alert->showPopover(anchor, rect);
}

void CharacterViewController::showRowAlert(const QString &name, const QString &title, const QString &message,
                                           QTableView *table)
{
    // visualRect is given in the coordinates of the viewport, which is why the viewport is the
    // anchor. The rectangle is cut to a height of 1 at the row's middle: a row from 40 with a
    // height of 30 gives 54. A row has to be selected, as it supplies the position.
    QRect rect = table->visualRect(table->model()->index(selectedRow(table), 0));
    rect = QRect(rect.left(), rect.center().y(), rect.width(), 1);
    showAlert(name, title, message, QStringLiteral("NO"), QStringLiteral("YES"), table->viewport(), rect);
}

void CharacterViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    const QString name = alert->alertName();
    // Button 1 is the answer that changes nothing and button 2 the one that goes ahead. The
    // conditions on character_ are tested again because time has passed since the question was
    // asked.
    if (name == QStringLiteral("swapCharacterNumber")) {
        if (button == 2 && characterToSwapNumber_) {
            swapNumbers();
        } else {
            // On Cancel the other character is released and the field returns to the stored
            // number, so that leaving the field does not raise the same question again.
            giveBackCharacterToSwap();
            tfNumber->setText(character_ ? character_->characterNumber() : QString());
        }
    } else if (name == QStringLiteral("selectName")) {
        tfName->setFocus();
    } else if (button == 2 && name == QStringLiteral("removeActor") && character_) {
        character_->setActorUUID(QString());
        character_->save();
        tfActor->clear();
        cmdRemoveActor->hide();
        NotificationCenter::defaultCenter().post(QXCharacterChangedNotification, characterUUID_);
    } else if (button == 2 && name == QStringLiteral("mergeCharacter") && character_ && isFileOwner()) {
        // The picker lives on the stack for the length of the modal run. The choice or cancel
        // comes back through the selectMergeCharacterView methods while runDialog is still
        // running, and these end the dialog with done.
        SelectMergeCharacterViewController picker;
        picker.setProduction(production_);
        picker.setDelegate(this);
        picker.setExceptForCharacter(character_);
        mergePicker_ = &picker;
        QDialog *dialog = picker.dialog();
        ModalRunner::current().runDialog(dialog, QStringLiteral("SelectMergeCharacterViewController"));
        // The dialog is deleted after the run has returned, because the picker's callbacks still
        // use it until then.
        delete dialog;
    } else if (button == 2 && name == QStringLiteral("deleteCharacterElement")) {
        elementsTab_->deleteSelectedCharacterElement();
    } else if (button == 2 && name == QStringLiteral("deleteNote")) {
        notesTab_->deleteSelectedNote();
    }
}

void CharacterViewController::alertViewControllerDidCloseUnanswered(AlertViewController *alert)
{
    // Each question of this window has its harmless answer first (Cancel, NO, OK): a question put away
    // unanswered is taken as that, so a swap question gives the other character back.
    alertViewControllerDidClickButton(alert, 1);
}

// ---- actor ----

void CharacterViewController::selectActor()
{
    if (!character_ || !isFileOwner())
        return;
    // The window and its list exist just during runModal. The chosen actor arrives through the
    // actorsView callbacks in that time, so the record is already saved when the call returns, and
    // actorsWindow_ is cleared as the window is about to go.
    ActorsWindowController controller;
    ActorsViewController *list = controller.contentViewController();
    list->setProduction(production_);
    list->setDelegate(this);
    list->setIsSelecting(true);
    list->setSelectingForActorType(1);
    list->setManagingMasterActors(false);
    list->refreshView();
    actorsWindow_ = controller.window();
    controller.runModal();
    actorsWindow_.clear();
}

void CharacterViewController::closeActorsWindow(ActorsViewController *list)
{
    // Ending the dialog is what lets runModal in selectActor return. A list that does not sit in a
    // dialog is left alone.
    if (QWidget *window = list->view()->window())
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(0);
}

void CharacterViewController::chooseActor(const std::shared_ptr<Actor> &actor)
{
    // Project actors and copied master actors both end here. Null is ignored, so a choice without
    // an actor leaves the role as it was.
    if (!actor || !character_)
        return;
    character_->setActorUUID(actor->actorUUID());
    character_->save();
    tfActor->setText(actor->fullName());
    cmdRemoveActor->show();
    NotificationCenter::defaultCenter().post(QXCharacterChangedNotification, characterUUID_);
}

void CharacterViewController::actorsViewDidCancelSelection(ActorsViewController *list)
{
    closeActorsWindow(list);
}

void CharacterViewController::actorsViewDidSelectProjectActor(ActorsViewController *list,
                                                              const std::shared_ptr<Actor> &actor)
{
    chooseActor(actor);
    closeActorsWindow(list);
}

void CharacterViewController::actorsViewDidSelectMasterActor(ActorsViewController *list,
                                                             const std::shared_ptr<MasterActor> &actor)
{
    if (actor) {
        // A master actor is not a record of this production, so it is copied in first and the
        // character is linked to the copy's UUID. The master data can be missing, in which case a
        // null pointer is passed. The window is closed whether or not there was an actor.
        const auto services = AppServices::shared();
        const auto master = services ? services->masterData() : nullptr;
        chooseActor(production_->copyMasterActorIntoProduction(*actor, master.get()));
    }
    closeActorsWindow(list);
}

void CharacterViewController::removeActor()
{
    // This just asks. The actor is taken off the character in alertViewControllerDidClickButton
    // when YES is chosen.
    if (!character_ || character_->actorUUID().isEmpty() || !isFileOwner())
        return;
    showAlert(QStringLiteral("removeActor"), QStringLiteral("Remove Actor"),
              QStringLiteral("Are you sure you want to remove the actor from this role?"),
              QStringLiteral("NO"), QStringLiteral("YES"), tfActor);
}

// ---- merge ----

void CharacterViewController::mergeCharacters()
{
    if (!character_ || !isFileOwner())
        return;
    // The merge has two steps after this: YES opens the picker, and the choice made there carries
    // out the merge in selectMergeCharacterViewWantsToSelectCharacter.
    showAlert(QStringLiteral("mergeCharacter"), QStringLiteral("Merge Character"),
              QStringLiteral(
                  "Are you sure you want to merge this character with another character?\n\nThis process "
                  "will replace this character in all the scenes and strips they are currently in with the "
                  "selected character and use this character's name as an alias for the selected "
                  "character."),
              QStringLiteral("NO"), QStringLiteral("YES"), cmdMerge);
}

void CharacterViewController::selectMergeCharacterViewWantsToCancel(
    SelectMergeCharacterViewController *picker)
{
    picker->dialog()->done(0);
}

void CharacterViewController::selectMergeCharacterViewWantsToSelectCharacter(
    SelectMergeCharacterViewController *picker, const std::shared_ptr<Character> &kept)
{
    // The dialog is told to end first, so the picker closes even when there is nothing to merge.
    picker->dialog()->done(1);
    if (!kept || !character_)
        return;
    // The character of this window is merged into the chosen one. It is held in a local pointer
    // because the notification and the closing of the window can lead back into this controller,
    // and the record is still needed for closeCharacter. The window is closed last, as its
    // character has been merged away.
    const auto merged = character_;
    production_->mergeCharacterIntoCharacter(merged, kept);
    NotificationCenter::defaultCenter().post(QXCharactersChangedNotification);
    if (document_)
        document_->closeCharacter(merged);
}

// ---- reports and scenes ----

void CharacterViewController::characterBreakdownReport()
{
    // The report is made by the document from the record, so without a character or an open
    // document the button has no effect.
    if (character_ && document_)
        document_->reports().characterBreakdownReportForCharacter(character_);
}

void CharacterViewController::characterOwedScenes()
{
    if (character_ && document_)
        document_->reports().characterOwedScenesReport(character_);
}

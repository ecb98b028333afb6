/*
 * Edits a production's topics of free text, one topic at a time in a window. shown_ is the topic
 * on screen, or null for none, and the combo box, text, title and print button are set from it by
 * showTopic and reloadTopics. Typing is saved at each change, so switching topics needs no save
 * step. Windows on the same production share its topic list, and adding or deleting a topic posts
 * a notification that makes them refill their combo boxes. Code that fills the widgets sets
 * filling_ or blocks signals, so that it is not taken for user input.
 */
#include "lining/ScratchPadWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/ScratchPad.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScratchPadNotes.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {
// Posted with the production when a window added or deleted a topic: every scratch-pad window reads the
// list again.
const QString kScratchPadsChanged = QStringLiteral("ScratchPadsChanged");
} // namespace

ScratchPadWindowController::ScratchPadWindowController(const QString &windowNibName,
                                                       ProductionDocument *document,
                                                       std::shared_ptr<Production> production)
    : WindowController(windowNibName), documentDelegate_(document), production_(std::move(production))
{
    // The production pointer is compared so that windows on another production ignore the notice.
    // The any_cast needs exactly Production *, which is the type the posts below pass.
    NotificationCenter::defaultCenter().addObserver(this, kScratchPadsChanged, [this](const Notification &n) {
        const auto *from = std::any_cast<Production *>(&n.object);
        if (from && *from == production_.get())
            topicsChanged();
    });
    // Loading the window creates the widgets, so it comes before the first use of cmbTopics.
    window();
    reloadTopics();
    cmbTopics->setEnabled(production_ && !production_->scratchPads().isEmpty());
    showTopic(nullptr);
}

ScratchPadWindowController::~ScratchPadWindowController()
{
    // The observer's lambda captures this and must not outlive the window.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget *ScratchPadWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(windowNibName());
    lblTopics = new QLabel(localized(QStringLiteral("Topic:")), w);
    lblTopics->setObjectName(QStringLiteral("lblTopics"));
    cmbTopics = new QComboBox(w);
    cmbTopics->setObjectName(QStringLiteral("cmbTopics"));
    cmbTopics->setMinimumWidth(220);
    cmdAddTopic = new QPushButton(localized(QStringLiteral("Add Topic")), w);
    cmdAddTopic->setObjectName(QStringLiteral("cmdAddTopic"));
    cmdDeleteTopic = new QPushButton(localized(QStringLiteral("Delete Topic")), w);
    cmdDeleteTopic->setObjectName(QStringLiteral("cmdDeleteTopic"));
    txtNotes = new QPlainTextEdit(w);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    QFont font = txtNotes->font();
    font.setPixelSize(15);
    txtNotes->setFont(font);
    cmdPrint = new QPushButton(localized(QStringLiteral("Print")), w);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    lblNewTopic = new QLabel(localized(QStringLiteral("New topic:")), w);
    lblNewTopic->setObjectName(QStringLiteral("lblNewTopic"));
    tfNewTopic = new QLineEdit(w);
    tfNewTopic->setObjectName(QStringLiteral("tfNewTopic"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), w);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), w);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblTopics);
    top->addWidget(cmbTopics, 1);
    top->addWidget(cmdAddTopic);
    top->addWidget(cmdDeleteTopic);
    auto *form = new QHBoxLayout;
    form->addWidget(lblNewTopic);
    form->addWidget(tfNewTopic, 1);
    form->addWidget(cmdCancel);
    form->addWidget(cmdSave);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdPrint);
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(bottom);
    w->resize(520, 460);

    // currentIndexChanged also fires when code changes the index, hence the filling_ test.
    connect(cmbTopics, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { chooseTopicAt(index); });
    });
    // setPlainText fires textChanged too; without the test, merely showing a topic would write its
    // notes back to the database.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            guarded(QStringLiteral("textDidChange:"), [this] { textDidChange(); });
    });
    connect(cmdAddTopic, &QPushButton::clicked, this, [this] { addTopic(); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("saveNewTopic:"), [this] { saveNewTopic(); }); });
    // Return goes through the button's click, so it runs under the same guard as Save.
    connect(tfNewTopic, &QLineEdit::returnPressed, cmdSave, &QPushButton::click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelNewTopic(); });
    connect(cmdDeleteTopic, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteTopic:"), [this] { deleteTopic(); }); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("printNotes:"), [this] { printNotes(); }); });

    // The row for a new topic starts hidden; addTopic shows it and cancelNewTopic hides it again.
    for (QWidget *part : {static_cast<QWidget *>(lblNewTopic), static_cast<QWidget *>(tfNewTopic),
                          static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdCancel)})
        part->hide();
    return w;
}

bool ScratchPadWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // leaving the window ends any editing under way
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowDeactivate &&
        window()->focusWidget())
        window()->focusWidget()->clearFocus();
    return WindowController::eventFilter(watched, event);
}

QString ScratchPadWindowController::selectedTopic() const
{
    return shown_ ? shown_->topic() : QString();
}

// The two-argument arg() fills both places in one pass, so a topic whose name contains "%1"
// appears unchanged.
QString ScratchPadWindowController::windowTitle() const
{
    const QString pad = localized(QStringLiteral("SCRATCHPAD"));
    return shown_ ? QStringLiteral("%1 - %2").arg(pad, shown_->topic()) : pad;
}

// Refills the combo box from the production's list and selects shown_ again, as its position may
// have moved. The text and title are left alone.
void ScratchPadWindowController::reloadTopics()
{
    filling_ = true;
    // The first addItem into an empty combo box makes index 0 current; unblocked, that would open
    // the first topic.
    const QSignalBlocker blocker(cmbTopics);
    cmbTopics->clear();
    if (production_)
        for (const auto &topic : std::as_const(production_->scratchPads()))
            cmbTopics->addItem(topic->topic());
    // With B shown out of A, B, C this gives 1. With nothing shown, or a topic no longer in the
    // list, it gives -1, which leaves the combo box without a choice.
    const qsizetype at = shown_ && production_ ? production_->scratchPads().indexOf(shown_) : -1;
    cmbTopics->setCurrentIndex(int(at));
    lastSelectedIndex_ = at;
    filling_ = false;
}

void ScratchPadWindowController::showTopic(const std::shared_ptr<ScratchPad> &topic)
{
    // Set first, because windowTitle below reads it.
    shown_ = topic;
    filling_ = true;
    txtNotes->setPlainText(topic ? topic->notes() : QString());
    filling_ = false;
    // Without a topic there is nowhere to save typed text, so none is accepted.
    txtNotes->setReadOnly(!topic);
    cmdPrint->setEnabled(bool(topic));
    const qsizetype at = topic && production_ ? production_->scratchPads().indexOf(topic) : -1;
    {
        const QSignalBlocker blocker(cmbTopics);
        cmbTopics->setCurrentIndex(int(at));
    }
    lastSelectedIndex_ = at;
    window()->setWindowTitle(windowTitle());
}

// Handles a choice in the combo box and also picks the successor after a deletion. An index
// outside the list, such as -1, empties the window.
void ScratchPadWindowController::chooseTopicAt(int index)
{
    const auto &topics = production_->scratchPads();
    if (index < 0 || index >= topics.size()) {
        showTopic(nullptr);
        return;
    }
    const auto topic = topics.at(index);
    // Showing the same topic again would reset the cursor and the undo history.
    if (topic == shown_)
        return;
    // a topic is shown in one window at a time: the one showing it comes forward, this one keeps its choice
    if (documentDelegate_)
        for (WindowController *controller : documentDelegate_->windowControllers()) {
            auto *other = qobject_cast<ScratchPadWindowController *>(controller);
            if (other && other != this && other->shown_ == topic) {
                // The combo box has already moved to the user's pick, so it is put back without a
                // signal. If 2 was shown and 0 picked, lastSelectedIndex_ is still 2; after a
                // deletion it is -1 and the window stays empty.
                const QSignalBlocker blocker(cmbTopics);
                cmbTopics->setCurrentIndex(int(lastSelectedIndex_));
                other->showWindow();
                return;
            }
        }
    showTopic(topic);
}

// Stores the whole text at each change, so the next successful save also covers text that an
// earlier failed one missed.
void ScratchPadWindowController::textDidChange()
{
    if (!shown_)
        return;
    // Kept so that a failed save can put the record's old notes back before the error goes on to
    // the guard around this call.
    const QString before = shown_->notes();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        shown_->setNotes(txtNotes->toPlainText());
        shown_->save();
        transaction.commit();
    } catch (...) {
        shown_->setNotes(before); // the text typed stays on screen
        throw;
    }
}

// Switches the window to entering a name. shown_ and the hidden text stay as they are, so
// cancelling returns to the same topic.
void ScratchPadWindowController::addTopic()
{
    cmbTopics->setEnabled(false);
    cmdAddTopic->setEnabled(false);
    cmdDeleteTopic->setEnabled(false);
    cmdPrint->setEnabled(false);
    txtNotes->hide();
    for (QWidget *part : {static_cast<QWidget *>(lblNewTopic), static_cast<QWidget *>(tfNewTopic),
                          static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdCancel)})
        part->show();
    tfNewTopic->setFocus(Qt::OtherFocusReason);
}

void ScratchPadWindowController::saveNewTopic()
{
    // Spaces around the name are dropped before both the checks and the storing: "  Props "
    // becomes "Props".
    const QString name = tfNewTopic->text().trimmed();
    // a blank name would read as "nothing chosen"
    if (name.isEmpty()) {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("New Topic")),
                      localized(QStringLiteral("Please type a name for the topic.")),
                      {localized(QStringLiteral("OK"))});
        return;
    }
    auto &topics = production_->scratchPads();
    // Names differing only in case count as the same, so "props" is refused beside "Props". The
    // form stays open with the typed name.
    for (const auto &topic : std::as_const(topics))
        if (topic->topic().compare(name, Qt::CaseInsensitive) == 0) {
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("New Topic")),
                          localized(QStringLiteral("You already have that topic.")),
                          {localized(QStringLiteral("OK"))});
            return;
        }
    auto topic = std::make_shared<ScratchPad>();
    topic->setProductionUUID(production_->productionUUID());
    topic->setTopic(name);
    topic->setNotes(QString());
    // Inserted before the shared list is touched: if this throws, the list is unchanged and the
    // form is still open.
    topic->insertIntoDatabase(production_->database(), true);
    appendHeld(topics, topic);
    std::stable_sort(topics.begin(), topics.end(), &ScratchPad::sortByTopic);
    // showTopic sets shown_, which reloadTopics then selects. The order matters: with A and C in
    // the combo box and B sorted between them, showTopic's index 1 still points at C until the
    // refill puts B there.
    showTopic(topic);
    reloadTopics();
    cancelNewTopic();
    NotificationCenter::defaultCenter().post(kScratchPadsChanged, production_.get());
}

// Leaves name entry, both on Cancel and after a successful save. Printing comes back only if a
// topic is shown.
void ScratchPadWindowController::cancelNewTopic()
{
    tfNewTopic->clear();
    cmbTopics->setEnabled(true);
    cmdAddTopic->setEnabled(true);
    cmdDeleteTopic->setEnabled(true);
    cmdPrint->setEnabled(bool(shown_));
    txtNotes->show();
    for (QWidget *part : {static_cast<QWidget *>(lblNewTopic), static_cast<QWidget *>(tfNewTopic),
                          static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdCancel)})
        part->hide();
}

void ScratchPadWindowController::deleteTopic()
{
    if (!shown_)
        return;
    const int answer = Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Delete Topic")),
                                     localized(QStringLiteral("Are you sure you want to delete this topic?")),
                                     {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}, 1);
    // Any answer but 1 leaves the topic in place.
    if (answer != 1)
        return;
    auto &topics = production_->scratchPads();
    // Holds the record through the steps below, which drop it from the list and from shown_. Those
    // follow the commit, so a failed deletion changes neither.
    const auto gone = shown_;
    {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        gone->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    }
    topics.removeAll(gone);
    giveBackRecord(gone);
    shown_.reset();
    reloadTopics();
    showTopic(nullptr);
    // Posted while this window shows nothing, before a successor is chosen.
    NotificationCenter::defaultCenter().post(kScratchPadsChanged, production_.get());
    // the first topic left, unless another window shows it
    if (!topics.isEmpty())
        chooseTopicAt(0);
}

// Brings this window into line after a topic was added or deleted, whichever window did it.
void ScratchPadWindowController::topicsChanged()
{
    if (shown_ && !production_->scratchPads().contains(shown_))
        showTopic(nullptr); // deleted elsewhere: its text goes to no other topic
    reloadTopics();
    // A disabled add button means a name is being entered, and the combo box must then stay off
    // until cancelNewTopic. Otherwise it is enabled, which also serves a window opened when there
    // were no topics.
    if (cmdAddTopic->isEnabled())
        cmbTopics->setEnabled(true);
}

// Prints the shown record rather than the text widget, under the window's title. The path is made
// first because the report is laid out with its print info.
void ScratchPadWindowController::printNotes()
{
    if (!shown_)
        return;
    ReportPrintPath path(*production_, {20, 10, 35, 35});
    ReportScratchPadNotes report(production_, shown_, path.printInfo());
    path.print(window(), report, windowTitle());
}

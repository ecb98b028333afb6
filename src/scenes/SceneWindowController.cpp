/*
 * Builds the scene window in code, fills its choice lists from the production and keeps its
 * controls in step with one held Scene. loadWindow creates and lays out the widgets; windowDidLoad
 * then fills the lists and connects signals to handlers, mostly run through guarded. setScene
 * gives back the records of the scene held before and shows the next one. Edits are stored when a
 * control ends its editing, so makeFirstResponder has to run before steps that depend on stored
 * values, such as omitting the scene or closing. skipIt_ marks stretches where code rather than
 * the user changes controls, and closed_ lets the closing work run once.
 */
#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptPartWindowController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"
#include "ui/Stopwatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// The dynamic property setComboEditable writes and SceneComboBox reads. On a box where it was
// never set, property() gives an invalid QVariant, which toBool() turns into false, so a new box
// starts unlocked.
const char *const kLockedProperty = "korvaneLocked";

// A combo box that cannot be changed while it is locked (neither selectable nor editable): its list does not
// open, and neither the mouse wheel nor the keys step through its items.
class SceneComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // As wide as minimumContentsLength() characters and an icon, whatever the items, as the size policy
    // AdjustToMinimumContentsLengthWithIcon gives it; that policy is not set, because setting it makes the
    // list at once.
    QSize sizeHint() const override { return contentsLengthSize(); }
    // The same size as sizeHint, so a crowded layout does not squeeze the box below its contents
    // length.
    QSize minimumSizeHint() const override { return contentsLengthSize(); }
    void showPopup() override
    {
        // With the list closed no item can be activated by the mouse, so a locked box emits no
        // choice that would be stored.
        if (locked())
            return;
        // The list is made when it first opens (see newComboBox); an editable combo's list scrolls with a
        // scroll bar.
        if (isEditable())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QComboBox::showPopup();
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (locked()) {
            // An ignored wheel event goes on to the parent widget, so turning the wheel over a
            // locked box can still scroll what lies behind it.
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The read-only line edit already stops typing; this stops the keys that QComboBox itself
        // handles, such as Up and Down, which would step to another item.
        if (locked() && !leavesTheValue(*event)) {
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }

private:
    // Read from the property at each event, so setComboEditable takes effect at once without
    // telling the box.
    bool locked() const { return property(kLockedProperty).toBool(); }
    QSize contentsLengthSize() const
    {
        const QFontMetrics metrics = fontMetrics();
        const QSize icon = iconSize();
        // With 6 characters, an X 9 pixels wide and a 16 pixel icon the width is 6 * 9 + 16 + 4 =
        // 74. A font height of 16.3 rounds up to 17 and gives a height of 19; fonts lower than 14
        // count as 14.
        QSize size(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                   std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
        // A placeholder wider than the counted characters widens the box, so it can be read whole;
        // a narrower one changes nothing.
        if (!placeholderText().isEmpty())
            size.setWidth(std::max(size.width(), metrics.boundingRect(placeholderText()).width()));
        size.setHeight(std::max(size.height(), icon.height() + 2));
        // The size so far covers the contents alone. The style adds the frame and the arrow, which
        // differ between platforms, and it needs the box's own option to do so.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
    }
    // Moving the focus on and copying the text shown change nothing.
    static bool leavesTheValue(const QKeyEvent &event)
    {
        // An allow list: a key not named here is dropped while the box is locked, so a key that
        // can change the value need not be known in advance. Left and Right merely move the cursor
        // in the text.
        return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
               event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll) ||
               event.key() == Qt::Key_Left || event.key() == Qt::Key_Right;
    }
};

// The note tabs after the description: label key and scene-note type.
struct NoteTab {
    // The localization key of the tab's label, passed through localized() each time the label is
    // set.
    const char *key;
    // The type compared with the set from sceneNoteTypesForSceneUUID to decide whether the tab is
    // starred.
    qint64 sceneNoteType;
};
struct NoteTabIdentifier {
    const char *key;
    const char *identifier;
};
// The order here is the order of the tabs: entry i becomes tab i + 1, after the description at 0.
// The types do not follow that order, Extras being first with type 7, so a position must not be
// used as a type.
const NoteTab kNoteTabs[] = {{"Extras", 7},   {"Set", 1},    {"Effects", 2}, {"Transition", 3},
                             {"Tracking", 4}, {"Editor", 5}, {"?", 6}};
// Runs parallel to kNoteTabs: entry i names the tab made from kNoteTabs[i]. The loop in loadWindow
// is bounded by kNoteTabs alone, so both arrays must be extended together and in the same order.
const char *const kNoteTabIdentifiers[] = {"extrasTab",   "setTab",    "effectsTab",  "transitionTab",
                                           "trackingTab", "editorTab", "questionsTab"};

// A width of 0 leaves the field's width to the layout; a positive one fixes it. The object name is
// set so that the field can be found by name among the window's children.
QLineEdit *newField(QWidget *parent, const char *name, int width = 0)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

// What a line edit holds while a combo box takes it, so that the combo box makes no completer of its own,
// which would be dropped at once: the window's combo boxes complete nothing. One serves every combo box; it
// is handed back before the combo box is used.
QCompleter *completerStandIn()
{
    // The application owns the completer and QPointer turns null when it is destroyed, so a later
    // application object in the same process gets a new one rather than a dangling pointer.
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(QCoreApplication::instance());
    return standIn;
}

// An editable combo box that completes nothing. Its line edit is given to it directly: making it editable
// through setEditable would also make its list, and a completer, where most of the window's combo boxes are
// never opened in a window's life (a scene window is opened for each scene looked at). Its width follows
// its minimum contents length (see SceneComboBox).
QComboBox *newComboBox(QWidget *parent, const char *name)
{
    auto *combo = new SceneComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    auto *edit = new QLineEdit(combo);
    // A line edit made by hand does not get the palette setEditable would have given it, so the
    // box's palette is copied here.
    edit->setPalette(combo->palette());
    edit->setCompleter(completerStandIn());
    combo->setLineEdit(edit);
    // Text confirmed with Return does not become a list item by itself, so the list keeps just the
    // entries that code puts there.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMinimumContentsLength(6);
    return combo;
}

// A valid colour tints the widget; an invalid QColor takes the tint away again. Callers rely on
// the second case to return a window to its plain look.
void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    if (color.isValid()) {
        palette.setColor(QPalette::Window, color);
        widget->setAutoFillBackground(true);
    } else {
        // The colour is taken from the application's palette for this kind of widget, because the
        // widget's own palette may still hold the tint of an earlier call.
        palette.setColor(QPalette::Window, QApplication::palette(widget).color(QPalette::Window));
        widget->setAutoFillBackground(false);
    }
    widget->setPalette(palette);
}

// A box colour light enough to read its labels on.
QColor boxColor(const QString &name)
{
    QColor color = namedColor(name);
    // An alpha of 90 out of 255 is about 35 percent, so the background behind the box shows
    // through and dark label text keeps its contrast.
    color.setAlpha(90);
    return color;
}
} // namespace

// initWithWindowNibName:isWishList:document:
SceneWindowController::SceneWindowController(const QString &windowNibName, bool isWishList,
                                             ProductionDocument *document)
    : WindowController(windowNibName), wishListScene_(isWishList), document_(document)
{
    // The photos of takes come with the shots tab; the notice is taken from the start.
    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("RepPhotosChanged"), [this](const Notification &notification) {
            // The observer is registered before the window is loaded, so the handler can run while
            // the widgets do not exist yet. It captures this and therefore has to be removed
            // before the controller is gone.
            guarded(QStringLiteral("handleRepPhotosChanged:"), [&] { handleRepPhotosChanged(notification); });
        });
}

SceneWindowController::~SceneWindowController()
{
    // The observers go first, so that a notification posted while the members are being torn down
    // does not reach a half-destroyed controller.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The notes views go before the script view they read.
    delete sceneNotesViewController_;
    delete oweNotesViewController_;
    // After windowWillClose scene_ is null and the record lists are empty, so the records are not
    // given back twice. For a controller destroyed without having been closed, this is where the
    // scene is given back.
    releaseScene();
}

// The window w is the parent, directly or through other widgets, of what is made here, so deleting
// it deletes them. No scene data is read; the controls stay empty until windowDidLoad and setScene
// fill them.
QWidget *SceneWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("SceneWindow"));
    w->resize(1180, 780);
    auto *outer = new QVBoxLayout(w);

    // The heading.
    auto *heading = new QGridLayout;
    // windowDidLoad looks the grid up by this name to move the revision controls, so the two
    // strings must agree.
    heading->setObjectName(QStringLiteral("headingGrid"));
    lblSceneNumber = new QLabel(localized(QStringLiteral("Scene:")), w);
    tfSceneNumber = newField(w, "tfSceneNumber", 70);
    lblEpisode = new QLabel(localized(QStringLiteral("Episode:")), w);
    tfEpisode = newField(w, "tfEpisode", 50);
    tfEpisode->setReadOnly(true);
    lblRevision = new QLabel(localized(QStringLiteral("Revision:")), w);
    cmbRevisionDescription = newComboBox(w, "cmbRevisionDescription");
    lblScriptPageNumber = new QLabel(localized(QStringLiteral("Page:")), w);
    tfScriptPageNumber = newField(w, "tfScriptPageNumber", 60);
    lblAct = new QLabel(localized(QStringLiteral("Act:")), w);
    cmbAct = newComboBox(w, "cmbAct");
    lblOweInserts = new QLabel(localized(QStringLiteral("Owe Inserts")), w);
    chkOweInserts = new QCheckBox(w);
    chkOweInserts->setObjectName(QStringLiteral("chkOweInserts"));
    cmdOmit = new QPushButton(localized(QStringLiteral("OMIT")), w);
    cmdOmit->setObjectName(QStringLiteral("cmdOmit"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), w);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    lblHasHeading = new QLabel(localized(QStringLiteral("Heading")), w);
    chkHasHeading = new QCheckBox(w);
    chkHasHeading->setObjectName(QStringLiteral("chkHasHeading"));
    cmbIntExtDescription = newComboBox(w, "cmbIntExtDescription");
    cmbLocationDescription = newComboBox(w, "cmbLocationDescription");
    cmbLocationDescription->setMinimumContentsLength(22);
    cmbDayNight = newComboBox(w, "cmbDayNight");
    tfHeading = newField(w, "tfHeading");
    tfHeading->setReadOnly(true);
    tfHeading->setFrame(false);
    // Counts the columns of the first row. The twelve widgets take columns 0 to 11, the stretch
    // column is 12, OMIT is 13 and Done 14, which leaves col at 15; the heading text in the second
    // row then spans 15 - 10 = 5 columns.
    int col = 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             lblSceneNumber, tfSceneNumber, lblEpisode, tfEpisode, lblRevision, cmbRevisionDescription,
             lblScriptPageNumber, tfScriptPageNumber, lblAct, cmbAct, chkOweInserts, lblOweInserts})
        heading->addWidget(widget, 0, col++);
    heading->setColumnStretch(col++, 1);
    heading->addWidget(cmdOmit, 0, col++);
    heading->addWidget(cmdDone, 0, col++);
    heading->addWidget(chkHasHeading, 1, 0, Qt::AlignRight);
    heading->addWidget(lblHasHeading, 1, 1);
    heading->addWidget(cmbIntExtDescription, 1, 2, 1, 2);
    heading->addWidget(cmbLocationDescription, 1, 4, 1, 4);
    heading->addWidget(cmbDayNight, 1, 8, 1, 2);
    heading->addWidget(tfHeading, 1, 10, 1, col - 10);
    outer->addLayout(heading);

    // Chronology, pages and time.
    auto *boxes = new QHBoxLayout;
    vChronology = new QFrame(w);
    vChronology->setObjectName(QStringLiteral("vChronology"));
    vChronology->setFrameShape(QFrame::StyledPanel);
    // A layout makes the widgets added to it children of the frame it sits on, so those created
    // with w as parent end up inside vChronology.
    auto *chronology = new QGridLayout(vChronology);
    lblChronology = new QLabel(QStringLiteral("<b>%1</b>").arg(localized(QStringLiteral("Chronology"))), w);
    lblScriptDay = new QLabel(localized(QStringLiteral("Day:")), w);
    tfScriptDay = newField(w, "tfScriptDay", 60);
    lblScriptDate = new QLabel(localized(QStringLiteral("Date:")), w);
    tfScriptDate = newField(w, "tfScriptDate", 210);
    lblScriptDayOfWeek = new QLabel(localized(QStringLiteral("Weekday:")), w);
    cmbScriptDayOfWeek = newComboBox(w, "cmbScriptDayOfWeek");
    // Item i is weekday i of the stored scene (1 Sunday to 7 Saturday); item 0, empty, is no weekday.
    cmbScriptDayOfWeek->addItem(QString());
    for (const char *day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        cmbScriptDayOfWeek->addItem(localized(QString::fromLatin1(day)));
    lblScriptTime = new QLabel(localized(QStringLiteral("Time:")), w);
    tfScriptTime = newField(w, "tfScriptTime", 90);
    lblShootDayStarted = new QLabel(localized(QStringLiteral("Started:")), w);
    tfShootDayStarted = newField(w, "tfShootDayStarted", 130);
    tfShootDayStarted->setReadOnly(true);
    chronology->addWidget(lblChronology, 0, 0, 1, 4);
    chronology->addWidget(lblScriptDay, 1, 0);
    chronology->addWidget(tfScriptDay, 1, 1);
    chronology->addWidget(lblScriptDate, 1, 2);
    chronology->addWidget(tfScriptDate, 1, 3);
    chronology->addWidget(lblScriptDayOfWeek, 2, 0);
    chronology->addWidget(cmbScriptDayOfWeek, 2, 1);
    chronology->addWidget(lblScriptTime, 2, 2);
    chronology->addWidget(tfScriptTime, 2, 3);
    chronology->addWidget(lblShootDayStarted, 3, 0);
    chronology->addWidget(tfShootDayStarted, 3, 1, 1, 3);
    boxes->addWidget(vChronology);

    vPagesAndTime = new QFrame(w);
    vPagesAndTime->setObjectName(QStringLiteral("vPagesAndTime"));
    auto *pagesAndTime = new QHBoxLayout(vPagesAndTime);
    pagesAndTime->setContentsMargins(0, 0, 0, 0);
    vERT = new QFrame(vPagesAndTime);
    vERT->setObjectName(QStringLiteral("vERT"));
    vERT->setFrameShape(QFrame::StyledPanel);
    auto *ert = new QGridLayout(vERT);
    lblScriptedEighths = new QLabel(localized(QStringLiteral("Eighths:")), w);
    tfScriptedEighths = newField(w, "tfScriptedEighths", 50);
    lblScriptedPages = new QLabel(localized(QStringLiteral("Pages:")), w);
    tfScriptedPages = newField(w, "tfScriptedPages", 60);
    lblERT = new QLabel(localized(QStringLiteral("ERT:")), w);
    tfEstimatedMinutes = newField(w, "tfEstimatedMinutes", 40);
    tfEstimatedSeconds = newField(w, "tfEstimatedSeconds", 40);
    lblShootDayCredited = new QLabel(localized(QStringLiteral("Credited:")), w);
    tfShootDayCredited = newField(w, "tfShootDayCredited", 130);
    tfShootDayCredited->setReadOnly(true);
    cmdCreditScene = new QPushButton(localized(QStringLiteral("Credit")), w);
    cmdCreditScene->setObjectName(QStringLiteral("cmdCreditScene"));
    tfEighthsCredited = newField(w, "tfEighthsCredited", 50);
    lblPagesCredited = new QLabel(localized(QStringLiteral("Pages:")), w);
    tfPagesCredited = newField(w, "tfPagesCredited", 60);
    lblART = new QLabel(localized(QStringLiteral("ART:")), w);
    tfActualMinutes = newField(w, "tfActualMinutes", 40);
    tfActualSeconds = newField(w, "tfActualSeconds", 40);
    lblVariance = new QLabel(localized(QStringLiteral("Variance:")), w);
    tfVarianceMinutes = newField(w, "tfVarianceMinutes", 40);
    tfVarianceSeconds = newField(w, "tfVarianceSeconds", 40);
    // These four show results and are not typed in. lockFieldsForIncludedOmitted disables them for
    // an omitted scene, but its read-only loop leaves them out, so they do not become writable
    // there.
    for (QLineEdit *shown : {tfEighthsCredited, tfPagesCredited, tfVarianceMinutes, tfVarianceSeconds})
        shown->setReadOnly(true);
    ert->addWidget(lblScriptedEighths, 0, 0);
    ert->addWidget(tfScriptedEighths, 0, 1);
    ert->addWidget(lblScriptedPages, 0, 2);
    ert->addWidget(tfScriptedPages, 0, 3);
    ert->addWidget(lblERT, 0, 4);
    ert->addWidget(tfEstimatedMinutes, 0, 5);
    ert->addWidget(tfEstimatedSeconds, 0, 6);
    ert->addWidget(lblShootDayCredited, 1, 0);
    ert->addWidget(tfShootDayCredited, 1, 1, 1, 2);
    ert->addWidget(cmdCreditScene, 1, 3);
    ert->addWidget(lblART, 1, 4);
    ert->addWidget(tfActualMinutes, 1, 5);
    ert->addWidget(tfActualSeconds, 1, 6);
    ert->addWidget(new QLabel(localized(QStringLiteral("Eighths:")), w), 2, 0);
    ert->addWidget(tfEighthsCredited, 2, 1);
    ert->addWidget(lblPagesCredited, 2, 2);
    ert->addWidget(tfPagesCredited, 2, 3);
    ert->addWidget(lblVariance, 2, 4);
    ert->addWidget(tfVarianceMinutes, 2, 5);
    ert->addWidget(tfVarianceSeconds, 2, 6);
    pagesAndTime->addWidget(vERT);
    boxes->addWidget(vPagesAndTime);
    boxes->addStretch(1);
    auto *navigation = new QVBoxLayout;
    cmdScenePrevious = new QPushButton(localized(QStringLiteral("Previous")), w);
    cmdScenePrevious->setObjectName(QStringLiteral("cmdScenePrevious"));
    cmdSceneNext = new QPushButton(localized(QStringLiteral("Next")), w);
    cmdSceneNext->setObjectName(QStringLiteral("cmdSceneNext"));
    cmdShowScript = new QPushButton(localized(QStringLiteral("Show in Script")), w);
    cmdShowScript->setObjectName(QStringLiteral("cmdShowScript"));
    navigation->addWidget(cmdScenePrevious);
    navigation->addWidget(cmdSceneNext);
    navigation->addWidget(cmdShowScript);
    cmdShowScriptChanges = new QPushButton(localized(QStringLiteral("Script Changes")), w);
    cmdShowScriptChanges->setObjectName(QStringLiteral("cmdShowScriptChanges"));
    navigation->addWidget(cmdShowScriptChanges);
    cmdReports = new QPushButton(localized(QStringLiteral("Reports")), w);
    cmdReports->setObjectName(QStringLiteral("cmdReports"));
    menuReports = new QMenu(cmdReports);
    menuReports->setObjectName(QStringLiteral("menuReports"));
    // The actions start without text and are told apart by their tag alone. The triggered handler
    // in windowDidLoad sends tags 1 and 2 to the lined script, 3 to the editor's log and 4 to
    // coverage, so tags and handler must change together.
    for (int tag = 1; tag <= 4; ++tag)
        menuReports->addAction(QString())->setData(tag);
    cmdReports->setMenu(menuReports);
    navigation->addWidget(cmdReports);
    auto *stopwatch = new QHBoxLayout;
    tfStopWatch = newField(w, "tfStopWatch", 80);
    tfStopWatch->setReadOnly(true);
    tfStopWatch->setAlignment(Qt::AlignRight);
    tfStopWatch->setText(QStringLiteral("0:00"));
    cmdStartStopStopwatch = new QPushButton(localized(QStringLiteral("Start")), w);
    cmdStartStopStopwatch->setObjectName(QStringLiteral("cmdStartStopStopwatch"));
    cmdResetStopwatch = new QPushButton(localized(QStringLiteral("Reset")), w);
    cmdResetStopwatch->setObjectName(QStringLiteral("cmdResetStopwatch"));
    stopwatch->addWidget(tfStopWatch);
    stopwatch->addWidget(cmdStartStopStopwatch);
    stopwatch->addWidget(cmdResetStopwatch);
    navigation->addLayout(stopwatch);
    // The stopwatch is handed the field and both buttons, so it has to be created after them.
    stopwatch_ = new Stopwatch(this, tfStopWatch, cmdStartStopStopwatch, cmdResetStopwatch);
    navigation->addStretch();
    boxes->addLayout(navigation);
    outer->addLayout(boxes);

    // Notes and breakdown on the left, the script on the right.
    splitView = new QSplitter(Qt::Horizontal, w);
    splitView->setObjectName(QStringLiteral("splitView"));
    auto *left = new QSplitter(Qt::Vertical, splitView);
    tbNotesTabs = new QTabWidget(left);
    tbNotesTabs->setObjectName(QStringLiteral("tbNotesTabs"));
    tfSlug = new QTextEdit(tbNotesTabs);
    tfSlug->setObjectName(QStringLiteral("tfSlug"));
    tfSlug->setAcceptRichText(false);
    auto *slugTab = tfSlug;
    // Tabs are recognised by this property and not by their label, which is localized and, for the
    // note tabs, gains a star when notes exist.
    slugTab->setProperty("identifier", QStringLiteral("slugTab"));
    // The description has to stay at index 0: checkNotesTabsForNotes counts the note tabs from 1,
    // and windowWillClose returns to index 0.
    tbNotesTabs->addTab(slugTab, localized(QStringLiteral("Description")));
    // Each note page starts as an empty widget with a layout without margins, ready to take its
    // view later; its note type travels with it as a property.
    for (int i = 0; i < int(std::size(kNoteTabs)); ++i) {
        const NoteTab &tab = kNoteTabs[i];
        auto *page = new QWidget(tbNotesTabs);
        page->setProperty("identifier", QString::fromLatin1(kNoteTabIdentifiers[i]));
        page->setProperty("sceneNoteType", tab.sceneNoteType);
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        tbNotesTabs->addTab(page, localized(QString::fromLatin1(tab.key)));
    }
    // The scene's attachments stand among its notes.
    auto *attachmentsPage = new QWidget(tbNotesTabs);
    attachmentsPage->setProperty("identifier", QStringLiteral("attachmentsTab"));
    (new QVBoxLayout(attachmentsPage))->setContentsMargins(0, 0, 0, 0);
    // Added after the seven note tabs, so it takes index 8 and leaves the positions
    // checkNotesTabsForNotes counts on unchanged. Another tab put before them would shift the
    // stars.
    tbNotesTabs->addTab(attachmentsPage, localized(QStringLiteral("Attachments")));
    tbBreakdownTabs = new QTabWidget(left);
    tbBreakdownTabs->setObjectName(QStringLiteral("tbBreakdownTabs"));
    const char *const breakdownTabs[][2] = {{"breakdownTab", "Breakdown"},
                                            {"shotsTab", "Shots"},
                                            {"wildTracksTab", "Wild Tracks"},
                                            {"oweTab", "Owe"}};
    for (const auto &tab : breakdownTabs) {
        auto *page = new QWidget(tbBreakdownTabs);
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        page->setProperty("identifier", QString::fromLatin1(tab[0]));
        tbBreakdownTabs->addTab(page, localized(QString::fromLatin1(tab[1])));
    }
    // The notes keep at least 100 points, the lower tabs at least 200.
    left->setChildrenCollapsible(false);
    tbNotesTabs->setMinimumHeight(100);
    tbBreakdownTabs->setMinimumHeight(200);
    // The breakdown catches up with the scene when its tab comes into sight.
    for (int i = 0; i < tbBreakdownTabs->count(); ++i)
        if (identifierOfTab(tbBreakdownTabs, i) == QLatin1String("breakdownTab"))
            tbBreakdownTabs->widget(i)->installEventFilter(this);
    left->addWidget(loadAttachmentStrip(left));
    // In the order of the panes: notes, breakdown tabs, attachment strip. The splitter treats the
    // numbers as weights when its real height differs from their sum of 650.
    left->setSizes({260, 300, 90});
    loadShotTables();

    vScriptBackground = new QFrame(splitView);
    vScriptBackground->setObjectName(QStringLiteral("vScriptBackground"));
    auto *script = new QVBoxLayout(vScriptBackground);
    auto *scriptButtons = new QHBoxLayout;
    cmdEditScript = new QPushButton(localized(QStringLiteral("Edit")), vScriptBackground);
    cmdEditScript->setObjectName(QStringLiteral("cmdEditScript"));
    cmdScriptPartUp = new QPushButton(localized(QStringLiteral("Up")), vScriptBackground);
    cmdScriptPartDown = new QPushButton(localized(QStringLiteral("Down")), vScriptBackground);
    cmdScriptPartAdd = new QPushButton(localized(QStringLiteral("Add")), vScriptBackground);
    cmdScriptPartDelete = new QPushButton(localized(QStringLiteral("Delete")), vScriptBackground);
    cmdScriptPartUp->setObjectName(QStringLiteral("cmdScriptPartUp"));
    cmdScriptPartDown->setObjectName(QStringLiteral("cmdScriptPartDown"));
    cmdScriptPartAdd->setObjectName(QStringLiteral("cmdScriptPartAdd"));
    cmdScriptPartDelete->setObjectName(QStringLiteral("cmdScriptPartDelete"));
    scriptButtons->addStretch();
    // The four part buttons start hidden while Edit starts visible, so the row first shows a
    // single button.
    for (QPushButton *button : {cmdScriptPartUp, cmdScriptPartDown, cmdScriptPartAdd, cmdScriptPartDelete}) {
        button->setVisible(false);
        scriptButtons->addWidget(button);
    }
    scriptButtons->addWidget(cmdEditScript);
    script->addLayout(scriptButtons);
    scrScript = new QScrollArea(vScriptBackground);
    scrScript->setObjectName(QStringLiteral("scrScript"));
    // The widget inside keeps its own size and is scrolled, instead of being stretched to the
    // width of the pane, which would change the shape of the page.
    scrScript->setWidgetResizable(false);
    scrScript->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrScript->setMinimumWidth(SceneScriptViewController::kViewWidth + 24);
    script->addWidget(scrScript, 1);
    // Extra width from enlarging the window is shared 2 to 3 between the notes side and the
    // script. The starting widths come from setSizes below.
    splitView->setStretchFactor(0, 2);
    splitView->setStretchFactor(1, 3);
    // The script pane opens as wide as its page needs; the notes and breakdown take the rest, so that a
    // character's number and name read beside its box and buttons.
    const int scriptPane = SceneScriptViewController::kViewWidth + 24 + 48;
    // Were kViewWidth 600, the script pane would open at 600 + 24 + 48 = 672 and the left side at
    // 1180 - 672 - 40 = 468.
    splitView->setSizes({w->width() - scriptPane - 40, scriptPane});
    outer->addWidget(splitView, 1);
    return w;
}

// Without a current production it returns before any list is read or any signal connected here.
// Otherwise the lists are filled before the connections are made, so filling them cannot reach the
// edit handlers.
void SceneWindowController::windowDidLoad()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production)
        return;
    guarded(QStringLiteral("windowDidLoad"), [&] {
        // The lists the window offers are read in one read of the file.
        Transaction reading(document_->database());
        // The acts shown in the main window's list, each once in first-seen order.
        for (const auto &scene : std::as_const(document_->scenes()))
            if (!acts_.contains(scene->act()))
                acts_ << scene->act();
        reloadActs();
        // The retain calls fill lists whose records this window holds until windowWillClose hands
        // them back through the matching release calls.
        production->retainIntExtsAll(intExts_);
        // The sort is stable, so entries with equal sort order stay in the order in which the
        // production delivered them.
        std::stable_sort(intExts_.begin(), intExts_.end(), sortBySortOrder<IntExt>);
        reloadIntExts();
        refreshDayNights();
        production->retainSceneLocationsAll(sceneLocations_);
        std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
        reloadSceneLocations();
        reading.commit();
        if (production->productionType() == Production::SingleProduction) {
            lblEpisode->setVisible(false);
            tfEpisode->setVisible(false);
            // The revision takes the episode's place: its label where the episode's stood, its box from the
            // location box's left edge to the page label, so a title such as "WHITE DRAFT" reads whole.
            if (auto *heading = window()->findChild<QGridLayout *>(QStringLiteral("headingGrid"))) {
                // Both columns repeat positions fixed in loadWindow: the episode label in column 2
                // and the left edge of the location box in column 4. A span of two covers columns
                // 4 and 5 and ends before the page label in 6.
                const int episodeColumn = 2;
                const int locationColumn = 4;
                // removeWidget takes the widget out of the grid and does not delete it; the window
                // remains its parent, so it can be placed again right after.
                heading->removeWidget(lblRevision);
                heading->removeWidget(cmbRevisionDescription);
                heading->addWidget(lblRevision, 0, episodeColumn);
                heading->addWidget(cmbRevisionDescription, 0, locationColumn, 1, 2);
            }
        }
    });
    fillBackground(vScriptBackground, QColor(0xD8, 0xD8, 0xD8));
    QFont slugFont = tfSlug->font();
    slugFont.setPointSize(13);
    tfSlug->setFont(slugFont);
    if (wishListScene_)
        tfSceneNumber->setReadOnly(true);

    // These handlers work on the loaded widgets, so they are registered here and not in the
    // constructor as the one for RepPhotosChanged is.
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("LiveVidePhotoCapturedNotfication"),
                       [this](const Notification &notification) {
                           guarded(QStringLiteral("photoCaptured:"), [&] { photoCaptured(notification); });
                       });
    center.addObserver(this, DayNightsChangedNotification, [this](const Notification &) {
        guarded(QStringLiteral("dayNightsChanged:"), [this] { refreshDayNights(); });
    });
    center.addObserver(this, SceneNoteAddedDeletedNotification, [this](const Notification &) {
        guarded(QStringLiteral("noteAddDeleted:"), [this] { checkNotesTabsForNotes(); });
    });

    // Fields store their edits when editing ends.
    const auto endEditing = [this](QObject *control) {
        // Each field gets its own closure carrying its control, which lets one handler tell the
        // fields apart. For a combo box it is the box that is passed and not the line edit that
        // sent the signal.
        return [this, control] {
            guarded(QStringLiteral("controlTextDidEndEditing:"),
                    [this, control] { controlTextDidEndEditing(control); });
        };
    };
    for (QLineEdit *field :
         {tfSceneNumber, tfScriptPageNumber, tfScriptDay, tfScriptDate, tfScriptTime, tfScriptedEighths,
          tfScriptedPages, tfEstimatedMinutes, tfEstimatedSeconds, tfActualMinutes, tfActualSeconds})
        connect(field, &QLineEdit::editingFinished, this, endEditing(field));
    for (QComboBox *combo : {cmbRevisionDescription, cmbAct, cmbIntExtDescription, cmbLocationDescription,
                             cmbDayNight, cmbScriptDayOfWeek}) {
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, endEditing(combo));
        // activated is emitted when the user picks an item, even the current one, and not when
        // code calls setCurrentIndex. Showing a scene therefore does not store its own values
        // back. Typed text arrives through editingFinished instead.
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            guarded(QStringLiteral("comboBoxSelectionDidChange:"),
                    [this, combo] { comboBoxSelectionDidChange(combo); });
        });
    }
    // Just these two boxes react to every keystroke. textEdited is not emitted when code sets the
    // text, so reloading a list does not start this handler.
    for (QComboBox *combo : {cmbLocationDescription, cmbAct})
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, combo] { controlTextDidChange(combo); });
    // clicked comes from the user alone, whereas toggled would also fire when code sets the box to
    // match a scene.
    connect(chkOweInserts, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("oweShotsChanged:"), [this] {
            // There is nothing to change without a scene, and while skipIt_ is set the controls
            // are being refreshed by code.
            if (!scene_ || skipIt_)
                return;
            oweShotsChanged(nullptr);
        });
    });
    // Unlike clicked, currentChanged also fires when code switches the tab, so setCurrentIndex in
    // windowWillClose can arrive here too, after the scene has been let go.
    connect(tbNotesTabs, &QTabWidget::currentChanged, this, [this](int index) {
        guarded(QStringLiteral("tabView:didSelectTabViewItem:"),
                [this, index] { setCurrentNotesTab(identifierOfTab(tbNotesTabs, index)); });
    });
    connect(tbBreakdownTabs, &QTabWidget::currentChanged, this, [this](int index) {
        guarded(QStringLiteral("tabView:didSelectTabViewItem:"),
                [this, index] { setCurrentBreakdownTab(identifierOfTab(tbBreakdownTabs, index)); });
    });
    connect(chkHasHeading, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("hasHeadingChanged:"), [this] {
            if (!scene_ || skipIt_)
                return;
            hasHeadingChanged(nullptr);
        });
    });
    // QTextEdit has no editingFinished signal, so the event filter watches for the loss of focus
    // and stores the description then.
    tfSlug->installEventFilter(this);

    // Turns a command method into a slot that runs through guarded under the given name. The
    // commands receive nullptr as sender, so they must not depend on it.
    const auto action = [this](void (SceneWindowController::*command)(QObject *), const char *name) {
        return [this, command, name] {
            guarded(QLatin1String(name), [this, command] { (this->*command)(nullptr); });
        };
    };
    connect(cmdSceneNext, &QPushButton::clicked, this,
            action(&SceneWindowController::sceneNext, "sceneNext:"));
    connect(cmdScenePrevious, &QPushButton::clicked, this,
            action(&SceneWindowController::scenePrevious, "scenePrevious:"));
    connect(cmdOmit, &QPushButton::clicked, this,
            action(&SceneWindowController::omitIncludeScene, "omitIncludeScene:"));
    connect(cmdShowScript, &QPushButton::clicked, this,
            action(&SceneWindowController::showScript, "showScript:"));
    connect(cmdShowScriptChanges, &QPushButton::clicked, this,
            action(&SceneWindowController::showScriptChanges, "showScriptChanges:"));
    connect(cmdEditScript, &QPushButton::clicked, this,
            action(&SceneWindowController::editScript, "editScript:"));
    connect(cmdDone, &QPushButton::clicked, this, action(&SceneWindowController::done, "done:"));
    // The items are validated each time the menu is about to open, so they reflect the state of
    // the window at that moment and not at loading.
    connect(menuReports, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : menuReports->actions())
            validateMenuItem(item);
    });
    connect(menuReports, &QMenu::triggered, this, [this](QAction *item) {
        const int tag = item->data().toInt();
        guarded(QStringLiteral("menuRS"), [this, tag] {
            if (tag == 1 || tag == 2)
                menuRSLinedScript(tag);
            else if (tag == 3)
                menuRSEditorsLog(nullptr);
            else if (tag == 4)
                menuRSCoverage(nullptr);
        });
    });
    connect(cmdStartStopStopwatch, &QPushButton::clicked, this, [this] { startStopStopwatch(nullptr); });
    connect(cmdResetStopwatch, &QPushButton::clicked, this,
            action(&SceneWindowController::resetStopwatch, "resetStopwatch:"));
    connect(cmdScriptPartAdd, &QPushButton::clicked, this,
            action(&SceneWindowController::addScriptPart, "addScriptPart:"));
    connect(cmdScriptPartDelete, &QPushButton::clicked, this,
            action(&SceneWindowController::deleteScriptPart, "deleteScriptPart:"));
    connect(cmdScriptPartUp, &QPushButton::clicked, this,
            action(&SceneWindowController::scriptPartUp, "scriptPartUp:"));
    connect(cmdScriptPartDown, &QPushButton::clicked, this,
            action(&SceneWindowController::scriptPartDown, "scriptPartDown:"));
    connect(cmdCreditScene, &QPushButton::clicked, this,
            action(&SceneWindowController::creditScene, "creditScene:"));
}

bool SceneWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The tab widget is tested first because events can arrive before it has been created. indexOf
    // gives -1 for an object that is not one of its pages. The page is filled when it is really
    // shown, not merely when it is selected.
    if (event->type() == QEvent::Show && tbBreakdownTabs &&
        identifierOfTab(tbBreakdownTabs, tbBreakdownTabs->indexOf(qobject_cast<QWidget *>(watched))) ==
            QLatin1String("breakdownTab"))
        guarded(QStringLiteral("setCurrentBreakdownTab:"), [this] { showBreakdownWhenVisible(); });
    if (watched == tfSlug && event->type() == QEvent::FocusOut)
        guarded(QStringLiteral("textDidEndEditing:"), [this] { textDidEndEditing(); });
    // The window became key: the menus follow this production.
    // windowDidBecomeKey:
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowActivate && !closed_ &&
        document_)
        document_->windowDidBecomeKey();
    // Another window takes over: an edit in progress is stored first.
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowDeactivate && !closed_)
        guarded(QStringLiteral("windowDidResignKey:"), [this] { makeFirstResponder(); });
    // The events handled above are observed and not consumed; the base class still decides whether
    // each one goes on to its target.
    return WindowController::eventFilter(watched, event);
}

// Needs a current production, since the pointer is used unchecked. What the act box shows is kept
// over the refill, even when it matches none of the acts.
void SceneWindowController::reloadActs()
{
    // The act combo box lists and selects from the production's acts.
    auto production = document_->currentProduction();
    QSignalBlocker block(cmbAct);
    // Has to be read before clear(), which empties the line edit as well.
    const QString text = cmbAct->currentText();
    cmbAct->clear();
    cmbAct->addItems(production->acts());
    // Adding items to an empty box selects the first one, so the selection is taken back before
    // the text is restored. With acts 1, 2 and 3 and the text "2", the box shows "2" again but has
    // no current item.
    cmbAct->setCurrentIndex(-1);
    cmbAct->setEditText(text);
}

// Each item carries its record's UUID as data, which is what selectComboItem searches for. The box
// is left without a selection, so the scene's value has to be selected again after a reload.
void SceneWindowController::reloadIntExts()
{
    QSignalBlocker block(cmbIntExtDescription);
    cmbIntExtDescription->clear();
    for (const auto &entry : std::as_const(intExts_))
        cmbIntExtDescription->addItem(entry->title(), entry->intExtUUID());
    cmbIntExtDescription->setCurrentIndex(-1);
}

// Works like reloadIntExts and follows the order of sceneLocations_, so the list must be sorted
// before the call.
void SceneWindowController::reloadSceneLocations()
{
    QSignalBlocker block(cmbLocationDescription);
    cmbLocationDescription->clear();
    for (const auto &location : std::as_const(sceneLocations_))
        cmbLocationDescription->addItem(location->title(), location->sceneLocationUUID());
    cmbLocationDescription->setCurrentIndex(-1);
}

// Shows the entry a scene refers to without emitting signals, so nothing is stored by showing it.
// An empty key clears the selection and the text; with duplicate keys the first match wins.
void SceneWindowController::selectComboItem(QComboBox *comboBox, const QString &uuid)
{
    QSignalBlocker block(comboBox);
    if (uuid.isEmpty()) {
        comboBox->setCurrentIndex(-1);
        comboBox->setEditText(QString());
        return;
    }
    // A key that matches no entry leaves the selection as it was.
    const int index = comboBox->findData(uuid);
    if (index >= 0) {
        comboBox->setCurrentIndex(index);
        comboBox->setEditText(comboBox->itemText(index));
        // A title longer than its box shows its beginning, not its end.
        if (QLineEdit *edit = comboBox->lineEdit())
            edit->setCursorPosition(0);
    }
}

// Runs at loading and again whenever the day/night list changes, so scene_ may still be null.
// Records held from the previous run are given back before the list is read anew; otherwise each
// change would add another hold.
void SceneWindowController::refreshDayNights()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production)
        return;
    skipIt_ = true;
    // Clears the flag on every way out, an exception included. A flag left set would make the
    // check boxes ignore the user's clicks.
    const auto clear = qScopeGuard([this] { skipIt_ = false; });
    production->releaseDayNightsAlsoDeleting(dayNights_, false);
    dayNights_.clear();
    production->retainDayNightsAll(dayNights_);
    std::stable_sort(dayNights_.begin(), dayNights_.end(), sortBySortOrder<DayNight>);
    QSignalBlocker block(cmbDayNight);
    cmbDayNight->clear();
    for (const auto &entry : std::as_const(dayNights_))
        cmbDayNight->addItem(entry->title(), entry->dayNightUUID());
    cmbDayNight->setCurrentIndex(-1);
    // The selection is rebuilt from the scene's stored UUID, so an entry that was renamed shows
    // its new title and text not yet stored is replaced.
    selectComboItem(cmbDayNight, scene_ ? scene_->dayNightUUID() : QString());
}

// Two locks are needed: the property blocks the list, the wheel and the stepping keys, and the
// read-only line edit blocks typing. The box stays enabled, so its text can still be selected and
// copied. It must have a line edit, as those from newComboBox do.
void SceneWindowController::setComboEditable(QComboBox *comboBox, bool editable)
{
    comboBox->setProperty(kLockedProperty, !editable);
    comboBox->lineEdit()->setReadOnly(!editable);
}

// Gives back everything held for the scene, but leaves scene_ pointing at it. The caller has to
// replace or reset the pointer afterwards, as setScene and windowWillClose do; a second call
// before that would give the same scene back twice.
void SceneWindowController::releaseScene()
{
    releaseShots();
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (scene_) {
        if (production) {
            // The production's release call takes a list, so the single scene is wrapped in one.
            RecordList<Scene> held{scene_};
            production->releaseScenesAlsoDeleting(held, false);
            production->scenes().removeOne(scene_);
        } else {
            // Without a production there is no list to take the scene from, so the hold on the
            // record is given back directly.
            giveBackRecord(scene_);
        }
    }
    if (production) {
        production->releaseScriptPartsAlsoDeleting(scriptParts_, false);
        production->releaseScriptRevisionsAlsoDeleting(scriptRevisions_, false);
    }
    // The lists are emptied with or without a production, so records of the old scene cannot be
    // mixed with those of the next.
    scriptParts_.clear();
    scriptRevisions_.clear();
    releaseRecords(entityAttachments_, false);
    entityAttachments_.clear();
}

// Passing null releases the current scene and stops there; showScene is not run.
void SceneWindowController::setScene(const std::shared_ptr<Scene> &scene)
{
    // A reference to an element of production->scenes() would not survive either, because
    // releaseScene removes the scene from that list. The copy keeps the object alive until it is
    // assigned.
    const std::shared_ptr<Scene> keep = scene; // the scene shown may be the one passed in
    releaseScene();
    scene_ = keep;
    if (!scene_)
        return;
    // The result is not used; the call is here because showScene needs the window and its widgets.
    window();
    guarded(QStringLiteral("setScene:"), [this] { showScene(); });
}

// Needs a scene. An included current version gets blue boxes and a plain window, an omitted one
// orange for both. A version that is not current turns the window cyan without a scene number and
// red with one, and the boxes keep the colour they had.
void SceneWindowController::setBackgrounds()
{
    QColor windowBackground;
    if (scene_->currentVersionFlag()) {
        const QString box = scene_->includedFlag() ? korvaneBlue : korvaneOrange;
        if (!scene_->includedFlag())
            windowBackground = namedColor(korvaneOrange);
        fillBackground(vChronology, boxColor(box));
        fillBackground(vERT, boxColor(box));
    } else {
        windowBackground = namedColor(scene_->sceneNumber().isEmpty() ? korvaneCyan : korvaneRed);
    }
    // For an included current version the colour is still invalid here, which removes the tint
    // left by a scene shown before.
    fillBackground(window(), windowBackground);
}

// The file's creator may edit every scene. Anyone else must be the script manager of the current
// episode, so without an episode, or without a current user, the answer is no.
bool SceneWindowController::userMayEdit() const
{
    auto production = document_->currentProduction();
    auto user = production ? production->currentUser() : nullptr;
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    return currentEpisode_ && currentEpisode_->scriptManagerParticipantUUID() == user->participantUUID();
}

// Works on two levels: an omitted scene has the listed controls disabled, and an included one has
// them enabled but read-only unless the user may edit. Call it again whenever the included flag
// changes.
void SceneWindowController::lockFieldsForIncludedOmitted()
{
    if (!scene_)
        return;
    const QList<QWidget *> controls = {cmbIntExtDescription, cmbLocationDescription, cmbDayNight,
                                       tfScriptDay,          tfScriptDate,           cmbScriptDayOfWeek,
                                       tfScriptTime,         tfScriptedEighths,      tfEstimatedMinutes,
                                       tfEstimatedSeconds,   cmdCreditScene,         tfSceneNumber,
                                       tfScriptedPages,      tfEighthsCredited,      tfPagesCredited,
                                       tfVarianceMinutes,    tfVarianceSeconds};
    const bool included = scene_->includedFlag();
    for (QWidget *control : controls)
        control->setEnabled(included);
    // For an omitted scene the steps below are skipped, so the read-only states, the Edit button
    // and the heading box stay as they were. The act box and the page number are not in the list
    // above either and remain enabled.
    if (!included)
        return;
    const bool mayEdit = userMayEdit();
    cmdEditScript->setVisible(mayEdit);
    for (QLineEdit *field : {tfScriptedPages, tfScriptedEighths, tfEstimatedMinutes, tfEstimatedSeconds,
                             tfScriptDay, tfScriptDate, tfScriptTime, tfSceneNumber, tfScriptPageNumber})
        field->setReadOnly(!mayEdit);
    // The number of a new wish-list scene in its own window is not typed.
    if (wishListScene_)
        tfSceneNumber->setReadOnly(true);
    for (QComboBox *combo :
         {cmbScriptDayOfWeek, cmbIntExtDescription, cmbLocationDescription, cmbDayNight, cmbAct})
        setComboEditable(combo, mayEdit);
    chkHasHeading->setEnabled(mayEdit);
}

// One call fetches the types that have notes, and every label is then built anew from its key.
// Stars therefore do not pile up and disappear when the last note of a type is deleted.
void SceneWindowController::checkNotesTabsForNotes()
{
    if (!scene_ || !document_)
        return;
    const QSet<qint64> kinds =
        document_->currentProduction()->sceneNoteTypesForSceneUUID(scene_->sceneUUID());
    // Starts at 1 to step over the description. Set, the second entry of kNoteTabs, is tab 2; with
    // notes of type 1 present it reads "* Set".
    int position = 1;
    for (const NoteTab &tab : kNoteTabs) {
        const QString label = localized(QString::fromLatin1(tab.key));
        tbNotesTabs->setTabText(
            position++, kinds.contains(tab.sceneNoteType) ? QStringLiteral("* %1").arg(label) : label);
    }
}

// With a file "Show.ext", episode 3 and scene 12A, a series gives "Show.ext - Ep. 3 - SCENE 12A"
// and a single production "Show.ext - SCENE 12A". Other production types, or no scene, keep the
// display name.
QString SceneWindowController::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    if (!scene_ || !document_)
        return displayName;
    auto production = document_->currentProduction();
    const QString fileName = QFileInfo(document_->fileURL()).fileName();
    const QString word = localized(QStringLiteral("SCENE"));
    // The values are passed in one arg() call, which fills all places in a single pass. With
    // chained calls a file name containing "%2" would itself be filled in.
    if (production->productionType() == Production::EpisodicSeries)
        return QStringLiteral("%1 - Ep. %2 - %3 %4")
            .arg(fileName, currentEpisode_ ? currentEpisode_->episodeNumber() : QString(), word,
                 scene_->sceneNumber());
    if (production->productionType() == Production::SingleProduction)
        return QStringLiteral("%1 - %2 %3").arg(fileName, word, scene_->sceneNumber());
    return displayName;
}

// Sorts the caller's list in place by the order the document currently uses. An identifier not
// handled here leaves the list as it is.
void SceneWindowController::sortCurrentScenesList(RecordList<Scene> &scenes) const
{
    auto production = document_->currentProduction();
    const QString identifier = document_->scenesCurrentSortOrderIdentifier();
    // Scene numbers are ordered by the stored sort order and not by their text, where "10" would
    // come before "2".
    if (identifier == QLatin1String("sceneNumber"))
        std::stable_sort(scenes.begin(), scenes.end(), sortBySortOrder<Scene>);
    else if (identifier == QLatin1String("intExtDescription"))
        production->sortByIntExtLocation(scenes);
    else if (identifier == QLatin1String("locationTitle"))
        production->sortByLocation(scenes);
    else if (identifier == QLatin1String("scriptDay"))
        production->sortByScriptDay(scenes);
    else if (identifier == QLatin1String("extension"))
        production->sortByExtensionSortOrder(scenes);
}

void SceneWindowController::makeFirstResponder()
{
    // While endingEditing_ is set the call does nothing, so ending one edit cannot start the same
    // work again from inside.
    if (!isWindowLoaded() || endingEditing_)
        return;
    QWidget *focus = window()->focusWidget();
    if (focus && focus != window()) {
        // Ends the field's editing: its change is stored before anything else runs.
        if (auto *field = qobject_cast<QLineEdit *>(focus)) {
            // The signal runs its connected handlers before it returns, so the value is handled by
            // the time the caller goes on. Moving the focus away below can make the field emit it
            // once more, so the handler has to cope with a repeat.
            Q_EMIT field->editingFinished();
        } else if (focus == tfSlug) {
            textDidEndEditing();
        }
    }
    window()->setFocus();
}

void SceneWindowController::windowWillClose()
{
    if (closed_)
        return;
    // Set before any other work, so a repeated close returns at once and the event filter no
    // longer reacts to the window gaining or losing activation while it closes.
    closed_ = true;
    // A closed window's stopwatch stops with it.
    if (stopwatch_)
        stopwatch_->halt();
    guarded(QStringLiteral("windowWillClose:"), [this] {
        // Must come before releaseScene: an edit in progress needs scene_ to be stored in.
        makeFirstResponder();
        // Notifications are cut off before the records go, so no handler works on a scene that is
        // being released.
        NotificationCenter::defaultCenter().removeObserver(this);
        auto production = document_ ? document_->currentProduction() : nullptr;
        releaseScene();
        // releaseScene leaves the pointer in place; resetting it keeps the destructor from giving
        // the scene back a second time.
        scene_.reset();
        if (production) {
            production->releaseIntExtsAlsoDeleting(intExts_, false);
            production->releaseDayNightsAlsoDeleting(dayNights_, false);
            production->releaseSceneLocationsAlsoDeleting(sceneLocations_, false);
        }
        setCurrentNotesTab(QStringLiteral("slugTab"));
        setCurrentBreakdownTab(QString());
        tbNotesTabs->setCurrentIndex(0);
    });
}

// Switches the scene between omitted and included after a confirmation and a shoot day chosen by
// the user. Versions that are not current are left alone.
void SceneWindowController::omitIncludeScene(QObject *)
{
    if (!scene_ || !scene_->currentVersionFlag())
        return;
    // A pending edit is stored first; otherwise the eighths written with the change could differ
    // from those just typed.
    makeFirstResponder();
    auto production = document_->currentProduction();
    const bool including = !scene_->includedFlag();
    // Including asks MESSAGE91. Omitting asks MESSAGE92A when the scene has shots and MESSAGE92
    // when it has none.
    const QString message =
        including ? QStringLiteral("MESSAGE91")
        : production->anyShotsForSceneUUIDExceptForShotUUID(scene_->sceneUUID(), QString())
            ? QStringLiteral("MESSAGE92A")
            : QStringLiteral("MESSAGE92");
    const bool yes =
        Alerts::alert(AlertWindowController::messageOnly,
                      including ? QStringLiteral("MESSAGE91TITLE") : QStringLiteral("MESSAGE92TITLE"),
                      message, {QStringLiteral("YES"), QStringLiteral("NO")}) == 1;
    if (yes) {
        QString day;
        // Giving up the choice of a day leaves the scene untouched, so there is nothing to lock or
        // refill.
        if (!chooseShootDayOfChange(day))
            return;
        // The flag, the save and the eighths record belong to one storing step. The window changes
        // its look only when runStoring reports success.
        if (runStoring(QStringLiteral("omitIncludeScene:"), [&] {
                scene_->setIncludedFlag(including);
                scene_->save();
                // Kind 1 records an inclusion and 2 an omission, with the scene's scripted eighths
                // and the chosen day. Omitting a scene of 12 eighths thus writes kind 2 with 12.
                writeEighthsChange(including ? 1 : 2, scene_->scriptedEighths(), day);
            })) {
            fillBackground(window(), including ? QColor() : namedColor(korvaneOrange));
            // The button names what the next click will do, so it reads OMIT once the scene is
            // included.
            cmdOmit->setText(localized(including ? QStringLiteral("OMIT") : QStringLiteral("INCLUDE")));
        }
    }
    // Reached after NO or an unsuccessful store as well; the controls are then set from the
    // scene's flag as it stands.
    lockFieldsForIncludedOmitted();
    document_->refillCurrentScenes();
}

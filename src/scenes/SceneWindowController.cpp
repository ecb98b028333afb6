#include "scenes/SceneWindowController.h"

#include "app/Document.h"
#include "app/MainWindow.h"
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
#include "scenes/SceneScriptViewController.h"
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char *const kWindow = "Scene Window";
const char *const kLockedProperty = "korvaneLocked";

// A combo box whose list does not open while it is locked (neither selectable nor editable).
class SceneComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        if (!property(kLockedProperty).toBool())
            QComboBox::showPopup();
    }
};

// The integer a typed text starts with; text that is not a number reads as 0.
qint64 integerValue(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

const QString kStoredDateFormat = QStringLiteral("MM/dd/yyyy");

QDate storedDate(const QString &text)
{
    return QDate::fromString(text, kStoredDateFormat);
}

QString longDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : QString();
}

// A typed date in any of the forms people write; an invalid date when none fits.
// dateFromStringMultipleFormats:
QDate dateFromStringMultipleFormats(const QString &typed)
{
    const QString text = typed.trimmed();
    const QLocale locale;
    const QStringList formats = {kStoredDateFormat,
                                 QStringLiteral("M/d/yyyy"),
                                 QStringLiteral("M/d/yy"),
                                 QStringLiteral("yyyy-MM-dd"),
                                 QStringLiteral("MMMM d, yyyy"),
                                 QStringLiteral("MMM d, yyyy"),
                                 QStringLiteral("d MMMM yyyy"),
                                 QStringLiteral("dddd, MMMM d, yyyy"),
                                 locale.dateFormat(QLocale::LongFormat),
                                 locale.dateFormat(QLocale::ShortFormat)};
    for (const QString &format : formats) {
        QDate date = locale.toDate(text, format);
        if (!date.isValid())
            date = QDate::fromString(text, format);
        if (date.isValid()) {
            // Two-digit years are of this century.
            if (format.count(QLatin1Char('y')) == 2 && date.year() < 2000)
                date = date.addYears(100);
            return date;
        }
    }
    return {};
}

// The index of the weekday in the day-of-week list (Sunday first).
// weekDayForDate
int weekDayForDate(const QDate &date)
{
    return date.dayOfWeek() % 7;
}

// The note tabs after the description: label key and scene-note type.
struct NoteTab {
    const char *key;
    qint64 sceneNoteType;
};
struct NoteTabIdentifier {
    const char *key;
    const char *identifier;
};
const NoteTab kNoteTabs[] = {{"Extras", 7},   {"Set", 1},    {"Effects", 2}, {"Transition", 3},
                             {"Tracking", 4}, {"Editor", 5}, {"?", 6}};
const char *const kNoteTabIdentifiers[] = {"extrasTab",   "setTab",    "effectsTab",  "transitionTab",
                                           "trackingTab", "editorTab", "questionsTab"};

QLineEdit *newField(QWidget *parent, const char *name, int width = 0)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

QComboBox *newComboBox(QWidget *parent, const char *name)
{
    auto *combo = new SceneComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
    return combo;
}

void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    if (color.isValid()) {
        palette.setColor(QPalette::Window, color);
        widget->setAutoFillBackground(true);
    } else {
        palette.setColor(QPalette::Window, QApplication::palette(widget).color(QPalette::Window));
        widget->setAutoFillBackground(false);
    }
    widget->setPalette(palette);
}

// A box colour light enough to read its labels on.
QColor boxColor(const QString &name)
{
    QColor color = namedColor(name);
    color.setAlpha(90);
    return color;
}
} // namespace

// initWithWindowNibName:isWishList:document:
SceneWindowController::SceneWindowController(const QString &windowNibName, bool isWishList,
                                             Document *document)
    : WindowController(windowNibName), wishListScene_(isWishList), document_(document)
{
    // The photos of takes come with the shots tab; the notice is taken from the start.
    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("RepPhotosChanged"), [this](const Notification &notification) {
            Alerts::guarded(QStringLiteral("Scene Window, handleRepPhotosChanged:"),
                            [&] { handleRepPhotosChanged(notification); });
        });
}

SceneWindowController::~SceneWindowController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The notes views go before the script view they read.
    delete sceneNotesViewController_;
    delete oweNotesViewController_;
    releaseScene();
}

QWidget *SceneWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("SceneWindow"));
    w->resize(1180, 780);
    auto *outer = new QVBoxLayout(w);

    // The heading.
    auto *heading = new QGridLayout;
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
    auto *chronology = new QGridLayout(vChronology);
    lblChronology = new QLabel(QStringLiteral("<b>%1</b>").arg(localized(QStringLiteral("Chronology"))), w);
    lblScriptDay = new QLabel(localized(QStringLiteral("Day:")), w);
    tfScriptDay = newField(w, "tfScriptDay", 60);
    lblScriptDate = new QLabel(localized(QStringLiteral("Date:")), w);
    tfScriptDate = newField(w, "tfScriptDate", 210);
    lblScriptDayOfWeek = new QLabel(localized(QStringLiteral("Weekday:")), w);
    cmbScriptDayOfWeek = newComboBox(w, "cmbScriptDayOfWeek");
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
    slugTab->setProperty("identifier", QStringLiteral("slugTab"));
    tbNotesTabs->addTab(slugTab, localized(QStringLiteral("Description")));
    for (int i = 0; i < int(std::size(kNoteTabs)); ++i) {
        const NoteTab &tab = kNoteTabs[i];
        auto *page = new QWidget(tbNotesTabs);
        page->setProperty("identifier", QString::fromLatin1(kNoteTabIdentifiers[i]));
        page->setProperty("sceneNoteType", tab.sceneNoteType);
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        tbNotesTabs->addTab(page, localized(QString::fromLatin1(tab.key)));
    }
    tbBreakdownTabs = new QTabWidget(left);
    tbBreakdownTabs->setObjectName(QStringLiteral("tbBreakdownTabs"));
    const char *const breakdownTabs[][2] = {{"breakdownTab", "Breakdown"},
                                            {"shotsTab", "Shots"},
                                            {"wildTracksTab", "Wild Tracks"},
                                            {"attachmentsTab", "Attachments"},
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
    for (QPushButton *button : {cmdScriptPartUp, cmdScriptPartDown, cmdScriptPartAdd, cmdScriptPartDelete}) {
        button->setVisible(false);
        scriptButtons->addWidget(button);
    }
    scriptButtons->addWidget(cmdEditScript);
    script->addLayout(scriptButtons);
    scrScript = new QScrollArea(vScriptBackground);
    scrScript->setObjectName(QStringLiteral("scrScript"));
    scrScript->setWidgetResizable(false);
    scrScript->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrScript->setMinimumWidth(SceneScriptViewController::kViewWidth + 24);
    script->addWidget(scrScript, 1);
    splitView->setStretchFactor(0, 2);
    splitView->setStretchFactor(1, 3);
    outer->addWidget(splitView, 1);
    return w;
}

void SceneWindowController::windowDidLoad()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production)
        return;
    Alerts::guarded(QStringLiteral("%1, windowDidLoad").arg(QLatin1String(kWindow)), [&] {
        // The acts shown in the main window's list, each once in first-seen order.
        for (const auto &scene : std::as_const(document_->scenes()))
            if (!acts_.contains(scene->act()))
                acts_ << scene->act();
        reloadActs();
        production->retainIntExtsAll(intExts_);
        std::stable_sort(intExts_.begin(), intExts_.end(), sortBySortOrder<IntExt>);
        reloadIntExts();
        refreshDayNights();
        production->retainSceneLocationsAll(sceneLocations_);
        std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
        reloadSceneLocations();
        if (production->productionType() == Production::SingleProduction) {
            lblEpisode->setVisible(false);
            tfEpisode->setVisible(false);
        }
    });
    fillBackground(vScriptBackground, QColor(0xD8, 0xD8, 0xD8));
    QFont slugFont = tfSlug->font();
    slugFont.setPointSize(13);
    tfSlug->setFont(slugFont);
    if (wishListScene_)
        tfSceneNumber->setReadOnly(true);

    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("LiveVidePhotoCapturedNotfication"),
                       [this](const Notification &notification) {
                           Alerts::guarded(QStringLiteral("%1, photoCaptured:").arg(QLatin1String(kWindow)),
                                           [&] { photoCaptured(notification); });
                       });
    center.addObserver(this, DayNightsChangedNotification, [this](const Notification &) {
        Alerts::guarded(QStringLiteral("%1, dayNightsChanged:").arg(QLatin1String(kWindow)),
                        [this] { refreshDayNights(); });
    });
    center.addObserver(this, SceneNoteAddedDeletedNotification, [this](const Notification &) {
        Alerts::guarded(QStringLiteral("%1, noteAddDeleted:").arg(QLatin1String(kWindow)),
                        [this] { checkNotesTabsForNotes(); });
    });

    // Fields store their edits when editing ends.
    const auto endEditing = [this](QObject *control) {
        return [this, control] {
            Alerts::guarded(QStringLiteral("%1, controlTextDidEndEditing:").arg(QLatin1String(kWindow)),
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
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            Alerts::guarded(QStringLiteral("%1, comboBoxSelectionDidChange:").arg(QLatin1String(kWindow)),
                            [this, combo] { comboBoxSelectionDidChange(combo); });
        });
    }
    for (QComboBox *combo : {cmbLocationDescription, cmbAct})
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, combo] { controlTextDidChange(combo); });
    connect(chkOweInserts, &QCheckBox::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("%1, oweShotsChanged:").arg(QLatin1String(kWindow)), [this] {
            if (!scene_ || skipIt_)
                return;
            oweShotsChanged(nullptr);
        });
    });
    connect(tbNotesTabs, &QTabWidget::currentChanged, this, [this](int index) {
        Alerts::guarded(QStringLiteral("%1, tabView:didSelectTabViewItem:").arg(QLatin1String(kWindow)),
                        [this, index] { setCurrentNotesTab(identifierOfTab(tbNotesTabs, index)); });
    });
    connect(tbBreakdownTabs, &QTabWidget::currentChanged, this, [this](int index) {
        Alerts::guarded(QStringLiteral("%1, tabView:didSelectTabViewItem:").arg(QLatin1String(kWindow)),
                        [this, index] { setCurrentBreakdownTab(identifierOfTab(tbBreakdownTabs, index)); });
    });
    connect(chkHasHeading, &QCheckBox::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("%1, hasHeadingChanged:").arg(QLatin1String(kWindow)), [this] {
            if (!scene_ || skipIt_)
                return;
            hasHeadingChanged(nullptr);
        });
    });
    tfSlug->installEventFilter(this);

    const auto action = [this](void (SceneWindowController::*command)(QObject *), const char *name) {
        return [this, command, name] {
            Alerts::guarded(QStringLiteral("%1, %2").arg(QLatin1String(kWindow), QLatin1String(name)),
                            [this, command] { (this->*command)(nullptr); });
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
    connect(menuReports, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : menuReports->actions())
            validateMenuItem(item);
    });
    connect(menuReports, &QMenu::triggered, this, [this](QAction *item) {
        const int tag = item->data().toInt();
        Alerts::guarded(QStringLiteral("%1, menuRS").arg(QLatin1String(kWindow)), [this, tag] {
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
    if (event->type() == QEvent::Show && tbBreakdownTabs &&
        identifierOfTab(tbBreakdownTabs, tbBreakdownTabs->indexOf(qobject_cast<QWidget *>(watched))) ==
            QLatin1String("breakdownTab"))
        Alerts::guarded(QStringLiteral("%1, setCurrentBreakdownTab:").arg(QLatin1String(kWindow)),
                        [this] { showBreakdownWhenVisible(); });
    if (watched == tfSlug && event->type() == QEvent::FocusOut)
        Alerts::guarded(QStringLiteral("%1, textDidEndEditing:").arg(QLatin1String(kWindow)),
                        [this] { textDidEndEditing(); });
    // The window became key: the menus follow this production.
    // windowDidBecomeKey:
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowActivate && !closed_ &&
        document_)
        document_->windowDidBecomeKey();
    // Another window takes over: an edit in progress is stored first.
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowDeactivate && !closed_)
        Alerts::guarded(QStringLiteral("%1, windowDidResignKey:").arg(QLatin1String(kWindow)),
                        [this] { makeFirstResponder(); });
    return WindowController::eventFilter(watched, event);
}

void SceneWindowController::reloadActs()
{
    // The act combo box lists and selects from the production's acts.
    auto production = document_->currentProduction();
    QSignalBlocker block(cmbAct);
    const QString text = cmbAct->currentText();
    cmbAct->clear();
    cmbAct->addItems(production->acts());
    cmbAct->setCurrentIndex(-1);
    cmbAct->setEditText(text);
}

void SceneWindowController::reloadIntExts()
{
    QSignalBlocker block(cmbIntExtDescription);
    cmbIntExtDescription->clear();
    for (const auto &entry : std::as_const(intExts_))
        cmbIntExtDescription->addItem(entry->title(), entry->intExtUUID());
    cmbIntExtDescription->setCurrentIndex(-1);
}

void SceneWindowController::reloadSceneLocations()
{
    QSignalBlocker block(cmbLocationDescription);
    cmbLocationDescription->clear();
    for (const auto &location : std::as_const(sceneLocations_))
        cmbLocationDescription->addItem(location->title(), location->sceneLocationUUID());
    cmbLocationDescription->setCurrentIndex(-1);
}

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
    }
}

void SceneWindowController::refreshDayNights()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production)
        return;
    skipIt_ = true;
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
    selectComboItem(cmbDayNight, scene_ ? scene_->dayNightUUID() : QString());
}

void SceneWindowController::setComboEditable(QComboBox *comboBox, bool editable)
{
    comboBox->setProperty(kLockedProperty, !editable);
    comboBox->lineEdit()->setReadOnly(!editable);
}

void SceneWindowController::releaseScene()
{
    releaseShots();
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (scene_) {
        if (production) {
            RecordList<Scene> held{scene_};
            production->releaseScenesAlsoDeleting(held, false);
            production->scenes().removeOne(scene_);
        } else {
            scene_->setUserCount(std::max(0, scene_->userCount() - 1));
        }
    }
    if (production) {
        production->releaseScriptPartsAlsoDeleting(scriptParts_, false);
        production->releaseScriptRevisionsAlsoDeleting(scriptRevisions_, false);
    }
    scriptParts_.clear();
    scriptRevisions_.clear();
    releaseRecords(entityAttachments_, false);
    entityAttachments_.clear();
}

void SceneWindowController::setScene(const std::shared_ptr<Scene> &scene)
{
    const std::shared_ptr<Scene> keep = scene; // the scene shown may be the one passed in
    releaseScene();
    scene_ = keep;
    if (!scene_)
        return;
    window();
    Alerts::guarded(QStringLiteral("%1, setScene:").arg(QLatin1String(kWindow)), [this] { showScene(); });
}

void SceneWindowController::showScene()
{
    auto production = document_->currentProduction();
    skipIt_ = true;
    auto clear = qScopeGuard([this] { skipIt_ = false; });
    scene_->setUserCount(scene_->userCount() + 1);
    production->scenes().append(scene_);

    tfSceneNumber->setText(scene_->sceneNumber());
    tfHeading->setText(scene_->sceneHeading());
    {
        QSignalBlocker block(cmbRevisionDescription);
        cmbRevisionDescription->clear();
        if (scene_->scriptRevisionUUID().isEmpty()) {
            currentEpisodeUUID_.clear();
            currentEpisode_.reset();
            tfEpisode->clear();
            cmbRevisionDescription->setCurrentIndex(-1);
            cmbRevisionDescription->setEditText(QString());
            setComboEditable(cmbRevisionDescription, true);
        } else {
            currentEpisodeUUID_ = scene_->episodeUUID();
            currentEpisode_ = production->getEpisodeForUUID(currentEpisodeUUID_);
            tfEpisode->setText(currentEpisode_ ? currentEpisode_->episodeNumber() : QString());
            production->retainScriptRevisionsForEpisodeUUID(scriptRevisions_, currentEpisodeUUID_);
            std::stable_sort(scriptRevisions_.begin(), scriptRevisions_.end(),
                             sortByImportOrder<ScriptRevision>);
            for (const auto &revision : std::as_const(scriptRevisions_))
                cmbRevisionDescription->addItem(revision->title(), revision->scriptRevisionUUID());
            cmbRevisionDescription->setCurrentIndex(-1);
            selectComboItem(cmbRevisionDescription, scene_->scriptRevisionUUID());
            setComboEditable(cmbRevisionDescription, false);
        }
    }
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));

    tfScriptPageNumber->setText(scene_->scriptPageNumber());
    {
        QSignalBlocker block(cmbAct);
        const int act = scene_->act().isEmpty() ? -1 : cmbAct->findText(scene_->act());
        cmbAct->setCurrentIndex(act);
        cmbAct->setEditText(scene_->act());
    }
    chkOweInserts->setChecked(scene_->oweInsertsFlag());
    cmdOmit->setText(localized(scene_->includedFlag() ? QStringLiteral("OMIT") : QStringLiteral("INCLUDE")));
    cmdOmit->setEnabled(scene_->currentVersionFlag());
    setBackgrounds();
    chkHasHeading->setChecked(scene_->hasHeadingFlag());
    // The lists show their records' titles as they are now (a location may have been renamed), and the
    // locations as the file has them now (an import may have added some).
    reloadIntExts();
    production->releaseSceneLocationsAlsoDeleting(sceneLocations_, false);
    sceneLocations_.clear();
    production->retainSceneLocationsAll(sceneLocations_);
    std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
    reloadSceneLocations();
    selectComboItem(cmbIntExtDescription, scene_->intExtUUID());
    selectComboItem(cmbDayNight, scene_->dayNightUUID());
    selectComboItem(cmbLocationDescription, scene_->sceneLocationUUID());

    tfScriptDay->setText(scene_->scriptDay());
    tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
    {
        QSignalBlocker block(cmbScriptDayOfWeek);
        cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
    }
    tfScriptTime->setText(scene_->scriptTime());

    tfShootDayStarted->clear();
    if (production->anyShotsForSceneUUIDExceptForShotUUID(scene_->sceneUUID(), QString())) {
        if (auto day = production->getStripBoardDayForUUID(scene_->stripBoardDayShootingStartedUUID())) {
            auto board = production->getStripBoardForUUID(day->stripBoardUUID());
            tfShootDayStarted->setText(QStringLiteral("%1-%2").arg(
                day->title(), board ? production->titleForUnitUUID(board->unitUUID()) : QString()));
        }
    }
    tfScriptedEighths->setText(QString::number(scene_->scriptedEighths()));
    tfScriptedPages->setText(stringWithPages(scene_->scriptedEighths()));
    tfEstimatedMinutes->setText(stringWithMin(scene_->estimatedRunningTime()));
    tfEstimatedSeconds->setText(stringWithSeconds(scene_->estimatedRunningTime()));

    tfShootDayCredited->clear();
    RecordList<SceneCredited> credits;
    production->retainSceneCreditedsForSceneUUID(credits, scene_->sceneUUID());
    for (const auto &credit : std::as_const(credits)) {
        if (!credit->fullyCreditedThisDay())
            continue;
        auto day = production->getStripBoardDayForUUID(credit->stripBoardDayUUID());
        auto board = day ? production->getStripBoardForUUID(day->stripBoardUUID()) : nullptr;
        tfShootDayCredited->setText(
            QStringLiteral("%1-%2").arg(day ? day->title() : QString(),
                                        board ? production->titleForUnitUUID(board->unitUUID()) : QString()));
    }
    production->releaseSceneCreditedsAlsoDeleting(credits, false);
    const qint64 eighthsCredited = production->eighthsCreditedForSceneUUID(scene_->sceneUUID());
    tfEighthsCredited->setText(QString::number(eighthsCredited));
    tfPagesCredited->setText(stringWithPages(eighthsCredited));
    const qint64 secondsCredited = production->secondsCreditedForSceneUUID(scene_->sceneUUID());
    tfActualMinutes->setText(stringWithMin(secondsCredited));
    tfActualSeconds->setText(stringWithSeconds(secondsCredited));
    populateVariance();
    tfSlug->setPlainText(scene_->slug());
    refreshAttachments();

    production->retainScriptPartsForSceneUUID(scriptParts_, scene_->sceneUUID());
    std::stable_sort(scriptParts_.begin(), scriptParts_.end(), sortByPageOrder<ScriptPart>);
    refreshScript();

    const auto &listed = document_->scenes();
    cmdScenePrevious->setEnabled(!listed.isEmpty() && listed.first()->sceneUUID() != scene_->sceneUUID());
    cmdSceneNext->setEnabled(!listed.isEmpty() && listed.last()->sceneUUID() != scene_->sceneUUID());

    cmdScriptPartDelete->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    cmdScriptPartUp->setEnabled(false);
    lockFieldsForIncludedOmitted();
    cmdScriptPartAdd->setEnabled(true);
    clear.dismiss();
    skipIt_ = false;
    window()->setFocus();
    // The notes and owe views follow the scene shown.
    setCurrentNotesTab(identifierOfTab(tbNotesTabs, tbNotesTabs->currentIndex()));
    setCurrentBreakdownTab(identifierOfTab(tbBreakdownTabs, tbBreakdownTabs->currentIndex()));
    checkNotesTabsForNotes();
    vPagesAndTime->setVisible(!scene_->placeholderSceneFlag());
    if (!scene_->matchesFound.isEmpty())
        Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("Search")),
                      localized(QStringLiteral("Your search criteria was found in:\n\n%@"))
                          .replace(QStringLiteral("%@"), scene_->matchesFound.join(QStringLiteral(", "))),
                      {QStringLiteral("OK")});
}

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
    fillBackground(window(), windowBackground);
}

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

void SceneWindowController::checkNotesTabsForNotes()
{
    if (!scene_ || !document_)
        return;
    auto production = document_->currentProduction();
    int position = 1;
    for (const NoteTab &tab : kNoteTabs) {
        const QString label = localized(QString::fromLatin1(tab.key));
        tbNotesTabs->setTabText(position++, production->anyNotesForSceneUUIDForSceneNoteType(
                                                scene_->sceneUUID(), tab.sceneNoteType)
                                                ? QStringLiteral("* %1").arg(label)
                                                : label);
    }
}

QString SceneWindowController::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    if (!scene_ || !document_)
        return displayName;
    auto production = document_->currentProduction();
    const QString fileName = QFileInfo(document_->fileURL()).fileName();
    const QString word = localized(QStringLiteral("SCENE"));
    if (production->productionType() == Production::EpisodicSeries)
        return QStringLiteral("%1 - Ep. %2 - %3 %4")
            .arg(fileName, currentEpisode_ ? currentEpisode_->episodeNumber() : QString(), word,
                 scene_->sceneNumber());
    if (production->productionType() == Production::SingleProduction)
        return QStringLiteral("%1 - %2 %3").arg(fileName, word, scene_->sceneNumber());
    return displayName;
}

void SceneWindowController::sortCurrentScenesList(RecordList<Scene> &scenes) const
{
    auto production = document_->currentProduction();
    const QString identifier = document_->scenesCurrentSortOrderIdentifier();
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

void SceneWindowController::refreshScript()
{
    if (!scene_)
        return;
    const bool editing = sceneScriptViewController_ && sceneScriptViewController_->editing();
    // The old view goes with its controller; the new one takes its place.
    if (QWidget *old = scrScript->takeWidget())
        old->hide();
    if (sceneScriptViewController_)
        sceneScriptViewController_->deleteLater();
    sceneScriptViewController_ =
        new SceneScriptViewController(QStringLiteral("SceneScriptViewController"), this);
    sceneScriptViewController_->setDelegate(this);
    sceneScriptViewController_->setProduction(document_->currentProduction());
    sceneScriptViewController_->setAllowHighlighting(true);
    sceneScriptViewController_->setScenes({scene_});
    sceneScriptViewController_->setEditing(editing);
    if (departmentBreakdownViewController_)
        departmentBreakdownViewController_->setSceneScriptViewController(sceneScriptViewController_);

    // The document's search matches, marked where they lie inside the text.
    QWidget *firstMatch = nullptr;
    const QColor yellow(Qt::yellow);
    for (const auto &match : std::as_const(scene_->stripScriptPartsWithCriteriaMatch)) {
        auto entry = std::make_shared<StripScriptPart>();
        entry->setScriptPartUUID(match->scriptPartUUID());
        ScriptTextView *marked = sceneScriptViewController_->markRangesInsideText(
            match->scriptPartUUID(), match->scriptPartSelections, yellow, *entry);
        if (!firstMatch)
            firstMatch = marked;
        sceneScriptViewController_->selectedScriptParts().append(entry);
    }
    scrScript->setWidget(sceneScriptViewController_->view());
    if (firstMatch && !firstMatch->pos().isNull())
        scrScript->ensureWidgetVisible(firstMatch);
}

void SceneWindowController::clearScriptSelections(QObject *)
{
    if (!sceneScriptViewController_ || sceneScriptViewController_->selectedScriptParts().isEmpty())
        return;
    sceneScriptViewController_->clearHighlights();
    for (const auto &entry : sceneScriptViewController_->selectedScriptParts())
        entry->scriptPartSelections.clear();
    sceneScriptViewController_->selectedScriptParts().clear();
    if (scene_)
        scene_->stripScriptPartsWithCriteriaMatch.clear();
}

void SceneWindowController::sceneScriptViewDidSelectScriptPart(SceneScriptViewController *,
                                                               const QString &scriptPartUUID)
{
    selectedScriptPartUUID_ = scriptPartUUID;
    cmdScriptPartDelete->setEnabled(true);
    for (qint64 i = 0; i < scriptParts_.size(); ++i)
        if (scriptParts_.at(i)->scriptPartUUID() == scriptPartUUID) {
            selectedScriptPartIndex_ = i;
            break;
        }
    updateScriptPartButtons();
}

void SceneWindowController::updateScriptPartButtons()
{
    cmdScriptPartUp->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    const qint64 index = indexOfSelectedScriptPart();
    cmdScriptPartUp->setEnabled(index > 0);
    cmdScriptPartDown->setEnabled(index >= 0 && index < scriptParts_.size() - 1);
}

qint64 SceneWindowController::indexOfSelectedScriptPart() const
{
    if (selectedScriptPartUUID_.isEmpty())
        return -1;
    for (qint64 i = 0; i < scriptParts_.size(); ++i)
        if (scriptParts_.at(i)->scriptPartUUID() == selectedScriptPartUUID_)
            return i;
    return -1;
}

bool SceneWindowController::numbersDialogue() const
{
    return document_->currentProduction()->settingValueForKey(KORVANENumberDialogueFlag).toLongLong() != 0;
}

void SceneWindowController::resetScriptPartsPageOrder(bool renumberDialogue)
{
    qint64 dialogueNumber = 0;
    for (qint64 i = 0; i < scriptParts_.size(); ++i) {
        const auto &part = scriptParts_.at(i);
        part->setPageOrder(i + 1);
        if (renumberDialogue && (part->partType() == 3 || part->partType() == 5))
            part->setDialogueNumber(++dialogueNumber);
        part->save();
    }
}

void SceneWindowController::scrollScriptToScriptPartIndex()
{
    scrScript->horizontalScrollBar()->setValue(int(visibleSectionOfScript_.x()));
    scrScript->verticalScrollBar()->setValue(int(visibleSectionOfScript_.y()));
}

namespace {
QRectF visibleSection(QScrollArea *area)
{
    return QRectF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                  area->viewport()->width(), area->viewport()->height());
}
} // namespace

void SceneWindowController::runScriptPartEditor(const std::shared_ptr<ScriptPart> &part, bool isNew)
{
    ScriptPartWindowController editor(QStringLiteral("ScriptPartWindowController"), part, scene_,
                                      document_->currentProduction(), isNew);
    editor.runModal();
    editor.close();
}

void SceneWindowController::addScriptPart(QObject *)
{
    if (!scene_)
        return;
    auto production = document_->currentProduction();
    auto part = std::make_shared<ScriptPart>();
    part->setProductionUUID(production->productionUUID());
    part->setSceneUUID(scene_->sceneUUID());
    part->setPartType(2);
    qint64 at = scriptParts_.size();
    if (selectedScriptPartIndex_ >= 0 && selectedScriptPartIndex_ < scriptParts_.size()) {
        part->setPageNumber(scriptParts_.at(selectedScriptPartIndex_)->pageNumber());
        at = selectedScriptPartIndex_ + 1;
    } else if (!scriptParts_.isEmpty()) {
        part->setPageNumber(scriptParts_.last()->pageNumber());
    }
    if (!runStoring(QStringLiteral("addScriptPart:"), [&] {
            part->insertIntoDatabase(document_->database(), true);
            scriptParts_.insert(at, part);
            resetScriptPartsPageOrder(false);
        })) {
        return;
    }
    part->setUserCount(part->userCount() + 1);
    production->scriptParts().append(part);
    selectedScriptPartIndex_ = at;
    selectedScriptPartUUID_ = part->scriptPartUUID();
    refreshScript();
    // The bottom of the script shows when it is taller than the pane.
    if (QWidget *shown = scrScript->widget(); shown && shown->height() > scrScript->viewport()->height())
        scrScript->verticalScrollBar()->setValue(shown->height() - scrScript->viewport()->height() + 20);
    visibleSectionOfScript_ = visibleSection(scrScript);
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
    runScriptPartEditor(part, true);
    if ((part->partType() == 3 || part->partType() == 5) && numbersDialogue())
        runStoring(QStringLiteral("addScriptPart: dialogue numbers"),
                   [&] { resetScriptPartsPageOrder(true); });
    refreshScript();
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
}

void SceneWindowController::deleteScriptPart(QObject *)
{
    // The part picked by its UUID: a stale position never deletes another part.
    const qint64 index = indexOfSelectedScriptPart();
    if (!scene_ || index < 0)
        return;
    if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE89TITLE"),
                      QStringLiteral("MESSAGE89"), {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
        return;
    auto production = document_->currentProduction();
    const auto part = scriptParts_.at(index);
    const bool speech = part->partType() == 3 || part->partType() == 5;
    if (!runStoring(QStringLiteral("deleteScriptPart:"), [&] {
            production->deleteScriptPartUUID(part->scriptPartUUID());
            scriptParts_.removeAt(index);
            resetScriptPartsPageOrder(speech && numbersDialogue());
        }))
        return;
    RecordList<ScriptPart> gone{part};
    production->releaseScriptPartsAlsoDeleting(gone, false);
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    performAfterDelay(this, 0, [this] { scrollScriptToScriptPartIndex(); });
    cmdScriptPartDelete->setEnabled(false);
    cmdScriptPartUp->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    selectedScriptPartIndex_ = -1;
    selectedScriptPartUUID_.clear();
    sceneScriptViewController_->setEditing(true);
}

void SceneWindowController::moveSelectedScriptPart(int by)
{
    makeFirstResponder();
    const qint64 index = indexOfSelectedScriptPart();
    if (!scene_ || index < 0 || index + by < 0 || index + by >= scriptParts_.size())
        return;
    const auto part = scriptParts_.at(index);
    const bool speech = part->partType() == 3 || part->partType() == 5;
    if (!runStoring(by < 0 ? QStringLiteral("scriptPartUp:") : QStringLiteral("scriptPartDown:"), [&] {
            scriptParts_.move(index, index + by);
            resetScriptPartsPageOrder(speech && numbersDialogue());
        })) {
        return;
    }
    selectedScriptPartIndex_ = index + by;
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
    updateScriptPartButtons();
}

void SceneWindowController::scriptPartUp(QObject *)
{
    moveSelectedScriptPart(-1);
}

void SceneWindowController::scriptPartDown(QObject *)
{
    moveSelectedScriptPart(1);
}

void SceneWindowController::sceneScriptViewWantsToEditScriptPart(
    SceneScriptViewController *, const std::shared_ptr<ScriptPart> &scriptPart)
{
    if (!scene_ || !scriptPart)
        return;
    runScriptPartEditor(scriptPart, false);
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    performAfterDelay(this, 0, [this] { scrollScriptToScriptPartIndex(); });
    sceneScriptViewController_->setEditing(true);
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(scriptPart->scriptPartUUID());
}

void SceneWindowController::hasHeadingChanged(QObject *)
{
    makeFirstResponder();
    if (scene_->hasHeadingFlag()) {
        // The box was just cleared.
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE94TITLE"),
                          QStringLiteral("MESSAGE94"), {QStringLiteral("NO"), QStringLiteral("YES")}) == 2)
            changeHasHeading();
        else
            chkHasHeading->setChecked(true);
        return;
    }
    if (scene_->sceneLocationUUID().isEmpty()) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE95TITLE"),
                      QStringLiteral("MESSAGE95"), {QStringLiteral("OK")});
        chkHasHeading->setChecked(false);
        return;
    }
    if (!scene_->intExtUUID().isEmpty() && !scene_->extension().isEmpty()) {
        changeHasHeading();
        return;
    }
    if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE94TITLE"),
                      QStringLiteral("MESSAGE96"), {QStringLiteral("NO"), QStringLiteral("YES")}) == 1) {
        chkHasHeading->setChecked(false);
        return;
    }
    changeHasHeading();
}

void SceneWindowController::changeHasHeading()
{
    auto production = document_->currentProduction();
    if (scene_->hasHeadingFlag()) {
        std::shared_ptr<ScriptPart> headingPart;
        if (!runStoring(QStringLiteral("changeHasHeading"), [&] {
                for (qint64 i = 0; i < scriptParts_.size(); ++i)
                    if (scriptParts_.at(i)->partType() == 1) {
                        headingPart = scriptParts_.at(i);
                        headingPart->deleteFromDatabaseWithGroupUUID(
                            QUuid::createUuid().toString(QUuid::WithoutBraces));
                        scriptParts_.removeAt(i);
                        break;
                    }
                resetScriptPartsPageOrder(false);
                scene_->setHasHeadingFlag(false);
                scene_->save();
            }))
            return;
        if (headingPart) {
            RecordList<ScriptPart> gone{headingPart};
            production->releaseScriptPartsAlsoDeleting(gone, false);
        }
    } else {
        if (!runStoring(QStringLiteral("changeHasHeading"), [&] {
                scene_->setHasHeadingFlag(true);
                scene_->save();
                createSceneHeadingScriptPart();
            }))
            return;
    }
    chkHasHeading->setChecked(scene_->hasHeadingFlag());
    refreshScript();
}

void SceneWindowController::populateVariance()
{
    const qint64 estimated =
        integerValue(tfEstimatedMinutes->text()) * 60 + integerValue(tfEstimatedSeconds->text());
    const qint64 actual = integerValue(tfActualMinutes->text()) * 60 + integerValue(tfActualSeconds->text());
    for (QLineEdit *field : {tfVarianceMinutes, tfVarianceSeconds}) {
        field->setAutoFillBackground(false);
        field->setPalette(QPalette());
        field->setStyleSheet(QString());
    }
    if (actual == 0) {
        tfVarianceMinutes->setText(QStringLiteral("0"));
        tfVarianceSeconds->setText(QStringLiteral("00"));
        return;
    }
    const qint64 difference = estimated > actual ? estimated - actual : actual - estimated;
    const QString color = estimated == actual  ? korvaneGreen
                          : estimated > actual ? korvaneYellow
                                               : korvaneRed;
    tfVarianceMinutes->setText(stringWithMin(difference));
    tfVarianceSeconds->setText(stringWithSeconds(difference));
    for (QLineEdit *field : {tfVarianceMinutes, tfVarianceSeconds})
        field->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: black; }").arg(namedColor(color).name()));
}

void SceneWindowController::makeFirstResponder()
{
    if (!isWindowLoaded() || endingEditing_)
        return;
    QWidget *focus = window()->focusWidget();
    if (focus && focus != window()) {
        // Ends the field's editing: its change is stored before anything else runs.
        if (auto *field = qobject_cast<QLineEdit *>(focus)) {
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
    closed_ = true;
    // A closed window's stopwatch stops with it.
    delete stopwatchTimer_;
    stopwatchTimer_ = nullptr;
    Alerts::guarded(QStringLiteral("%1, windowWillClose:").arg(QLatin1String(kWindow)), [this] {
        makeFirstResponder();
        NotificationCenter::defaultCenter().removeObserver(this);
        auto production = document_ ? document_->currentProduction() : nullptr;
        releaseScene();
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

// ---- Storing ----

bool SceneWindowController::runStoring(const QString &where, const std::function<void()> &work)
{
    auto production = document_->currentProduction();
    try {
        Transaction transaction(document_->database());
        work();
        transaction.commit();
        return true;
    } catch (const std::exception &error) {
        Alerts::errorAlert(QStringLiteral("%1, %2").arg(QLatin1String(kWindow), where), error);
        // What was rolled back is read again from the file, and the scene shown as stored.
        if (scene_) {
            RecordList<Scene> stored;
            production->retainSceneForUUID(stored, scene_->sceneUUID());
            production->releaseScenesAlsoDeleting(stored, false);
            setScene(scene_);
        }
        return false;
    }
}

bool SceneWindowController::chooseShootDayOfChange(QString &stripBoardDayUUID)
{
    auto production = document_->currentProduction();
    stripBoardDayUUID.clear();
    RecordList<StripBoard> boards;
    production->retainActiveAndApprovedStripBoardsForUnitUUID(boards, production->mainUnitUUID());
    const bool any = !boards.isEmpty();
    production->releaseStripBoardsAlsoDeleting(boards, false);
    if (!any)
        return true;
    SelectShootDayWindowController picker(QStringLiteral("SelectShootDayWindowController"), production);
    if (picker.runModal() == 0)
        return false;
    stripBoardDayUUID = picker.selectedStripBoardDayUUID();
    return true;
}

void SceneWindowController::writeEighthsChange(qint64 changeType, qint64 eighths,
                                               const QString &stripBoardDayUUID)
{
    auto production = document_->currentProduction();
    auto change = std::make_shared<EighthsChanged>();
    change->setProductionUUID(production->productionUUID());
    change->setSceneUUID(scene_->sceneUUID());
    change->setEpisodeUUID(scene_->episodeUUID());
    change->setSceneNumber(scene_->sceneNumber());
    change->setChangeType(changeType);
    change->setEighths(eighths);
    change->setMethod(QStringLiteral("M"));
    change->setStripBoardDayUUID(stripBoardDayUUID);
    const QDate dayDate =
        stripBoardDayUUID.isEmpty() ? QDate() : production->dateForStripBoardDayUUID(stripBoardDayUUID);
    change->setChangeDate(dayDate.isValid()
                              ? dateStringForTransportingFromDate(QDateTime(dayDate, QTime(0, 0)))
                              : QDate::currentDate().toString(kStoredDateFormat));
    change->setScriptRevisionUUID(scene_->scriptRevisionUUID());
    change->insertIntoDatabase(document_->database(), true);
}

void SceneWindowController::refocusLater(QWidget *widget)
{
    QPointer<QWidget> target(widget);
    performAfterDelay(this, 0, [target] {
        if (target)
            target->setFocus();
    });
}

void SceneWindowController::refreshSceneInScenesListForColumn(const QString &identifier)
{
    if (!document_ || !scene_)
        return;
    // The list models read their rows again; the tables redraw.
    if (document_->currentScenesList() == 1 || document_->currentScenesList() == 2)
        document_->refreshScenes();
    Q_UNUSED(identifier);
}

namespace {
const char *const kCharacterInSceneTypes[] = {"ONSCREEN", "OFFSCREEN", "NONSPEAKING"};
constexpr int kCharacterTypeCellTag = 201;
} // namespace

int SceneWindowController::numberOfItemsInComboBoxCell(int tag)
{
    return tag == kCharacterTypeCellTag ? int(std::size(kCharacterInSceneTypes)) : 0;
}

QString SceneWindowController::comboBoxCellObjectValueForItemAtIndex(int tag, int index)
{
    if (tag != kCharacterTypeCellTag || index < 0 || index >= int(std::size(kCharacterInSceneTypes)))
        return QString();
    return localized(QString::fromLatin1(kCharacterInSceneTypes[index])).toUpper();
}

int SceneWindowController::comboBoxCellIndexOfItemWithStringValue(int tag, const QString &value)
{
    for (int i = 0; i < numberOfItemsInComboBoxCell(tag); ++i)
        if (comboBoxCellObjectValueForItemAtIndex(tag, i) == value)
            return i;
    return -1;
}

void SceneWindowController::controlTextDidChange(QObject *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo || (combo != cmbLocationDescription && combo != cmbAct))
        return;
    QLineEdit *field = combo->lineEdit();
    const int cursor = field->cursorPosition();
    const QString upper = field->text().toUpper();
    if (upper != field->text()) {
        field->setText(upper);
        field->setCursorPosition(cursor);
    }
}

void SceneWindowController::controlTextDidEndEditing(QObject *control)
{
    // A modal question asked while a field is stored takes the window's focus away; that ends no second edit.
    if (skipIt_ || !scene_ || closed_ || endingEditing_)
        return;
    endingEditing_ = true;
    const auto done = qScopeGuard([this] { endingEditing_ = false; });
    if (control == tfSceneNumber)
        return sceneNumberDidEndEditing();
    if (control == tfScriptPageNumber)
        return scriptPageNumberDidEndEditing();
    if (control == cmbDayNight)
        return dayNightDidEndEditing();
    if (control == tfScriptDay)
        return scriptDayDidEndEditing();
    if (control == tfScriptDate)
        return scriptDateDidEndEditing();
    if (control == tfScriptTime) {
        runStoring(QStringLiteral("controlTextDidEndEditing: script time"), [this] {
            scene_->setScriptTime(tfScriptTime->text());
            scene_->save();
        });
        return;
    }
    if (control == tfEstimatedMinutes || control == tfEstimatedSeconds || control == tfActualMinutes ||
        control == tfActualSeconds)
        return minutesSecondsDidEndEditing(static_cast<QLineEdit *>(control));
    if (control == cmbLocationDescription)
        return locationDidEndEditing();
    if (control == cmbAct)
        return actDidEndEditing();
    if (control == tfScriptedPages)
        return;
    if (control == tfScriptedEighths)
        return scriptedEighthsDidEndEditing();
    runStoring(QStringLiteral("controlTextDidEndEditing:"), [this] { scene_->save(); });
}

void SceneWindowController::sceneNumberDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString number = tfSceneNumber->text().trimmed();
    tfSceneNumber->setText(number);
    const QString old = scene_->sceneNumber();
    if (number == old) {
        runStoring(QStringLiteral("controlTextDidEndEditing: scene number"), [this] { scene_->save(); });
        return;
    }
    const auto refuse = [&] {
        tfSceneNumber->setText(old);
        refocusLater(tfSceneNumber);
    };
    if (!old.isEmpty()) {
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE98TITLE"),
                          QStringLiteral("MESSAGE98A"), {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
            return refuse();
    }
    // Any number given, the first one too, must be free in the episode.
    if (!number.isEmpty() && production->sceneNumberInUseInEpisodeUUID(number, currentEpisodeUUID_)) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE98TITLE"),
                      localized(QStringLiteral("MESSAGE98")).replace(QStringLiteral("%@"), number),
                      {QStringLiteral("OK")});
        return refuse();
    }
    if (old.isEmpty() && !number.isEmpty() && !scene_->currentVersionFlag()) {
        // A wish-list scene becomes a scene of the current version.
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE1009TITLE"),
                      localized(QStringLiteral("MESSAGE1009")).replace(QStringLiteral("%@"), number),
                      {QStringLiteral("OK")});
        QString day;
        if (!chooseShootDayOfChange(day)) {
            tfSceneNumber->clear();
            return;
        }
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: first scene number"), [&] {
                scene_->setCurrentVersionFlag(true);
                scene_->setSortOrder(production->newSceneSortOrderInEpisode(currentEpisodeUUID_));
                scene_->setScriptedEighths(1);
                scene_->setSceneNumber(number);
                writeEighthsChange(1, 1, day);
                scene_->save();
            }))
            return;
        document_->scenes().removeOne(scene_);
        tfScriptedEighths->setText(QStringLiteral("1"));
        tfScriptedPages->setText(stringWithPages(1));
        setBackgrounds();
        cmdOmit->setEnabled(true);
        window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
        document_->refreshScenes();
        return;
    }
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: scene number"), [&] {
            // A first number has no earlier rows to follow it; the rows without a number are other scenes'.
            if (!old.isEmpty())
                production->updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(
                    old, number, currentEpisodeUUID_);
            scene_->setSceneNumber(number);
            scene_->save();
        }))
        return;
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
    refreshSceneInScenesListForColumn(QStringLiteral("sceneNumber"));
    document_->fillStatistics();
}

void SceneWindowController::scriptPageNumberDidEndEditing()
{
    const QString page = tfScriptPageNumber->text();
    const bool changed = page != scene_->scriptPageNumber();
    if (changed)
        Alerts::alert(
            AlertWindowController::messageOnly, QStringLiteral("MESSAGE1009TITLE"),
            localized(QStringLiteral("MESSAGE1009")).replace(QStringLiteral("%@"), tfSceneNumber->text()),
            {QStringLiteral("OK")});
    runStoring(QStringLiteral("controlTextDidEndEditing: script page number"), [&] {
        for (int i = 0; i < scriptParts_.size(); ++i) {
            const auto &part = scriptParts_.at(i);
            if (i == 0 || part->pageNumber().isEmpty()) {
                part->setPageNumber(page);
                part->save();
            }
        }
        scene_->setScriptPageNumber(page);
        scene_->save();
    });
    refreshScript();
}

void SceneWindowController::dayNightDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = cmbDayNight->currentText().trimmed();
    if (text.isEmpty() || production->dayNightForTitle(text) ||
        production->dayNightForTitle(text.toUpper())) {
        runStoring(QStringLiteral("controlTextDidEndEditing: DAY/NIGHT"), [this] { scene_->save(); });
        return;
    }
    if (Alerts::alert(QStringLiteral("alert"), localized(QStringLiteral("Day/Night")),
                      localized(QStringLiteral("%@ is not in the list. Would you like to add it?"))
                          .replace(QStringLiteral("%@"), text),
                      {QStringLiteral("YES"), QStringLiteral("NO")}) != 1) {
        selectComboItem(cmbDayNight, scene_->dayNightUUID());
        return;
    }
    std::shared_ptr<DayNight> entry;
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: adding DAY/NIGHT"), [&] {
            entry = std::make_shared<DayNight>();
            entry->setProductionUUID(production->productionUUID());
            entry->setTitle(text.toUpper());
            entry->setSortOrder(production->maxDayNightSortOrder() + 1);
            entry->insertIntoDatabase(document_->database(), true);
            scene_->setDayNightUUID(entry->dayNightUUID());
            recomposeSceneHeading();
            scene_->save();
        }))
        return;
    entry->setUserCount(entry->userCount() + 1);
    production->dayNights().append(entry);
    refreshDayNights();
    tfHeading->setText(scene_->sceneHeading());
    refreshScript();
    document_->refreshScenes();
}

void SceneWindowController::scriptDayDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString day = tfScriptDay->text().trimmed().toUpper();
    tfScriptDay->setText(day);
    runStoring(QStringLiteral("controlTextDidEndEditing: script day"), [&] {
        scene_->setScriptDay(day);
        // An empty day is no continuity day: it takes nothing from other scenes.
        if (!day.isEmpty()) {
            RecordList<Scene> current;
            production->retainScenesCurrentForEpisodeUUID(current, scene_->episodeUUID());
            std::stable_sort(current.begin(), current.end(), sortBySortOrder<Scene>);
            for (const auto &other : std::as_const(current)) {
                if (other->scriptDay() != day)
                    continue;
                const QDate date = storedDate(other->scriptDate());
                scene_->setScriptDate(date.isValid() ? other->scriptDate() : QString());
                scene_->setScriptDayOfWeek(other->scriptDayOfWeek());
                break;
            }
            production->releaseScenesAlsoDeleting(current, false);
        }
        scene_->save();
    });
    tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
    QSignalBlocker block(cmbScriptDayOfWeek);
    cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
    refreshSceneInScenesListForColumn(QStringLiteral("continuityDay"));
}

void SceneWindowController::scriptDateDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = tfScriptDate->text().trimmed();
    if (text.isEmpty()) {
        runStoring(QStringLiteral("controlTextDidEndEditing: script date"), [this] {
            scene_->setScriptDate(QString());
            scene_->save();
        });
        return;
    }
    const QDate date = dateFromStringMultipleFormats(text);
    if (!date.isValid()) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE99TITLE"),
                      QStringLiteral("MESSAGE81"), {QStringLiteral("OK")});
        tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
        return;
    }
    tfScriptDate->setText(longDate(date));
    const QString stored = date.toString(kStoredDateFormat);
    const int weekday = weekDayForDate(date);
    runStoring(QStringLiteral("controlTextDidEndEditing: script date"), [&] {
        scene_->setScriptDate(stored);
        scene_->setScriptDayOfWeek(weekday);
        // The other scenes of the same continuity day of the episode take the date; no day, no others.
        if (!scene_->scriptDay().isEmpty()) {
            RecordList<Scene> current;
            production->retainScenesCurrentForEpisodeUUID(current, scene_->episodeUUID());
            for (const auto &other : std::as_const(current)) {
                if (other->sceneUUID() == scene_->sceneUUID() || other->scriptDay() != scene_->scriptDay())
                    continue;
                other->setScriptDate(stored);
                other->setScriptDayOfWeek(weekday);
                other->save();
            }
            production->releaseScenesAlsoDeleting(current, false);
        }
        scene_->save();
    });
    QSignalBlocker block(cmbScriptDayOfWeek);
    cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
}

void SceneWindowController::minutesSecondsDidEndEditing(QLineEdit *field)
{
    const bool estimated = field == tfEstimatedMinutes || field == tfEstimatedSeconds;
    QLineEdit *minutes = estimated ? tfEstimatedMinutes : tfActualMinutes;
    QLineEdit *seconds = estimated ? tfEstimatedSeconds : tfActualSeconds;
    const qint64 value = integerValue(field->text());
    field->setText(QString::number(value));
    if (field == seconds && value >= 60) {
        minutes->setText(QString::number(integerValue(minutes->text()) + integerValue(stringWithMin(value))));
        seconds->setText(stringWithSeconds(value));
    }
    populateVariance();
    if (estimated) {
        runStoring(QStringLiteral("controlTextDidEndEditing: estimated running time"), [&] {
            scene_->setEstimatedRunningTime(integerValue(minutes->text()) * 60 +
                                            integerValue(seconds->text()));
            scene_->save();
        });
    }
    refreshSceneInScenesListForColumn(estimated ? QStringLiteral("ert") : QStringLiteral("art"));
    document_->fillStatistics();
}

void SceneWindowController::locationDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = cmbLocationDescription->currentText().trimmed().toUpper();
    if (text.isEmpty()) {
        runStoring(QStringLiteral("controlTextDidEndEditing: location"), [this] { scene_->save(); });
        return;
    }
    QString uuid = production->sceneLocationUUIDForTitle(text);
    if (uuid.isEmpty() && !production->sceneLocationExistsForTitle(text)) {
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("NEWLOCATION"),
                          localized(QStringLiteral("NEWLOCATIONMESSAGE")).replace(QStringLiteral("%@"), text),
                          {QStringLiteral("YES"), QStringLiteral("NO")}) != 1) {
            selectComboItem(cmbLocationDescription, scene_->sceneLocationUUID());
            refocusLater(cmbLocationDescription);
            return;
        }
        std::shared_ptr<SceneLocation> location;
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: adding the location"), [&] {
                location = std::make_shared<SceneLocation>();
                location->setProductionUUID(production->productionUUID());
                location->setTitle(text);
                location->insertIntoDatabase(document_->database(), true);
                scene_->setSceneLocationUUID(location->sceneLocationUUID());
                recomposeSceneHeading();
                scene_->save();
            }))
            return;
        location->setUserCount(location->userCount() + 1);
        production->sceneLocations().append(location);
        std::stable_sort(production->sceneLocations().begin(), production->sceneLocations().end(),
                         sortByTitle<SceneLocation>);
        sceneLocations_.append(location);
        std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
        reloadSceneLocations();
        selectComboItem(cmbLocationDescription, location->sceneLocationUUID());
    } else {
        if (uuid.isEmpty())
            return;
        if (uuid == scene_->sceneLocationUUID()) {
            selectComboItem(cmbLocationDescription, uuid);
            return;
        }
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: location"), [&] {
                scene_->setSceneLocationUUID(uuid);
                recomposeSceneHeading();
                scene_->save();
            }))
            return;
        selectComboItem(cmbLocationDescription, uuid);
    }
    tfHeading->setText(scene_->sceneHeading());
    refreshScript();
    document_->refreshScenes();
}

void SceneWindowController::actDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = cmbAct->currentText().trimmed();
    const bool known = production->acts().contains(text);
    const QString act = known ? text : text.toUpper();
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: act"), [&] {
            scene_->setAct(act);
            scene_->save();
        }))
        return;
    if (!known && !act.isEmpty()) {
        production->acts().append(act);
        reloadActs();
    }
    QSignalBlocker block(cmbAct);
    cmbAct->setCurrentIndex(cmbAct->findText(act));
    cmbAct->setEditText(act);
}

void SceneWindowController::scriptedEighthsDidEndEditing()
{
    skipIt_ = true;
    auto clear = qScopeGuard([this] { skipIt_ = false; });
    const qint64 old = scene_->scriptedEighths();
    const qint64 eighths = integerValue(tfScriptedEighths->text());
    if (eighths == old) {
        tfScriptedEighths->setText(QString::number(old));
        return;
    }
    QString day;
    if (!chooseShootDayOfChange(day)) {
        tfScriptedEighths->setText(QString::number(old));
        return;
    }
    tfScriptedEighths->setText(QString::number(eighths));
    const bool timeGiven = scene_->estimatedRunningTime() == 0;
    const qint64 estimated = timeGiven ? eighths * 60 / 8 : scene_->estimatedRunningTime();
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: scripted eighths"), [&] {
            if (timeGiven)
                scene_->setEstimatedRunningTime(estimated);
            writeEighthsChange(eighths > old ? 3 : 4, eighths > old ? eighths - old : old - eighths, day);
            scene_->setScriptedEighths(eighths);
            scene_->save();
        }))
        return;
    tfEstimatedMinutes->setText(stringWithMin(scene_->estimatedRunningTime()));
    tfEstimatedSeconds->setText(stringWithSeconds(scene_->estimatedRunningTime()));
    populateVariance();
    tfScriptedPages->setText(stringWithPages(eighths));
    refreshSceneInScenesListForColumn(QStringLiteral("scriptedPages"));
    document_->fillStatistics();
}

void SceneWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    if (skipIt_ || !scene_ || closed_)
        return;
    if (document_->currentScenesList() != 1 && document_->currentScenesList() != 3)
        return;
    const int index = comboBox->currentIndex();
    if (index < 0)
        return;
    const QString uuid = comboBox->itemData(index).toString();
    bool heading = false;
    std::function<void()> store;
    if (comboBox == cmbRevisionDescription) {
        store = [&] { scene_->setScriptRevisionUUID(uuid); };
    } else if (comboBox == cmbAct) {
        store = [&] { scene_->setAct(comboBox->itemText(index)); };
    } else if (comboBox == cmbIntExtDescription) {
        store = [&] { scene_->setIntExtUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbLocationDescription) {
        store = [&] { scene_->setSceneLocationUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbDayNight) {
        store = [&] { scene_->setDayNightUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbScriptDayOfWeek) {
        store = [&] { scene_->setScriptDayOfWeek(index); };
    } else {
        return;
    }
    if (!runStoring(QStringLiteral("comboBoxSelectionDidChange:"), [&] {
            store();
            if (heading)
                recomposeSceneHeading();
            scene_->save();
        }))
        return;
    if (heading) {
        tfHeading->setText(scene_->sceneHeading());
        refreshScript();
    }
    if (comboBox != cmbScriptDayOfWeek)
        document_->refreshScenes();
}

void SceneWindowController::recomposeSceneHeading()
{
    // The heading is made of the INT/EXT, location and DAY/NIGHT titles ("INT. BARN - DAY"); the scene's
    // heading part follows it.
    scene_->setSceneHeading(document_->currentProduction()->sceneHeadingForScene(*scene_));
    createSceneHeadingScriptPart();
}

void SceneWindowController::createSceneHeadingScriptPart()
{
    if (!scene_ || scene_->sceneUUID().isEmpty() || !scene_->hasHeadingFlag() ||
        scene_->sceneLocationUUID().isEmpty())
        return;
    auto production = document_->currentProduction();
    std::shared_ptr<ScriptPart> headingPart;
    for (const auto &part : std::as_const(scriptParts_))
        if (part->partType() == 1) {
            headingPart = part;
            break;
        }
    if (!headingPart) {
        headingPart = std::make_shared<ScriptPart>();
        headingPart->setProductionUUID(production->productionUUID());
        headingPart->setSceneUUID(scene_->sceneUUID());
        headingPart->setPartType(1);
        headingPart->setPageNumber(scene_->scriptPageNumber());
        headingPart->insertIntoDatabase(document_->database(), true);
        headingPart->setUserCount(headingPart->userCount() + 1);
        production->scriptParts().append(headingPart);
        scriptParts_.prepend(headingPart);
    }
    headingPart->setScriptText(scene_->sceneHeading());
    headingPart->save();
    resetScriptPartsPageOrder(false);
}

void SceneWindowController::textDidEndEditing()
{
    if (!scene_ || closed_)
        return;
    const QString slug = tfSlug->toPlainText();
    if (slug == scene_->slug())
        return;
    runStoring(QStringLiteral("textDidEndEditing:"), [&] {
        scene_->setSlug(slug);
        scene_->save();
    });
}

// ---- Commands ----

void SceneWindowController::fillScenesListOfScene(RecordList<Scene> &list)
{
    auto production = document_->currentProduction();
    if (scene_->currentVersionFlag()) {
        production->retainScenesCurrentForEpisodeUUID(list, currentEpisodeUUID_);
        sortCurrentScenesList(list);
    } else if (!scene_->sceneNumber().isEmpty()) {
        production->retainScenesPreviousForEpisodeUUID(list, currentEpisodeUUID_);
        production->sortBySceneNumberRevision(list);
    } else {
        production->retainScenesWishListForEpisodeUUID(list, currentEpisodeUUID_);
    }
}

void SceneWindowController::stepScene(int by)
{
    if (!scene_)
        return;
    makeFirstResponder();
    if (editingScript_)
        editScript(nullptr);
    auto production = document_->currentProduction();
    // The scene's list in its order. In the running order of the current scenes the file gives the order
    // itself, so only the scene stepped to is read; any other order sorts the scenes themselves.
    RecordList<Scene> list;
    QStringList order;
    if (scene_->currentVersionFlag() &&
        document_->scenesCurrentSortOrderIdentifier() == QLatin1String("sceneNumber")) {
        order = production->sceneUUIDsCurrentForEpisodeUUID(currentEpisodeUUID_);
    } else {
        fillScenesListOfScene(list);
        for (const auto &listed : std::as_const(list))
            order.append(listed->sceneUUID());
    }
    const qsizetype at = order.indexOf(scene_->sceneUUID());
    if (at >= 0 && at + by >= 0 && at + by < order.size())
        if (const auto next =
                list.isEmpty() ? production->getSceneForUUID(order.at(at + by)) : list.at(at + by))
            setScene(next);
    cmdScenePrevious->setEnabled(!order.isEmpty() && order.first() != scene_->sceneUUID());
    cmdSceneNext->setEnabled(!order.isEmpty() && order.last() != scene_->sceneUUID());
    production->releaseScenesAlsoDeleting(list, false);
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
    document_->selectSceneInList(scene_);
}

void SceneWindowController::sceneNext(QObject *)
{
    stepScene(1);
}

void SceneWindowController::scenePrevious(QObject *)
{
    stepScene(-1);
}

void SceneWindowController::omitIncludeScene(QObject *)
{
    if (!scene_ || !scene_->currentVersionFlag())
        return;
    makeFirstResponder();
    auto production = document_->currentProduction();
    const bool including = !scene_->includedFlag();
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
        if (!chooseShootDayOfChange(day))
            return;
        if (runStoring(QStringLiteral("omitIncludeScene:"), [&] {
                scene_->setIncludedFlag(including);
                scene_->save();
                writeEighthsChange(including ? 1 : 2, scene_->scriptedEighths(), day);
            })) {
            fillBackground(window(), including ? QColor() : namedColor(korvaneOrange));
            cmdOmit->setText(localized(including ? QStringLiteral("OMIT") : QStringLiteral("INCLUDE")));
        }
    }
    lockFieldsForIncludedOmitted();
    document_->refillCurrentScenes();
}

void SceneWindowController::creditScene(QObject *)
{
    if (!scene_)
        return;
    makeFirstResponder();
    {
        SceneCreditWindowController credit(QStringLiteral("SceneCreditWindowController"),
                                           document_->currentProduction(), scene_, nullptr);
        credit.runModal();
        credit.close();
    }
    // The credited day, eighths, pages and actual time show the new credits.
    setScene(scene_);
}

void SceneWindowController::showScript(QObject *)
{
    if (!scene_)
        return;
    makeFirstResponder();
    if (editingScript_)
        editScript(nullptr);
    document_->jumpToSceneIDInScript(scene_->sceneUUID());
}

void SceneWindowController::showScriptChanges(QObject *)
{
    if (!scene_ || !document_)
        return;
    ScriptComparisonWindowController comparison(QStringLiteral("ScriptComparisonWindowController"),
                                                document_->currentProduction(), {scene_->sceneUUID()},
                                                scene_->sceneUUID());
    comparison.runModal();
    comparison.close();
}

void SceneWindowController::editScript(QObject *)
{
    const bool start = !editingScript_;
    editingScript_ = start;
    if (start)
        clearScriptSelections(nullptr);
    if (sceneScriptViewController_)
        sceneScriptViewController_->setEditing(start);
    for (QPushButton *button : {cmdScriptPartUp, cmdScriptPartDown, cmdScriptPartAdd, cmdScriptPartDelete})
        button->setVisible(start);
    cmdEditScript->setText(localized(start ? QStringLiteral("Done") : QStringLiteral("Edit")));
}

void SceneWindowController::done(QObject *)
{
    if (editingScript_)
        editScript(nullptr);
    close();
}

// ---- Stopwatch ----

QString SceneWindowController::stopwatchText(double seconds, bool rounded)
{
    // Whole hundredths: rounded halves away from zero, or cut (with a little room for the binary fraction).
    const qint64 hundredths =
        rounded ? std::llround(seconds * 100.0) : qint64(std::floor(seconds * 100.0 + 1e-6));
    const qint64 minutes = hundredths / 6000;
    const qint64 wholeSeconds = (hundredths / 100) % 60;
    const qint64 fraction = hundredths % 100;
    if (minutes > 0)
        return QStringLiteral("%1:%2.%3")
            .arg(minutes)
            .arg(wholeSeconds, 2, 10, QLatin1Char('0'))
            .arg(fraction, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2").arg(wholeSeconds).arg(fraction, 2, 10, QLatin1Char('0'));
}

namespace {
double steadySeconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e9;
}
} // namespace

void SceneWindowController::startStopStopwatch(QObject *)
{
    const auto now = [this] { return stopwatchClock_ ? stopwatchClock_() : steadySeconds(); };
    if (stopwatchTimer_) {
        Alerts::guarded(QStringLiteral("%1, startStopStopwatch:stopping").arg(QLatin1String(kWindow)), [&] {
            elapsedTime_ = now() - stopwatchStartingTime_.value_or(now());
            tfStopWatch->setText(stopwatchText(elapsedTime_, true));
            cmdStartStopStopwatch->setText(localized(QStringLiteral("Start")));
            cmdResetStopwatch->setText(localized(QStringLiteral("Reset")));
            delete stopwatchTimer_;
            stopwatchTimer_ = nullptr;
        });
        return;
    }
    Alerts::guarded(QStringLiteral("%1, startStopStopwatch:starting").arg(QLatin1String(kWindow)), [&] {
        cmdStartStopStopwatch->setText(localized(QStringLiteral("Stop")));
        cmdResetStopwatch->setText(localized(QStringLiteral("Restart")));
        // A stopped count resumes where it stopped.
        stopwatchStartingTime_ = stopwatchStartingTime_ ? now() - elapsedTime_ : now();
        stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
    });
}

void SceneWindowController::resetStopwatch(QObject *)
{
    stopwatchStartingTime_.reset();
    elapsedTime_ = 0;
    tfStopWatch->setText(QStringLiteral("0:00"));
    if (!stopwatchTimer_)
        return;
    delete stopwatchTimer_;
    stopwatchTimer_ = nullptr;
    stopwatchStartingTime_ = stopwatchClock_ ? stopwatchClock_() : steadySeconds();
    stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
}

void SceneWindowController::timerFired()
{
    if (!stopwatchStartingTime_)
        return;
    const double now = stopwatchClock_ ? stopwatchClock_() : steadySeconds();
    tfStopWatch->setText(stopwatchText(now - *stopwatchStartingTime_, false));
}

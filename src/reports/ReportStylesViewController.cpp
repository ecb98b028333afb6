/*
 * Runs the designer in which the user builds report layouts by dragging field chips from a palette
 * onto a strip, and ticks the reports that use them. The same code serves a production's layouts
 * and the master ones; managingMasterReportStyles_ picks the record lists and the store. Choosing
 * a layout goes through one of the two setSelected methods, which build the chips, and then
 * finishOpening(), which sorts them into palette and strip. Edits pass through
 * markLayoutChanged(), and cancel() brings the editor back to its empty, covered state. An enabled
 * Save button is what stands for unsaved changes throughout.
 */
#include "reports/ReportStylesViewController.h"

#include "platform/data/BuiltInReports.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterKorvaneReport.h"
#include "platform/data/records/MasterKorvaneReportStyle.h"
#include "platform/data/records/MasterKorvaneReportStyleField.h"
#include "reports/ReportBreakdownField.h"
#include "reports/ReportCompleteClipField.h"
#include "reports/ReportLayoutViewResponder.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Rows of the canvas: 14 points apart, the first at 2.
int snapToRow(int y)
{
    return int(std::floor(double(y) / 14.0)) * 14 + 2;
}

// The width, in points, given to a layout whose stored width is 0.
constexpr int DefaultLayoutWidth = 735;
constexpr int LeftPanelWidth = 306;
} // namespace

ReportStylesViewController::ReportStylesViewController(QObject *parent)
    : ViewController(QStringLiteral("ReportStylesViewController"), parent)
{
}

// The observers go first, so no notification can reach a half-destroyed controller. The chips are
// deleted here because those lying on neither palette nor strip have no parent widget that would
// delete them.
ReportStylesViewController::~ReportStylesViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    try {
        if (auto p = production())
            p->releaseKorvaneReportStylesAlsoDeleting(reportStyles_, false);
    } catch (const std::exception &) {
        // the file is going away with the window; nothing is written by a release
    }
    reportStyles_.clear();
    dropFields();
}

// Gives null while master layouts are managed, even with a document open. Callers rely on this to
// leave the production's records alone in that mode.
std::shared_ptr<Production> ReportStylesViewController::production() const
{
    return document_ && !managingMasterReportStyles_ ? document_->currentProduction() : nullptr;
}

// isViewLoaded() is asked first so that a mere question about the window does not build the view.
// The cast is needed because view() is not const.
QWidget *ReportStylesViewController::windowWidget() const
{
    if (!isViewLoaded())
        return nullptr;
    QWidget *view = const_cast<ReportStylesViewController *>(this)->view();
    return view->window();
}

// Builds the widgets without placing them; layoutSubviews() does that. Each has the view or vStyle
// as its parent, so Qt deletes them with the view. Chips later placed on vLayout go the same way,
// which is why the chip lists hold QPointers that turn null by themselves.
QWidget *ReportStylesViewController::loadView()
{
    auto *v = new QWidget;
    v->setObjectName(QStringLiteral("ReportStylesView"));
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, namedColor(windowColor));
    v->setPalette(pal);

    lblHeading = new QLabel(localized(QStringLiteral("Report Layouts")), v);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    lblHeading->setFont(heading);
    cmbReportType = new QComboBox(v);
    cmbReportType->setObjectName(QStringLiteral("cmbReportType"));
    cmbReportType->addItem(localized(QStringLiteral("Breakdown Layouts")));
    cmbReportType->addItem(localized(QStringLiteral("Take Layouts")));
    cmbSavedStyles = new QComboBox(v);
    cmbSavedStyles->setObjectName(QStringLiteral("cmbSavedStyles"));
    chkSaveToMaster = new QCheckBox(localized(QStringLiteral("Save to Master")), v);
    chkSaveToMaster->setObjectName(QStringLiteral("chkSaveToMaster"));
    cmdAdd = new QPushButton(localized(QStringLiteral("Add")), v);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdCopy = new QPushButton(localized(QStringLiteral("Copy")), v);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    tvReports = new QTableWidget(0, 1, v);
    tvReports->setObjectName(QStringLiteral("tvReports"));
    tvReports->horizontalHeader()->setStretchLastSection(true);
    tvReports->setHorizontalHeaderLabels({localized(QStringLiteral("Reports using this layout"))});
    tvReports->verticalHeader()->hide();
    tvReports->setSelectionMode(QAbstractItemView::NoSelection);
    lblReportsChanged = new QLabel(v);
    lblReportsChanged->setObjectName(QStringLiteral("lblReportsChanged"));
    lblReportsChanged->setWordWrap(true);
    lblReportsChanged->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    vStyle = new QFrame(v);
    vStyle->setObjectName(QStringLiteral("vStyle"));
    vStyle->setFrameShape(QFrame::Box);
    tfTitle = new QLineEdit(vStyle);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    tfTitle->setPlaceholderText(localized(QStringLiteral("Layout Title")));
    scrFields = new QScrollArea(vStyle);
    scrFields->setObjectName(QStringLiteral("scrFields"));
    scrFields->setFrameShape(QFrame::Box);
    scrFields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrFields->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrFields->setWidgetResizable(false);
    vLayout = new ReportLayoutViewResponder(vStyle);
    vLayout->setObjectName(QStringLiteral("vLayout"));
    QPalette canvas = vLayout->palette();
    canvas.setColor(QPalette::Window, namedColor(windowColor));
    vLayout->setPalette(canvas);
    lblLayoutWidth = new QLabel(vStyle);
    lblLayoutWidth->setObjectName(QStringLiteral("lblLayoutWidth"));
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), vStyle);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), vStyle);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), vStyle);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Lies over the whole editor panel and takes the mouse while no layout is open.
    // finishOpening() hides it and cancel() shows it again.
    vStyleCover = new QWidget(vStyle);
    vStyleCover->setObjectName(QStringLiteral("vStyleCover"));
    vStyleCover->setAutoFillBackground(true);
    QPalette cover = vStyleCover->palette();
    cover.setColor(QPalette::Window, QColor(0, 0, 0, 26));
    vStyleCover->setPalette(cover);

    connect(cmdAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addStyle:"), [&] { addStyle(); }); });
    connect(cmdCopy, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("copy:"), [&] { copy(); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteStyle:"), [&] { deleteStyle(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cancel:"), [&] { cancel(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [&] { save(); }); });
    // clicked is sent for the user's click only, so the setChecked() call in loadReportStyles()
    // does not write the setting back.
    connect(chkSaveToMaster, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("saveToMasterChanged:"), [&] { saveToMasterChanged(); }); });
    // Both combo boxes are followed through activated, which Qt sends only when the user picks an
    // entry. Setting the index from code therefore opens no layout.
    connect(cmbReportType, &QComboBox::activated, this,
            [this] { guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { reportTypeChosen(); }); });
    connect(cmbSavedStyles, &QComboBox::activated, this, [this](int index) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { savedStyleChosen(index); });
    });
    // textEdited is not sent for setText(), so showing a layout's title when it is opened does not
    // count as a change.
    connect(tfTitle, &QLineEdit::textEdited, this, [this] { markLayoutChanged(); });
    // The view is a plain QWidget, so its resizes are seen through eventFilter() instead of an
    // overridden handler.
    v->installEventFilter(this);
    v->resize(815, 630);
    return v;
}

// Registers for the two chip notifications under this object, the key by which the destructor
// removes them. Save stays disabled and the title read-only until a layout is opened.
void ReportStylesViewController::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(
        this, QXStripFieldDraggedOutNotification, [this](const Notification &n) {
            guarded(QStringLiteral("stripFieldDraggedOut:"), [&] { stripFieldDraggedOut(n); });
        });
    NotificationCenter::defaultCenter().addObserver(
        this, QXStripFieldReleasedNotification, [this](const Notification &n) {
            guarded(QStringLiteral("stripFieldReleased:"), [&] { stripFieldReleased(n); });
        });
    cmbReportType->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    cmdCopy->hide();
    tfTitle->setReadOnly(true);
    layoutSubviews();
    writeLayoutWidth();
}

// Follows the view's size. The event is passed on to the base class whatever happens here, so the
// view still handles its own resize.
bool ReportStylesViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutSubviews();
        writeLayoutWidth();
    }
    return ViewController::eventFilter(watched, event);
}

// Places every widget from the view's current size; no Qt layout is involved, so this has to run
// after each change of size. In a view 630 high the report table is 630 - 178 - 64 = 388 high, its
// last row of pixels lies at 555, and the label under it starts at 559.
void ReportStylesViewController::layoutSubviews()
{
    QWidget *v = view();
    const int W = v->width();
    const int H = v->height();
    lblHeading->setGeometry(10, 8, LeftPanelWidth - 16, 24);
    cmbReportType->setGeometry(10, 40, LeftPanelWidth - 16, 26);
    cmbSavedStyles->setGeometry(10, 72, LeftPanelWidth - 16, 26);
    chkSaveToMaster->setGeometry(10, 104, LeftPanelWidth - 16, 22);
    cmdAdd->setGeometry(10, 132, 90, 28);
    cmdCopy->setGeometry(106, 132, 90, 28);
    tvReports->setGeometry(10, 168, LeftPanelWidth - 16, std::max(60, H - 178 - 64));
    lblReportsChanged->setGeometry(10, tvReports->geometry().bottom() + 4, LeftPanelWidth - 16, 60);
    // The editor panel: the canvas is WindowOverCanvasWidth narrower and WindowOverCanvasHeight shorter than
    // the window, so a layout of width W shows on a canvas W points wide.
    const int canvasWidth = std::max(1, W - WindowOverCanvasWidth);
    const int canvasHeight = std::max(1, H - WindowOverCanvasHeight);
    vStyle->setGeometry(LeftPanelWidth - 2, 4, canvasWidth + 4, H - 8);
    tfTitle->setGeometry(2, 6, std::min(canvasWidth, 360), 24);
    scrFields->setGeometry(2, 36, canvasWidth, 462);
    vLayout->setGeometry(2, 506, canvasWidth, canvasHeight);
    const int below = 506 + canvasHeight + 8;
    lblLayoutWidth->setGeometry(2, below, 200, 18);
    cmdDelete->setGeometry(2, below + 24, 90, 28);
    cmdCancel->setGeometry(canvasWidth - 190, below + 24, 90, 28);
    cmdSave->setGeometry(canvasWidth - 94, below + 24, 90, 28);
    vStyleCover->setGeometry(0, 0, vStyle->width(), vStyle->height());
    // Raised again on each pass so that the cover stays above the panel's other widgets.
    vStyleCover->raise();
}

// Shows the strip's width in inches at 72 points each: 735 points read as 10.208333". It reads
// vLayout, so it has to follow layoutSubviews().
void ReportStylesViewController::writeLayoutWidth()
{
    lblLayoutWidth->setText(QString::asprintf("%f", double(vLayout->width()) / 72.0) + QLatin1Char('"'));
}

// Gives the view the size asked for. With a menu bar 20 points high, a view of 815 by 630 needs a
// window of 815 by 650.
void ReportStylesViewController::setWindowSize(int width, int height)
{
    QWidget *w = windowWidget();
    if (!w)
        return;
    // The sizes are the view's; what the window adds around it (a menu bar) comes on top.
    const QSize chrome = w != view() ? w->size() - view()->size() : QSize(0, 0);
    w->resize(width + std::max(0, chrome.width()), height + std::max(0, chrome.height()));
    if (w != view())
        view()->resize(width, height);
    // Called directly because Qt puts off the resize event of a hidden widget and sends none when
    // the size stays the same. initializeUsedFields() compares against the canvas right after such
    // a call.
    layoutSubviews();
    writeLayoutWidth();
}

// The combo box's index plus one: 1 for breakdown layouts, 2 for take layouts. The records use the
// same numbers as their style type.
int ReportStylesViewController::reportType() const
{
    return cmbReportType->currentIndex() + 1;
}

// Loads the list of layouts and empties the editor. The call to view() makes sure that the widgets
// exist before any of them is touched.
void ReportStylesViewController::refreshView()
{
    view();
    if (managingMasterReportStyles_)
        loadReportStyles();
    else
        QTimer::singleShot(
            100, this, [this] { guarded(QStringLiteral("loadReportStyles:"), [&] { loadReportStyles(); }); });
    tfTitle->setReadOnly(true);
    cancel();
}

// Gives back the layouts now held and empties both lists and the combo box. It has to run before a
// new list is retained, or the old records would lose their release. The open layout and its chips
// are left alone.
void ReportStylesViewController::cleanHouse()
{
    if (managingMasterReportStyles_) {
        if (auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr)
            master->releaseMasterKorvaneReportStylesAlsoDeleting(masterReportStyles_, false);
    } else if (auto p = production()) {
        p->releaseKorvaneReportStylesAlsoDeleting(reportStyles_, false);
    }
    reportStyles_.clear();
    masterReportStyles_.clear();
    reloadSavedStyles();
}

// Fills the list with the layouts of the chosen type, sorted by title. The sort is stable, so
// layouts with equal titles keep the order in which they were retained. No entry is selected
// afterwards.
void ReportStylesViewController::loadReportStyles()
{
    cleanHouse();
    const int type = reportType();
    if (managingMasterReportStyles_) {
        chkSaveToMaster->hide();
        lblHeading->setText(localized(QStringLiteral("Master Report Layouts")));
        if (auto master = AppServices::shared()->masterData()) {
            master->retainMasterKorvaneReportStylesForReportStyleType(masterReportStyles_, type);
            std::stable_sort(masterReportStyles_.begin(), masterReportStyles_.end(),
                             sortByTitle<MasterKorvaneReportStyle>);
        }
    } else {
        chkSaveToMaster->show();
        lblHeading->setText(localized(QStringLiteral("Report Layouts")));
        auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
        // Any stored value other than "Y", including none at all, leaves the box unticked.
        chkSaveToMaster->setChecked(master && master->settingValueForKey(KORVANEReportStyleSaveToMaster) ==
                                                  QStringLiteral("Y"));
        if (auto p = production()) {
            p->retainKorvaneReportStylesForReportStyleType(reportStyles_, type);
            std::stable_sort(reportStyles_.begin(), reportStyles_.end(), sortByTitle<KorvaneReportStyle>);
        }
    }
    reloadSavedStyles();
}

// Rebuilds the entries in the order of the record list, so a combo box index is also an index into
// that list. It must run after each change of the list. The signals are blocked meanwhile and the
// selection ends at none.
void ReportStylesViewController::reloadSavedStyles()
{
    if (!cmbSavedStyles)
        return;
    const QSignalBlocker blocker(cmbSavedStyles);
    cmbSavedStyles->clear();
    for (int i = 0; i < numberOfSavedStyles(); ++i)
        cmbSavedStyles->addItem(savedStyleTitleAt(i));
    cmbSavedStyles->setCurrentIndex(-1);
}

int ReportStylesViewController::numberOfSavedStyles() const
{
    return int(managingMasterReportStyles_ ? masterReportStyles_.size() : reportStyles_.size());
}

// An index out of range gives an empty title, so the combo box's -1 can be passed in directly.
QString ReportStylesViewController::savedStyleTitleAt(int index) const
{
    if (index < 0 || index >= numberOfSavedStyles())
        return {};
    return managingMasterReportStyles_ ? masterReportStyles_.at(index)->title()
                                       : reportStyles_.at(index)->title();
}

// Finds the first layout with exactly this title, capitals included, or -1. Of two layouts with
// the same title the second is never found.
int ReportStylesViewController::indexOfSavedStyleWithTitle(const QString &title) const
{
    for (int i = 0; i < numberOfSavedStyles(); ++i)
        if (savedStyleTitleAt(i) == title)
            return i;
    return -1;
}

// The editor is emptied first, as its chips belong to the type that was chosen before.
void ReportStylesViewController::reportTypeChosen()
{
    cancel();
    loadReportStyles();
}

void ReportStylesViewController::savedStyleChosen(int index)
{
    // Set while selectSavedStyleQuietly() moves the selection, so that the layout is not opened a
    // second time.
    if (skipIt_)
        return;
    if (index < 0 || index >= numberOfSavedStyles()) {
        cmdCopy->hide();
    } else {
        if (managingMasterReportStyles_)
            setSelectedMasterKorvaneReportStyle(masterReportStyles_.at(index));
        else
            setSelectedKorvaneReportStyle(reportStyles_.at(index));
        cmdCopy->show();
    }
    // Opening a layout has already loaded the reports through finishOpening(); this call also
    // covers the case in which no layout was chosen.
    loadReports();
}

// Fetches the reports of the chosen type that allow a layout and lists them against the open one.
// The ticks are worked out anew from the records, so ticks not yet saved are lost.
void ReportStylesViewController::loadReports()
{
    if (managingMasterReportStyles_) {
        if (auto master = AppServices::shared()->masterData()) {
            master->releaseMasterKorvaneReportsAlsoDeleting(masterReports_, false);
            masterReports_.clear();
            // The table is emptied together with the list, before the new reports are retained, so
            // no check box is left pointing at a row that is gone.
            reloadReportRows();
            master->retainMasterKorvaneReportsForAllowLayoutForReportType(masterReports_, reportType());
        }
    } else if (auto p = production()) {
        p->releaseKorvaneReportsAlsoDeleting(reports_, false);
        reports_.clear();
        reloadReportRows();
        p->retainKorvaneReportsForAllowLayoutForReportType(reports_, reportType());
    }
    reloadReportRows();
}

// Builds one check box per report. A report is ticked when it uses the open layout and shown in
// red when it uses another one, which warns that ticking it takes it away from that layout.
void ReportStylesViewController::reloadReportRows()
{
    tvReports->setRowCount(0);
    const QString open = openLayoutUUID();
    const int rows = int(managingMasterReportStyles_ ? masterReports_.size() : reports_.size());
    tvReports->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QString styleUUID, title;
        if (managingMasterReportStyles_) {
            styleUUID = masterReports_.at(r)->masterKorvaneReportStyleUUID();
            title = masterReports_.at(r)->reportTitle();
        } else {
            styleUUID = reports_.at(r)->korvaneReportStyleUUID();
            title = reports_.at(r)->reportTitle();
        }
        // The test for an empty UUID matters when no layout is open: openLayoutUUID() is empty
        // then, and reports without a layout would otherwise all be ticked.
        const bool on = !styleUUID.isEmpty() && styleUUID == open;
        // The tick is kept on the report record, where anyReportTicked() and showReportsChanged()
        // read it.
        if (managingMasterReportStyles_)
            masterReports_.at(r)->isSelected = on;
        else
            reports_.at(r)->isSelected = on;
        auto *check = new QCheckBox(title);
        check->setObjectName(QStringLiteral("ReportCell"));
        check->setProperty("identifier", QString::number(r));
        check->setChecked(on);
        if (!styleUUID.isEmpty() && styleUUID != open)
            check->setStyleSheet(QStringLiteral("QCheckBox { color: red; }"));
        // The row number is captured by value. It stays right because the check boxes are rebuilt
        // whenever the list is reloaded.
        connect(check, &QCheckBox::clicked, this, [this, r](bool checked) {
            guarded(QStringLiteral("reportSelectedChanged:"), [&] { reportSelectedChanged(r, checked); });
        });
        tvReports->setCellWidget(r, 0, check);
    }
    showReportsChanged();
}

// Tells the user which printouts the layout affects, going by the ticks and not by what is stored.
// There are three cases: no report ticked, reports ticked but no field on the strip, and reports
// ticked with fields. It therefore has to run after a change of either the ticks or the strip.
void ReportStylesViewController::showReportsChanged()
{
    QStringList titles;
    const int rows = int(managingMasterReportStyles_ ? masterReports_.size() : reports_.size());
    for (int r = 0; r < rows; ++r) {
        const bool on =
            managingMasterReportStyles_ ? masterReports_.at(r)->isSelected : reports_.at(r)->isSelected;
        if (!on)
            continue;
        titles << (managingMasterReportStyles_ ? masterReports_.at(r)->reportTitle()
                                               : reports_.at(r)->reportTitle());
        // The detailed editor's log prints its rows from the editor's log's layout.
        const QString uuid = managingMasterReportStyles_ ? masterReports_.at(r)->masterKorvaneReportUUID()
                                                         : reports_.at(r)->korvaneReportUUID();
        if (uuid == BuiltInReports::uuidForDigits(QStringLiteral("0117")))
            titles << localized(QStringLiteral("Detailed Editor's Log"));
    }
    if (titles.isEmpty())
        lblReportsChanged->setText(localized(
            QStringLiteral("No printout uses this layout: every report prints its fixed columns.")));
    else if (!layoutHasFields())
        // A layout prints only the fields on its strip; without any the reports keep their fixed columns.
        lblReportsChanged->setText(
            localized(QStringLiteral("This layout has no fields yet: drag fields from the palette onto the "
                                     "layout strip. Until then these reports print their fixed columns: %@."))
                .replace(QStringLiteral("%@"), titles.join(QStringLiteral(", "))));
    else
        lblReportsChanged->setText(localized(QStringLiteral("Printed with this layout once saved: %@."))
                                       .replace(QStringLiteral("%@"), titles.join(QStringLiteral(", "))));
}

// Null pointers are skipped because a deleted chip leaves its QPointer in the list.
bool ReportStylesViewController::layoutHasFields() const
{
    return std::any_of(usedFields_.begin(), usedFields_.end(),
                       [](const QPointer<ReportLayoutField> &chip) { return !chip.isNull(); });
}

bool ReportStylesViewController::anyReportTicked() const
{
    if (managingMasterReportStyles_)
        return std::any_of(masterReports_.begin(), masterReports_.end(),
                           [](const auto &report) { return report->isSelected; });
    return std::any_of(reports_.begin(), reports_.end(),
                       [](const auto &report) { return report->isSelected; });
}

// Records the tick without storing it in the report's layout reference; Save is enabled for that.
// The row is checked against the list's size before it is used.
void ReportStylesViewController::reportSelectedChanged(int row, bool checked)
{
    if (managingMasterReportStyles_) {
        if (row >= 0 && row < masterReports_.size())
            masterReports_.at(row)->isSelected = checked;
    } else if (row >= 0 && row < reports_.size()) {
        reports_.at(row)->isSelected = checked;
    }
    showReportsChanged();
    if (!openLayoutLocked())
        cmdSave->setEnabled(true);
}

// Empty when no layout is open. Callers compare it with the reports' layout UUIDs, where empty
// means no layout, so they have to rule that value out themselves.
QString ReportStylesViewController::openLayoutUUID() const
{
    if (managingMasterReportStyles_)
        return selectedMasterKorvaneReportStyle_
                   ? selectedMasterKorvaneReportStyle_->masterKorvaneReportStyleUUID()
                   : QString();
    return selectedKorvaneReportStyle_ ? selectedKorvaneReportStyle_->korvaneReportStyleUUID() : QString();
}

// False when no layout is open. A locked layout never gets its Save button enabled by a tick or an
// edit.
bool ReportStylesViewController::openLayoutLocked() const
{
    if (managingMasterReportStyles_)
        return selectedMasterKorvaneReportStyle_ && selectedMasterKorvaneReportStyle_->lockedFlag() != 0;
    return selectedKorvaneReportStyle_ && selectedKorvaneReportStyle_->lockedFlag() != 0;
}

// Takes the chips off the strip without deleting them or changing the chip lists; dropFields()
// does that. A chip is hidden and left without a parent, so from then on only allFields_ leads to
// it.
void ReportStylesViewController::clearCanvas()
{
    for (const QPointer<ReportLayoutField> &chip : std::as_const(usedFields_))
        if (chip && chip->parentWidget() == vLayout) {
            chip->hide();
            chip->setParent(nullptr);
        }
    for (QObject *child : vLayout->children())
        if (auto *chip = qobject_cast<ReportLayoutField *>(child)) {
            chip->hide();
            chip->setParent(nullptr);
        }
}

// allFields_ holds every chip that was built, while the other two lists divide the same chips
// between palette and strip. Deleting through allFields_ alone therefore deletes each chip once,
// and a pointer that is already null is harmless.
void ReportStylesViewController::dropFields()
{
    for (const QPointer<ReportLayoutField> &chip : std::as_const(allFields_))
        delete chip.data();
    allFields_.clear();
    availableFields_.clear();
    usedFields_.clear();
}

// Opens a production layout. The former layout's fields are released while that layout is still
// known, and its chips go before new ones are built. Null only closes: the strip is cleared and
// nothing else is set up.
void ReportStylesViewController::setSelectedKorvaneReportStyle(std::shared_ptr<KorvaneReportStyle> style)
{
    auto p = production();
    if (selectedKorvaneReportStyle_ && p) {
        p->releaseKorvaneReportStyleFieldsAlsoDeleting(reportStyleFields_, false);
        reportStyleFields_.clear();
    }
    clearCanvas();
    selectedKorvaneReportStyle_ = std::move(style);
    if (!selectedKorvaneReportStyle_)
        return;
    cmdDelete->setVisible(selectedKorvaneReportStyle_->lockedFlag() != 1);
    dropFields();
    // The kind of chip follows the layout's own type, not the combo box; any other type gets no
    // chips.
    if (selectedKorvaneReportStyle_->reportStyleType() == 1)
        buildAllBreakdownFields();
    else if (selectedKorvaneReportStyle_->reportStyleType() == 2)
        buildAllCompleteClipFields();
    tfTitle->setText(selectedKorvaneReportStyle_->title());
    if (p)
        p->retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(
            reportStyleFields_, selectedKorvaneReportStyle_->korvaneReportStyleUUID());
    // Both kinds of field record are reduced to pairs of type and alignment, so that
    // finishOpening() can serve the two modes.
    QList<std::pair<qint64, qint64>> placed;
    for (const auto &field : std::as_const(reportStyleFields_))
        placed.append({field->fieldType(), field->textAlignment()});
    // Production chips keep their own alignment.
    finishOpening(placed, false);
}

// Opens a master layout in the same steps as its production counterpart, with two differences: the
// kind of chip follows the combo box, and the chips take the alignment stored with their fields.
void ReportStylesViewController::setSelectedMasterKorvaneReportStyle(
    std::shared_ptr<MasterKorvaneReportStyle> style)
{
    auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
    if (selectedMasterKorvaneReportStyle_ && master) {
        master->releaseMasterKorvaneReportStyleFieldsAlsoDeleting(masterReportStyleFields_, false);
        masterReportStyleFields_.clear();
    }
    clearCanvas();
    selectedMasterKorvaneReportStyle_ = std::move(style);
    if (!selectedMasterKorvaneReportStyle_)
        return;
    cmdDelete->setVisible(selectedMasterKorvaneReportStyle_->lockedFlag() != 1);
    dropFields();
    if (cmbReportType->currentIndex() == 0)
        buildAllBreakdownFields();
    else if (cmbReportType->currentIndex() == 1)
        buildAllCompleteClipFields();
    tfTitle->setText(selectedMasterKorvaneReportStyle_->title());
    if (master)
        master->retainMasterKorvaneReportStyleFieldsForMasterKorvaneReportStyleUUID(
            masterReportStyleFields_, selectedMasterKorvaneReportStyle_->masterKorvaneReportStyleUUID());
    QList<std::pair<qint64, qint64>> placed;
    for (const auto &field : std::as_const(masterReportStyleFields_))
        placed.append({field->fieldType(), field->textAlignment()});
    finishOpening(placed, true);
}

// Moves the chip of each stored field from the palette's list to the strip's, then brings the
// editor to life. If a field type is stored twice, the second finds no available chip and is
// passed over, so a chip is never on the strip twice.
void ReportStylesViewController::finishOpening(const QList<std::pair<qint64, qint64>> &placed,
                                               bool takeAlignment)
{
    for (const auto &[type, alignment] : placed) {
        for (const QPointer<ReportLayoutField> &chip : std::as_const(allFields_)) {
            if (chip && chip->fieldType() == type && availableFields_.contains(chip)) {
                usedFields_.append(chip);
                availableFields_.removeAll(chip);
                if (takeAlignment)
                    chip->setTextAlignment(alignment);
                break;
            }
        }
    }
    // The order counts: the window first goes back to its standard size, and then
    // initializeUsedFields() enlarges it if the layout does not fit on the canvas.
    refreshViewWithWindowSizeReset(true);
    initializeUsedFields();
    loadReports();
    // Save is disabled after the loading steps, so a layout just opened counts as unchanged. This
    // holds for a new layout too, until its first edit.
    cmdSave->setEnabled(false);
    tfTitle->setReadOnly(false);
    vStyleCover->hide();
}

// Makes one chip for each field type, starting at 1, all of them available at first. As the
// controller is their delegate, their mouse events arrive in the viewResponder methods.
void ReportStylesViewController::buildAllBreakdownFields()
{
    for (qint64 type = 1; type <= ReportFieldVocabulary::breakdownFieldCount; ++type) {
        auto *chip = new ReportBreakdownField;
        chip->setFieldType(type);
        chip->setAllowDrag(true);
        chip->setDelegate(this);
        allFields_.append(chip);
        availableFields_.append(chip);
    }
}

// Numbers its chips from 1 as well, so a type number alone does not tell a take field from a
// breakdown field.
void ReportStylesViewController::buildAllCompleteClipFields()
{
    for (qint64 type = 1; type <= ReportFieldVocabulary::completeClipFieldCount; ++type) {
        auto *chip = new ReportCompleteClipField;
        chip->setFieldType(type);
        chip->setAllowDrag(true);
        chip->setDelegate(this);
        allFields_.append(chip);
        availableFields_.append(chip);
    }
}

// Lays the available chips out in the palette, in columns from top to bottom, and on request
// returns the window to 815 by 630. Chips on the strip are not touched.
void ReportStylesViewController::refreshViewWithWindowSizeReset(bool reset)
{
    const QSize palette = scrFields->viewport()->size();
    const int paletteWidth = scrFields->width() - 2;
    const int paletteHeight = scrFields->height() - 2;
    Q_UNUSED(palette);
    if (!contentView_) {
        contentView_ = new ViewResponder(QRect(0, 0, paletteWidth, paletteHeight));
        contentView_->setObjectName(QStringLiteral("contentView"));
        contentView_->setAutoFillBackground(true);
        QPalette pal = contentView_->palette();
        pal.setColor(QPalette::Window, namedColor(windowColor));
        contentView_->setPalette(pal);
        // The scroll area takes ownership of the content view, which is then kept for later calls
        // and only emptied.
        scrFields->setWidget(contentView_);
    } else {
        for (QObject *child : contentView_->children())
            if (auto *chip = qobject_cast<ReportLayoutField *>(child)) {
                chip->hide();
                chip->setParent(nullptr);
            }
        contentView_->setGeometry(0, 0, paletteWidth, paletteHeight);
    }
    const int index = cmbReportType->currentIndex();
    if (index == 0 || index == 1) {
        // `right` is where the next column starts: 4 points past the widest chip placed so far.
        int y = 2, x = 4, right = 4;
        int usable = contentView_->height();
        // The horizontal scroll bar is set to stay on, so its height is taken off for the columns
        // of take fields.
        if (index == 1)
            usable -= scrFields->horizontalScrollBar()->sizeHint().height();
        for (const QPointer<ReportLayoutField> &chip : std::as_const(availableFields_)) {
            if (!chip)
                continue;
            const int w = chip->width();
            const int h = chip->height();
            // With 100 points usable and chips 20 high, chips go at 2, 24, 46 and 68. The fifth
            // would need 90 + 22 = 112, so it starts the next column at y 2.
            if (y + h + 2 > usable) {
                x = right;
                y = 2;
            }
            // The content view does not resize by itself, so it is widened to reach past the last
            // column; otherwise there would be nothing to scroll to.
            if (x + w + 4 > contentView_->width())
                contentView_->resize(x + w + 4, contentView_->height());
            chip->setParent(contentView_);
            chip->setGeometry(x, y, w, h);
            // setParent() hides a widget, so a chip has to be shown again after each move between
            // palette and strip.
            chip->show();
            y += h + 2;
            right = std::max(right, x + w + 4);
        }
    }
    if (reset)
        setWindowSize(815, 630);
}

// Puts the used chips at their stored places and finds out how large a canvas they need. W starts
// at the layout's width and B at 36, and both grow with the chips.
void ReportStylesViewController::initializeUsedFields()
{
    int W = DefaultLayoutWidth;
    if (managingMasterReportStyles_ && selectedMasterKorvaneReportStyle_) {
        // A width of 0 is replaced in the record itself, so the default is also what a later
        // reader of the record finds.
        if (selectedMasterKorvaneReportStyle_->width() == 0)
            selectedMasterKorvaneReportStyle_->setWidth(DefaultLayoutWidth);
        W = int(selectedMasterKorvaneReportStyle_->width());
    } else if (!managingMasterReportStyles_ && selectedKorvaneReportStyle_) {
        if (selectedKorvaneReportStyle_->width() == 0)
            selectedKorvaneReportStyle_->setWidth(DefaultLayoutWidth);
        W = int(selectedKorvaneReportStyle_->width());
    }
    int B = 36;
    for (const QPointer<ReportLayoutField> &chip : std::as_const(usedFields_)) {
        if (!chip)
            continue;
        qint64 left = -1, top = 0, width = 0;
        bool found = false;
        if (managingMasterReportStyles_) {
            for (const auto &f : std::as_const(masterReportStyleFields_))
                if (f->fieldType() == chip->fieldType()) {
                    left = f->positionLeft(), top = f->positionTop(), width = f->width();
                    found = true;
                    break;
                }
        } else {
            for (const auto &f : std::as_const(reportStyleFields_))
                if (f->fieldType() == chip->fieldType()) {
                    left = f->positionLeft(), top = f->positionTop(), width = f->width();
                    found = true;
                    break;
                }
        }
        // A chip without a field record keeps its place in usedFields_ but is not put on the strip
        // here.
        if (!found)
            continue;
        chip->setAllowDrag(false);
        chip->setParent(vLayout);
        chip->setGeometry(int(left), int(top), int(width), chip->height());
        chip->show();
        if (top + chip->height() + 2 > B)
            B = int(top + chip->height() + 2);
        // A chip at 700 with a width of 60 ends at 760 and widens a canvas of 735 to that; for a
        // master layout 8 points are added, which makes 768.
        const qint64 rightEdge = left + width + (managingMasterReportStyles_ ? 8 : 0);
        if (rightEdge > W)
            W = int(rightEdge);
    }
    // If either side is too small, the window is sized for both W and B. The two constants are
    // what layoutSubviews() takes off again to get the canvas.
    if (B > vLayout->height() || W > vLayout->width())
        setWindowSize(W + WindowOverCanvasWidth, B + WindowOverCanvasHeight);
}

// False when the notification names no canvas at all, so such a notification is left alone by
// every designer.
bool ReportStylesViewController::ownsCanvas(const Notification &notification) const
{
    const QVariant canvas = notification.userInfo.value(KorvaneReportLayoutCanvasKey);
    return canvas.isValid() && canvas.value<QObject *>() == vLayout;
}

// Puts a chip dropped on the strip into the layout. The dropped object only tells the type and
// place; the chip that moves is the controller's own from the palette. If none is available,
// because the field is on the strip already, no chip moves.
void ReportStylesViewController::stripFieldDraggedOut(const Notification &notification)
{
    // Each designer takes only the drops on its own canvas.
    if (!ownsCanvas(notification))
        return;
    auto *dropped = notification.objectAs<ReportLayoutField *>();
    if (!dropped)
        return;
    for (const QPointer<ReportLayoutField> &chip : std::as_const(availableFields_)) {
        // The prefix is compared along with the type because both kinds of chip are numbered from
        // 1.
        if (chip && chip->fieldType() == dropped->fieldType() &&
            chip->pasteboardPrefix() == dropped->pasteboardPrefix()) {
            // Copied because `chip` refers to an element of the list that removeAll() is about to
            // change. The break then ends the loop before the altered list is read again.
            QPointer<ReportLayoutField> placed = chip;
            placed->setAllowDrag(false);
            availableFields_.removeAll(placed);
            usedFields_.append(placed);
            placed->setParent(vLayout);
            // A chip grabbed far from its left edge and dropped near the strip's start would begin before
            // the strip, and print before its own column: it is kept inside the strip.
            placed->setGeometry(std::max(0, dropped->x()), snapToRow(dropped->y()), dropped->width(),
                                dropped->height());
            placed->show();
            break;
        }
    }
    // Closes the gap in the palette. The window is left as it is, since a reset would undo the
    // size given for a wide layout.
    refreshViewWithWindowSizeReset(false);
    markLayoutChanged();
}

// Takes a chip off the strip and returns it to the palette. The notification carries the field
// type as text; text that is no number gives 0, which matches no chip, as the types start at 1.
void ReportStylesViewController::stripFieldReleased(const Notification &notification)
{
    if (!ownsCanvas(notification))
        return;
    const qint64 type = notification.objectAs<QString>().toLongLong();
    const int index = cmbReportType->currentIndex();
    if (index == 0 || index == 1) {
        for (const QPointer<ReportLayoutField> &chip : std::as_const(usedFields_)) {
            if (chip && chip->fieldType() == type) {
                // A copy for the same reason as in stripFieldDraggedOut(): removing the chip
                // changes the list that `chip` refers to.
                QPointer<ReportLayoutField> back = chip;
                back->hide();
                back->setParent(nullptr);
                availableFields_.append(back);
                usedFields_.removeAll(back);
                back->setFieldType(back->fieldType());
                back->setAllowDrag(true);
                break;
            }
        }
    }
    // The returned chip was appended at the end; sorting puts the palette back in the order of the
    // field types in which it was built.
    std::sort(availableFields_.begin(), availableFields_.end(),
              [](const QPointer<ReportLayoutField> &a, const QPointer<ReportLayoutField> &b) {
                  return ReportLayoutField::sortByFieldType(a.data(), b.data());
              });
    // Put off to the next turn of the event loop, so that the sender of the notification has
    // finished before the palette's chips are moved to new places.
    QTimer::singleShot(0, this, [this] { refreshViewWithWindowSizeReset(false); });
    markLayoutChanged();
}

void ReportStylesViewController::viewResponderMouseDown(ViewResponder *, QMouseEvent *) {}

void ReportStylesViewController::viewResponderMouseMoved(ViewResponder *, QMouseEvent *) {}

// Dragging a chip along the strip is an edit. A drag that starts in the palette changes nothing
// until the drop, so it does not count.
void ReportStylesViewController::viewResponderMouseDragged(ViewResponder *view, QMouseEvent *)
{
    if (view && view->parentWidget() == vLayout)
        markLayoutChanged();
}

// Settles a chip after it was moved on the strip: first onto a row, then against another chip. The
// loop stops at the first chip that attracts it, in the order of usedFields_.
void ReportStylesViewController::viewResponderMouseUp(ViewResponder *view, QMouseEvent *)
{
    auto *chip = qobject_cast<ReportLayoutField *>(view);
    if (!chip || chip->parentWidget() != vLayout)
        return;
    const int x = chip->x();
    const int y = snapToRow(chip->y());
    const int w = chip->width();
    const int h = chip->height();
    chip->setGeometry(x, y, w, h);
    const int index = cmbReportType->currentIndex();
    if (index != 0 && index != 1)
        return;
    for (const QPointer<ReportLayoutField> &other : std::as_const(usedFields_)) {
        if (!other || other == chip)
            continue;
        const QRect c = other->geometry();
        // A chip in a higher row pulls one whose left edge is within 5 points of its own: next to
        // a chip at 100, one released at 103 goes to 100.
        if (c.y() < y && c.x() - 5 <= x && x <= c.x() + 5) {
            chip->setGeometry(c.x(), y, w, h);
            break;
        }
        // In take layouts a chip released on top of another in the same row moves to 4 points past
        // its end: with a chip at 100 that is 50 wide, a release at 120 goes to 154.
        if (index == 1 && c.y() == y && c.x() < x && x < c.x() + c.width() + 4) {
            chip->setGeometry(c.x() + c.width() + 4, y, w, h);
            break;
        }
    }
}

// Besides enabling Save, this blocks the ways to another layout: type, saved layouts and Add. They
// stay blocked until cancel() enables them again, so an edited layout is not replaced by a choice
// in a list.
void ReportStylesViewController::markLayoutChanged()
{
    if (!openLayoutLocked() && (selectedKorvaneReportStyle_ || selectedMasterKorvaneReportStyle_))
        cmdSave->setEnabled(true);
    cmbReportType->setEnabled(false);
    cmbSavedStyles->setEnabled(false);
    cmdAdd->setEnabled(false);
    showReportsChanged();
}

// Shows one alert at a time: an open one is closed before the next is made. The name comes back in
// alertViewControllerDidClickButton(), which uses it to tell a question from a plain message.
void ReportStylesViewController::showAlert(QWidget *anchor, const QString &name, const QString &title,
                                           const QString &message, const QString &button1,
                                           const QString &button2, int noButtonAction, bool critical)
{
    if (popover_)
        popover_->closePopover();
    auto *alert = new AlertViewController(QStringLiteral("AlertViewController"), name, title, message,
                                          button1, button2, QString(), 1, noButtonAction, critical, this);
    alert->setDelegate(this);
    popover_ = alert;
    alert->showPopover(vStyle, anchor->geometry());
}

// Opens an empty layout of the current type. It refuses while Save is enabled, as cancel() would
// drop the changes. The new record is not added to the list of saved layouts here.
void ReportStylesViewController::addStyle()
{
    if (cmdSave->isEnabled()) {
        showAlert(cmdSave, QStringLiteral("messageOnly"), localized(QStringLiteral("Add Layout")),
                  localized(QStringLiteral(
                      "You have unsaved change to the current layout. Save them or Cancel them first.")),
                  localized(QStringLiteral("Ok")), QString(), 0, false);
        return;
    }
    cancel();
    if (managingMasterReportStyles_) {
        auto style = std::make_shared<MasterKorvaneReportStyle>();
        style->setTitle(localized(QStringLiteral("New Layout")));
        style->setReportStyleType(reportType());
        setSelectedMasterKorvaneReportStyle(style);
    } else {
        auto style = std::make_shared<KorvaneReportStyle>();
        style->setTitle(localized(QStringLiteral("New Layout")));
        style->setReportStyleType(reportType());
        setSelectedKorvaneReportStyle(style);
    }
    tfTitle->setFocus();
}

// Only asks; the deletion follows in alertViewControllerDidClickButton(). A production layout that
// reports still use is refused with a message, while a master layout goes straight to the
// question.
void ReportStylesViewController::deleteStyle()
{
    if (managingMasterReportStyles_) {
        showAlert(cmdDelete, QStringLiteral("deleteStyle"),
                  localized(QStringLiteral("Delete Master Report Layout")),
                  localized(QStringLiteral("Are you sure you want to delete this master report layout?")),
                  localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), 1, true);
        return;
    }
    auto p = production();
    if (p && p->stripStyleInUse(openLayoutUUID())) {
        showAlert(
            cmdDelete, QStringLiteral("messageOnly"), localized(QStringLiteral("Delete Report Layout")),
            localized(QStringLiteral(
                "This report layout cannot be deleted because it is being used in one or more reports?")),
            localized(QStringLiteral("OK")), QString(), 1, true);
        return;
    }
    showAlert(cmdDelete, QStringLiteral("deleteStyle"), localized(QStringLiteral("Delete Report Layout")),
              localized(QStringLiteral("Are you sure you want to delete this report layout?")),
              localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), 1, false);
}

void ReportStylesViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    // The name is read before the popover is closed, so the alert is not needed after that.
    const QString name = alert->alertName();
    alert->closePopover();
    // "No" is the first button and "Yes" the second, so only button 2 of the delete question goes
    // on. Swapping the labels in deleteStyle() would turn the answer round.
    if (button != 2 || name != QStringLiteral("deleteStyle"))
        return;
    guarded(QStringLiteral("alertViewController:didClickButton:"), [&] { deleteOpenLayout(); });
}

void ReportStylesViewController::saveToMasterChanged()
{
    if (auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr)
        master->setSettingValueForKey(chkSaveToMaster->isChecked() ? QStringLiteral("Y")
                                                                   : QStringLiteral("N"),
                                      KORVANEReportStyleSaveToMaster);
}

// Discards the edits and leaves the editor empty, with no layout chosen in the list. The saved
// layouts stay loaded, so another can be chosen at once. It is also the common first step of
// adding a layout and changing the type.
void ReportStylesViewController::cancel()
{
    cmdSave->setEnabled(false);
    tfTitle->clear();
    // The chips leave the strip before they are deleted, and the palette is laid out after that,
    // when the list of available chips is empty.
    clearCanvas();
    dropFields();
    refreshViewWithWindowSizeReset(true);
    tfTitle->setReadOnly(true);
    {
        const QSignalBlocker blocker(cmbSavedStyles);
        cmbSavedStyles->setCurrentIndex(-1);
    }
    cmdCopy->hide();
    if (managingMasterReportStyles_) {
        if (auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr)
            master->releaseMasterKorvaneReportsAlsoDeleting(masterReports_, false);
        masterReports_.clear();
    } else {
        if (auto p = production())
            p->releaseKorvaneReportsAlsoDeleting(reports_, false);
        reports_.clear();
    }
    // The reports have just been released, so this leaves the table without rows and the label
    // saying that no printout uses the layout.
    reloadReportRows();
    vStyleCover->show();
    vStyleCover->raise();
    cmbReportType->setEnabled(true);
    cmbSavedStyles->setEnabled(true);
    cmdAdd->setEnabled(true);
}

// Gives true when the window may close. The answers count from 1 in the order of the buttons: 2
// closes without saving, and anything other than 1 or 2 keeps the window open.
bool ReportStylesViewController::windowShouldClose()
{
    // Closing with unsaved changes asks first, so nothing the user built is dropped without a word.
    if (!cmdSave->isEnabled())
        return true;
    const int answer =
        Alerts::alert(QStringLiteral("saveLayoutChanges"), localized(QStringLiteral("Report Layouts")),
                      localized(QStringLiteral("Do you want to save the changes to this layout?")),
                      {localized(QStringLiteral("Save")), localized(QStringLiteral("Don't Save")),
                       localized(QStringLiteral("Cancel"))});
    if (answer == 1) {
        const bool saved = guarded(QStringLiteral("save:"), [&] { save(); });
        // Both tests are needed: save() can return without an error and still leave Save enabled,
        // and the changes would then be lost with the window.
        return saved && !cmdSave->isEnabled();
    }
    return answer == 2;
}

// Selects a layout in the combo box without opening it. It goes by UUID because titles may repeat,
// and it leaves nothing selected if the layout is not in the list.
void ReportStylesViewController::selectSavedStyleQuietly(const QString &uuid)
{
    reloadSavedStyles();
    skipIt_ = true;
    for (int i = 0; i < numberOfSavedStyles(); ++i) {
        const QString at = managingMasterReportStyles_
                               ? masterReportStyles_.at(i)->masterKorvaneReportStyleUUID()
                               : reportStyles_.at(i)->korvaneReportStyleUUID();
        if (at == uuid) {
            const QSignalBlocker blocker(cmbSavedStyles);
            cmbSavedStyles->setCurrentIndex(i);
            break;
        }
    }
    skipIt_ = false;
}

void ReportStylesViewController::reloadAfterFailure()
{
    // What the file holds now is what the designer shows: the failed work was rolled back.
    selectedKorvaneReportStyle_.reset();
    // The selected layouts are reset before cancel(), which does not touch them. The list is
    // loaded last, so it shows the stored records.
    selectedMasterKorvaneReportStyle_.reset();
    reportStyleFields_.clear();
    masterReportStyleFields_.clear();
    cancel();
    loadReportStyles();
}

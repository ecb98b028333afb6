#include "shootdays/ShootDaysViewController.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SceneNotesViewController.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayNumbering.h"
#include "ui/Alerts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using namespace ShootDayNumbering;

namespace {

const QString where = QStringLiteral("Shoot Days Window, %1");

// A stored time of day ("HH:mm:ss") in the user's short time form; "" when there is none.
QString localizedTime(const QString &stored)
{
    const QTime time = QTime::fromString(stored.trimmed(), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : QString();
}

// Two tables on one model: the fixed one shows the first `fixedColumns` columns, the other the rest; they
// share the selection and scroll together.
void pairTables(QTableView *fixed, QTableView *scrolling, QAbstractItemModel *model, int fixedColumns)
{
    fixed->setModel(model);
    scrolling->setModel(model);
    scrolling->setSelectionModel(fixed->selectionModel());
    for (int c = 0; c < model->columnCount(); ++c) {
        fixed->setColumnHidden(c, c >= fixedColumns);
        scrolling->setColumnHidden(c, c < fixedColumns);
    }
    for (QTableView *t : {fixed, scrolling}) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->hide();
    }
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(scrolling->verticalScrollBar(), &QScrollBar::valueChanged, fixed->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(fixed->verticalScrollBar(), &QScrollBar::valueChanged, scrolling->verticalScrollBar(),
                     &QScrollBar::setValue);
}

QLineEdit *timeField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaximumWidth(110);
    return field;
}

} // namespace

ShootDaysViewController::ShootDaysViewController(Document *document, std::shared_ptr<Production> production,
                                                 QObject *parent)
    : ViewController(QStringLiteral("ShootDaysViewController"), parent), document_(document),
      production_(std::move(production))
{
    view();
}

ShootDaysViewController::~ShootDaysViewController()
{
    if (production_) {
        production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
        production_->releaseScenesAlsoDeleting(scenes_, false);
    }
    shootDays_.clear();
    scenes_.clear();
}

QWidget *ShootDaysViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("ShootDaysView"));
    auto *rootLayout = new QHBoxLayout(root);
    auto *splitter = new QSplitter(root);
    rootLayout->addWidget(splitter);

    // The day list.
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    lblShootDays = new QLabel(localized(QStringLiteral("Shoot Days")), left);
    lstShootDays = new QListView(left);
    lstShootDays->setObjectName(QStringLiteral("lstShootDays"));
    lstShootDays->setWordWrap(true);
    lstShootDays->setSelectionMode(QAbstractItemView::SingleSelection);
    lstShootDays->setAcceptDrops(true);
    lstShootDays->setDragDropMode(QAbstractItemView::DropOnly);
    lstShootDays->setDropIndicatorShown(true);
    lstShootDays->setMinimumWidth(220);
    dayListModel_ = new ShootDayListModel(production_, this, this);
    dayListModel_->setTextFont(lstShootDays->font());
    dayListModel_->setTextWidth(200);
    lstShootDays->setModel(dayListModel_);
    connect(lstShootDays->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    auto *dayButtons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, left);
        b->setObjectName(QString::fromLatin1(name));
        dayButtons->addWidget(b);
    };
    button(cmdShootDayAdd, "cmdShootDayAdd", QStringLiteral("+"));
    button(cmdShootDayDelete, "cmdShootDayDelete", QStringLiteral("-"));
    button(cmdShootDayUp, "cmdShootDayUp", localized(QStringLiteral("Up")));
    button(cmdShootDayDown, "cmdShootDayDown", localized(QStringLiteral("Down")));
    leftLayout->addWidget(lblShootDays);
    leftLayout->addWidget(lstShootDays);
    leftLayout->addLayout(dayButtons);
    connect(cmdShootDayAdd, &QPushButton::clicked, this, [this] { addShootDay(cmdShootDayAdd); });
    connect(cmdShootDayDelete, &QPushButton::clicked, this, [this] { deleteShootDay(cmdShootDayDelete); });
    connect(cmdShootDayUp, &QPushButton::clicked, this, [this] { shootDayUp(cmdShootDayUp); });
    connect(cmdShootDayDown, &QPushButton::clicked, this, [this] { shootDayDown(cmdShootDayDown); });

    // The chosen day.
    vShootDayBackground = new QWidget(splitter);
    vShootDayBackground->setObjectName(QStringLiteral("vShootDayBackground"));
    auto *right = new QVBoxLayout(vShootDayBackground);
    auto *header = new QGridLayout;
    lblDay = new QLabel(localized(QStringLiteral("Day:")), vShootDayBackground);
    tfTitle = new QLineEdit(vShootDayBackground);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    lblUnit = new QLabel(localized(QStringLiteral("Unit:")), vShootDayBackground);
    lblUnitTitle = new QLabel(vShootDayBackground);
    lblUnitTitle->setObjectName(QStringLiteral("lblUnitTitle"));
    lblBlock = new QLabel(localized(QStringLiteral("Block:")), vShootDayBackground);
    lblBlockTitle = new QLabel(vShootDayBackground);
    lblBlockTitle->setObjectName(QStringLiteral("lblBlockTitle"));
    lblDateLabel = new QLabel(localized(QStringLiteral("Date:")), vShootDayBackground);
    lblDate = new QLabel(vShootDayBackground);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    cmdEditDate = new QPushButton(localized(QStringLiteral("Change...")), vShootDayBackground);
    cmdEditDate->setObjectName(QStringLiteral("cmdEditDate"));
    header->addWidget(lblDay, 0, 0);
    header->addWidget(tfTitle, 0, 1);
    header->addWidget(lblUnit, 0, 2);
    header->addWidget(lblUnitTitle, 0, 3);
    header->addWidget(lblBlock, 1, 0);
    header->addWidget(lblBlockTitle, 1, 1);
    header->addWidget(lblDateLabel, 1, 2);
    header->addWidget(lblDate, 1, 3);
    header->addWidget(cmdEditDate, 1, 4);
    right->addLayout(header);
    connect(cmdEditDate, &QPushButton::clicked, this, [this] { editShootDate(cmdEditDate); });
    connect(tfTitle, &QLineEdit::editingFinished, this, [this] {
        Alerts::guarded(where.arg(QStringLiteral("controlTextDidEndEditing: tfTitle")), [&] {
            if (currentlyEditingShootDay_ && currentlyEditingShootDay_->title() != tfTitle->text()) {
                currentlyEditingShootDay_->setTitle(tfTitle->text());
                currentlyEditingShootDay_->save();
            }
        });
    });

    tbTabs = new QTabWidget(vShootDayBackground);
    tbTabs->setObjectName(QStringLiteral("tbTabs"));
    right->addWidget(tbTabs);

    // Scenes credited.
    auto *scenesTab = new QWidget;
    scenesTab->setObjectName(QStringLiteral("scenesTab"));
    auto *scenesLayout = new QVBoxLayout(scenesTab);
    auto *pair = new QHBoxLayout;
    lstScenesFixed = new QTableView(scenesTab);
    lstScenesFixed->setObjectName(QStringLiteral("lstScenesFixed"));
    lstScenes = new QTableView(scenesTab);
    lstScenes->setObjectName(QStringLiteral("lstScenes"));
    scenesModel_ = new QStandardItemModel(0, 6, this);
    scenesModel_->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Scene")), localized(QStringLiteral("Episode")),
         localized(QStringLiteral("Pages")), localized(QStringLiteral("ERT")),
         localized(QStringLiteral("Credited")), localized(QStringLiteral("Time"))});
    pairTables(lstScenesFixed, lstScenes, scenesModel_, 2);
    lstScenesFixed->setFixedWidth(172);
    pair->addWidget(lstScenesFixed);
    pair->addWidget(lstScenes, 1);
    scenesLayout->addLayout(pair);
    auto *totals = new QHBoxLayout;
    const auto total = [&](QLabel *&label, const char *name) {
        label = new QLabel(scenesTab);
        label->setObjectName(QString::fromLatin1(name));
        totals->addWidget(label);
    };
    total(lblTotalScenesCredited, "lblTotalScenesCredited");
    total(lblTotalPagesCredited, "lblTotalPagesCredited");
    total(lblTotalERT, "lblTotalERT");
    total(lblTotalART, "lblTotalART");
    total(lblVariance, "lblVariance");
    totals->addStretch();
    cmdCreditScene = new QPushButton(localized(QStringLiteral("Credit Scene...")), scenesTab);
    cmdCreditScene->setObjectName(QStringLiteral("cmdCreditScene"));
    totals->addWidget(cmdCreditScene);
    scenesLayout->addLayout(totals);
    connect(cmdCreditScene, &QPushButton::clicked, this, [this] {
        const QModelIndex index = lstScenesFixed->selectionModel()->currentIndex();
        if (index.isValid())
            creditScene(index.row());
    });
    for (QTableView *t : {lstScenesFixed, lstScenes})
        connect(t, &QTableView::doubleClicked, this,
                [this](const QModelIndex &index) { creditScene(index.row()); });
    tbTabs->addTab(scenesTab, localized(QStringLiteral("Scenes")));

    // Times of the day.
    auto *timesTab = new QWidget;
    timesTab->setObjectName(QStringLiteral("timesTab"));
    auto *times = new QGridLayout(timesTab);
    const auto timeRow = [&](int row, int column, const QString &caption, QLineEdit *&field,
                             const char *name) {
        times->addWidget(new QLabel(localized(caption), timesTab), row, column * 2);
        field = timeField(timesTab, name);
        times->addWidget(field, row, column * 2 + 1);
    };
    timeRow(0, 0, QStringLiteral("Crew Call:"), tfCrewCall, "tfCrewCall");
    timeRow(1, 0, QStringLiteral("2nd Call:"), tf2ndCall, "tf2ndCall");
    timeRow(2, 0, QStringLiteral("First Shot:"), tfStartOfDayFirstShot, "tfStartOfDayFirstShot");
    timeRow(0, 1, QStringLiteral("Lunch Out:"), tfLunchOut, "tfLunchOut");
    timeRow(1, 1, QStringLiteral("Duration:"), tfLunchDuration, "tfLunchDuration");
    timeRow(2, 1, QStringLiteral("Lunch In:"), tfLunchIn, "tfLunchIn");
    timeRow(3, 1, QStringLiteral("First Shot:"), tfLunchFirstShot, "tfLunchFirstShot");
    timeRow(0, 2, QStringLiteral("Dinner Out:"), tfDinnerOut, "tfDinnerOut");
    timeRow(1, 2, QStringLiteral("Duration:"), tfDinnerDuration, "tfDinnerDuration");
    timeRow(2, 2, QStringLiteral("Dinner In:"), tfDinnerIn, "tfDinnerIn");
    timeRow(3, 2, QStringLiteral("First Shot:"), tfDinnerFirstShot, "tfDinnerFirstShot");
    timeRow(0, 3, QStringLiteral("Camera Wrap:"), tfCamera, "tfCamera");
    timeRow(1, 3, QStringLiteral("Sound Wrap:"), tfSound, "tfSound");
    timeRow(2, 3, QStringLiteral("Script Wrap:"), tfScript, "tfScript");
    times->setRowStretch(4, 1);
    tbTabs->addTab(timesTab, localized(QStringLiteral("Times")));

    auto *weatherTab = new QWidget;
    weatherTab->setObjectName(QStringLiteral("weatherTab"));
    auto *weatherLayout = new QVBoxLayout(weatherTab);
    tfWeatherNotes = new QPlainTextEdit(weatherTab);
    tfWeatherNotes->setObjectName(QStringLiteral("tfWeatherNotes"));
    QFont notesFont = tfWeatherNotes->font();
    notesFont.setPointSize(13);
    tfWeatherNotes->setFont(notesFont);
    weatherLayout->addWidget(tfWeatherNotes);
    tbTabs->addTab(weatherTab, localized(QStringLiteral("Weather")));

    for (const auto &[identifier, caption] :
         {std::pair{"productionTab", "Production Notes"}, std::pair{"editorNotesTab", "Editor Notes"},
          std::pair{"onSetNotesTab", "On Set Notes"}}) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        new QVBoxLayout(tab);
        tbTabs->addTab(tab, localized(QString::fromLatin1(caption)));
    }
    connect(tbTabs, &QTabWidget::currentChanged, this,
            [this](int index) { tabViewDidSelectTabViewItem(index); });

    splitter->setStretchFactor(1, 1);
    vShootDayBackground->hide();
    cmdShootDayDelete->hide();
    cmdShootDayUp->hide();
    cmdShootDayDown->hide();
    root->resize(1000, 620);
    return root;
}

int ShootDaysViewController::indexOfTab(const QString &identifier) const
{
    for (int i = 0; i < tbTabs->count(); ++i)
        if (tbTabs->widget(i)->objectName() == identifier)
            return i;
    return -1;
}

void ShootDaysViewController::configure()
{
    Alerts::guarded(where.arg(QStringLiteral("configure")), [&] {
        const bool episodes = production_ && production_->totalEpisodes() >= 2;
        lstScenesFixed->setColumnHidden(1, !episodes);
        lstScenesFixed->setFixedWidth(episodes ? 172 : 88);
    });
}

bool ShootDaysViewController::userMayEditDays() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    return currentlyEditingStripBoard_ &&
           production_->participantUUIDIsParticipantInUnitUUID(user->participantUUID(),
                                                               currentlyEditingStripBoard_->unitUUID());
}

void ShootDaysViewController::refreshShootDays()
{
    Alerts::guarded(where.arg(QStringLiteral("refreshShootDays")), [&] {
        cleanHouseDays();
        if (!production_)
            return;
        RecordList<StripBoard> boards;
        production_->retainActiveAndApprovedStripBoards(boards);
        for (const auto &board : std::as_const(boards))
            production_->retainAccountingStripBoardDaysForStripBoardUUID(shootDays_, board->stripBoardUUID());
        refreshShootDaysListForGroupOrderChange();
        production_->releaseStripBoardsAlsoDeleting(boards, false);
    });
}

void ShootDaysViewController::cleanHouseDays()
{
    if (production_)
        production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
    shootDays_.clear();
    const QSignalBlocker blocker(lstShootDays->selectionModel());
    dayListModel_->clear();
}

void ShootDaysViewController::refreshShootDaysListForGroupOrderChange()
{
    production_->sortByReportGroupUnitSortOrder(shootDays_);
    // The stored groups are texts: order them as the whole numbers they are.
    std::stable_sort(shootDays_.begin(), shootDays_.end(),
                     [](const std::shared_ptr<StripBoardDay> &a, const std::shared_ptr<StripBoardDay> &b) {
                         return a->reportGroupNumber() < b->reportGroupNumber();
                     });
    const QSignalBlocker blocker(lstShootDays->selectionModel());
    dayListModel_->setTextWidth(std::max(lstShootDays->viewport()->width(), 200));
    dayListModel_->setShootDays(shootDays_);
}

std::shared_ptr<StripBoardDay> ShootDaysViewController::selectedDay() const
{
    const QModelIndexList rows = lstShootDays->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : dayListModel_->dayAtRow(rows.front().row());
}

void ShootDaysViewController::configureShootDayButtons()
{
    cmdShootDayUp->setEnabled(false);
    cmdShootDayDown->setEnabled(false);
    const auto day = selectedDay();
    if (!day || !userMayEditDays()) {
        cmdShootDayDelete->hide();
        return;
    }
    cmdShootDayDelete->show();
    cmdShootDayUp->setEnabled(day->reportGroupNumber() >= 2);
    cmdShootDayDown->setEnabled(!shootDays_.isEmpty() &&
                                day->reportGroupNumber() <= shootDays_.back()->reportGroupNumber());
}

void ShootDaysViewController::selectRow(int row)
{
    if (row < 0) {
        lstShootDays->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = dayListModel_->index(row);
    lstShootDays->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    lstShootDays->setCurrentIndex(index);
    lstShootDays->scrollTo(index);
}

void ShootDaysViewController::tableViewSelectionDidChange()
{
    if (skipIt_ || shootDays_.isEmpty())
        return;
    const QModelIndexList rows = lstShootDays->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    if (dayListModel_->isHeaderRow(row)) {
        skipIt_ = true;
        selectRow(lastSelectedShootDayRow_);
        skipIt_ = false;
        return;
    }
    lastSelectedShootDayRow_ = row;
    setCurrentlyEditingShootDay(dayListModel_->dayAtRow(row));
}

void ShootDaysViewController::setCurrentlyEditingShootDay(const std::shared_ptr<StripBoardDay> &day)
{
    Alerts::guarded(where.arg(QStringLiteral("setCurrentlyEditingShootDay:")), [&] {
        if (currentlyEditingShootDay_) {
            cleanHouseForShootDay();
            vShootDayBackground->hide();
        }
        currentlyEditingShootDay_ = day;
        if (!day) {
            cmdShootDayDelete->hide();
            cmdShootDayUp->hide();
            cmdShootDayDown->hide();
            configureWeather();
            return;
        }
        currentlyEditingStripBoard_ = production_->getStripBoardForUUID(day->stripBoardUUID());
        cmdShootDayUp->hide();
        cmdShootDayDown->hide();
        if (!userMayEditDays()) {
            cmdShootDayDelete->hide();
        } else {
            cmdShootDayDelete->show();
            // The day of the selected row, else the day being loaded.
            const auto listed = selectedDay() ? selectedDay() : day;
            cmdShootDayUp->setVisible(listed->reportGroupNumber() >= 2);
            cmdShootDayDown->setVisible(!shootDays_.isEmpty() && listed->reportGroupNumber() <=
                                                                     shootDays_.back()->reportGroupNumber());
            cmdShootDayUp->setEnabled(true);
            cmdShootDayDown->setEnabled(true);
        }
        refreshScenes();
        showDay(*day);
        vShootDayBackground->show();
        showNotesForDay();
        configureWeather();
    });
}

void ShootDaysViewController::showDay(const StripBoardDay &day)
{
    tfTitle->setText(day.title());
    lblDate->setText(shortDateText(production_->dateForStripBoardDayUUID(day.stripBoardDayUUID())));
    lblUnitTitle->setText(production_->unitTitleForStripBoardDayUUID(day.stripBoardDayUUID()));
    lblBlockTitle->setText(currentlyEditingStripBoard_ ? currentlyEditingStripBoard_->title() : QString());
    const bool single = production_->productionType() == Production::SingleProduction;
    lblBlock->setVisible(!single);
    lblBlockTitle->setVisible(!single);
    tfWeatherNotes->setPlainText(day.weatherNotes());
    tfCrewCall->setText(localizedTime(day.crewCallTime()));
    tf2ndCall->setText(localizedTime(day.secondCallTime()));
    tfStartOfDayFirstShot->setText(localizedTime(day.firstShotTime()));
    tfLunchOut->setText(localizedTime(day.timeOutLunch()));
    tfLunchIn->setText(localizedTime(day.timeInLunch()));
    tfLunchFirstShot->setText(localizedTime(day.firstShotAfterLunchTime()));
    tfDinnerOut->setText(localizedTime(day.timeOutDinner()));
    tfDinnerIn->setText(localizedTime(day.timeInDinner()));
    tfDinnerFirstShot->setText(localizedTime(day.firstShotAfterDinnerTime()));
    tfCamera->setText(localizedTime(day.cameraWrapTime()));
    tfSound->setText(localizedTime(day.soundWrapTime()));
    tfScript->setText(localizedTime(day.scriptWrapTime()));
    tfLunchDuration->setText(QString::number(day.lunchDuration()));
    tfDinnerDuration->setText(QString::number(day.dinnerDuration()));
}

void ShootDaysViewController::cleanHouseForShootDay()
{
    if (production_)
        production_->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
    scenesModel_->setRowCount(0);
}

void ShootDaysViewController::refreshScenes()
{
    production_->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
    scenesModel_->setRowCount(0);
    if (!currentlyEditingShootDay_)
        return;
    const QString dayUUID = currentlyEditingShootDay_->stripBoardDayUUID();
    production_->retainScenesForShotsOnStripBoardDayUUID(scenes_, dayUUID);
    std::stable_sort(scenes_.begin(), scenes_.end(), [this](const auto &a, const auto &b) {
        const QString ea = production_->episodeNumberForSceneUUID(a->sceneUUID());
        const QString eb = production_->episodeNumberForSceneUUID(b->sceneUUID());
        if (const int c = compareSceneNumbers(ea, eb))
            return c < 0;
        return compareSceneNumbers(a->sceneNumber(), b->sceneNumber()) < 0;
    });
    qint64 eighths = 0, estimated = 0, actual = 0, credited = 0;
    for (const auto &scene : std::as_const(scenes_)) {
        RecordList<SceneCredited> credits;
        production_->retainSceneCreditedsForSceneUUID(credits, scene->sceneUUID());
        qint64 sceneEighths = 0, sceneSeconds = 0;
        bool onDay = false;
        for (const auto &credit : std::as_const(credits)) {
            if (credit->stripBoardDayUUID() != dayUUID)
                continue;
            onDay = true;
            sceneEighths += credit->eighthsCredited();
            sceneSeconds += credit->secondsCredited();
        }
        production_->releaseSceneCreditedsAlsoDeleting(credits, false);
        if (onDay) {
            // A scene credited in parts on the day is estimated once.
            ++credited;
            eighths += sceneEighths;
            actual += sceneSeconds;
            estimated += scene->estimatedRunningTime();
        }
        QList<QStandardItem *> row;
        row << new QStandardItem(scene->sceneNumber())
            << new QStandardItem(production_->episodeNumberForSceneUUID(scene->sceneUUID()))
            << new QStandardItem(stringWithPages(scene->scriptedEighths()))
            << new QStandardItem(stringWithMinSec(scene->estimatedRunningTime()))
            << new QStandardItem(onDay ? stringWithPages(sceneEighths) : QString())
            << new QStandardItem(onDay ? stringWithMinSec(sceneSeconds) : QString());
        scenesModel_->appendRow(row);
    }
    lblTotalScenesCredited->setText(formatWithInteger(QStringLiteral("TOTALSCENESCREDITED"), credited));
    lblTotalPagesCredited->setText(
        formatWithText(QStringLiteral("TOTALPAGESCREDITED"), stringWithPages(eighths)));
    lblTotalERT->setText(formatWithText(QStringLiteral("TOTALERT"), stringWithMinSec(estimated)));
    lblTotalART->setText(formatWithText(QStringLiteral("TOTALART"), stringWithMinSec(actual)));
    lblVariance->setText(QStringLiteral("%1: %2").arg(localized(QStringLiteral("VARIANCE")),
                                                      stringWithMinSec(actual - estimated)));
}

void ShootDaysViewController::configureWeather()
{
    tfWeatherNotes->setReadOnly(!userMayEditDays());
}

void ShootDaysViewController::showNotesForDay()
{
    if (!tbTabs)
        return;
    tabViewDidSelectTabViewItem(tbTabs->currentIndex());
}

void ShootDaysViewController::tabViewDidSelectTabViewItem(int index)
{
    Alerts::guarded(where.arg(QStringLiteral("tabView:didSelectTabViewItem:")), [&] {
        QWidget *tab = tbTabs->widget(index);
        if (!tab)
            return;
        const QString identifier = tab->objectName();
        const QStringList notesTabs{QStringLiteral("productionTab"), QStringLiteral("editorNotesTab"),
                                    QStringLiteral("onSetNotesTab")};
        const int kind = int(notesTabs.indexOf(identifier)) + 1;
        if (kind > 0) {
            if (!sceneNotesViewController_)
                sceneNotesViewController_ = new SceneNotesViewController(production_, this);
            tab->layout()->addWidget(sceneNotesViewController_->view());
            sceneNotesViewController_->setStripBoardDay(currentlyEditingShootDay_);
            sceneNotesViewController_->setStripBoardDayNoteType(kind);
        } else if (identifier == QLatin1String("weatherTab")) {
            configureWeather();
        }
    });
}

void ShootDaysViewController::creditScene(int row)
{
    if (row < 0 || row >= scenes_.size())
        return;
    Alerts::guarded(where.arg(QStringLiteral("creditScene:")), [&] {
        SceneCreditWindowController credit(QStringLiteral("SceneCreditWindowController"), production_,
                                           scenes_.at(row), currentlyEditingShootDay_);
        credit.runModal();
        credit.close();
        refreshScenes();
    });
}

// ---- day actions ----

void ShootDaysViewController::runAddShootDayWindow(const std::shared_ptr<StripBoardDay> &editDay)
{
    Alerts::guarded(
        where.arg(editDay ? QStringLiteral("editShootDate:") : QStringLiteral("addShootDay:")), [&] {
            auto *window = new AddShootDayWindowController(QStringLiteral("AddShootDayWindowController"),
                                                           document_, production_, shootDays_, editDay);
            window->setDelegate(this);
            addShootDayWindow_ = window;
            window->runModal();
            if (addShootDayWindow_ == window) {
                // The run ended without an answer (the window was closed): nothing changed.
                addShootDayWindow_ = nullptr;
                window->close();
                window->deleteLater();
            }
        });
}

void ShootDaysViewController::closeAddShootDayWindow(AddShootDayWindowController *window)
{
    if (!window)
        return;
    window->stopModal(0);
    window->close();
    window->deleteLater();
    if (addShootDayWindow_ == window)
        addShootDayWindow_ = nullptr;
}

void ShootDaysViewController::addShootDay(QObject *)
{
    if (QWidget *focus = view()->focusWidget())
        focus->clearFocus();
    runAddShootDayWindow(nullptr);
}

void ShootDaysViewController::editShootDate(QObject *)
{
    if (currentlyEditingShootDay_)
        runAddShootDayWindow(currentlyEditingShootDay_);
}

void ShootDaysViewController::addShootDayWindowWantsToCancel(AddShootDayWindowController *window)
{
    closeAddShootDayWindow(window);
}

void ShootDaysViewController::addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                                      const QString &stripBoardDayUUID)
{
    closeAddShootDayWindow(window);
    refreshShootDays();
    const int row = dayListModel_->rowOfStripBoardDayUUID(stripBoardDayUUID);
    if (row < 0)
        return;
    selectRow(row);
    tbTabs->setCurrentIndex(indexOfTab(QStringLiteral("timesTab")));
    tfCrewCall->setFocus();
}

void ShootDaysViewController::addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(
    AddShootDayWindowController *window, const QString &, const QString &toUUID)
{
    closeAddShootDayWindow(window);
    setCurrentlyEditingShootDay(nullptr);
    refreshShootDays();
    lstShootDays->selectionModel()->clearSelection();
    const int row = dayListModel_->rowOfStripBoardDayUUID(toUUID);
    if (row >= 0)
        selectRow(row);
}

void ShootDaysViewController::deleteShootDay(QObject *)
{
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    Alerts::guarded(where.arg(QStringLiteral("deleteShootDay:")), [&] {
        if (production_->anyShotsForStripBoardDayUUID(day->stripBoardDayUUID())) {
            Alerts::messageOnly(QStringLiteral("MESSAGE111TITLE"), QStringLiteral("MESSAGE111"));
            return;
        }
        const QString named = QStringLiteral("%1 - %2").arg(
            day->title(), production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID()));
        const int answer = Alerts::alert(QStringLiteral("deleteShootDay"), QStringLiteral("MESSAGE111TITLE"),
                                         formatWithText(QStringLiteral("MESSAGE112"), named),
                                         {QStringLiteral("NO"), QStringLiteral("YES")});
        if (answer != 2)
            return;
        {
            Transaction transaction(production_->database());
            deleteStripBoardDayAdjustReportGroups(day, true);
            transaction.commit();
        }
        setCurrentlyEditingShootDay(nullptr);
        refreshShootDays();
        lstShootDays->selectionModel()->clearSelection();
        if (shootDays_.isEmpty() && document_)
            document_->refreshSceneWindowsForLocationChanges();
    });
}

void ShootDaysViewController::deleteStripBoardDayAdjustReportGroups(const std::shared_ptr<StripBoardDay> &day,
                                                                    bool adjustReportGroups)
{
    Transaction transaction(production_->database());
    const QString group = Record::newUUID();
    const QString dayUUID = day->stripBoardDayUUID();

    RecordList<EighthsChanged> changes;
    production_->retainEighthsChangedForStripBoardDayUUID(changes, dayUUID);
    for (const auto &change : std::as_const(changes)) {
        change->setStripBoardDayUUID(QString());
        change->save();
    }
    production_->releaseEighthsChangedAlsoDeleting(changes, false);

    RecordList<SceneCredited> credits;
    production_->retainSceneCreditedsForStripBoardDayUUID(credits, dayUUID);
    QStringList creditedScenes;
    for (const auto &credit : std::as_const(credits)) {
        if (!creditedScenes.contains(credit->sceneUUID()))
            creditedScenes << credit->sceneUUID();
        credit->deleteFromDatabaseWithGroupUUID(group);
    }
    production_->releaseSceneCreditedsAlsoDeleting(credits, true);
    production_->deleteStripBoardDayNotesForStripBoardDayUUIDWithDeleteGroupUUID(dayUUID, group);

    const qint64 number = day->accountingDayNumber();
    const qint64 oldGroup = day->reportGroupNumber();
    day->setAccountingDayNumber(0);
    day->setReportGroupNumber(0);
    day->setLunchDuration(0);
    day->setDinnerDuration(0);
    day->setTitle(QString());
    day->setCrewCallTime(QString());
    day->setSecondCallTime(QString());
    day->setShootCallTime(QString());
    day->setFirstShotTime(QString());
    day->setTimeInLunch(QString());
    day->setTimeOutLunch(QString());
    day->setFirstShotAfterLunchTime(QString());
    day->setTimeInDinner(QString());
    day->setTimeOutDinner(QString());
    day->setFirstShotAfterDinnerTime(QString());
    day->setCameraWrapTime(QString());
    day->setSoundWrapTime(QString());
    day->setScriptWrapTime(QString());
    day->setWeatherNotes(QString());
    day->save();
    if (number > 0)
        renumberBlock(*production_, day->stripBoardUUID());

    // The scenes' totals and fully-credited day lose the deleted credits.
    for (const QString &sceneUUID : std::as_const(creditedScenes))
        production_->updateCreditTotalsForScene(production_->getSceneForUUID(sceneUUID));

    if (adjustReportGroups) {
        // Close the gap the day leaves in the report groups when its group is now empty.
        RecordList<StripBoardDay> all;
        production_->retainAllAccountingStripBoardDays(all);
        const bool groupInUse = std::any_of(
            all.begin(), all.end(), [&](const auto &d) { return d->reportGroupNumber() == oldGroup; });
        if (!groupInUse) {
            for (const auto &other : std::as_const(all)) {
                if (other->reportGroupNumber() > oldGroup) {
                    other->setReportGroupNumber(other->reportGroupNumber() - 1);
                    other->save();
                }
            }
        }
        production_->releaseStripBoardDaysAlsoDeleting(all, false);
    }
    transaction.commit();
}

void ShootDaysViewController::moveCurrentDayToGroupBy(qint64 by)
{
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    Alerts::guarded(where.arg(by < 0 ? QStringLiteral("shootDayUp:") : QStringLiteral("shootDayDown:")), [&] {
        day->setReportGroupNumber(std::max<qint64>(day->reportGroupNumber() + by, 0));
        day->save();
        skipIt_ = true;
        refreshShootDaysListForGroupOrderChange();
        selectRow(dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID()));
        lastSelectedShootDayRow_ = dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID());
        skipIt_ = false;
        configureShootDayButtons();
        cmdShootDayUp->setVisible(day->reportGroupNumber() >= 2);
        cmdShootDayDown->setVisible(true);
    });
}

void ShootDaysViewController::shootDayUp(QObject *)
{
    moveCurrentDayToGroupBy(-1);
}

void ShootDaysViewController::shootDayDown(QObject *)
{
    moveCurrentDayToGroupBy(1);
}

// ---- clip drops ----

void ShootDaysViewController::shootDayCellAcceptedShotCompleteClipForShootDay(
    ShootDayCellView *, const QString &, const std::shared_ptr<StripBoardDay> &)
{
    // The loaded day's slate clips arrive with the day log; until then no slate row can be dragged.
}

void ShootDaysViewController::shootDayCellAcceptedWildTrackCompleteClipForShootDay(
    ShootDayCellView *, const QString &, const std::shared_ptr<StripBoardDay> &)
{
    // A wild track dropped on a day moves nothing.
}

void ShootDaysViewController::windowWillClose()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    currentlyEditingShootDay_.reset();
    cleanHouseDays();
    cleanHouseForShootDay();
    if (sceneNotesViewController_)
        sceneNotesViewController_->cleanHouse();
}

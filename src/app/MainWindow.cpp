/*
 * Builds the widgets of the document's window in the constructor, row by row: title and episode,
 * sharing status and timecode, searches, scene lists with statistics, and scene buttons. Three
 * helpers make the recurring tool buttons, tables and coloured boxes. The constructor loads no
 * records and connects no signals; it keeps the widgets in members and gives them object names so
 * that other code can fill and drive them. Several widgets start hidden but already have their
 * place in the layout. Qt's parent links own the widgets.
 */
#include "app/MainWindow.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Only the tip is translated here. A caller passes a symbol such as "+" as it stands and
// translates a word such as "Revise" before the call.
QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(localized(tip));
    button->setAutoRaise(false);
    return button;
}

QTableView *sceneTable(QWidget *parent, const QString &name)
{
    auto *table = new QTableView(parent);
    table->setObjectName(name);
    // A click on any cell selects its whole row, and one row at most, so the selection stands for
    // a single scene.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A small framed box with one caption, shown while changes wait to be shared.
QFrame *statusBox(QWidget *parent, const QString &name, const QString &caption, const QColor &color)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::StyledPanel);
    // Without this a plain frame would not paint the Window colour of its palette, and the colour
    // set below would not show.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, color);
    box->setPalette(palette);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(new QLabel(localized(caption), box));
    box->hide();
    return box;
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Document"));
    resize(1280, 760);
    setAutoFillBackground(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);

    // Title row: the production title with its lock, and the episode controls of a series.
    auto *titleRow = new QHBoxLayout;
    tfTitle = new QLineEdit(this);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    QFont titleFont = tfTitle->font();
    // The title is scaled from the widget's own font, so it follows the platform's default: 13
    // points become 20.8.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    tfTitle->setFont(titleFont);
    tfTitle->setFrame(false);
    // Without a frame and closed to typing, the field looks like a label until it is made
    // editable.
    tfTitle->setReadOnly(true);
    imgTitleLock = new QLabel(this);
    imgTitleLock->setObjectName(QStringLiteral("imgTitleLock"));
    // The label has neither text nor picture yet; the fixed size holds its place, so the title
    // field keeps its width when the label is filled.
    imgTitleLock->setFixedSize(24, 24);
    imgTitleLock->setAlignment(Qt::AlignCenter);
    cmdUnlockTitle = toolButton(this, QStringLiteral("cmdUnlockTitle"), QStringLiteral("Unlock"),
                                QStringLiteral("Unlock the production title"));
    titleRow->addWidget(tfTitle, 1);
    titleRow->addWidget(imgTitleLock);
    titleRow->addWidget(cmdUnlockTitle);
    titleRow->addSpacing(24);
    lblEpisode = new QLabel(localized(QStringLiteral("Episode:")), this);
    lblEpisode->setObjectName(QStringLiteral("lblEpisode"));
    cmbEpisode = new QComboBox(this);
    cmbEpisode->setObjectName(QStringLiteral("cmbEpisode"));
    cmbEpisode->setMinimumWidth(220);
    // The box has a line edit only once it is editable, so this must come before the completer and
    // disconnect calls below, which work on that line edit.
    cmbEpisode->setEditable(true);
    cmbEpisode->setInsertPolicy(QComboBox::NoInsert);
    // A number typed here renames the selected episode (the document asks first); it never picks another
    // episode by itself: no completion, and the combo box's own handling of Return and of the end of editing
    // (which would select the episode whose number was typed) is left out.
    cmbEpisode->setCompleter(nullptr);
    // A null slot matches every slot of the combo box for this signal. Connections from the line
    // edit to other receivers are not touched.
    QObject::disconnect(cmbEpisode->lineEdit(), SIGNAL(returnPressed()), cmbEpisode, nullptr);
    QObject::disconnect(cmbEpisode->lineEdit(), SIGNAL(editingFinished()), cmbEpisode, nullptr);
    cmdAddEpisode = toolButton(this, QStringLiteral("cmdAddEpisode"), QStringLiteral("+"),
                               QStringLiteral("Add an episode"));
    cmdDeleteEpisode = toolButton(this, QStringLiteral("cmdDeleteEpisode"), QStringLiteral("−"),
                                  QStringLiteral("Delete the selected episode"));
    titleRow->addWidget(lblEpisode);
    titleRow->addWidget(cmbEpisode);
    titleRow->addWidget(cmdAddEpisode);
    titleRow->addWidget(cmdDeleteEpisode);
    root->addLayout(titleRow);

    // Status row: data sharing on the left, the timecode clock on the right.
    auto *statusRow = new QHBoxLayout;
    bxChangesToUpload = statusBox(this, QStringLiteral("bxChangesToUpload"),
                                  QStringLiteral("Changes to upload"), namedColor(korvaneYellow));
    bxChangesToDownload = statusBox(this, QStringLiteral("bxChangesToDownload"),
                                    QStringLiteral("Changes to download"), namedColor(korvaneGreen));
    cmdPublish = new QPushButton(localized(QStringLiteral("Publish")), this);
    cmdPublish->setObjectName(QStringLiteral("cmdPublish"));
    actProgress = new QProgressBar(this);
    actProgress->setObjectName(QStringLiteral("actProgress"));
    // A range from 0 to 0 turns the bar into a busy indicator, which moves without showing a
    // percentage.
    actProgress->setRange(0, 0);
    actProgress->setFixedWidth(80);
    actProgress->hide();
    lblBackingUp = new QLabel(localized(QStringLiteral("Backing up...")), this);
    lblBackingUp->setObjectName(QStringLiteral("lblBackingUp"));
    lblBackingUp->hide();
    lblPublished = new QLabel(this);
    lblPublished->setObjectName(QStringLiteral("lblPublished"));
    lblPublished->hide();
    lblTimecode = new QLabel(this);
    lblTimecode->setObjectName(QStringLiteral("lblTimecode"));
    // The label must fill its background for the dark Window colour to show. A later call of
    // setLabelText changes only the text colour, so this background stays.
    lblTimecode->setAutoFillBackground(true);
    lblTimecode->setMargin(4);
    QPalette timecodePalette = lblTimecode->palette();
    timecodePalette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    lblTimecode->setPalette(timecodePalette);
    statusRow->addWidget(cmdPublish);
    statusRow->addWidget(bxChangesToUpload);
    statusRow->addWidget(bxChangesToDownload);
    statusRow->addWidget(actProgress);
    statusRow->addWidget(lblBackingUp);
    statusRow->addWidget(lblPublished);
    // The stretch takes up the spare width and keeps the timecode at the right edge, whichever of
    // the hidden status widgets are shown.
    statusRow->addStretch(1);
    statusRow->addWidget(new QLabel(localized(QStringLiteral("Timecode:")), this));
    statusRow->addWidget(lblTimecode);
    root->addLayout(statusRow);

    // The searches.
    auto *searchRow = new QHBoxLayout;
    tfSearchScenes = new QLineEdit(this);
    tfSearchScenes->setObjectName(QStringLiteral("tfSearchScenes"));
    tfSearchScenes->setPlaceholderText(localized(QStringLiteral("Search Scenes")));
    tfSearchScenes->setClearButtonEnabled(true);
    tfSearchScript = new QLineEdit(this);
    tfSearchScript->setObjectName(QStringLiteral("tfSearchScript"));
    tfSearchScript->setPlaceholderText(localized(QStringLiteral("Search Script")));
    tfSearchScript->setClearButtonEnabled(true);
    // Equal stretch factors share the row evenly between the two searches.
    searchRow->addWidget(tfSearchScenes, 1);
    searchRow->addWidget(tfSearchScript, 1);
    root->addLayout(searchRow);

    // The scene lists, with the statistics panel beside them.
    auto *listsRow = new QHBoxLayout;
    tbScenes = new QTabWidget(this);
    tbScenes->setObjectName(QStringLiteral("tbScenes"));
    auto *currentPage = new QWidget(tbScenes);
    auto *currentLayout = new QHBoxLayout(currentPage);
    currentLayout->setContentsMargins(0, 0, 0, 0);
    currentLayout->setSpacing(0);
    tvScenesCurrentScenes = sceneTable(currentPage, QStringLiteral("tvScenesCurrentScenes"));
    // Two tables stand side by side on this page: this one keeps a fixed width and the details
    // table takes the rest. The vertical scroll bar is switched off below so that it neither
    // narrows this column nor stands between the two tables.
    tvScenesCurrentScenes->setFixedWidth(90);
    tvScenesCurrentScenes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvDetails = sceneTable(currentPage, QStringLiteral("tvDetails"));
    auto *numbersColumn = new QVBoxLayout;
    numbersColumn->setContentsMargins(0, 0, 0, 0);
    numbersColumn->setSpacing(0);
    numbersColumn->addWidget(tvScenesCurrentScenes);
    vScenesFoot = new QWidget(currentPage);
    vScenesFoot->setObjectName(QStringLiteral("vScenesFoot"));
    // While hidden, the foot takes no room in the layout and the table above it fills the whole
    // column.
    vScenesFoot->hide();
    numbersColumn->addWidget(vScenesFoot);
    currentLayout->addLayout(numbersColumn);
    currentLayout->addWidget(tvDetails, 1);
    // These are second names for the same two widgets, since a QTableView is itself a scroll area.
    // They must not be laid out or deleted as separate objects.
    scrScenes = tvScenesCurrentScenes;
    scrDetails = tvDetails;
    tvScenesPrevious = sceneTable(tbScenes, QStringLiteral("tvScenesPrevious"));
    tvScenesWishList = sceneTable(tbScenes, QStringLiteral("tvScenesWishList"));
    // The tab items' identifiers.
    currentPage->setProperty("tabIdentifier", QStringLiteral("CurrentVersions"));
    // The identifier is kept apart from the translated caption, so a tab can be recognised in any
    // language and position. Here the table is itself the tab's page, while for the current scenes
    // the property sits on the page that holds both tables.
    tvScenesPrevious->setProperty("tabIdentifier", QStringLiteral("PreviousVersions"));
    tvScenesWishList->setProperty("tabIdentifier", QStringLiteral("WishList"));
    tbScenes->addTab(currentPage, localized(QStringLiteral("Current Scenes")));
    tbScenes->addTab(tvScenesPrevious, localized(QStringLiteral("Previous Scenes")));
    tbScenes->addTab(tvScenesWishList, localized(QStringLiteral("Wish List")));
    listsRow->addWidget(tbScenes, 1);

    auto *statistics = new QFrame(this);
    statistics->setObjectName(QStringLiteral("bxStatistics"));
    statistics->setFrameShape(QFrame::StyledPanel);
    statistics->setFixedWidth(230);
    auto *statisticsLayout = new QVBoxLayout(statistics);
    // This is a tab bar alone, without pages: index 0 stands for the episode and index 1 for the
    // series, and both share the one set of fields below.
    segTotals = new QTabBar(statistics);
    segTotals->setObjectName(QStringLiteral("segTotals"));
    segTotals->addTab(localized(QStringLiteral("Episode")));
    segTotals->addTab(localized(QStringLiteral("Series")));
    segTotals->setExpanding(true);
    statisticsLayout->addWidget(segTotals);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Rows appear in the order of the calls below. The field and its caption get the statistics
    // frame as parent, the same widget whose layout receives the form.
    auto field = [statistics, form](const QString &name, const QString &label) {
        auto *edit = new QLineEdit(statistics);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setAutoFillBackground(true);
        auto *caption = new QLabel(localized(label), statistics);
        // The first two characters of the name are replaced, so "tfScenes" gives its caption the
        // name "lblScenes". A name passed in therefore needs a prefix of two characters.
        caption->setObjectName(QStringLiteral("lbl") + name.mid(2));
        form->addRow(caption, edit);
        return edit;
    };
    tfScenes = field(QStringLiteral("tfScenes"), QStringLiteral("Scenes:"));
    tfCredited = field(QStringLiteral("tfCredited"), QStringLiteral("Credited:"));
    tfRemaining = field(QStringLiteral("tfRemaining"), QStringLiteral("Remaining:"));
    tfScriptedEighths = field(QStringLiteral("tfScriptedEighths"), QStringLiteral("Scripted 1/8s:"));
    tfScriptedPages = field(QStringLiteral("tfScriptedPages"), QStringLiteral("Scripted Pages:"));
    tfEighthsCredited = field(QStringLiteral("tfEighthsCredited"), QStringLiteral("1/8s Credited:"));
    tfPagesCredited = field(QStringLiteral("tfPagesCredited"), QStringLiteral("Pages Credited:"));
    tfRemainingEighths = field(QStringLiteral("tfRemainingEighths"), QStringLiteral("Remaining 1/8s:"));
    tfRemainingPages = field(QStringLiteral("tfRemainingPages"), QStringLiteral("Remaining Pages:"));
    tfERT = field(QStringLiteral("tfERT"), QStringLiteral("ERT:"));
    tfART = field(QStringLiteral("tfART"), QStringLiteral("ART:"));
    tfVariance = field(QStringLiteral("tfVariance"), QStringLiteral("Variance:"));
    tfRatio = field(QStringLiteral("tfRatio"), QStringLiteral("Ratio:"));
    tfProjected = field(QStringLiteral("tfProjected"), QStringLiteral("Projected:"));
    statisticsLayout->addLayout(form);
    statisticsLayout->addStretch(1);
    listsRow->addWidget(statistics);
    // Only this row is added to the window's layout with a stretch factor, so extra height goes to
    // the lists and not to the rows of fields and buttons.
    root->addLayout(listsRow, 1);

    // The scene buttons.
    auto *buttonRow = new QHBoxLayout;
    cmdScripts = new QPushButton(localized(QStringLiteral("Scripts")), this);
    cmdScripts->setObjectName(QStringLiteral("cmdScripts"));
    cmdSceneAdd =
        toolButton(this, QStringLiteral("cmdSceneAdd"), QStringLiteral("+"), QStringLiteral("Add a scene"));
    cmdSceneDelete = toolButton(this, QStringLiteral("cmdSceneDelete"), QStringLiteral("−"),
                                QStringLiteral("Delete the selected scene"));
    cmdSceneRevise = toolButton(this, QStringLiteral("cmdSceneRevise"), localized(QStringLiteral("Revise")),
                                QStringLiteral("Revise the selected scene"));
    cmdSceneUp = toolButton(this, QStringLiteral("cmdSceneUp"), QStringLiteral("▲"),
                            QStringLiteral("Move the selected scene up"));
    cmdSceneDown = toolButton(this, QStringLiteral("cmdSceneDown"), QStringLiteral("▼"),
                              QStringLiteral("Move the selected scene down"));
    cmdWishDelete = toolButton(this, QStringLiteral("cmdWishDelete"), QStringLiteral("−"),
                               QStringLiteral("Delete the selected wish-list scene"));
    // The wish-list buttons and the one that makes a version current start hidden. That suits the
    // tab open at the start, which is Current Scenes, because Qt selects the first tab added.
    cmdWishDelete->hide();
    cmdWishAdd = toolButton(this, QStringLiteral("cmdWishAdd"), QStringLiteral("+"),
                            QStringLiteral("Add a wish-list scene"));
    cmdWishAdd->hide();
    cmdAddPlaceholder =
        toolButton(this, QStringLiteral("cmdAddPlaceholder"), localized(QStringLiteral("Placeholder")),
                   QStringLiteral("Add a placeholder scene"));
    cmdMakeCurrent =
        toolButton(this, QStringLiteral("cmdMakeCurrent"), localized(QStringLiteral("Make Current")),
                   QStringLiteral("Make the selected version current"));
    cmdMakeCurrent->hide();
    buttonRow->addWidget(cmdScripts);
    buttonRow->addSpacing(12);
    // The list gives the order from left to right. Hidden buttons are laid out too but take no
    // room, so showing one later puts it in its place without rebuilding the row.
    for (QToolButton *button : {cmdSceneAdd, cmdAddPlaceholder, cmdSceneDelete, cmdSceneRevise, cmdSceneUp,
                                cmdSceneDown, cmdWishAdd, cmdWishDelete, cmdMakeCurrent})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    root->addLayout(buttonRow);
}

void MainWindow::setLabelText(QLabel *label, const QString &text, const QColor &color)
{
    label->setText(text);
    // The label's palette is copied, changed in one role and set again, so its other colours are
    // kept.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

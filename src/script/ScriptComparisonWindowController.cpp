/*
 * Shows a scene's script beside its previous version and steps through a list of scenes. scenes_
 * holds the UUIDs to step through and currentSceneUUID_ the one on show. prev and next go through
 * step, which changes that UUID and has refreshView rebuild both panes and the buttons. Each pane
 * is a SceneScriptViewController whose view sits in a scroll area, so the views must be taken out
 * before their controllers are destroyed.
 */
#include "script/ScriptComparisonWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripScene.h"
#include "script/WindowBackground.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The starting scene should be one of `scenes`. If it is not, it is still looked up and shown, but
// configureButtons hides both buttons.
ScriptComparisonWindowController::ScriptComparisonWindowController(const QString &windowNibName,
                                                                   std::shared_ptr<Production> production,
                                                                   const QStringList &scenes,
                                                                   const QString &startWithSceneUUID)
    : WindowController(windowNibName), scenes_(scenes), production_(std::move(production)),
      currentSceneUUID_(startWithSceneUUID)
{
}

// A QScrollArea deletes the widget it holds; takeWidget gives up that ownership, so a view is not
// deleted a second time along with the window. The areas are checked first because they are made
// in loadWindow, which may not have run.
ScriptComparisonWindowController::~ScriptComparisonWindowController()
{
    // The panes' views go with their controllers, before the window does.
    if (scrCurrentVersion)
        scrCurrentVersion->takeWidget();
    if (scrPreviousVersion)
        scrPreviousVersion->takeWidget();
}

QWidget *ScriptComparisonWindowController::loadWindow()
{
    dialog_ = new QDialog;
    dialog_->setObjectName(QStringLiteral("ScriptComparisonWindowController"));
    auto *layout = new QVBoxLayout(dialog_);
    auto *top = new QHBoxLayout;
    cmdPrevious = new QPushButton(QStringLiteral("<"));
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext = new QPushButton(QStringLiteral(">"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    lblScene = new QLabel;
    lblScene->setObjectName(QStringLiteral("lblScene"));
    QFont bold = lblScene->font();
    bold.setBold(true);
    lblScene->setFont(bold);
    top->addWidget(cmdPrevious);
    top->addWidget(lblScene, 1);
    top->addWidget(cmdNext);
    layout->addLayout(top);
    lblHasMultipleStrips = new QLabel(QStringLiteral("This scene is on more than one strip."));
    lblHasMultipleStrips->setObjectName(QStringLiteral("lblHasMultipleStrips"));
    lblHasMultipleStrips->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(lblHasMultipleStrips);

    auto *panes = new QGridLayout;
    lblCurrentVersion = new QLabel(QStringLiteral("Current Version"));
    lblPreviousVersion = new QLabel(QStringLiteral("Previous Version"));
    scrCurrentVersion = new QScrollArea;
    scrCurrentVersion->setObjectName(QStringLiteral("scrCurrentVersion"));
    scrPreviousVersion = new QScrollArea;
    scrPreviousVersion->setObjectName(QStringLiteral("scrPreviousVersion"));
    for (QScrollArea *area : {scrCurrentVersion, scrPreviousVersion}) {
        // The view keeps its own size and the area scrolls over it, instead of stretching it to
        // fit.
        area->setWidgetResizable(false);
        area->setBackgroundRole(QPalette::Base);
        area->setMinimumWidth(SceneScriptViewController::kBarWidth + 24);
    }
    panes->addWidget(lblCurrentVersion, 0, 0);
    panes->addWidget(lblPreviousVersion, 0, 1);
    panes->addWidget(scrCurrentVersion, 1, 0);
    panes->addWidget(scrPreviousVersion, 1, 1);
    layout->addLayout(panes, 1);

    connect(cmdPrevious, &QPushButton::clicked, this, [this] { prev(cmdPrevious); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { next(cmdNext); });
    // Each pane gets 16 pixels more than its minimum of kBarWidth + 24, which leaves some room for
    // margins and spacing.
    dialog_->resize(2 * (SceneScriptViewController::kBarWidth + 40), 680);
    return dialog_;
}

void ScriptComparisonWindowController::windowDidLoad()
{
    QWidget *w = window();
    paintWindowBackground(w, namedColor(windowColor));
    w->setWindowTitle(
        QStringLiteral("%1 - Script Changes").arg(production_ ? production_->title() : QString()));
    guarded(QStringLiteral("windowDidLoad"), [&] { refreshView(); });
}

// Rebuilds the whole window from currentSceneUUID_. The order matters: the old views leave the
// scroll areas first, then their controllers go, and the new ones are made last.
void ScriptComparisonWindowController::refreshView()
{
    window();
    // The panes are made anew each time.
    scrCurrentVersion->takeWidget();
    scrPreviousVersion->takeWidget();
    current_.reset();
    previous_.reset();

    const auto scene = production_->getSceneForUUID(currentSceneUUID_);
    // When the production does not find the scene, both panes stay empty. The buttons are still
    // set from the list, so one can step on to a neighbouring scene.
    if (!scene) {
        lblScene->clear();
        lblHasMultipleStrips->hide();
        configureButtons();
        return;
    }
    RecordList<StripScene> strips;
    production_->retainStripScenesForSceneUUID(strips, scene->sceneUUID());
    lblHasMultipleStrips->setVisible(strips.size() >= 2);
    // The strips are needed just for their count, so the list is given back as soon as it has been
    // read.
    production_->releaseStripScenesAlsoDeleting(strips, false);
    lblScene->setText(scene->sceneNumberWithHeading());

    const auto previous =
        production_->previousVersionOfSceneThisScriptRevisionUUID(scene, scene->scriptRevisionUUID());
    current_ = std::make_unique<SceneScriptViewController>(QStringLiteral("SceneScriptViewController"));
    current_->setProduction(production_);
    // `previous` may be null, when the scene has no earlier version. The current pane then has
    // nothing to compare with.
    current_->setCompareWithScene(previous);
    current_->setAllowHighlighting(false);
    current_->setScenes(RecordList<Scene>{scene});
    // The two panes compare with each other: the current one against `previous`, this one against
    // `scene`. Without an earlier version no controller is made and the right pane stays empty.
    if (previous) {
        previous_ = std::make_unique<SceneScriptViewController>(QStringLiteral("SceneScriptViewController"));
        previous_->setProduction(production_);
        previous_->setCompareWithScene(scene);
        previous_->setAllowHighlighting(false);
        previous_->setScenes(RecordList<Scene>{previous});
        scrPreviousVersion->setWidget(previous_->view());
    }
    scrCurrentVersion->setWidget(current_->view());
    configureButtons();
}

void ScriptComparisonWindowController::configureButtons()
{
    cmdPrevious->hide();
    cmdNext->hide();
    if (scenes_.size() == 1)
        return;
    // In a list of three, the first scene shows just the next button, the second both and the
    // third just the previous one. For a UUID that is not in the list indexOf gives -1, and both
    // stay hidden.
    const qsizetype at = scenes_.indexOf(currentSceneUUID_);
    cmdPrevious->setVisible(at > 0);
    cmdNext->setVisible(at >= 0 && at < scenes_.size() - 1);
}

// The position is not stored but looked up from the UUID, so a UUID should stand in scenes_ once.
// Stepping past either end changes nothing: from index 0, a step of -1 gives -1 and returns before
// the current scene is touched.
void ScriptComparisonWindowController::step(int by)
{
    const qsizetype at = scenes_.indexOf(currentSceneUUID_) + by;
    if (at < 0 || at >= scenes_.size())
        return;
    currentSceneUUID_ = scenes_.at(at);
    guarded(QStringLiteral("refreshView"), [&] { refreshView(); });
}

void ScriptComparisonWindowController::prev(QObject *)
{
    step(-1);
}

void ScriptComparisonWindowController::next(QObject *)
{
    step(1);
}

int ScriptComparisonWindowController::runModal()
{
    // Loading comes first because it creates dialog_, and windowDidLoad sets the title that is
    // read below.
    window();
    ModalRequest request;
    request.name = QStringLiteral("ScriptComparisonWindowController");
    request.title = dialog_->windowTitle();
    return ModalRunner::current().runModal(dialog_, request);
}

bool ScriptComparisonWindowController::windowShouldClose()
{
    // The close button ends the modal run; the opener closes the window.
    if (dialog_ && dialog_->isVisible()) {
        // done hides the dialog, so this branch is taken while the modal run is on. When the
        // opener asks again afterwards, the dialog is no longer visible and the close is allowed.
        dialog_->done(0);
        return false;
    }
    return true;
}

// The scene window's notes tabs and owe tab: one notes view moves into the note tab selected, a second one
// serves the owe notes, and both read and mark the scene's script through the script view.

#include "scenes/SceneWindowController.h"

#include "app/Document.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripScriptPart.h"
#include "scenes/SceneScriptViewController.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QLayout>
#include <QTabWidget>

namespace {
// The scene window's script as the notes views see it: the marked text of the current script view (the view
// is made anew at each refresh, so it is looked up each time).
class NotesScriptView : public SceneNotesScriptView {
public:
    explicit NotesScriptView(SceneWindowController *window) : window_(window) {}

    QList<SelectedScriptPart> &selectedScriptParts() override
    {
        selected_.clear();
        if (SceneScriptViewController *view = window_->sceneScriptViewController())
            for (const auto &entry : view->selectedScriptParts())
                selected_.append({entry, entry->scriptPartSelections});
        return selected_;
    }
    void highlightForEntityUUID(const QString &uuid) override
    {
        if (SceneScriptViewController *view = window_->sceneScriptViewController())
            view->highlightForEntityUUID(uuid);
    }
    void clearScriptHighlights() override { window_->clearScriptSelections(nullptr); }

private:
    SceneWindowController *window_;
    QList<SelectedScriptPart> selected_;
};

void host(QWidget *view, QWidget *page)
{
    if (view->parentWidget() != page) {
        view->setParent(page);
        page->layout()->addWidget(view);
    }
    view->show();
}

void takeOut(ViewController *controller)
{
    if (controller && controller->isViewLoaded() && controller->view()->parentWidget()) {
        QWidget *view = controller->view();
        view->parentWidget()->layout()->removeWidget(view);
        view->hide();
        view->setParent(nullptr);
    }
}
} // namespace

QString SceneWindowController::identifierOfTab(QTabWidget *tabs, int index)
{
    QWidget *page = tabs ? tabs->widget(index) : nullptr;
    return page ? page->property("identifier").toString() : QString();
}

void SceneWindowController::setCurrentNotesTab(const QString &identifier)
{
    takeOut(sceneNotesViewController_);
    if (closed_ || !scene_)
        return;
    QWidget *page = nullptr;
    for (int i = 0; i < tbNotesTabs->count(); ++i)
        if (identifierOfTab(tbNotesTabs, i) == identifier)
            page = tbNotesTabs->widget(i);
    const qint64 type = page ? page->property("sceneNoteType").toLongLong() : 0;
    if (type < 1 || type > 7)
        return;
    if (!notesScriptView_)
        notesScriptView_ = std::make_unique<NotesScriptView>(this);
    if (!sceneNotesViewController_)
        sceneNotesViewController_ = new SceneNotesViewController(document_->currentProduction(), this);
    sceneNotesViewController_->setScene(scene_);
    sceneNotesViewController_->setSceneScriptViewController(notesScriptView_.get());
    host(sceneNotesViewController_->view(), page);
    sceneNotesViewController_->setSceneNoteType(type);
}

void SceneWindowController::setCurrentBreakdownTab(const QString &identifier)
{
    takeOut(oweNotesViewController_);
    if (!closed_ && scene_ && identifier == QLatin1String("shotsTab"))
        reloadShotsOfKind(1);
    if (!closed_ && scene_ && identifier == QLatin1String("wildTracksTab"))
        reloadShotsOfKind(2);
    if (closed_ || !scene_ || identifier != QLatin1String("oweTab"))
        return;
    QWidget *page = nullptr;
    for (int i = 0; i < tbBreakdownTabs->count(); ++i)
        if (identifierOfTab(tbBreakdownTabs, i) == identifier)
            page = tbBreakdownTabs->widget(i);
    if (!page)
        return;
    if (!notesScriptView_)
        notesScriptView_ = std::make_unique<NotesScriptView>(this);
    if (!oweNotesViewController_)
        oweNotesViewController_ = new SceneNotesViewController(document_->currentProduction(), this);
    oweNotesViewController_->setDelegate(this);
    oweNotesViewController_->setScene(scene_);
    oweNotesViewController_->setSceneScriptViewController(notesScriptView_.get());
    host(oweNotesViewController_->view(), page);
    oweNotesViewController_->setSceneNoteType(8);
}

void SceneWindowController::oweShotsChanged(QObject *)
{
    makeFirstResponder();
    const bool owe = !scene_->oweInsertsFlag();
    runStoring(QStringLiteral("oweShotsChanged:"), [&] {
        scene_->setOweInsertsFlag(owe);
        scene_->save();
    });
    chkOweInserts->setChecked(scene_->oweInsertsFlag());
    if (owe)
        for (int i = 0; i < tbBreakdownTabs->count(); ++i)
            if (identifierOfTab(tbBreakdownTabs, i) == QLatin1String("oweTab"))
                tbBreakdownTabs->setCurrentIndex(i);
}

void SceneWindowController::sceneNotesViewAddedOweNotes(SceneNotesViewController *)
{
    Alerts::guarded(QStringLiteral("Scene Window, sceneNotesViewAddedOweNotes:"), [this] {
        if (!scene_)
            return;
        scene_->setOweInsertsFlag(true);
        scene_->save();
        chkOweInserts->setChecked(true);
    });
}

void SceneWindowController::sceneNotesViewDeletedLastOweNote(SceneNotesViewController *)
{
    Alerts::guarded(QStringLiteral("Scene Window, sceneNotesViewDeletedLastOweNote:"), [this] {
        if (!scene_)
            return;
        scene_->setOweInsertsFlag(false);
        scene_->save();
        chkOweInserts->setChecked(false);
    });
}

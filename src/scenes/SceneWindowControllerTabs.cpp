// The scene window's notes tabs and owe tab: one notes view moves into the note tab selected, a second one
// serves the owe notes, and both read and mark the scene's script through the script view.

#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "takes/AttachmentsViewController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QCheckBox>
#include <QLayout>
#include <QTabWidget>

namespace {
// The scene window's script as the notes views see it: the marked text of the current script view (the view
// is made anew at each refresh, so it is looked up each time).
class NotesScriptView : public SceneNotesScriptView {
public:
    // The window is borrowed, not owned. It holds this object in notesScriptView_ and passes
    // itself in.
    explicit NotesScriptView(SceneWindowController *window) : window_(window) {}

    // The list is rebuilt at each call and returned by reference to the member, so a later call
    // overwrites what an earlier caller still holds. Without a script view the list comes back
    // empty.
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

// Puts a view on a tab page, moving it only when it has another parent, so a repeated call adds
// nothing twice to the layout. The page must already have a layout. The show() is needed because
// QWidget::setParent hides the widget it moves.
void host(QWidget *view, QWidget *page)
{
    if (view->parentWidget() != page) {
        view->setParent(page);
        page->layout()->addWidget(view);
    }
    view->show();
}

// Detaches a controller's view from its page so that host() can put it on another one later. The
// isViewLoaded() test comes before view(), so a controller that has not been shown yet does not
// build its view just to be taken out.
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

namespace {
QWidget *tabPage(QTabWidget *tabs, const QString &identifier)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (SceneWindowController::identifierOfTab(tabs, i) == identifier)
            return tabs->widget(i);
    return nullptr;
}
} // namespace

// Tabs are told apart by the "identifier" property of their page, not by index or title. A null
// tab widget, an index out of range or a page without the property gives an empty string.
QString SceneWindowController::identifierOfTab(QTabWidget *tabs, int index)
{
    QWidget *page = tabs ? tabs->widget(index) : nullptr;
    return page ? page->property("identifier").toString() : QString();
}

// Both views are taken out before anything else is decided, so a closed window, a window without a
// scene or an unknown identifier leaves the page without a notes or attachments view.
void SceneWindowController::setCurrentNotesTab(const QString &identifier)
{
    takeOut(sceneNotesViewController_);
    takeOut(attachmentsViewController_);
    if (closed_ || !scene_)
        return;
    if (identifier == QLatin1String("attachmentsTab")) {
        // The attachments controller is made anew each time this tab is chosen, unlike the notes
        // controller below, which is made once and moved from page to page.
        addViewForAttachments();
        attachmentsViewController_->setScene(scene_);
        attachmentsViewController_->refreshAttachments();
        return;
    }
    QWidget *page = nullptr;
    for (int i = 0; i < tbNotesTabs->count(); ++i)
        if (identifierOfTab(tbNotesTabs, i) == identifier)
            page = tbNotesTabs->widget(i);
    // A missing page and a page without the property both read as 0 and fail the range test. The
    // notes tabs use types 1 to 7; type 8 belongs to the owe tab in setCurrentBreakdownTab().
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

// Works like setCurrentNotesTab(): take the hosted views out first, then fill the tab chosen. The
// owe tab has a notes controller of its own, so notes can be on screen in both tab groups at the
// same time.
void SceneWindowController::setCurrentBreakdownTab(const QString &identifier)
{
    takeOut(oweNotesViewController_);
    takeOut(departmentBreakdownViewController_);
    if (closed_ || !scene_) {
        // A closed window's breakdown hands its rows back.
        if (departmentBreakdownViewController_)
            departmentBreakdownViewController_->setScene(nullptr);
        return;
    }
    // The breakdown follows the scene shown while its tab is on screen; one out of sight catches up when it
    // comes into sight (showBreakdownWhenVisible).
    if (identifier == QLatin1String("breakdownTab"))
        showBreakdownWhenVisible();
    if (!closed_ && scene_ && identifier == QLatin1String("shotsTab"))
        reloadShotsOfKind(1);
    if (!closed_ && scene_ && identifier == QLatin1String("wildTracksTab"))
        reloadShotsOfKind(2);
    if (identifier != QLatin1String("oweTab"))
        return;
    QWidget *page = tabPage(tbBreakdownTabs, identifier);
    if (!page)
        return;
    if (!notesScriptView_)
        notesScriptView_ = std::make_unique<NotesScriptView>(this);
    if (!oweNotesViewController_)
        oweNotesViewController_ = new SceneNotesViewController(document_->currentProduction(), this);
    // The window is the delegate here, which is how sceneNotesViewAddedOweNotes() and
    // sceneNotesViewDeletedLastOweNote() come to keep the scene's flag and the check box in step
    // with the notes.
    oweNotesViewController_->setDelegate(this);
    oweNotesViewController_->setScene(scene_);
    oweNotesViewController_->setSceneScriptViewController(notesScriptView_.get());
    host(oweNotesViewController_->view(), page);
    oweNotesViewController_->setSceneNoteType(8);
}

void SceneWindowController::showBreakdownWhenVisible()
{
    // The page is visible when its tab is the current one and the window itself is on screen. In
    // any other case nothing is built or loaded, and the call can simply be repeated later.
    QWidget *page = tbBreakdownTabs ? tabPage(tbBreakdownTabs, QStringLiteral("breakdownTab")) : nullptr;
    if (closed_ || !scene_ || !document_ || !page || !page->isVisible())
        return;
    // Built at the first showing and kept from then on. Production and document are set once here,
    // while the script view is handed over at every call because it may have been replaced since.
    if (!departmentBreakdownViewController_) {
        departmentBreakdownViewController_ = new DepartmentBreakdownViewController(this);
        departmentBreakdownViewController_->setDelegate(this);
        departmentBreakdownViewController_->setProduction(document_->currentProduction());
        departmentBreakdownViewController_->setDocument(document_);
    }
    departmentBreakdownViewController_->setSceneScriptViewController(sceneScriptViewController_);
    // Setting the scene is skipped when the breakdown already shows it, so coming back to the tab
    // with the same scene does not set it a second time.
    if (departmentBreakdownViewController_->scene() != scene_)
        departmentBreakdownViewController_->setScene(scene_);
    host(departmentBreakdownViewController_->view(), page);
}

void SceneWindowController::oweShotsChanged(QObject *)
{
    makeFirstResponder();
    // The new value is the opposite of the stored flag, not the state of the check box. The box is
    // then set from the record, so it shows what the scene holds after the storing step.
    const bool owe = !scene_->oweInsertsFlag();
    runStoring(QStringLiteral("oweShotsChanged:"), [&] {
        scene_->setOweInsertsFlag(owe);
        scene_->save();
    });
    chkOweInserts->setChecked(scene_->oweInsertsFlag());
    // Turning the flag on also brings the owe tab forward. Turning it off leaves the tab selection
    // as it is.
    if (owe)
        for (int i = 0; i < tbBreakdownTabs->count(); ++i)
            if (identifierOfTab(tbBreakdownTabs, i) == QLatin1String("oweTab"))
                tbBreakdownTabs->setCurrentIndex(i);
}

void SceneWindowController::sceneNotesViewAddedOweNotes(SceneNotesViewController *)
{
    guarded(QStringLiteral("sceneNotesViewAddedOweNotes:"), [this] {
        if (!scene_)
            return;
        scene_->setOweInsertsFlag(true);
        scene_->save();
        chkOweInserts->setChecked(true);
    });
}

void SceneWindowController::sceneNotesViewDeletedLastOweNote(SceneNotesViewController *)
{
    guarded(QStringLiteral("sceneNotesViewDeletedLastOweNote:"), [this] {
        if (!scene_)
            return;
        scene_->setOweInsertsFlag(false);
        scene_->save();
        chkOweInserts->setChecked(false);
    });
}

void SceneWindowController::refreshBreakdown()
{
    // A breakdown that has not been built, or whose scene was taken away, has nothing to refresh.
    if (departmentBreakdownViewController_ && departmentBreakdownViewController_->scene())
        guarded(QStringLiteral("refreshView"), [this] { departmentBreakdownViewController_->refreshView(); });
}

void SceneWindowController::departmentBreakdownViewWantsToAddElementForStripDepartment(
    DepartmentBreakdownViewController *, const std::shared_ptr<StripDepartment> &stripDepartment)
{
    // A non-null addElementViewController_ means the sheet is still up, so a second request is
    // ignored until the closing callback below clears it.
    if (!scene_ || addElementViewController_)
        return;
    // Kept for as long as the sheet is open; both the cancel and the save handler reset it.
    addElementForStripDepartment_ = stripDepartment;
    // One element script part per selected range, in order.
    RecordList<ElementScriptPart> parts;
    if (sceneScriptViewController_)
        for (const auto &selected : sceneScriptViewController_->selectedScriptParts())
            for (const auto &selection : std::as_const(selected->scriptPartSelections)) {
                auto part = std::make_shared<ElementScriptPart>();
                part->setScriptPartUUID(selected->scriptPartUUID());
                part->setRangeLocation(selection->rangeLocation());
                part->setRangeLength(selection->rangeLength());
                part->setSelectedText(selection->selectedText());
                parts.append(part);
            }
    auto *sheet = new AddElementViewController(this);
    addElementViewController_ = sheet;
    sheet->setDelegate(this);
    sheet->setProduction(document_->currentProduction());
    sheet->setScene(scene_);
    sheet->setStripDepartment(stripDepartment);
    sheet->setElementScriptParts(parts);
    // The pointer is cleared only if it still names this sheet, so a late callback cannot drop a
    // newer one. deleteLater() puts the deletion off to the event loop, as the sheet may still be
    // running code that led here.
    sheet->presentAsSheet(window(), [this, sheet] {
        if (addElementViewController_ == sheet)
            addElementViewController_ = nullptr;
        sheet->deleteLater();
    });
}

void SceneWindowController::addElementViewDidCancel(AddElementViewController *sheet)
{
    sheet->endSheet();
    addElementForStripDepartment_.reset();
}

void SceneWindowController::addElementViewDidSave(AddElementViewController *sheet)
{
    sheet->endSheet();
    // The selected ranges were copied into the sheet's element script parts when it opened, so
    // they can be cleared now. The breakdown is refreshed afterwards to list the saved element.
    clearScriptSelections(nullptr);
    refreshBreakdown();
    addElementForStripDepartment_.reset();
}

void SceneWindowController::departmentBreakdownViewWantsToEditElement(
    DepartmentBreakdownViewController *view, const std::shared_ptr<StripDepartmentElement> &element)
{
    // The same one-sheet rule as for adding, kept through editElementViewController_.
    if (!scene_ || editElementViewController_)
        return;
    auto *sheet = new EditElementViewController(QStringLiteral("EditElementViewController"), this);
    editElementViewController_ = sheet;
    // The breakdown stores what the sheet saves.
    sheet->setDelegate(view);
    sheet->setProduction(document_->currentProduction());
    sheet->setScene(scene_);
    sheet->setStripDepartmentElement(element);
    sheet->presentAsSheet(window(), [this, sheet] {
        if (editElementViewController_ == sheet)
            editElementViewController_ = nullptr;
        sheet->deleteLater();
    });
}

void SceneWindowController::addViewForAttachments()
{
    // The old controller is deleted later and the pointer is replaced at once, so the rest of the
    // window works with the new one. If there is no attachments page, the controller still exists
    // but its view is hosted nowhere.
    if (attachmentsViewController_)
        attachmentsViewController_->deleteLater();
    attachmentsViewController_ =
        new AttachmentsViewController(QStringLiteral("AttachmentsViewController"), this);
    attachmentsViewController_->setProduction(document_->currentProduction());
    attachmentsViewController_->setDocument(document_);
    // The strip lists what the tab adds and deletes.
    connect(attachmentsViewController_, &AttachmentsViewController::attachmentsChanged, this,
            [this] { refreshAttachments(); });
    if (QWidget *page = tabPage(tbNotesTabs, QStringLiteral("attachmentsTab")))
        host(attachmentsViewController_->view(), page);
}

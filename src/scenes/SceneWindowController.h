#pragma once

#include "breakdown/AddElementViewController.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "lining/SceneScriptViewDelegate.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "scenes/SceneAddCharactersWindowController.h"
#include "shootdays/SceneNotesViewController.h"
#include "takes/AttachmentsViewController.h"
#include "ui/ProductionDocument.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Attachment;
class CharacterInScene;
class DayNight;
class Production;
struct Notification;
class Episode;
class IntExt;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTextEdit;
class Scene;
class SceneLocation;
class ScriptPart;
class Stopwatch;
class ScriptRevision;
class SceneScriptViewController;
class SceneShotsModel;
class CompleteClip;
class PrintInfo;
class ReportView;
class QTableView;
class QStandardItemModel;

// The window of one scene or wish-list scene: its heading, chronology and timing, its script, notes and tabs,
// and the commands that step through, omit, include and credit scenes. One window per scene: the openers look
// for an open window showing the same sceneUUID first.
class SceneWindowController : public WindowController,
                              public SceneScriptViewDelegate,
                              public SceneNotesViewDelegate,
                              public SceneAddCharactersWindowDelegate,
                              public DepartmentBreakdownViewDelegate,
                              public AddElementViewDelegate {
    Q_OBJECT
public:
    // initWithWindowNibName:isWishList:document:
    SceneWindowController(const QString &windowNibName, bool isWishList, ProductionDocument *document);
    ~SceneWindowController() override;
    QString guardName() const override { return QStringLiteral("Scene Window"); }

    // Gives back the scene shown before, holds the new one and shows it; the same scene again redisplays it.
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    bool isWishList() const { return wishListScene_; }
    ProductionDocument *documentOfWindow() const { return document_; }

    // "file - SCENE 12" (single production) or "file - Ep. 2 - SCENE 12" (episodic); the name passed in
    // without a scene.
    // windowTitleForDocumentDisplayName:
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;
    void refreshDayNights();
    void checkNotesTabsForNotes();
    void lockFieldsForIncludedOmitted();
    // Sorts scenes in the order of the main window's current list.
    void sortCurrentScenesList(RecordList<Scene> &scenes) const;

    // ---- Heading fields ----
    // The end of editing of a heading field: validates and stores it.
    void controlTextDidEndEditing(QObject *control);
    // Typing in the location or act upper-cases the text.
    void controlTextDidChange(QObject *control);
    // A choice from a combo box's list.
    void comboBoxSelectionDidChange(QComboBox *comboBox);
    // The description's editing ended: its plain text becomes the slug.
    void textDidEndEditing();
    void refreshSceneInScenesListForColumn(const QString &identifier);
    // The character-type cell (tag 201) of the characters table: "ONSCREEN", "OFFSCREEN", "NONSPEAKING" in
    // the user's language, upper case; a cell of any other tag offers nothing.
    // numberOfItemsInComboBoxCell:
    static int numberOfItemsInComboBoxCell(int tag);
    // comboBoxCell:objectValueForItemAtIndex:
    static QString comboBoxCellObjectValueForItemAtIndex(int tag, int index);
    // comboBoxCell:indexOfItemWithStringValue: (-1 when not found)
    static int comboBoxCellIndexOfItemWithStringValue(int tag, const QString &value);

    // ---- Commands ----
    void sceneNext(QObject *sender);
    void scenePrevious(QObject *sender);
    void omitIncludeScene(QObject *sender);
    void creditScene(QObject *sender);
    void showScript(QObject *sender);
    // The scene's text beside the version it replaced, run modally.
    // showScriptChanges:
    void showScriptChanges(QObject *sender);
    void editScript(QObject *sender);
    void done(QObject *sender);
    bool isEditingScript() const { return editingScript_; }

    // ---- Script parts ----
    // Rebuilds the script pane: a new script view of the scene, in the edit mode of the one before, with the
    // document's search matches marked.
    void refreshScript();
    // Takes every selection and highlight off the script, and the scene's search matches.
    // clearScriptSelections:
    void clearScriptSelections(QObject *sender);
    SceneScriptViewController *sceneScriptViewController() const { return sceneScriptViewController_; }
    QString selectedScriptPartUUID() const { return selectedScriptPartUUID_; }
    qint64 selectedScriptPartIndex() const { return selectedScriptPartIndex_; }
    // sceneScriptView:didSelectScriptPart:
    void sceneScriptViewDidSelectScriptPart(SceneScriptViewController *controller,
                                            const QString &scriptPartUUID) override;
    // Opens the double-clicked part in the script-part editor.
    // sceneScriptView:wantsToEditScriptPart:
    void sceneScriptViewWantsToEditScriptPart(SceneScriptViewController *controller,
                                              const std::shared_ptr<ScriptPart> &scriptPart) override;
    // An action paragraph after the picked part (or at the end), opened in the editor.
    void addScriptPart(QObject *sender);
    // Deletes the picked part after asking.
    void deleteScriptPart(QObject *sender);
    void scriptPartUp(QObject *sender);
    void scriptPartDown(QObject *sender);
    // Numbers the parts 1, 2, 3 ... in their order, and the speeches too when asked; saves every part.
    // resetScriptPartsPageOrder:
    void resetScriptPartsPageOrder(bool renumberDialogue);
    // The has-heading box: asks, then adds or removes the heading paragraph.
    void hasHeadingChanged(QObject *sender);
    void changeHasHeading();
    // Creates or updates the heading paragraph at the top of the script from the scene's heading.
    void createSceneHeadingScriptPart();
    void scrollScriptToScriptPartIndex();

    // ---- Stopwatch ----
    // Starts the count (resuming after a stop) or stops it.
    void startStopStopwatch(QObject *sender);
    // Back to zero; a running stopwatch runs on from zero.
    void resetStopwatch(QObject *sender);
    void timerFired();
    bool stopwatchRuns() const;
    // The clock the stopwatch reads, in seconds (the system's steady clock unless set).
    void setStopwatchClock(std::function<double()> clock);
    // A time as the stopwatch shows it: "1:15.25", "9.50"; hundredths rounded or cut.
    static QString stopwatchText(double seconds, bool rounded);

    // ---- Tabs ----
    // Moves the one notes view into the notes tab of that identifier ("setTab" ... "extrasTab"), showing that
    // kind of note; any other identifier only takes it out.
    // setCurrentNotesTab:
    void setCurrentNotesTab(const QString &identifier);
    // The owe notes view in the breakdown tab "oweTab"; any other identifier takes it out.
    // setCurrentBreakdownTab:
    void setCurrentBreakdownTab(const QString &identifier);
    // The owe-inserts box: the flag switches; switched on, the owe tab is shown.
    // oweShotsChanged:
    void oweShotsChanged(QObject *sender);
    // sceneNotesViewAddedOweNotes:
    void sceneNotesViewAddedOweNotes(SceneNotesViewController *controller) override;
    // sceneNotesViewDeletedLastOweNote:
    void sceneNotesViewDeletedLastOweNote(SceneNotesViewController *controller) override;
    SceneNotesViewController *sceneNotesViewController() const { return sceneNotesViewController_; }
    DepartmentBreakdownViewController *departmentBreakdownViewController() const
    {
        return departmentBreakdownViewController_;
    }
    AddElementViewController *addElementViewController() const { return addElementViewController_; }
    EditElementViewController *editElementViewController() const { return editElementViewController_; }
    // A new attachments view in place of the one before, hosted in the tab "attachmentsTab".
    void addViewForAttachments();
    AttachmentsViewController *attachmentsViewController() const { return attachmentsViewController_; }
    std::shared_ptr<StripDepartment> addElementForStripDepartment() const
    {
        return addElementForStripDepartment_;
    }
    // The add-element sheet for that department, with the selected script text as element script parts.
    void departmentBreakdownViewWantsToAddElementForStripDepartment(
        DepartmentBreakdownViewController *view,
        const std::shared_ptr<StripDepartment> &stripDepartment) override;
    // The edit-element sheet; the breakdown stores what it saves.
    void departmentBreakdownViewWantsToEditElement(
        DepartmentBreakdownViewController *view,
        const std::shared_ptr<StripDepartmentElement> &element) override;
    void addElementViewDidCancel(AddElementViewController *sheet) override;
    // Ends the sheet, clears the script selection and refreshes the breakdown.
    void addElementViewDidSave(AddElementViewController *sheet) override;
    // The breakdown shows the scene's rows again (when it was made).
    void refreshBreakdown();
    // While the breakdown tab is on screen, the department breakdown (made on first use) shows the scene;
    // out of sight it is left as it is until its tab shows.
    void showBreakdownWhenVisible();
    SceneNotesViewController *oweNotesViewController() const { return oweNotesViewController_; }
    static QString identifierOfTab(QTabWidget *tabs, int index);

    // ---- Attachment strip ----
    // The strip's buttons by sender: File shows a picture or PDF of the user's in the picture and PDF window;
    // Photo adds pictures chosen from the user's pictures; Video Feed asks the live video window for a
    // still (the "Video Feed" alert without one), which becomes an attachment when it is written.
    // addAttachment:
    void addAttachment(QObject *sender);
    // A still of the live video feed was written: one this window asked for becomes an attachment of the
    // scene and its file is removed.
    // photoCaptured:
    void photoCaptured(const Notification &notification);
    // The strip lists the scene's attachments again.
    void refreshAttachments();
    // Stores the files as attachments of the scene shown, as the attachments tab does, and lists them in
    // the strip and the tab; answers how many were stored.
    int addAttachmentFilesToScene(const QStringList &paths, const QString &description = {});
    const RecordList<Attachment> &entityAttachments() const { return entityAttachments_; }
    const QStringList &pendingPhotos() const { return pendingPhotos_; }

    // ---- Shots and wild tracks ----
    // Opens the shot of the row the identifier ("%ld|%@|%@": table kind, completeClipUUID, column) names, in
    // the document's shot window of that shot (reused when open) or a new one; any other identifier opens
    // nothing. Returns whether a shot window was shown.
    // openShot:
    bool openShot(const QString &identifier);
    // The height of a shots or wild-tracks row: the tallest of its wrapped comment and description texts
    // at their column widths, never below the table's standard height.
    // tableView:heightOfRow:
    int tableViewHeightOfRow(QTableView *table, int row) const;
    // Refetches the scene's shots (kind 1) or wild tracks (kind 2) and reloads their table.
    void reloadShotsOfKind(int tableKind);
    // A take's representative photos changed: the shots table reloads, keeping its selected row, when it is
    // shown and lists the take.
    // handleRepPhotosChanged:
    void handleRepPhotosChanged(const Notification &notification);
    // The photos button of a row (the identifier as openShot: reads it): the take's photos window.
    // photosButtonClicked:
    void photosButtonClicked(const QString &identifier);
    // The photos of the scene's circled takes.
    // showCirleTakePhotos:
    void showCirleTakePhotos(QObject *sender);
    std::shared_ptr<CompleteClip> rowForIdentifier(const QString &identifier) const;
    const RecordList<CompleteClip> &shots() const { return shots_; }
    const RecordList<CompleteClip> &wildTracks() const { return wildTracks_; }
    SceneShotsModel *shotsModel() const { return shotsModel_; }
    SceneShotsModel *wildTracksModel() const { return wildTracksModel_; }

    // ---- Characters ----
    // With script text selected: the character of that name (series first in an episodic production, then
    // the scene's episode) is linked as non-speaking, or, asked first, created and linked; a character in
    // the scene already changes nothing but the selection. With none selected: the add-characters window.
    // departmentBreakdownViewWantsToAddCharacter:
    void departmentBreakdownViewWantsToAddCharacter(DepartmentBreakdownViewController *view) override;
    // The add-characters window: the characters not yet in the scene, to link. (Removing a character from the
    // scene is offered on its row of the breakdown.)
    // addCharacters:
    void addCharacters(QObject *sender);
    // The number of a new character and its type (the first by sort order): after the type's highest
    // number (of the episode for an episode-only character, answer 2; of the series characters in an
    // episodic production, answer 1), from its first number, with its suffix; without any type, after the
    // highest number in use.
    static QString nextCharacterNumber(Production &production, int answer, const QString &episodeUUID,
                                       QString &characterTypeUUID);
    // sceneAddCharactersWindowWantsToCancel:
    void sceneAddCharactersWindowWantsToCancel(SceneAddCharactersWindowController *window) override;
    // Stores the chosen rows as the scene's links in one transaction, then tells of each.
    // sceneAddCharactersWindow:wantsToAddCharacters:forScene:
    void sceneAddCharactersWindowWantsToAddCharactersForScene(SceneAddCharactersWindowController *window,
                                                              const RecordList<CharacterInScene> &rows,
                                                              const std::shared_ptr<Scene> &scene) override;
    // sceneAddCharactersWindowWantsToAddCharacter:
    void sceneAddCharactersWindowWantsToAddCharacter(SceneAddCharactersWindowController *window) override;

    // ---- Reports ----
    // Titles a reports menu item by its tag (1 facing and lined script, 2 script, 3 editor's log, 4 coverage)
    // with the scene number; always enabled.
    // validateMenuItem:
    bool validateMenuItem(QAction *item);
    // Tag 1: the scene's facing pages and lined script pages as one PDF, tag 2 its plain script pages; the
    // file is opened with the desktop. Returns the file written, or empty when nothing was.
    // menuRSLinedScript:
    QString menuRSLinedScript(int tag);
    // menuRSEditorsLog:
    void menuRSEditorsLog(QObject *sender);
    // menuRSCoverage:
    void menuRSCoverage(QObject *sender);
    // The private folder the scene's report files go to.
    static QString reportsFolder();

    // The lists the combo boxes offer, in their item order.
    const RecordList<IntExt> &intExts() const { return intExts_; }
    const RecordList<DayNight> &dayNights() const { return dayNights_; }
    const RecordList<SceneLocation> &sceneLocations() const { return sceneLocations_; }
    const RecordList<ScriptRevision> &scriptRevisions() const { return scriptRevisions_; }
    const RecordList<ScriptPart> &scriptParts() const { return scriptParts_; }
    QString currentEpisodeUUID() const { return currentEpisodeUUID_; }

    // heading
    QLabel *lblSceneNumber = nullptr;
    QLineEdit *tfSceneNumber = nullptr;
    QLabel *lblEpisode = nullptr;
    QLineEdit *tfEpisode = nullptr;
    QLabel *lblRevision = nullptr;
    QComboBox *cmbRevisionDescription = nullptr;
    QLabel *lblScriptPageNumber = nullptr;
    QLineEdit *tfScriptPageNumber = nullptr;
    QLabel *lblAct = nullptr;
    QComboBox *cmbAct = nullptr;
    QLabel *lblOweInserts = nullptr;
    QCheckBox *chkOweInserts = nullptr;
    QPushButton *cmdOmit = nullptr;
    QPushButton *cmdDone = nullptr;
    QLabel *lblHasHeading = nullptr;
    QCheckBox *chkHasHeading = nullptr;
    QComboBox *cmbIntExtDescription = nullptr;
    QComboBox *cmbLocationDescription = nullptr;
    QComboBox *cmbDayNight = nullptr;
    // The stored heading as one line.
    QLineEdit *tfHeading = nullptr;
    // chronology
    QFrame *vChronology = nullptr;
    QLabel *lblChronology = nullptr;
    QLabel *lblScriptDay = nullptr;
    QLineEdit *tfScriptDay = nullptr;
    QLabel *lblScriptDate = nullptr;
    QLineEdit *tfScriptDate = nullptr;
    QLabel *lblScriptDayOfWeek = nullptr;
    QComboBox *cmbScriptDayOfWeek = nullptr;
    QLabel *lblScriptTime = nullptr;
    QLineEdit *tfScriptTime = nullptr;
    QLabel *lblShootDayStarted = nullptr;
    QLineEdit *tfShootDayStarted = nullptr;
    // pages and time
    QFrame *vPagesAndTime = nullptr;
    QFrame *vERT = nullptr;
    QLabel *lblScriptedEighths = nullptr;
    QLineEdit *tfScriptedEighths = nullptr;
    QLabel *lblScriptedPages = nullptr;
    QLineEdit *tfScriptedPages = nullptr;
    QLabel *lblERT = nullptr;
    QLineEdit *tfEstimatedMinutes = nullptr;
    QLineEdit *tfEstimatedSeconds = nullptr;
    QLabel *lblShootDayCredited = nullptr;
    QLineEdit *tfShootDayCredited = nullptr;
    QPushButton *cmdCreditScene = nullptr;
    QLineEdit *tfEighthsCredited = nullptr;
    QLabel *lblPagesCredited = nullptr;
    QLineEdit *tfPagesCredited = nullptr;
    QLabel *lblART = nullptr;
    QLineEdit *tfActualMinutes = nullptr;
    QLineEdit *tfActualSeconds = nullptr;
    QLabel *lblVariance = nullptr;
    QLineEdit *tfVarianceMinutes = nullptr;
    QLineEdit *tfVarianceSeconds = nullptr;
    // navigation
    QPushButton *cmdSceneNext = nullptr;
    QPushButton *cmdScenePrevious = nullptr;
    QPushButton *cmdShowScript = nullptr;
    QPushButton *cmdShowScriptChanges = nullptr;
    QPushButton *cmdReports = nullptr;
    QMenu *menuReports = nullptr;
    // stopwatch
    QPushButton *cmdStartStopStopwatch = nullptr;
    QPushButton *cmdResetStopwatch = nullptr;
    QLineEdit *tfStopWatch = nullptr;
    // tabs
    QTabWidget *tbNotesTabs = nullptr;
    QTabWidget *tbBreakdownTabs = nullptr;
    // script
    QFrame *vScriptBackground = nullptr;
    QScrollArea *scrScript = nullptr;
    QPushButton *cmdScriptPartUp = nullptr;
    QPushButton *cmdScriptPartDown = nullptr;
    QPushButton *cmdScriptPartAdd = nullptr;
    QPushButton *cmdScriptPartDelete = nullptr;
    QPushButton *cmdEditScript = nullptr;
    // shots; the tables are made when their tab is first shown
    QTableView *lstShotsForScene = nullptr;
    QTableView *lstWildTracksForScene = nullptr;
    QPushButton *cmdCircleTakePhotos = nullptr;
    // attachment strip
    QTableView *tvEntityAttachments = nullptr;
    QPushButton *cmdAttachmentFile = nullptr;
    QPushButton *cmdAttachmentPhoto = nullptr;
    QPushButton *cmdAttachmentVideoFeed = nullptr;
    // description
    QTextEdit *tfSlug = nullptr;
    QSplitter *splitView = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Prints a report of the scene through the print panel, as a sheet of this window, on the shared page
    // set-up with the production's paper and these margins, which the shared set-up keeps afterwards. A
    // failed job throws.
    void printSceneReport(qreal top, qreal bottom, qreal left, qreal right, const QString &report,
                          const std::function<std::unique_ptr<ReportView>(const PrintInfo &)> &make);

    void releaseScene();
    // Shows the scene (showSceneFields, all read at once), then tells of the search's matches in it.
    void showScene();
    void showSceneFields();
    void setComboEditable(QComboBox *comboBox, bool editable);
    void selectComboItem(QComboBox *comboBox, const QString &uuid);
    void reloadIntExts();
    void reloadSceneLocations();
    void reloadActs();
    void setBackgrounds();
    bool userMayEdit() const;
    // Whether the user may store an edit of this heading, chronology or timing control on the scene shown.
    bool mayChange(const QObject *control) const;
    // Shows the scene's stored value in the control again.
    void showStoredValue(QObject *control);
    // Ends any editing in progress, so the field's change is stored first.
    void makeFirstResponder();
    // Runs a step that writes in one transaction; a failure rolls back, shows the Error alert and shows the
    // stored scene again.
    bool runStoring(const QString &where, const std::function<void()> &work);
    // The shoot day a change of eighths counts on; false when the picker was cancelled.
    bool chooseShootDayOfChange(QString &stripBoardDayUUID);
    void writeEighthsChange(qint64 changeType, qint64 eighths, const QString &stripBoardDayUUID);
    void stepScene(int by);
    void fillScenesListOfScene(RecordList<Scene> &list);
    void recomposeSceneHeading();
    // The position in scriptParts of the picked part; -1 when none is picked or it is gone.
    qint64 indexOfSelectedScriptPart() const;
    bool numbersDialogue() const;
    void moveSelectedScriptPart(int by);
    void runScriptPartEditor(const std::shared_ptr<ScriptPart> &part, bool isNew);
    void updateScriptPartButtons();
    void populateVariance();
    // setEighthsCreditedColor: the credited eighths and pages coloured by how far the scene is credited.
    void setEighthsCreditedColor();
    // Heading fields.
    void sceneNumberDidEndEditing();
    void scriptPageNumberDidEndEditing();
    void dayNightDidEndEditing();
    void scriptDayDidEndEditing();
    void scriptDateDidEndEditing();
    void minutesSecondsDidEndEditing(QLineEdit *field);
    void locationDidEndEditing();
    void actDidEndEditing();
    void scriptedEighthsDidEndEditing();
    void refocusLater(QWidget *widget);

    QWidget *loadAttachmentStrip(QWidget *parent);
    void insertCharacterLink(const QString &characterUUID);
    void loadShotTables();
    // The shots (1) or wild-tracks (2) table, made in its tab the first time it is asked for.
    QTableView *shotsTable(int tableKind);
    void releaseShots();
    void updateRowHeights(QTableView *table);

    bool wishListScene_;
    QPointer<ProductionDocument> document_;
    std::shared_ptr<Scene> scene_;
    RecordList<ScriptPart> scriptParts_;
    RecordList<ScriptRevision> scriptRevisions_;
    QStringList acts_;
    RecordList<IntExt> intExts_;
    RecordList<SceneLocation> sceneLocations_;
    RecordList<DayNight> dayNights_;
    QString currentEpisodeUUID_;
    std::shared_ptr<Episode> currentEpisode_;
    QString selectedScriptPartUUID_;
    qint64 selectedScriptPartIndex_ = 0;
    SceneScriptViewController *sceneScriptViewController_ = nullptr;
    SceneNotesViewController *sceneNotesViewController_ = nullptr;
    SceneNotesViewController *oweNotesViewController_ = nullptr;
    DepartmentBreakdownViewController *departmentBreakdownViewController_ = nullptr;
    QPointer<AddElementViewController> addElementViewController_;
    QPointer<EditElementViewController> editElementViewController_;
    QPointer<AttachmentsViewController> attachmentsViewController_;
    std::shared_ptr<StripDepartment> addElementForStripDepartment_;
    std::unique_ptr<SceneNotesScriptView> notesScriptView_;
    QRectF visibleSectionOfScript_;
    bool skipIt_ = false;
    bool editingScript_ = false;
    bool endingEditing_ = false;
    bool closed_ = false;
    Stopwatch *stopwatch_ = nullptr;
    RecordList<CompleteClip> shots_;
    RecordList<CompleteClip> wildTracks_;
    SceneShotsModel *shotsModel_ = nullptr;
    SceneShotsModel *wildTracksModel_ = nullptr;
    RecordList<Attachment> entityAttachments_;
    QStringList pendingPhotos_;
    QStandardItemModel *attachmentsModel_ = nullptr;
};

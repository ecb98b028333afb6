#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "scenes/SceneScriptViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DayNight;
class Document;
class Episode;
class IntExt;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTextEdit;
class Scene;
class SceneLocation;
class ScriptPart;
class RepeatingTimer;
class ScriptRevision;
class SceneScriptViewController;

// The window of one scene or wish-list scene: its heading, chronology and timing, its script, notes and tabs,
// and the commands that step through, omit, include and credit scenes. One window per scene: the openers look
// for an open window showing the same sceneUUID first.
class SceneWindowController : public WindowController, public SceneScriptViewDelegate {
    Q_OBJECT
public:
    // initWithWindowNibName:isWishList:document:
    SceneWindowController(const QString &windowNibName, bool isWishList, Document *document);
    ~SceneWindowController() override;

    // Gives back the scene shown before, holds the new one and shows it; the same scene again redisplays it.
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    bool isWishList() const { return wishListScene_; }
    Document *documentOfWindow() const { return document_; }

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

    // ---- Commands ----
    void sceneNext(QObject *sender);
    void scenePrevious(QObject *sender);
    void omitIncludeScene(QObject *sender);
    void creditScene(QObject *sender);
    void showScript(QObject *sender);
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
    bool stopwatchRuns() const { return stopwatchTimer_ != nullptr; }
    // The clock the stopwatch reads, in seconds (the system's steady clock unless set).
    void setStopwatchClock(std::function<double()> clock) { stopwatchClock_ = std::move(clock); }
    // A time as the stopwatch shows it: "1:15.25", "9.50"; hundredths rounded or cut.
    static QString stopwatchText(double seconds, bool rounded);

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
    // description
    QTextEdit *tfSlug = nullptr;
    QSplitter *splitView = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseScene();
    void showScene();
    void setComboEditable(QComboBox *comboBox, bool editable);
    void selectComboItem(QComboBox *comboBox, const QString &uuid);
    void reloadIntExts();
    void reloadSceneLocations();
    void reloadActs();
    void setBackgrounds();
    bool userMayEdit() const;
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

    bool wishListScene_;
    QPointer<Document> document_;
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
    QRectF visibleSectionOfScript_;
    bool skipIt_ = false;
    bool editingScript_ = false;
    bool endingEditing_ = false;
    bool closed_ = false;
    std::optional<double> stopwatchStartingTime_;
    double elapsedTime_ = 0;
    RepeatingTimer *stopwatchTimer_ = nullptr;
    std::function<double()> stopwatchClock_;
};

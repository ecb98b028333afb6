#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <memory>

class Production;
class QLabel;
class QFrame;
class Scene;
class SceneScriptViewDelegate;
class SceneScriptViewView;
class ScriptPart;
class ScriptTextView;
class StripDepartmentElement;
struct ScriptPartLineCells;
class StripScriptPart;
class StripScriptPartSelection;
class QColor;

// The script of one or more scenes as a column of read-only text views, one per script part, placed as the
// paragraphs stand on the page, with the page number in both margins where a page begins and a bar between
// pages. It marks text (dragging in a part, or a rectangle across parts) into a selection list, highlights
// text linked to breakdown elements and notes, can paint in red what differs from another version of the
// scene, and in edit mode reports clicks on parts to its delegate.
//
// A host: creates it, setProduction, setCompareWithScene (comparison only), setAllowHighlighting,
// setDelegate, setScenes, setEditing, then puts view() in a scroll area. Production, comparison and
// highlighting take effect at the next setScenes; a new layout's text views are out of edit mode until
// setEditing is sent again.
//
// Ranges in the selection list count characters of the string a text view shows: a speech begins with its cue
// line, the first paragraph of a scene with the scene number.
class SceneScriptViewController : public ViewController {
    Q_OBJECT
public:
    // Fixed numbers of the layout (points).
    static constexpr int kViewWidth = 494;
    static constexpr int kBarWidth = 512;
    static constexpr int kBarHeight = 8;
    static constexpr int kLabelWidth = 45;
    static constexpr int kLabelHeight = 15;
    static constexpr int kLeftLabelX = 2;
    static constexpr int kRightLabelX = 445;

    // initWithNibName:bundle:
    explicit SceneScriptViewController(const QString &nibName = QStringLiteral("SceneScriptViewController"),
                                       QObject *parent = nullptr);
    ~SceneScriptViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Scene Script View"); }

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Scene> compareWithScene() const { return compareWithScene_; }
    void setCompareWithScene(std::shared_ptr<Scene> scene) { compareWithScene_ = std::move(scene); }
    bool allowHighlighting() const { return allowHighlighting_; }
    void setAllowHighlighting(bool on) { allowHighlighting_ = on; }
    bool skipSelectionDidChange() const { return skipSelectionDidChange_; }
    void setSkipSelectionDidChange(bool on) { skipSelectionDidChange_ = on; }
    bool selectingParagraphsOnly() const { return selectingParagraphsOnly_; }
    void setSelectingParagraphsOnly(bool on) { selectingParagraphsOnly_ = on; }
    SceneScriptViewDelegate *delegate() const { return delegate_; }
    void setDelegate(SceneScriptViewDelegate *delegate) { delegate_ = delegate; }

    // The scenes shown; setting them lays the column out anew (nil or empty: an empty view).
    const RecordList<Scene> &scenes() const { return scenes_; }
    void setScenes(const RecordList<Scene> &scenes);
    // Every part shown, scene after scene, each scene's in page order.
    const RecordList<ScriptPart> &scriptParts() const { return scriptParts_; }
    // The text views of the layout in order of creation (a side-by-side pair's second column first).
    const QList<ScriptTextView *> &scriptTextViews() const { return scriptTextViews_; }
    // The marked text, one entry per marked part; survives layouts and is emptied only by its users.
    RecordList<StripScriptPart> &selectedScriptParts() { return selectedScriptParts_; }
    void setSelectedScriptParts(const RecordList<StripScriptPart> &parts) { selectedScriptParts_ = parts; }
    // The page-number labels and page bars of the layout, top to bottom.
    const QList<QLabel *> &pageLabels() const { return pageLabels_; }
    const QList<QFrame *> &pageBars() const { return pageBars_; }

    bool editing() const { return editing_; }
    // In edit mode the text views take no selection and report clicks; out of it they are selectable, never
    // editable.
    void setEditing(bool on);

    // Marks the script text linked to a breakdown element, optionally clearing every highlight first.
    // highlightTextForStripDepartmentElement:clearOtherHightlightsFirst:
    void highlightTextForStripDepartmentElementClearOtherHightlightsFirst(
        const std::shared_ptr<StripDepartmentElement> &element, bool clearOthersFirst);
    // Clears every highlight, then marks the text linked to that record (a note ...).
    void highlightForEntityUUID(const QString &entityUUID);
    // Gives the first view of that part a yellow background.
    void selectScriptTextViewForScriptPartUUID(const QString &scriptPartUUID);
    // Removes every view's text selection; highlights and the selection list stay.
    void clearSelectedText();
    // In every view of that part, gives each range lying wholly inside its text that background and copies it
    // (range and substring) into `entry`; answers the first view marked, or null.
    ScriptTextView *markRangesInsideText(const QString &scriptPartUUID,
                                         const RecordList<StripScriptPartSelection> &ranges,
                                         const QColor &background, StripScriptPart &entry);
    // Takes every colour off every view (the host's clearing of the selection).
    void clearHighlights();

    // Event handlers: a press or drag on the view (view coordinates), a view's selection, clicks in edit
    // mode.
    void mouseDown(const QPointF &location);
    void mouseDragged(const QPointF &location);
    void textViewDidChangeSelection(ScriptTextView *textView);
    void scriptPartSingleClicked(ScriptTextView *textView);
    void scriptPartDoubleClicked(ScriptTextView *textView);

protected:
    QWidget *loadView() override;

private:
    void releaseLayout(bool keepTextViews);
    void layoutScene(const std::shared_ptr<Scene> &scene, const RecordList<ScriptPart> &comparison, int &y,
                     int &lastAdvance, int &lastWidth);
    ScriptTextView *makeTextView(const std::shared_ptr<Scene> &scene, const std::shared_ptr<ScriptPart> &part,
                                 qint64 index, const RecordList<ScriptPart> &comparison,
                                 const ScriptPartLineCells *lines = nullptr);
    void clearAllColors(ScriptTextView *view);
    void withoutNotices(const std::function<void()> &change);
    std::shared_ptr<StripScriptPart> newEntry(const QString &scriptPartUUID);

    std::shared_ptr<Production> production_;
    RecordList<Scene> scenes_;
    QList<ScriptTextView *> scriptTextViews_;
    // The text views of earlier layouts not used by the current one, hidden, for the next layout to fill.
    QList<ScriptTextView *> spareTextViews_;
    QList<QLabel *> pageLabels_;
    QList<QFrame *> pageBars_;
    bool editing_ = false;
    RecordList<ScriptPart> scriptParts_;
    QPointF mouseStartedAt_;
    bool skipIt_ = false;
    bool allowHighlighting_ = false;
    bool skipSelectionDidChange_ = false;
    bool selectingParagraphsOnly_ = false;
    RecordList<StripScriptPart> selectedScriptParts_;
    SceneScriptViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Scene> compareWithScene_;
    SceneScriptViewView *scriptView_ = nullptr;
};

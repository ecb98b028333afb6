/*
 * Builds the script pane and turns what the user does in it into note and lining work. refreshView
 * rebuilds it from the shot's scenes: columns down, parts read, part views laid out, coverage
 * placed, then columns and notes built against those views, so the order matters. A selection in a
 * part view sets the shot window's note buttons and may arm the flick gesture, which mouse moves
 * seen by the event filter complete. skipIt_ keeps selection changes made by the code itself from
 * being handled as the user's. Records read from the production are kept under holds, given back
 * before the lists are emptied.
 */
#include "lining/ShotScriptViewController.h"

#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptPartText.h"

#include "lining/ActionNoteViewController.h"
#include "lining/CameraLineViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/ModifyActionNoteWindowController.h"
#include "lining/ModifyAlternateDialogueWindowController.h"
#include "lining/ModifyInsertedDialogueWindowController.h"
#include "lining/ModifyOmittedDialogueWindowController.h"
#include "lining/NoteViewParts.h"
#include "lining/ScriptTextView.h"
#include "lining/SelectCharacterWindowController.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/StringUtil.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// initWithNibName:bundle:production:shotWindowDelegate:
ShotScriptViewController::ShotScriptViewController(std::shared_ptr<Production> production,
                                                   ShotScriptHost *shotWindowDelegate, QObject *parent)
    : ViewController(QStringLiteral("ShotScriptViewController"), parent), production_(std::move(production)),
      shotWindow_(shotWindowDelegate), noteEditing_(std::make_unique<ShotScriptNoteEditing>(*this))
{
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("CameraLineColorChanged"),
                                                    [this](const Notification &) {
                                                        // handleCameraLineColorChange:
                                                        if (showCoverage_ && scriptView_)
                                                            scriptView_->update();
                                                    });
    // the note views read their colours again
    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("ActionNoteColorChanged"), [this](const Notification &) {
            for (auto *controller : std::as_const(actionNoteViews_))
                controller->handleColorChange();
        });
    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("DialogueNoteColorChanged"), [this](const Notification &) {
            for (auto *controller : std::as_const(dialogChangeViews_))
                controller->handleColorChange();
        });
}

ShotScriptViewController::~ShotScriptViewController()
{
    // The observers' handlers capture this pane, so they go first. After clear() the record lists
    // are already empty and the releases find nothing to give back.
    NotificationCenter::defaultCenter().removeObserver(this);
    releaseRecords(retainedActionNotes_, false);
    releaseRecords(retainedDialogChanges_, false);
    releaseRecords(cameras_, false);
    releaseRecords(cameraLines_, false);
    releaseRecords(retainedCameraSettings_, false);
    releaseRecords(shotScriptParts_, false);
}

QWidget *ShotScriptViewController::loadView()
{
    scriptView_ = new ShotScriptView;
    scriptView_->setProduction(production_);
    // The script view keeps a plain pointer to the pane, which clear() takes away again.
    scriptView_->setShotScriptViewDelegate(this);
    scriptView_->setMinimumSize(1255, 100);
    trackMouse(scriptView_);
    return scriptView_;
}

qint64 ShotScriptViewController::widthForElement(const QString &name) const
{
    return production_->widthForElement(name);
}

// textViewDidChangeSelection takes the first newline as the end of the cue, so the cue must stay a
// single line above the body. A speech of an omitted scene keeps its cue over OMITTED.
QString ShotScriptViewController::shownTextOfPart(const ScriptPart &part, bool sceneIncluded)
{
    const QString body = sceneIncluded ? part.scriptText() : QStringLiteral("OMITTED");
    if (ScriptPartKind::isSpeech(part.partType()))
        return cueLine(part) + QLatin1Char('\n') + body;
    return body;
}

ScriptPartLineCells ShotScriptViewController::partLineCells(const ScriptPart &part) const
{
    return scriptPartLineCells(*production_, part, 72);
}

// Breaks the text into script lines and measures them, joined, at a width so large that nothing
// wraps a second time. A cue without a width of its own wraps at the body's. A measured 28.8 gives
// 28 + 12 = 40; a part for which no line width is known gets 24.
double ShotScriptViewController::scriptPartHeight(const ScriptPart &part) const
{
    const ScriptPartLineCells cells = partLineCells(part);
    if (cells.cells > 0) {
        QStringList lines;
        if (ScriptPartKind::isSpeech(part.partType()))
            lines << scriptLines(cueLine(part), cells.cue > 0 ? cells.cue : cells.cells);
        lines << scriptPartLines(part.scriptText(), part.partType(), cells.cells, cells.parenthetical);
        const double measured = lines.isEmpty() ? 0 : courierTextHeight(lines.join(QLatin1Char('\n')), 1e6);
        return std::floor(measured) + 12;
    }
    return 24;
}

// ---- building the pane ----

void ShotScriptViewController::loadScriptParts()
{
    // The pane's hold on the old parts is given back before the list is emptied. Without a shot
    // window the list then stays empty.
    production_->releaseScriptPartsAlsoDeleting(shotScriptParts_, false);
    shotScriptParts_.clear();
    if (!shotWindow_)
        return;
    const auto &links = shotWindow_->scenesInShot();
    RecordList<Scene> episodeScenes;
    for (int i = 0; i < links.size(); ++i) {
        const auto scene = production_->getSceneForUUID(links.at(i)->sceneUUID());
        if (!scene)
            continue; // a scene no longer in the file shows nothing
        if (i == 0) {
            // The episode's scenes, in their order, are read once, for the shot's first scene, and
            // serve the others too for finding where acts begin and end.
            production_->retainScenesCurrentForEpisodeUUID(episodeScenes, scene->episodeUUID());
            std::stable_sort(episodeScenes.begin(), episodeScenes.end(), sortBySortOrder<Scene>);
        }
        RecordList<ScriptPart> parts;
        production_->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        std::stable_sort(parts.begin(), parts.end(), sortByPageOrder<ScriptPart>);
        // Stays -1 for a scene that is not among those read; if it has an act, it then gets both
        // act markers.
        qint64 at = -1;
        for (qint64 k = 0; k < episodeScenes.size(); ++k)
            if (episodeScenes.at(k)->sceneUUID() == scene->sceneUUID())
                at = k;
        auto actMarker = [&](const QString &text, const QString &page) {
            // A marker is a part made in memory to take a place in the layout: it is not written
            // to the database and gets a new UUID at each build.
            auto marker = std::make_shared<ScriptPart>();
            marker->setScriptPartUUID(Record::newUUID());
            marker->setPartType(ScriptPartKind::ActMarker);
            marker->setScriptText(text);
            marker->setSceneUUID(scene->sceneUUID());
            marker->setPageNumber(page);
            shotScriptParts_ << marker;
        };
        const QString act = scene->act();
        // Compared with the neighbour in the episode, not in the shot. With acts ONE, ONE, TWO the
        // second scene gets no opening marker, since the first has the same act, but a closing
        // one, since the third differs; the third, being last, gets both.
        if (!act.isEmpty() && (at < 0 || at == 0 || episodeScenes.at(at - 1)->act() != act))
            actMarker(act, scene->scriptPageNumber());
        shotScriptParts_.append(parts); // the pane's own hold on the parts
        // The closing marker takes the page of the part just above it, so it starts no new page in
        // the layout.
        if (!act.isEmpty() &&
            (at < 0 || at == episodeScenes.size() - 1 || episodeScenes.at(at + 1)->act() != act))
            actMarker(QStringLiteral("%1 %2").arg(localized(QStringLiteral("ENDOF")), act),
                      shotScriptParts_.isEmpty() ? QString() : shotScriptParts_.last()->pageNumber());
    }
    production_->releaseScenesAlsoDeleting(episodeScenes, false);
}

void ShotScriptViewController::removeScriptViews()
{
    // Must come before the views are deleted. layoutScriptParts looks at whether this went null to
    // decide on turning the note buttons off.
    if (scriptTextViews_.contains(activeScriptTextView_.data()))
        activeScriptTextView_ = nullptr;
    if (!scriptView_) {
        // the views went with the pane's view
        scriptTextViews_.clear();
        pageMarks_.clear();
        return;
    }
    qDeleteAll(scriptTextViews_);
    scriptTextViews_.clear();
    qDeleteAll(pageMarks_);
    pageMarks_.clear();
}

ScriptTextView *ShotScriptViewController::makePartView(const std::shared_ptr<ScriptPart> &part,
                                                       const QRect &frame, bool included)
{
    auto *view = new ScriptTextView(scriptView_);
    view->setObjectName(QStringLiteral("shotScriptTextView"));
    view->setFont(scriptCourierFont(12));
    view->setScriptPartUUID(part->scriptPartUUID());
    view->setSceneUUID(part->sceneUUID());
    view->setPlainText(shownTextOfPart(*part, included));
    // The factor multiplies the line spacing: 1.2 gives lines at 120 percent. At 0 the spacing is
    // left as Qt has it.
    const double factor = production_->scriptPageLayoutFactor();
    if (factor > 0) {
        QTextCursor cursor(view->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(factor * 100, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(format);
    }
    // Deleted text, transitions and act markers cannot be selected, and partViewBeside passes over
    // them for the same reason.
    const bool selectable = part->scriptText() != QStringLiteral("(deleted)") &&
                            part->partType() != ScriptPartKind::Transition &&
                            part->partType() != ScriptPartKind::ActMarker;
    view->setSelectable(selectable);
    if (part->partType() == ScriptPartKind::ActMarker)
        view->setAlignment(Qt::AlignHCenter);
    QRect placed = frame;
    // An omitted scene shows a word in place of its text, so the script's line breaks are not
    // applied to it. The frame is widened when the lines need it, not narrowed.
    if (const ScriptPartLineCells cells = partLineCells(*part); cells.cells > 0 && included) {
        // The lines break where the script's do; a cue or a line the frame is too narrow for widens it.
        const int width = view->setScriptLines(part->partType(), cells.cells, cells.parenthetical, cells.cue);
        placed.setWidth(std::max(placed.width(), width));
    }
    view->setGeometry(placed);
    connect(view, &ScriptTextView::selectionDidChange, this,
            [this](ScriptTextView *changed) { textViewDidChangeSelection(changed); });
    // a click that leaves no selection moves only the insertion point, which the view does not report
    connect(view, &QTextEdit::cursorPositionChanged, this, [this, view] {
        if (!view->textCursor().hasSelection())
            textViewDidChangeSelection(view);
    });
    // What this reports to the handlers connected above is ignored, because layoutScriptParts has
    // skipIt_ set while it makes the views.
    view->setSelectedRange(0, 0);
    trackMouse(view);
    view->show();
    scriptTextViews_ << view;
    return view;
}

void ShotScriptViewController::layoutScriptParts()
{
    // Removing and making views changes selections; with this set, textViewDidChangeSelection
    // takes none of them for the user's. It is taken back at the end, once the last view stands.
    skipIt_ = true;
    const bool hadActive = activeScriptTextView_;
    removeScriptViews();
    // The selection went with its view: no note button is left on for it.
    if (hadActive && !activeScriptTextView_)
        enableNoteButtons(false, false, false, false, false);
    const auto shot = shotWindow_ ? shotWindow_->currentShot() : nullptr;
    qint64 cameras = 0;
    if (shot) {
        RecordList<Camera> list;
        production_->retainCamerasForShotUUID(list, shot->shotUUID());
        cameras = list.size();
        production_->releaseCamerasAlsoDeleting(list, false);
    }
    // Moves the script right by 30 for each camera after the first, to make room for the columns:
    // three cameras give 60, so a scene heading begins at 273.
    const int c = int(30 * (cameras - 1));
    const int dialogue = int(widthForElement(QStringLiteral("Dialogue")));
    const bool highlight = production_->settingValueForKey(
                               QStringLiteral("KORVANEHighlightCharacterDialogue")) == QStringLiteral("Y");
    const bool episodes = production_->totalEpisodes() >= 2;
    // A provisional height. The real one is known once the parts are laid and is set at the end,
    // with 1000 pixels of page below the last part.
    scriptView_->setGeometry(0, 0, c + 1255, 100);
    int y = kTop;
    int total = kTop;
    QString previousPage, previousScene;
    bool pairLaid = false;
    QRect lastFrame(0, 0, c + 1255, 0);
    auto pageMark = [&](const QRect &frame, const QString &text, Qt::Alignment alignment) {
        // With a null text the mark is a grey rule between pages, otherwise a page number on
        // white.
        auto *mark = new QLabel(text, scriptView_);
        mark->setProperty("tag", -1000);
        mark->setGeometry(frame);
        mark->setAlignment(alignment | Qt::AlignVCenter);
        mark->setFont(scriptCourierFont(14));
        mark->setAutoFillBackground(true);
        QPalette palette = mark->palette();
        palette.setColor(QPalette::Window, text.isNull() ? QColor(Qt::lightGray) : QColor(Qt::white));
        palette.setColor(QPalette::WindowText, namedColor(korvaneRed));
        mark->setPalette(palette);
        mark->show();
        pageMarks_ << mark;
    };
    for (qint64 i = 0; i < shotScriptParts_.size(); ++i) {
        const auto &part = shotScriptParts_.at(i);
        const auto scene = production_->getSceneForUUID(part->sceneUUID());
        const bool included = !scene || scene->includedFlag();
        // Where the page changes, its number stands at both margins. The first part gets no rule,
        // having no page above it.
        if (part->pageNumber() != previousPage) {
            if (i != 0)
                pageMark(QRect(0, y - 5, c + 1205, 2), QString(), Qt::AlignLeft);
            pageMark(QRect(12, y - 2, 80, 14), part->pageNumber(), Qt::AlignLeft);
            pageMark(QRect(c + 685, y - 2, 40, 14), part->pageNumber(), Qt::AlignRight);
        }
        if (part->partType() == ScriptPartKind::DualDialogue && pairLaid) {
            pairLaid = false; // the right speech of a pair already laid
            continue;
        }
        int h = int(scriptPartHeight(*part));
        QRect frame = lastFrame;
        switch (part->partType()) {
        case ScriptPartKind::SceneHeading:
            frame = QRect(c + 213, y, int(widthForElement(QStringLiteral("Scene Heading")) + 50), h);
            break;
        case ScriptPartKind::Action:
            frame = QRect(c + 213, y, int(widthForElement(QStringLiteral("Action")) + 18), h);
            break;
        case ScriptPartKind::Dialogue:
            frame = QRect(c + 285, y, dialogue + 16, h);
            break;
        case ScriptPartKind::Transition:
            frame = QRect(c + 501, y, int(widthForElement(QStringLiteral("Transition"))), h);
            break;
        case ScriptPartKind::ActMarker:
            frame = QRect(c + 213, y, int(widthForElement(QStringLiteral("Action"))), h);
            break;
        default:
            // a kind without a place of its own keeps the place of the part laid before it
            frame = QRect(lastFrame.x(), y, lastFrame.width(), h);
            break;
        }
        // Both speeches of a pair are laid here, side by side at the same y, and the loop passes
        // over the second. The row is as high as the taller: 40 and 64 give 64. The right speech
        // looks at its own scene to see whether it is omitted. A dual speech without a partner
        // keeps the default place chosen above.
        if (part->partType() == ScriptPartKind::DualDialogue && i + 1 < shotScriptParts_.size() &&
            shotScriptParts_.at(i + 1)->partType() == ScriptPartKind::DualDialogue) {
            const auto &right = shotScriptParts_.at(i + 1);
            const auto rightScene = production_->getSceneForUUID(right->sceneUUID());
            auto *rightView = makePartView(
                right, QRect(c + 213 + dialogue + 10, y, dialogue - 20, int(scriptPartHeight(*right))),
                !rightScene || rightScene->includedFlag());
            rightView->setSelectable(right->scriptText() != QStringLiteral("(deleted)"));
            h = std::max(h, int(scriptPartHeight(*right)));
            frame = QRect(c + 213, y, dialogue - 20, h);
            pairLaid = true;
        }
        auto *view = makePartView(part, frame, included);
        // The speaker's colour is looked up by name within the scene's episode. The first
        // character found decides, and without a colour the view stays plain.
        if (ScriptPartKind::isSpeech(part->partType()) && highlight && scene) {
            RecordList<Character> characters;
            production_->retainCharacterForNameForEpisodeUUID(characters, part->characterOnly(),
                                                              scene->episodeUUID());
            const QString color = characters.isEmpty() ? QString() : characters.front()->dialogColor();
            production_->releaseCharactersAlsoDeleting(characters, false);
            if (!color.isEmpty())
                view->setBackgroundColor(colorFromColorString(color), true);
        }
        // The scene number is put beside the scene's first part, left and right. With two or more
        // episodes the left one also names the episode.
        if (part->partType() != ScriptPartKind::ActMarker && part->sceneUUID() != previousScene && scene) {
            QString number = scene->sceneNumber();
            if (episodes)
                number = QStringLiteral("%1 (%2)").arg(
                    number, production_->episodeNumberForSceneUUID(scene->sceneUUID()));
            for (const auto &[x, text, alignment] : {std::tuple{c + 165, number, Qt::AlignLeft},
                                                     {c + 615, scene->sceneNumber(), Qt::AlignRight}}) {
                auto *label = new ScriptTextView(scriptView_);
                label->setObjectName(QStringLiteral("sceneNumberLabel"));
                label->setFont(scriptCourierFont(12));
                label->setPlainText(text);
                label->setAlignment(alignment);
                // the label keeps a line fragment's padding, so a number too long for its 60 points
                // ("41 (101)") wraps there rather than running into the script text beside it; a second
                // line shows whole
                label->setLineFragmentPadding(5);
                label->setSelectable(false);
                label->document()->setTextWidth(60);
                label->setGeometry(x, y, 60, std::max(h, int(std::ceil(label->document()->size().height()))));
                trackMouse(label);
                label->show();
                // The label joins the list so that it is removed with the part views. It has no
                // part or scene UUID, which is how other methods tell it from a part view and why
                // heightForScene does not count it.
                scriptTextViews_ << label;
            }
        }
        // An opening act marker carries the UUID of the scene below it; if it were noted here,
        // that scene would get no number.
        if (part->partType() != ScriptPartKind::ActMarker)
            previousScene = part->sceneUUID();
        y += h;
        total += h;
        previousPage = part->pageNumber();
        lastFrame = frame;
    }
    scriptView_->setGeometry(0, 0, c + 1255, total + 1000);
    scriptView_->setMinimumSize(c + 1255, total + 1000);
    skipIt_ = false;
}

// What a column held for one camera and one take, kept while the pane is rebuilt. addCameraLines
// gives it to the new column of the same camera if the current take is still the same, so a
// rebuild does not drop what belongs to that take.
struct ShotScriptViewController::ColumnState {
    QString cameraUUID;
    QString takeUUID;
    std::shared_ptr<CameraLine> line;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting;
    std::shared_ptr<CameraSetting> cameraSetting;
    std::shared_ptr<CameraRoll> cameraRoll;
    QString soundRoll;
    QString clipNumber;
};

// Answers the setting the production finds, or else that of the latest clip of this slate made
// with the camera; null when neither has one. What it finds goes into retainedCameraSettings_,
// which owes one release for each entry.
std::shared_ptr<CameraSetting> ShotScriptViewController::lastCameraSetting(const Camera &camera)
{
    auto setting = production_->retainLastCameraSettingForCamera(camera);
    if (!setting && shotWindow_) {
        const auto &clips = shotWindow_->takesThisSlate();
        for (auto it = clips.crbegin(); it != clips.crend() && !setting; ++it)
            if ((*it)->camera && (*it)->camera->cameraUUID() == camera.cameraUUID() && (*it)->cameraSetting) {
                setting = (*it)->cameraSetting;
                // The setting the production answers comes with a hold and this one does not, so
                // one is added; otherwise the later release would give back a hold that was not
                // taken.
                holdRecord(setting);
            }
    }
    if (setting)
        retainedCameraSettings_ << setting;
    return setting;
}

void ShotScriptViewController::takeDownColumns()
{
    const auto take = shotWindow_ ? shotWindow_->currentTake() : nullptr;
    takenDown_.clear();
    // The member is emptied first, so whatever runs while the columns go finds none in it.
    for (CameraLineViewController *column : std::exchange(columns_, {})) {
        // Without a take there is nothing to match a new column by, so nothing is kept.
        if (column->camera() && take) {
            auto state = std::make_shared<ColumnState>();
            state->cameraUUID = column->camera()->cameraUUID();
            state->takeUUID = take->takeUUID();
            state->line = column->cameraLine();
            state->takeCameraSetting = column->takeCameraSetting();
            state->cameraSetting = column->cameraSetting();
            state->cameraRoll = column->cameraRoll();
            state->soundRoll = column->soundRoll();
            state->clipNumber = column->clipNumber();
            takenDown_ << state;
        }
        column->clear();
        // Asking for the view would build it, so a column that has not loaded one is left without.
        if (column->isViewLoaded()) {
            QWidget *v = column->view();
            v->hide();
            v->setParent(nullptr);
            v->deleteLater(); // a click in it may be what led here
        }
        column->deleteLater();
    }
}

void ShotScriptViewController::releaseColumnRecords()
{
    // Holds go back before the lists are emptied. The records that takenDown_ points to stay alive
    // through its shared pointers.
    production_->releaseCameraLinesAlsoDeleting(cameraLines_, false);
    cameraLines_.clear();
    production_->releaseCameraSettingsAlsoDeleting(retainedCameraSettings_, false);
    retainedCameraSettings_.clear();
    production_->releaseCamerasAlsoDeleting(cameras_, false);
    cameras_.clear();
}

void ShotScriptViewController::addCameraLines()
{
    releaseColumnRecords();
    const auto shot = shotWindow_ ? shotWindow_->currentShot() : nullptr;
    const auto take = shotWindow_ ? shotWindow_->currentTake() : nullptr;
    RecordList<Camera> cameras;
    if (shot) {
        production_->retainCamerasForShotUUID(cameras, shot->shotUUID());
        production_->sortByCameraTypeSortOrder(cameras);
    }
    const qint64 n = cameras.size();
    ScriptTextView *lastView =
        shotScriptParts_.isEmpty()
            ? nullptr
            : scriptTextViewForScriptPartUUID(shotScriptParts_.last()->scriptPartUUID());
    // Columns start at 15 and end where the last part's view ends. QRect::bottom() is one less
    // than y + height: a view at 400 that is 40 high answers 439, and 439 + 1 - 15 gives 425,
    // which reaches to 440.
    const int height = std::max(0, (lastView ? lastView->geometry().bottom() + 1 : 0) - 15);
    const QString soundRoll = production_->settingValueForKey(QStringLiteral("KORVANELastSoundRoll"));
    const bool rolling = shotWindow_ && shotWindow_->takeRolling();
    for (qint64 i = 0; i < n; ++i) {
        const auto &camera = cameras.at(i);
        RecordList<CameraLine> lines;
        production_->retainCameraLinesForCameraUUID(lines, camera->cameraUUID());
        // The line is chosen in this order: the one the camera's column had for this take, if it
        // is still among the stored ones; the current take's; one that belongs to no take; a new
        // one. A later step counts only while none has been found.
        std::shared_ptr<CameraLine> line;
        std::shared_ptr<ColumnState> before;
        for (const auto &state : std::as_const(takenDown_))
            if (state->cameraUUID == camera->cameraUUID() && take && state->takeUUID == take->takeUUID())
                before = state;
        if (before && before->line && lines.contains(before->line))
            line = before->line; // what the take being logged draws on
        for (const auto &l : std::as_const(lines))
            if (!line && take && l->takeUUID() == take->takeUUID())
                line = l;
        for (const auto &l : std::as_const(lines))
            if (!line && l->takeUUID().isEmpty())
                line = l;
        if (!line) {
            // Written to the database at once and added to the production's own list, so the next
            // rebuild finds it as a line without a take instead of making another.
            line = std::make_shared<CameraLine>();
            line->setProductionUUID(production_->productionUUID());
            line->setCameraUUID(camera->cameraUUID());
            line->insertIntoDatabase(production_->database(), true);
            appendHeld(production_->cameraLines(), line);
            lines << line;
        }
        // The pane takes its own hold on the line here, because the holds that came with `lines`
        // are given back at the end of the round.
        appendHeld(cameraLines_, line);
        auto setting = lastCameraSetting(*camera);
        appendHeld(cameras_, camera);
        auto roll = production_->lastCameraRollForCameraType(camera->cameraTypeUUID());
        auto *column = new CameraLineViewController(this, production_, camera, line, setting, roll, this);
        QWidget *v = column->view();
        v->setParent(scriptView_);
        // With two cameras the widths are 505 + 90 = 595 and 505 + 60 = 565, so a column further
        // right is 30 narrower.
        v->setGeometry(int(kColumnX + kColumnStep * i), 15, int(505 + 30 * (n - i + 1)), height);
        column->setSoundRoll(soundRoll);
        column->setClipNumber(QString());
        column->setCurrentTakeNumber(take ? take->takeNumber() : 0);
        // Replaces the defaults set above with what the column had. The camera setting is taken
        // back only while the take is rolling; otherwise the last one, read above, stands.
        if (before) {
            column->setTakeCameraSetting(before->takeCameraSetting);
            column->setClipNumber(before->clipNumber);
            column->setCameraRoll(before->cameraRoll);
            column->setSoundRoll(before->soundRoll);
            if (rolling)
                column->setCameraSetting(before->cameraSetting);
        }
        // The columns are wide enough to lie across the script, so they are stacked below the text
        // views; above them they would take the mouse presses meant for the text.
        if (!scriptTextViews_.isEmpty())
            v->stackUnder(scriptTextViews_.first());
        else
            v->raise();
        trackMouse(v);
        v->show();
        columns_ << column;
        production_->releaseCameraLinesAlsoDeleting(lines, false);
    }
    production_->releaseCamerasAlsoDeleting(cameras, false);
    takenDown_.clear();
}

void ShotScriptViewController::refreshView()
{
    // Makes sure the pane's view exists, which the steps below use directly. The columns come down
    // early to save their state for addCameraLines. Coverage needs the frames of the part views,
    // and the new columns take their height and stacking from them. The notes come last because
    // they are placed beside both.
    view();
    cameraLinePartsWithLink_.clear();
    takeDownColumns();
    loadScriptParts();
    layoutScriptParts();
    scriptView_->setCoverage(showCoverage_ ? getCoverage() : SceneCoverageList());
    scriptView_->update();
    addCameraLines();
    noteEditing_->addActionNotes();
    noteEditing_->addDialogueChanges();
}

void ShotScriptViewController::clear()
{
    // The current take is still read here, so the shot window is let go further down. Views go
    // before the records they show. No rebuild follows, so the saved column state is dropped as
    // well.
    takeDownColumns();
    takenDown_.clear();
    removeScriptViews();
    noteEditing_->removeNoteViews();
    production_->releaseActionNotesAlsoDeleting(retainedActionNotes_, false);
    retainedActionNotes_.clear();
    production_->releaseDialogChangesAlsoDeleting(retainedDialogChanges_, false);
    retainedDialogChanges_.clear();
    releaseColumnRecords();
    production_->releaseScriptPartsAlsoDeleting(shotScriptParts_, false);
    shotScriptParts_.clear();
    cameraLinePartsWithLink_.clear();
    shotWindow_ = nullptr;
    if (scriptView_) {
        scriptView_->setCoverage({});
        scriptView_->clear();
    }
}

void ShotScriptViewController::resetLastCameraSettings()
{
    // lastCameraSetting below fills the list again, with one entry for each setting it finds.
    production_->releaseCameraSettingsAlsoDeleting(retainedCameraSettings_, false);
    retainedCameraSettings_.clear();
    for (CameraLineViewController *column : std::as_const(columns_))
        column->setCameraSetting(column->camera() ? lastCameraSetting(*column->camera()) : nullptr);
}

bool ShotScriptViewController::anyCameraLineParts() const
{
    for (CameraLineViewController *column : columns_)
        if (column->cameraLine() && production_->cameraLineHasParts(column->cameraLine()->cameraLineUUID()))
            return true;
    return false;
}

void ShotScriptViewController::deleteCameraLineParts()
{
    const QString group = Record::newUUID();
    // A line shared by two columns is taken once, so its parts are not deleted twice.
    QList<std::shared_ptr<CameraLine>> lines;
    for (CameraLineViewController *column : std::as_const(columns_))
        if (column->cameraLine() && !lines.contains(column->cameraLine()))
            lines << column->cameraLine();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        for (const auto &line : std::as_const(lines)) {
            RecordList<CameraLinePart> parts;
            production_->retainCameraLinePartsForCameraLineUUID(parts, line->cameraLineUUID());
            for (const auto &part : std::as_const(parts))
                part->deleteFromDatabaseWithGroupUUID(group);
            production_->releaseCameraLinePartsAlsoDeleting(parts, true);
        }
        transaction.commit();
    } catch (...) {
        // Nothing was committed, so the lines read their parts again and the columns are redrawn
        // from them; the caller still gets the failure.
        for (const auto &line : std::as_const(lines))
            line->reloadCameraLineParts();
        for (CameraLineViewController *column : std::as_const(columns_))
            column->setNeedsDisplay();
        throw;
    }
    // The parts in memory go only after the commit, so a failed write leaves nothing half removed.
    for (const auto &line : std::as_const(lines)) {
        releaseRecords(line->cameraLineParts(), false);
        line->cameraLineParts().clear();
    }
    cameraLinePartsWithLink_.clear();
    for (CameraLineViewController *column : std::as_const(columns_))
        column->setNeedsDisplay();
}

void ShotScriptViewController::setShowCoverage(bool show)
{
    // Kept even when there is no view yet; refreshView reads it when it builds the coverage.
    showCoverage_ = show;
    if (!scriptView_)
        return;
    scriptView_->setCoverage(show && !shotScriptParts_.isEmpty() ? getCoverage() : SceneCoverageList());
    scriptView_->update();
}

namespace {
// Left edges of the five zones a line may stand in, 100 apart and counted from the left of the
// record's area. Entry 0 belongs to lines without a zone and places none.
constexpr float kZoneBase[6] = {0, 10, 110, 210, 310, 410};

// The slots a line at x takes in zone z: at least the whole part of (x − base) / 40 + 1.
void coverSlot(qint64 (&slots)[6], qint64 zone, float x)
{
    if (zone < 1 || zone > 5)
        return;
    // At x 90 in zone 1 this is (90 - 10) / 40 + 1 = 3, so the zone needs at least three slots of
    // 40.
    const qint64 count = qint64(double(x - kZoneBase[zone]) / 40.0 + 1);
    slots[zone] = std::max(slots[zone], count);
}
} // namespace

// Places the other shots' lines. Scene by scene, a line already placed in an earlier scene keeps
// its x and the others take the first free slot of their zone; at the end whole zones are shifted
// where they are crowded. The part views must be laid out before, since the extents come from
// their frames.
SceneCoverageList ShotScriptViewController::getCoverage()
{
    SceneCoverageList result;
    if (!shotWindow_ || !shotWindow_->currentShot())
        return result;
    qint64 slots[6] = {0, 0, 0, 0, 0, 0};
    const auto &scenes = shotWindow_->scenesInShot();
    const QString shotUUID = shotWindow_->currentShot()->shotUUID();
    // where each script part's text view lies, read once (the first view of a part counts: the views are
    // gone through from the last, each entry replaced by an earlier view's)
    QHash<QString, QRectF> frames;
    frames.reserve(scriptTextViews_.size());
    for (auto view = scriptTextViews_.crbegin(); view != scriptTextViews_.crend(); ++view)
        if (!(*view)->scriptPartUUID().isEmpty())
            frames.insert((*view)->scriptPartUUID(), QRectF((*view)->geometry()));
    // the vertical extent within which two lines would meet
    using Extent = std::pair<double, double>;
    // Needs a record with parts whose scene top and height are set. The top is 18 above the first
    // part's view, for the slate. The bottom is the scene's, unless the last part is of type 4,
    // which ends the line: halfway down a view at 200 that is 40 high, this gives 220.
    auto extentOf = [&](const SceneCoverage &r) {
        const auto &first = r.cameraLineParts.front();
        const auto &last = r.cameraLineParts.back();
        const auto top = frames.constFind(first.scriptPartUUIDStart);
        const double t = top != frames.constEnd() ? top->y() - 18 : 0;
        double bottom = r.sceneTop + r.sceneHeight;
        if (last.lineType == 4) {
            const QRectF f = frames.value(last.scriptPartUUIDStart);
            bottom = last.scriptPartPercentage * f.height() + f.y();
        }
        return Extent{t, bottom};
    };
    for (qint64 s = 0; s < scenes.size(); ++s) {
        const QString sceneUUID = scenes.at(s)->sceneUUID();
        const QString prev = s > 0 ? scenes.at(s - 1)->sceneUUID() : QString();
        const QString next = s + 1 < scenes.size() ? scenes.at(s + 1)->sceneUUID() : QString();
        SceneCoverageList scratch;
        production_->getSceneCoverageForSceneUUIDExcludeShotUUID(scratch, sceneUUID, shotUUID);
        ScriptTextView *firstView = firstScriptTextViewForSceneUUID(sceneUUID);
        const float sceneTop = firstView ? float(firstView->geometry().y()) : 0;
        const float sceneHeight = float(heightForScene(sceneUUID));
        // the extent of each record with parts, by its place in the scratch list
        std::vector<Extent> extents(size_t(scratch.size()));
        for (qsizetype i = 0; i < scratch.size(); ++i) {
            SceneCoverage &r = *scratch.at(i);
            r.prevSceneUUIDInShot = prev;
            r.nextSceneUUIDInShot = next;
            r.sceneTop = sceneTop;
            r.sceneHeight = sceneHeight;
            if (!r.cameraLineParts.isEmpty())
                extents[size_t(i)] = extentOf(r);
        }
        // A line that runs on from an earlier scene keeps its x, so it stays straight down the
        // page, and the placing below passes over it.
        if (!prev.isEmpty())
            for (const auto &r : std::as_const(scratch))
                for (const auto &a : std::as_const(result))
                    if (a->cameraLineUUID == r->cameraLineUUID) {
                        r->lineAt = a->lineAt;
                        coverSlot(slots, r->zone, r->lineAt);
                        break;
                    }
        // Lines without a zone are put in zone 1, since the placing below goes through zones 1 to
        // 5.
        for (const auto &r : std::as_const(scratch))
            if (!r->cameraLineParts.isEmpty() && r->zone == 0)
                r->zone = 1;
        for (qint64 z = 1; z <= 5; ++z) {
            for (qsizetype i = 0; i < scratch.size(); ++i) {
                const auto &r = scratch.at(i);
                // A lineAt of 0 means not placed yet. The first zone begins at 10, so 0 cannot be
                // mistaken for a place.
                if (r->cameraLineParts.isEmpty() || r->lineAt != 0 || r->zone != z)
                    continue;
                float x = kZoneBase[z];
                const auto [top, bottom] = extents[size_t(i)];
                // Moves right by 40 until no placed line of the zone at the same x overlaps,
                // looking through the list again after a move. In zone 2, extents 100 to 300 and
                // 250 to 400 meet, so the second line goes from 110 to 150; a third of 320 to 380
                // clears the first and stands at 110 as well.
                for (bool moved = true; moved;) {
                    moved = false;
                    for (qsizetype j = 0; j < scratch.size(); ++j) {
                        const auto &o = scratch.at(j);
                        if (o == r || o->zone != r->zone || !(o->lineAt > 0) || o->lineAt != x ||
                            o->cameraLineParts.isEmpty())
                            continue;
                        const auto [oTop, oBottom] = extents[size_t(j)];
                        // Extents that just touch count as meeting.
                        if (!(top > oBottom) && !(oTop > bottom)) {
                            x += 40;
                            moved = true;
                            break;
                        }
                    }
                }
                r->lineAt = x;
                coverSlot(slots, z, x);
            }
        }
        result.append(scratch);
    }
    // the zones packed from the left where their lines reach past the next zone's base
    const float e1 = 10 + 40 * float(slots[1]);
    const float e2 = e1 + 40 * float(slots[2]);
    const float e3 = e2 + 40 * float(slots[3]);
    const float e4 = e3 + 40 * float(slots[4]);
    // e1 to e4 are where zones 1 to 4 would end if packed from 10. The starts are worked out from
    // zone 5 back to zone 2, because each limits the zone on its left. With three slots in zone 1,
    // one in zone 2 and two in zone 5, e1 is 130 and e2 to e4 are 170: zone 2 starts at 130
    // instead of 110, and the others stay at 210, 310 and 410.
    float start[6] = {0, 10, 0, 0, 0, 0};
    // A zone without enough room on its right starts further left, as long as the zones before it
    // leave space: four slots in zone 5 would end at 570, past 510, so it starts at 350.
    start[5] = e4 >= 410 ? e4 : (410 + 40 * float(slots[5]) <= 510 ? 410 : 510 - 40 * float(slots[5]));
    start[4] =
        e3 >= 310 ? e3 : (310 + 40 * float(slots[4]) <= start[5] ? 310 : start[5] - 40 * float(slots[4]));
    start[3] =
        e2 >= 210 ? e2 : (210 + 40 * float(slots[3]) <= start[4] ? 210 : start[4] - 40 * float(slots[3]));
    start[2] =
        e1 >= 110 ? e1 : (110 + 40 * float(slots[2]) <= start[3] ? 110 : start[3] - 40 * float(slots[2]));
    // A zone's lines move by the same amount and keep their distances; zone 1 stays at 10.
    for (const auto &r : std::as_const(result))
        if (r->zone >= 2 && r->zone <= 5)
            r->lineAt -= kZoneBase[r->zone] - start[r->zone];
    return result;
}

ShotScriptView *ShotScriptViewController::shotScriptView() const
{
    return scriptView_;
}

void ShotScriptViewController::registerCameraLineUndo(const std::shared_ptr<CameraLine> &line,
                                                      const RecordList<CameraLinePart> &saved)
{
    if (!line || !shotWindow_)
        return;
    UndoManager *undo = UndoManager::forWindow(shotWindow_->hostWindow());
    if (!undo)
        return;
    // Keeps the UUID rather than the line, because the camera and its line may be gone when the
    // step runs; restoreCameraLine looks the record up again.
    undo->registerUndo(this, [this, uuid = line->cameraLineUUID(), saved] {
        guarded(QStringLiteral("restoreCameraLine:"), [&] { restoreCameraLine(uuid, saved); });
    });
    // restoreCameraLine comes here during an undo to register the opposite step, and the action
    // name then stays as it is.
    if (!undo->isUndoing())
        undo->setActionName(QStringLiteral("Line Changes"));
}

void ShotScriptViewController::restoreCameraLine(const QString &cameraLineUUID,
                                                 const RecordList<CameraLinePart> &saved)
{
    const auto line = getRecordForUUID<CameraLine>(production_->database(), cameraLineUUID);
    if (!line)
        return; // the camera went, and its line with it
    // Copied before anything is deleted: these parts are what the opposite step brings back.
    RecordList<CameraLinePart> current;
    for (const auto &part : std::as_const(line->cameraLineParts()))
        current << part->copy();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        const QString group = Record::newUUID();
        for (const auto &part : std::as_const(line->cameraLineParts()))
            part->deleteFromDatabaseWithGroupUUID(group);
        // The list in memory changes along with the database; if a write fails, the handler below
        // reads it again.
        releaseRecords(line->cameraLineParts(), false);
        line->cameraLineParts().clear();
        // A part shows its take's number as the take has it now: the slate may have been continued, and its
        // takes renumbered, since these copies were kept.
        QHash<QString, qint64> takeNumbers;
        for (const auto &copy : saved) {
            // each undo stores copies of its own, so the entry could run again
            auto part = copy->copy();
            // A copy kept as take 2 whose take is now number 5 is stored with 5; if the take is
            // not found, the kept number stays. A take shared by several parts is looked up once.
            if (const QString takeUUID = part->takeUUID(); !takeUUID.isEmpty()) {
                auto number = takeNumbers.constFind(takeUUID);
                if (number == takeNumbers.cend()) {
                    const auto take = production_->getTakeForUUID(takeUUID);
                    number = takeNumbers.insert(takeUUID, take ? take->takeNumber() : part->takeNumber());
                }
                part->setTakeNumber(*number);
            }
            part->insertIntoDatabase(production_->database(), true);
            appendHeld(line->cameraLineParts(), part);
        }
        transaction.commit();
    } catch (...) {
        line->reloadCameraLineParts();
        redisplayColumnsOfCameraLine(cameraLineUUID);
        throw;
    }
    // Registered after the commit, so a failed restore leaves no step behind.
    registerCameraLineUndo(line, current);
    redisplayColumnsOfCameraLine(cameraLineUUID);
}

void ShotScriptViewController::redisplayColumnsOfCameraLine(const QString &cameraLineUUID)
{
    for (CameraLineViewController *column : std::as_const(columns_))
        if (column->cameraLine() && column->cameraLine()->cameraLineUUID() == cameraLineUUID)
            column->setNeedsDisplay();
}

void ShotScriptViewController::openCameraSettingsForCameraUUID(const QString &cameraUUID)
{
    for (CameraLineViewController *column : std::as_const(columns_))
        if (column->camera() && column->camera()->cameraUUID() == cameraUUID) {
            column->modifySettings();
            return;
        }
}

// ---- lookups ----

ScriptTextView *ShotScriptViewController::activeScriptTextView() const
{
    return activeScriptTextView_;
}

void ShotScriptViewController::setActiveScriptTextView(ScriptTextView *view)
{
    activeScriptTextView_ = view;
}

ScriptTextView *ShotScriptViewController::scriptTextViewForScriptPartUUID(const QString &scriptPartUUID) const
{
    for (ScriptTextView *view : scriptTextViews_)
        if (view->scriptPartUUID() == scriptPartUUID)
            return view;
    return nullptr;
}

ScriptTextView *ShotScriptViewController::firstScriptTextViewForSceneUUID(const QString &sceneUUID) const
{
    for (ScriptTextView *view : scriptTextViews_)
        if (!sceneUUID.isEmpty() && view->sceneUUID() == sceneUUID)
            return view;
    return nullptr;
}

int ShotScriptViewController::heightForScene(const QString &sceneUUID) const
{
    // Adds up the views that are laid out, so it is 0 before the layout and for an empty UUID.
    double sum = 0;
    for (ScriptTextView *view : scriptTextViews_)
        if (!sceneUUID.isEmpty() && view->sceneUUID() == sceneUUID)
            sum = std::floor(sum + view->height());
    return int(sum);
}

// ---- selection ----

bool ShotScriptViewController::userMayNote() const
{
    return shotWindow_ && shotWindow_->userMayChangeNotes();
}

void ShotScriptViewController::enableNoteButtons(bool action, bool omitAction, bool insert, bool alternate,
                                                 bool omit)
{
    if (!shotWindow_)
        return;
    // The five are set together, so no button keeps its state from an earlier selection.
    shotWindow_->actionNoteEnable(action);
    shotWindow_->omitActionNoteEnable(omitAction);
    shotWindow_->insertDialogueNoteEnable(insert);
    shotWindow_->alternateDialogueNoteEnable(alternate);
    shotWindow_->omitDialogueNoteEnable(omit);
}

void ShotScriptViewController::textViewDidChangeSelection(ScriptTextView *textView)
{
    // Leaves out changes made by the code itself and those of a user who may not change notes; for
    // such a user no view becomes the active one.
    if (skipIt_ || !textView || !userMayNote())
        return;
    activeScriptTextView_ = textView;
    // The other part views lose their selection, so that one at most has any. Clearing them
    // reports back here, and without the flag a cleared view would become the active one.
    skipIt_ = true;
    for (ScriptTextView *other : std::as_const(scriptTextViews_))
        if (other != textView && !other->scriptPartUUID().isEmpty() && other->selectedRange().second != 0)
            other->setSelectedRange(0, 0);
    skipIt_ = false;
    auto [location, length] = textView->selectedRange();
    // Scene-number labels and a pane without cameras take no notes; this returns before the
    // gesture can be armed.
    if (textView->scriptPartUUID().isEmpty() || columns_.isEmpty()) {
        enableNoteButtons(false, false, false, false, false);
        return;
    }
    // with click and flick on, a selection that reaches the buttons arms the gesture (a start point already
    // marked stays)
    const auto arm = qScopeGuard([this] {
        if (production_->settingValueForKey(KORVANEClickAndFlickEnabledFlag).toInt() != 0)
            readyForAction_ = true;
    });
    // An insertion point takes an action note or an inserted line; the other notes need chosen
    // words.
    if (length == 0) {
        enableNoteButtons(true, false, true, false, false);
        return;
    }
    const auto part = production_->getScriptPartForUUID(textView->scriptPartUUID());
    const qint64 type = part ? part->partType() : 0;
    if (ScriptPartKind::isSpeech(type)) {
        // keep the selection off the cue line
        const QString text = textView->string();
        // For a cue of 15 characters over the body Hello, b is 15 and the text is 21 long. A
        // selection inside the cue, such as 12 with length 2, becomes the whole body, 16 with
        // length 5. One that starts in the cue and runs past it starts at 16 and keeps its length,
        // cut at the end of the text.
        const qint64 b = text.indexOf(QLatin1Char('\n'));
        const qint64 end = location + length;
        qint64 newLocation = location, newLength = length;
        if (b >= 0 && end <= b) {
            newLocation = b + 1;
            newLength = text.size() - (b + 1);
        } else if (b >= 0 && location <= b) {
            newLocation = b + 1;
            newLength = std::min<qint64>(length, text.size() - (b + 1));
        }
        if (newLocation != location || newLength != length) {
            // Setting the range reports a change again; the flag keeps this method from running
            // inside itself.
            skipIt_ = true;
            textView->setFocus();
            textView->setSelectedRange(newLocation, newLength);
            skipIt_ = false;
        }
    }
    // The flags stand for action note, omitted action, inserted, alternate and omitted line.
    // Alternate and omitted lines need a speech, an omitted action needs an action part, and a
    // dual speech takes no inserted line.
    switch (type) {
    case ScriptPartKind::SceneHeading:
        enableNoteButtons(true, false, false, false, false);
        break;
    case ScriptPartKind::Action:
        enableNoteButtons(true, true, true, false, false);
        break;
    case ScriptPartKind::Dialogue:
        enableNoteButtons(true, false, true, true, true);
        break;
    case ScriptPartKind::DualDialogue:
        enableNoteButtons(true, false, false, true, true);
        break;
    default:
        enableNoteButtons(false, false, false, false, false);
        break;
    }
}

// ---- click and flick ----

// mouseMoved:
void ShotScriptViewController::mouseMoved(const QPointF &point)
{
    if (!readyForAction_)
        return;
    // A null point means that no start has been marked. Points are in the script view's
    // coordinates.
    if (mouseStartedAt_.isNull()) {
        mouseStartedAt_ = point; // the first move marks the start
        return;
    }
    // Short moves are left to grow: 20 across and 30 down make about 36 and wait, while 25 and 35
    // make about 43 and count.
    const float dx = float(point.x() - mouseStartedAt_.x());
    const float dy = float(point.y() - mouseStartedAt_.y());
    const float squared = dx * dx + dy * dy;
    if (std::sqrt(double(squared)) <= 40)
        return;
    // y grows down. A flick to the left is split into up, for an action note, and down, for an
    // omitted action. One to the right is split in three by the diagonals: 30, -50 is steeper than
    // the diagonal and inserts a line, 50, 10 makes an alternate and 30, 50 omits one.
    void (ShotScriptHost::*action)() = nullptr;
    if (dx < 0 && dy < 0)
        action = &ShotScriptHost::actionNote;
    else if (dx < 0 && dy > 0)
        action = &ShotScriptHost::omitAction;
    else if (dx > 0 && dy < -dx)
        action = &ShotScriptHost::insertDialogue;
    else if (dx > 0 && -dx < dy && dy < dx)
        action = &ShotScriptHost::alternateDialogue;
    else if (dx > 0 && dy > dx)
        action = &ShotScriptHost::omitDialogue;
    if (!action)
        return; // on a diagonal, straight up, down or left: measured from the same start again
    if (shotWindow_)
        (shotWindow_->*action)(); // the shot window looks at its button itself
    // the flick ends the gesture, even when the action made nothing or its selection armed it again
    cancelScriptAction();
}

// cancelScriptAction:
void ShotScriptViewController::cancelScriptAction(ScriptTextView *)
{
    readyForAction_ = false;
    mouseStartedAt_ = QPointF();
}

void ShotScriptViewController::trackMouse(QWidget *widget)
{
    if (!widget)
        return;
    // A text view's mouse events arrive at its viewport, a child widget, so children are watched
    // as well. Children added later are not covered, so new views are passed here themselves when
    // they are made.
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : std::as_const(widgets)) {
        w->setMouseTracking(true);
        w->installEventFilter(this); // once: installing again only moves it to the front
    }
}

ScriptTextView *ShotScriptViewController::partViewBeside(QObject *pressed, const QPoint &point) const
{
    // how far left of a part's text a press still starts its selection: the lanes and the scene number end
    // well before
    constexpr int kMargin = 10;
    // A view is answered only for presses on the pane itself, on a column or on a scene-number
    // label. Presses on other widgets, the part views among them, are left to those widgets.
    bool beside = pressed == scriptView_;
    for (CameraLineViewController *column : columns_)
        beside = beside || (column->isViewLoaded() && column->view() == pressed);
    auto *widget = qobject_cast<QWidget *>(pressed);
    auto *label = qobject_cast<ScriptTextView *>(widget ? widget->parentWidget() : nullptr);
    if (!qobject_cast<ScriptTextView *>(pressed) && label && label->scriptPartUUID().isEmpty())
        beside = true; // a scene number's viewport
    if (!beside)
        return nullptr;
    ScriptTextView *nearest = nullptr;
    for (ScriptTextView *view : scriptTextViews_) {
        if (view->scriptPartUUID().isEmpty() || !view->isSelectable() || !view->isVisible())
            continue;
        // A point inside a part's frame settles it. Otherwise a press up to 10 pixels to the left
        // counts for the part level with it: for a text at 213, x from 203 to 212. Where two would
        // do, the one further left is taken.
        const QRect frame = view->geometry();
        if (frame.contains(point))
            return view;
        if (point.y() >= frame.top() && point.y() <= frame.bottom() && point.x() < frame.left() &&
            point.x() >= frame.left() - kMargin && (!nearest || frame.left() < nearest->geometry().left()))
            nearest = view;
    }
    return nearest;
}

void ShotScriptViewController::forwardMouseEvent(ScriptTextView *view, const QMouseEvent &event)
{
    QWidget *port = view->viewport();
    QPointF at = port->mapFromGlobal(event.globalPosition());
    // A press left of the text is moved to the viewport's edge, so it falls at the start of the
    // line; drags and releases keep their true position.
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        at.setX(std::max(0.0, at.x()));
    QMouseEvent moved(event.type(), at, port->window()->mapFromGlobal(event.globalPosition()),
                      event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                      event.pointingDevice());
    moved.setTimestamp(event.timestamp());
    // The viewport is watched by eventFilter too. With the flag set the filter lets this event
    // pass instead of forwarding it again without end, and the flag falls back however the sending
    // ends.
    const QScopedValueRollback<bool> forwarding(forwardingMouse_, true);
    QCoreApplication::sendEvent(port, &moved);
}

bool ShotScriptViewController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!forwardingMouse_ && scriptView_ &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        // A left press without Control decides where the drag belongs, and one that is not beside
        // a part clears an earlier answer. Other presses leave it as it is.
        if (press && mouse->button() == Qt::LeftButton && !(mouse->modifiers() & Qt::ControlModifier))
            pressedBeside_ =
                partViewBeside(watched, scriptView_->mapFromGlobal(mouse->globalPosition()).toPoint());
        if (pressedBeside_ &&
            (press || mouse->buttons() != Qt::NoButton || type == QEvent::MouseButtonRelease)) {
            // the press, the drag and the release go to the part view the press started a selection in
            QPointer<ScriptTextView> view = pressedBeside_;
            // The drag is over for later events, while this release still goes out through the
            // local pointer, which turns null if the view is deleted.
            if (type == QEvent::MouseButtonRelease)
                pressedBeside_ = nullptr;
            guarded(QStringLiteral("mouseDown:"), [&] {
                if (view)
                    forwardMouseEvent(view, *mouse);
            });
            // Taken here, so the widget that was pressed does not act on the event as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        // a move over a child that passes it on to its parent is seen twice, at the same place: the
        // second finds the gesture marked or ended by the first
        const auto *move = static_cast<QMouseEvent *>(event);
        // A move with a button held is a drag and no gesture. The position is mapped to the script
        // view, so a flick may cross from one widget to another and still be measured from its
        // start.
        if (move->buttons() == Qt::NoButton && scriptView_) {
            // a flick may rebuild the notes: a note view the move is over stays until it is handled
            const QScopedValueRollback<QPointer<QWidget>> over(mouseMoveTarget_,
                                                               qobject_cast<QWidget *>(watched));
            mouseMoved(scriptView_->mapFromGlobal(move->globalPosition()));
        }
    } else if (event->type() == QEvent::KeyPress) {
        if (auto *view = qobject_cast<ScriptTextView *>(watched)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                // Escape disarms the flick and forgets its start; the selection and the note
                // buttons stay.
                cancelScriptAction(view);
                return true;
            }
            // a part view takes no keys: the selection is the mouse's, and only Copy goes through
            if (!key->matches(QKeySequence::Copy))
                return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void ShotScriptViewController::refreshViewKeepingScroll()
{
    QScrollArea *scroll = shotWindow_ ? shotWindow_->shotScriptScrollView() : nullptr;
    // Read before the rebuild, which first makes the view 100 high and can so pull the scroll bars
    // back. When the values are set again, Qt cuts one beyond the new range to fit it.
    const QPoint at =
        scroll ? QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value())
               : QPoint();
    refreshView();
    if (scroll) {
        scroll->horizontalScrollBar()->setValue(at.x());
        scroll->verticalScrollBar()->setValue(at.y());
    }
}

/*
 * Lays a script out from top to bottom as positioned fields on a FullScriptPageView, either from a
 * production's records or, as a preview, from the results of a parse. Both constructors read the
 * indents first, then create the window, then call refreshView, which needs the indents for its
 * widths and the scroll area to show the page in. refreshView also notes the top of each field
 * with a tag, and jumpToSceneUUID uses these to find a scene again. In the preview, Proceed and
 * Cancel end the modal run with 1 and 0.
 */
#include "lining/FullScriptWindowController.h"
#include "lining/FullScriptPageView.h"
#include "lining/ScriptTextView.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/CourierTextHeight.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The script view is one page wide.
constexpr int viewWidth = 612;
// determineScriptPartLines divides a measured height by this and refreshView multiplies the lines
// by it again, so both must use the same value.
constexpr int lineHeight = 15;
// Indents are held in inches, while the page is laid out in points, one to a pixel.
constexpr double pointsPerInch = 72;

// Fractions are cut off, not rounded: 1.5 inches give 108, 1.49 inches (107.28) give 107.
int points(double inches)
{
    return int(inches * pointsPerInch);
}

} // namespace

FullScriptWindowController::FullScriptWindowController(const QString &windowNibName,
                                                       ProductionDocument *documentDelegate,
                                                       std::shared_ptr<Production> production,
                                                       const QString &episodeUUID)
    : WindowController(windowNibName), documentDelegate_(documentDelegate),
      production_(std::move(production)), episodeUUID_(episodeUUID)
{
    readFormats();
    window();
    refreshView();
}

// The preview builds its scenes and parts in memory from the parse and reads no script records
// from the database.
FullScriptWindowController::FullScriptWindowController(const QString &windowNibName,
                                                       ProductionDocument *documentDelegate,
                                                       std::shared_ptr<Production> production,
                                                       const QList<ParsedScene> &scenes,
                                                       const QList<ParsedScriptPart> &scriptParts,
                                                       const QList<ParsedElement> &elements)
    : WindowController(windowNibName), documentDelegate_(documentDelegate),
      production_(std::move(production)), preview_(true)
{
    for (const ParsedScene &parsed : scenes) {
        auto scene = std::make_shared<Scene>();
        // The parse's numeric ids become strings here and in the parts below. A scene with id 7
        // and its parts all carry "7", which is how partsOfScene matches them.
        scene->setSceneUUID(QString::number(parsed.sceneID));
        scene->setSceneNumber(parsed.sceneNumber);
        scene->setSortOrder(parsed.sortOrder);
        scene->setAct(parsed.act);
        scene->setScriptPageNumber(QString::number(parsed.scriptPageNumber));
        // Any value other than 1 counts as left out, and the scene's heading then reads OMITTED.
        scene->setIncludedFlag(parsed.includedFlag == 1);
        scene->setSlug(parsed.slug);
        scene->setHasHeadingFlag(parsed.hasHeading);
        scenesInScript_.append(scene);
    }
    for (const ParsedScriptPart &parsed : scriptParts) {
        auto part = std::make_shared<ScriptPart>();
        part->setScriptPartUUID(QString::number(parsed.scriptPartID));
        part->setSceneUUID(QString::number(parsed.sceneID));
        part->setPageNumber(QString::number(parsed.pageNumber));
        part->setPageOrder(parsed.pageOrder);
        part->setPartType(parsed.partType);
        part->setScriptText(parsed.scriptText);
        part->setCharacter(parsed.character);
        part->setLines(parsed.lines);
        part->setDialogueNumber(parsed.dialogueNumber);
        part->setHeight(double(parsed.height));
        part->setReportRect(parsed.reportRect);
        previewParts_.append(part);
    }
    // The production's formats must be in place first, because applyParsedIndents replaces entries
    // and adds none.
    readFormats();
    applyParsedIndents(elements);
    window();
    refreshView();
}

FullScriptWindowController::~FullScriptWindowController() = default;

QString FullScriptWindowController::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    return QStringLiteral("%1 - %2").arg(displayName, localized(QStringLiteral("SCRIPT")));
}

// Fills indentsByName_, used for widths, and formats_, used for left edges and the blank lines
// before a part. Without a production both stay empty, and widthForElement gives 0.
void FullScriptWindowController::readFormats()
{
    if (!production_)
        return;
    // The first element of a name wins; later ones of the same name are ignored.
    for (const auto &element : std::as_const(production_->scriptElements()))
        if (!indentsByName_.contains(element->elementType()))
            indentsByName_.insert(element->elementType(), {element->leftIndent(), element->rightIndent()});
    // These are the types refreshView draws, plus 13, which is looked up only for the blank lines
    // before dialogue of types 3 and 5.
    for (const qint64 type : {1, 2, 3, 4, 5, 8, 13}) {
        if (const auto element = production_->scriptElementForPartType(type))
            formats_.insert(type, {element->elementType(), element->leftIndent(), element->rightIndent(),
                                   element->linesBeforeText()});
    }
}

void FullScriptWindowController::applyParsedIndents(const QList<ParsedElement> &elements)
{
    // The parse's formats, for this layout only: the production's own stay as they are.
    static const QList<QPair<int, QString>> pairs = {
        {ScriptElementCode::Action, QStringLiteral("Scene Heading")},
        {ScriptElementCode::Action, QStringLiteral("Action")},
        {ScriptElementCode::Dialogue, QStringLiteral("Dialogue")},
        {ScriptElementCode::Transition, QStringLiteral("Transition")},
        {ScriptElementCode::Character, QStringLiteral("Character")}};
    // The Action code stands in two pairs, so a parsed action sets the indents of scene headings
    // as well. "General" is in no pair and keeps the production's indents. If the parse holds
    // several elements of one type, the last one counts.
    for (const ParsedElement &parsed : elements) {
        for (const auto &[type, name] : pairs) {
            if (parsed.elementType != type)
                continue;
            // The parse measures in points: a left indent of 108 becomes 1.5 inches.
            const double left = parsed.leftIndent / pointsPerInch;
            const double right = parsed.maxRightPosition / pointsPerInch;
            if (indentsByName_.contains(name))
                indentsByName_[name] = {left, right};
            // Only the indents change; the blank lines before the element stay those of the
            // production.
            for (Format &format : formats_) {
                if (format.name == name) {
                    format.left = left;
                    format.right = right;
                }
            }
        }
    }
}

// The width between the indents in points, cut to a whole number: 1.5 to 7.5 inches give 432. An
// unknown name gives 0, so callers end up with their own allowance alone.
qint64 FullScriptWindowController::widthForElement(const QString &name) const
{
    const auto it = indentsByName_.constFind(name);
    return it == indentsByName_.constEnd() ? 0 : qint64((it->second - it->first) * pointsPerInch);
}

// Measures the part's text in Courier at the width of its type and turns the height into whole
// lines. Each type has its own allowance on top of the element's width: dialogue set from 2.5 to 6
// inches is measured at 252 + 5 = 257 points. A type without a case is measured at width 0.
int FullScriptWindowController::determineScriptPartLines(const std::shared_ptr<ScriptPart> &part) const
{
    qint64 width = 0;
    switch (part->partType()) {
    case 1:
        width = widthForElement(QStringLiteral("Action")) + 12;
        break;
    case 2:
        width = widthForElement(QStringLiteral("Action")) + 8;
        break;
    case 3:
        width = widthForElement(QStringLiteral("Dialogue")) + 5;
        break;
    case 4:
        width = widthForElement(QStringLiteral("Transition")) + 10;
        break;
    case 5:
        width = widthForElement(QStringLiteral("Dialogue")) - 20;
        break;
    case 8:
        width = widthForElement(QStringLiteral("General")) + 5;
        break;
    default:
        break;
    }
    // For dialogue the character's name takes a line above the speech, as in dialogueText, so it
    // must be counted here or the box would be too short.
    QString text = part->scriptText();
    if (part->partType() == 3 || part->partType() == 5)
        text = QString(11, QLatin1Char(' ')) + part->character() + QLatin1Char('\n') + text;
    // A part of a line is dropped: a height of 47 gives 3 lines.
    return int(courierTextHeight(text, double(width)) / lineHeight);
}

QWidget *FullScriptWindowController::loadWindow()
{
    dialog_ = new QDialog;
    dialog_->setObjectName(windowNibName().isEmpty() ? QStringLiteral("FullScriptWindowController")
                                                     : windowNibName());
    auto *layout = new QVBoxLayout(dialog_);
    scrScript = new QScrollArea;
    scrScript->setObjectName(QStringLiteral("scrScript"));
    // The page keeps the size refreshView gives it; a resizable one would be fitted to the
    // viewport.
    scrScript->setWidgetResizable(false);
    scrScript->setBackgroundRole(QPalette::Base);
    layout->addWidget(scrScript, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdProceed = new QPushButton(QStringLiteral("Proceed"));
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    // The buttons exist in both forms of the window but show only in the preview.
    cmdCancel->setVisible(preview_);
    cmdProceed->setVisible(preview_);
    connect(cmdProceed, &QPushButton::clicked, this, [this] { proceed(cmdProceed); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    // QDialog emits this for Escape and also for done(0), so it runs after Cancel too. In the
    // preview it then merely sets the result to 0 once more.
    connect(dialog_, &QDialog::rejected, this, [this] {
        if (preview_)
            dialog_->setResult(0);
        else
            close(); // Escape closes the script window like its close button
    });
    // The extra 40 leaves room for the layout's margins and the vertical scroll bar beside the
    // page.
    dialog_->resize(viewWidth + 40, 760);
    return dialog_;
}

// Records each field twice: on the page, to be painted, and in fields_ as its tag and top, for
// sceneTop. A field added to the page directly could not be found by a jump.
void FullScriptWindowController::addField(int x, int y, int width, int height, const QString &text, int tag,
                                          Qt::Alignment alignment, bool filled)
{
    // in the script view's font, Courier 12
    page_->addField({QRect(x, y, width, height), text, alignment, filled});
    fields_.append({tag, y});
}

// The name is set in by eleven blanks and followed by the dialogue number if there is one, so ANNA
// with number 12 heads her speech as "ANNA  (12)".
QString FullScriptWindowController::dialogueText(const std::shared_ptr<ScriptPart> &part) const
{
    QString text = QString(11, QLatin1Char(' ')) + part->character();
    if (!part->dialogueNumber().isEmpty())
        text += QStringLiteral("  (%1)").arg(part->dialogueNumber());
    return text + QLatin1Char('\n') + part->scriptText();
}

// Gives the parts of one scene and reports in held whether the caller has to release them. Preview
// parts belong to previewParts_ and come in the order of the parse; records come sorted by page
// order and must be released.
RecordList<ScriptPart> FullScriptWindowController::partsOfScene(const std::shared_ptr<Scene> &scene,
                                                                bool *held)
{
    RecordList<ScriptPart> parts;
    if (preview_) {
        for (const auto &part : previewParts_)
            if (part->sceneUUID() == scene->sceneUUID())
                parts.append(part);
        *held = false;
        return parts;
    }
    // Taking removes the entry, so a second request for the same scene gets an empty list. What
    // remains in partsByScene_ after the layout was never handed out, and refreshView releases it
    // there.
    parts = partsByScene_.take(scene->sceneUUID());
    sortRecords(parts, sortByPageOrder<ScriptPart>);
    *held = true;
    return parts;
}

// Builds a new page in one downward pass, with y as the top of the next part. Records are fetched
// first, each part is then measured and placed, and at the end the records are released and the
// new page replaces the old one in the scroll area. Since the whole layout is redone, fields_ and
// the page break count start afresh.
void FullScriptWindowController::refreshView()
{
    fields_.clear();
    pageBreaks_ = 0;
    auto *page = new FullScriptPageView;
    page_ = page;
    scriptView_ = page;

    if (!preview_) {
        scenesInScript_.clear(); // given back after the last layout
        production_->retainScenesCurrentForEpisodeUUID(scenesInScript_, episodeUUID_);
        sortRecords(scenesInScript_, sortBySortOrder<Scene>);
        // the parts of all the scenes in one read, each scene's taken as it is laid out
        QJsonArray keys;
        for (const auto &scene : std::as_const(scenesInScript_))
            keys.append(scene->sceneUUID());
        RecordList<ScriptPart> parts;
        // The database is reached through the first scene, so an empty script must skip the read.
        // The keys travel as one JSON array in a single bound value, however many scenes there
        // are, and rowid settles the order of parts with equal PageOrder.
        if (!scenesInScript_.isEmpty())
            retainRecords(scenesInScript_.front()->database(), parts,
                          QStringLiteral("SceneUUID IN (SELECT value FROM json_each(?))"),
                          {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))},
                          QStringLiteral("PageOrder, rowid"));
        partsByScene_.clear();
        for (const auto &part : std::as_const(parts))
            partsByScene_[part->sceneUUID()].append(part);
    }

    int y = 5;
    // Starting on the first scene's page means that no break is drawn above a script whose first
    // part lies on that page.
    QString currentPage = scenesInScript_.isEmpty() ? QString() : scenesInScript_.front()->scriptPageNumber();
    bool actFlag = false;
    const Format action = format(2);
    // the parts of the scene after the one being laid out, once read
    RecordList<ScriptPart> following;
    bool followingHeld = false, haveFollowing = false;
    for (qsizetype position = 0; position < scenesInScript_.size(); ++position) {
        const auto &scene = scenesInScript_.at(position);
        // Act marker: at the first scene of an act (an empty act after a marked one is marked too).
        const bool actChanged = position == 0 || scene->act() != scenesInScript_.at(position - 1)->act();
        // With the acts "", "ONE", "ONE", "TWO" the second and fourth scenes get a marker. The
        // first gets none, because its act is empty and nothing has been marked yet.
        if (actChanged && (!scene->act().isEmpty() || actFlag)) {
            addField(points(action.left), y, int(widthForElement(QStringLiteral("Action")) + 16), 20,
                     scene->act(), 0, Qt::AlignHCenter | Qt::AlignTop);
            y += 20;
            actFlag = true;
        }

        bool held = false;
        RecordList<ScriptPart> parts;
        // The list read ahead has to be used here: partsOfScene has already taken it out of
        // partsByScene_ and would return nothing for a record scene now.
        if (haveFollowing) {
            // read for the last part of the scene before
            parts = std::exchange(following, {});
            held = std::exchange(followingHeld, false);
            haveFollowing = false;
        } else {
            parts = partsOfScene(scene, &held);
        }
        bool skipRightColumn = false;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const auto &part = parts.at(i);
            // A break takes up 144 points in all. From y = 500 the bar lies at 572, the page
            // number at 596, and the next text starts at 644.
            if (part->pageNumber() != currentPage) {
                y += 72;
                page->addPageBreak(y);
                // Tag 0 with the bar's top, the same as an untagged field.
                fields_.append({0, y});
                y += 24;
                page->addPageNumber(y, part->pageNumber());
                y += 48;
                ++pageBreaks_;
            }
            if (skipRightColumn) {
                // Laid out beside the part before it.
                skipRightColumn = false;
                continue;
            }

            // The part that follows decides how much space goes below this one. For the last part
            // of a scene that is the first part of the next scene, which is read now and kept for
            // its own turn. If that scene has no parts, next stays null and no blank lines are
            // added.
            std::shared_ptr<ScriptPart> next;
            if (i + 1 < parts.size()) {
                next = parts.at(i + 1);
            } else if (position + 1 < scenesInScript_.size()) {
                if (!haveFollowing) {
                    following = partsOfScene(scenesInScript_.at(position + 1), &followingHeld);
                    haveFollowing = true;
                }
                if (!following.isEmpty())
                    next = following.front();
            }
            qint64 linesBefore = 0;
            if (next) {
                const qint64 nextType = next->partType();
                // Both kinds of dialogue take their spacing from format 13, not from their own.
                linesBefore = format(nextType == 3 || nextType == 5 ? 13 : nextType).linesBefore;
            }
            const int lines = determineScriptPartLines(part);
            part->setLines(lines);
            // The blank lines before the next part count towards this part's height: 3 lines of
            // text and 1 blank line make 4 * 15 = 60, and most types get 2 more below.
            int h = int((lines + linesBefore) * lineHeight);

            const qint64 type = part->partType();
            if (type == 5) {
                // Two neighbouring parts of type 5 in one scene form a pair. Both are placed in
                // this pass of the loop, the second to the right at the same y, and a type 5 part
                // without such a neighbour is placed alone in the left column.
                if (i + 1 < parts.size() && parts.at(i + 1)->partType() == 5) {
                    const auto &right = parts.at(i + 1);
                    const int rightLines = determineScriptPartLines(right);
                    right->setLines(rightLines);
                    const int rightHeight = int((rightLines + linesBefore) * lineHeight);
                    // The taller column sets the height of both: 60 on the left and 90 on the
                    // right give 92.
                    h = h > rightHeight ? h + 2 : rightHeight + 2;
                    const qint64 dialogueWidth = widthForElement(QStringLiteral("Dialogue"));
                    addField(int(points(action.left) + dialogueWidth + 10), y, int(dialogueWidth - 35), h,
                             dialogueText(right), 0, Qt::AlignLeft | Qt::AlignTop, true);
                    // Without this the right part would be laid out again below the pair, and y
                    // would advance twice.
                    skipRightColumn = true;
                }
            } else {
                h += 2;
            }

            const Format own = format(type);
            switch (type) {
            case 1: {
                const Format heading = format(1);
                // Only the heading is tagged with the scene's position; sceneTop looks for this
                // tag, so its top is where a jump lands.
                addField(points(heading.left), y, int(widthForElement(QStringLiteral("Action")) + 36), h,
                         scene->includedFlag() ? part->scriptText()
                                               : localized(QStringLiteral("OMITTED")).toUpper(),
                         int(position));
                // The scene number stands on both sides: in a box 60 wide that ends at the
                // heading's left edge, and in one that starts 10 past its right indent.
                addField(points(heading.left) - 60, y, 60, 12, scene->sceneNumber());
                addField(points(heading.right) + 10, y, 60, 12, scene->sceneNumber());
                break;
            }
            case 2:
                addField(points(action.left), y, int(widthForElement(QStringLiteral("Action")) + 16), h,
                         part->scriptText());
                break;
            case 3:
                addField(points(own.left), y, int(widthForElement(QStringLiteral("Dialogue")) + 11), h,
                         dialogueText(part));
                break;
            case 4:
                // The box runs from 300 before the action's right indent to 36 past it. With that
                // indent at 7.5 inches (540) it spans 240 to 576, and the text ends at its right
                // edge.
                addField(points(action.right) - 300, y, 336, h, part->scriptText(), 0,
                         Qt::AlignRight | Qt::AlignTop);
                break;
            case 5:
                addField(points(action.left), y, int(widthForElement(QStringLiteral("Dialogue")) - 35), h,
                         dialogueText(part));
                break;
            case 8:
                addField(points(own.left), y, int(widthForElement(QStringLiteral("General")) + 16), h,
                         part->scriptText());
                break;
            // Other types draw nothing, yet y still advances by their height below.
            default:
                break;
            }
            // A scene without a heading shows its numbers beside its first action or general paragraph.
            if (i == 0 && !scene->hasHeadingFlag() && (type == 2 || type == 8)) {
                // An action uses the action indents and a general paragraph its own, so the
                // numbers stand just outside the text they belong to.
                const Format beside = type == 2 ? action : own;
                addField(points(beside.left) - 40, y, 40, 12, scene->sceneNumber());
                addField(points(beside.right) + 10, y, 40, 12, scene->sceneNumber());
            }
            y += h;
            currentPage = part->pageNumber();
        }
        // The parts have been measured and their texts copied into fields, so the layout needs
        // them no more. Preview parts are not held and stay for the next layout.
        if (held)
            production_->releaseScriptPartsAlsoDeleting(parts, false);
    }
    if (haveFollowing && followingHeld)
        production_->releaseScriptPartsAlsoDeleting(following, false);
    // parts of a scene listed twice, or of none laid out
    for (auto &parts : partsByScene_)
        production_->releaseScriptPartsAlsoDeleting(parts, false);
    partsByScene_.clear();
    // The final y is known only now. The size must be set here because the scroll area does not
    // fit the page itself.
    scriptView_->resize(viewWidth, y + 10);
    // The list is not cleared here, since sceneKeys and sceneTop still read it; the next layout
    // empties it before filling it again.
    if (!preview_)
        production_->releaseScenesAlsoDeleting(scenesInScript_, false);
    if (scrScript) {
        scrScript->setWidget(scriptView_); // the scroll area deletes the view it showed before
    }
}

// The keys come in the order of the layout; in the preview they are the parse's ids as strings.
QStringList FullScriptWindowController::sceneKeys() const
{
    QStringList keys;
    for (const auto &scene : scenesInScript_)
        keys << scene->sceneUUID();
    return keys;
}

// Turns the key into the scene's position and returns the top of the first field with that tag:
// the third scene has position 2 and is found by tag 2. An empty or unknown key gives -1, as does
// a later scene with no tagged heading. If a key occurs twice, its first scene counts.
int FullScriptWindowController::sceneTop(const QString &sceneUUID) const
{
    if (sceneUUID.isEmpty())
        return -1;
    qsizetype position = -1;
    for (qsizetype i = 0; i < scenesInScript_.size(); ++i) {
        if (scenesInScript_.at(i)->sceneUUID() == sceneUUID) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return -1;
    // Untagged fields (and page breaks) carry 0, so the first scene's field is the script's first.
    for (const Field &field : fields_)
        if (field.tag == position)
            return field.top;
    return -1;
}

void FullScriptWindowController::jumpToSceneUUID(const QString &sceneUUID)
{
    const int top = sceneTop(sceneUUID);
    if (top < 0 || !scrScript)
        return;
    // Scroll bars clamp what they are given, so a page narrower than the viewport does not move
    // sideways, and a scene near the end stops at the bottom of the script.
    scrScript->horizontalScrollBar()->setValue(20);
    scrScript->verticalScrollBar()->setValue(top);
}

int FullScriptWindowController::runModal()
{
    window();
    // Clears a 1 left by an earlier run, so that it cannot be taken for the answer to this one.
    dialog_->setResult(0);
    ModalRequest request;
    request.name = QStringLiteral("FullScriptWindowController");
    request.title = dialog_->windowTitle();
    // Any result other than 1 counts as Cancel.
    return ModalRunner::current().runModal(dialog_, request) == 1 ? 1 : 0;
}

// Ends the modal run with 1; the sender is not used, and before the window is loaded this does
// nothing.
void FullScriptWindowController::proceed(QObject *)
{
    if (dialog_)
        dialog_->done(1);
}

void FullScriptWindowController::cancel(QObject *)
{
    if (dialog_)
        dialog_->done(0);
}

bool FullScriptWindowController::windowShouldClose()
{
    // Closing the preview answers Cancel and leaves closing to the caller.
    if (preview_ && dialog_ && dialog_->isVisible()) {
        dialog_->done(0);
        return false;
    }
    return true;
}

#include "lining/FullScriptWindowController.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A script page as printed: 8.5 inches wide.
constexpr int pageWidth = 612;
// Where a paragraph of a kind without a format begins and ends on the page.
constexpr double defaultLeft = 108;
constexpr double defaultRight = 540;

QFont courier(bool bold = false)
{
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

} // namespace

FullScriptWindowController::FullScriptWindowController(const QString &windowNibName,
                                                       Document *documentDelegate,
                                                       std::shared_ptr<Production> production,
                                                       const QString &episodeUUID)
    : WindowController(windowNibName), documentDelegate_(documentDelegate),
      production_(std::move(production)), episodeUUID_(episodeUUID)
{
    readProductionIndents();
    readStoredScript();
    window();
}

FullScriptWindowController::FullScriptWindowController(const QString &windowNibName,
                                                       Document *documentDelegate,
                                                       std::shared_ptr<Production> production,
                                                       const QList<ParsedScene> &scenes,
                                                       const QList<ParsedScriptPart> &scriptParts,
                                                       const QList<ParsedElement> &elements)
    : WindowController(windowNibName), documentDelegate_(documentDelegate),
      production_(std::move(production)), preview_(true)
{
    readProductionIndents();
    readParsedScript(scenes, scriptParts, elements);
    window();
}

FullScriptWindowController::~FullScriptWindowController() = default;

void FullScriptWindowController::readProductionIndents()
{
    if (!production_)
        return;
    for (const int type : {1, 2, 3, 4, 5, 8, 13}) {
        if (const auto element = production_->scriptElementForPartType(type))
            indents_.insert(type, {element->leftIndent(), element->rightIndent()});
    }
}

void FullScriptWindowController::readStoredScript()
{
    RecordList<Scene> scenes;
    production_->retainScenesCurrentForEpisodeUUID(scenes, episodeUUID_);
    for (const auto &scene : std::as_const(scenes)) {
        SceneText text{scene->sceneUUID(), scene->sceneNumber(), scene->scriptPageNumber(), {}};
        RecordList<ScriptPart> parts;
        production_->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        sortRecords(parts, sortByPageOrder<ScriptPart>);
        for (const auto &part : std::as_const(parts))
            text.parts.append(
                {int(part->partType()), part->scriptText(), part->character(), part->pageNumber()});
        production_->releaseScriptPartsAlsoDeleting(parts, false);
        script_.append(text);
    }
    production_->releaseScenesAlsoDeleting(scenes, false);
}

void FullScriptWindowController::readParsedScript(const QList<ParsedScene> &scenes,
                                                  const QList<ParsedScriptPart> &scriptParts,
                                                  const QList<ParsedElement> &elements)
{
    // The parse's paragraph formats of the kinds it gives replace the production's.
    for (const ParsedElement &element : elements) {
        if (element.elementType == ScriptElementCode::SceneHeading ||
            element.elementType == ScriptElementCode::Action ||
            element.elementType == ScriptElementCode::Dialogue ||
            element.elementType == ScriptElementCode::Transition ||
            element.elementType == ScriptElementCode::Character)
            indents_.insert(element.elementType, {element.leftIndent, element.maxRightPosition});
    }
    QList<ParsedScene> ordered = scenes;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ParsedScene &a, const ParsedScene &b) { return a.sortOrder < b.sortOrder; });
    for (const ParsedScene &scene : std::as_const(ordered)) {
        SceneText text{
            QString::number(scene.sceneID), scene.sceneNumber, QString::number(scene.scriptPageNumber), {}};
        QList<ParsedScriptPart> parts;
        for (const ParsedScriptPart &part : scriptParts)
            if (part.sceneID == scene.sceneID)
                parts.append(part);
        std::stable_sort(
            parts.begin(), parts.end(), [](const ParsedScriptPart &a, const ParsedScriptPart &b) {
                return a.pageNumber != b.pageNumber ? a.pageNumber < b.pageNumber : a.pageOrder < b.pageOrder;
            });
        for (const ParsedScriptPart &part : std::as_const(parts))
            text.parts.append(
                {part.partType, part.scriptText, part.character, QString::number(part.pageNumber)});
        script_.append(text);
    }
}

QWidget *FullScriptWindowController::loadWindow()
{
    dialog_ = new QDialog;
    dialog_->setObjectName(windowNibName().isEmpty() ? QStringLiteral("FullScriptWindowController")
                                                     : windowNibName());
    auto *layout = new QVBoxLayout(dialog_);
    scrScript = new QScrollArea;
    scrScript->setObjectName(QStringLiteral("scrScript"));
    scrScript->setWidgetResizable(false);
    auto *content = new QWidget;
    layOutScript(content);
    scrScript->setWidget(content);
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
    cmdCancel->setVisible(preview_);
    cmdProceed->setVisible(preview_);
    connect(cmdProceed, &QPushButton::clicked, this, [this] { proceed(cmdProceed); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    // Escape or the close button of the preview answers Cancel.
    connect(dialog_, &QDialog::rejected, this, [this] {
        if (preview_)
            dialog_->setResult(0);
        else
            close(); // Escape closes the script window like its close button
    });
    dialog_->resize(pageWidth + 60, 760);
    return dialog_;
}

QWidget *FullScriptWindowController::newPage(QVBoxLayout *pages, const QString &pageNumber,
                                             QVBoxLayout *&rows)
{
    auto *page = new QFrame;
    page->setObjectName(QStringLiteral("page%1").arg(++pageCount_));
    page->setFixedWidth(pageWidth);
    page->setFrameShape(QFrame::Box);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(palette);
    rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 36, 0, 36);
    rows->setSpacing(0);
    auto *number = new QLabel(pageNumber.isEmpty() ? QString() : pageNumber + QLatin1Char('.'));
    number->setFont(courier());
    number->setAlignment(Qt::AlignRight);
    number->setContentsMargins(0, 0, 72, 12);
    rows->addWidget(number);
    pages->addWidget(page);
    return page;
}

void FullScriptWindowController::addParagraph(QVBoxLayout *rows, int formatType, const QString &text,
                                              bool bold)
{
    const Indent indent = indents_.value(formatType, {defaultLeft, defaultRight});
    const double left = indent.left > 0 ? indent.left : defaultLeft;
    const double right = indent.right > left ? indent.right : defaultRight;
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(int(left), 0, 0, 0);
    auto *label = new QLabel(text);
    label->setFont(courier(bold));
    label->setWordWrap(true);
    label->setFixedWidth(int(right - left));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(label);
    line->addStretch(1);
    rows->addWidget(row);
}

void FullScriptWindowController::layOutScript(QWidget *content)
{
    auto *pages = new QVBoxLayout(content);
    pages->setContentsMargins(20, 20, 20, 20);
    pages->setSpacing(20);
    QVBoxLayout *rows = nullptr;
    QString currentPage;
    bool anyPage = false;
    const auto pageFor = [&](const QString &pageNumber) {
        if (!anyPage || pageNumber != currentPage) {
            if (rows)
                rows->addStretch(1);
            newPage(pages, pageNumber, rows);
            currentPage = pageNumber;
            anyPage = true;
        }
    };
    for (const SceneText &scene : std::as_const(script_)) {
        sceneKeys_.append(scene.key);
        sceneNumbers_.append(scene.sceneNumber);
        const QString firstPage = scene.parts.isEmpty() ? scene.pageNumber : scene.parts.front().pageNumber;
        pageFor(firstPage);
        // The scene's view: its number, then its paragraphs.
        auto *heading = new QLabel(scene.sceneNumber);
        heading->setObjectName(QStringLiteral("scene_%1").arg(scene.sceneNumber));
        heading->setFont(courier(true));
        heading->setContentsMargins(54, 12, 0, 0);
        rows->addWidget(heading);
        sceneViews_.insert(scene.key, heading);
        for (const Part &part : scene.parts) {
            pageFor(part.pageNumber);
            rows->addSpacing(15);
            const bool dialogue =
                part.partType == ScriptPartKind::Dialogue || part.partType == ScriptPartKind::DualDialogue;
            if (dialogue && !part.character.isEmpty())
                addParagraph(rows, ScriptElementCode::Character, part.character);
            addParagraph(rows, dialogue ? ScriptPartKind::Dialogue : part.partType, part.text,
                         part.partType == ScriptPartKind::SceneHeading);
        }
    }
    if (rows)
        rows->addStretch(1);
    pages->addStretch(1);
    content->adjustSize();
}

void FullScriptWindowController::jumpToSceneUUID(const QString &sceneUUID)
{
    QWidget *view = sceneUUID.isEmpty() ? nullptr : sceneViews_.value(sceneUUID);
    if (!view || !scrScript || !scrScript->widget())
        return;
    scrScript->widget()->adjustSize();
    const QPoint at = view->mapTo(scrScript->widget(), QPoint(0, 0));
    scrScript->horizontalScrollBar()->setValue(20);
    scrScript->verticalScrollBar()->setValue(at.y());
}

int FullScriptWindowController::runModal()
{
    window();
    dialog_->setResult(0);
    ModalRequest request;
    request.name = QStringLiteral("FullScriptWindowController");
    request.title = dialog_->windowTitle();
    return ModalRunner::current().runModal(dialog_, request) == 1 ? 1 : 0;
}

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

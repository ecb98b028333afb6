/*
 * Builds a dialog whose result is a plain number. The constructor lays out the script box and a
 * table of button pairs, each button carries its code in a "tag" property, and cameraLineSelected
 * ends the dialog with that code. The link point is kept beside it: clicks in the text set it
 * through placeHere, and clearPoint puts it back to (0, 0), which stands for no point. The caller
 * reads linkPoint after runModal returns, from the same object. Which pairs are shown and enabled
 * is settled once, in the constructor.
 */
#include "lining/CameraLineSelectorWindowController.h"
#include "lining/ScriptTextView.h"

#include "lining/CameraLineViewController.h"
#include "lining/CameraLineViewView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/ScriptPart.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int kShotHeight = 745;
constexpr int kWildTrackHeight = 572;
constexpr int kWidth = 650;
constexpr int kBoxBottom = 190; // the script box ends above the instruction label
// Row r starts at kRowsTop + r * kRow. The lowest row in use is 8, at 230 + 8 * 36 = 518; its
// 26-point button ends at 544, inside the lower of the two window heights. A further row would not
// fit the wild track's window.
constexpr int kRowsTop = 230;
constexpr int kRow = 36;

} // namespace

CameraLineScriptTextView::CameraLineScriptTextView(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("tvScriptPart"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void CameraLineScriptTextView::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event); // caret and selection as usual first
    // myParent is null until the dialog's constructor sets it; until then a click just moves the
    // caret.
    if (myParent)
        myParent->placeHere(event->position()); // in the text's own coordinates (its viewport's)
}

// initWithWindowNibName:production:cameraLineViewDelegate:scriptPart:status:
CameraLineSelectorWindowController::CameraLineSelectorWindowController(
    std::shared_ptr<Production> production, CameraLineViewController *cameraLineViewDelegate,
    std::shared_ptr<ScriptPart> scriptPart, int status, QWidget *parent)
    : QDialog(parent), production_(std::move(production)), cameraLineViewDelegate_(cameraLineViewDelegate),
      scriptPart_(std::move(scriptPart))
{
    setObjectName(QStringLiteral("CameraLineSelectorWindowController"));
    setWindowTitle(localized(QStringLiteral("Select Camera Line Part")));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    setPalette(palette);

    svScriptPart = new QScrollArea(this);
    svScriptPart->setObjectName(QStringLiteral("svScriptPart"));
    svScriptPart->setWidgetResizable(true); // the text scrolls itself: one box, no second set of bars
    tvScriptPart = new CameraLineScriptTextView;
    tvScriptPart->myParent = this;
    svScriptPart->setWidget(tvScriptPart);
    // Made without a parent: the first click puts it into the text's viewport, so that its
    // geometry and the click use the same coordinates.
    tfHere = new QLabel(QStringLiteral("*"));
    tfHere->setObjectName(QStringLiteral("tfHere"));
    tfHere->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    tfHere->hide();
    lblScriptInstruction = new QLabel(localized(QStringLiteral("CAMERALINEINSTRUCTION")), this);
    lblScriptInstruction->setObjectName(QStringLiteral("lblScriptInstruction"));
    lblScriptInstruction->setAlignment(Qt::AlignCenter);
    lblScriptInstruction->setGeometry(0, kBoxBottom + 8, kWidth, 18);
    cmdClearPoint = new QPushButton(localized(QStringLiteral("Clear Point")), this);
    cmdClearPoint->setObjectName(QStringLiteral("cmdClearPoint"));
    cmdClearPoint->setGeometry(kWidth - 120, kBoxBottom + 4, 100, 24);
    cmdClearPoint->hide();
    connect(cmdClearPoint, &QPushButton::clicked, this, [this] { clearPoint(); });

    // word button and picture button of every part and command, by code
    const struct {
        // The code is the dialog's answer, the key of the glyph picture and the key of both button
        // tables, so it must be unique here: a second entry with the same code would replace the
        // first one's buttons in the tables.
        int code;
        const char *name;
        const char *title;
        int column, row;
    } pairs[] = {
        {1, "OnCamera", "On Camera", 0, 0},
        {2, "OffCamera", "Off Camera", 0, 1},
        {3, "Dirty", "Dirty", 0, 2},
        {4, "EndLine", "End Line", 0, 3},
        {5, "XAxis", "X Axis", 0, 4},
        {6, "TakeStarts", "Take Starts", 0, 5},
        {7, "TakeEnds", "Take Ends", 0, 6},
        {8, "DontStart", "Don't Use", 0, 7},
        {9, "DontEnd", "Don't Use End", 0, 8},
        {11, "EyeLineLeft", "Eye Line Left", 1, 0},
        {12, "EyeLineRight", "Eye Line Right", 1, 1},
        {13, "WildTrackStart", "Wild Track", 1, 2},
        {14, "LeftHand", "Left Hand", 1, 3},
        {15, "RightHand", "Right Hand", 1, 4},
        {16, "LeftTurn", "Left Turn", 1, 5},
        {17, "RightTurn", "Right Turn", 1, 6},
        {0, "ClearAll", "Clear All", 2, 0},
        {10, "ClearFromHereDown", "Clear From Here Down", 2, 1},
        {50, "ClearFromHereUp", "Clear From Here Up", 2, 2},
        {101, "Copy", "Copy Line", 2, 4},
        {102, "Paste", "Paste Line", 2, 5},
    };
    for (const auto &p : pairs)
        addPair(p.code, p.name, localized(QString::fromLatin1(p.title)), p.column, p.row);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The same property the pairs use, so one handler serves both. Cancel is not in the button
    // tables, and setPairEnabled and setPairHidden cannot reach it.
    cmdCancel->setProperty("tag", 99);
    cmdCancel->setGeometry(440, kRowsTop + 7 * kRow, 150, 26);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cameraLineSelected(cmdCancel); });

    // Within each kind of shot the two statuses give the same palette: 1 looks like 2, and 101
    // like 102.
    const bool wildTrack = status == 101 || status == 102;
    if (wildTrack) {
        setPairEnabled(6, true);
        setPairEnabled(7, true);
        setPairHidden(1, true);
        setPairHidden(2, true);
        // the end line stands where off camera would
        textButton(4)->setGeometry(textButton(2)->geometry());
        // Both halves of the pair have to move, and pair 2 has to be hidden as it was above, or
        // two pairs would lie on the same spot.
        imageButton(4)->setGeometry(imageButton(2)->geometry());
        for (int code : {11, 12, 3, 5, 14, 15, 16, 17})
            setPairHidden(code, true);
        setPairHidden(13, false);
        setFixedSize(kWidth, kWildTrackHeight);
    } else {
        // For 11 and 12 this is provisional: when there is a script part, the speech test further
        // down sets them again.
        for (int code : {6, 7, 1, 2, 11, 12, 5})
            setPairEnabled(code, true);
        setPairHidden(3, false);
        setPairHidden(13, true);
        setFixedSize(kWidth, kShotHeight);
    }

    ShotScriptViewController *pane =
        cameraLineViewDelegate_ ? cameraLineViewDelegate_->shotScriptViewControllerDelegate() : nullptr;
    if (scriptPart_) {
        tvScriptPart->setFont(scriptCourierFont(12));
        const bool speech = scriptPart_->partType() == 3 || scriptPart_->partType() == 5;
        int w = 0;
        if (speech) {
            // Without a pane the box is 252 + 32 = 284 wide and, centred in the window, starts at
            // 325 - 142 = 183.
            w = int(pane ? pane->widthForElement(QStringLiteral("Dialogue")) : 252) + 32;
            tvScriptPart->setPlainText(QString(11, QLatin1Char(' ')) + scriptPart_->character() +
                                       QLatin1Char('\n') + scriptPart_->scriptText());
        } else {
            w = int(pane ? pane->widthForElement(QStringLiteral("Action")) : 432) + 40;
            tvScriptPart->setPlainText(scriptPart_->scriptText());
        }
        // Has to come after the status block, which enables both eye lines whatever the part is.
        setPairEnabled(11, speech);
        setPairEnabled(12, speech);
        const int labelY = lblScriptInstruction->geometry().y();
        // The label stands at 190 + 8 = 198, so the box starts at 50 and, 140 high, ends at 190,
        // which is kBoxBottom. The three numbers have to change together.
        svScriptPart->setGeometry(kWidth / 2 - w / 2, labelY - 148, w, 140);
        tvScriptPart->resize(w, 140);
    } else {
        svScriptPart->setGeometry(kWidth / 2 - 220, lblScriptInstruction->geometry().y() - 148, 440, 140);
        tvScriptPart->resize(440, 140);
    }

    // Both go off first, so at most one of them ends up enabled. A line that has parts offers copy
    // even when another line was copied before; paste is left for a column with nothing on its
    // line.
    setPairEnabled(101, false);
    setPairEnabled(102, false);
    const auto line = cameraLineViewDelegate_ ? cameraLineViewDelegate_->cameraLine() : nullptr;
    if (line && !line->cameraLineParts().isEmpty())
        setPairEnabled(101, true);
    else if (!production_->cameraLineUUIDToCopy().isEmpty())
        setPairEnabled(102, true);
}

CameraLineSelectorWindowController::~CameraLineSelectorWindowController() = default;

void CameraLineSelectorWindowController::addPair(int code, const char *name, const QString &title, int column,
                                                 int row)
{
    // Column 1, row 3 gives x = 230 and y = 338: the word button is 150 wide from there, and the
    // picture button starts 4 points after it, at 384, and 2 points higher, being 4 points taller.
    const int x = 20 + 210 * column, y = kRowsTop + kRow * row;
    auto *text = new QPushButton(title, this);
    text->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(name));
    text->setProperty("tag", code);
    text->setGeometry(x, y, 150, 26);
    auto *image = new QPushButton(this);
    image->setObjectName(QStringLiteral("cmdImg") + QString::fromLatin1(name));
    image->setProperty("tag", code);
    image->setGeometry(x + 154, y - 2, 40, 30);
    const QPixmap glyph = CameraLineViewView::glyphImage(code);
    if (!glyph.isNull()) {
        image->setIcon(QIcon(glyph));
        image->setIconSize(glyph.size());
    } else {
        // Without a glyph for the code the button shows the first letter of the translated title,
        // so it is not blank.
        image->setText(title.left(1));
    }
    for (QPushButton *b : {text, image})
        connect(b, &QPushButton::clicked, this, [this, b] { cameraLineSelected(b); });
    textButtons_.insert(code, text);
    imageButtons_.insert(code, image);
}

void CameraLineSelectorWindowController::setPairEnabled(int code, bool enabled)
{
    // A code that has no pair gives null from both tables and is passed over.
    if (QPushButton *b = textButton(code))
        b->setEnabled(enabled);
    if (QPushButton *b = imageButton(code))
        b->setEnabled(enabled);
}

void CameraLineSelectorWindowController::setPairHidden(int code, bool hidden)
{
    if (QPushButton *b = textButton(code))
        b->setHidden(hidden);
    if (QPushButton *b = imageButton(code))
        b->setHidden(hidden);
}

int CameraLineSelectorWindowController::runModal()
{
    const int code =
        ModalRunner::current().runDialog(this, QStringLiteral("CameraLineSelectorWindowController"));
    // the buttons answer their code; any other end of the run answers 99 (reject)
    return code;
}

void CameraLineSelectorWindowController::setLinkPoint(const QPointF &point)
{
    // Stores the point without drawing it; placeHere is what shows the marker. Before the first
    // click the marker is still hidden from the constructor, so there is nothing to hide.
    linkPoint_ = point;
    if (point == QPointF(0, 0) && isSubView_)
        tfHere->hide();
}

void CameraLineSelectorWindowController::placeHere(const QPointF &point)
{
    tfHere->setText(QStringLiteral("*"));
    linkPoint_ = point;
    // The 10 by 12 label is set up and to the left of the click: a click at (100, 40) puts it at
    // (92, 32), and it reaches to (102, 44), so it covers the clicked point.
    tfHere->setGeometry(int(point.x()) - 8, int(point.y()) - 8, 10, 12);
    if (!isSubView_) {
        // Done once, at the first click. Qt hides a widget when its parent changes, which is why
        // show has to follow.
        tfHere->setParent(tvScriptPart->viewport());
        isSubView_ = true;
    }
    tfHere->show();
    tfHere->raise();
    cmdClearPoint->show();
    svScriptPart->update();
}

void CameraLineSelectorWindowController::clearPoint()
{
    linkPoint_ = QPointF(0, 0);
    tfHere->hide();
    cmdClearPoint->hide();
}

void CameraLineSelectorWindowController::cameraLineSelected(QPushButton *sender)
{
    // A null sender counts as cancel. The tag has to be set on the button: a missing property
    // would read as 0, which is the code for clear all.
    done(sender ? sender->property("tag").toInt() : 99);
}

void CameraLineSelectorWindowController::reject()
{
    // QDialog's own reject would answer 0, and 0 here means clear all: without this override,
    // Escape would ask the column to clear its line.
    done(99); // Escape or the window's close box: a cancel
}

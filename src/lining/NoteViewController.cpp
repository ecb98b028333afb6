/*
 * Builds and runs what the note views share: the text field, colour strips, label and buttons.
 * makeNoteView takes a spare view from the pane or creates one, finds or adds each control by name
 * and wires the callbacks, so the other methods can use the control pointers once it has run.
 * Resizes come back through frameResized, and storeEditedText saves the field's text before it
 * asks for a rebuild. giveUpView and the destructor cut the resize callback, since the view can
 * stay in use after its controller.
 */
#include "lining/NoteViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Record.h"
#include "ui/Alerts.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

NoteViewController::NoteViewController(const QString &nibName, std::shared_ptr<Production> production,
                                       ShotScriptViewController *shotScriptViewDelegate, QObject *parent)
    : ViewController(nibName, parent), production_(std::move(production)),
      shotScriptViewDelegate_(shotScriptViewDelegate)
{
}

NoteViewController::~NoteViewController()
{
    // the view may outlive the controller in the pane's view: it stops calling back
    if (auto *frame = isViewLoaded() ? qobject_cast<NoteFrameView *>(view()) : nullptr)
        frame->setResizeHandler({});
}

NoteFrameView *NoteViewController::makeNoteView(const char *name, QSize size, const QString &addToTakeTip,
                                                const QString &editTip)
{
    const QString viewName = QString::fromLatin1(name);
    NoteFrameView *v = shotScriptViewDelegate_
                           ? shotScriptViewDelegate_->noteEditing().takeSpareNoteView(viewName)
                           : nullptr;
    // Remembered for viewDidLoad, which has to place the edge lines itself for such a view.
    takenOver_ = v != nullptr;
    if (!v) {
        v = new NoteFrameView;
        v->setObjectName(viewName);
    }
    v->resize(size);
    lblBackground = noteColorStripOf(v, "lblBackground");
    tf = v->findChild<NoteTextField *>(QStringLiteral("tf"), Qt::FindDirectChildrenOnly);
    if (!tf) {
        tf = new NoteTextField(v);
        tf->setObjectName(QStringLiteral("tf"));
    }
    lblLine = noteColorStripOf(v, "lblLine");
    lblSlatesTakes = noteLabelOf(v, "lblSlatesTakes");
    lblRightLine = noteColorStripOf(v, "lblRightLine");
    lblBottomLine = noteColorStripOf(v, "lblBottomLine");
    cmdAddToTake = noteButtonOf(v, "cmdAddToTake", QStringLiteral("+"));
    cmdEdit = noteButtonOf(v, "cmdEdit", QStringLiteral("\u270e"));
    for (auto [button, tip] : {std::pair{cmdAddToTake, &addToTakeTip}, std::pair{cmdEdit, &editTip}})
        if (button->toolTip() != *tip)
            button->setToolTip(*tip);
    if (takenOver_) {
        // as a new view has them: every control shown and enabled, the field editable (layOut sets the texts)
        for (QWidget *control : v->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            control->setEnabled(true);
            control->show();
        }
        if (!tf->isEditable())
            tf->allowEditing();
    }
    cmdEdit->hide();
    // With this as the context object, Qt drops both connections when the controller is destroyed.
    connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
    connect(tf, &NoteTextField::editingDidEnd, this, [this] { controlTextDidEndEditing(); });
    // Set last, so no resize can reach frameResized while the strips it moves are still null.
    v->setResizeHandler([this](QSize to) { frameResized(to); });
    lblBackground->lower();
    return v;
}

void NoteViewController::frameResized(QSize size)
{
    // At 300 by 80 the right line stands at x 298 and the bottom line at y 78, each 2 thick.
    lblBackground->setGeometry(0, 0, size.width(), size.height());
    lblRightLine->setGeometry(size.width() - 2, 0, 2, size.height());
    lblBottomLine->setGeometry(0, size.height() - 2, size.width(), 2);
    viewResized(size);
}

void NoteViewController::viewDidLoad()
{
    // Resizing a view to the size it already has sends no resize event, so the handler might not
    // run for it.
    if (takenOver_)
        frameResized(view()->size());
}

// A view of another class cannot be taken over, so it is deleted here and the caller gets null.
NoteFrameView *NoteViewController::giveUpView()
{
    QWidget *v = takeView();
    auto *frame = qobject_cast<NoteFrameView *>(v);
    if (frame)
        frame->setResizeHandler({});
    else
        delete v;
    return frame;
}

void NoteViewController::disableActionButtons()
{
    setActionButtonsEnabled(false);
}

void NoteViewController::setActionButtonsEnabled(bool enabled)
{
    cmdEdit->setEnabled(enabled);
    cmdAddToTake->setEnabled(enabled);
}

void NoteViewController::handleColorChange()
{
    myColor_ = noteColor();
    // An invalid colour is shown as transparent, which makes the strips of a note without a colour
    // disappear.
    const QColor shown = myColor_.isValid() ? myColor_ : QColor(Qt::transparent);
    for (QLabel *strip : std::as_const(colorStrips_)) {
        // a view taken over may show the colour already
        if (strip->palette().color(QPalette::Window) == shown &&
            strip->palette().isBrushSet(QPalette::Active, QPalette::Window))
            continue;
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, shown);
        strip->setPalette(palette);
    }
    if (isViewLoaded())
        view()->update();
}

ShotScriptHost *NoteViewController::shotWindow() const
{
    return shotScriptViewDelegate_ ? shotScriptViewDelegate_->shotWindowDelegate() : nullptr;
}

void NoteViewController::storeEditedText(const QString &operation, Record &record, const QString &before,
                                         const std::function<void(const QString &)> &set,
                                         const std::function<void()> &rebuild)
{
    if (!tf->isEditable())
        return;
    const QString text = tf->toPlainText();
    // saveNoteText rethrows a failed save into guarded, so no rebuild follows it and the typed
    // text stays in the field.
    const bool stored = guarded(operation, [&] { saveNoteText(record, before, text, set); });
    if (stored && text != before && shotScriptViewDelegate_)
        rebuild();
}

int NoteViewController::shownWidth()
{
    QWidget *v = view();
    // In a view 400 wide, a label whose last pixel is at x 319 gives 320; without the label the
    // answer is 250.
    int width = std::min(v->width(), 250);
    if (lblSlatesTakes && !lblSlatesTakes->isHidden() && !lblSlatesTakes->text().isEmpty())
        width = std::max(width, std::min(v->width(), lblSlatesTakes->geometry().right() + 1));
    return width;
}

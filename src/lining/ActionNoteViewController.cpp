#include "lining/ActionNoteViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/records/ActionNote.h"
#include "shot/ShotWindowController.h"
#include "ui/Alerts.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The designed frames, in the view's points (y growing down).
constexpr int kTextX = 2, kTextWidth = 136;
constexpr int kButtonSize = 14;

} // namespace

// initWithNibName:bundle:production:shotScriptViewDelegate:actionNote:
ActionNoteViewController::ActionNoteViewController(std::shared_ptr<Production> production,
                                                   ShotScriptViewController *shotScriptViewDelegate,
                                                   std::shared_ptr<ActionNote> note, QObject *parent)
    : ViewController(QStringLiteral("ActionNoteViewController"), parent), production_(std::move(production)),
      shotScriptViewDelegate_(shotScriptViewDelegate), actionNote_(std::move(note))
{
    view(); // loaded at once: the pane measures and moves the controls right away
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("ActionNoteColorChanged"),
                                                    [this](const Notification &) { handleColorChange(); });
    if (actionNote_) {
        myColor_ = NoteColors::actionNoteColor(*production_, *actionNote_);
        applyColor();
    }
}

ActionNoteViewController::~ActionNoteViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // the view may outlive the controller in the pane's view: it stops calling back
    if (auto *frame = isViewLoaded() ? qobject_cast<NoteFrameView *>(view()) : nullptr)
        frame->setResizeHandler({});
}

QWidget *ActionNoteViewController::loadView()
{
    auto *v = new NoteFrameView;
    v->setObjectName(QStringLiteral("actionNoteView"));
    v->resize(kWidth, 40);
    lblBackground = noteColorStrip(v, "lblBackground");
    tf = new NoteTextField(v);
    tf->setObjectName(QStringLiteral("tf"));
    tf->setGeometry(kTextX, 1, kTextWidth, 14);
    lblLine = noteColorStrip(v, "lblLine");
    lblLine->setGeometry(kTextX, 17, kTextWidth, 1);
    lblSlatesTakes = noteLabel(v, "lblSlatesTakes");
    lblSlatesTakes->setGeometry(kTextX, 17, 119, 14);
    lblRightLine = noteColorStrip(v, "lblRightLine");
    lblBottomLine = noteColorStrip(v, "lblBottomLine");
    cmdAddToTake = new QPushButton(QStringLiteral("+"), v);
    cmdAddToTake->setObjectName(QStringLiteral("cmdAddToTake"));
    cmdAddToTake->setToolTip(tr("Add the take to the note"));
    cmdEdit = new QPushButton(QStringLiteral("\u270e"), v);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setToolTip(tr("Edit the note"));
    // the note's editor does not open from the pane yet
    cmdEdit->hide();
    for (QPushButton *button : {cmdAddToTake, cmdEdit})
        styleNoteButton(button);
    connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
    connect(tf, &NoteTextField::editingDidEnd, this, [this] { controlTextDidEndEditing(); });
    // the background, the right and bottom lines and the buttons keep to the view's edges as it is sized
    v->setResizeHandler([this](QSize size) {
        lblBackground->setGeometry(0, 0, size.width(), size.height());
        lblRightLine->setGeometry(size.width() - 2, 0, 2, size.height());
        lblBottomLine->setGeometry(0, size.height() - 2, size.width(), 2);
        cmdAddToTake->setGeometry(size.width() - kButtonSize - 3, size.height() - kButtonSize - 3,
                                  kButtonSize, kButtonSize);
        cmdEdit->setGeometry(size.width() - kButtonSize - 3, 2, kButtonSize, kButtonSize);
    });
    lblBackground->lower();
    return v;
}

int ActionNoteViewController::layOut(const QString &slatesTakes)
{
    if (!actionNote_)
        return view()->height();
    // an omitted action shows "OMITTED", which cannot be selected
    const bool omitted = actionNote_->changeType() != 1;
    tf->setPlainText(omitted ? localized(QStringLiteral("OMITTED")) : actionNote_->note());
    tf->setSelectable(!omitted);
    const int textHeight = measuredNoteTextSize(tf->toPlainText(), tf->width()).height() - 3;
    tf->setGeometry(tf->x(), 1, kTextWidth, textHeight);
    lblLine->setGeometry(lblLine->x(), tf->y() + tf->height() + 2, lblLine->width(), lblLine->height());
    lblSlatesTakes->setText(slatesTakes);
    const QSize slates = measuredNoteTextSize(slatesTakes, actionNote_->firstShotFlag() == 1 ? 134 : 119);
    lblSlatesTakes->setGeometry(lblSlatesTakes->x(), lblLine->y(), slates.width(), slates.height() - 3);
    return tf->height() + lblSlatesTakes->height() + 6;
}

void ActionNoteViewController::applyColor()
{
    paintNoteStrips({lblBackground, lblLine, lblRightLine, lblBottomLine}, myColor_);
}

void ActionNoteViewController::disableActionButtons()
{
    cmdEdit->setEnabled(false);
    cmdAddToTake->setEnabled(false);
}

void ActionNoteViewController::addToTake()
{
    ShotWindowController *shot =
        shotScriptViewDelegate_ ? shotScriptViewDelegate_->shotWindowDelegate() : nullptr;
    if (!shot)
        return;
    const auto note = actionNote_; // the redraw that follows lets this view go
    shot->addTakeToActionNote(note);
}

void ActionNoteViewController::controlTextDidEndEditing()
{
    if (!actionNote_ || !tf->isEditable())
        return;
    const QString before = actionNote_->note();
    const bool stored = Alerts::guarded(QStringLiteral("Action Note, controlTextDidEndEditing"), [&] {
        actionNote_->setNote(tf->toPlainText());
        try {
            actionNote_->save();
        } catch (...) {
            actionNote_->setNote(before); // the note keeps what the file holds
            throw;
        }
    });
    if (stored && actionNote_->note() != before && shotScriptViewDelegate_)
        shotScriptViewDelegate_->addActionNotes();
}

void ActionNoteViewController::handleColorChange()
{
    myColor_ = actionNote_ ? NoteColors::actionNoteColor(*production_, *actionNote_) : QColor();
    applyColor();
    view()->update();
}

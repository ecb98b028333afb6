#include "lining/DialogueChangeViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/records/DialogChange.h"
#include "shot/ShotWindowController.h"
#include "ui/Alerts.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
enum ChangeType { ScriptedDialogue = -1, AlternateDialogue = 1, OmittedDialogue = 2, InsertedDialogue = 3 };

constexpr int kTextWidth = 234;     // beside the add-to-take button
constexpr int kWideTextWidth = 248; // where the button is hidden
constexpr int kSlatesX = 254, kSlatesWidth = 244;
constexpr int kButtonSize = 14;

// A measured height of one line (18 or less) is shown 14 high.
int fieldHeight(int measured)
{
    return measured <= 18 ? 14 : measured;
}
} // namespace

// initWithNibName:bundle:production:shotScriptViewDelegate:dialogueChange:
DialogueChangeViewController::DialogueChangeViewController(std::shared_ptr<Production> production,
                                                           ShotScriptViewController *shotScriptViewDelegate,
                                                           std::shared_ptr<DialogChange> change,
                                                           QObject *parent)
    : ViewController(QStringLiteral("DialogueChangeViewController"), parent),
      production_(std::move(production)), shotScriptViewDelegate_(shotScriptViewDelegate),
      dialogueChange_(std::move(change))
{
    view(); // loaded at once: every control exists before the pane sizes them
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("DialogueNoteColorChanged"),
                                                    [this](const Notification &) { handleColorChange(); });
    if (dialogueChange_) {
        switch (dialogueChange_->changeType()) {
        case ScriptedDialogue:
            tf->setEditable(false);
            cmdEdit->hide();
            break;
        case OmittedDialogue:
            tf->setEditable(false);
            break;
        default:
            break;
        }
        myColor_ = NoteColors::dialogChangeColor(*production_, *dialogueChange_);
        applyColor();
    }
}

DialogueChangeViewController::~DialogueChangeViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // the view may outlive the controller in the pane's view: it stops calling back
    if (auto *frame = isViewLoaded() ? qobject_cast<NoteFrameView *>(view()) : nullptr)
        frame->setResizeHandler({});
}

QWidget *DialogueChangeViewController::loadView()
{
    auto *v = new NoteFrameView;
    v->setObjectName(QStringLiteral("dialogueChangeView"));
    v->resize(kWidth, 16);
    lblBackground_ = noteColorStrip(v, "lblBackground");
    cmdAddToTake = new QPushButton(QStringLiteral("+"), v);
    cmdAddToTake->setObjectName(QStringLiteral("cmdAddToTake"));
    cmdAddToTake->setToolTip(tr("Add the take to the change"));
    cmdAddToTake->setGeometry(kButtonX, 1, kButtonSize, kButtonSize);
    tf = new NoteTextField(v);
    tf->setObjectName(QStringLiteral("tf"));
    tf->setGeometry(kTextX, 1, kTextWidth, 14);
    lblSlatesTakes = noteLabel(v, "lblSlatesTakes");
    lblSlatesTakes->setGeometry(kSlatesX, 1, kSlatesWidth, 14);
    lblLine = noteColorStrip(v, "lblLine");
    lblLine->setGeometry(0, 15, 247, 1);
    lblCharacterName = noteLabel(v, "lblCharacterName");
    lblCharacterName->setGeometry(15, 17, 235, 14);
    lblLeftLine = noteColorStrip(v, "lblLeftLine");
    lblRightLine = noteColorStrip(v, "lblRightLine");
    lblBottomLine = noteColorStrip(v, "lblBottomLine");
    cmdEdit = new QPushButton(QStringLiteral("\u270e"), v);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setToolTip(tr("Edit the change"));
    // the change's editors do not open from the pane yet
    cmdEdit->hide();
    for (QPushButton *button : {cmdAddToTake, cmdEdit})
        styleNoteButton(button);
    connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
    connect(tf, &NoteTextField::editingDidEnd, this, [this] { controlTextDidEndEditing(); });
    // the background and the frame lines keep to the view's edges as it is sized
    v->setResizeHandler([this](QSize size) {
        lblBackground_->setGeometry(0, 0, size.width(), size.height());
        lblLeftLine->setGeometry(0, 0, 2, size.height());
        lblRightLine->setGeometry(size.width() - 2, 0, 2, size.height());
        lblBottomLine->setGeometry(0, size.height() - 2, size.width(), 2);
        cmdEdit->setGeometry(size.width() - kButtonSize - 4, 1, kButtonSize, kButtonSize);
    });
    lblBackground_->lower();
    return v;
}

int DialogueChangeViewController::layOut(const QString &slatesTakes)
{
    if (!dialogueChange_)
        return view()->height();
    const qint64 type = dialogueChange_->changeType();
    const bool buttonShown = dialogueChange_->scriptPartVersion() <= 0;
    cmdAddToTake->setVisible(buttonShown);

    lblSlatesTakes->setText(slatesTakes);
    const QSize slates = measuredNoteTextSize(slatesTakes, kSlatesWidth);
    int slatesHeight = fieldHeight(slates.height());

    tf->setPlainText(type == OmittedDialogue ? dialogueChange_->linkWord() : dialogueChange_->dialog());
    const int textWidth = buttonShown ? kTextWidth : kWideTextWidth;
    const int textX = buttonShown ? kTextX : kButtonX;
    int textHeight = fieldHeight(measuredNoteTextSize(tf->toPlainText(), textWidth).height());

    int height = 0;
    if (type == InsertedDialogue) {
        // the speaker's name stands under the inserted line
        if (slatesHeight > textHeight + 16)
            textHeight = slatesHeight - 16;
        else
            slatesHeight = textHeight + 16;
        height = std::max(slatesHeight, textHeight + 16) + 2;
    } else {
        slatesHeight = textHeight = std::max(slatesHeight, textHeight);
        height = slatesHeight + 2;
    }
    lblSlatesTakes->setGeometry(lblSlatesTakes->x(), lblSlatesTakes->y(), slates.width(), slatesHeight);
    tf->setGeometry(textX, tf->y(), textWidth, textHeight);
    if (type == InsertedDialogue) {
        lblLine->setGeometry(0, tf->y() + tf->height(), 247, lblLine->height());
        lblCharacterName->setGeometry(15, tf->y() + tf->height() + 2, 235, 14);
        lblCharacterName->setText(QString(11, QLatin1Char(' ')) + dialogueChange_->characterName());
    }
    lblLine->hide();
    lblCharacterName->setVisible(type == InsertedDialogue);
    return height;
}

void DialogueChangeViewController::applyColor()
{
    paintNoteStrips({lblBackground_, lblRightLine, lblBottomLine, lblLeftLine}, myColor_);
}

void DialogueChangeViewController::disableActionButtons()
{
    cmdEdit->setEnabled(false);
    cmdAddToTake->setEnabled(false);
}

void DialogueChangeViewController::addToTake()
{
    ShotWindowController *shot =
        shotScriptViewDelegate_ ? shotScriptViewDelegate_->shotWindowDelegate() : nullptr;
    if (!shot)
        return;
    const auto change = dialogueChange_; // the redraw that follows lets this view go
    shot->addTakeToDialogueChange(change);
}

void DialogueChangeViewController::controlTextDidEndEditing()
{
    if (!dialogueChange_ || !tf->isEditable())
        return;
    const QString before = dialogueChange_->dialog();
    const bool stored = Alerts::guarded(QStringLiteral("Dialogue Change, controlTextDidEndEditing"), [&] {
        dialogueChange_->setDialog(tf->toPlainText());
        try {
            dialogueChange_->save();
        } catch (...) {
            dialogueChange_->setDialog(before); // the change keeps what the file holds
            throw;
        }
    });
    if (stored && dialogueChange_->dialog() != before && shotScriptViewDelegate_)
        shotScriptViewDelegate_->addDialogueChanges();
}

void DialogueChangeViewController::handleColorChange()
{
    myColor_ = dialogueChange_ ? NoteColors::dialogChangeColor(*production_, *dialogueChange_) : QColor();
    applyColor();
    view()->update();
}

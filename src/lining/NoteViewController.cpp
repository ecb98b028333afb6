#include "lining/NoteViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Record.h"
#include "ui/Alerts.h"

#include <QLabel>
#include <QPushButton>

NoteViewController::NoteViewController(const QString &nibName, std::shared_ptr<Production> production,
                                       ShotScriptViewController *shotScriptViewDelegate,
                                       const QString &colorNotification, QObject *parent)
    : ViewController(nibName, parent), production_(std::move(production)),
      shotScriptViewDelegate_(shotScriptViewDelegate)
{
    NotificationCenter::defaultCenter().addObserver(this, colorNotification,
                                                    [this](const Notification &) { handleColorChange(); });
}

NoteViewController::~NoteViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // the view may outlive the controller in the pane's view: it stops calling back
    if (auto *frame = isViewLoaded() ? qobject_cast<NoteFrameView *>(view()) : nullptr)
        frame->setResizeHandler({});
}

NoteFrameView *NoteViewController::makeNoteView(const char *name, QSize size, const QString &addToTakeTip,
                                                const QString &editTip)
{
    auto *v = new NoteFrameView;
    v->setObjectName(QString::fromLatin1(name));
    v->resize(size);
    lblBackground = noteColorStrip(v, "lblBackground");
    tf = new NoteTextField(v);
    tf->setObjectName(QStringLiteral("tf"));
    lblLine = noteColorStrip(v, "lblLine");
    lblSlatesTakes = noteLabel(v, "lblSlatesTakes");
    lblRightLine = noteColorStrip(v, "lblRightLine");
    lblBottomLine = noteColorStrip(v, "lblBottomLine");
    cmdAddToTake = new QPushButton(QStringLiteral("+"), v);
    cmdAddToTake->setObjectName(QStringLiteral("cmdAddToTake"));
    cmdAddToTake->setToolTip(addToTakeTip);
    cmdEdit = new QPushButton(QStringLiteral("\u270e"), v);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setToolTip(editTip);
    cmdEdit->hide();
    for (QPushButton *button : {cmdAddToTake, cmdEdit})
        styleNoteButton(button);
    connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
    connect(tf, &NoteTextField::editingDidEnd, this, [this] { controlTextDidEndEditing(); });
    v->setResizeHandler([this](QSize to) {
        lblBackground->setGeometry(0, 0, to.width(), to.height());
        lblRightLine->setGeometry(to.width() - 2, 0, 2, to.height());
        lblBottomLine->setGeometry(0, to.height() - 2, to.width(), 2);
        viewResized(to);
    });
    lblBackground->lower();
    return v;
}

void NoteViewController::disableActionButtons()
{
    cmdEdit->setEnabled(false);
    cmdAddToTake->setEnabled(false);
}

void NoteViewController::handleColorChange()
{
    myColor_ = noteColor();
    for (QLabel *strip : std::as_const(colorStrips_)) {
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, myColor_.isValid() ? myColor_ : QColor(Qt::transparent));
        strip->setPalette(palette);
    }
    if (isViewLoaded())
        view()->update();
}

ShotWindowController *NoteViewController::shotWindow() const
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
    const bool stored = guarded(operation, [&] { saveNoteText(record, before, text, set); });
    if (stored && text != before && shotScriptViewDelegate_)
        rebuild();
}

/*
 * Gives self-drawing note boxes their shared parts: a transparent text field, a frame and text
 * drawn in code, one colour observer and a guarded way to store typed text. When editing ends in
 * the field, the subclass's controlTextDidEndEditing is called. A colour notification reaches its
 * handleColorChange in the same way.
 */
#include "lining/SelfDrawnNoteView.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "ui/Alerts.h"

#include <QPainter>
#include <QPushButton>

SelfDrawnNoteView::SelfDrawnNoteView(const QRect &frame, std::shared_ptr<Production> production,
                                     ShotScriptViewController *shotScriptViewDelegate, QWidget *parent)
    : QWidget(parent), production_(std::move(production)), shotScriptViewDelegate_(shotScriptViewDelegate)
{
    setGeometry(frame);
    tf_ = new NoteTextField(this);
    tf_->setObjectName(QStringLiteral("tf"));
    tf_->setAlignment(Qt::AlignLeft);
    tf_->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    connect(tf_, &NoteTextField::editingDidEnd, this, [this] { controlTextDidEndEditing(); });
}

SelfDrawnNoteView::~SelfDrawnNoteView()
{
    // The observer's callback captures this, so it must not outlive the box.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void SelfDrawnNoteView::setMyColor(const QColor &color)
{
    myColor_ = color;
    update();
}

// The font size is in pixels, not points, so it doesn't follow the screen's resolution. No click
// handler is attached here.
QPushButton *SelfDrawnNoteView::makeAddToTakeButton(const QRect &frame)
{
    auto *button = new QPushButton(QStringLiteral("T"), this);
    button->setObjectName(QStringLiteral("cmdAddToTake"));
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(8);
    button->setFont(font);
    button->setGeometry(frame);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Keeps at most one registration: observing A, A and then B registers A once, removes it and
// registers B.
void SelfDrawnNoteView::observeColor(const QString &notification)
{
    if (observed_ == notification)
        return; // the same redraw, observed once
    if (!observed_.isEmpty())
        NotificationCenter::defaultCenter().removeObserver(this, observed_);
    observed_ = notification;
    NotificationCenter::defaultCenter().addObserver(this, notification,
                                                    [this](const Notification &) { handleColorChange(); });
}

// Draws nothing until a valid colour is set. The corners lie one pixel inside the size, since a
// box 100 wide has columns 0 to 99; drawPolygon closes the outline itself.
void SelfDrawnNoteView::drawFrame(QPainter &painter, const QLine &rule) const
{
    if (!myColor_.isValid())
        return;
    painter.setPen(QPen(myColor_, 1));
    painter.setBrush(Qt::NoBrush);
    const int right = width() - 1, bottom = height() - 1;
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(right, 0), QPoint(right, bottom), QPoint(0, bottom)}));
    painter.drawLine(rule);
}

void SelfDrawnNoteView::drawNoteText(QPainter &painter, const QRect &within, const QString &text)
{
    if (text.isEmpty() || within.width() <= 0 || within.height() <= 0)
        return;
    painter.setFont(noteFont());
    painter.setPen(Qt::black);
    painter.drawText(within, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

ShotScriptHost *SelfDrawnNoteView::shotWindow() const
{
    return shotScriptViewDelegate_ ? shotScriptViewDelegate_->shotWindowDelegate() : nullptr;
}

// The save runs even when the text is unchanged, but the rebuild needs a successful save, a
// changed text and a pane. The rebuild is guarded separately, so its failure leaves the result
// true. After it only a local is read, so the return still works if the rebuild replaces this box.
bool SelfDrawnNoteView::storeText(const QString &where, Record &record, const QString &before,
                                  const std::function<void(const QString &)> &set,
                                  const std::function<void()> &rebuild)
{
    const QString text = tf_->toPlainText();
    const bool stored = Alerts::guarded(where, [&] { saveNoteText(record, before, text, set); });
    if (stored && text != before && shotScriptViewDelegate_)
        Alerts::guarded(where, rebuild);
    return stored;
}

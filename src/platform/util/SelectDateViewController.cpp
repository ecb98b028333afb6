/*
 * Builds a calendar with three buttons and shows it in a popup frame that is made on first use and
 * kept for later showings. loadView() creates the widgets and viewDidLoad() connects them, so the
 * signals reach date_ and the delegate only after the starting date is set. The buttons leave the
 * popover open; closePopover() merely hides it.
 */
#include "platform/util/SelectDateViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SelectDateViewController::SelectDateViewController(const QDate &date, QObject *parent)
    : ViewController(QStringLiteral("SelectDateViewController"), parent),
      date_(date.isValid() ? date : QDate::currentDate())
{
}

SelectDateViewController::~SelectDateViewController()
{
    // The frame has no parent widget to delete it. The QPointer is null if it was never made or is
    // already gone, and deleting null does nothing.
    delete popover_.data();
}

QWidget *SelectDateViewController::loadView()
{
    auto *v = new QWidget;
    calendar = new QCalendarWidget(v);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setSelectedDate(date_);
    cmdSelect = new QPushButton(localized(QStringLiteral("Select")), v);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdClear = new QPushButton(localized(QStringLiteral("Clear")), v);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), v);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSelect);
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    return v;
}

void SelectDateViewController::viewDidLoad()
{
    // date_ follows the calendar's selection as it moves, before Select is pressed.
    connect(calendar, &QCalendarWidget::selectionChanged, this, [this] { date_ = calendar->selectedDate(); });
    const auto select = [this] {
        date_ = calendar->selectedDate();
        if (delegate_)
            delegate_->selectDateViewWantsToSelectDate(this, date_);
    };
    // Activating a day, such as with Enter, acts like the Select button.
    connect(calendar, &QCalendarWidget::activated, this, select);
    connect(cmdSelect, &QPushButton::clicked, this, select);
    // Clear reports an invalid date but leaves date_ as it was.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        if (delegate_)
            delegate_->selectDateViewWantsToSelectDate(this, QDate());
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (delegate_)
            delegate_->selectDateViewWantsToCancel(this);
    });
}

void SelectDateViewController::showPopover(QWidget *anchor, const QRect &rect)
{
    if (!popover_) {
        auto *frame = new QFrame(nullptr, Qt::Popup);
        frame->setObjectName(QStringLiteral("SelectDatePopover"));
        frame->setFrameShape(QFrame::Box);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(1, 1, 1, 1);
        // The layout makes the frame the view's parent, so the two are shown, hidden and deleted
        // together.
        layout->addWidget(view());
        popover_ = frame;
    }
    QRect global;
    if (anchor) {
        // The rectangle is in the anchor's coordinates. With an empty rect, an 80 by 24 anchor
        // whose corner is at (300, 200) on screen gives (300, 200) sized 80 by 24. Without an
        // anchor, global stays empty.
        const QRect local = rect.isEmpty() ? anchor->rect() : rect;
        global = QRect(anchor->mapToGlobal(local.topLeft()), local.size());
    }
    ModalRequest request;
    request.kind = ModalRequest::Kind::Popover;
    request.name = nibName();
    request.widget = popover_;
    ModalRunner::current().showPopover(popover_, global, request);
}

void SelectDateViewController::closePopover()
{
    if (popover_)
        popover_->hide();
}

/*
 * Watches the mouse on the header's viewport and records a column when it is resized while its
 * edge is held. The event filter runs before the header handles the press, so grabbed_ is already
 * set when sectionResized arrives.
 */
#include "ui/DraggedColumns.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

DraggedColumns::DraggedColumns(QHeaderView *header) : QObject(header), header_(header)
{
    header_->viewport()->installEventFilter(this);
    connect(header_, &QHeaderView::sectionResized, this, [this](int logicalIndex) {
        if (logicalIndex == grabbed_)
            dragged_.insert(logicalIndex);
    });
}

int DraggedColumns::sectionOfEdgeAt(int x) const
{
    // With a grip of 4 and a section from 100 to 150, x = 102 gives the visible section before it,
    // x = 147 gives this one, and x = 120 gives -1.
    const int grip = header_->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header_);
    const int at = header_->logicalIndexAt(x);
    if (at < 0)
        return -1;
    const int left = header_->sectionViewportPosition(at);
    if (x < left + grip) {
        // the edge between this section and the one shown before it belongs to that one
        for (int visual = header_->visualIndex(at) - 1; visual >= 0; --visual)
            if (const int before = header_->logicalIndex(visual); !header_->isSectionHidden(before))
                return before;
        return -1;
    }
    return x > left + header_->sectionSize(at) - grip ? at : -1;
}

bool DraggedColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == header_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            grabbed_ = mouse->button() == Qt::LeftButton ? sectionOfEdgeAt(int(mouse->position().x())) : -1;
            break;
        }
        case QEvent::MouseButtonRelease:
            grabbed_ = -1;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

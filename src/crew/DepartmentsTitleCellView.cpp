/*
 * Draws one row for a job title, production or master, with a small image in front when the title
 * is included in report headers. Both setters store their record and pass its title and flag to
 * showTitle(), so the two kinds look alike. The field is read-only; an edit goes through
 * editTitle() to the delegate.
 */
#include "crew/DepartmentsTitleCellView.h"

#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/MasterDepartmentParticipantTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>

DepartmentsTitleCellView::DepartmentsTitleCellView(QWidget *parent) : QWidget(parent)
{
    // The list under the cell selects, double-clicks and drags its rows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tfTitle = new QLineEdit(this);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    tfTitle->setFrame(false);
    tfTitle->setReadOnly(true);
    tfTitle->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    imgCallSheetHeader = new QLabel(this);
    imgCallSheetHeader->setObjectName(QStringLiteral("imgCallSheetHeader"));
    // The call-sheet header image is a resource; a build without it shows the style's list image.
    QPixmap image(QStringLiteral(":/images/callSheetHeader.png"));
    if (image.isNull())
        image = style()->standardPixmap(QStyle::SP_FileDialogDetailedView);
    // Fits the image inside 16 by 16 without distortion: 64 by 32 becomes 16 by 8, while the label
    // keeps its square size.
    imgCallSheetHeader->setPixmap(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgCallSheetHeader->setFixedSize(16, 16);
    // Hidden until a flag of 1 arrives; the layout gives a hidden label no room, so the title
    // moves to the left.
    imgCallSheetHeader->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(imgCallSheetHeader);
    layout->addWidget(tfTitle, 1);
}

void DepartmentsTitleCellView::showTitle(const QString &title, qint64 includeInReportHeaderFlag)
{
    tfTitle->setText(title);
    // A flag other than 1 or 0 leaves the image as the previous call left it.
    if (includeInReportHeaderFlag == 1)
        imgCallSheetHeader->show();
    else if (includeInReportHeaderFlag == 0)
        imgCallSheetHeader->hide();
}

void DepartmentsTitleCellView::setDepartmentParticipantTitle(
    std::shared_ptr<DepartmentParticipantTitle> title)
{
    title_ = std::move(title);
    // With null, showTitle() is not called and the row keeps its last text and image.
    if (title_)
        showTitle(title_->title(), title_->korvaneIncludeInReportHeaderFlag());
}

void DepartmentsTitleCellView::setMasterDepartmentParticipantTitle(
    std::shared_ptr<MasterDepartmentParticipantTitle> title)
{
    masterTitle_ = std::move(title);
    if (masterTitle_)
        showTitle(masterTitle_->title(), masterTitle_->korvaneIncludeInReportHeaderFlag());
}

void DepartmentsTitleCellView::editTitle()
{
    if (delegate_)
        delegate_->departmentsTitleCellWantsToEditTitle(this);
}

/*
 * Builds and fills one row of a lookup list, with optional widgets chosen by the declaration's
 * extra kind. Either setter stores a record and fills the labels from it; the edit button hands
 * the row to its delegate, while the colour button writes to the record directly. Both colour
 * steps work on shownRecord(), which prefers the master record, so a row meant for a production
 * record must hold no master record.
 */
#include "lists/LookupListCellView.h"

#include "lists/LookupListRecordFields.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LookupListCellView::LookupListCellView(const LookupListDeclaration &declaration, QWidget *parent)
    : QWidget(parent), declaration_(declaration)
{
    // The declaration is kept by reference and has to outlive the row. Widgets that its extra kind
    // does not ask for stay null, which is what show() tests before filling them.
    setObjectName(declaration.cellIdentifier);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    tfTitle = new QLabel(this);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    layout->addWidget(tfTitle, 1);
    if (declaration.extra == LookupListDeclaration::Extra::CameraBody) {
        lblStyle = new QLabel(this);
        lblStyle->setObjectName(QStringLiteral("lblStyle"));
        lblStyle->setMinimumWidth(70);
        layout->addWidget(lblStyle);
        cwColor = new QPushButton(this);
        cwColor->setObjectName(QStringLiteral("cwColor"));
        cwColor->setFixedSize(40, 20);
        layout->addWidget(cwColor);
        // The record is looked up when the button is clicked, not when the row is built, so a row
        // that has been given another record opens the panel with that record's colour. Cancelling
        // the panel changes nothing.
        connect(cwColor, &QPushButton::clicked, this, [this] {
            QColorDialog panel(colorFromColorString(LookupListRecordFields::text(
                                   shownRecord(), LookupListRecordFields::LineColor)),
                               this);
            ModalRequest request;
            request.name = QStringLiteral("cwColor");
            request.title = localized(QStringLiteral("Colors"));
            if (ModalRunner::current().runModal(&panel, request) == QDialog::Accepted)
                changeColor(panel.currentColor());
        });
    }
    if (declaration.extra == LookupListDeclaration::Extra::ShotLook) {
        tfZone = new QLabel(this);
        tfZone->setObjectName(QStringLiteral("tfZone"));
        tfZone->setMinimumWidth(24);
        tfZone->setAlignment(Qt::AlignCenter);
        layout->addWidget(tfZone);
    }
    cmdEdit = new QPushButton(localized(QStringLiteral("Edit")), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setFlat(true);
    layout->addWidget(cmdEdit);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(); });
}

void LookupListCellView::setRecord(const LookupRecord &record)
{
    // A null record is stored but does not touch the labels, which keep their last text.
    record_ = record;
    if (record)
        show(record);
}

void LookupListCellView::setMasterRecord(const LookupRecord &record)
{
    masterRecord_ = record;
    if (record)
        show(record);
}

void LookupListCellView::show(const LookupRecord &record)
{
    using F = LookupListRecordFields;
    tfTitle->setText(F::text(record, F::Title));
    // Only the value 1 reads as Sitcom; 0 and every other number read as Standard.
    if (lblStyle)
        lblStyle->setText(localized(F::integer(record, F::LineStyle) == 1 ? QStringLiteral("Sitcom")
                                                                          : QStringLiteral("Standard")));
    if (cwColor)
        showColor(colorFromColorString(F::text(record, F::LineColor)));
    if (tfZone)
        tfZone->setText(QString::number(F::integer(record, F::Zone)));
}

void LookupListCellView::showColor(const QColor &color)
{
    cwColor->setProperty("color", color);
    // QColor::name() gives #rrggbb without alpha, so a half-transparent red is painted as plain
    // #ff0000. The property set above keeps the full colour.
    cwColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #888;")
                               .arg(color.isValid() ? color.name() : QStringLiteral("transparent")));
}

void LookupListCellView::edit()
{
    if (delegate_)
        delegate_->cellWantsToEdit(this);
}

void LookupListCellView::changeColor(const QColor &color)
{
    Alerts::guarded(declaration_.cellViewName + QStringLiteral(", changeColor: - step 1"), [&] {
        const LookupRecord target = shownRecord();
        // This return leaves only the lambda, so a row without a record ends the action quietly.
        if (!target)
            return;
        LookupListRecordFields::setText(target, LookupListRecordFields::LineColor, stringFromColor(color));
        target->save();
        // Repainted after the save, so if saving throws, the button still shows the previous
        // colour.
        showColor(color);
    });
}

/*
 * Builds a form of four margin rows, each a text field paired with a stepper, and keeps the two in
 * step. The field's text is the value that floatValue reads; the stepper follows it and supplies
 * the arrows. Changes run both ways, so signals are blocked whenever code moves a stepper to match
 * its field. loadView has to run first, as it creates the widgets the member pointers refer to.
 */
#include "platform/util/PageMarginsViewController.h"

#include "platform/appkit/Localized.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// A stepper is the two arrows beside its field and nothing else: the number is the field's to show and to
// type, so the box draws no text of its own (a box that narrow would show a sliver of one) and takes no
// keyboard focus.
class MarginStepper : public QDoubleSpinBox {
public:
    explicit MarginStepper(QWidget *parent) : QDoubleSpinBox(parent) { setFocusPolicy(Qt::NoFocus); }
    QString textFromValue(double) const override { return {}; }
    // The box's text is always empty, so reading a number from it would lose the value; the
    // current one is returned instead.
    double valueFromText(const QString &) const override { return value(); }
    QValidator::State validate(QString &, int &) const override { return QValidator::Acceptable; }
};
} // namespace

PageMarginsViewController::PageMarginsViewController(QObject *parent)
    : ViewController(QStringLiteral("PageMarginsViewController"), parent)
{
}

QWidget *PageMarginsViewController::loadView()
{
    auto *view = new QWidget;
    auto *form = new QFormLayout(view);
    struct Row {
        const char *name;
        const char *caption;
        QLineEdit **field;
        QDoubleSpinBox **stepper;
    };
    // Each row carries the addresses of the members it fills, so the loop can set tfTop, stpTop
    // and the rest while building the widgets.
    const Row rows[] = {{"Top", "Top:", &tfTop, &stpTop},
                        {"Bottom", "Bottom:", &tfBottom, &stpBottom},
                        {"Left", "Left:", &tfLeft, &stpLeft},
                        {"Right", "Right:", &tfRight, &stpRight}};
    for (const Row &row : rows) {
        auto *line = new QHBoxLayout;
        auto *field = new QLineEdit(view);
        field->setObjectName(QStringLiteral("tf") + QLatin1String(row.name));
        field->setMaximumWidth(70);
        auto *stepper = new MarginStepper(view);
        stepper->setObjectName(QStringLiteral("stp") + QLatin1String(row.name));
        stepper->setRange(0, 10);
        stepper->setDecimals(2);
        stepper->setSingleStep(0.05);
        stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        stepper->setMaximumWidth(22);
        line->addWidget(field);
        line->addWidget(stepper);
        line->addStretch();
        form->addRow(localized(QString::fromLatin1(row.caption)), line);
        *row.field = field;
        *row.stepper = stepper;
        // Each stepper moves its own field; a typed number moves the stepper.
        connect(stepper, &QDoubleSpinBox::valueChanged, field,
                [field](double value) { field->setText(QString::number(value, 'f', 2)); });
        // textEdited fires for typing but not for setText, so the stepper's own update of the
        // field does not come back here. Without the blocker, typing "1" would move the stepper,
        // whose handler would rewrite the field as "1.00" in mid-typing.
        connect(field, &QLineEdit::textEdited, stepper, [field, stepper] {
            const QSignalBlocker blocker(stepper);
            stepper->setValue(floatValue(field));
        });
    }
    // A new stepper already stands at 0 and would signal no change, so the fields would stay blank
    // without these calls. They come after the loop because stepperFor compares against the
    // members set there.
    setFloatValue(tfTop, 0);
    setFloatValue(tfBottom, 0);
    setFloatValue(tfLeft, 0);
    setFloatValue(tfRight, 0);
    return view;
}

float PageMarginsViewController::floatValue(const QLineEdit *field)
{
    if (!field)
        return 0;
    bool ok = false;
    const float value = field->text().trimmed().toFloat(&ok);
    // Empty or non-numeric text counts as 0, as does a null field.
    return ok ? value : 0;
}

void PageMarginsViewController::setFloatValue(QLineEdit *field, float value)
{
    if (!field)
        return;
    // Two decimals match the stepper's precision and hide the float's rounding: 0.1f widens to
    // about 0.1000000015 and shows as "0.10".
    field->setText(QString::number(double(value), 'f', 2));
    if (QDoubleSpinBox *stepper = stepperFor(field)) {
        const QSignalBlocker blocker(stepper);
        stepper->setValue(double(value));
    }
}

QDoubleSpinBox *PageMarginsViewController::stepperFor(const QLineEdit *field) const
{
    if (field == tfTop)
        return stpTop;
    if (field == tfBottom)
        return stpBottom;
    if (field == tfLeft)
        return stpLeft;
    if (field == tfRight)
        return stpRight;
    return nullptr;
}

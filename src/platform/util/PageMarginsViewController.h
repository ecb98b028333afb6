#pragma once

#include "platform/appkit/WindowController.h"

class QDoubleSpinBox;
class QLineEdit;

// The margins beside a page layout panel: four text fields of inches, each with a stepper that moves it by a
// twentieth of an inch. The fields take and give numbers (setFloatValue / floatValue); text that is no number
// reads as 0.
class PageMarginsViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:
    explicit PageMarginsViewController(QObject *parent = nullptr);

    // The field's number; 0 for text that is not one.
    static float floatValue(const QLineEdit *field);
    // Shows the number in the field and moves its stepper there.
    void setFloatValue(QLineEdit *field, float value);

    QLineEdit *tfTop = nullptr;
    QLineEdit *tfBottom = nullptr;
    QLineEdit *tfLeft = nullptr;
    QLineEdit *tfRight = nullptr;
    QDoubleSpinBox *stpTop = nullptr;
    QDoubleSpinBox *stpBottom = nullptr;
    QDoubleSpinBox *stpLeft = nullptr;
    QDoubleSpinBox *stpRight = nullptr;

protected:
    QWidget *loadView() override;

private:
    QDoubleSpinBox *stepperFor(const QLineEdit *field) const;
};

#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The parts of a small add sheet of the cast: a bold title over two labelled fields, then Cancel and Save,
// the default button, which stays disabled until the sheet's controller enables it.
struct TwoFieldSheet {
    QLabel *title = nullptr;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
};

// Lays the sheet out on `view`; each field is named (its object name) and labelled as given.
TwoFieldSheet layOutTwoFieldSheet(QWidget *view, const QString &title, const QString &firstLabel,
                                  const QString &firstName, const QString &secondLabel,
                                  const QString &secondName);

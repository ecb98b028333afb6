#include "breakdown/TwoFieldSheet.h"

#include "platform/appkit/Localized.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TwoFieldSheet layOutTwoFieldSheet(QWidget *view, const QString &title, const QString &firstLabel,
                                  const QString &firstName, const QString &secondLabel,
                                  const QString &secondName)
{
    TwoFieldSheet sheet;
    sheet.title = new QLabel(title, view);
    sheet.title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = sheet.title->font();
    bold.setBold(true);
    sheet.title->setFont(bold);
    sheet.first = new QLineEdit(view);
    sheet.first->setObjectName(firstName);
    sheet.second = new QLineEdit(view);
    sheet.second->setObjectName(secondName);
    sheet.save = new QPushButton(localized(QStringLiteral("Save")), view);
    sheet.save->setObjectName(QStringLiteral("cmdSave"));
    sheet.save->setDefault(true);
    sheet.save->setEnabled(false);
    sheet.cancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    sheet.cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *form = new QFormLayout;
    form->addRow(firstLabel, sheet.first);
    form->addRow(secondLabel, sheet.second);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sheet.cancel);
    buttons->addWidget(sheet.save);
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(sheet.title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return sheet;
}

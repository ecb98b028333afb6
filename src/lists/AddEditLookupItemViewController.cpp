/*
 * Builds a small form for adding or editing one lookup item: a title, plus the extra fields that
 * the declaration's extra kind calls for. loadView makes the widgets, then viewDidLoad fills them
 * from the values held in the members, so it has to run second. From then on line style, number
 * and suffix are read from the widgets, while the zone is written to its member at each click.
 * Save and cancel only tell the delegate, passing this controller.
 */
#include "lists/AddEditLookupItemViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/util/StringUtil.h"
#include "ui/SelectOnEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using D = LookupListDeclaration;

AddEditLookupItemViewController::AddEditLookupItemViewController(const LookupListDeclaration &declaration,
                                                                 bool managingMaster, QObject *parent)
    : ViewController(declaration.addEditName, parent), declaration_(declaration),
      managingMaster_(managingMaster)
{
}

QWidget *AddEditLookupItemViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(declaration_.addEditName);
    auto *layout = new QVBoxLayout(view);
    lblTitle = new QLabel(view);
    lblTitle->setObjectName(declaration_.extra == D::Extra::CharacterType ? QStringLiteral("lblHeading")
                                                                          : QStringLiteral("lblTitle"));
    QFont heading = lblTitle->font();
    heading.setBold(true);
    lblTitle->setFont(heading);
    layout->addWidget(lblTitle);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    tfTitle = new QLineEdit(view);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    tfTitle->setMinimumWidth(240);
    form->addRow(localized(QStringLiteral("Title:")), tfTitle);
    // textEdited fires for the user's typing but not for setText, so filling the form or putting
    // the title in capitals doesn't come back here.
    QObject::connect(tfTitle, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });

    if (declaration_.extra == D::Extra::CameraBody) {
        cmbLineStyle = new QComboBox(view);
        cmbLineStyle->setObjectName(QStringLiteral("cmbLineStyle"));
        // The order matters: lineStyle() returns the index, so Standard is 0 and Sitcom is 1.
        cmbLineStyle->addItems({localized(QStringLiteral("Standard")), localized(QStringLiteral("Sitcom"))});
        cmbLineStyle->setEditable(false);
        form->addRow(localized(QStringLiteral("Line Style:")), cmbLineStyle);
        // comboBoxSelectionDidChange:
        QObject::connect(cmbLineStyle, &QComboBox::activated, this, [this] { cmdSave->setEnabled(true); });
    }
    if (declaration_.extra == D::Extra::ShotLook) {
        auto *zones = new QHBoxLayout;
        for (int tag = 1; tag <= 5; ++tag) {
            auto *button = new QRadioButton(QString::number(tag), view);
            button->setObjectName(QStringLiteral("rad%1").arg(tag));
            // Qt refuses to uncheck the checked button of an exclusive group, and selectZone
            // starts by unchecking them all.
            button->setAutoExclusive(false);
            zones->addWidget(button);
            // Zone n sits at index n - 1, which selectZone relies on.
            zoneButtons.append(button);
            // zoneChanged:
            QObject::connect(button, &QRadioButton::clicked, this, [this, tag] { selectZone(tag); });
        }
        form->addRow(localized(QStringLiteral("Zone:")), zones);
    }
    if (declaration_.extra == D::Extra::CharacterType) {
        tfNumber = new QLineEdit(view);
        tfNumber->setObjectName(QStringLiteral("tfNumber"));
        form->addRow(localized(QStringLiteral("First Number:")), tfNumber);
        QObject::connect(tfNumber, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(true); });
        QObject::connect(tfNumber, &QLineEdit::editingFinished, this, [this] { numberDidEndEditing(); });
        tfSuffix = new QLineEdit(view);
        tfSuffix->setObjectName(QStringLiteral("tfSuffix"));
        form->addRow(localized(QStringLiteral("Suffix:")), tfSuffix);
        QObject::connect(tfSuffix, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(true); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), view);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    QObject::connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    return view;
}

void AddEditLookupItemViewController::viewDidLoad()
{
    if (declaration_.addEditHasWindowBackground) {
        view()->setAutoFillBackground(true);
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
        view()->setPalette(palette);
    }
    QString heading = addingNew_ ? declaration_.addHeading : declaration_.editHeading;
    // Only the add heading is tested, so a declaration that gives a master add heading needs a
    // master edit heading too.
    if (managingMaster_ && !declaration_.masterAddHeading.isEmpty())
        heading = addingNew_ ? declaration_.masterAddHeading : declaration_.masterEditHeading;
    lblTitle->setText(localized(heading));
    // A character type shows the held title even when adding; the other kinds start a new item
    // with the proposed title.
    if (declaration_.extra == D::Extra::CharacterType)
        tfTitle->setText(title_);
    else
        tfTitle->setText(addingNew_ ? localized(declaration_.proposedTitle) : title_);
    if (cmbLineStyle)
        cmbLineStyle->setCurrentIndex(addingNew_ ? 0 : int(lineStyle_));
    // This also sets zone_, so a new item whose zone is left untouched holds zone 1.
    if (!zoneButtons.isEmpty())
        selectZone(addingNew_ ? 1 : zone_);
    // The suffix field is made together with the number field, so one test covers both.
    if (tfNumber) {
        tfNumber->setText(QString::number(firstNumber_));
        tfSuffix->setText(suffix_);
    }
    // The title comes up selected, with the keys: what is typed replaces the proposed title ("New Camera
    // Type") or the one edited, as it does in a field entered later by a click or Tab.
    for (QLineEdit *field : {tfTitle, tfNumber, tfSuffix})
        SelectOnEntry::install(field);
    tfTitle->setFocus(Qt::OtherFocusReason);
    tfTitle->selectAll();
}

// Before the view is loaded there is no combo box, and the held value is the answer.
qint64 AddEditLookupItemViewController::lineStyle() const
{
    return cmbLineStyle ? cmbLineStyle->currentIndex() : lineStyle_;
}

// Parses the text at each call, so the result is current even while the field is still being
// edited.
qint64 AddEditLookupItemViewController::firstNumber() const
{
    return tfNumber ? leadingInteger(tfNumber->text()) : firstNumber_;
}

QString AddEditLookupItemViewController::suffix() const
{
    return tfSuffix ? tfSuffix->text() : suffix_;
}

void AddEditLookupItemViewController::save()
{
    if (delegate_)
        delegate_->addEditWantsToSave(this);
}

void AddEditLookupItemViewController::cancel()
{
    if (delegate_)
        delegate_->addEditWantsToCancel(this);
}

void AddEditLookupItemViewController::controlTextDidChange()
{
    // Comes before the early return, so typing enables Save for lists without capitals too.
    cmdSave->setEnabled(true);
    if (!declaration_.capitalsWhileTyping)
        return;
    // The full Unicode mapping, the same in every locale ("straße" STRASSE).
    const QString text = tfTitle->text();
    const QString upper = text.toUpper();
    if (upper != text) {
        // Capitals can lengthen the text, so the cursor is kept by its distance from the end.
        // Typing ß into "STRAE" gives "STRAßE" with the cursor at 5, 1 from the end; "STRASSE" has
        // 7 letters, so the cursor goes to 6, still before the E.
        const int fromEnd = int(text.size()) - tfTitle->cursorPosition();
        tfTitle->setText(upper);
        tfTitle->setCursorPosition(std::max(0, int(upper.size()) - fromEnd));
    }
}

void AddEditLookupItemViewController::numberDidEndEditing()
{
    // Shows the user the number that firstNumber() reads from what was typed.
    tfNumber->setText(QString::number(leadingInteger(tfNumber->text())));
}

void AddEditLookupItemViewController::selectZone(qint64 zone)
{
    // With exclusivity off, a click on the checked button unchecks it; clearing all and checking
    // the chosen one again keeps it on.
    for (QRadioButton *button : std::as_const(zoneButtons))
        button->setChecked(false);
    // Zone 3 checks index 2. A zone outside the buttons' range leaves them all unchecked but is
    // still stored in zone_.
    if (zone >= 1 && zone <= zoneButtons.size())
        zoneButtons.at(int(zone) - 1)->setChecked(true);
    zone_ = zone;
    cmdSave->setEnabled(true);
}

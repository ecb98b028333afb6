/*
 * Builds the dialog that asks for the owner's names, department and title, fills it from the
 * production, and calls the delegate once the checks behind the OK button succeed. The two record
 * lists are the source for the combo boxes: row n of a box is record n of its list, so a list has
 * to be sorted before its box is reloaded. Choosing a department fetches the titles again and
 * clears the title box. The production must be set before the window loads, because the entries
 * are read at that moment.
 */
#include "app/FileOwnerWindowController.h"

#include "app/FileOwnerWindowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FileOwnerWindowController::FileOwnerWindowController(QObject *parent)
    : WindowController(QStringLiteral("FileOwnerWindowController"), parent)
{
}

FileOwnerWindowController::~FileOwnerWindowController()
{
    // Titles stay retained while the window offers them. The production is still there at this
    // point, since members are destroyed after the destructor's body has run.
    releaseTitles();
}

QDialog *FileOwnerWindowController::dialog()
{
    // The cast holds because loadWindow creates a QDialog as the window.
    return static_cast<QDialog *>(window());
}

QWidget *FileOwnerWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setWindowTitle(localized(QStringLiteral("File Owner")));
    auto *layout = new QVBoxLayout(dialog);
    auto *intro =
        new QLabel(localized(QStringLiteral("You are the owner of this new production. Please enter your "
                                            "name as it appears in the production, and your department "
                                            "and title.")),
                   dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *form = new QFormLayout;
    tfFirstName = new QLineEdit(dialog);
    tfFirstName->setObjectName(QStringLiteral("tfFirstName"));
    tfLastName = new QLineEdit(dialog);
    tfLastName->setObjectName(QStringLiteral("tfLastName"));
    cmbDepartment = new QComboBox(dialog);
    cmbDepartment->setObjectName(QStringLiteral("cmbDepartment"));
    cmbTitle = new QComboBox(dialog);
    cmbTitle->setObjectName(QStringLiteral("cmbTitle"));
    // NoInsert keeps typed text from becoming an item, which would put the rows of a box out of
    // step with departments_ and titles_.
    for (QComboBox *box : {cmbDepartment, cmbTitle}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(240);
    }
    lblSelectTitle = new QLabel(localized(QStringLiteral("Title:")), dialog);
    lblSelectTitle->setObjectName(QStringLiteral("lblSelectTitle"));
    form->addRow(localized(QStringLiteral("First Name:")), tfFirstName);
    form->addRow(localized(QStringLiteral("Last Name:")), tfLastName);
    form->addRow(localized(QStringLiteral("Department:")), cmbDepartment);
    form->addRow(lblSelectTitle, cmbTitle);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDone = new QPushButton(localized(QStringLiteral("OK")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);

    connect(cmdDone, &QPushButton::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("File Owner Window, done"), [this] { done(cmdDone); });
    });
    // Qt sends activated for a choice by the user and not for setCurrentIndex. Code here that sets
    // the index itself therefore has to fetch the titles itself.
    connect(cmbDepartment, &QComboBox::activated, this, [this] {
        Alerts::guarded(QStringLiteral("File Owner Window, comboBoxSelectionDidChange"),
                        [this] { comboBoxSelectionDidChange(cmbDepartment); });
    });
    connect(cmbDepartment->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // A typed department name selects the department of that name, if there is one.
        const int index = comboBoxIndexOfItemWithStringValue(cmbDepartment, cmbDepartment->currentText());
        // Leaving the field with the department unchanged must do nothing: fetching the titles
        // again would clear a title already chosen.
        if (index >= 0 && index != cmbDepartment->currentIndex()) {
            cmbDepartment->setCurrentIndex(index);
            Alerts::guarded(QStringLiteral("File Owner Window, comboBoxSelectionDidChange - typed"),
                            [this] { comboBoxSelectionDidChange(cmbDepartment); });
        }
    });
    return dialog;
}

void FileOwnerWindowController::windowDidLoad()
{
    Alerts::guarded(QStringLiteral("File Owner Window, windowDidLoad"), [this] { loadEntries(); });
}

void FileOwnerWindowController::loadEntries()
{
    if (!production_)
        return;
    if (auto user = production_->currentUser()) {
        tfFirstName->setText(user->firstName());
        tfLastName->setText(user->lastName());
    }
    RecordList<Department> fetched;
    production_->retainDepartmentsAll(fetched);
    // The department records are copied to the member before the fetched list is released and
    // emptied. Titles are handled differently and stay retained until releaseTitles.
    departments_ = fetched;
    production_->releaseDepartmentsAlsoDeleting(fetched, false);
    fetched.clear();
    sortRecords(departments_, sortByTitle<Department>);
    reloadComboBox(cmbDepartment);

    const QString departmentUUID = production_->settingValueForKey(QXContinuityDepartmentUUID);
    int departmentIndex = -1;
    // An empty setting never enters the loop, so it cannot match a department whose UUID is empty
    // too. Without a match the title box stays empty.
    for (int i = 0; !departmentUUID.isEmpty() && i < departments_.size(); ++i) {
        if (departments_.at(i)->departmentUUID() == departmentUUID) {
            departmentIndex = i;
            break;
        }
    }
    if (departmentIndex < 0)
        return;
    cmbDepartment->setCurrentIndex(departmentIndex);
    // This has to come before the search for the title: it fills titles_ and leaves the title box
    // with nothing chosen.
    fetchTitlesForDepartment(departmentUUID);

    const QString titleUUID = production_->settingValueForKey(QXScriptSupervisorTitleUUID);
    for (int i = 0; !titleUUID.isEmpty() && i < titles_.size(); ++i) {
        if (titles_.at(i)->departmentParticipantTitleUUID() == titleUUID) {
            cmbTitle->setCurrentIndex(i);
            break;
        }
    }
}

void FileOwnerWindowController::windowWillClose()
{
    if (popover_)
        popover_->closePopover();
}

void FileOwnerWindowController::reloadComboBox(QComboBox *comboBox)
{
    // Signals are held back so that no handler runs on a half-filled box. Qt makes the first item
    // added to an empty box the current one, so index and text are cleared at the end to leave
    // nothing chosen.
    const QSignalBlocker blocker(comboBox);
    comboBox->clear();
    const int count = numberOfItemsInComboBox(comboBox);
    for (int i = 0; i < count; ++i)
        comboBox->addItem(comboBoxObjectValueForItemAtIndex(comboBox, i));
    comboBox->setCurrentIndex(-1);
    comboBox->setEditText(QString());
}

void FileOwnerWindowController::releaseTitles()
{
    if (production_)
        production_->releaseDepartmentParticipantTitlesAlsoDeleting(titles_, false);
    titles_.clear();
}

void FileOwnerWindowController::fetchTitlesForDepartment(const QString &departmentUUID)
{
    // The old titles are given back before the list is filled for the new department. An empty
    // department UUID leaves both list and box empty.
    releaseTitles();
    if (production_ && !departmentUUID.isEmpty())
        production_->retainDepartmentParticipantTitlesForDepartmentUUID(titles_, departmentUUID);
    sortRecords(titles_, sortByTitle<DepartmentParticipantTitle>);
    reloadComboBox(cmbTitle);
}

void FileOwnerWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    if (comboBox != cmbDepartment)
        return;
    // When the text in the box names no department the UUID is empty, and the title box is
    // emptied.
    fetchTitlesForDepartment(selectedDepartmentUUID());
}

int FileOwnerWindowController::numberOfItemsInComboBox(QComboBox *comboBox) const
{
    // The count comes from the record list, not from the box; reloadComboBox depends on this, as
    // it has just cleared the box when it asks.
    if (comboBox == cmbDepartment)
        return int(departments_.size());
    if (comboBox == cmbTitle)
        return int(titles_.size());
    return 0;
}

QString FileOwnerWindowController::comboBoxObjectValueForItemAtIndex(QComboBox *comboBox, int index) const
{
    if (comboBox == cmbDepartment && index >= 0 && index < departments_.size())
        return departments_.at(index)->title();
    if (comboBox == cmbTitle && index >= 0 && index < titles_.size())
        return titles_.at(index)->title();
    return {};
}

int FileOwnerWindowController::comboBoxIndexOfItemWithStringValue(QComboBox *comboBox,
                                                                  const QString &text) const
{
    const int count = numberOfItemsInComboBox(comboBox);
    for (int i = 0; i < count; ++i) {
        // The comparison is exact, upper and lower case included, and the first of several equal
        // titles wins.
        if (comboBoxObjectValueForItemAtIndex(comboBox, i) == text)
            return i;
    }
    return -1;
}

// The item chosen in the box: its current item when the box shows that item's text, otherwise the item whose
// title was typed; -1 when the text names none.
int FileOwnerWindowController::selectedIndex(QComboBox *comboBox) const
{
    const QString text = comboBox->currentText();
    const int current = comboBox->currentIndex();
    // An editable box can keep its old index while other text is typed, so the index counts only
    // if its title is the text shown. With "Camera" current and "Sound" typed, the search finds
    // the row of "Sound". Testing the current row first also keeps the second of two equal titles
    // when that one was picked.
    if (current >= 0 && comboBoxObjectValueForItemAtIndex(comboBox, current) == text)
        return current;
    return comboBoxIndexOfItemWithStringValue(comboBox, text);
}

QString FileOwnerWindowController::selectedDepartmentUUID() const
{
    const int index = selectedIndex(cmbDepartment);
    return index >= 0 ? departments_.at(index)->departmentUUID() : QString();
}

QString FileOwnerWindowController::selectedTitleUUID() const
{
    const int index = selectedIndex(cmbTitle);
    return index >= 0 ? titles_.at(index)->departmentParticipantTitleUUID() : QString();
}

void FileOwnerWindowController::done(QObject *)
{
    const QString names = QStringLiteral("Please enter your first and last name.");
    // The checks follow the order of the form and stop at the first gap, so one alert appears at a
    // time. Trimming serves the test only; the field keeps its text.
    if (tfFirstName->text().trimmed().isEmpty())
        return showAlert(QStringLiteral("selectFirstName"), names, tfFirstName);
    if (tfLastName->text().trimmed().isEmpty())
        return showAlert(QStringLiteral("selectLastName"), names, tfLastName);
    // The UUID is tested and not the text, so a typed name that matches no department is refused
    // as well.
    if (selectedDepartmentUUID().isEmpty())
        return showAlert(QStringLiteral("messageOnly"), QStringLiteral("Please select your department."),
                         cmbDepartment);
    if (selectedTitleUUID().isEmpty())
        return showAlert(QStringLiteral("messageOnly"),
                         QStringLiteral("Please select your department title."), cmbTitle);
    if (delegate_)
        delegate_->fileOwnerWindowWantsUpdateUserDepartmentAndTitle(this);
}

void FileOwnerWindowController::showAlert(const QString &name, const QString &message, QWidget *anchor)
{
    // An earlier alert is closed before the new one opens. The pointer is a QPointer, which
    // becomes null by itself when the alert is destroyed.
    if (popover_)
        popover_->closePopover();
    popover_ = new AlertViewController(
        QStringLiteral("AlertViewController"), name, localized(QStringLiteral("Save Department and Title")),
        localized(message), localized(QStringLiteral("Ok")), {}, {}, 1, 1, false, this);
    popover_->setDelegate(this);
    // Beside the control, on its right-hand edge.
    popover_->showPopover(anchor, QRect(anchor->width() - 1, 0, 1, anchor->height()));
}

void FileOwnerWindowController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    const QString name = alert->alertName();
    alert->closePopover();
    if (popover_ == alert)
        popover_.clear();
    // The alert's name tells which check failed; alerts named "messageOnly" leave the focus where
    // it is.
    if (name == QStringLiteral("selectFirstName"))
        tfFirstName->setFocus();
    else if (name == QStringLiteral("selectLastName"))
        tfLastName->setFocus();
}

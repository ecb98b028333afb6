// The shoot-day window's header of the loaded day: its times of day and their stamps, the camera-wrap
// notice, the title and the weather notes.

#include "shootdays/ShootDaysViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"
#include "shootdays/ShootDayListModel.h"
#include "shot/DayNoticeMail.h"
#include "takes/TakeTableEdits.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// The built-in report group told of the camera wrap.
const QString cameraWrapReport = QStringLiteral("KORVANE0-0000-0102-94c3-4d5f896b19e9");

// Saves the day in one transaction; on a failure the day gets its stored values back and the error goes on.
void saveDay(Production &production, StripBoardDay &day)
{
    // Commit is reached only when save did not throw. On a throw the record in memory still holds
    // the new value while the file holds the old one, so the catch takes the record back to its
    // stored row before passing the error on. Callers that already changed a field's text must put
    // that back themselves.
    try {
        Transaction transaction(production.database());
        day.save();
        transaction.commit();
    } catch (...) {
        day.revertToStoredRow();
        throw;
    }
}

// A localised format with its "%@" places filled in turn (a filled text is never read as a place).
QString withTexts(QString format, const QStringList &texts)
{
    // The search resumes behind each inserted text. With the format "%@ in %@" and the texts "A%@"
    // and "B", the first goes in at 0, from becomes 3, and the next place found is at 7, giving
    // "A%@ in B". Texts beyond the last place are dropped, and places beyond the last text stay as
    // they are.
    qsizetype from = 0;
    for (const QString &text : texts) {
        const qsizetype at = format.indexOf(QStringLiteral("%@"), from);
        if (at < 0)
            break;
        format.replace(at, 2, text);
        from = at + text.size();
    }
    return format;
}

} // namespace

// One row ties a time's edit field to its optional stamp button and to the day's getter and
// setter. They are pointers to members, so a row holds no widget and no day and has to be applied
// to a controller and a StripBoardDay with ->* or .* at the moment of use.
struct ShootDaysViewController::TimeField {
    QLineEdit *ShootDaysViewController::*field;
    QPushButton *ShootDaysViewController::*stamp; // null: none
    QString (StripBoardDay::*get)() const;
    void (StripBoardDay::*set)(const QString &);
};

const QList<ShootDaysViewController::TimeField> &ShootDaysViewController::timeFields()
{
    using V = ShootDaysViewController;
    using D = StripBoardDay;
    // Built once and shared by every window of this class, which works because the rows hold only
    // member pointers. Committing, stamping and enabling all loop over this list, so a new time
    // field needs one row here. The camera row's setter is bypassed for a valid time, which goes
    // through storeCameraWrap instead.
    static const QList<TimeField> fields{
        {&V::tfCrewCall, nullptr, &D::crewCallTime, &D::setCrewCallTime},
        {&V::tf2ndCall, nullptr, &D::secondCallTime, &D::setSecondCallTime},
        {&V::tfStartOfDayFirstShot, nullptr, &D::firstShotTime, &D::setFirstShotTime},
        {&V::tfLunchOut, &V::cmdLunchOut, &D::timeOutLunch, &D::setTimeOutLunch},
        {&V::tfLunchIn, &V::cmdLunchIn, &D::timeInLunch, &D::setTimeInLunch},
        {&V::tfLunchFirstShot, nullptr, &D::firstShotAfterLunchTime, &D::setFirstShotAfterLunchTime},
        {&V::tfDinnerOut, &V::cmdDinnerOut, &D::timeOutDinner, &D::setTimeOutDinner},
        {&V::tfDinnerIn, &V::cmdDinnerIn, &D::timeInDinner, &D::setTimeInDinner},
        {&V::tfDinnerFirstShot, nullptr, &D::firstShotAfterDinnerTime, &D::setFirstShotAfterDinnerTime},
        {&V::tfCamera, &V::cmdCamera, &D::cameraWrapTime, &D::setCameraWrapTime},
        {&V::tfSound, &V::cmdSound, &D::soundWrapTime, &D::setSoundWrapTime},
        {&V::tfScript, &V::cmdScript, &D::scriptWrapTime, &D::setScriptWrapTime},
    };
    return fields;
}

// Routes the end of an edit to the commit that belongs to the control. Title, weather notes and
// the two durations have rules of their own and are tested first; what remains is looked up in
// timeFields, and a control found nowhere is ignored. The commit helpers dereference the current
// day unchecked, so the null test here protects them.
void ShootDaysViewController::controlTextDidEndEditing(QWidget *control)
{
    if (!control || !currentlyEditingShootDay_)
        return;
    if (control == tfTitle) {
        commitTitle();
        return;
    }
    if (control == tfWeatherNotes) {
        commitWeather();
        return;
    }
    for (QLineEdit *duration : {tfLunchDuration, tfDinnerDuration}) {
        if (control != duration)
            continue;
        guarded(QStringLiteral("controlTextDidEndEditing: %1").arg(duration->objectName()), [&] {
            StripBoardDay &day = *currentlyEditingShootDay_;
            const qint64 minutes = TakeTableEdits::leadingInteger(duration->text());
            // The number that was read goes back into the field before the comparison, so the
            // field shows what counts as its value even when nothing needs storing.
            duration->setText(QString::number(minutes));
            duration->setModified(false);
            const bool lunch = duration == tfLunchDuration;
            // An unchanged duration ends here without a transaction. This return leaves only the
            // lambda.
            if ((lunch ? day.lunchDuration() : day.dinnerDuration()) == minutes)
                return;
            lunch ? day.setLunchDuration(minutes) : day.setDinnerDuration(minutes);
            saveDay(*production_, day);
        });
        return;
    }
    for (const TimeField &field : timeFields())
        if (control == this->*field.field) {
            commitTimeText(field);
            return;
        }
}

// Stores one typed time, or clears it when the field was emptied. Needs a current day; both
// callers check that first.
void ShootDaysViewController::commitTimeText(const TimeField &field)
{
    QLineEdit *edit = this->*field.field;
    StripBoardDay &day = *currentlyEditingShootDay_;
    const QString stored = (day.*field.get)();
    const QString text = edit->text();
    // Cleared before the text is judged, so commitPendingHeaderEdits does not take up the same
    // text a second time, even when it turns out to be invalid.
    edit->setModified(false);
    // A field left as it shows the stored time stores nothing: the short form has no seconds.
    if (text == localizedTimeFromDate(stored))
        return;
    guarded(QStringLiteral("controlTextDidEndEditing: %1").arg(edit->objectName()), [&] {
        // Emptying a field is a valid edit that removes the time. The camera field takes this way
        // too, ahead of its own branch below, so clearing the camera wrap sends no mail.
        if (text.isEmpty()) {
            (day.*field.set)(QString());
            saveDay(*production_, day);
            return;
        }
        const QTime time = timeFromStringMultipleFormats(text);
        if (!time.isValid()) {
            // The day has not been touched yet, so its stored time stays as it was, and the typed
            // text is left in the field for correction.
            showInvalidTimeMessage(edit);
            return;
        }
        // The camera wrap has its own path because storing it also announces it by mail.
        if (edit == tfCamera) {
            storeCameraWrap(time);
            return;
        }
        (day.*field.set)(timeStringForTransportingFromDate(time));
        try {
            saveDay(*production_, day);
        } catch (...) {
            // saveDay has already put the record back; the field must follow, or it would show a
            // time that is not in the file.
            edit->setText(localizedTimeFromDate(stored));
            throw;
        }
        // The text is made from the day's value rather than from what was typed, so differently
        // typed forms of one time end up looking alike.
        edit->setText(localizedTimeFromDate((day.*field.get)()));
    });
}

// Shared by typing a camera wrap and by its stamp button. The order matters: set the value, save
// it, show it, then mail it. A failed save rethrows before the mail, and both callers run this
// inside their own guarded block.
void ShootDaysViewController::storeCameraWrap(const QTime &time)
{
    StripBoardDay &day = *currentlyEditingShootDay_;
    const QString stored = timeStringForTransportingFromDate(time);
    // The same wrap again: nothing is stored, shown or mailed.
    if (stored.compare(day.cameraWrapTime(), Qt::CaseInsensitive) == 0)
        return;
    // Kept because the setter overwrites the day's value, and the field has to show the earlier
    // wrap again if the save fails.
    const QString before = day.cameraWrapTime();
    day.setCameraWrapTime(stored);
    try {
        saveDay(*production_, day);
    } catch (...) {
        tfCamera->setText(localizedTimeFromDate(before));
        throw;
    }
    tfCamera->setText(localizedTimeFromDate(stored));
    // Mailed once the wrap is in the file: a wrap that was not stored is not announced.
    sendCameraWrapEmailWithTime(tfCamera->text());
}

void ShootDaysViewController::sendCameraWrapEmailWithTime(const QString &time)
{
    const auto &day = currentlyEditingShootDay_;
    if (!day || !production_)
        return;
    // A day without a unit is still announced, with an empty unit UUID passed on.
    const auto unit = production_->unitForStripBoardDayUUID(day->stripBoardDayUUID());
    const MailMessage message =
        dayNoticeMail(*production_, *day, unit ? unit->unitUUID() : QString(), cameraWrapReport,
                      QStringLiteral("Camera Wrap"), QStringLiteral("Camera Wrapped at"), time);
    // With nobody to tell, the notice is dropped without a message. A failed hand-off below is
    // reported, but the wrap itself is already committed and stays stored.
    if (message.addresses.isEmpty())
        return;
    if (!MailHandOff::send(message))
        Alerts::messageOnly(
            QStringLiteral("Error"),
            QStringLiteral("The camera-wrap notice could not be handed to the mail program (%1).")
                .arg(MailHandOff::program()));
}

// Writes the current time into the given field's place on the day, whatever the field showed
// before. The field is looked up in timeFields to find its setter, so one that has no row there
// does nothing.
void ShootDaysViewController::stamp(QLineEdit *field)
{
    if (!currentlyEditingShootDay_)
        return;
    const QTime now = QDateTime::currentDateTime().time();
    for (const TimeField &f : timeFields()) {
        if (this->*f.field != field)
            continue;
        guarded(QStringLiteral("record: %1").arg(field->objectName()), [&] {
            // The camera wrap goes through the same path as a typed one, so stamping it also mails
            // the notice.
            if (field == tfCamera) {
                storeCameraWrap(now);
                return;
            }
            StripBoardDay &day = *currentlyEditingShootDay_;
            (day.*f.set)(timeStringForTransportingFromDate(now));
            saveDay(*production_, day);
            field->setText(localizedTimeFromDate((day.*f.get)()));
            // Text typed but not yet committed has just been replaced by the stamp, so no pending
            // edit may remain for commitPendingHeaderEdits.
            field->setModified(false);
        });
        return;
    }
}

void ShootDaysViewController::recordLunchOutTime(QObject *)
{
    stamp(tfLunchOut);
}

void ShootDaysViewController::recordLunchInTime(QObject *)
{
    stamp(tfLunchIn);
}

void ShootDaysViewController::recordDinnerOutTime(QObject *)
{
    stamp(tfDinnerOut);
}

void ShootDaysViewController::recordDinnerInTime(QObject *)
{
    stamp(tfDinnerIn);
}

void ShootDaysViewController::recordSoundWrap(QObject *)
{
    stamp(tfSound);
}

void ShootDaysViewController::recordScriptWrap(QObject *)
{
    stamp(tfScript);
}

void ShootDaysViewController::recordCameraWrap(QObject *)
{
    stamp(tfCamera);
}

void ShootDaysViewController::showInvalidTimeMessage(QLineEdit *field)
{
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), AlertWindowController::messageOnly,
        localized(QStringLiteral("Time")), localized(QStringLiteral("You have entered an invalid time.")),
        localized(QStringLiteral("OK")), QString(), QString(), 1, 1, true, this);
    // The controller is its own delegate: the button click comes back to
    // alertViewControllerDidClickButton, which closes the popover. The delegate has to be set
    // before the popover is shown.
    alert->setDelegate(this);
    popover_ = alert;
    alert->showPopover(field);
}

// The button number is ignored, because the alert made above offers only OK.
void ShootDaysViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    alert->closePopover();
}

// Checks the typed title against the other days of the same unit, then for emptiness, and only
// then changes the day. A refused title therefore needs no revert of the record, only of the
// field.
void ShootDaysViewController::commitTitle()
{
    StripBoardDay &day = *currentlyEditingShootDay_;
    const QString typed = tfTitle->text();
    tfTitle->setModified(false);
    guarded(QStringLiteral("controlTextDidEndEditing: tfTitle"), [&] {
        const auto unit = production_->unitForStripBoardDayUUID(day.stripBoardDayUUID());
        const auto refuse = [&](const QString &message) {
            Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("SHOOTDAY"), message,
                          {QStringLiteral("OK")});
            // The day still has its old title at this point, so the field can be refilled from it.
            // The flag is cleared so that the refused text does not count as a pending edit.
            tfTitle->setText(day.title());
            tfTitle->setModified(false);
        };
        // The day itself is left out of the comparison; otherwise ending the edit with the title
        // unchanged would be refused as a duplicate.
        if (production_->titleExistsForUnitUUIDIgnoreStripBoardDayUUID(
                typed, unit ? unit->unitUUID() : QString(), day.stripBoardDayUUID())) {
            refuse(withTexts(localized(QStringLiteral("MESSAGE113")),
                             {typed, unit ? unit->title() : QString()}));
            return;
        }
        if (typed.isEmpty()) {
            refuse(QStringLiteral("MESSAGE114"));
            return;
        }
        day.setTitle(typed);
        saveDay(*production_, day);
        // The day's row of the list shows the new title.
        dayListModel_->redrawStripBoardDayUUID(day.stripBoardDayUUID());
    });
}

void ShootDaysViewController::commitWeather()
{
    StripBoardDay &day = *currentlyEditingShootDay_;
    tfWeatherNotes->document()->setModified(false);
    // Text in a read-only editor is never stored, and equal text is not saved again.
    if (tfWeatherNotes->isReadOnly() || day.weatherNotes() == tfWeatherNotes->toPlainText())
        return;
    guarded(QStringLiteral("textDidEndEditing: tfWeatherNotes"), [&] {
        day.setWeatherNotes(tfWeatherNotes->toPlainText());
        saveDay(*production_, day);
    });
}

// Commits whatever was typed but not yet ended. It has to run while currentlyEditingShootDay_ is
// still the day the text was typed for; after a switch the same text would be stored on the new
// day. Qt sets the modified flags on user input and setText clears them, so fields filled by code
// are passed over.
void ShootDaysViewController::commitPendingHeaderEdits()
{
    if (!currentlyEditingShootDay_ || !tfTitle)
        return;
    // The field with the focus keeps it; only its edit is ended, on the day it was typed for.
    if (tfTitle->isModified())
        commitTitle();
    for (QLineEdit *duration : {tfLunchDuration, tfDinnerDuration})
        if (duration->isModified())
            controlTextDidEndEditing(duration);
    for (const TimeField &field : timeFields())
        if ((this->*field.field)->isModified())
            commitTimeText(field);
    if (tfWeatherNotes->document()->isModified())
        commitWeather();
}

// Call this whenever the current day appears or goes away, as the fields follow only whether there
// is one.
void ShootDaysViewController::enableHeaderFields()
{
    const bool day = currentlyEditingShootDay_ != nullptr;
    tfTitle->setEnabled(day);
    cmdDailyReports->setEnabled(day);
    tfLunchDuration->setEnabled(day);
    tfDinnerDuration->setEnabled(day);
    for (const TimeField &field : timeFields()) {
        (this->*field.field)->setEnabled(day);
        // Five of the twelve times, such as the crew call, have no stamp button, and dereferencing
        // their null member pointer would be undefined.
        if (field.stamp)
            (this->*field.stamp)->setEnabled(day);
    }
}

/*
 * Keeps the production's options in step between two places: the values stored in the production
 * and the check marks in the application's menu. configureMenus copies stored values to the menu,
 * while the handlers change a value and its check mark together. The handlers decide the new value
 * in different ways: toggleOption goes by the item's check mark, flipStoredOption by the stored
 * text, and the style and slate handlers by the number the item carries. validateMenuItem decides
 * which items can be used, and the day's report options also refuse to change without a selected
 * shoot day.
 */
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentReports.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/UserOptions.h"
#include "shot/ShotWindowController.h"
#include "ui/Alerts.h"

#include <QAction>
#include <algorithm>

// The production's options, switched from the production menu; the check marks show the production whose
// window is active.

namespace {
// The item's flag rows, in the order configureMenus sets them.
struct FlagItem {
    // The row refers to the key constant and does not copy it, so the constant must live as long
    // as the table. The item is a pointer to member, which lets the tables be built before there
    // is an AppController; it is resolved against the shared one when used.
    const QString &key;
    QAction *AppController::*item;
};

// A flag gets its check mark in configureMenus by having a row in one of these tables. The key in
// the row must be the one its handler writes, or the mark and the stored value drift apart.
const FlagItem kFlagItems[] = {
    {KORVANEShowShotLookOnCameraLinesFlag, &AppController::menuProductionShowShotLookOnCameraLines},
    {KORVANECamerasShareSlateHeadingFlag, &AppController::menuProductionCameraLinesShareSlateHeading},
    {KORVANEShowCameraBodyOnCameraLinesFlag, &AppController::menuProductionShowCameraBodyOnCameraLines},
    {KORVANECoverageIncludeAllPhotosFlag, &AppController::menuCoverageIncludeAllPhotos},
    {KORVANENumberDialogueFlag, &AppController::menuProductionNumberDialogue},
    {KORVANEShowActionNotesOnLinedScriptFlag, &AppController::menuProductionShowActionNotesOnLinedScript},
    {KORVANEShowDialogueChangesOnLinedScriptFlag,
     &AppController::menuProductionShowDialogueChangesOnLinedScript},
    {KORVANEShowSceneNumbersOnReportsFlag, &AppController::menuProductionShowSceneNumbersOnReports},
    {KORVANEShowShootDayOnReportsFlag, &AppController::menuProductionShowShootDayOnReports},
    {KORVANEIncludeUnitProgressReportsFlag, &AppController::menuProductionIncludeUnitReports},
    {KORVANEClickAndFlickEnabledFlag, &AppController::menuProductionClickAndFlickEnabled},
    {KORVANEDefaultTakeAsCompleteFlag, &AppController::menuProductionDefaultTakeComplete},
    {KORVANESubstituteEntireSpeechFlag, &AppController::menuProductionSubstituteEntireSpeech},
    {KORVANEHideClipNumbers, &AppController::menuProductionHideClipNumbers},
};

const FlagItem kLaterFlagItems[] = {
    {KORVANEUseStopWatchForTakeTimeFlag, &AppController::menuProductionUseStopwatchForTakeTime},
    {KORVANEUseEditorDescriptionFlag, &AppController::menuProductionUseEditorDescription},
};

// These rows include the flags that the circled-takes and ERT handlers further down switch.
const FlagItem kReportFlagItems[] = {
    {KORVANEShowCharacterNumberOnBreakdownFlag,
     &AppController::menuProductionShowCharacterNumbersOnBreakdown},
    {KORVANEIncludeCharacterListWithBreakdownFlag,
     &AppController::menuProductionIncludeCharacterListWithBreakdown},
    {KORVANEEditorLogCircleOnlyFlag, &AppController::menuREditorLogCircleOnly},
    {KORVANEEditorLogRedCircleOnlyFlag, &AppController::menuREditorLogRedCircleOnly},
    {KORVANETimeCodeCircleOnlyFlag, &AppController::menuRTimecodeLogCircleOnly},
    {KORVANETimeCodePhotoCircleOnlyFlag, &AppController::menuRTimecodeLogPhotosCircleOnly},
    {KORVANELongFormShowTimesFlag, &AppController::menuRLongFormIncludeERT},
    {KORVANEShortFormShowTimesFlag, &AppController::menuRShortFormIncludeERT},
};

// Checks the item of the group whose number is `chosen` (1-3); any other number leaves all unchecked.
void checkOneOf(std::initializer_list<QAction *> items, qint64 chosen)
{
    // With three items and 2 chosen, the comparisons are 1 == 2, 2 == 2 and 3 == 2, so only the
    // second is checked. The other items are unchecked explicitly, so an earlier choice does not
    // linger.
    int number = 1;
    for (QAction *item : items)
        if (item)
            item->setChecked(number++ == chosen);
}
} // namespace

void Document::configureMenus()
{
    // Does nothing without an application controller or a production, so the menu then keeps
    // whatever marks it had.
    AppController *app = AppController::shared();
    if (!app || !currentProduction_)
        return;
    Production &production = *currentProduction_;
    auto setFrom = [&](const FlagItem &flag) {
        // A menu item that does not exist is skipped. The key is passed along with the value, so
        // isOn can judge the value for that particular option.
        if (QAction *item = app->*flag.item)
            item->setChecked(UserOptions::isOn(flag.key, production.settingValueForKey(flag.key)));
    };
    for (const FlagItem &flag : kFlagItems)
        setFrom(flag);
    // Only a stored "1" hides the two red-circle items; an empty value converts to 0 and leaves
    // them visible. This changes visibility only, and the check mark of
    // menuREditorLogRedCircleOnly is still set from kReportFlagItems below.
    const bool hideClipNumbers = production.settingValueForKey(KORVANEHideClipNumbers).toInt() == 1;
    for (QAction *item : {app->menuREditorLogRedCircleOnly, app->menuRDailyEditorLogRed})
        if (item)
            item->setVisible(!hideClipNumbers);
    for (const FlagItem &flag : kLaterFlagItems)
        setFrom(flag);
    // An empty value converts to 0 and is raised to 1, so the first style is checked; a stored "3"
    // stays 3.
    checkOneOf({app->menuProductionProgressReportStyle1, app->menuProductionProgressReportStyle2,
                app->menuProductionProgressReportStyle3},
               // with no style stored the report prints Style 1
               std::max(1, production.settingValueForKey(KORVANEProgressReportStyle).toInt()));
    // No default is applied here: with nothing stored the number is 0 and no method is checked.
    checkOneOf({app->menuProductionSlateNumberingMethod1, app->menuProductionSlateNumberingMethod2,
                app->menuProductionSlateNumberingMethod3},
               production.settingValueForKey(KORVANESlateNumberingMethod).toInt());
    for (const FlagItem &flag : kReportFlagItems)
        setFrom(flag);
}

bool Document::validateMenuItem(QAction *item)
{
    // The long- and short-form breakdown report items: tag = report type x 100 + sort order.
    // The day's paperwork works on the shoot-day window's selected day.
    if (item && item->property("needsShootDay").toBool())
        return reports_->shootDayWindowSelectedDay() != nullptr;
    // A missing item, or one without a number in its data, counts as tag 0 and falls through to
    // the final return, which allows it.
    const int tag = item ? item->data().toInt() : 0;
    // By the tag rule above, 203 is report type 2 with sort order 3. Such items need scenes to
    // print, so an empty list disables them, as does a currentScenesList_ other than 1.
    if (tag >= 100 && tag <= 210)
        return currentScenesList_ == 1 && !scenes_.isEmpty();
    return true;
}

namespace {
// A toggle: "1" when the item was off, else "0"; then the item flips.
void toggleOption(Production *production, QObject *sender, const QString &key)
{
    // The check mark, not the stored value, decides the new state, so the item must still show its
    // old state when this runs. A sender that is not a QAction changes nothing.
    auto *item = qobject_cast<QAction *>(sender);
    if (!production || !item)
        return;
    const bool wasOn = item->isChecked();
    production->setSettingValueForKey(wasOn ? QStringLiteral("0") : QStringLiteral("1"), key);
    item->setChecked(!wasOn);
}
} // namespace

// The plain toggles from here on hand their sender to toggleOption and differ only in the key.
// They need the menu item itself as the sender, since its check mark is both read and flipped.
void Document::showShotLookOnCameraLinesChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowShotLookOnCameraLinesFlag);
}

void Document::cameraLinesShareSlateHeadingChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANECamerasShareSlateHeadingFlag);
}

void Document::showCameraBodyOnCameraLinesChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowCameraBodyOnCameraLinesFlag);
}

void Document::showActionNotesOnLinedScriptChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowActionNotesOnLinedScriptFlag);
}

void Document::showDialogueChangesOnLinedScriptChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowDialogueChangesOnLinedScriptFlag);
}

void Document::showSceneNumbersInReportsChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowSceneNumbersOnReportsFlag);
}

void Document::showShootDayOnReportsForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowShootDayOnReportsFlag);
}

void Document::includeUnitReportsChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEIncludeUnitProgressReportsFlag);
}

void Document::clickAndFlickEnabledChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEClickAndFlickEnabledFlag);
}

void Document::defaultTakeCompleteChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEDefaultTakeAsCompleteFlag);
}

void Document::substituteEntireSpeechChanged(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANESubstituteEntireSpeechFlag);
}

void Document::hideClipNumbersChanged(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEHideClipNumbers);
    // This option also decides whether the red-circle items are visible, so the menu is set again.
    // It has to come after toggleOption, because configureMenus reads the value just stored.
    configureMenus();
}

void Document::useStopwatchForTakeTimeChanged(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEUseStopWatchForTakeTimeFlag);
}

void Document::useEditorDescriptionChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEUseEditorDescriptionFlag);
}

void Document::showCharacterNumbersOnBreakdownChangedForProduction(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEShowCharacterNumberOnBreakdownFlag);
}

void Document::includeCharacterListWithBreakdown(QObject *sender)
{
    toggleOption(currentProduction_.get(), sender, KORVANEIncludeCharacterListWithBreakdownFlag);
}

void Document::numberDialogueChangedForProduction(QObject *)
{
    AppController *app = AppController::shared();
    if (!currentProduction_)
        return;
    QAction *item = app ? app->menuProductionNumberDialogue : nullptr;
    // Here the stored value decides and the sender is ignored. Anything but "1", including an
    // empty value, means off, so the dialogue gets numbered and the flag becomes "1".
    if (currentProduction_->settingValueForKey(KORVANENumberDialogueFlag).toInt() != 1) {
        currentProduction_->setSettingValueForKey(QStringLiteral("1"), KORVANENumberDialogueFlag);
        if (item)
            item->setChecked(true);
        currentProduction_->numberAllDialogue();
    } else {
        // Switching off erases the numbers, so the user is asked first.
        const int answer =
            Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("MESSAGE1028TITLE"),
                          QStringLiteral("MESSAGE1028"), {QStringLiteral("YES"), QStringLiteral("NO")});
        // Answer 2 is NO, the second button. Returning here leaves the flag, the check mark, the
        // numbers and the windows as they were.
        if (answer == 2)
            return;
        currentProduction_->eraseAllNumberedDialogue();
        currentProduction_->setSettingValueForKey(QStringLiteral("0"), KORVANENumberDialogueFlag);
        if (item)
            item->setChecked(false);
    }
    // The shot windows and the scene windows show the dialogue numbers: they are shown again.
    for (WindowController *controller : windowControllers())
        if (auto *shot = dynamic_cast<ShotWindowController *>(controller))
            shot->refreshShot();
    refreshSceneWindowsForLocationChanges();
}

void Document::progressReportStyleChangedForProduction(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    AppController *app = AppController::shared();
    if (!item || !currentProduction_)
        return;
    // The item's data holds the style number: an item with 2 stores "2" and checks the second
    // style. The value is stored even if there is no application controller to show it.
    const qint64 tag = item->data().toLongLong();
    currentProduction_->setSettingValueForKey(QString::number(tag), KORVANEProgressReportStyle);
    if (app)
        checkOneOf({app->menuProductionProgressReportStyle1, app->menuProductionProgressReportStyle2,
                    app->menuProductionProgressReportStyle3},
                   tag);
}

void Document::slateNumberingMethodChangedForProduction(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    AppController *app = AppController::shared();
    if (!item || !currentProduction_)
        return;
    const qint64 tag = item->data().toLongLong();
    currentProduction_->setSettingValueForKey(QString::number(tag), KORVANESlateNumberingMethod);
    if (app)
        checkOneOf({app->menuProductionSlateNumberingMethod1, app->menuProductionSlateNumberingMethod2,
                    app->menuProductionSlateNumberingMethod3},
                   tag);
    // A number outside 1 to 3 ends here: it has been stored as the method, but the paper size is
    // left alone and save() is not called.
    if (tag < 1 || tag > 3)
        return;
    // The slate method also sets the paper size: 1 gives LETTER, 2 and 3 give A4. Any paper size
    // stored before is overwritten. save() comes last so that it covers both values.
    currentProduction_->setSettingValueForKey(tag == 1 ? QStringLiteral("LETTER") : QStringLiteral("A4"),
                                              QXPaperSize);
    currentProduction_->save();
}

namespace {
// The options that read the stored value, not the item: "0" turns on, anything else off.
void flipStoredOption(Production *production, const QString &key, QAction *item)
{
    if (!production)
        return;
    // "0" becomes "1", and "1" becomes "0". An empty value is not "0", so it also becomes "0". The
    // check mark is set from the result and not flipped, so a mark that was out of step is put
    // right.
    const bool turnOn = production->settingValueForKey(key) == QLatin1String("0");
    production->setSettingValueForKey(turnOn ? QStringLiteral("1") : QStringLiteral("0"), key);
    if (item)
        item->setChecked(turnOn);
}
} // namespace

void Document::longFormIncludeERTChanged(QObject *)
{
    // Calls flipStoredOption directly, without the "0" that switchReportOption puts in first. If
    // nothing was ever stored, the first use therefore writes "0" and clears the mark; the
    // short-form handler below works the same way.
    AppController *app = AppController::shared();
    flipStoredOption(currentProduction_.get(), KORVANELongFormShowTimesFlag,
                     app ? app->menuRLongFormIncludeERT : nullptr);
}

void Document::shortFormIncludeERTChanged(QObject *)
{
    AppController *app = AppController::shared();
    flipStoredOption(currentProduction_.get(), KORVANEShortFormShowTimesFlag,
                     app ? app->menuRShortFormIncludeERT : nullptr);
}

namespace {
// The day's report options, switched while the shoot-day window shows a day. A production that never stored
// the option has it off, as its check mark and the reports read it, so the first switch turns it on.
void switchReportOption(Production *production, const QString &key, QAction *item)
{
    // Storing "0" first is what makes the first switch work: empty becomes "0", which
    // flipStoredOption then turns into "1". Without this step it would turn empty into "0" and the
    // option would stay off.
    if (production && production->settingValueForKey(key).isEmpty())
        production->setSettingValueForKey(QStringLiteral("0"), key);
    flipStoredOption(production, key, item);
}
} // namespace

void Document::coverageIncludeAllPhotos(QObject *)
{
    // Without a selected shoot day neither the stored value nor the check mark changes.
    if (!reports_->shootDayWindowSelectedDay())
        return;
    AppController *app = AppController::shared();
    switchReportOption(currentProduction_.get(), KORVANECoverageIncludeAllPhotosFlag,
                       app ? app->menuCoverageIncludeAllPhotos : nullptr);
}

void Document::circleTakesOnlyChanged(QObject *sender)
{
    if (!reports_->shootDayWindowSelectedDay())
        return;
    AppController *app = AppController::shared();
    const auto *item = qobject_cast<const QAction *>(sender);
    const int tag = item ? item->data().toInt() : 0;
    // The order of the rows is the order of the items' tags, 1 to 4. Moving a row would make a
    // menu item switch another item's option.
    const struct {
        const QString &key;
        QAction *AppController::*item;
    } options[] = {
        {KORVANEEditorLogCircleOnlyFlag, &AppController::menuREditorLogCircleOnly},
        {KORVANEEditorLogRedCircleOnlyFlag, &AppController::menuREditorLogRedCircleOnly},
        {KORVANETimeCodeCircleOnlyFlag, &AppController::menuRTimecodeLogCircleOnly},
        {KORVANETimeCodePhotoCircleOnlyFlag, &AppController::menuRTimecodeLogPhotosCircleOnly},
    };
    // Must come before the lookup, as it keeps the index inside the four rows: tag 1 reads
    // options[0] and tag 4 reads options[3]. A sender that is not a QAction gives tag 0 and stops
    // here.
    if (tag < 1 || tag > 4)
        return;
    const auto &option = options[tag - 1];
    switchReportOption(currentProduction_.get(), option.key, app ? app->*option.item : nullptr);
}

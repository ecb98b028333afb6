// The scene window's heading fields: the scene shown in them, and each field's end of editing validated
// and stored in one transaction.

#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptPartWindowController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The integer a typed text starts with; text that is not a number reads as 0.
qint64 integerValue(const QString &text)
{
    // The rest of the text is ignored: "12 min" gives 12, " -3" gives -3 and "1.5" gives 1. A
    // number too large for 64 bits also gives 0, as toLongLong does on overflow.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// The form in which script dates and change dates are stored, whatever the user's locale. Another
// form here would make the dates already stored read as invalid.
const QString kStoredDateFormat = QStringLiteral("MM/dd/yyyy");

// An empty or unreadable text gives an invalid date, which longDate turns into an empty string, so
// the two can be chained without a test between them.
QDate storedDate(const QString &text)
{
    return QDate::fromString(text, kStoredDateFormat);
}

QString longDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : QString();
}

// A typed date in any of the forms people write; an invalid date when none fits.
// dateFromStringMultipleFormats:
QDate dateFromStringMultipleFormats(const QString &typed)
{
    const QString text = typed.trimmed();
    const QLocale locale;
    // The first format that fits wins, so the order decides unclear dates: "3/4/2024" is March 4
    // even where the locale puts the day first. The locale's long form has to stay in the list,
    // since the date field shows dates that way and its text is read again when editing ends.
    const QStringList formats = {kStoredDateFormat,
                                 QStringLiteral("M/d/yyyy"),
                                 QStringLiteral("M/d/yy"),
                                 QStringLiteral("yyyy-MM-dd"),
                                 QStringLiteral("MMMM d, yyyy"),
                                 QStringLiteral("MMM d, yyyy"),
                                 QStringLiteral("d MMMM yyyy"),
                                 QStringLiteral("dddd, MMMM d, yyyy"),
                                 locale.dateFormat(QLocale::LongFormat),
                                 locale.dateFormat(QLocale::ShortFormat)};
    for (const QString &format : formats) {
        // The locale is asked first, so that month and day names in the user's language are
        // understood; QDate's own reading is the second try with the same format.
        QDate date = locale.toDate(text, format);
        if (!date.isValid())
            date = QDate::fromString(text, format);
        // Qt reads a two-digit year as 19yy: "3/4/24" fits "M/d/yy" as 1924 and becomes 2024
        // below. Formats with four y's are left alone, so a typed 1924 stays 1924.
        if (date.isValid()) {
            // Two-digit years are of this century.
            if (format.count(QLatin1Char('y')) == 2 && date.year() < 2000)
                date = date.addYears(100);
            return date;
        }
    }
    return {};
}

// Gives a field its style sheet; a field that has it already is left as it is, as setting a sheet styles
// the field again even when nothing changes.
void setFieldStyleSheet(QLineEdit *field, const QString &sheet)
{
    if (field->styleSheet() != sheet)
        field->setStyleSheet(sheet);
}

// A field's background in a named colour, its text black.
QString backgroundSheet(const QString &colorName)
{
    return QStringLiteral("QLineEdit { background: %1; color: black; }").arg(namedColor(colorName).name());
}

// The weekday of a date as scenes store it: 1 Sunday to 7 Saturday, also its item in the day-of-week list.
// weekDayForDate
int weekDayForDate(const QDate &date)
{
    // Qt counts from Monday = 1 to Sunday = 7. Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday
    // 7. An invalid date has day 0 and would come out as Sunday, so pass valid dates.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace

// Shows scene_, which must be set, and then tells where a search found its text, if it did.
void SceneWindowController::showScene()
{
    {
        // What the window shows of the scene is read in one read of the file, not each list by a read of
        // its own.
        Transaction reading(document_->database());
        showSceneFields();
        reading.commit();
    }
    // Comes after the block, so the read of the file is finished and not held open while the
    // message waits for the user.
    if (!scene_->matchesFound.isEmpty())
        Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("Search")),
                      localized(QStringLiteral("Your search criteria was found in:\n\n%@"))
                          .replace(QStringLiteral("%@"), scene_->matchesFound.join(QStringLiteral(", "))),
                      {QStringLiteral("OK")});
}

namespace {
// The widest the revision box grows for a long title.
constexpr int kRevisionBoxMostWidth = 320;
} // namespace

// Fills the whole window from scene_. The order matters in places: lists are reloaded before an
// item is selected in them, and the colour of the credited eighths and the variance are worked out
// from the text of fields filled earlier.
void SceneWindowController::showSceneFields()
{
    auto production = document_->currentProduction();
    // While this is set, the handlers for ended edits and changed selections return at once, so
    // filling the fields is not taken for the user's input and stored. The guard clears it also
    // when a read throws.
    skipIt_ = true;
    auto clear = qScopeGuard([this] { skipIt_ = false; });
    appendHeld(production->scenes(), scene_);

    tfSceneNumber->setText(scene_->sceneNumber());
    tfHeading->setText(scene_->sceneHeading());
    {
        // Clearing and refilling the box changes its current index several times; the blocker
        // keeps those changes from reaching other code as selections.
        QSignalBlocker block(cmbRevisionDescription);
        cmbRevisionDescription->clear();
        // A scene without a script revision has no current episode in this window: the number
        // check and the scene lists then ask with an empty episode UUID. The box becomes editable,
        // in keeping with mayChange, which lets the revision be chosen in this case alone.
        if (scene_->scriptRevisionUUID().isEmpty()) {
            currentEpisodeUUID_.clear();
            currentEpisode_.reset();
            tfEpisode->clear();
            cmbRevisionDescription->setCurrentIndex(-1);
            cmbRevisionDescription->setEditText(QString());
            setComboEditable(cmbRevisionDescription, true);
        } else {
            // The episode kept here is what stepping through scenes and the check for a number in
            // use work with, so it has to follow the scene shown.
            currentEpisodeUUID_ = scene_->episodeUUID();
            currentEpisode_ = production->getEpisodeForUUID(currentEpisodeUUID_);
            tfEpisode->setText(currentEpisode_ ? currentEpisode_->episodeNumber() : QString());
            production->retainScriptRevisionsForEpisodeUUID(scriptRevisions_, currentEpisodeUUID_);
            std::stable_sort(scriptRevisions_.begin(), scriptRevisions_.end(),
                             sortByImportOrder<ScriptRevision>);
            for (const auto &revision : std::as_const(scriptRevisions_))
                cmbRevisionDescription->addItem(revision->title(), revision->scriptRevisionUUID());
            // The box is as wide as the longest of the titles asks, up to a limit (a longer one shows its
            // start); its own size stays that of its contents length, and its list is made when it opens.
            const QFontMetrics metrics = cmbRevisionDescription->fontMetrics();
            // What the box needs besides its text: the size hint less the width of the characters
            // it reckons with. With a hint of 120, an "x" 7 wide and a contents length of 10 this
            // is 50; a longest title of 200 then asks for 250, and one of 400 is held to 320.
            const int chrome =
                cmbRevisionDescription->sizeHint().width() -
                metrics.horizontalAdvance(QLatin1Char('x')) * cmbRevisionDescription->minimumContentsLength();
            int widest = 0;
            for (const auto &revision : std::as_const(scriptRevisions_))
                widest = std::max(widest, metrics.horizontalAdvance(revision->title()));
            cmbRevisionDescription->setMinimumWidth(std::min(widest + chrome, kRevisionBoxMostWidth));
            // Qt makes the first item added to an empty box the current one, so that is undone
            // before the scene's own revision is selected.
            cmbRevisionDescription->setCurrentIndex(-1);
            selectComboItem(cmbRevisionDescription, scene_->scriptRevisionUUID());
            setComboEditable(cmbRevisionDescription, false);
        }
    }
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));

    tfScriptPageNumber->setText(scene_->scriptPageNumber());
    {
        QSignalBlocker block(cmbAct);
        // An act that is not in the list gives index -1, and its text is still shown through
        // setEditText. That call comes second, because changing the index changes the text too.
        const int act = scene_->act().isEmpty() ? -1 : cmbAct->findText(scene_->act());
        cmbAct->setCurrentIndex(act);
        cmbAct->setEditText(scene_->act());
    }
    chkOweInserts->setChecked(scene_->oweInsertsFlag());
    // The button names what pressing it would do, not the present state: an included scene offers
    // OMIT. It works for current scenes, not for earlier versions or wish-list scenes.
    cmdOmit->setText(localized(scene_->includedFlag() ? QStringLiteral("OMIT") : QStringLiteral("INCLUDE")));
    cmdOmit->setEnabled(scene_->currentVersionFlag());
    setBackgrounds();
    chkHasHeading->setChecked(scene_->hasHeadingFlag());
    // The lists show their records' titles as they are now (a location may have been renamed), and the
    // locations as the file has them now (an import may have added some).
    reloadIntExts();
    // The old locations are released and the list emptied before the new read, so records held
    // from the scene shown before do not stay in it.
    production->releaseSceneLocationsAlsoDeleting(sceneLocations_, false);
    sceneLocations_.clear();
    production->retainSceneLocationsAll(sceneLocations_);
    std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
    reloadSceneLocations();
    // The three selections come after the reloads above, since the items are found by the UUIDs
    // that the lists carry.
    selectComboItem(cmbIntExtDescription, scene_->intExtUUID());
    selectComboItem(cmbDayNight, scene_->dayNightUUID());
    selectComboItem(cmbLocationDescription, scene_->sceneLocationUUID());

    tfScriptDay->setText(scene_->scriptDay());
    tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
    {
        QSignalBlocker block(cmbScriptDayOfWeek);
        cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
    }
    tfScriptTime->setText(scene_->scriptTime());

    tfShootDayStarted->clear();
    // The starting day is shown if the scene has any shot; the empty shot UUID leaves none out of
    // the question. The text is the day's title and the unit's, joined by a hyphen, and the unit's
    // part is empty when the board is not found.
    if (production->anyShotsForSceneUUIDExceptForShotUUID(scene_->sceneUUID(), QString())) {
        if (auto day = production->getStripBoardDayForUUID(scene_->stripBoardDayShootingStartedUUID())) {
            auto board = production->getStripBoardForUUID(day->stripBoardUUID());
            tfShootDayStarted->setText(QStringLiteral("%1-%2").arg(
                day->title(), board ? production->titleForUnitUUID(board->unitUUID()) : QString()));
        }
    }
    tfScriptedEighths->setText(QString::number(scene_->scriptedEighths()));
    tfScriptedPages->setText(stringWithPages(scene_->scriptedEighths()));
    tfEstimatedMinutes->setText(stringWithMin(scene_->estimatedRunningTime()));
    tfEstimatedSeconds->setText(stringWithSeconds(scene_->estimatedRunningTime()));

    tfShootDayCredited->clear();
    RecordList<SceneCredited> credits;
    production->retainSceneCreditedsForSceneUUID(credits, scene_->sceneUUID());
    // Credits that do not complete the scene are passed over. If several are marked as completing
    // it, each overwrites the field and the last one read is what stays.
    for (const auto &credit : std::as_const(credits)) {
        if (!credit->fullyCreditedThisDay())
            continue;
        auto day = production->getStripBoardDayForUUID(credit->stripBoardDayUUID());
        auto board = day ? production->getStripBoardForUUID(day->stripBoardUUID()) : nullptr;
        tfShootDayCredited->setText(
            QStringLiteral("%1-%2").arg(day ? day->title() : QString(),
                                        board ? production->titleForUnitUUID(board->unitUUID()) : QString()));
    }
    production->releaseSceneCreditedsAlsoDeleting(credits, false);
    const qint64 eighthsCredited = production->eighthsCreditedForSceneUUID(scene_->sceneUUID());
    tfEighthsCredited->setText(QString::number(eighthsCredited));
    tfPagesCredited->setText(stringWithPages(eighthsCredited));
    // Reads the credited eighths back from the field, so it must follow the line that fills it.
    setEighthsCreditedColor();
    const qint64 secondsCredited = production->secondsCreditedForSceneUUID(scene_->sceneUUID());
    tfActualMinutes->setText(stringWithMin(secondsCredited));
    tfActualSeconds->setText(stringWithSeconds(secondsCredited));
    // Works from the text of the estimated and actual time fields, so all four must have been
    // filled by now.
    populateVariance();
    tfSlug->setPlainText(scene_->slug());
    refreshAttachments();

    production->retainScriptPartsForSceneUUID(scriptParts_, scene_->sceneUUID());
    // Put in page order before the script is drawn; scriptPageNumberDidEndEditing also relies on
    // the first element being the scene's first part.
    std::stable_sort(scriptParts_.begin(), scriptParts_.end(), sortByPageOrder<ScriptPart>);
    refreshScript();

    // Judged by the document's list on display. When the scene was reached through stepScene, that
    // method sets both buttons again from the list it stepped through.
    const auto &listed = document_->scenes();
    cmdScenePrevious->setEnabled(!listed.isEmpty() && listed.first()->sceneUUID() != scene_->sceneUUID());
    cmdSceneNext->setEnabled(!listed.isEmpty() && listed.last()->sceneUUID() != scene_->sceneUUID());

    cmdScriptPartDelete->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    cmdScriptPartUp->setEnabled(false);
    lockFieldsForIncludedOmitted();
    // Set after the lock, so adding a part stays enabled whatever the lock did to the other
    // controls.
    cmdScriptPartAdd->setEnabled(true);
    // The guard is dismissed and the flag cleared by hand, because the focus and tab calls below
    // must run with the handlers listening again.
    clear.dismiss();
    skipIt_ = false;
    window()->setFocus();
    // The notes and owe views follow the scene shown.
    setCurrentNotesTab(identifierOfTab(tbNotesTabs, tbNotesTabs->currentIndex()));
    setCurrentBreakdownTab(identifierOfTab(tbBreakdownTabs, tbBreakdownTabs->currentIndex()));
    checkNotesTabsForNotes();
    // A placeholder scene has no pages or times to show, so that whole part of the window is
    // hidden for it.
    vPagesAndTime->setVisible(!scene_->placeholderSceneFlag());
}

// Works from the texts in the fields, not from the scene, so it also fits values just typed and
// not yet stored. An estimate of 2:30 is 150 seconds and an actual time of 3:05 is 185: the
// difference shown is 35 seconds, in red because the scene ran over. Yellow means it ran under,
// green exactly on time.
void SceneWindowController::populateVariance()
{
    const qint64 estimated =
        integerValue(tfEstimatedMinutes->text()) * 60 + integerValue(tfEstimatedSeconds->text());
    const qint64 actual = integerValue(tfActualMinutes->text()) * 60 + integerValue(tfActualSeconds->text());
    // No time credited: no variance and no colour.
    QString sheet;
    if (actual == 0) {
        tfVarianceMinutes->setText(QStringLiteral("0"));
        tfVarianceSeconds->setText(QStringLiteral("00"));
    } else {
        const qint64 difference = estimated > actual ? estimated - actual : actual - estimated;
        const QString color = estimated == actual  ? korvaneGreen
                              : estimated > actual ? korvaneYellow
                                                   : korvaneRed;
        tfVarianceMinutes->setText(stringWithMin(difference));
        tfVarianceSeconds->setText(stringWithSeconds(difference));
        sheet = backgroundSheet(color);
    }
    // Auto fill and the palette are put back to plain, so the style sheet alone gives the colour;
    // an empty sheet then shows the field without any.
    for (QLineEdit *field : {tfVarianceMinutes, tfVarianceSeconds}) {
        field->setAutoFillBackground(false);
        field->setPalette(QPalette());
        setFieldStyleSheet(field, sheet);
    }
}

// Green when the scene is fully credited, red with nothing credited, yellow while fewer eighths are
// credited than scripted (green again at or above them).
void SceneWindowController::setEighthsCreditedColor()
{
    if (!scene_)
        return;
    auto production = document_->currentProduction();
    // Taken from the field, which must already show the current count. For a scene of 8 eighths
    // not marked as fully credited, 0 gives red, 5 yellow and 8 green.
    const qint64 credited = integerValue(tfEighthsCredited->text());
    QString color = korvaneGreen;
    if (!production->isSceneFullyCredited(scene_))
        color = credited == 0                          ? korvaneRed
                : credited < scene_->scriptedEighths() ? korvaneYellow
                                                       : korvaneGreen;
    for (QLineEdit *field : {tfEighthsCredited, tfPagesCredited})
        setFieldStyleSheet(field, backgroundSheet(color));
}

// ---- Storing ----

bool SceneWindowController::runStoring(const QString &where, const std::function<void()> &work)
{
    // Runs work in one transaction and returns true once it is committed. It returns false when
    // the document refuses changes, in which case work has not run, and when something throws.
    // Callers update fields and lists after a true result and otherwise just return. Work is run
    // before this method returns, so it may capture the caller's locals by reference.
    auto production = document_->currentProduction();
    // Asked before the transaction is opened, so a refused change touches neither the records nor
    // the file.
    if (document_->refusesChangesWhilePublishing())
        return false;
    try {
        Transaction transaction(document_->database());
        work();
        transaction.commit();
        return true;
    } catch (const std::exception &error) {
        Alerts::errorAlert(alertWhere(where), error);
        // What was rolled back is read again from the file, and the scene shown as stored.
        if (scene_) {
            // A failed work may already have set values on the scene object, so the rollback of
            // the file is not enough. Showing the scene again also resets the fields, which is why
            // callers need no clean-up of their own after an error.
            RecordList<Scene> stored;
            production->retainSceneForUUID(stored, scene_->sceneUUID());
            production->releaseScenesAlsoDeleting(stored, false);
            setScene(scene_);
        }
        return false;
    }
}

// Asks for the shoot day a change in eighths belongs to. True with an empty UUID means there is no
// active or approved board, so the change goes without a day; false means the user cancelled, and
// the caller must put its field back and store nothing.
bool SceneWindowController::chooseShootDayOfChange(QString &stripBoardDayUUID)
{
    auto production = document_->currentProduction();
    stripBoardDayUUID.clear();
    RecordList<StripBoard> boards;
    production->retainActiveAndApprovedStripBoardsForUnitUUID(boards, production->mainUnitUUID());
    // The answer is taken before the list is released, as only whether there are any boards
    // matters here.
    const bool any = !boards.isEmpty();
    production->releaseStripBoardsAlsoDeleting(boards, false);
    if (!any)
        return true;
    SelectShootDayWindowController picker(QStringLiteral("SelectShootDayWindowController"), production);
    if (picker.runModal() == 0)
        return false;
    stripBoardDayUUID = picker.selectedStripBoardDayUUID();
    return true;
}

// Adds one row to the history of the scene's eighths. The callers pass 1 for a scene getting its
// first number, 3 for an increase and 4 for a decrease, with the amount as a positive number in
// every case. It has no transaction of its own, so it belongs inside runStoring with the change it
// records.
void SceneWindowController::writeEighthsChange(qint64 changeType, qint64 eighths,
                                               const QString &stripBoardDayUUID)
{
    auto production = document_->currentProduction();
    auto change = std::make_shared<EighthsChanged>();
    change->setProductionUUID(production->productionUUID());
    change->setSceneUUID(scene_->sceneUUID());
    change->setEpisodeUUID(scene_->episodeUUID());
    // Copied from the scene as it is now, so a new number has to be set on the scene before this
    // method is called.
    change->setSceneNumber(scene_->sceneNumber());
    change->setChangeType(changeType);
    change->setEighths(eighths);
    change->setMethod(QStringLiteral("M"));
    change->setStripBoardDayUUID(stripBoardDayUUID);
    // The change is dated by the shoot day when that has a valid date, and by today otherwise.
    const QDate dayDate =
        stripBoardDayUUID.isEmpty() ? QDate() : production->dateForStripBoardDayUUID(stripBoardDayUUID);
    change->setChangeDate(dayDate.isValid()
                              ? dateStringForTransportingFromDate(QDateTime(dayDate, QTime(0, 0)))
                              : QDate::currentDate().toString(kStoredDateFormat));
    change->setScriptRevisionUUID(scene_->scriptRevisionUUID());
    change->insertIntoDatabase(document_->database(), true);
}

void SceneWindowController::refocusLater(QWidget *widget)
{
    // The focus is still moving while an edit ends, so it is set once the current event is done.
    // The guarded pointer becomes null if the widget is destroyed in the meantime, and then
    // nothing happens.
    QPointer<QWidget> target(widget);
    performAfterDelay(this, 0, [target] {
        if (target)
            target->setFocus();
    });
}

// Callers name the column that changed, but the whole list is refreshed whichever it is, and
// nothing happens while a list other than 1 or 2 is shown.
void SceneWindowController::refreshSceneInScenesListForColumn(const QString &identifier)
{
    if (!document_ || !scene_)
        return;
    // The list models read their rows again; the tables redraw.
    if (document_->currentScenesList() == 1 || document_->currentScenesList() == 2)
        document_->refreshScenes();
    Q_UNUSED(identifier);
}

namespace {
// The order gives the item indexes of the cell's list, so it must be kept. The stored type is one
// more than the index: NONSPEAKING is at index 2, and the links made as non-speaking carry 3.
const char *const kCharacterInSceneTypes[] = {"ONSCREEN", "OFFSCREEN", "NONSPEAKING"};
constexpr int kCharacterTypeCellTag = 201;
} // namespace

int SceneWindowController::numberOfItemsInComboBoxCell(int tag)
{
    // Any other cell has no items, so the search below ends at once with -1 for it.
    return tag == kCharacterTypeCellTag ? int(std::size(kCharacterInSceneTypes)) : 0;
}

QString SceneWindowController::comboBoxCellObjectValueForItemAtIndex(int tag, int index)
{
    if (tag != kCharacterTypeCellTag || index < 0 || index >= int(std::size(kCharacterInSceneTypes)))
        return QString();
    // Translated first and then put in capitals, as the translation need not be in capitals
    // itself.
    return localized(QString::fromLatin1(kCharacterInSceneTypes[index])).toUpper();
}

// Compares with the translated text in capitals, so the value has to be what the list shows; the
// untranslated key or small letters give -1.
int SceneWindowController::comboBoxCellIndexOfItemWithStringValue(int tag, const QString &value)
{
    for (int i = 0; i < numberOfItemsInComboBoxCell(tag); ++i)
        if (comboBoxCellObjectValueForItemAtIndex(tag, i) == value)
            return i;
    return -1;
}

// Puts locations and acts in capitals while they are typed; other controls keep the text as
// entered.
void SceneWindowController::controlTextDidChange(QObject *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo || (combo != cmbLocationDescription && combo != cmbAct))
        return;
    QLineEdit *field = combo->lineEdit();
    const int cursor = field->cursorPosition();
    const QString upper = field->text().toUpper();
    // Setting the text moves the cursor to the end, so its place is put back for typing in the
    // middle of a word. Text already in capitals is left alone, which also ends the round when
    // setText itself reports a change.
    if (upper != field->text()) {
        field->setText(upper);
        field->setCursorPosition(cursor);
    }
}

// The one entry for the end of an edit. It turns away edits that do not count, puts back the
// stored value where a change is not allowed, and then hands over to the method for the field.
// Those methods check and store, and may rely on scene_ being set.
void SceneWindowController::controlTextDidEndEditing(QObject *control)
{
    // A modal question asked while a field is stored takes the window's focus away; that ends no second edit.
    if (skipIt_ || !scene_ || closed_ || endingEditing_)
        return;
    endingEditing_ = true;
    // Cleared by a guard because nearly every branch below returns on its own; a flag left set
    // would make the window ignore all later edits.
    const auto done = qScopeGuard([this] { endingEditing_ = false; });
    if (!mayChange(control))
        return showStoredValue(control);
    if (document_->isPublishing()) {
        // Only a text the user changed is refused (and the user told): ending an edit that changed nothing
        // asks nothing.
        auto *edit = qobject_cast<QLineEdit *>(control);
        // A combo box that is not editable has no line edit, so edit can be null here, and that
        // counts as a change below.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            edit = combo->lineEdit();
        // QLineEdit marks text as modified when the user types and clears the mark on setText, so
        // text filled in by showSceneFields does not bring up the message. The stored value is
        // shown in either case.
        if (!edit || edit->isModified())
            document_->refusesChangesWhilePublishing();
        return showStoredValue(control);
    }
    if (control == tfSceneNumber)
        return sceneNumberDidEndEditing();
    if (control == tfScriptPageNumber)
        return scriptPageNumberDidEndEditing();
    if (control == cmbDayNight)
        return dayNightDidEndEditing();
    if (control == tfScriptDay)
        return scriptDayDidEndEditing();
    if (control == tfScriptDate)
        return scriptDateDidEndEditing();
    if (control == tfScriptTime) {
        // The time is stored exactly as typed, with no check of its form.
        runStoring(QStringLiteral("controlTextDidEndEditing: script time"), [this] {
            scene_->setScriptTime(tfScriptTime->text());
            scene_->save();
        });
        return;
    }
    if (control == tfEstimatedMinutes || control == tfEstimatedSeconds || control == tfActualMinutes ||
        control == tfActualSeconds)
        return minutesSecondsDidEndEditing(static_cast<QLineEdit *>(control));
    if (control == cmbLocationDescription)
        return locationDidEndEditing();
    if (control == cmbAct)
        return actDidEndEditing();
    // Pages are worked out from the scripted eighths, so there is nothing to store from this
    // field.
    if (control == tfScriptedPages)
        return;
    if (control == tfScriptedEighths)
        return scriptedEighthsDidEndEditing();
    // A control without a rule of its own just has the scene saved as it stands.
    runStoring(QStringLiteral("controlTextDidEndEditing:"), [this] { scene_->save(); });
}

// A changed number passes up to two questions before anything is stored: whether an existing
// number should really change, and whether the new one is free. After that there are two ways on:
// a wish-list scene becomes a current one, or the number is simply replaced.
void SceneWindowController::sceneNumberDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString number = tfSceneNumber->text().trimmed();
    // The trimmed text is shown at once, so blanks around an unchanged number do not count as a
    // change.
    tfSceneNumber->setText(number);
    const QString old = scene_->sceneNumber();
    if (number == old) {
        runStoring(QStringLiteral("controlTextDidEndEditing: scene number"), [this] { scene_->save(); });
        return;
    }
    // Puts the earlier number back and returns to the field, so the user can try again.
    const auto refuse = [&] {
        tfSceneNumber->setText(old);
        refocusLater(tfSceneNumber);
    };
    if (!old.isEmpty()) {
        // YES is the second button in this question, so 2 is the one answer that goes on.
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE98TITLE"),
                          QStringLiteral("MESSAGE98A"), {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
            return refuse();
    }
    // Any number given, the first one too, must be free in the episode.
    if (!number.isEmpty() && production->sceneNumberInUseInEpisodeUUID(number, currentEpisodeUUID_)) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE98TITLE"),
                      localized(QStringLiteral("MESSAGE98")).replace(QStringLiteral("%@"), number),
                      {QStringLiteral("OK")});
        return refuse();
    }
    if (old.isEmpty() && !number.isEmpty() && !scene_->currentVersionFlag()) {
        // A wish-list scene becomes a scene of the current version.
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE1009TITLE"),
                      localized(QStringLiteral("MESSAGE1009")).replace(QStringLiteral("%@"), number),
                      {QStringLiteral("OK")});
        QString day;
        // The scene had no number before, so cancelling leaves the field empty again and the scene
        // stays in the wish list.
        if (!chooseShootDayOfChange(day)) {
            tfSceneNumber->clear();
            return;
        }
        // The number is set before the change is written, since writeEighthsChange copies it from
        // the scene. A scene entering the script starts with one eighth, recorded as change type 1
        // with an amount of 1.
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: first scene number"), [&] {
                scene_->setCurrentVersionFlag(true);
                scene_->setSortOrder(production->newSceneSortOrderInEpisode(currentEpisodeUUID_));
                scene_->setScriptedEighths(1);
                scene_->setSceneNumber(number);
                writeEighthsChange(1, 1, day);
                scene_->save();
            }))
            return;
        // The scene has left the list it was shown in, so it is taken out here before the lists
        // are refreshed.
        document_->scenes().removeOne(scene_);
        tfScriptedEighths->setText(QStringLiteral("1"));
        tfScriptedPages->setText(stringWithPages(1));
        setBackgrounds();
        cmdOmit->setEnabled(true);
        window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
        document_->refreshScenes();
        return;
    }
    // The rows of the eighths history carry the scene number, so they are moved to the new number
    // in the same transaction; otherwise they would still refer to the old one.
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: scene number"), [&] {
            // A first number has no earlier rows to follow it; the rows without a number are other scenes'.
            if (!old.isEmpty())
                production->updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(
                    old, number, currentEpisodeUUID_);
            scene_->setSceneNumber(number);
            scene_->save();
        }))
        return;
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
    refreshSceneInScenesListForColumn(QStringLiteral("sceneNumber"));
    document_->fillStatistics();
}

void SceneWindowController::scriptPageNumberDidEndEditing()
{
    const QString page = tfScriptPageNumber->text();
    const bool changed = page != scene_->scriptPageNumber();
    if (changed)
        Alerts::alert(
            AlertWindowController::messageOnly, QStringLiteral("MESSAGE1009TITLE"),
            localized(QStringLiteral("MESSAGE1009")).replace(QStringLiteral("%@"), tfSceneNumber->text()),
            {QStringLiteral("OK")});
    // Runs for an unchanged number too, so parts without a page still get one. The first part
    // takes the scene's page and later parts keep their own if they have any: pages "4", "5" and
    // "" with "6" typed become "6", "5" and "6".
    runStoring(QStringLiteral("controlTextDidEndEditing: script page number"), [&] {
        for (int i = 0; i < scriptParts_.size(); ++i) {
            const auto &part = scriptParts_.at(i);
            if (i == 0 || part->pageNumber().isEmpty()) {
                part->setPageNumber(page);
                part->save();
            }
        }
        scene_->setScriptPageNumber(page);
        scene_->save();
    });
    refreshScript();
}

void SceneWindowController::dayNightDidEndEditing()
{
    auto production = document_->currentProduction();
    // Looked up both as typed and in capitals, because new entries are stored in capitals and
    // "dusk" should find "DUSK" instead of being offered as new.
    const QString text = cmbDayNight->currentText().trimmed();
    if (text.isEmpty() || production->dayNightForTitle(text) ||
        production->dayNightForTitle(text.toUpper())) {
        runStoring(QStringLiteral("controlTextDidEndEditing: DAY/NIGHT"), [this] { scene_->save(); });
        return;
    }
    // YES is the first button here. On any other answer the box returns to the scene's stored
    // entry and nothing is written.
    if (Alerts::alert(QStringLiteral("alert"), localized(QStringLiteral("Day/Night")),
                      localized(QStringLiteral("%@ is not in the list. Would you like to add it?"))
                          .replace(QStringLiteral("%@"), text),
                      {QStringLiteral("YES"), QStringLiteral("NO")}) != 1) {
        selectComboItem(cmbDayNight, scene_->dayNightUUID());
        return;
    }
    // Declared outside the work so that it can join the lists once the transaction has been
    // committed.
    std::shared_ptr<DayNight> entry;
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: adding DAY/NIGHT"), [&] {
            entry = std::make_shared<DayNight>();
            entry->setProductionUUID(production->productionUUID());
            entry->setTitle(text.toUpper());
            // One above the highest sort order, so the new entry goes to the end of the list.
            entry->setSortOrder(production->maxDayNightSortOrder() + 1);
            entry->insertIntoDatabase(document_->database(), true);
            scene_->setDayNightUUID(entry->dayNightUUID());
            // Follows the new UUID, as the heading is composed from the scene's present entries,
            // and precedes the save, so the scene is written with its new heading.
            recomposeSceneHeading();
            scene_->save();
        }))
        return;
    // Held after the commit, so an entry that was rolled back does not turn up in the lists.
    appendHeld(production->dayNights(), entry);
    refreshDayNights();
    tfHeading->setText(scene_->sceneHeading());
    refreshScript();
    document_->refreshScenes();
}

// Stores the day in capitals and, unless it is empty, takes the date and weekday from the first
// current scene of the episode, in sort order, that has the same day.
void SceneWindowController::scriptDayDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString day = tfScriptDay->text().trimmed().toUpper();
    tfScriptDay->setText(day);
    runStoring(QStringLiteral("controlTextDidEndEditing: script day"), [&] {
        scene_->setScriptDay(day);
        // An empty day is no continuity day: it takes nothing from other scenes.
        if (!day.isEmpty()) {
            RecordList<Scene> current;
            production->retainScenesCurrentForEpisodeUUID(current, scene_->episodeUUID());
            std::stable_sort(current.begin(), current.end(), sortBySortOrder<Scene>);
            for (const auto &other : std::as_const(current)) {
                if (other->scriptDay() != day)
                    continue;
                const QDate date = storedDate(other->scriptDate());
                // A date that cannot be read is not passed on: the scene's date is emptied
                // instead, while the weekday is still taken over.
                scene_->setScriptDate(date.isValid() ? other->scriptDate() : QString());
                scene_->setScriptDayOfWeek(other->scriptDayOfWeek());
                break;
            }
            production->releaseScenesAlsoDeleting(current, false);
        }
        scene_->save();
    });
    // Shown from the scene, since the date and the weekday may have changed along with the day.
    tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
    // Without the blocker, setting the weekday here would look like a choice by the user and be
    // stored a second time.
    QSignalBlocker block(cmbScriptDayOfWeek);
    cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
    refreshSceneInScenesListForColumn(QStringLiteral("continuityDay"));
}

void SceneWindowController::scriptDateDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = tfScriptDate->text().trimmed();
    // Emptying the field clears this scene's date alone; its weekday and the other scenes of the
    // day are left as they are.
    if (text.isEmpty()) {
        runStoring(QStringLiteral("controlTextDidEndEditing: script date"), [this] {
            scene_->setScriptDate(QString());
            scene_->save();
        });
        return;
    }
    const QDate date = dateFromStringMultipleFormats(text);
    if (!date.isValid()) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE99TITLE"),
                      QStringLiteral("MESSAGE81"), {QStringLiteral("OK")});
        // Nothing is stored for a date that cannot be read; the field goes back to the scene's
        // stored date.
        tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
        return;
    }
    // The field shows the long form of the locale while the scene keeps the fixed stored form, so
    // both are made from the one parsed date.
    tfScriptDate->setText(longDate(date));
    const QString stored = date.toString(kStoredDateFormat);
    const int weekday = weekDayForDate(date);
    // All scenes of the day are written in one transaction, so a failure cannot leave some with
    // the new date and others with the old.
    runStoring(QStringLiteral("controlTextDidEndEditing: script date"), [&] {
        scene_->setScriptDate(stored);
        scene_->setScriptDayOfWeek(weekday);
        // The other scenes of the same continuity day of the episode take the date; no day, no others.
        if (!scene_->scriptDay().isEmpty()) {
            RecordList<Scene> current;
            production->retainScenesCurrentForEpisodeUUID(current, scene_->episodeUUID());
            for (const auto &other : std::as_const(current)) {
                // This scene is passed over because it is set above and saved after the loop.
                if (other->sceneUUID() == scene_->sceneUUID() || other->scriptDay() != scene_->scriptDay())
                    continue;
                other->setScriptDate(stored);
                other->setScriptDayOfWeek(weekday);
                other->save();
            }
            production->releaseScenesAlsoDeleting(current, false);
        }
        scene_->save();
    });
    QSignalBlocker block(cmbScriptDayOfWeek);
    cmbScriptDayOfWeek->setCurrentIndex(int(scene_->scriptDayOfWeek()));
}

// Serves the estimated and the actual pair alike: the field that was left tells which pair it is,
// and its text is brought down to a plain number, so "5 min" becomes "5".
void SceneWindowController::minutesSecondsDidEndEditing(QLineEdit *field)
{
    const bool estimated = field == tfEstimatedMinutes || field == tfEstimatedSeconds;
    QLineEdit *minutes = estimated ? tfEstimatedMinutes : tfActualMinutes;
    QLineEdit *seconds = estimated ? tfEstimatedSeconds : tfActualSeconds;
    const qint64 value = integerValue(field->text());
    field->setText(QString::number(value));
    // Seconds of 60 or more are carried over: with 2 minutes shown, 75 seconds become 3 minutes
    // and 15 seconds. Minutes have no such limit.
    if (field == seconds && value >= 60) {
        minutes->setText(QString::number(integerValue(minutes->text()) + integerValue(stringWithMin(value))));
        seconds->setText(stringWithSeconds(value));
    }
    populateVariance();
    // The estimate is stored on the scene in seconds, read back from both fields after the carry.
    // The actual time shown comes from the scene's credits, so nothing is written to the scene for
    // it.
    if (estimated) {
        runStoring(QStringLiteral("controlTextDidEndEditing: estimated running time"), [&] {
            scene_->setEstimatedRunningTime(integerValue(minutes->text()) * 60 +
                                            integerValue(seconds->text()));
            scene_->save();
        });
    }
    refreshSceneInScenesListForColumn(estimated ? QStringLiteral("ert") : QStringLiteral("art"));
    document_->fillStatistics();
}

// An unknown location is added after a question, a known one is taken as the scene's. In both
// cases the heading is composed again in the same transaction, so the scene and its heading part
// do not drift apart.
void SceneWindowController::locationDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = cmbLocationDescription->currentText().trimmed().toUpper();
    if (text.isEmpty()) {
        runStoring(QStringLiteral("controlTextDidEndEditing: location"), [this] { scene_->save(); });
        return;
    }
    QString uuid = production->sceneLocationUUIDForTitle(text);
    // A title counts as new when it has no UUID and does not exist either. One that exists without
    // giving a UUID is not added a second time, and the method returns below without storing.
    if (uuid.isEmpty() && !production->sceneLocationExistsForTitle(text)) {
        // YES is the first button here, unlike in the question about changing a scene number,
        // where it is the second.
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("NEWLOCATION"),
                          localized(QStringLiteral("NEWLOCATIONMESSAGE")).replace(QStringLiteral("%@"), text),
                          {QStringLiteral("YES"), QStringLiteral("NO")}) != 1) {
            selectComboItem(cmbLocationDescription, scene_->sceneLocationUUID());
            refocusLater(cmbLocationDescription);
            return;
        }
        std::shared_ptr<SceneLocation> location;
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: adding the location"), [&] {
                location = std::make_shared<SceneLocation>();
                location->setProductionUUID(production->productionUUID());
                location->setTitle(text);
                location->insertIntoDatabase(document_->database(), true);
                scene_->setSceneLocationUUID(location->sceneLocationUUID());
                recomposeSceneHeading();
                scene_->save();
            }))
            return;
        // The new location goes into the production's list and into this window's own, and both
        // are sorted again by title, so the box can be refilled and the item found in its place.
        appendHeld(production->sceneLocations(), location);
        std::stable_sort(production->sceneLocations().begin(), production->sceneLocations().end(),
                         sortByTitle<SceneLocation>);
        sceneLocations_.append(location);
        std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
        reloadSceneLocations();
        selectComboItem(cmbLocationDescription, location->sceneLocationUUID());
    } else {
        if (uuid.isEmpty())
            return;
        // The same location again needs no writing; selecting it just brings the box's text back
        // to the title as listed.
        if (uuid == scene_->sceneLocationUUID()) {
            selectComboItem(cmbLocationDescription, uuid);
            return;
        }
        if (!runStoring(QStringLiteral("controlTextDidEndEditing: location"), [&] {
                scene_->setSceneLocationUUID(uuid);
                recomposeSceneHeading();
                scene_->save();
            }))
            return;
        selectComboItem(cmbLocationDescription, uuid);
    }
    tfHeading->setText(scene_->sceneHeading());
    refreshScript();
    document_->refreshScenes();
}

void SceneWindowController::actDidEndEditing()
{
    auto production = document_->currentProduction();
    const QString text = cmbAct->currentText().trimmed();
    // An act in the list is kept exactly as spelled there; any other text is put in capitals
    // before it is stored.
    const bool known = production->acts().contains(text);
    const QString act = known ? text : text.toUpper();
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: act"), [&] {
            scene_->setAct(act);
            scene_->save();
        }))
        return;
    // The list of acts grows after the act has been stored, and an empty text, which clears the
    // scene's act, is not added to it.
    if (!known && !act.isEmpty()) {
        production->acts().append(act);
        reloadActs();
    }
    QSignalBlocker block(cmbAct);
    cmbAct->setCurrentIndex(cmbAct->findText(act));
    cmbAct->setEditText(act);
}

// A change in eighths is recorded with the shoot day it belongs to, so the user may be asked for
// one, and cancelling that brings back the old count. The estimate, the history row and the new
// count are stored together.
void SceneWindowController::scriptedEighthsDidEndEditing()
{
    // Kept set while the shoot day is asked for and the fields are rewritten, so the focus and
    // selection changes this causes are not handled as edits.
    skipIt_ = true;
    auto clear = qScopeGuard([this] { skipIt_ = false; });
    const qint64 old = scene_->scriptedEighths();
    const qint64 eighths = integerValue(tfScriptedEighths->text());
    // Writing the number back tidies text such as "8 x" when the count itself is unchanged.
    if (eighths == old) {
        tfScriptedEighths->setText(QString::number(old));
        return;
    }
    QString day;
    if (!chooseShootDayOfChange(day)) {
        tfScriptedEighths->setText(QString::number(old));
        return;
    }
    tfScriptedEighths->setText(QString::number(eighths));
    // Without an estimate one is made at a minute to the page of eight eighths: 8 eighths give 60
    // seconds, and 5 give 5 * 60 / 8 = 37, as the division drops the half. An estimate already
    // there is kept.
    const bool timeGiven = scene_->estimatedRunningTime() == 0;
    const qint64 estimated = timeGiven ? eighths * 60 / 8 : scene_->estimatedRunningTime();
    if (!runStoring(QStringLiteral("controlTextDidEndEditing: scripted eighths"), [&] {
            if (timeGiven)
                scene_->setEstimatedRunningTime(estimated);
            // The direction is in the type and the amount is positive: going from 8 to 5 writes
            // type 4 with 3, from 5 to 8 type 3 with 3. It must use old, as the scene takes the
            // new count on the next line.
            writeEighthsChange(eighths > old ? 3 : 4, eighths > old ? eighths - old : old - eighths, day);
            scene_->setScriptedEighths(eighths);
            scene_->save();
        }))
        return;
    tfEstimatedMinutes->setText(stringWithMin(scene_->estimatedRunningTime()));
    tfEstimatedSeconds->setText(stringWithSeconds(scene_->estimatedRunningTime()));
    populateVariance();
    tfScriptedPages->setText(stringWithPages(eighths));
    refreshSceneInScenesListForColumn(QStringLiteral("scriptedPages"));
    document_->fillStatistics();
}

// Stores an item chosen from a list at once, without waiting for the end of editing. Nothing is
// done for a box with no selection or while the document shows a list other than 1 or 3.
void SceneWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    if (skipIt_ || !scene_ || closed_)
        return;
    if (document_->currentScenesList() != 1 && document_->currentScenesList() != 3)
        return;
    const int index = comboBox->currentIndex();
    if (index < 0)
        return;
    // mayChange is asked first, so a locked box goes back to its stored value without the question
    // of publishing coming up.
    if (!mayChange(comboBox) || document_->refusesChangesWhilePublishing()) {
        showStoredValue(comboBox);
        return;
    }
    const QString uuid = comboBox->itemData(index).toString();
    bool heading = false;
    // Each box puts its own setter here, so the storing and the heading are written once below.
    // The setters capture uuid and index by reference, which holds because they run before this
    // method returns.
    std::function<void()> store;
    if (comboBox == cmbRevisionDescription) {
        store = [&] { scene_->setScriptRevisionUUID(uuid); };
    } else if (comboBox == cmbAct) {
        // Acts are stored by their text, while the boxes with records behind them use the UUID
        // kept as item data.
        store = [&] { scene_->setAct(comboBox->itemText(index)); };
    } else if (comboBox == cmbIntExtDescription) {
        store = [&] { scene_->setIntExtUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbLocationDescription) {
        store = [&] { scene_->setSceneLocationUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbDayNight) {
        store = [&] { scene_->setDayNightUUID(uuid); };
        heading = true;
    } else if (comboBox == cmbScriptDayOfWeek) {
        // The item's index is itself the stored weekday, 1 for Sunday to 7 for Saturday, so the
        // order of that list must not change.
        store = [&] { scene_->setScriptDayOfWeek(index); };
    } else {
        return;
    }
    if (!runStoring(QStringLiteral("comboBoxSelectionDidChange:"), [&] {
            // The setter has to run before the heading is composed, which reads the scene's new
            // entry, and the save comes last to write both.
            store();
            if (heading)
                recomposeSceneHeading();
            scene_->save();
        }))
        return;
    if (heading) {
        tfHeading->setText(scene_->sceneHeading());
        refreshScript();
    }
    if (comboBox != cmbScriptDayOfWeek)
        document_->refreshScenes();
}

bool SceneWindowController::mayChange(const QObject *control) const
{
    // A scene keeps the revision it was imported with.
    if (control == cmbRevisionDescription)
        return scene_->scriptRevisionUUID().isEmpty();
    // These describe the scene as it is to be shot, and stay fixed while the scene is omitted. The
    // act and the script page number are not among them and can be changed on an omitted scene,
    // given the right to edit.
    const bool lockedWhenOmitted =
        control == cmbIntExtDescription || control == cmbLocationDescription || control == cmbDayNight ||
        control == tfScriptDay || control == tfScriptDate || control == cmbScriptDayOfWeek ||
        control == tfScriptTime || control == tfScriptedEighths || control == tfEstimatedMinutes ||
        control == tfEstimatedSeconds || control == tfSceneNumber || control == tfScriptedPages;
    if (lockedWhenOmitted && !scene_->includedFlag())
        return false;
    if (lockedWhenOmitted || control == cmbAct || control == tfScriptPageNumber)
        return userMayEdit();
    // Controls not named above are not held back here, whatever the user's rights.
    return true;
}

// Puts a control back to what the scene holds, after a change that was not allowed. A control that
// is neither named here nor a combo box is left as it is.
void SceneWindowController::showStoredValue(QObject *control)
{
    if (control == tfSceneNumber)
        return tfSceneNumber->setText(scene_->sceneNumber());
    if (control == tfScriptPageNumber)
        return tfScriptPageNumber->setText(scene_->scriptPageNumber());
    if (control == tfScriptDay)
        return tfScriptDay->setText(scene_->scriptDay());
    if (control == tfScriptDate)
        return tfScriptDate->setText(longDate(storedDate(scene_->scriptDate())));
    if (control == tfScriptTime)
        return tfScriptTime->setText(scene_->scriptTime());
    // Eighths and pages are two views of one value, so both are put back whichever was edited; the
    // minutes and seconds below go together in the same way.
    if (control == tfScriptedEighths || control == tfScriptedPages) {
        tfScriptedEighths->setText(QString::number(scene_->scriptedEighths()));
        tfScriptedPages->setText(stringWithPages(scene_->scriptedEighths()));
        return;
    }
    if (control == tfEstimatedMinutes || control == tfEstimatedSeconds) {
        tfEstimatedMinutes->setText(stringWithMin(scene_->estimatedRunningTime()));
        tfEstimatedSeconds->setText(stringWithSeconds(scene_->estimatedRunningTime()));
        return;
    }
    auto *comboBox = qobject_cast<QComboBox *>(control);
    if (!comboBox)
        return;
    // Keeps the reset from arriving at comboBoxSelectionDidChange, which calls this method and
    // would otherwise be entered again.
    QSignalBlocker block(comboBox);
    if (comboBox == cmbAct) {
        const int act = scene_->act().isEmpty() ? -1 : comboBox->findText(scene_->act());
        comboBox->setCurrentIndex(act);
        comboBox->setEditText(scene_->act());
        return;
    }
    if (comboBox == cmbScriptDayOfWeek) {
        comboBox->setCurrentIndex(int(scene_->scriptDayOfWeek()));
        return;
    }
    QString uuid;
    if (comboBox == cmbRevisionDescription)
        uuid = scene_->scriptRevisionUUID();
    else if (comboBox == cmbIntExtDescription)
        uuid = scene_->intExtUUID();
    else if (comboBox == cmbLocationDescription)
        uuid = scene_->sceneLocationUUID();
    else if (comboBox == cmbDayNight)
        uuid = scene_->dayNightUUID();
    // An empty UUID goes straight to no selection instead of being searched for among the items. A
    // UUID that is not in the list ends the same way, with an empty text.
    const int index = uuid.isEmpty() ? -1 : comboBox->findData(uuid);
    comboBox->setCurrentIndex(index);
    comboBox->setEditText(index >= 0 ? comboBox->itemText(index) : QString());
}

// Call it inside runStoring, after the changed entry has been set and before the scene is saved:
// it sets the heading on the scene without saving it, and writes the script part to the file.
void SceneWindowController::recomposeSceneHeading()
{
    // The heading is made of the INT/EXT, location and DAY/NIGHT titles ("INT. BARN - DAY"); the scene's
    // heading part follows it.
    scene_->setSceneHeading(document_->currentProduction()->sceneHeadingForScene(*scene_));
    createSceneHeadingScriptPart();
}

// Keeps the script part of type 1, the heading, equal to the scene's heading, and makes that part
// when there is none.
void SceneWindowController::createSceneHeadingScriptPart()
{
    // A scene marked as having no heading, or without a location, gets no heading part; one it
    // already has keeps its text.
    if (!scene_ || scene_->sceneUUID().isEmpty() || !scene_->hasHeadingFlag() ||
        scene_->sceneLocationUUID().isEmpty())
        return;
    auto production = document_->currentProduction();
    std::shared_ptr<ScriptPart> headingPart;
    for (const auto &part : std::as_const(scriptParts_))
        if (part->partType() == 1) {
            headingPart = part;
            break;
        }
    // The new part goes to the front of the list, since a heading opens its scene, and starts on
    // the scene's script page.
    if (!headingPart) {
        headingPart = std::make_shared<ScriptPart>();
        headingPart->setProductionUUID(production->productionUUID());
        headingPart->setSceneUUID(scene_->sceneUUID());
        headingPart->setPartType(1);
        headingPart->setPageNumber(scene_->scriptPageNumber());
        headingPart->insertIntoDatabase(document_->database(), true);
        appendHeld(production->scriptParts(), headingPart);
        scriptParts_.prepend(headingPart);
    }
    headingPart->setScriptText(scene_->sceneHeading());
    headingPart->save();
    // Done last, when the list is complete, because a part put in front moves the places of those
    // behind it.
    resetScriptPartsPageOrder(false);
}

// Stores the slug when its editing ends, and writes nothing when the text is unchanged.
void SceneWindowController::textDidEndEditing()
{
    if (!scene_ || closed_)
        return;
    const QString slug = tfSlug->toPlainText();
    if (slug == scene_->slug())
        return;
    // The stored text is put back here because runStoring also returns false when changes are
    // refused, and in that case it does not show the scene again.
    if (!runStoring(QStringLiteral("textDidEndEditing:"),
                    [&] {
                        scene_->setSlug(slug);
                        scene_->save();
                    }) &&
        scene_)
        tfSlug->setPlainText(scene_->slug());
}

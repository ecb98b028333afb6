/*
 * Gives every user of a notification, setting, user default or request parameter one shared
 * constant, so that a mistyped name fails to compile instead of silently matching nothing. The
 * constants are all plain QString, so the compiler cannot tell a settings key from a notification
 * name; the groups below are the only guide. Three do not hold their own name: two are templates
 * ending in %@ and one is a fixed UUID. Being inline, each is a single object in the whole
 * program, and a global defined after including this header may use it in its own initialiser.
 */
#pragma once

// The names the data framework exports: notification names and their user-info keys, production and master
// settings keys, and the user-defaults keys of the account and the master database. Each constant's value is
// its own name, so a key can be found in the code by the name the system writes.

#include <QString>

// Notifications posted on the default notification centre.
inline const QString CameraModeTypeAddedNotification = QStringLiteral("CameraModeTypeAddedNotification");
// Differs from CameraModeTypeAddedNotification only by the word Mode; they are separate texts, and
// matching one never matches the other.
inline const QString CameraTypeAddedNotification = QStringLiteral("CameraTypeAddedNotification");
inline const QString ColorTemperatureAddedNotification = QStringLiteral("ColorTemperatureAddedNotification");
// This names the notification itself; CompleteClipChangedKey further down is a key inside a
// notification's user info. The two cannot stand in for each other.
inline const QString CompleteClipChangedNotification = QStringLiteral("CompleteClipChangedNotification");
inline const QString DayNightsChangedNotification = QStringLiteral("DayNightsChangedNotification");
inline const QString FOrTStopTypeAddedNotification = QStringLiteral("FOrTStopTypeAddedNotification");
inline const QString FilmStockTypeAddedNotification = QStringLiteral("FilmStockTypeAddedNotification");
// The three names beginning with FirstShot must be compared whole: a test for that beginning alone
// would match all of them.
inline const QString FirstShotAfterDinnerNotification = QStringLiteral("FirstShotAfterDinnerNotification");
inline const QString FirstShotAfterLunchNotification = QStringLiteral("FirstShotAfterLunchNotification");
inline const QString FirstShotNotification = QStringLiteral("FirstShotNotification");
inline const QString FrameRateTypeAddedNotification = QStringLiteral("FrameRateTypeAddedNotification");
inline const QString ISOTypeAddedNotification = QStringLiteral("ISOTypeAddedNotification");
inline const QString IntExtsChangedNotification = QStringLiteral("IntExtsChangedNotification");
inline const QString KorvaneCamerasChangedInShotWindowNotification =
    QStringLiteral("KorvaneCamerasChangedInShotWindowNotification");
inline const QString KorvaneSceneCreditedNotification = QStringLiteral("KorvaneSceneCreditedNotification");
inline const QString KorvaneShotAddedNoCameraNotification =
    QStringLiteral("KorvaneShotAddedNoCameraNotification");
inline const QString KorvaneShotChangedInShotWindowNotification =
    QStringLiteral("KorvaneShotChangedInShotWindowNotification");
inline const QString KorvaneShotCompleteClipAddedNotification =
    QStringLiteral("KorvaneShotCompleteClipAddedNotification");
inline const QString KorvaneWildTrackCompleteClipAddedNotification =
    QStringLiteral("KorvaneWildTrackCompleteClipAddedNotification");
inline const QString QXCharacterAddedNotification = QStringLiteral("QXCharacterAddedNotification");
// One letter apart from QXCharactersChangedNotification below. Both compile wherever a QString is
// expected, so a mix-up shows only as a notification that never arrives.
inline const QString QXCharacterChangedNotification = QStringLiteral("QXCharacterChangedNotification");
inline const QString QXCharacterElementsChangedNotification =
    QStringLiteral("QXCharacterElementsChangedNotification");
inline const QString QXCharacterInSceneChangedNotification =
    QStringLiteral("QXCharacterInSceneChangedNotification");
inline const QString QXCharacterNumberChangedNotification =
    QStringLiteral("QXCharacterNumberChangedNotification");
inline const QString QXCharacterStripsChangedNotification =
    QStringLiteral("QXCharacterStripsChangedNotification");
inline const QString QXCharactersChangedNotification = QStringLiteral("QXCharactersChangedNotification");
inline const QString QXContactDataChangedNotification = QStringLiteral("QXContactDataChangedNotification");
inline const QString QXDataSharingStatusChangedNotification =
    QStringLiteral("QXDataSharingStatusChangedNotification");
inline const QString QXDepartmentMarkerChangedNotification =
    QStringLiteral("QXDepartmentMarkerChangedNotification");
inline const QString QXDepartmentNameChangedNotification =
    QStringLiteral("QXDepartmentNameChangedNotification");
inline const QString QXDepartmentOrderChangedNotification =
    QStringLiteral("QXDepartmentOrderChangedNotification");
inline const QString QXDepartmentsListChangedNotification =
    QStringLiteral("QXDepartmentsListChangedNotification");
// Stands among the notifications without the Notification ending, so a search or filter by that
// ending passes over it. It is also not one of the KORVANESaveToMaster settings keys.
inline const QString QXDepartmentSaveToMaster = QStringLiteral("QXDepartmentSaveToMaster");
inline const QString QXElementTitleChangedNotification = QStringLiteral("QXElementTitleChangedNotification");
inline const QString QXFileUploadedToCloudNotification = QStringLiteral("QXFileUploadedToCloudNotification");
inline const QString QXMasterActorChangedNotification = QStringLiteral("QXMasterActorChangedNotification");
// The value repeats the spelling of the constant letter for letter. Sender and receiver agree as
// long as both use the constant; a text typed by hand in another spelling would match nothing.
inline const QString QXActorChangedNotication = QStringLiteral("QXActorChangedNotication");
inline const QString QXParticipantAddedNotification = QStringLiteral("QXParticipantAddedNotification");
// A separate name from the department, name and photo notifications that follow; code interested
// in all of them has to name each one.
inline const QString QXParticipantChangedNotification = QStringLiteral("QXParticipantChangedNotification");
inline const QString QXParticipantDepartmentChangedNotification =
    QStringLiteral("QXParticipantDepartmentChangedNotification");
inline const QString QXParticipantNameChangedNotification =
    QStringLiteral("QXParticipantNameChangedNotification");
inline const QString QXParticipantPhotoChangedNotification =
    QStringLiteral("QXParticipantPhotoChangedNotification");
inline const QString QXPostChangesFrequenceyChangedNotification =
    QStringLiteral("QXPostChangesFrequenceyChangedNotification");
// Also the beginning of no other name here: QXStripCharacterElementsChangedNotification and the
// two strip field names part from it after QXStrip.
inline const QString QXStripChangedNotification = QStringLiteral("QXStripChangedNotification");
inline const QString QXStripCharacterElementsChangedNotification =
    QStringLiteral("QXStripCharacterElementsChangedNotification");
inline const QString QXStripFieldDraggedOutNotification =
    QStringLiteral("QXStripFieldDraggedOutNotification");
inline const QString QXStripFieldReleasedNotification = QStringLiteral("QXStripFieldReleasedNotification");
inline const QString QXUnitAddedNotification = QStringLiteral("QXUnitAddedNotification");
inline const QString QXUnitDeletedNotification = QStringLiteral("QXUnitDeletedNotification");
// One name for both directions, so the name alone does not tell an addition from a removal, unlike
// the separate QXUnitAddedNotification and QXUnitDeletedNotification.
inline const QString QXUnitParticipantAddedRemovedNotification =
    QStringLiteral("QXUnitParticipantAddedRemovedNotification");
inline const QString QXUnitParticipantChangedNotification =
    QStringLiteral("QXUnitParticipantChangedNotification");
inline const QString QXUnitTitleChangedNotification = QStringLiteral("QXUnitTitleChangedNotification");
// As with the unit participants, adding and deleting share this one name.
inline const QString SceneNoteAddedDeletedNotification = QStringLiteral("SceneNoteAddedDeletedNotification");
inline const QString ScenesInShotChangedNotification = QStringLiteral("ScenesInShotChangedNotification");
inline const QString SelectTypeAddedNotification = QStringLiteral("SelectTypeAddedNotification");
inline const QString ShotLookTypeAddedNotification = QStringLiteral("ShotLookTypeAddedNotification");
inline const QString ShutterAngleTypeAddedNotification = QStringLiteral("ShutterAngleTypeAddedNotification");
inline const QString TimecodeUseChangedNotification = QStringLiteral("TimecodeUseChangedNotification");

// User-info keys of those notifications.
inline const QString CompleteClipChangedKey = QStringLiteral("CompleteClipChangedKey");
// A longer name than CompleteClipChangedKey, not a variant of it: a lookup under one key does not
// find a value stored under the other.
inline const QString CompleteClipColumnChangedKey = QStringLiteral("CompleteClipColumnChangedKey");

// Production and master settings keys (values are text: "1"/"0", "Y"/"N", numbers as text).
inline const QString KORVANEAverageLinesPerPage = QStringLiteral("KORVANEAverageLinesPerPage");
// For the yes/no settings, both "0" and "N" are non-empty text, so a test for emptiness does not
// mean off. QVariant::toBool gives false for "0" but true for "N", so a "Y"/"N" setting has to be
// compared with its letter.
inline const QString KORVANECamerasShareSlateHeadingFlag =
    QStringLiteral("KORVANECamerasShareSlateHeadingFlag");
inline const QString KORVANEClickAndFlickEnabledFlag = QStringLiteral("KORVANEClickAndFlickEnabledFlag");
inline const QString KORVANECoverageIncludeAllPhotosFlag =
    QStringLiteral("KORVANECoverageIncludeAllPhotosFlag");
inline const QString KORVANEDREditorLogOrderShotFlag = QStringLiteral("KORVANEDREditorLogOrderShotFlag");
inline const QString KORVANEDRFacingLinedScriptFlag = QStringLiteral("KORVANEDRFacingLinedScriptFlag");
inline const QString KORVANEDefaultTakeAsCompleteFlag = QStringLiteral("KORVANEDefaultTakeAsCompleteFlag");
// Separate from KORVANEEditorLogRedCircleOnlyFlag on the next line; setting one leaves the other
// as it was.
inline const QString KORVANEEditorLogCircleOnlyFlag = QStringLiteral("KORVANEEditorLogCircleOnlyFlag");
inline const QString KORVANEEditorLogRedCircleOnlyFlag = QStringLiteral("KORVANEEditorLogRedCircleOnlyFlag");
// The lack of a Flag ending does not prove that a setting is no yes/no value:
// KORVANEReportStyleSaveToMaster, at the end of this header, has none and holds "Y".
inline const QString KORVANEHideClipNumbers = QStringLiteral("KORVANEHideClipNumbers");
inline const QString KORVANEIncludeCharacterListWithBreakdownFlag =
    QStringLiteral("KORVANEIncludeCharacterListWithBreakdownFlag");
inline const QString KORVANEIncludeUnitProgressReportsFlag =
    QStringLiteral("KORVANEIncludeUnitProgressReportsFlag");
inline const QString KORVANELongFormShowTimesFlag = QStringLiteral("KORVANELongFormShowTimesFlag");
inline const QString KORVANENumberDialogueFlag = QStringLiteral("KORVANENumberDialogueFlag");
// The constant is the name under which a setting is stored, not a UUID. The same goes for the
// other settings keys ending in UUID, while BuiltInCharacterTypeUUID below is the UUID itself and
// can be used directly as a key value.
inline const QString KORVANEPickupTakeTypeUUID = QStringLiteral("KORVANEPickupTakeTypeUUID");
inline const QString KORVANEPlatform = QStringLiteral("KORVANEPlatform");
inline const QString KORVANEProduct = QStringLiteral("KORVANEProduct");
inline const QString KORVANEProgressReportStyle = QStringLiteral("KORVANEProgressReportStyle");
inline const QString KORVANERegularTakeTypeUUID = QStringLiteral("KORVANERegularTakeTypeUUID");
// First of a run of keys that share the beginning KORVANESaveToMaster.
// KORVANEReportStyleSaveToMaster carries those words at its end, so gathering the keys by their
// beginning leaves it out.
inline const QString KORVANESaveToMasterCameraModeTypes =
    QStringLiteral("KORVANESaveToMasterCameraModeTypes");
inline const QString KORVANESaveToMasterCameraTypes = QStringLiteral("KORVANESaveToMasterCameraTypes");
inline const QString KORVANESaveToMasterCharacterTypes = QStringLiteral("KORVANESaveToMasterCharacterTypes");
inline const QString KORVANESaveToMasterColorTemperatureTypes =
    QStringLiteral("KORVANESaveToMasterColorTemperatureTypes");
inline const QString KORVANESaveToMasterDayNight = QStringLiteral("KORVANESaveToMasterDayNight");
inline const QString KORVANESaveToMasterFOrTStopTypes = QStringLiteral("KORVANESaveToMasterFOrTStopTypes");
inline const QString KORVANESaveToMasterFilmStockTypes = QStringLiteral("KORVANESaveToMasterFilmStockTypes");
inline const QString KORVANESaveToMasterFrameRateTypes = QStringLiteral("KORVANESaveToMasterFrameRateTypes");
inline const QString KORVANESaveToMasterISOTypes = QStringLiteral("KORVANESaveToMasterISOTypes");
inline const QString KORVANESaveToMasterIntExts = QStringLiteral("KORVANESaveToMasterIntExts");
inline const QString KORVANESaveToMasterSelectTypes = QStringLiteral("KORVANESaveToMasterSelectTypes");
inline const QString KORVANESaveToMasterShotLookTypes = QStringLiteral("KORVANESaveToMasterShotLookTypes");
inline const QString KORVANESaveToMasterShutterAngleTypes =
    QStringLiteral("KORVANESaveToMasterShutterAngleTypes");
inline const QString KORVANESceneTotalsSelectedTab = QStringLiteral("KORVANESceneTotalsSelectedTab");
// Pairs by name with KORVANELongFormShowTimesFlag above, yet each is stored under its own key.
inline const QString KORVANEShortFormShowTimesFlag = QStringLiteral("KORVANEShortFormShowTimesFlag");
inline const QString KORVANEShowActionNotesOnLinedScriptFlag =
    QStringLiteral("KORVANEShowActionNotesOnLinedScriptFlag");
inline const QString KORVANEShowCameraBodyOnCameraLinesFlag =
    QStringLiteral("KORVANEShowCameraBodyOnCameraLinesFlag");
inline const QString KORVANEShowCharacterNumberOnBreakdownFlag =
    QStringLiteral("KORVANEShowCharacterNumberOnBreakdownFlag");
inline const QString KORVANEShowDialogueChangesOnLinedScriptFlag =
    QStringLiteral("KORVANEShowDialogueChangesOnLinedScriptFlag");
inline const QString KORVANEShowSceneNumbersOnReportsFlag =
    QStringLiteral("KORVANEShowSceneNumbersOnReportsFlag");
inline const QString KORVANEShowShootDayOnReportsFlag = QStringLiteral("KORVANEShowShootDayOnReportsFlag");
inline const QString KORVANEShowShotLookOnCameraLinesFlag =
    QStringLiteral("KORVANEShowShotLookOnCameraLinesFlag");
inline const QString KORVANEShutterAngleTypeUUID = QStringLiteral("KORVANEShutterAngleTypeUUID");
inline const QString KORVANESlateNumberingMethod = QStringLiteral("KORVANESlateNumberingMethod");
inline const QString KORVANESubstituteEntireSpeechFlag = QStringLiteral("KORVANESubstituteEntireSpeechFlag");
// Written with a capital C, unlike the Timecode of the QNB keys below. QString compares
// case-sensitively, so the two spellings are different keys.
inline const QString KORVANETimeCodeCircleOnlyFlag = QStringLiteral("KORVANETimeCodeCircleOnlyFlag");
inline const QString KORVANETimeCodePhotoCircleOnlyFlag =
    QStringLiteral("KORVANETimeCodePhotoCircleOnlyFlag");
inline const QString KORVANEUseEditorDescriptionFlag = QStringLiteral("KORVANEUseEditorDescriptionFlag");
inline const QString KORVANEUseStopWatchForTakeTimeFlag =
    QStringLiteral("KORVANEUseStopWatchForTakeTimeFlag");
inline const QString KORVANEVideoAlwaysOnTopFlag = QStringLiteral("KORVANEVideoAlwaysOnTopFlag");
inline const QString KORVANEWildTrackLineColor = QStringLiteral("KORVANEWildTrackLineColor");
// The keys from here on begin with QX but are still settings. Notifications, user defaults and
// request parameters use the same beginning, so it does not tell where a value is kept.
inline const QString QXCheckForUpdatesOnOpeningFile = QStringLiteral("QXCheckForUpdatesOnOpeningFile");
inline const QString QXContinuityDepartmentUUID = QStringLiteral("QXContinuityDepartmentUUID");
inline const QString QXLastAcceptedInvitationsUTCUpdate =
    QStringLiteral("QXLastAcceptedInvitationsUTCUpdate");
inline const QString QXPaperSize = QStringLiteral("QXPaperSize");
inline const QString QXPublishFrequency = QStringLiteral("QXPublishFrequency");
inline const QString QXScriptLayout = QStringLiteral("QXScriptLayout");
inline const QString QXScriptSupervisorTitleUUID = QStringLiteral("QXScriptSupervisorTitleUUID");
// Numbers among the settings are text and need converting before they are compared or sorted: as
// text, "10" comes before "9".
inline const QString QXStartingEpisodeCharacterNumber = QStringLiteral("QXStartingEpisodeCharacterNumber");

// User-defaults keys.
inline const QString QNBAutoSaveInterval = QStringLiteral("QNBAutoSaveInterval");
inline const QString QNBKorvaneUserStatus = QStringLiteral("QNBKorvaneUserStatus");
// Not the same as QXPickListsFileLocation below, which has an s after List and a placeholder to
// fill in. This one is used as it stands.
inline const QString QNBPickListFileLocation = QStringLiteral("QNBPickListFileLocation");
inline const QString QNBTimeSinceMidnight = QStringLiteral("QNBTimeSinceMidnight");
// The four parts are declared by name and not by size: frames come first, then hours, minutes and
// seconds. Code that reads them in this order must not take the first for the hours.
inline const QString QNBTimecodeFramesStart = QStringLiteral("QNBTimecodeFramesStart");
inline const QString QNBTimecodeHoursStart = QStringLiteral("QNBTimecodeHoursStart");
inline const QString QNBTimecodeMinutesStart = QStringLiteral("QNBTimecodeMinutesStart");
inline const QString QNBTimecodeSecondsStart = QStringLiteral("QNBTimecodeSecondsStart");
// Text holds whole seconds only, so a start at 10:00:00.400 keeps its 400 milliseconds, ten frames
// at 25 a second, only under the UTC milliseconds key that follows. Writing one without the other
// leaves two different starts. The milliseconds need a 64-bit integer, since a signed 32-bit one
// runs out after less than 25 days.
inline const QString QNBTimecodeStart = QStringLiteral("QNBTimecodeStart");
// The timecode start as the exact moment, UTC milliseconds since 1970, kept beside the text of whole seconds.
inline const QString QNBTimecodeStartUTCMilliseconds = QStringLiteral("QNBTimecodeStartUTCMilliseconds");
inline const QString QNBTimecodeType = QStringLiteral("QNBTimecodeType");
inline const QString QXScheduleSystemDeviceID = QStringLiteral("QXScheduleSystemDeviceID");
inline const QString QXScheduleSystemUserName = QStringLiteral("QXScheduleSystemUserName");
// The temporary key on the next line is a separate entry, so storing or clearing one does not
// touch the other.
inline const QString QXScheduleSystemUserUUID = QStringLiteral("QXScheduleSystemUserUUID");
inline const QString QXTempScheduleSystemUserUUID = QStringLiteral("QXTempScheduleSystemUserUUID");

// The user default holding the master database's path, formatted with the application's name.
inline const QString QXPickListsFileLocation = QStringLiteral("QXPickListsFileLocation%@");
// The user default holding a production's last chosen episode, formatted with its productionUUID.
inline const QString QXLastSelectedEpisode = QStringLiteral("QXLastSelectedEpisode%@");

// Parameter keys of the scheduling-service requests.
inline const QString QXSOAPLogin = QStringLiteral("QXSOAPLogin");
// These texts name request parameters and hold no account data themselves; the values are supplied
// with each request.
inline const QString QXSOAPParticipantUUID = QStringLiteral("QXSOAPParticipantUUID");
inline const QString QXSOAPPassword = QStringLiteral("QXSOAPPassword");
inline const QString QXSOAPProductionUUID = QStringLiteral("QXSOAPProductionUUID");
// Differs from the user default QXScheduleSystemUserUUID by the letters SOAP. That one names where
// an identifier is stored, this one the parameter that carries it in a request.
inline const QString QXSOAPScheduleSystemUserUUID = QStringLiteral("QXSOAPScheduleSystemUserUUID");

// The built-in character type of every production (script import gives its characters this type).
inline const QString BuiltInCharacterTypeUUID = QStringLiteral("0426f055-4d76-40fc-8810-a4bea2d54fb1");

// Master setting of the report layouts window: "Y" also saves the production's layouts to the master list.
inline const QString KORVANEReportStyleSaveToMaster = QStringLiteral("KORVANEReportStyleSaveToMaster");

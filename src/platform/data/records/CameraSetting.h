/*
 * Declares the camera setting record and an operation that copies one setting's contents into
 * another. The copy saves lastUsedInTake, overwrites the fields through copyFieldsTo, then puts
 * the saved value back. Lookup choices are held as UUIDs, while optics such as lens and lensHeight
 * are plain text.
 */
#pragma once

#include "platform/data/Record.h"

// One camera's settings: the optics, the six lookup choices, the descriptions and the VFX data. Takes reach
// it through their TakeCameraSetting, and takes shot with the same settings share one record.
// lastUsedInTake is 1 once a take rolled with the setting.
#define CAMERASETTING_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, cameraUUID, CameraUUID)                                                                          \
    F(Text, shotLookTypeUUID, ShotLookTypeUUID)                                                              \
    F(Flag, vFXFlag, VFXFlag)                                                                                \
    F(Text, vFXNotes, VFXNotes)                                                                              \
    F(Text, shotDescription, ShotDescription)                                                                \
    F(Text, lens, Lens)                                                                                      \
    F(Text, filter, Filter)                                                                                  \
    F(Text, fOrTStopTypeUUID, FOrTStopTypeUUID)                                                              \
    F(Text, lensHeight, LensHeight)                                                                          \
    F(Text, characterDistance, CharacterDistance)                                                            \
    F(Text, frameRateTypeUUID, FrameRateTypeUUID)                                                            \
    F(Text, shutterAngleTypeUUID, ShutterAngleTypeUUID)                                                      \
    F(Text, colorTemperatureTypeUUID, ColorTemperatureTypeUUID)                                              \
    F(Text, iSOTypeUUID, ISOTypeUUID)                                                                        \
    F(Text, effectsNotes, EffectsNotes)                                                                      \
    F(Text, interocular, Interocular)                                                                        \
    F(Text, inclination, Inclination)                                                                        \
    F(Text, tilt, Tilt)                                                                                      \
    F(Text, gPS, GPS)                                                                                        \
    F(Text, editorDescription, EditorDescription)                                                            \
    F(Integer, lastUsedInTake, LastUsedInTake)

// Because takes can share one record, a change made to it for one take shows in the others that
// reach it. copyCameraSetting writes into the existing object, so it has the same reach.
class CameraSetting : public Record {
    // An entry gives the kind, the getter's name and the name that follows "set": F(Integer,
    // lastUsedInTake, LastUsedInTake) provides the lastUsedInTake() and setLastUsedInTake() called
    // below.
    KORVANE_RECORD(CameraSetting, cameraSettingUUID, CameraSettingUUID, CAMERASETTING_FIELDS)
public:
    // Copies every setting field of other into this record; lastUsedInTake is left as it is.
    // copyCameraSetting:
    void copyCameraSetting(const std::shared_ptr<CameraSetting> &other)
    {
        // Read before the copy, since lastUsedInTake is in the same field list as the settings.
        // With 1 here and 0 in other, the record still ends at 1; with 0 here and 1 in other, it
        // ends at 0.
        const qint64 used = lastUsedInTake();
        // The direction matters: other is the source and this record the target. other must not be
        // null.
        other->copyFieldsTo(*this);
        // Has to come after the copy; set earlier, the value could be overwritten by the one from
        // other.
        setLastUsedInTake(used);
    }
};

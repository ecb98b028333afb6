/*
 * Holds one crew member as a record whose stored fields come from a single macro list.
 * PARTICIPANT_FIELDS gives each field's kind, its accessor name and its capitalised name, and
 * KORVANE_RECORD takes that list together with the participant's own UUID. The class adds one
 * value held only in memory and two derived texts. The full name is built from fields already in
 * the object, while the unit title runs a database query on each call.
 */
#pragma once

#include "platform/data/Record.h"

// A member of the production's crew; fileCreatorFlag marks the creator, fileOwnerFlag the owner.
// dataSharingStatus 0 is not sharing. The postal address and the signature come from the person's account.
#define PARTICIPANT_FIELDS(F)                                                                                \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, firstName, FirstName)                                                                            \
    F(Text, lastName, LastName)                                                                              \
    F(Text, emailAddress, EmailAddress)                                                                      \
    F(Text, phone, Phone)                                                                                    \
    F(Flag, fileCreatorFlag, FileCreatorFlag)                                                                \
    F(Flag, fileOwnerFlag, FileOwnerFlag)                                                                    \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Integer, dataSharingStatus, DataSharingStatus)                                                         \
    F(Text, dataSharingColor, DataSharingColor)                                                              \
    F(Text, dataSharingTitle, DataSharingTitle)                                                              \
    F(DateTime, invitationSentDate, InvitationSentDate)                                                      \
    F(DateTime, invitationAcceptedDate, InvitationAcceptedDate)                                              \
    F(Text, departmentParticipantTitleUUID, DepartmentParticipantTitleUUID)                                  \
    F(Text, headShotAttachmentUUID, HeadShotAttachmentUUID)                                                  \
    F(Integer, dataMethod, DataMethod)                                                                       \
    F(Integer, sidesSize, SidesSize)                                                                         \
    F(Text, address1, Address1)                                                                              \
    F(Text, address2, Address2)                                                                              \
    F(Text, address3, Address3)                                                                              \
    F(Text, city, City)                                                                                      \
    F(Text, state, State)                                                                                    \
    F(Text, postalCode, PostalCode)                                                                          \
    F(Text, masterCountryUUID, MasterCountryUUID)                                                            \
    F(Text, nameForSignature, NameForSignature)                                                              \
    F(Text, signatureFont, SignatureFont)                                                                    \
    F(Integer, signatureFontSize, SignatureFontSize)

class Participant : public Record {
    // Stored fields are added or removed in PARTICIPANT_FIELDS, not here. Backslashes join the
    // lines of that list, so a note inside it has to be a block comment; a line comment would
    // swallow the fields after it.
    KORVANE_RECORD(Participant, participantUUID, ParticipantUUID, PARTICIPANT_FIELDS)
public:
    // The department whose rights the current user has in this production (kept in memory only).
    QString permissionsDepartmentUUID() const { return permissionsDepartmentUUID_; }
    // The value belongs to this object alone: a second Participant object for the same person does
    // not see it until it is set there too.
    void setPermissionsDepartmentUUID(const QString &uuid) { permissionsDepartmentUUID_ = uuid; }
    // Trimming removes the joining space when one name is missing: "Ann" and "" give "Ann", and
    // two empty names give "". Spaces inside the result stay, so "Ann " and "Lee" keep two spaces
    // between them.
    QString fullName() const { return (firstName() + QLatin1Char(' ') + lastName()).trimmed(); }
    // The participant's title in the first unit (in unit order) where a title is given; "" when none.
    QString titleInFirstUnitFound() const;

private:
    // Left out of PARTICIPANT_FIELDS, so it is not passed on with the stored fields. It is a null
    // string until the setter is called, and readers must allow for that.
    QString permissionsDepartmentUUID_;
};

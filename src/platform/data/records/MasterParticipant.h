#pragma once

#include "platform/data/Record.h"

// A person saved in the user's master list (scheduleSystemUserUUID: the person's account in lower case, ""
// when none).
#define MASTERPARTICIPANT_FIELDS(F)                                                                          \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, scheduleSystemUUID, ScheduleSystemUUID)                                                          \
    F(Text, firstName, FirstName)                                                                            \
    F(Text, lastName, LastName)                                                                              \
    F(Text, phone, Phone)                                                                                    \
    F(Text, emailAddress, EmailAddress)                                                                      \
    F(Text, address1, Address1)                                                                              \
    F(Text, address2, Address2)                                                                              \
    F(Text, address3, Address3)                                                                              \
    F(Text, city, City)                                                                                      \
    F(Text, state, State)                                                                                    \
    F(Text, postalCode, PostalCode)                                                                          \
    F(Text, masterCountryUUID, MasterCountryUUID)                                                            \
    F(Integer, dataMethod, DataMethod)                                                                       \
    F(Text, headShotAttachmentUUID, HeadShotAttachmentUUID)                                                  \
    F(Integer, sidesSize, SidesSize)                                                                         \
    F(Text, nameForSignature, NameForSignature)                                                              \
    F(Text, signatureFont, SignatureFont)                                                                    \
    F(Integer, signatureFontSize, SignatureFontSize)

class MasterParticipant : public Record {
    KORVANE_RECORD(MasterParticipant, masterParticipantUUID, MasterParticipantUUID, MASTERPARTICIPANT_FIELDS)
public:
    QString fullName() const { return (firstName() + QLatin1Char(' ') + lastName()).trimmed(); }
};

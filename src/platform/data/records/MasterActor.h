#pragma once

#include "platform/data/Record.h"
#include "platform/data/records/Actor.h"

// An actor saved in the user's master database, for any of the user's productions.
#define MASTERACTOR_FIELDS(F)                                                                                \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, firstName, FirstName)                                                                            \
    F(Text, lastName, LastName)                                                                              \
    F(Integer, sidesSize, SidesSize)

class MasterActor : public Record {
    KORVANE_RECORD(MasterActor, masterActorUUID, MasterActorUUID, MASTERACTOR_FIELDS)
public:
    QString fullName() const { return QStringList{firstName(), lastName()}.join(QLatin1Char(' ')).trimmed(); }
    QString lastNameFirstName() const
    {
        if (firstName().isEmpty())
            return lastName();
        if (lastName().isEmpty())
            return firstName();
        return lastName() + QStringLiteral(", ") + firstName();
    }
};

inline void Actor::copyMasterActor(const MasterActor &master)
{
    setActorUUID(master.masterActorUUID());
    setFirstName(master.firstName());
    setLastName(master.lastName());
    setSidesSize(master.sidesSize());
}

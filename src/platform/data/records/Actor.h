#pragma once

#include "platform/data/Record.h"

#include <QStringList>

class MasterActor;

// An actor of the production: actorType 1 cast, 2 background. A saved actor copied into the production keeps
// the saved actor's UUID.
#define ACTOR_FIELDS(F)                                                                                      \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, firstName, FirstName)                                                                            \
    F(Text, lastName, LastName)                                                                              \
    F(Integer, actorType, ActorType)                                                                         \
    F(Integer, sidesSize, SidesSize)

class Actor : public Record {
    KORVANE_RECORD(Actor, actorUUID, ActorUUID, ACTOR_FIELDS)
public:
    // "First Last", or whichever of the two is filled.
    QString fullName() const { return QStringList{firstName(), lastName()}.join(QLatin1Char(' ')).trimmed(); }
    // "Last, First", or whichever of the two is filled.
    QString lastNameFirstName() const
    {
        if (firstName().isEmpty())
            return lastName();
        if (lastName().isEmpty())
            return firstName();
        return lastName() + QStringLiteral(", ") + firstName();
    }
    // copyMasterActor: the saved actor's key, names and sides size.
    void copyMasterActor(const MasterActor &master);
};

#include "breakdown/CharacterViewController.h"

#include "platform/data/Production.h"
#include "platform/data/records/Character.h"

CharacterViewController::CharacterViewController(QObject *parent)
    : MinimalContentViewController(QStringLiteral("characterViewController"), parent)
{
}

void CharacterViewController::setCharacterUUID(const QString &uuid)
{
    character_ = production() ? production()->getCharacterForUUID(uuid) : nullptr;
    setSubject(character_ ? character_->characterNumberName() : QString());
}

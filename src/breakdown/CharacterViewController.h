#pragma once

#include "platform/data/Record.h"
#include "ui/MinimalWindowController.h"

class Character;

// One character of a production, opened from a list of characters the user is browsing.
class CharacterViewController : public MinimalContentViewController {
    Q_OBJECT
public:
    explicit CharacterViewController(QObject *parent = nullptr);

    // Loads that character of the production into the view.
    void setCharacterUUID(const QString &uuid);
    std::shared_ptr<Character> character() const { return character_; }
    // The title of the list the character was opened from.
    void setCharactersFrom(const QString &title) { charactersFrom_ = title; }
    QString charactersFrom() const { return charactersFrom_; }
    void setCharactersList(const RecordList<Character> &characters) { charactersList_ = characters; }
    const RecordList<Character> &charactersList() const { return charactersList_; }

private:
    std::shared_ptr<Character> character_;
    QString charactersFrom_;
    RecordList<Character> charactersList_;
};

#pragma once

// The character window's Scenes tab: the character's scenes of the current script (by episode in a series),
// each with the scene elements tied to the character in it, and a scene opened from its row.

#include "breakdown/CharacterViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CharacterScenesTab {
public:
    explicit CharacterScenesTab(CharacterViewController &owner);
    ~CharacterScenesTab();

    void cleanHouseCharacterScenes();
    void refreshCharacterScenes();
    // addAllPropsOfCharacterWithScene: / getPropsOfCharacterWithScene:
    void addAllPropsOfCharacterWithScene();
    QString getPropsOfCharacterWithScene(const QString &sceneUUID) const;
    // openScene: (the scenes list's double action)
    void openScene(int row);

    const QList<CharacterViewController::ListRow> &characterInScenes() const { return characterInScenes_; }
    const QList<QVariantMap> &characterElements() const { return characterElements_; }

private:
    CharacterViewController &owner_;
    QList<CharacterViewController::ListRow> characterInScenes_;
    QList<QVariantMap> characterElements_;
    QHash<QString, QString> propsByScene_;
};

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Production;

// What the breakdown's rows show of the records they name: element titles and descriptions, characters'
// numbers and names, department titles and orders, scene numbers. A rebuild reads them for its scenes in a
// few statements, as plain values; a key that was not read then is read on its own when first asked for.
class BreakdownRowTexts {
public:
    struct ElementTexts {
        QString title;
        QString description;
    };
    struct CharacterTexts {
        QString number;
        QString name;
        // "12 JOHN", or the name alone without a number.
        QString numberName;
    };
    struct DepartmentTexts {
        QString title;
        qint64 sortOrder = 0;
    };

    // Forgets every text, then reads what the breakdown of these scenes names but its department entries
    // (which are read with their texts): their characters with the elements of those characters' own
    // breakdown, every department, and the scenes' numbers. Records held with changes not yet saved give
    // their own texts, as reading them would (one deleted so gives none).
    void readForSceneUUIDs(Production &production, const QStringList &sceneUUIDs);
    void clear();
    // The texts of an element or character held with changes not yet saved, which stand over the file's;
    // null for any other.
    const ElementTexts *changedElement(const QString &elementUUID) const
    {
        return changedElements_.isEmpty() ? nullptr : found(changedElements_, elementUUID);
    }
    const CharacterTexts *changedCharacter(const QString &characterUUID) const
    {
        return changedCharacters_.isEmpty() ? nullptr : found(changedCharacters_, characterUUID);
    }

    // Empty texts for a key of no record (or a deleted one).
    ElementTexts element(const QString &elementUUID);
    CharacterTexts character(const QString &characterUUID);
    DepartmentTexts department(const QString &departmentUUID);
    QString sceneNumber(const QString &sceneUUID);

    // The element was changed: its texts are read again when next asked for.
    void forgetElement(const QString &elementUUID) { elements_.remove(elementUUID); }
    void forgetDepartment(const QString &departmentUUID) { departments_.remove(departmentUUID); }

private:
    template <class Texts> static const Texts *found(const QHash<QString, Texts> &texts, const QString &key)
    {
        const auto at = texts.constFind(key);
        return at == texts.cend() ? nullptr : &at.value();
    }
    void readChangedRecords();
    void noteElement(const QString &elementUUID, const QString &title, const QString &description);
    // The first texts told of a character are kept.
    void noteCharacter(const QString &characterUUID, const QString &number, const QString &name);

    Production *production_ = nullptr;
    QHash<QString, ElementTexts> elements_;
    QHash<QString, CharacterTexts> characters_;
    QHash<QString, ElementTexts> changedElements_;
    QHash<QString, CharacterTexts> changedCharacters_;
    QHash<QString, DepartmentTexts> departments_;
    QHash<QString, QString> sceneNumbers_;
};

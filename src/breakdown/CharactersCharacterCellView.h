#pragma once

#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class Character;
class Production;

// Draws a character row of the characters list and of the merge picker: number, name and other names, gender,
// the actor with a button to open the actor, and in a single production the counts of scenes and dialogue
// paragraphs; its open button asks the list to open the character.
class CharactersCharacterCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    // What the row's labels show.
    struct Labels {
        QString lblCharacterNumberName;
        QString lblGender;
        QString lblActor;
        bool cmdOpenActorShown = false;
        bool countsShown = false;
        QString lblScenes;
        QString lblDialogue;
    };
    // The labels of `character` (setCharacter:); the counts come from `counts` when given, else from the
    // production.
    static Labels labelsFor(Production &production, const Character &character,
                            const QHash<QString, QPair<qint64, qint64>> *counts = nullptr);

    explicit CharactersCharacterCellView(QObject *parent = nullptr);

    // The character and labels of a row (the model's Qt::UserRole + 1 holds the row number).
    std::function<const Labels *(int row)> labelsOfRow;
    // charactersCharacterCellWantsToOpenCharacter:
    std::function<void(int row)> wantsToOpenCharacter;
    // The actor's button (cmdOpenActor), shown only when the character has an actor.
    std::function<void(int row)> wantsToOpenActor;

    static constexpr int rowHeight = 44;
    // The open button of a cell.
    static QRect openButtonRect(const QRect &cell);
    // The actor's name and, at its right end, the actor's button (cmdOpenActor), on the second line.
    static QRect actorLabelRect(const QRect &cell);
    static QRect openActorButtonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

#pragma once

#include <QFontMetrics>

#include "breakdown/BreakdownCellView.h"
#include <functional>

class CharacterInScene;
class Production;

// Told of a scene character row's requests; `row` is the character's row in the breakdown.
class BreakdownCharacterCellDelegate {
public:
    virtual ~BreakdownCharacterCellDelegate() = default;
    // breakdownCharacterCell:wantsToOpenCharacterUUID:
    virtual void breakdownCharacterCellWantsToOpenCharacterUUID(int row, const QString &characterUUID) = 0;
    // breakdownCharacterCell:wantsToRemoveCharacterFromScene:
    virtual void breakdownCharacterCellWantsToRemoveCharacterFromScene(int row) = 0;
    // The user chose an in-scene type in the row's box (1 on screen, 2 off screen, 3 non-speaking).
    virtual void breakdownCharacterCellChoseInSceneType(int row, qint64 characterInSceneType) = 0;
};

// One character of a scene in the breakdown: its number and name (with the scene number in a shot of several
// scenes), the box of its presence in the scene, its open button and, for those who may change the scene's
// breakdown, its remove button. A shot's breakdown hides the remove button. The box is a combo box that opens
// over the row when clicked; only a type the user picks in it is stored.
class BreakdownCharacterCellView : public BreakdownCellView {
    Q_OBJECT
public:
    enum class Button { Open, Delete, InSceneType };
    struct State {
        QString lblCharacterNumberName;
        qint64 characterInSceneType = 0;
        QString characterUUID;
        bool cmdDeleteShown = false;
        bool cmdEditCharacterShown = true;
    };
    // The box's items for types 1 to 3.
    static QStringList inSceneTypeTitles();
    // setIncludeSceneNumber:, setUseForShotBreakdown:, setCharacterInScene: in that order; `shownName` is
    // the character's number and name, with the scene's number in a shot of several scenes.
    static State stateFor(const CharacterInScene &link, const QString &shownName, bool useForShotBreakdown,
                          bool canManageStrip);
    // The shown name: "12 JOHN", "12 JOHN (4)" with the scene number.
    static QString shownNameFor(const QString &characterNumberName, const QString &sceneNumber,
                                bool includeSceneNumber);
    static QRect buttonRect(const QRect &cell, Button button);
    static constexpr int rowHeight = 26;
    // Where the shown name stands in a cell: on its box's line, in the room left of the box. A name too long
    // for that room goes on over more lines there, and its row is that much higher.
    static QRect nameRect(const QRect &cell, const QFontMetrics &metrics);
    // The height of the row of a character of that shown name in a cell `cellWidth` wide, in `font`.
    static int rowHeightFor(const QString &shownName, int cellWidth, const QFont &font);
    // How the name is drawn in its rect.
    static constexpr int nameFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    explicit BreakdownCharacterCellView(QObject *parent = nullptr);
    std::function<const State *(int row)> stateOfRow;
    BreakdownCharacterCellDelegate *delegate = nullptr;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    int heightOfRow(int) const override { return rowHeight; }
    bool clicked(const QPoint &at, const QStyleOptionViewItem &option, const QModelIndex &index) override;
};

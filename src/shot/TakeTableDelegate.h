#pragma once

// The cells of the take tables: text fields, combo boxes over the items the model offers, check boxes and
// push buttons, all drawn and edited through the model (no widget is placed in a cell).

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

class QStyle;

class TakeTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TakeTableDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The cell's size as the style lays it out; a cell laid out like one measured before (the same text,
    // font, width and features) has that one's size without being laid out again.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The item a combo cell stands for: the selected one, or when the text was typed and names an item
    // that is not selected, that item (else the typed choice would be lost); -1 for none.
    static int comboIndexForText(const QStringList &items, int selected, const QString &text);
    // The text colour of a cell while it is edited: black in a combo box and white in a text field on the
    // dark appearance, else the normal script text colour.
    static QColor editingTextColor(bool comboBox, bool dark);

    // What the style's layout of a cell depends on.
    struct SizeKey {
        const QStyle *style = nullptr;
        const QWidget *widget = nullptr;
        QSize rect;
        QSize decoration;
        int features = 0;
        int decorationPosition = 0;
        int alignment = 0;
        int direction = 0;
        int elide = 0;
        bool noIcon = true;
        QFont font;
        QString text;
        bool operator==(const SizeKey &other) const;
    };

Q_SIGNALS:
    // A push-button cell was clicked (openShot:, photosButtonClicked:), with its cell identifier.
    void buttonClicked(const QString &cellIdentifier, const QString &columnIdentifier);

private:
    // Sizes of the cells measured, by what their layout depends on. A column repeats its texts down the
    // rows (a camera, a lens, a status), each laid out once.
    mutable QHash<SizeKey, QSize> sizes_;
};

size_t qHash(const TakeTableDelegate::SizeKey &key, size_t seed = 0);

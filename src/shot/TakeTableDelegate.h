#pragma once

// The cells of the take tables: text fields, combo boxes over the items the model offers, check boxes and
// push buttons, all drawn and edited through the model (no widget is placed in a cell).

#include <QColor>
#include <QStyledItemDelegate>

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
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The item a combo cell stands for: the selected one, or when the text was typed and names an item
    // that is not selected, that item (else the typed choice would be lost); -1 for none.
    static int comboIndexForText(const QStringList &items, int selected, const QString &text);
    // The text colour of a cell while it is edited: black in a combo box and white in a text field on the
    // dark appearance, else the normal script text colour.
    static QColor editingTextColor(bool comboBox, bool dark);

Q_SIGNALS:
    // A push-button cell was clicked (openShot:, photosButtonClicked:), with its cell identifier.
    void buttonClicked(const QString &cellIdentifier, const QString &columnIdentifier);
};

/*
 * Draws, measures and edits take table cells, asking the model's own roles what kind of cell an
 * index is. An edit runs through createEditor, setEditorData and setModelData; a combo cell goes
 * back as an item index under EditRole, or as raw text under TypedTextRole when no item matches.
 * Button cells get their look in paint and their clicks in editorEvent, which emits buttonClicked.
 * Measured sizes are shared between cells through the mutable cache sizes_.
 */
#include "shot/TakeTableDelegate.h"

#include "platform/appkit/NamedColors.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TakeTableDelegate::TakeTableDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int TakeTableDelegate::comboIndexForText(const QStringList &items, int selected, const QString &text)
{
    // The selected item is tried first because titles can repeat: with items A, B, B and selected
    // 2, the text B keeps 2, where indexOf would answer 1.
    if (selected >= 0 && selected < items.size() && items.at(selected) == text)
        return selected;
    // Blank text means the blank item where the list has one. Without one the selection stands, so
    // emptying the field changes nothing.
    if (text.trimmed().isEmpty())
        return items.indexOf(QString()) >= 0 ? int(items.indexOf(QString())) : selected;
    // The match ignores surrounding spaces but not letter case: " Hold " finds "Hold", while
    // "hold" gives -1 and is treated as a new title.
    const qsizetype typed = items.indexOf(text.trimmed());
    return typed >= 0 ? int(typed) : -1;
}

QColor TakeTableDelegate::editingTextColor(bool comboBox, bool dark)
{
    if (dark)
        return comboBox ? QColor(Qt::black) : QColor(Qt::white);
    return namedColor(scriptNormalTextColor);
}

QWidget *TakeTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The edited text shows in the normal colour; the cell's own colour returns with the cell once the
    // editor closes.
    const auto editing = [](QWidget *editor, bool comboBox) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, editingTextColor(comboBox, AppServices::isDarkMode()));
        editor->setPalette(palette);
        return editor;
    };
    if (index.data(TakeTableModel::CellKindRole).toString() != QLatin1String("ComboCell")) {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The default editor factory answers null for value types it has no editor for, and there
        // is then no palette to set.
        return editor ? editing(editor, false) : nullptr;
    }
    auto *combo = new QComboBox(parent);
    editing(combo, true);
    combo->setObjectName(index.data(TakeTableModel::CellIdentifierRole).toString());
    combo->setEditable(true);
    // Typed text must stay out of the item list: setModelData collects the items back from the
    // box, and an inserted text would match itself and be sent as an index the model has no item
    // for.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(index.data(TakeTableModel::ComboItemsRole).toStringList());
    // An item chosen from the list (or a title of the list typed and Return) is the user's choice at once,
    // as the box's selection change is: the cell stores it and closes, with no further click elsewhere.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // The signals are non-const members while createEditor is const, hence the cast.
        // commitData has to come before closeEditor, since the view reads the box in answer to the
        // first and disposes of it after the second.
        auto *self = const_cast<TakeTableDelegate *>(this);
        Q_EMIT self->commitData(combo);
        Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
    });
    return combo;
}

void TakeTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Set from the stored value: no user choice.
        const QSignalBlocker blocker(combo);
        const int selected = index.data(TakeTableModel::ComboIndexRole).toInt();
        combo->setCurrentIndex(selected);
        // A negative index means the stored value has no item in the box, so the field opens empty
        // instead of showing some item's title.
        if (selected < 0)
            combo->setEditText(QString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TakeTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        const int chosen = comboIndexForText(items, combo->currentIndex(), combo->currentText());
        // The role tells the model how to read the value: an int item index under EditRole, the
        // user's own words under TypedTextRole. The second stores nothing by itself.
        if (chosen >= 0)
            model->setData(index, chosen, Qt::EditRole);
        else
            model->setData(index, combo->currentText(), TakeTableModel::TypedTextRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TakeTableDelegate::SizeKey::operator==(const SizeKey &other) const
{
    return style == other.style && widget == other.widget && rect == other.rect &&
           decoration == other.decoration && features == other.features &&
           decorationPosition == other.decorationPosition && alignment == other.alignment &&
           direction == other.direction && elide == other.elide && noIcon == other.noIcon &&
           text == other.text && font == other.font;
}

size_t qHash(const TakeTableDelegate::SizeKey &key, size_t seed)
{
    // Only some fields are hashed, all of which operator== compares too, so equal keys hash alike.
    // Keys that differ in font alone collide and are told apart by the comparison.
    return qHashMulti(seed, key.text, key.rect.width(), key.rect.height(), key.features, key.alignment,
                      quintptr(key.widget));
}

QSize TakeTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Everything the style's item layout reads.
    const SizeKey key{style,
                      widget,
                      cell.rect.size(),
                      cell.decorationSize,
                      int(cell.features),
                      int(cell.decorationPosition),
                      int(cell.displayAlignment),
                      int(cell.direction),
                      int(cell.textElideMode),
                      cell.icon.isNull(),
                      cell.font,
                      cell.text};
    const auto known = sizes_.constFind(key);
    if (known != sizes_.constEnd())
        return *known;
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
    // A bound on what is kept: a table of long notes typed one by one starts again.
    if (sizes_.size() >= 4096)
        sizes_.clear();
    // With 4096 sizes held, the next new one empties the cache and becomes its single entry.
    sizes_.insert(key, size);
    return size;
}

void TakeTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // Null when the view shows a model of another class; the layer is then left out, while the
    // role queries below still work.
    const auto *model = qobject_cast<const TakeTableModel *>(index.model());
    QStyleOptionViewItem inner = option;
    // A model that colours its selected row itself gets no highlight over its colours.
    if (index.data(TakeTableModel::PaintsOwnSelectionRole).toBool())
        inner.state &= ~QStyle::State_Selected;
    if (model) {
        const CellPaint cell = model->paintAt(index.row(), model->columnIdentifiers().value(index.column()));
        if (cell.layer.isValid()) {
            // The layer fills the whole cell and the content is drawn inset over it, which leaves
            // the frame: a cell of 100 by 20 keeps 94 by 16 inside.
            painter->fillRect(option.rect, cell.layer);
            inner.rect = option.rect.adjusted(3, 2, -3, -2);
        }
    }
    if (index.data(TakeTableModel::CellKindRole).toString() == QLatin1String("ButtonCell")) {
        // Button cells return before the base class paints, so the row's background has to be
        // filled here.
        if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        const QString title = index.data(Qt::DisplayRole).toString();
        if (title.isEmpty())
            return; // later rows of one slate show no button title
        QStyleOptionButton button;
        button.rect = inner.rect.adjusted(1, 1, -1, -1);
        button.text = title;
        button.state = QStyle::State_Raised;
        if (index.data(TakeTableModel::ButtonEnabledRole).toBool())
            button.state |= QStyle::State_Enabled;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        return;
    }
    QStyledItemDelegate::paint(painter, inner, index);
}

bool TakeTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.data(TakeTableModel::CellKindRole).toString() == QLatin1String("ButtonCell")) {
        // The tests mirror paint: a cell with no title shows no button and must not act as one.
        // The release counts anywhere in the cell, and other events on a button cell are left
        // unhandled.
        if (event->type() == QEvent::MouseButtonRelease &&
            !index.data(Qt::DisplayRole).toString().isEmpty() &&
            index.data(TakeTableModel::ButtonEnabledRole).toBool()) {
            const QString identifier = index.data(TakeTableModel::CellIdentifierRole).toString();
            Q_EMIT buttonClicked(identifier, TakeTableCellIdentifier::resolve(identifier).columnIdentifier);
            return true;
        }
        return false;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

/*
 * Presents a list of clip records as an editable Qt table and supplies the cell editors that go
 * with it. The caller picks the columns, so the cell methods first turn a column number into a
 * kind with kindOf and switch on that. An edit runs from the delegate's editor through setData
 * into store, which changes the record and saves it inside the caller's guard, then announces the
 * row. Changes to the whole list go through setOnEveryClip, in one transaction when a production
 * is set. Select types can be listed and matched only after setProduction, and the model hands
 * them back before it takes another production or is destroyed.
 */
#include "takes/ClipNotesModel.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

ClipNotesModel::ClipNotesModel(QList<Column> columns, Guard guard, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), guard_(std::move(guard))
{
}

ClipNotesModel::~ClipNotesModel()
{
    // The destructor body runs while production_ and selectTypes_ still exist, so the types can go
    // back to the production they came from.
    releaseSelectTypes();
}

const QStringList &ClipNotesModel::statuses()
{
    // A position in this list is also the segment's button id, the row in the status combo and the
    // EditRole value of a status cell, so these must stay in step.
    static const QStringList stored = {QStringLiteral("Active"), QStringLiteral("Circle"),
                                       QStringLiteral("Hold"), QStringLiteral("Ignore")};
    return stored;
}

QString ClipNotesModel::statusTitle(int index)
{
    // The upper-case status is the key for the localised text: index 1 looks up "CIRCLE". An index
    // outside 0 to 3, such as the -1 of an unknown status, gives an empty string.
    return index >= 0 && index < statuses().size() ? localized(statuses().at(index).toUpper()) : QString();
}

QWidget *ClipNotesModel::statusSegments(QWidget *parent, QButtonGroup *&buttons)
{
    auto *segments = new QWidget(parent);
    segments->setObjectName(QStringLiteral("segStatus"));
    // The group is a child of the segments widget, so the pointer handed out through `buttons` is
    // valid only as long as that widget lives.
    buttons = new QButtonGroup(segments);
    buttons->setExclusive(true);
    auto *row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < statuses().size(); ++i) {
        auto *segment = new QPushButton(statusTitle(i), segments);
        segment->setObjectName(QStringLiteral("segStatus%1").arg(i));
        segment->setCheckable(true);
        // The id is the status index, so a click on the third segment reports 2, which is "Hold".
        buttons->addButton(segment, i);
        row->addWidget(segment);
    }
    return segments;
}

void ClipNotesModel::releaseSelectTypes()
{
    // Must run before production_ is replaced, since the types go back to the production that
    // retained them. Without a production or with an empty list there is nothing to hand back.
    if (production_ && !selectTypes_.isEmpty())
        production_->releaseSelectTypesAlsoDeleting(selectTypes_, false);
    selectTypes_.clear();
}

// Takes the new select types inside a model reset, so views never read a half-filled list. A null
// production leaves the list empty; select-type cells then read blank and accept no title.
void ClipNotesModel::setProduction(std::shared_ptr<Production> production)
{
    beginResetModel();
    releaseSelectTypes();
    production_ = std::move(production);
    if (production_) {
        production_->retainSelectTypesAll(selectTypes_);
        // Inside this class plain SelectType is the column enumerator; the leading :: reaches the
        // record type.
        sortRecords(selectTypes_, sortBySortOrder<::SelectType>);
    }
    endResetModel();
}

// The reset makes views drop an open editor without storing it, so an edit that should be kept has
// to be committed before this call.
void ClipNotesModel::setClips(const RecordList<CompleteClip> &clips)
{
    beginResetModel();
    clips_ = clips;
    endResetModel();
}

bool ClipNotesModel::isWildTrackRow(const CompleteClip &row)
{
    return row.shot && row.shot->isWildTrack();
}

int ClipNotesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children, hence 0.
    return parent.isValid() ? 0 : int(clips_.size());
}

int ClipNotesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ClipNotesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (kindOf(section)) {
    case Camera:
        return localized(QStringLiteral("Camera"));
    case TailSticks:
        return localized(QStringLiteral("Tail Sticks"));
    case MOS:
        return QStringLiteral("MOS");
    case Status:
        return localized(QStringLiteral("Status"));
    case SelectType:
        return localized(QStringLiteral("Select"));
    case Comments:
        return localized(QStringLiteral("Comments"));
    case TechnicalComments:
        return localized(QStringLiteral("Technical Comments"));
    case Complete:
        return localized(QStringLiteral("Complete"));
    case CopyNotes:
        return QString();
    }
    return {};
}

// Answers three roles: the check state for the flag columns, and display or edit text for the
// others. An empty variant for the check state means that no check box is drawn, which is how a
// wild track loses its tail sticks box.
QVariant ClipNotesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= clips_.size())
        return {};
    const CompleteClip &row = *clips_.at(index.row());
    // The clip may be null and is tested before each use; the row itself must not be null.
    const Clip *clip = row.clip.get();
    const Column kind = kindOf(index.column());
    if (role == Qt::CheckStateRole) {
        if (!clip)
            return {};
        switch (kind) {
        case TailSticks:
            return isWildTrackRow(row) ? QVariant()
                                       : QVariant(clip->tailSlate() ? Qt::Checked : Qt::Unchecked);
        case MOS:
            return clip->mOSFlag() ? Qt::Checked : Qt::Unchecked;
        case Complete:
            return clip->takeComplete() ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (kind) {
    case Camera: {
        if (isWildTrackRow(row))
            return localized(QStringLiteral("Wild Track"));
        if (!row.camera)
            return QString();
        // The production's current title for the camera type wins; the title kept on the camera is
        // used when there is no production or it does not know the type.
        const auto type =
            production_ ? production_->getCameraTypeForUUID(row.camera->cameraTypeUUID()) : nullptr;
        return type ? type->title() : row.camera->cameraTypeTitle();
    }
    case Status: {
        // The match is exact, case included. "Hold" gives 2 for the editor and the localised title
        // for display, while "hold" gives -1.
        const int at = clip ? int(statuses().indexOf(clip->clipStatus())) : -1;
        if (role == Qt::EditRole)
            return at;
        // A status stored in another form shows as it stands.
        return at >= 0 ? statusTitle(at) : (clip ? clip->clipStatus() : QString());
    }
    case SelectType: {
        if (!clip || clip->selectTypeUUID().isEmpty() || !production_)
            return QString();
        const auto type = production_->getSelectTypeForUUID(clip->selectTypeUUID());
        return type ? type->title() : QString();
    }
    case Comments:
        return clip ? clip->selectComments() : QString();
    case TechnicalComments:
        return clip ? clip->technicalComments() : QString();
    default:
        return {};
    }
}

// setData relies on these flags as well as the views: a row without a clip is merely enabled, so
// every edit to it is refused there.
Qt::ItemFlags ClipNotesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= clips_.size() || !clips_.at(index.row())->clip)
        return Qt::ItemIsEnabled;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (kindOf(index.column())) {
    case TailSticks:
        return isWildTrackRow(*clips_.at(index.row())) ? base : base | Qt::ItemIsUserCheckable;
    case MOS:
    case Complete:
        return base | Qt::ItemIsUserCheckable;
    case Status:
    case SelectType:
    case Comments:
    case TechnicalComments:
        return base | Qt::ItemIsEditable;
    default:
        return base;
    }
}

// Changes and saves one clip inside the guard. Returns true only when both steps ran to the end; a
// row out of range or without a clip returns false before the guard is called.
bool ClipNotesModel::store(int row, const QString &operation, const std::function<void(Clip &)> &change)
{
    const auto clip = row >= 0 && row < clips_.size() ? clips_.at(row)->clip : nullptr;
    if (!clip)
        return false;
    bool stored = false;
    // The guard must run the function before it returns, because the function and the changes
    // passed in hold references to the callers' locals.
    guard_(operation, [&] {
        change(*clip);
        clip->save();
        stored = true;
    });
    // Announced after a failed store too, so the views read the record again and do not go on
    // showing the typed value.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return stored;
}

bool ClipNotesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    // Check cells expect a Qt check state. Qt::Checked is 2, so a plain true, which converts to 1,
    // counts as off.
    const bool on = value.toInt() == Qt::Checked;
    switch (kindOf(index.column())) {
    case TailSticks:
        return role == Qt::CheckStateRole && store(index.row(), QStringLiteral("tailSticksChanged:"),
                                                   [on](Clip &c) { c.setTailSlate(on); });
    case MOS:
        return role == Qt::CheckStateRole &&
               store(index.row(), QStringLiteral("mosChanged:"), [on](Clip &c) { c.setMOSFlag(on); });
    case Complete:
        return role == Qt::CheckStateRole && store(index.row(), QStringLiteral("takeCompleteChanged:"),
                                                   [on](Clip &c) { c.setTakeComplete(on); });
    case Status: {
        // The stored text, never the localised title; an index outside the list changes nothing but saves.
        const int at =
            value.typeId() == QMetaType::QString ? int(statuses().indexOf(value.toString())) : value.toInt();
        // The combo's index 2 and the text "Hold" both arrive here as 2 and store "Hold".
        return store(index.row(), QStringLiteral("comboBoxSelectionDidChange:"), [at](Clip &c) {
            if (at >= 0 && at < statuses().size())
                c.setClipStatus(statuses().at(at));
        });
    }
    case SelectType: {
        const QString title = value.toString();
        const auto type = title.isEmpty() || !production_ ? nullptr : production_->selectTypeForTitle(title);
        if (!title.isEmpty() && !type)
            return false; // a title of no select type leaves the clip's choice as it was
        // An empty title gets this far with no type, so an empty UUID is stored and the clip's
        // choice is cleared.
        const QString uuid = type ? type->selectTypeUUID() : QString();
        return store(index.row(), QStringLiteral("comboBoxSelectionDidChange:"),
                     [&uuid](Clip &c) { c.setSelectTypeUUID(uuid); });
    }
    case Comments: {
        const QString text = value.toString();
        return store(index.row(), QStringLiteral("controlTextDidEndEditing:"),
                     [&text](Clip &c) { c.setSelectComments(text); });
    }
    case TechnicalComments: {
        const QString text = value.toString();
        return store(index.row(), QStringLiteral("controlTextDidEndEditing:"),
                     [&text](Clip &c) { c.setTechnicalComments(text); });
    }
    default:
        return false;
    }
}

// Replaces the row's comments instead of adding to them; a row outside the list is ignored by
// store.
void ClipNotesModel::copyTakeNotes(int row)
{
    const QString notes = takeNotes_;
    store(row, QStringLiteral("copyTakeNotes:"), [&notes](Clip &c) { c.setSelectComments(notes); });
}

// Rows without a clip are skipped. With no production there is no transaction, and each save
// stands alone.
void ClipNotesModel::setOnEveryClip(const QString &operation, const std::function<void(Clip &)> &change)
{
    // Besides saving work, this keeps the last row below at 0 or more, so the announced range is
    // valid.
    if (clips_.isEmpty())
        return;
    guard_(operation, [&] {
        std::unique_ptr<Transaction> transaction;
        if (production_)
            transaction =
                std::make_unique<Transaction>(production_->database(), Transaction::Kind::Immediate);
        for (const auto &row : std::as_const(clips_)) {
            if (!row->clip)
                continue;
            change(*row->clip);
            row->clip->save();
        }
        // Reached only when every clip was changed and saved; an exception on the way leaves the
        // block before the commit.
        if (transaction)
            transaction->commit();
    });
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ClipNotesModel::setStatusOnEveryClip(int index)
{
    setOnEveryClip(QStringLiteral("allStatusChanged:"), [index](Clip &clip) {
        if (index >= 0 && index < statuses().size())
            clip.setClipStatus(statuses().at(index));
    });
}

void ClipNotesModel::setCompleteOnEveryClip()
{
    setOnEveryClip(QStringLiteral("allComplete:"), [](Clip &clip) { clip.setTakeComplete(true); });
}

void ClipNotesModel::copyTakeNotesToEveryClip()
{
    const QString notes = takeNotes_;
    setOnEveryClip(QStringLiteral("copyTakeNotes:"), [&notes](Clip &clip) { clip.setSelectComments(notes); });
}

QTableView *clipNotesTable(QWidget *parent, ClipNotesModel *model)
{
    auto *table = new QTableView(parent);
    table->setObjectName(QStringLiteral("lstCameras"));
    table->setModel(model);
    // A view does not own its delegate, so the table is made its parent. The model is not owned by
    // the table either and must outlive its use there.
    table->setItemDelegate(new ClipNotesDelegate(model, table));
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    return table;
}

ClipNotesDelegate::ClipNotesDelegate(ClipNotesModel *model, QObject *parent)
    : QStyledItemDelegate(parent), model_(model)
{
}

QWidget *ClipNotesDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const ClipNotesModel::Column kind = model_->kindOf(index.column());
    if (kind == ClipNotesModel::Status) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cmbStatus"));
        for (int i = 0; i < ClipNotesModel::statuses().size(); ++i)
            box->addItem(ClipNotesModel::statusTitle(i));
        // activated fires on a user's choice but not on setCurrentIndex, so filling the editor
        // stores nothing, while a choice is stored at once without waiting for the cell to lose
        // focus.
        connect(box, &QComboBox::activated, this,
                [this, box] { Q_EMIT const_cast<ClipNotesDelegate *>(this)->commitData(box); });
        return box;
    }
    if (kind == ClipNotesModel::SelectType) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cmbFAV"));
        box->setEditable(true);
        // A typed title is only looked up and never joins the list. The empty first entry lets the
        // user clear the choice.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItem(QString());
        for (const auto &type : model_->selectTypes())
            box->addItem(type->title());
        connect(box, &QComboBox::activated, this,
                [this, box] { Q_EMIT const_cast<ClipNotesDelegate *>(this)->commitData(box); });
        return box;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

// A status in another form arrives as -1 and leaves the combo with nothing chosen. Committing that
// sends -1 back, which saves the clip with its status unchanged.
void ClipNotesDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (model_->kindOf(index.column()) == ClipNotesModel::Status)
            box->setCurrentIndex(index.data(Qt::EditRole).toInt());
        else
            box->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ClipNotesDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (model_->kindOf(index.column()) == ClipNotesModel::Status)
            model->setData(index, box->currentIndex(), Qt::EditRole);
        else
            model->setData(index, box->currentText().trimmed(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

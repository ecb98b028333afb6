/*
 * Runs the sheet that places elements, either in the departments of a scene or with a character
 * across its scenes; character_ counts only when scene_ is null. fill builds the lists, and
 * refreshElements rebuilds the element list as department ticks or the search text change, giving
 * the model an OtherElementPages for the long remainder. save turns typed titles into ticks where
 * it can, writes in one transaction and tells the delegate. Rows of tvDepartments and tvCharacters
 * match departments_ and characters_ by position, so each pair must change together. Neither save
 * nor cancel closes the sheet; endSheet does.
 */
#include "breakdown/AddElementViewController.h"

#include "breakdown/AddElementElementCellView.h"
#include "breakdown/AddElementElementsModel.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementDepartment.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripCharacter.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Anything other than "Y" under this key means that typed titles are split at commas.
const QString kSaveAsOne = QStringLiteral("KORVANESaveMultipleItemsAsOneElement");

QListWidgetItem *checkItem(QListWidget *list, const QString &text)
{
    // The list given to the constructor takes the item and owns it. The two setters can raise
    // itemChanged on that list, so whoever fills tvDepartments has to block its signals.
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}
} // namespace

AddElementViewController::AddElementViewController(QObject *parent)
    : ViewController(QStringLiteral("addElementViewController"), parent)
{
    // elementTitleChanged: a listed element retitled elsewhere shows its new title.
    NotificationCenter::defaultCenter().addObserver(
        this, QXElementTitleChangedNotification, [this](const Notification &notification) {
            // The observer is registered from construction on, but the model exists only after
            // loadView has run; a notice that comes earlier changes nothing.
            const auto changed = notification.objectAs<std::shared_ptr<Element>>();
            if (changed && elementsModel_)
                elementsModel_->retitleElement(changed->elementUUID(), changed->title());
        });
}

AddElementViewController::~AddElementViewController()
{
    // The observer's lambda holds this, so it has to be removed before the object is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (production_)
        production_->releaseCharactersAlsoDeleting(characters_, false);
}

QWidget *AddElementViewController::loadView()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(nibName());
    dialog->setWindowTitle(localized(QStringLiteral("Add Element")));
    auto *layout = new QVBoxLayout(dialog);
    auto *lists = new QHBoxLayout;
    tvDepartments = new QListWidget(dialog);
    tvDepartments->setObjectName(QStringLiteral("tvDepartments"));
    auto *elementColumn = new QVBoxLayout;
    tfSearchElement = new QLineEdit(dialog);
    tfSearchElement->setObjectName(QStringLiteral("tfSearchElement"));
    tfSearchElement->setPlaceholderText(localized(QStringLiteral("Search")));
    tvElements = new QListView(dialog);
    tvElements->setObjectName(QStringLiteral("tvElements"));
    tvElements->setWordWrap(true);
    // The model and the delegate are children of the list view and are destroyed with it; setModel
    // and setItemDelegate take no ownership themselves.
    elementsModel_ = new AddElementElementsModel(tvElements);
    // The list reads its further rows as it is scrolled.
    elementsModel_->setGuard(
        [self = QPointer<AddElementViewController>(this)](const std::function<void()> &read) {
            // A read asked for after the controller is gone is dropped, as the QPointer is null by
            // then.
            if (self)
                self->guarded(QStringLiteral("refreshElements"), read);
        });
    tvElements->setModel(elementsModel_);
    tvElements->setItemDelegate(new AddElementElementCellView(tvElements));
    elementColumn->addWidget(tfSearchElement);
    elementColumn->addWidget(tvElements, 1);
    tvCharacters = new QListWidget(dialog);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    lists->addWidget(tvDepartments);
    lists->addLayout(elementColumn);
    lists->addWidget(tvCharacters);
    layout->addLayout(lists, 1);
    auto *form = new QFormLayout;
    tfScriptText = new QLineEdit(dialog);
    tfScriptText->setObjectName(QStringLiteral("tfScriptText"));
    tfScriptText->setReadOnly(true);
    tfElement = new QLineEdit(dialog);
    tfElement->setObjectName(QStringLiteral("tfElement"));
    tfElementDescription = new QLineEdit(dialog);
    tfElementDescription->setObjectName(QStringLiteral("tfElementDescription"));
    tfNotes = new QLineEdit(dialog);
    tfNotes->setObjectName(QStringLiteral("tfNotes"));
    chkSaveAsOneElement = new QCheckBox(localized(QStringLiteral("Save as one element")), dialog);
    chkSaveAsOneElement->setObjectName(QStringLiteral("chkSaveAsOneElement"));
    form->addRow(localized(QStringLiteral("Script Text")), tfScriptText);
    form->addRow(localized(QStringLiteral("Element")), tfElement);
    form->addRow(QString(), chkSaveAsOneElement);
    form->addRow(localized(QStringLiteral("Description")), tfElementDescription);
    form->addRow(localized(QStringLiteral("Notes")), tfNotes);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    // clicked is raised by the user and not by setChecked, so fill can show the stored setting
    // without writing it back.
    connect(chkSaveAsOneElement, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("saveAsOneElementChanged:"),
                [this] { saveAsOneElementChanged(chkSaveAsOneElement); });
    });
    // itemChanged is raised by changes made in code as well as by the user's ticks, which is why
    // the fill methods block this list's signals.
    connect(tvDepartments, &QListWidget::itemChanged, this,
            [this] { guarded(QStringLiteral("affectedDepartmentChanged:"), [this] { refreshElements(); }); });
    connect(tfSearchElement, &QLineEdit::textChanged, this,
            [this] { guarded(QStringLiteral("controlTextDidChange:"), [this] { refreshElements(); }); });
    // A sheet: it is ended by Save or Cancel, never by a close box, and it keeps the size of its contents.
    dialog->setWindowFlags((dialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~(Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    // The dialog follows the layout's size hint, so it also shrinks when fillForCharacter hides
    // the character list and two form rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sheet_ = dialog;
    return dialog;
}

// Can run again on the same controller, which is why each list is cleared before it is filled.
// Without a production, or with neither a scene nor a character, the view is loaded and the lists
// stay as they are.
void AddElementViewController::fill()
{
    // The control pointers are null until loadView has run, so this comes before any use of them.
    // It also precedes the early returns, because presentAsSheet needs sheet_ afterwards.
    view();
    if (production_ && !scene_ && character_)
        return fillForCharacter();
    if (!production_ || !scene_)
        return;
    // Each item added or ticked below would otherwise start refreshElements while tvDepartments
    // and departments_ are out of step. The single direct call after the loop takes the place of
    // those.
    const QSignalBlocker blockDepartments(tvDepartments);
    // Its reads share one read of the file.
    Transaction reading(production_->database());
    chkSaveAsOneElement->setChecked(production_->settingValueForKey(kSaveAsOne) == QLatin1String("Y"));
    // The scene's departments in the scene's order, read in one statement.
    const QString sceneUUID = scene_->sceneUUID();
    RecordList<StripDepartment> sceneDepartments;
    production_->retainStripDepartmentsForSceneUUID(sceneDepartments, sceneUUID);
    RecordList<Department> named;
    retainRecords(production_->database(), named,
                  QStringLiteral("DepartmentUUID IN (SELECT DepartmentUUID FROM tblStripDepartment WHERE "
                                 "DeletedFlag = 0 AND SceneUUID = ?)"),
                  {sceneUUID});
    QHash<QString, std::shared_ptr<Department>> departmentOf;
    for (const auto &department : std::as_const(named))
        departmentOf.insert(department->departmentUUID(), department);
    departments_.clear();
    // Walking the links and not the departments keeps the scene's order. A link whose department
    // was not read is skipped, and a second link to the same department adds nothing.
    for (const auto &sceneDepartment : std::as_const(sceneDepartments))
        if (const auto department = departmentOf.value(sceneDepartment->departmentUUID());
            department && !departments_.contains(department))
            departments_.append(department);
    production_->releaseDepartmentsAlsoDeleting(named, false);
    production_->releaseStripDepartmentsAlsoDeleting(sceneDepartments, false);
    // Titles that differ only in case tie and, as the sort is stable, stay in the order of the
    // scene.
    std::stable_sort(departments_.begin(), departments_.end(), [](const auto &a, const auto &b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    tvDepartments->clear();
    // The department the sheet was opened from is ticked; a scene's only department is ticked too when it is
    // the user's own, so that the user never has to tick what the sheet was opened for.
    const QString startDepartment = stripDepartment_ ? stripDepartment_->departmentUUID() : QString();
    const auto user = production_->currentUser();
    // This key and startDepartment can both be empty, when the scene has several departments or
    // the sheet was not opened from one; the isEmpty test in the loop keeps an empty key from
    // matching. A scene whose one department is the current user's gets its tick even with
    // stripDepartment_ null.
    const QString ownDepartment = departments_.size() == 1 && user ? user->departmentUUID() : QString();
    bool ticked = false;
    for (const auto &department : std::as_const(departments_)) {
        QListWidgetItem *item = checkItem(tvDepartments, department->title());
        const QString uuid = department->departmentUUID();
        if (!ticked && !uuid.isEmpty() && (uuid == startDepartment || uuid == ownDepartment)) {
            item->setCheckState(Qt::Checked);
            tvDepartments->scrollToItem(item);
            ticked = true;
        }
    }
    // Comes after the ticks, which decide what the first section holds, and before
    // proposeTitleFromSelectedText, which searches the listed elements.
    refreshElements();

    // The scene's characters in the order of their links, each held once.
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, sceneUUID);
    // Characters held since an earlier fill are given back before the list is built anew; those
    // taken below stay held until the next fill for a scene or the destructor.
    production_->releaseCharactersAlsoDeleting(characters_, false);
    characters_.clear();
    RecordList<Character> cast;
    retainRecords(production_->database(), cast,
                  QStringLiteral("CharacterUUID IN (SELECT CharacterUUID FROM tblCharacterInScene WHERE "
                                 "DeletedFlag = 0 AND SceneUUID = ?)"),
                  {sceneUUID});
    QHash<QString, std::shared_ptr<Character>> characterOf;
    for (const auto &character : std::as_const(cast))
        characterOf.insert(character->characterUUID(), character);
    // take removes the character from the hash, so of two links to one character only the first
    // adds it.
    for (const auto &link : std::as_const(links))
        if (const auto character = characterOf.take(link->characterUUID()))
            characters_.append(character);
    // One no link took (none, as both were read in the same reading) is given back.
    RecordList<Character> unlinked = characterOf.values();
    production_->releaseCharactersAlsoDeleting(unlinked, false);
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    std::stable_sort(characters_.begin(), characters_.end(), [&](const auto &a, const auto &b) {
        return DepartmentBreakdownViewController::characterNumberLess(a->characterNumber(),
                                                                      b->characterNumber());
    });
    tvCharacters->clear();
    for (const auto &character : std::as_const(characters_))
        checkItem(tvCharacters, character->characterNumberName());
    proposeTitleFromSelectedText();
    reading.commit();
}

QList<int> AddElementViewController::tickedRows(QListWidget *list) const
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows.append(i);
    return rows;
}

QList<int> AddElementViewController::tickedElementRows() const
{
    // Sees only the rows read so far; ticks waiting in the model for unread pages have no row yet,
    // so save calls fetchAll before it asks. An element listed under two departments can appear
    // twice in the answer, once for each ticked row.
    QList<int> rows;
    for (int row = 0; row < elementsModel_->count(); ++row)
        if (elementsModel_->rows()[size_t(row)].ticked)
            rows.append(row);
    return rows;
}

QStringList AddElementViewController::departmentsOfElement(const QString &elementUUID,
                                                           const QString &homeDepartmentUUID) const
{
    // The home department comes first, and links that repeat it are left out: home P with links to
    // P and W gives P, W. An element with neither yields an empty list, so placeLinkedElements
    // puts it nowhere.
    QStringList departments;
    if (!homeDepartmentUUID.isEmpty())
        departments.append(homeDepartmentUUID);
    RecordList<ElementDepartment> links;
    retainRecords(production_->database(), links, QStringLiteral("ElementUUID = ?"), {elementUUID});
    for (const auto &link : std::as_const(links))
        if (!departments.contains(link->departmentUUID()))
            departments.append(link->departmentUUID());
    releaseRecords(links, false);
    return departments;
}

// Builds the conditions that both sections of the list share. Placeholders and values are added in
// step; callers append their own conditions behind these, so their values must come after the ones
// gathered here.
QString AddElementViewController::listedElementConditions(QVariantList &values) const
{
    QString where = QStringLiteral("DeletedFlag = 0");
    // The file owner sees every element; another user those made for every department (by the file owner,
    // or by a user without a department) and their own department's.
    if (const auto user = production_->currentUser(); user && !user->fileOwnerFlag()) {
        where += QStringLiteral(
            " AND (ElementOwnerUUID = '' OR ElementOwnerUUID NOT IN (SELECT ParticipantUUID FROM "
            "tblParticipant "
            "WHERE DeletedFlag = 0 AND FileOwnerFlag = 0 AND DepartmentUUID <> '' AND DepartmentUUID <> ?))");
        // For a user of department P, an element made by a participant of W is hidden and one made
        // by a participant of P is shown. Without a current user the condition is left out
        // altogether.
        values << user->departmentUUID();
    }
    // contains_ignoring_case is not built into SQLite, so the connection must have it registered
    // before a search can run.
    if (const QString search = tfSearchElement->text(); !search.isEmpty()) {
        where += QStringLiteral(" AND contains_ignoring_case(Title, ?)");
        values << search;
    }
    return where;
}

namespace {

using ListedElement = AddElementElementsModel::Element;

// readListed takes these columns by position, so a change of their order has to be made in both
// places.
const QString kListedColumns = QStringLiteral("SELECT rowid, ElementUUID, Title FROM tblElement WHERE ");
// Titles all in ASCII, whose order SQLite's NOCASE (with the title index) gives as the list orders them.
const QString kAsciiTitle = QStringLiteral(" AND length(Title) = length(CAST(Title AS BLOB))");

void readListed(Statement &st, std::vector<ListedElement> &out)
{
    while (st.step())
        out.push_back({st.text(1), st.text(2), st.integer(0)});
}

// The elements no ticked department holds, in list order, a page at a time: those titled in ASCII read from
// the title index after the last one read, the few others read whole and put in order here, the two merged.
class OtherElementPages {
public:
    OtherElementPages(std::shared_ptr<Database> db, QString where, QVariantList values)
        : db_(std::move(db)), where_(std::move(where)), values_(std::move(values))
    {
    }

    // Each call goes on where the last one stopped, so the object is its own cursor. The answer
    // tells whether there may be more: with exactly 100 ASCII titles, no others and a limit of 100
    // the first call still answers true, and the second adds nothing and answers false.
    bool operator()(std::vector<ListedElement> &out, int limit)
    {
        // The file closed under an open sheet: nothing more to list.
        if (!db_->isOpen())
            return false;
        if (!started_) {
            started_ = true;
            // Read through the file's index of these titles, whose condition this names as it stands.
            Statement st = db_->prepare(kListedColumns + where_ +
                                        QStringLiteral(" AND length(Title) <> length(CAST(Title AS BLOB))"));
            st.bindAll(values_);
            readListed(st, others_);
            // SQLite's NOCASE folds ASCII letters only, so "É" and "é" would not tie there as they
            // do in listedBefore; these titles are therefore sorted in memory.
            std::sort(others_.begin(), others_.end(), &AddElementElementsModel::listedBefore);
        }
        const size_t wanted = out.size() + size_t(limit);
        while (out.size() < wanted) {
            // The buffer is refilled only once all of it has been handed out, since readAscii
            // overwrites it. The refill comes before the comparison because the merge needs the
            // next ASCII title at hand: without it an entry of others_ could be put out too early.
            if (next_ >= ascii_.size() && !asciiDone_)
                readAscii(limit);
            const bool asciiLeft = next_ < ascii_.size();
            const bool othersLeft = nextOther_ < others_.size();
            if (!asciiLeft && !othersLeft)
                break;
            if (othersLeft &&
                (!asciiLeft || AddElementElementsModel::listedBefore(others_[nextOther_], ascii_[next_])))
                out.push_back(others_[nextOther_++]);
            else
                out.push_back(std::move(ascii_[next_++]));
        }
        return next_ < ascii_.size() || !asciiDone_ || nextOther_ < others_.size();
    }

private:
    void readAscii(int limit)
    {
        QVariantList values = values_;
        QString sql = kListedColumns + where_ + kAsciiTitle;
        if (read_ > 0) {
            // Resumes behind the last entry by its sort key and not by a count of rows, so
            // elements added or removed between two pages do not shift the position. After "Lamp"
            // with rowid 7, another "Lamp" with rowid 9 still follows, because the rowid breaks
            // the tie. The title is bound three times, once for the range and twice in the row
            // comparison.
            sql += QStringLiteral(" AND Title COLLATE NOCASE >= ? AND (Title COLLATE NOCASE, Title, rowid) > "
                                  "(?, ?, ?)");
            values << lastTitle_ << lastTitle_ << lastTitle_ << lastRowid_;
        }
        // These keys must stay in agreement with listedBefore and with the comparison above: the
        // merge counts on the first, the resuming on the second.
        sql += QStringLiteral(" ORDER BY Title COLLATE NOCASE, Title, rowid LIMIT ?");
        values << limit;
        ascii_.clear();
        next_ = 0;
        Statement st = db_->prepare(sql);
        st.bindAll(values);
        readListed(st, ascii_);
        // A short read marks the end: 250 titles at a limit of 100 come as 100, 100 and 50, and
        // the third read sets asciiDone_.
        asciiDone_ = int(ascii_.size()) < limit;
        read_ += ascii_.size();
        if (!ascii_.empty()) {
            // Noted while the entries are intact; operator() moves them out of ascii_ afterwards,
            // and a moved-from title can no longer be relied on.
            lastTitle_ = ascii_.back().title;
            lastRowid_ = ascii_.back().rowid;
        }
    }

    std::shared_ptr<Database> db_;
    QString where_;
    QVariantList values_;
    bool started_ = false;
    std::vector<ListedElement> others_;
    size_t nextOther_ = 0;
    std::vector<ListedElement> ascii_;
    size_t next_ = 0;
    bool asciiDone_ = false;
    size_t read_ = 0;
    QString lastTitle_;
    qint64 lastRowid_ = 0;
};

} // namespace

// Lists anew what the ticked departments and the search text admit. Ticks are collected before the
// rows are replaced and handed back with the new ones; a key whose element the search hides waits
// in the model and ticks its row again when a later refresh lists it.
void AddElementViewController::refreshElements()
{
    if (!production_)
        return;
    // Ticks survive for the elements still listed.
    QSet<QString> ticked = elementsModel_->tickedElementUUIDs();
    const auto db = production_->database();
    QVariantList values;
    const QString listed = listedElementConditions(values);
    QStringList tickedDepartments;
    for (int row : tickedRows(tvDepartments))
        tickedDepartments.append(departments_.at(row)->departmentUUID());

    // Its reads share one read of the file.
    Transaction reading(db);
    // This header stands even when no department is ticked: save counts on row 0 being a header
    // when it looks for the end of the first section.
    std::vector<AddElementElementsModel::Row> rows{
        {-1, localized(QStringLiteral("Selected Department(s) Elements")), false}};
    std::vector<ListedElement> elements;
    // The elements of the ticked departments (their own or added to them), under each department ticked.
    for (const QString &department : std::as_const(tickedDepartments)) {
        // The query runs once for each ticked department, so an element that belongs to two of
        // them gets two entries and two rows. The department is bound twice, behind the values
        // that belong to the shared conditions.
        Statement st =
            db->prepare(kListedColumns + listed +
                        QStringLiteral(" AND (DepartmentUUID = ? OR ElementUUID IN (SELECT ElementUUID "
                                       "FROM tblElementDepartment WHERE DeletedFlag = 0 AND "
                                       "DepartmentUUID = ?))"));
        st.bindAll(values + QVariantList{department, department});
        std::vector<ListedElement> own;
        readListed(st, own);
        std::sort(own.begin(), own.end(), &AddElementElementsModel::listedBefore);
        for (ListedElement &element : own) {
            rows.push_back({int(elements.size()), QString(), false});
            elements.push_back(std::move(element));
        }
    }
    // Then the others the user may see.
    QString others = listed;
    QVariantList otherValues = values;
    // Leaves out what the first section already lists, by home department and by link. With no
    // department ticked both conditions fall away, and this section holds everything the shared
    // conditions admit.
    if (!tickedDepartments.isEmpty()) {
        const QString marks = ProductionSupport::placeholders(tickedDepartments.size());
        others +=
            QStringLiteral(" AND DepartmentUUID NOT IN (%1) AND ElementUUID NOT IN (SELECT ElementUUID FROM "
                           "tblElementDepartment WHERE DeletedFlag = 0 AND DepartmentUUID IN (%1))")
                .arg(marks);
        // The marks are written into the text twice, so the keys are bound twice as well: two
        // ticked departments add four values.
        otherValues += ProductionSupport::asValues(tickedDepartments);
        otherValues += ProductionSupport::asValues(tickedDepartments);
    }
    elementsModel_->setRows(std::move(rows), std::move(elements), localized(QStringLiteral("Other Elements")),
                            OtherElementPages(db, others, otherValues), std::move(ticked));
    reading.commit();
}

int AddElementViewController::rowOfElementTitle(const QString &title) const
{
    // Reads further pages into the model until a title matches, so a search that finds nothing
    // reads the whole list. The method's const covers the controller's own members; the model may
    // still grow.
    return elementsModel_->firstRowWhere(
        [&](const ListedElement &element) { return element.title.compare(title, Qt::CaseInsensitive) == 0; });
}

std::shared_ptr<Element> AddElementViewController::elementForElementTitle(const QString &title) const
{
    // The search has finished before elementOfRow takes a pointer into the model. A page read
    // while such a pointer is held could move the elements and leave it dangling. The -1 of a
    // search without a match yields null here.
    const auto *element = elementsModel_->elementOfRow(rowOfElementTitle(title));
    return element ? production_->getElementForUUID(element->elementUUID) : nullptr;
}

void AddElementViewController::tickElementRow(int row)
{
    // Headers and rows out of range, including the -1 of a search without a match, are passed
    // over.
    if (!elementsModel_->elementOfRow(row))
        return;
    elementsModel_->setTicked(row, true);
    tvElements->scrollTo(elementsModel_->index(row));
}

// Turns the selected script text into ticks or a proposed title. "red hat" and "lamp" become "Red
// Hat,Lamp": an element with that whole title is ticked if there is one; otherwise a listed "Lamp"
// is ticked and "Red Hat", when not listed, goes into tfElement.
void AddElementViewController::proposeTitleFromSelectedText()
{
    // Each selection's words with their first letters upper-cased, the selections joined by ",".
    QString combined;
    for (const auto &part : std::as_const(elementScriptParts_)) {
        QString words;
        for (const QString &piece : part->selectedText().split(QLatin1Char(' '))) {
            // Runs of spaces split into empty pieces; dropping them leaves one space between
            // words.
            if (piece.trimmed().isEmpty())
                continue;
            if (!words.isEmpty())
                words += QLatin1Char(' ');
            words += piece.left(1).toUpper() + piece.mid(1);
        }
        if (!combined.isEmpty())
            combined += QLatin1Char(',');
        combined += words;
    }
    const auto trimCommas = [](QString text) {
        text = text.trimmed();
        while (text.startsWith(QLatin1Char(',')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(',')))
            text.chop(1);
        return text;
    };
    // Nothing but blanks and commas, or no selection at all, gives an empty key, and then the
    // fields keep what they hold.
    const QString key = trimCommas(combined);
    if (key.isEmpty())
        return;
    tfScriptText->setText(combined);
    if (const int row = rowOfElementTitle(combined); row >= 0) {
        tickElementRow(row);
        const auto element = production_->getElementForUUID(elementsModel_->elementOfRow(row)->elementUUID);
        tfElementDescription->setText(element ? element->description() : QString());
        return;
    }
    const QStringList pieces = key.split(QLatin1Char(','));
    if (pieces.size() < 2) {
        tfElement->setText(key);
        return;
    }
    QString rest;
    for (const QString &piece : pieces) {
        const QString upper = piece.toUpper();
        if (const int row = elementsModel_->firstRowWhere(
                [&](const ListedElement &element) { return element.title.toUpper() == upper; });
            row >= 0)
            tickElementRow(row);
        else
            rest += piece + QLatin1Char(',');
    }
    tfElement->setText(trimCommas(rest));
}

void AddElementViewController::presentAsSheet(QWidget *parent, std::function<void()> ended)
{
    fill();
    ModalRunner::current().beginDialogSheet(sheet_, parent, nibName(), std::move(ended));
}

void AddElementViewController::endSheet()
{
    // The sheet ends with 0, the value of QDialog::Rejected, after a save as after a cancel, so
    // the outcome is known from the delegate calls and not from the dialog's result. A sheet that
    // is already hidden is left alone.
    if (sheet_ && sheet_->isVisible())
        sheet_->done(0);
}

void AddElementViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->addElementViewDidCancel(this);
}

void AddElementViewController::saveAsOneElementChanged(QObject *)
{
    // Without a scene the box is hidden and save does not consult the setting, so nothing is
    // written then.
    if (production_ && scene_)
        production_->setSettingValueForKey(
            chkSaveAsOneElement->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), kSaveAsOne);
}

// Adds one entry of an element to a department of the scene unless it is there already, and
// answers true only for a new entry. save depends on that answer to bring linked elements along
// with new entries alone.
bool AddElementViewController::placeElement(const std::shared_ptr<StripDepartment> &department,
                                            const QString &elementUUID, const QString &characterUUID,
                                            const QString &notes, bool stampDepartment)
{
    // Without a character any entry of the element counts; with one, its entry for that character.
    const QString where =
        characterUUID.isEmpty()
            ? QStringLiteral("StripDepartmentUUID = ? AND ElementUUID = ?")
            : QStringLiteral("StripDepartmentUUID = ? AND ElementUUID = ? AND CharacterUUID = ?");
    // The values must match the condition chosen above. An entry for character A does not stop one
    // for character B, but it does stop one without a character.
    QVariantList values{department->stripDepartmentUUID(), elementUUID};
    if (!characterUUID.isEmpty())
        values.append(characterUUID);
    if (anyRecords<StripDepartmentElement>(production_->database(), where, values))
        return false;
    const auto user = production_->currentUser();
    auto placed = std::make_shared<StripDepartmentElement>();
    placed->setProductionUUID(production_->productionUUID());
    placed->setStripDepartmentUUID(department->stripDepartmentUUID());
    placed->setSceneUUID(scene_->sceneUUID());
    placed->setElementUUID(elementUUID);
    placed->setCharacterUUID(characterUUID);
    placed->setNotes(notes);
    placed->setStripDepartmentElementOwnerUUID(user ? user->participantUUID() : QString());
    // A user other than the file owner marks the entry with their department in any case, the file
    // owner only when the caller asks: save does, placeLinkedElements does not.
    if (user && (stampDepartment || !user->fileOwnerFlag()))
        placed->setDepartmentUUID(user->departmentUUID());
    placed->insertIntoDatabase(production_->database(), true);
    return true;
}

// Follows one level of links: if A links to B and B to C, placing A brings B but not C, so links
// that form a circle cannot run on without end. B goes into all of its own departments, whether or
// not they are ticked in the sheet.
void AddElementViewController::placeLinkedElements(const QString &elementUUID, const QString &characterUUID)
{
    RecordList<ElementLink> links;
    retainRecords(production_->database(), links, QStringLiteral("LinkedFromElementUUID = ?"), {elementUUID});
    for (const auto &link : std::as_const(links)) {
        const auto linked = production_->getElementForUUID(link->linkedElementUUID());
        if (!linked)
            continue;
        for (const QString &departmentUUID :
             departmentsOfElement(linked->elementUUID(), linked->departmentUUID())) {
            // A department the scene lacks is added at the end of its order.
            auto department = getRecordWhere<StripDepartment>(
                production_->database(), QStringLiteral("StripUUID = ? AND DepartmentUUID = ?"),
                {scene_->sceneUUID(), departmentUUID});
            if (!department) {
                department = std::make_shared<StripDepartment>();
                department->setProductionUUID(production_->productionUUID());
                // The scene's key serves as the strip's key as well. Both fields are needed: the
                // lookup above goes by StripUUID, while fill finds a scene's departments by
                // SceneUUID.
                department->setStripUUID(scene_->sceneUUID());
                department->setSceneUUID(scene_->sceneUUID());
                department->setDepartmentUUID(departmentUUID);
                // With a highest SortOrder of 4 the new department gets 5.
                department->setSortOrder(
                    maxOfColumn<StripDepartment>(production_->database(), QStringLiteral("SortOrder"),
                                                 QStringLiteral("StripUUID = ?"), {scene_->sceneUUID()}) +
                    1);
                department->insertIntoDatabase(production_->database(), true);
            }
            placeElement(department, linked->elementUUID(), characterUUID, QString(), false);
        }
    }
    releaseRecords(links, false);
}

// Checks the input, matches typed titles against the list and then writes. Each early return
// leaves the sheet open with its contents, because the delegate is told only after the records are
// stored.
void AddElementViewController::save(QObject *)
{
    if (!production_ || (!scene_ && !character_))
        return;
    // Typing in progress is handed over first.
    if (QWidget *focus = sheet_->focusWidget())
        focus->clearFocus();
    // What follows reads every listed row and tick.
    elementsModel_->fetchAll();
    const QList<int> departmentRows = tickedRows(tvDepartments);
    if (departmentRows.isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Save Element"),
                            QStringLiteral("Please select at least one department."));
        return;
    }
    // Ticks are counted by row here and below, so a tick waiting for an element that the search
    // hides does not take part in the save.
    if (tickedElementRows().isEmpty() && tfElement->text().trimmed().isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Save Element"), QStringLiteral("Please enter the element."));
        return;
    }
    // Without a scene the field always holds titles separated by ",".
    const bool asOne = scene_ && production_->settingValueForKey(kSaveAsOne) == QLatin1String("Y");
    // Typed titles tick listed elements instead of making new ones: an element of the ticked departments
    // first, else the first listed further down with that title, so that a listed title never makes a
    // duplicate. A title ticks one element, so one title places one element.
    const int listedRows = elementsModel_->count();
    // Finds where the first section ends. With its header at row 0, two elements and the next
    // header at row 3, ownSection becomes 3; with no element in the section it stays at 1.
    // std::min covers a list without rows.
    int ownSection = std::min(1, listedRows);
    while (ownSection < listedRows && elementsModel_->elementOfRow(ownSection))
        ++ownSection;
    const auto tickFirstTitled = [&](const std::function<bool(const QString &)> &sameTitle) {
        // The key is settled first and all rows that carry it are ticked afterwards, since an
        // element under two departments has two rows. A different element with the same title
        // stays unticked.
        QString elementUUID;
        for (int row = 0; row < ownSection && elementUUID.isEmpty(); ++row)
            if (const auto *element = elementsModel_->elementOfRow(row); element && sameTitle(element->title))
                elementUUID = element->elementUUID;
        for (int row = ownSection; row < listedRows && elementUUID.isEmpty(); ++row)
            if (const auto *element = elementsModel_->elementOfRow(row); element && sameTitle(element->title))
                elementUUID = element->elementUUID;
        for (int row = 0; row < listedRows && !elementUUID.isEmpty(); ++row)
            if (const auto *element = elementsModel_->elementOfRow(row);
                element && element->elementUUID == elementUUID)
                tickElementRow(row);
        return !elementUUID.isEmpty();
    };
    if (!tfElement->text().isEmpty()) {
        if (asOne) {
            const QString typed = tfElement->text().toLower();
            if (tickFirstTitled([&](const QString &title) { return title.toLower() == typed; }))
                tfElement->clear();
        } else {
            // Matched titles leave the field, so that the rest makes new elements: "Hat,Lamp" with
            // "Hat" listed leaves "Lamp". This happens before the transaction, so after a failed
            // save the sheet shows the new ticks and the shortened text.
            QStringList unmatched;
            for (const QString &piece : tfElement->text().split(QLatin1Char(','))) {
                if (piece.trimmed().isEmpty())
                    continue;
                if (!tickFirstTitled([&](const QString &title) { return title == piece; }))
                    unmatched.append(piece);
            }
            tfElement->setText(unmatched.join(QLatin1Char(',')));
        }
    }

    if (!scene_) {
        int placed = 0;
        const bool stored = guarded(QStringLiteral("save:"), [&] {
            Transaction transaction(production_->database());
            placed = saveForCharacter(departmentRows, tfNotes->text());
            transaction.commit();
        });
        // The notices below go out after the commit, so that observers find the records stored; a
        // failure posts none and leaves the sheet open.
        if (!stored)
            return;
        // The character's windows follow its elements.
        NotificationCenter::defaultCenter().post(QXCharacterElementsChangedNotification,
                                                 character_->characterUUID());
        // placed counts the entries made in scenes. When the character was given an element but no
        // scene took it, the first notice is the only one sent.
        if (placed > 0)
            NotificationCenter::defaultCenter().post(QXStripCharacterElementsChangedNotification,
                                                     character_->characterUUID());
        if (delegate_)
            delegate_->addElementViewDidSave(this);
        return;
    }

    // The ticked departments as the scene's own departments, and the ticked characters (none: "").
    RecordList<StripDepartment> sceneDepartments;
    production_->retainStripDepartmentsForSceneUUID(sceneDepartments, scene_->sceneUUID());
    // Entries hang on the scene's link to a department and not on the department itself, so each
    // ticked row is translated to that link; the first match is taken.
    RecordList<StripDepartment> targets;
    for (int row : departmentRows)
        for (const auto &sceneDepartment : std::as_const(sceneDepartments))
            if (sceneDepartment->departmentUUID() == departments_.at(row)->departmentUUID()) {
                targets.append(sceneDepartment);
                break;
            }
    // One empty key stands for no character, so that the loops below still run once for each
    // department: 2 elements in 2 departments make 4 calls of placeElement, and with 3 characters
    // ticked 12.
    QStringList characterUUIDs;
    for (int row : tickedRows(tvCharacters))
        characterUUIDs.append(characters_.at(row)->characterUUID());
    if (characterUUIDs.isEmpty())
        characterUUIDs.append(QString());
    const QString notes = tfNotes->text();
    const auto user = production_->currentUser();

    const bool stored = guarded(QStringLiteral("save:"), [&] {
        Transaction transaction(production_->database());
        // Ticked elements go into the ticked departments, for each ticked character; one placed anew brings
        // the elements linked to it.
        for (int row : tickedElementRows()) {
            // An element ticked in two rows comes up twice; the second time placeElement finds the
            // entries of the first and adds nothing.
            const QString elementUUID = elementsModel_->elementOfRow(row)->elementUUID;
            for (const auto &department : std::as_const(targets))
                for (const QString &characterUUID : std::as_const(characterUUIDs))
                    if (placeElement(department, elementUUID, characterUUID, notes, true))
                        placeLinkedElements(elementUUID, characterUUID);
        }
        // After the matching above, what remains in the field has no listed element. Split at
        // commas, "Hat,,Lamp" gives three pieces, of which the blank one makes no element; saved
        // as one element, the commas stay part of the title.
        const QStringList titles =
            tfElement->text().isEmpty()
                ? QStringList()
                : (asOne ? QStringList{tfElement->text()} : tfElement->text().split(QLatin1Char(',')));
        for (const QString &title : titles) {
            if (title.trimmed().isEmpty())
                continue;
            auto element = std::make_shared<Element>();
            element->setProductionUUID(production_->productionUUID());
            element->setElementOwnerUUID(user ? user->participantUUID() : QString());
            // A department user's element is their department's; the file owner's is for every department.
            // The ticked departments list it through its department links.
            element->setDepartmentUUID(stampedDepartment());
            element->setTitle(title.trimmed());
            element->setDescription(tfElementDescription->text());
            element->insertIntoDatabase(production_->database(), true);
            // departmentsOfElement and the first section of the list go by these records, so the
            // element is found under each ticked department even when its own DepartmentUUID is
            // empty.
            for (int row : departmentRows) {
                auto member = std::make_shared<ElementDepartment>();
                member->setProductionUUID(production_->productionUUID());
                member->setElementUUID(element->elementUUID());
                member->setDepartmentUUID(departments_.at(row)->departmentUUID());
                member->insertIntoDatabase(production_->database(), true);
            }
            // Every selection is linked to every new element, with a copy of its range and text:
            // three new titles from two selections make six records.
            for (const auto &part : std::as_const(elementScriptParts_)) {
                auto link = std::make_shared<ElementScriptPart>();
                link->setProductionUUID(production_->productionUUID());
                link->setElementUUID(element->elementUUID());
                link->setScriptPartUUID(part->scriptPartUUID());
                link->setRangeLocation(part->rangeLocation());
                link->setRangeLength(part->rangeLength());
                link->setSelectedText(part->selectedText());
                link->insertIntoDatabase(production_->database(), true);
            }
            // The answer of placeElement is not needed here: the element was made just above, so
            // there are no links from it to follow.
            for (const auto &department : std::as_const(targets))
                for (const QString &characterUUID : std::as_const(characterUUIDs))
                    placeElement(department, element->elementUUID(), characterUUID, notes, true);
        }
        transaction.commit();
    });
    // Stands outside the guarded block, so the list is given back whether or not the writing
    // succeeded.
    production_->releaseStripDepartmentsAlsoDeleting(sceneDepartments, false);
    if (stored && delegate_)
        delegate_->addElementViewDidSave(this);
}

// Gives an empty key for the file owner and when there is no current user. Both ways of saving use
// it as the home department of a new element.
QString AddElementViewController::stampedDepartment() const
{
    const auto user = production_->currentUser();
    return user && !user->fileOwnerFlag() ? user->departmentUUID() : QString();
}

// Offers the file owner every department and another user just their own, with no row ticked in
// advance. Without a current user there is no row at all, and save stops at its demand for a
// department.
void AddElementViewController::fillForCharacter()
{
    const QSignalBlocker blockDepartments(tvDepartments);
    departments_.clear();
    const auto user = production_->currentUser();
    if (user && user->fileOwnerFlag()) {
        RecordList<Department> all;
        production_->retainDepartmentsAll(all);
        departments_ = all;
        std::stable_sort(departments_.begin(), departments_.end(), [](const auto &a, const auto &b) {
            return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
        });
        production_->releaseDepartmentsAlsoDeleting(all, false);
    } else if (user) {
        // A user with no department of their own gets no row, and so cannot save.
        if (const auto own = production_->getDepartmentForUUID(user->permissionsDepartmentUUID()))
            departments_.append(own);
    }
    tvDepartments->clear();
    for (const auto &department : std::as_const(departments_))
        checkItem(tvDepartments, department->title());
    refreshElements();
    // No characters to tick, no script text, and titles always separated by ",".
    tvCharacters->clear();
    tvCharacters->hide();
    // The form is a nested layout, so it is looked up from the dialog that is the field's parent.
    // setRowVisible takes a row's label away together with its field.
    if (auto *form = tfScriptText->parentWidget()->findChild<QFormLayout *>()) {
        form->setRowVisible(tfScriptText, false);
        form->setRowVisible(chkSaveAsOneElement, false);
    }
}

QStringList AddElementViewController::scenesOfCharacter() const
{
    QStringList scenes;
    RecordList<StripCharacter> strips;
    production_->retainStripCharactersForCharacterUUID(strips, character_->characterUUID());
    // A strip's key is taken as the key of its scene, as in placeLinkedElements. Several strips
    // with the same key count once, in the order they were read.
    for (const auto &strip : std::as_const(strips))
        if (!scenes.contains(strip->stripUUID()))
            scenes.append(strip->stripUUID());
    production_->releaseStripCharactersAlsoDeleting(strips, false);
    // The two sources are not mixed: a single strip is enough to leave the scene links unread.
    if (!scenes.isEmpty())
        return scenes;
    // Nothing here makes strips of characters: the scenes the character is linked to serve.
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForCharacterUUID(links, character_->characterUUID());
    for (const auto &link : std::as_const(links))
        if (!scenes.contains(link->sceneUUID()))
            scenes.append(link->sceneUUID());
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    return scenes;
}

// Gives elements to the character in each ticked department and places them in the character's
// scenes, all within the transaction that save holds open. The returned number counts the scene
// entries alone. Unlike the path for a scene, this one brings no linked elements and attaches no
// script parts.
int AddElementViewController::saveForCharacter(const QList<int> &departmentRows, const QString &notes)
{
    const auto user = production_->currentUser();
    const QString owner = user ? user->participantUUID() : QString();
    const QString stamp = stampedDepartment();
    const QString characterUUID = character_->characterUUID();
    const QStringList scenes = scenesOfCharacter();
    int placed = 0;
    const auto giveToCharacter = [&](const QString &elementUUID, const QString &departmentUUID) {
        auto record = std::make_shared<CharacterElementDepartment>();
        record->setProductionUUID(production_->productionUUID());
        record->setCharacterUUID(characterUUID);
        record->setElementUUID(elementUUID);
        record->setDepartmentUUID(departmentUUID);
        // DepartmentUUID names the ticked department, whereas this field names the department of
        // the user who saves, and stays empty for the file owner.
        record->setDepartmentOwnerUUID(stamp);
        record->setCharacterElementDepartmentOwnerUUID(owner);
        record->insertIntoDatabase(production_->database(), true);
    };
    // In each of the character's scenes that has the department and lacks the element for the character.
    const auto placeInScenes = [&](const QString &elementUUID, const QString &departmentUUID,
                                   const QString &elementDepartment) {
        // Take three scenes, one without the department and one that already has the element for
        // this character: only the third gets an entry, and placed rises by 1. A missing
        // department is not added to the scene here, as it is in placeLinkedElements.
        for (const QString &sceneUUID : scenes) {
            const auto department =
                production_->getStripDepartmentForStripUUIDForDepartmentUUID(sceneUUID, departmentUUID);
            if (!department ||
                anyRecords<StripDepartmentElement>(
                    production_->database(),
                    QStringLiteral("StripDepartmentUUID = ? AND ElementUUID = ? AND CharacterUUID = ?"),
                    {department->stripDepartmentUUID(), elementUUID, characterUUID}))
                continue;
            auto record = std::make_shared<StripDepartmentElement>();
            record->setProductionUUID(production_->productionUUID());
            record->setStripDepartmentUUID(department->stripDepartmentUUID());
            record->setSceneUUID(sceneUUID);
            record->setElementUUID(elementUUID);
            record->setCharacterUUID(characterUUID);
            record->setNotes(notes);
            record->setStripDepartmentElementOwnerUUID(owner);
            record->setDepartmentUUID(elementDepartment);
            record->insertIntoDatabase(production_->database(), true);
            ++placed;
        }
    };
    // Ticked elements: a pair the character already has is passed over with all its scenes.
    for (int row : tickedElementRows()) {
        const QString elementUUID = elementsModel_->elementOfRow(row)->elementUUID;
        for (int departmentRow : departmentRows) {
            const QString departmentUUID = departments_.at(departmentRow)->departmentUUID();
            // This also settles an element ticked in two rows: the second turn finds the record
            // made by the first and goes on.
            if (production_->characterElementDepartmentExistsForCharacterUUIDForElementUUIDForDepartmentUUID(
                    characterUUID, elementUUID, departmentUUID))
                continue;
            giveToCharacter(elementUUID, departmentUUID);
            placeInScenes(elementUUID, departmentUUID, user ? user->departmentUUID() : QString());
        }
    }
    // New elements, one per title.
    const QStringList titles =
        tfElement->text().isEmpty() ? QStringList() : tfElement->text().split(QLatin1Char(','));
    for (const QString &title : titles) {
        if (title.trimmed().isEmpty())
            continue;
        auto element = std::make_shared<Element>();
        element->setProductionUUID(production_->productionUUID());
        element->setElementOwnerUUID(owner);
        element->setDepartmentUUID(stamp);
        element->setTitle(title.trimmed());
        element->setDescription(tfElementDescription->text());
        element->insertIntoDatabase(production_->database(), true);
        for (int departmentRow : departmentRows) {
            const QString departmentUUID = departments_.at(departmentRow)->departmentUUID();
            auto member = std::make_shared<ElementDepartment>();
            member->setProductionUUID(production_->productionUUID());
            member->setElementUUID(element->elementUUID());
            member->setDepartmentUUID(departmentUUID);
            member->insertIntoDatabase(production_->database(), true);
            // No check for an existing record is needed as it is for ticked elements, since the
            // element is new and each ticked department comes up once.
            giveToCharacter(element->elementUUID(), departmentUUID);
            placeInScenes(element->elementUUID(), departmentUUID, stamp);
        }
    }
    return placed;
}

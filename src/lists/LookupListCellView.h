#pragma once

#include "lists/LookupListDeclaration.h"

#include <QWidget>

class LookupListCellView;
class QLabel;
class QPushButton;

// Told by a row that its edit button was clicked (isoTypeCellWantsToEditISOType:,
// dayNightsDayNightCellWantsToEditDayNight:, characterTypesCharacterTypeWantsToEditCharacterType: ...).
class LookupListCellDelegate {
public:
    virtual ~LookupListCellDelegate() = default;
    virtual void cellWantsToEdit(LookupListCellView *cell) = 0;
};

// One row of a lookup list (ISOTypeCellView, CameraTypeCellView, IntExtsIntExtCellView ...): the title, and
// for camera bodies the line style and a colour well that stores the colour at once, for shot looks the zone.
class LookupListCellView : public QWidget {
    Q_OBJECT
public:
    LookupListCellView(const LookupListDeclaration &declaration, QWidget *parent = nullptr);

    // setIsoType:, setDayNight:, setCharacterType: ... (the production record) and setMasterISOType: ...
    void setRecord(const LookupRecord &record);
    void setMasterRecord(const LookupRecord &record);
    LookupRecord record() const { return record_; }
    LookupRecord masterRecord() const { return masterRecord_; }
    // The record the row shows, whichever list it is in.
    LookupRecord shownRecord() const { return masterRecord_ ? masterRecord_ : record_; }

    LookupListCellDelegate *delegate() const { return delegate_; }
    void setDelegate(LookupListCellDelegate *delegate) { delegate_ = delegate; }

    // edit:, editIntExtTitle:, editDayNightTitle:, editCharacterType:
    void edit();
    // changeColor: the colour well's action: the row's record takes the colour and is saved.
    void changeColor(const QColor &color);

    QLabel *tfTitle = nullptr;
    QLabel *lblStyle = nullptr;
    QPushButton *cwColor = nullptr;
    QLabel *tfZone = nullptr;
    QPushButton *cmdEdit = nullptr;

private:
    void show(const LookupRecord &record);
    void showColor(const QColor &color);

    const LookupListDeclaration &declaration_;
    LookupRecord record_;
    LookupRecord masterRecord_;
    LookupListCellDelegate *delegate_ = nullptr;
};

#pragma once
// What a worksheet holds besides its cells: hyperlinks, list objects (tables) and embedded controls, as the
// spreadsheet's Hyperlinks, ListObjects and OLEObjects collections show them.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

// A link on a cell. address is an outside target ("https://...", "mailto:...", a file); a place in the
// workbook is a subAddress ("明细账!A6", "'科目 余额'!A1") with an empty address.
struct Hyperlink {
    RangeAddress anchor;
    QString address;
    QString subAddress;
    QString screenTip;
    friend bool operator==(const Hyperlink&, const Hyperlink&) = default;
};

// A table of the sheet. Its range includes the header row (and the totals row when shown).
struct ListObject {
    QString name;
    RangeAddress range;
    bool showHeaders = true;
    bool showTotals = false;
    RangeAddress headerRow() const {
        return {range.firstRow, range.firstColumn, range.firstRow, range.lastColumn};
    }
    int dataRowCount() const { return range.rows() - (showHeaders ? 1 : 0) - (showTotals ? 1 : 0); }
    friend bool operator==(const ListObject&, const ListObject&) = default;
};

class SheetObjects {
  public:
    virtual ~SheetObjects() = default;
    SheetObjects(const SheetObjects&) = delete;
    SheetObjects& operator=(const SheetObjects&) = delete;

    // Adds a link on every cell of anchor, replacing the links those cells had, as the spreadsheet does.
    // A sub-address may begin with "#". Refuses a link with neither address nor sub-address.
    virtual void addHyperlink(const RangeAddress& anchor, const QString& address, const QString& subAddress,
                              const QString& screenTip = {}) = 0;
    // In sheet order (by rows).
    virtual std::vector<Hyperlink> hyperlinks() const = 0;
    // Removes the links on the cells of the range; their texts and formats stay.
    virtual void removeHyperlinks(const RangeAddress& within) = 0;

    virtual std::vector<ListObject> listObjects() const = 0;
    // The table that holds the cell; std::nullopt when none does.
    virtual std::optional<ListObject> listObjectAt(CellAddress cell) const = 0;
    // Gives the table a new range, as the spreadsheet's Resize does: the header row stays in its row, and
    // the new range must not overlap another table or a merged area. Columns added get their header cell's
    // text as their name (or "列N" when it is empty or taken).
    virtual void resizeListObject(const QString& name, const RangeAddress& range) = 0;

    // Embedded controls (text boxes, list boxes, buttons) by the names the spreadsheet gives them; names
    // compare without regard to letter case. Unknown names are refused.
    virtual QStringList controlNames() const = 0;
    virtual bool isControlVisible(const QString& name) const = 0;
    virtual void setControlVisible(const QString& name, bool visible) = 0;

  protected:
    SheetObjects() = default;
};

}  // namespace spreadsheet

#pragma once
// How a worksheet prints, as the spreadsheet's Page Setup dialog holds it: the print area and title rows,
// paper, orientation, scaling, margins, centring, header and footer, and the page breaks (the manual ones a
// user places and the automatic ones that follow from row heights, paper, margins and scaling).

#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

enum class PageOrientation { Portrait, Landscape };

// Paper sizes by the spreadsheet's own numbers (its xlPaper constants, also the file's paperSize).
namespace paper {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int B4 = 12;  // JIS B4, 257 x 364 mm
constexpr int B5 = 13;  // JIS B5, 182 x 257 mm
}  // namespace paper

// Margins in points (1/72 inch), as the spreadsheet's page setup takes them. The defaults are its "Normal"
// margins: 0.7 inch left and right, 0.75 inch top and bottom, 0.3 inch for the header and footer.
struct PageMargins {
    double left = 50.4;
    double right = 50.4;
    double top = 54;
    double bottom = 54;
    double header = 21.6;
    double footer = 21.6;
    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// Scaling to a number of pages: 0 in one direction leaves that direction free ("automatic"), so
// {1, 0} fits the columns on one page width and lets the rows run over as many pages as they need.
struct FitToPages {
    int wide = 1;
    int tall = 1;
    friend bool operator==(const FitToPages&, const FitToPages&) = default;
};

// The three parts of a header or footer, in the spreadsheet's codes ("第 &P 页，共 &N 页", "&D", "&&" for
// a literal "&").
struct HeaderFooterText {
    QString left;
    QString center;
    QString right;
    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
    friend bool operator==(const HeaderFooterText&, const HeaderFooterText&) = default;
};

// Everything of the page setup that is not a range or a page break. Read it, change what is needed and
// write it back whole.
struct PageLayout {
    PageOrientation orientation = PageOrientation::Portrait;
    // 0 stands for a sheet of the backend's own size that has no number; writing 0 back keeps that paper.
    int paperSize = paper::A4;
    // Percent, 10 to 400; in force only without fitToPages.
    int zoom = 100;
    // When set, the sheet is scaled to these pages and zoom is ignored.
    std::optional<FitToPages> fitToPages;
    PageMargins margins;
    bool centerHorizontally = false;
    bool centerVertically = false;
    HeaderFooterText header;
    HeaderFooterText footer;
    friend bool operator==(const PageLayout&, const PageLayout&) = default;
};

// Rows repeated at the top of every printed page ("$1:$5").
struct TitleRows {
    int first = 0;
    int last = 0;
    friend bool operator==(const TitleRows&, const TitleRows&) = default;
};

class SheetPageSetup {
  public:
    virtual ~SheetPageSetup() = default;
    SheetPageSetup(const SheetPageSetup&) = delete;
    SheetPageSetup& operator=(const SheetPageSetup&) = delete;

    // The print area, kept as the sheet-level name "Print_Area" so that it follows inserted and deleted
    // rows and columns. std::nullopt when the sheet prints its used range. Throws when the name holds
    // something other than one range of this sheet (several areas, #REF!).
    virtual std::optional<RangeAddress> printArea() const = 0;
    virtual void setPrintArea(const RangeAddress& area) = 0;
    virtual void clearPrintArea() = 0;

    // Title rows, kept in the sheet-level name "Print_Titles" (title columns there are left alone).
    virtual std::optional<TitleRows> titleRows() const = 0;
    virtual void setTitleRows(const TitleRows& rows) = 0;
    virtual void clearTitleRows() = 0;

    // A sheet that never had a page setup reads as the spreadsheet prints it: portrait, zoom 100, the
    // default margins, no header or footer (the paper of such a sheet reads as A4).
    virtual PageLayout layout() const = 0;
    // Refuses a zoom outside 10..400, fit-to-pages counts outside 0..32767, negative margins and an
    // unknown paper size.
    virtual void setLayout(const PageLayout& layout) = 0;

    // Manual page breaks before rows: each row listed begins a new page. Ascending.
    virtual std::vector<int> manualRowBreaks() const = 0;
    // A break before row 1 is refused (it would make an empty page); adding one that is there does nothing.
    virtual void addRowBreak(int row) = 0;
    // Removing a break that is not there does nothing.
    virtual void removeRowBreak(int row) = 0;
    virtual void clearRowBreaks() = 0;

    // The spreadsheet's horizontal page breaks: the first row of every page after the first, manual and
    // automatic, within the print area (the used range when there is none), ascending. Automatic breaks
    // follow from the row heights (hidden rows take no space), the paper and orientation, the top and
    // bottom margins, the scaling and the title rows.
    virtual std::vector<int> horizontalPageBreaks() = 0;

  protected:
    SheetPageSetup() = default;
};

// Throws SpreadsheetError, naming the sheet, for a layout that setLayout refuses.
void checkPageLayout(const PageLayout& layout, const QString& sheetName);

}  // namespace spreadsheet

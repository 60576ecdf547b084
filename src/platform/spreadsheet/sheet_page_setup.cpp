#include "platform/spreadsheet/sheet_page_setup.h"

#include <cmath>

#include "platform/spreadsheet/common/paper_sizes.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

void checkPageLayout(const PageLayout& layout, const QString& sheetName) {
    constexpr int kMaxFitPages = 32767;
    const auto refuse = [&](const QString& why) {
        throw SpreadsheetError(QStringLiteral("无法设置工作表“%1”的页面：%2").arg(sheetName, why));
    };
    if (layout.zoom < 10 || layout.zoom > 400)
        refuse(QStringLiteral("缩放比例 %1% 不在 10% 到 400% 之间。").arg(layout.zoom));
    if (layout.fitToPages) {
        const FitToPages fit = *layout.fitToPages;
        if (fit.wide < 0 || fit.wide > kMaxFitPages || fit.tall < 0 || fit.tall > kMaxFitPages)
            refuse(QStringLiteral("调整为 %1 页宽、%2 页高超出了允许的范围（0 到 32767）。")
                       .arg(fit.wide)
                       .arg(fit.tall));
    }
    const PageMargins& m = layout.margins;
    for (const double margin : {m.left, m.right, m.top, m.bottom, m.header, m.footer})
        if (!std::isfinite(margin) || margin < 0)
            refuse(QStringLiteral("页边距不能为负数。"));
    if (layout.paperSize == 0)
        return;
    const std::optional<PaperDimensions> paper = paperDimensions(layout.paperSize);
    if (!paper)
        refuse(QStringLiteral("不认识的纸张大小编号 %1。").arg(layout.paperSize));
    const bool landscape = layout.orientation == PageOrientation::Landscape;
    const double width = landscape ? paper->height : paper->width;
    const double height = landscape ? paper->width : paper->height;
    if (m.left + m.right >= width || m.top + m.bottom >= height)
        refuse(QStringLiteral("页边距超出了纸张的大小。"));
}

}  // namespace spreadsheet

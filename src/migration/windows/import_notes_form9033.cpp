/*
 * Shows a fixed page of notes: the constructor walks a table once, makes one label from each row
 * and then sizes the window, with no state or behaviour after that.
 */
#include "migration/windows/import_notes_form9033.h"

#include <QLabel>

#include "platform/ui/units.h"

namespace migration {

Form9033::Form9033(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form9033"));
    setWindowTitle(QStringLiteral("导入说明："));
    struct Line {
        const char* name;
        int top;
        bool heading;
        const char16_t* text;
    };
    // The rows stand in reading order, not in order of label number. Each top is 480 twips below
    // the one before, from 360 to 8520, so a line put in between means moving the tops after it
    // and raising the window height set at the end.
    static constexpr Line Lines[] = {
        {"Label1", 360, true, u"一、功能说明及使用场景：  "},
        {"Label14", 840, false, u"1、根据被审计公司提供的序时账和余额表，可以导入到本软件自由查"},
        {"Label16", 1320, false, u"   看各明细账和报表，打印任意凭证和明细账报表。"},
        {"Label17", 1800, false, u"2、解决其他财务软件，离开公司后不便查看的问题。"},
        {"Label18", 2280, false, u"3、其他软件改用本软件后，原其他软件录入的数据不需要重复录入。"},
        {"Label19", 2760, false, u"4、需要在其他账套数据基础上快速大量修改数据时。"},
        {"Label20", 3240, false, u"   需要准备的资料："},
        {"Label21", 3720, false, u"1、从其他财务软件导出的包含一级至末级所有级次的科目余额表。"},
        {"Label22", 4200, false, u"2、从其他财务软件导出的序时账（或称为凭证序时簿等不同名称）。"},
        {"Label2", 4680, true, u"二、功能限制及注意事项 "},
        {"Label23", 5160, false,
         u"1、余额表和序时账请删除标题行上部所有行及表格左侧无内容列，数据不需要任何手动加工。"},
        {"Label24", 5640, false,
         u"2、开始后软件会自动从余额表中提取科目代码、科目名称、期初余额信息到科目设置表。"},
        {"Label25", 6120, false, u"3、开始后软件会自动从序时账中提取所有凭证信息到凭证表。"},
        {"Label26", 6600, false,
         u"4、余额表和序时账中各列顺序不需要手动操作，软件可以自动识别列标题和列内容。"},
        {"Label27", 7080, false, u"5、余额表的标题行可以是一行或两行，都能自动识别，标题行以上行请删除。"},
        {"Label28", 7560, false, u"6、目前尚不能导入辅助核算有关信息，如有需要用户手动整理。"},
        {"Label29", 8040, false, u"7、对源数据科目级次设置要求：一级科目四位，二至六级均为二位，"},
        {"Label30", 8520, false,
         u"   源数据科目级次非 4-2-2-2-2-2 设置的，暂不能正确处理，需要用户自行整理。"},
    };
    for (const Line& line : Lines) {
        // The window is the parent and deletes the labels, so no pointer is kept.
        auto* label = new QLabel(QString::fromUtf16(line.text), this);
        label->setObjectName(QLatin1String(line.name));
        label->move(ui::twips(line.heading ? 600 : 960, line.top));
        // No layout manages these labels, so each takes its size from its own text here.
        label->adjustSize();
    }
    resize(ui::twipsSize(9180, 9585));
}

}  // namespace migration

#include "guides/windows/quick_entry_guide_form9901.h"

#include <QCloseEvent>

namespace guides {
namespace {

constexpr std::int64_t kQuickEntryRed = 0x0000FF;  // RGB(255,0,0)

}  // namespace

Form9901::Form9901(GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9901"), parent), links_(std::move(links)) {
    setWindowTitle(
        QStringLiteral("  凭证录入快速指引              "
                       "以下提示，可以使用用户在凭证表录入编辑凭证时更加快捷和高效。"));
    setClientTwips(15135, 6225);

    struct Row {
        QLabel** label;
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {&Label7, "Label7",
         "1、 输入日期可以使用简化输入方法： （1） "
         "只输入日期中的天数回车:一位或两数字（不带\"-\")（系统自动识别为上行年度+上行月份+本行日）"},
        {&Label8, "Label8",
         "   （2）只输入三位或四位数字回车，系统自动按:上行年度 + 输入的前一或两位月份 + "
         "最后两位日期（日期位不是两位的输0补齐），自动识别。  "},
        {&Label9, "Label9",
         "   【如在第一列输入5回车，如上行凭证日期为2016年9月，则自动识别为2016-9-5 】  "
         "【如输入1021回车，如上行凭证为16年则自动识别为2016-10-21 】"},
        {&Label4, "Label4",
         "2、（1）录入科目代码时可以使用本关联软件提供的选择界面中的预选科目双击录入，也可以使用excel数据文件"
         "自带的实时录入提示功能（自动显示）。"},
        {&Label13, "Label13",
         "   "
         "（2）使用excel数据文件自带的实时录入提示功能时，使用向下方向键进入备选列表区域（再使用上下方向键选"
         "中），回车确认并关闭备选列表。"},
        {&Label14, "Label14",
         "   （3）实时录入提示不只接受科目代码：在科目代码单元格中输入科目名称中的任意文字，"
         "会列出名称中含有这些文字的所有科目，"},
        {&Label15, "Label15",
         "   如输入“华联”即可找到科目“应付账款-华联商贸有限公司”，选中后回车，自动转换为该科目的代码。"},
        {&Label2, "Label2",
         "3、凭证表禁止插入删除列，不用的列可以手动隐藏，可以根据需要在标题行下方需要的位置插入行。"},
        {&Label3, "Label3",
         "4、不在表格区域之外录入任何数据，此表为凭证数据库表，后续生成的任何明细账、报表数据均来自此表，请保"
         "证非表格区域无数据。"},
    };
    int top = 300;
    int index = 0;
    for (const Row& row : rows) {
        *row.label =
            addLabel(QString::fromLatin1(row.name), QString::fromUtf8(row.text), 360, top, 14415, 560);
        // The first seven tips are the ones that save the most typing.
        if (index < 7)
            setTextColour(**row.label, kQuickEntryRed);
        top += 640;
        ++index;
    }
}

void Form9901::Form_Load() {
    centreOnScreen();
}

void Form9901::Form_Unload() {
    follow(links_.showMainPanel);
}

void Form9901::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Form_Unload();
}

}  // namespace guides

/*
 * Generates a VBA project from source texts held here and hooks it into the package of an embedded
 * workbook. Excel finds the macros only when several things agree: the binary part, its content
 * type, the workbook's relationship to it and the workbook's code name. addWorkbookMacros sets all
 * of them, and calling it again replaces the project instead of adding a second one.
 */
#include "templates/generator/workbook_macros.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/vba/vba_project_builder.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace templates::generator {
namespace {

using embedded::vba::ComponentKind;

constexpr std::string_view kVbaProjectPart = "xl/vbaProject.bin";
constexpr std::string_view kVbaRelationship =
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
constexpr std::string_view kVbaContentType = "application/vnd.ms-office.vbaProject";

// Workbook_Open fires only from the workbook's own document module. Resume Next lets a workbook
// without the voucher sheet open on its current sheet without an error message.
const QString kWorkbookEvents = QStringLiteral(
    "Option Explicit\r\n"
    "\r\n"
    "' 宏已运行：离开首页，转到凭证表。\r\n"
    "Private Sub Workbook_Open()\r\n"
    "    On Error Resume Next\r\n"
    "    ThisWorkbook.Worksheets(\"凭证表\").Activate\r\n"
    "End Sub\r\n");

// These have to be public procedures in a standard module to be run by name. fensexiufu finds the
// last row from column A and reads the marker in column 21 from row 3 on, so it depends on the
// layout of the voucher sheet.
const QString kProgramMacros = QStringLiteral(
    "Option Explicit\r\n"
    "\r\n"
    "' 财务软件把工作簿的升级交给本宏。\r\n"
    "Public Sub shengji()\r\n"
    "    MsgBox \"请使用澜禾财务软件设置中心的“数据文件升级”完成升级。\", vbInformation, \"澜禾财务软件\"\r\n"
    "End Sub\r\n"
    "\r\n"
    "' 凭证表分色：格式标识为 -1 的凭证行浅灰，其余无填充，相邻凭证因此颜色交替。\r\n"
    "Public Sub fensexiufu()\r\n"
    "    Dim sheet As Worksheet, lastRow As Long, row As Long\r\n"
    "    On Error Resume Next\r\n"
    "    Set sheet = ThisWorkbook.Worksheets(\"凭证表\")\r\n"
    "    lastRow = sheet.Cells(sheet.Rows.Count, 1).End(xlUp).Row\r\n"
    "    For row = 3 To lastRow\r\n"
    "        With sheet.Range(sheet.Cells(row, 1), sheet.Cells(row, 21)).Interior\r\n"
    "            If sheet.Cells(row, 21).Value = -1 Then\r\n"
    "                .Color = RGB(242, 242, 242)\r\n"
    "            Else\r\n"
    "                .Pattern = xlNone\r\n"
    "            End If\r\n"
    "        End With\r\n"
    "    Next row\r\n"
    "End Sub\r\n"
    "\r\n"
    "' 更多选项都在财务软件的设置标签中。\r\n"
    "Public Sub gengduoxuanxiang()\r\n"
    "    MsgBox \"更多选项请在澜禾财务软件主界面的“设置”标签中调整。\", vbInformation, \"澜禾财务软件\"\r\n"
    "End Sub\r\n");

// The document module's name must equal the code name that addWorkbookMacros sets on the workbook.
std::string projectBytes() {
    embedded::vba::NewVbaProject project;
    project.modules = {
        {QStringLiteral("ThisWorkbook"), ComponentKind::Document, kWorkbookEvents,
         embedded::vba::kWorkbookDocumentClass},
        {QStringLiteral("LanheMacros"), ComponentKind::Standard, kProgramMacros, QString()},
    };
    QString error;
    std::optional<std::string> bytes = embedded::vba::buildVbaProject(project, &error);
    if (!bytes)
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：无法生成账套工作簿的宏：%1").arg(error));
    return std::move(*bytes);
}

}  // namespace

void addWorkbookMacros(spreadsheet::Workbook& workbook) {
    // The pointer form of the cast gives null for another backend, which becomes a readable error
    // instead of std::bad_cast.
    auto* embeddedWorkbook = dynamic_cast<embedded::EmbeddedWorkbook*>(&workbook);
    if (!embeddedWorkbook)
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：只有内置电子表格能够写入账套工作簿的宏。"));
    embedded::model::Workbook& model = embeddedWorkbook->model();
    const std::string part(kVbaProjectPart);
    // The project is built before the map entry is made, so if building throws, the workbook is
    // still unchanged. An earlier project under this name is overwritten.
    model.carriedParts()[part] = projectBytes();
    model.packageInfo().partContentTypes[part] = std::string(kVbaContentType);
    auto& links = model.packageInfo().relationships;
    // An older link to a macro project goes first, so that exactly one remains.
    std::erase_if(links, [](const auto& link) { return link.type == kVbaRelationship; });
    // Counting the links gives only a first guess, since ids may have gaps: with rId1 and rId3
    // present it starts at 3, finds that taken and settles on rId4.
    int number = static_cast<int>(links.size()) + 1;
    const auto taken = [&links](const std::string& id) {
        return std::any_of(links.begin(), links.end(), [&id](const auto& link) { return link.id == id; });
    };
    while (taken("rId" + std::to_string(number)))
        ++number;
    // The target is relative to the xl folder, where the part was stored above.
    links.push_back({"rId" + std::to_string(number), std::string(kVbaRelationship), "vbaProject.bin", false});
    // The workbook's code name ties the ThisWorkbook module to the workbook's events.
    auto& elements = model.packageInfo().elements;
    const auto properties = std::find_if(elements.begin(), elements.end(),
                                         [](const auto& element) { return element.name == "workbookPr"; });
    // An existing workbookPr keeps its other attributes; only codeName is set or replaced.
    if (properties == elements.end())
        elements.push_back({"workbookPr", "<workbookPr codeName=\"ThisWorkbook\"/>"});
    else
        properties->xml =
            embedded::ooxml::withAttributeSet(properties->xml, nullptr, "codeName", "ThisWorkbook");
    // The edits above went straight into the model, so the workbook has to be told that it
    // changed.
    embeddedWorkbook->markChanged();
}

}  // namespace templates::generator

#pragma once
// Builds a new macro project from modules given as names and code: the template generator and the tests
// make their .xlsm macro projects with it.

#include "platform/spreadsheet/embedded/vba/component_kind.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace embedded::vba {

// Base classes of the document modules of a workbook.
inline const QString kWorkbookDocumentClass = QStringLiteral("{00020819-0000-0000-C000-000000000046}");
inline const QString kWorksheetDocumentClass = QStringLiteral("{00020820-0000-0000-C000-000000000046}");

struct NewVbaModule {
    QString name;
    ComponentKind kind = ComponentKind::Standard;
    QString code;           // the lines as the editor shows them, without attribute lines
    QString documentClass;  // for documents: kWorkbookDocumentClass or kWorksheetDocumentClass
};

struct NewVbaProject {
    QString name = QStringLiteral("VBAProject");
    std::uint16_t codePage = 936;
    QString projectId = QStringLiteral("{5B3C0E51-8A0F-4C1B-9E2D-6F7A1B2C3D4E}");
    std::vector<NewVbaModule> modules;
};

// The bytes of vbaProject.bin; nullopt with a reason in *error when a name or the code cannot be written in
// the code page, or a module is a form, which needs designer data this builder does not make.
std::optional<std::string> buildVbaProject(const NewVbaProject& project, QString* error = nullptr);

}  // namespace embedded::vba

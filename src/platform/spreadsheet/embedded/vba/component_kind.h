#pragma once

namespace embedded::vba {

// What a component of a macro project is, as the code editor's project tree groups them.
enum class ComponentKind {
    Standard,  // a standard module ("Module1")
    Class,     // a class module
    Document,  // the module behind the workbook or a sheet ("ThisWorkbook", "Sheet1")
    Designer,  // a user form and its code
};

}  // namespace embedded::vba

#pragma once
// The fixed names of the package: namespaces, relationship types and content types of the parts this
// folder reads and writes.

#include <string_view>

namespace embedded::ooxml::names {

inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

// Relationship types end the same way in the transitional and strict forms; these are the transitional ones
// this folder writes, the reader compares by their last path segment.
inline constexpr std::string_view kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kWorksheetRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kSharedStringsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::string_view kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kVbaProjectRelationship =
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject";

inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kXmlContentType = "application/xml";
inline constexpr std::string_view kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kMacroWorkbookContentType =
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
inline constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr std::string_view kVbaProjectContentType = "application/vnd.ms-office.vbaProject";
inline constexpr std::string_view kPrinterSettingsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings";

// "…/relationships/worksheet" -> true for "worksheet".
inline bool relationshipIs(std::string_view type, std::string_view lastSegment) {
    return type.size() > lastSegment.size() && type.ends_with(lastSegment) &&
           type[type.size() - lastSegment.size() - 1] == '/';
}

}  // namespace embedded::ooxml::names

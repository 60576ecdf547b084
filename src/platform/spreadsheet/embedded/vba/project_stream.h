#pragma once
// The PROJECT stream: text lines in the project's code page that name each module's kind ("Module=",
// "Class=", "BaseClass=", "Document=") and hold the project's obfuscated protection settings.

#include "platform/spreadsheet/embedded/vba/component_kind.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::vba {

// Module name (code-page bytes) to kind, for the modules the stream lists.
std::map<std::string, ComponentKind> componentKindsOf(std::string_view projectStream);

struct ProjectStreamModule {
    std::string name;  // code-page bytes
    ComponentKind kind = ComponentKind::Standard;
};

// The stream of an unprotected, visible project.
std::string composeProjectStream(std::string_view projectId, std::string_view projectName,
                                 const std::vector<ProjectStreamModule>& modules);

// The hex text of data obfuscated with the project's id, as the stream stores protection settings.
std::string obfuscateProjectData(std::string_view projectId, std::string_view data, std::uint8_t seed);

}  // namespace embedded::vba

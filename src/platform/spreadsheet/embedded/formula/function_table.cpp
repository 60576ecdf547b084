#include "platform/spreadsheet/embedded/formula/functions.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace embedded::formula {
namespace {

struct FunctionTable {
    std::vector<FunctionInfo> functions;
    std::unordered_map<std::string_view, int> indexByName;

    FunctionTable() {
        for (const auto group : {mathFunctions(), logicalFunctions(), textFunctions(), dateFunctions()}) {
            for (const FunctionInfo& function : group) {
                indexByName.emplace(function.name, static_cast<int>(functions.size()));
                functions.push_back(function);
            }
        }
    }
};

const FunctionTable& table() {
    static const FunctionTable instance;
    return instance;
}

}  // namespace

int findFunction(std::string_view upperCaseName) {
    const auto& byName = table().indexByName;
    const auto found = byName.find(upperCaseName);
    return found == byName.end() ? -1 : found->second;
}

const FunctionInfo& functionAt(int index) {
    return table().functions.at(static_cast<std::size_t>(index));
}

}  // namespace embedded::formula

#include "backends.h"

#include "platform/spreadsheet/embedded/embedded_application.h"

namespace contract {

const std::vector<Backend>& backends() {
    static const std::vector<Backend> all = {
        {"Embedded", [] { return std::make_unique<embedded::EmbeddedApplication>(); }},
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(Backends, SpreadsheetContract, ::testing::ValuesIn(backends()),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace contract

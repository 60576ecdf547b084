// The interface's contract suite against the LibreOffice backend: the cases are the contract folder's own,
// compiled into this program with this list of backends.

#include "backends.h"
#include "test_office.h"

namespace contract {

const std::vector<Backend>& backends() {
    static const std::vector<Backend> all = {
        {"LibreOffice",
         []() -> std::unique_ptr<spreadsheet::Application> {
             return libreoffice::testing::attachToTestOffice();
         }},
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(Backends, SpreadsheetContract, ::testing::ValuesIn(backends()),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace contract

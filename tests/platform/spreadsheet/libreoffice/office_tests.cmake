# The tests that need a running office: the backend's own, and the contract suite of the interface compiled
# once more with the LibreOffice backend as its only backend. A CTest fixture starts one headless office for
# them (scripts/with-headless-office --start) and stops it by its process id when they are done; the pipe
# name is unique to the build folder, so two build folders' test runs never meet in one office. A test that
# finds the fixture office gone starts it again (test_office.cpp), so one crash fails at most one test.

string(MD5 _folder_hash "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${_folder_hash}" 0 10 _folder_hash)
set(LANHE_TEST_OFFICE_PIPE "lanhe_test_${_folder_hash}")
set(_state "${CMAKE_CURRENT_BINARY_DIR}/office")
set(_script "${PROJECT_SOURCE_DIR}/scripts/with-headless-office")

add_test(NAME libreoffice_start_office COMMAND "${_script}" --start "${_state}" "${LANHE_TEST_OFFICE_PIPE}")
add_test(NAME libreoffice_stop_office COMMAND "${_script}" --stop "${_state}")
set_tests_properties(libreoffice_start_office PROPERTIES FIXTURES_SETUP lanhe_office RESOURCE_LOCK lanhe_office)
set_tests_properties(libreoffice_stop_office PROPERTIES FIXTURES_CLEANUP lanhe_office RESOURCE_LOCK lanhe_office)

add_library(lanhe_libreoffice_testing STATIC test_office.cpp test_office.h)
target_include_directories(lanhe_libreoffice_testing PUBLIC "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(lanhe_libreoffice_testing PUBLIC lanhe_libreoffice GTest::gtest)
target_compile_definitions(lanhe_libreoffice_testing PRIVATE LANHE_TEST_OFFICE_PIPE="${LANHE_TEST_OFFICE_PIPE}"
                                                          LANHE_TEST_OFFICE_STATE="${_state}" LANHE_TEST_OFFICE_SCRIPT="${_script}")

# lanhe_office_test(<target> [FILTER <gtest filter>] <sources>...): a test program whose cases run one at a time
# in the shared office.
function(lanhe_office_test target)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  set(_filter)
  if(ARG_FILTER)
    set(_filter TEST_FILTER "${ARG_FILTER}")
  endif()
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE lanhe_libreoffice_testing lanhe_test_main_qt GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "libreoffice." ${_filter}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED lanhe_office RESOURCE_LOCK lanhe_office)
endfunction()

file(GLOB _own_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
lanhe_office_test(libreoffice_backend_test ${_own_tests})
# The equivalence of the backends is checked on what the balance computations read and compute, and on the
# report, balance-sheet and ledger sheets written into the sample account set; re-initialisation and the
# voucher print sheet are run on the sample as the office opens it.
target_link_libraries(libreoffice_backend_test PRIVATE lanhe_balances lanhe_ledgers lanhe_statements lanhe_accountset
                                                      lanhe_vouchers lanhe_embedded lanhe_template_generator)

set(_contract "${CMAKE_CURRENT_SOURCE_DIR}/../contract")
file(GLOB _contract_sources CONFIGURE_DEPENDS "${_contract}/*.cpp" "${_contract}/*.h")
list(FILTER _contract_sources EXCLUDE REGEX "/backends\\.cpp$")
# Cases that check what the office cannot do, left out here; office_differences_test.cpp holds what the
# office does instead:
# - "very hidden" sheets: the office has only hidden ones (Saved..., Visibility...), and it does not keep
#   "precision as displayed" in .xlsx files (Saved...);
# - a formula reads back as the office prints it, "=SUM(账页!A1:A5)", not with the quotes it was typed with;
# - the office's interfaces do not read row outline levels;
# - a workbook the office opens in the background (hidden, as the tests open them) does not take the active
#   sheet and selection its file keeps.
set(_office_cannot "-*SavedWorkbookOpensWithItsContent*:*VisibilityKeepsOneVisibleSheet*")
string(APPEND _office_cannot ":*InsertedRowsShiftFormulasOnEverySheet*:*RowOutlineNestsToSevenLevels*")
string(APPEND _office_cannot ":*ActiveSheetAndSelectionSurviveSaving*")
lanhe_office_test(libreoffice_contract_test FILTER "${_office_cannot}" ${_contract_sources} contract_backends.cpp)
target_include_directories(libreoffice_contract_test PRIVATE "${_contract}")

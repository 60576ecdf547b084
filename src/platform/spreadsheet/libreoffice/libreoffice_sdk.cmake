# Finds the LibreOffice SDK and makes lanhe_uno: the UNO runtime libraries with the C++ headers of the
# office's types, which cppumaker generates into the build tree (they are not shipped, only the type
# libraries are). Sets LANHE_WITH_LIBREOFFICE to OFF when the SDK or the office is missing.

set(LANHE_LIBREOFFICE_DIR "/usr/lib/libreoffice" CACHE PATH "Folder of the installed LibreOffice")
set(_program "${LANHE_LIBREOFFICE_DIR}/program")
set(_sdk "${LANHE_LIBREOFFICE_DIR}/sdk")
find_program(LANHE_CPPUMAKER cppumaker PATHS "${_sdk}/bin" NO_DEFAULT_PATH)
find_path(LANHE_UNO_INCLUDE_DIR sal/config.h PATHS "${_sdk}/include" /usr/include/libreoffice NO_DEFAULT_PATH)

set(_found OFF)
if(LANHE_CPPUMAKER AND LANHE_UNO_INCLUDE_DIR AND EXISTS "${_program}/types.rdb"
   AND EXISTS "${_program}/types/offapi.rdb" AND EXISTS "${_program}/libuno_cppu.so.3")
  set(_found ON)
endif()
option(LANHE_WITH_LIBREOFFICE "Build the LibreOffice spreadsheet backend (needs libreoffice-dev)" ${_found})
if(LANHE_WITH_LIBREOFFICE AND NOT _found)
  message(WARNING "LibreOffice SDK not found (install libreoffice-dev): the LibreOffice backend is not built")
  set(LANHE_WITH_LIBREOFFICE OFF)
endif()
if(NOT LANHE_WITH_LIBREOFFICE)
  return()
endif()

# cppumaker wants an absolute output folder; the stamp makes the headers regenerate when the office changes.
set(_generated "${CMAKE_CURRENT_BINARY_DIR}/uno_headers")
set(_stamp "${_generated}/.generated")
add_custom_command(
  OUTPUT "${_stamp}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_generated}"
  COMMAND "${LANHE_CPPUMAKER}" -Gc "-O${_generated}" "${_program}/types.rdb" "${_program}/types/offapi.rdb"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
  DEPENDS "${_program}/types.rdb" "${_program}/types/offapi.rdb"
  COMMENT "Generating the UNO type headers with cppumaker"
  VERBATIM)
add_custom_target(lanhe_uno_headers DEPENDS "${_stamp}")

add_library(lanhe_uno INTERFACE)
add_dependencies(lanhe_uno lanhe_uno_headers)
# SYSTEM: warnings in the SDK's and the generated headers are not ours to fix.
target_include_directories(lanhe_uno SYSTEM INTERFACE "${LANHE_UNO_INCLUDE_DIR}" "${_generated}")
target_compile_definitions(lanhe_uno INTERFACE LINUX UNX CPPU_ENV=gcc3 LANHE_WITH_LIBREOFFICE=1)
target_link_libraries(lanhe_uno INTERFACE
  "${_program}/libuno_cppu.so.3" "${_program}/libuno_cppuhelpergcc3.so.3" "${_program}/libuno_sal.so.3"
  "${_program}/libuno_salhelpergcc3.so.3")
# The UNO libraries are found where the office keeps them, at run time too.
target_link_options(lanhe_uno INTERFACE "-Wl,-rpath,${_program}")
target_compile_definitions(lanhe_uno INTERFACE LANHE_LIBREOFFICE_PROGRAM_DIR="${_program}")
# Calls into the office go through proxies whose virtual tables the UNO bridge makes at run time, without the
# type information UBSan's vptr check reads: that one check is off where UNO is used.
if(LANHE_SANITIZE)
  target_compile_options(lanhe_uno INTERFACE -fno-sanitize=vptr)
endif()

# Helpers that keep each folder's CMakeLists.txt to a line or two, so that adding a folder or a file never
# touches a shared list.

# Adds every direct child folder of the current source folder that has a CMakeLists.txt.
function(lanhe_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# lanhe_library(<target> [DEPS <targets>...]): a static library of the .cpp/.h files of the current folder
# (not its child folders). Includes are written from src/: #include "platform/os/download.h".
function(lanhe_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# lanhe_test(<target> [QT] [DEPS <targets>...]): one test program of every *_test.cpp (and helper .cpp/.h)
# of the current folder, registered with CTest. QT gives it a main that creates a QApplication.
function(lanhe_test target)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  if(ARG_QT)
    target_link_libraries(${target} PRIVATE lanhe_test_main_qt)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Sources added to the target after this call are scanned too.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL lanhe_test_define_folders [[${target}]])")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Gives the test's files LANHE_SOURCE_DIR and LANHE_BINARY_DIR, each only to the files that name it (to every
# file of the test where a header names it), so that the other files compile the same in every checkout of
# the project and a compiler cache can share them.
function(lanhe_test_define_folders target)
  get_target_property(sources ${target} SOURCES)
  foreach(name IN ITEMS SOURCE BINARY)
    set(definition "LANHE_${name}_DIR=\"${PROJECT_${name}_DIR}\"")
    set(naming "")
    set(in_header FALSE)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      file(READ "${path}" text)
      string(FIND "${text}" "LANHE_${name}_DIR" found)
      if(NOT found EQUAL -1)
        list(APPEND naming "${path}")
        if(path MATCHES "\\.h$")
          set(in_header TRUE)
        endif()
      endif()
    endforeach()
    if(in_header)
      target_compile_definitions(${target} PRIVATE "${definition}")
    elseif(naming)
      set_property(SOURCE ${naming} APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
    endif()
  endforeach()
endfunction()

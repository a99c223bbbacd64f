# The program's own code is compiled without Qt's keyword macros and without implicit conversions
# between QString and 8-bit text, so every encoding at a boundary is spelt out.
set(OKREVIA_QT_SCISLE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
function(okrevia_scisle target)
  target_compile_definitions(${target} PRIVATE ${OKREVIA_QT_SCISLE})
endfunction()

# okrevia_library(NAME <lib> DEPS <libs...> [PRIVATE_DEPS <libs...>])
# A subsystem library: every .cpp/.h/.qrc in its folder (and in subfolders without a CMakeLists.txt
# of their own) is part of it.
# DEPS are what its headers need (passed on to its users); PRIVATE_DEPS only its sources.
function(okrevia_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # A subfolder with a CMakeLists.txt of its own is another library (a module's windows, say):
  # its files are not compiled into this one.
  file(GLOB_RECURSE _wlasne CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_cm ${_wlasne})
    get_filename_component(_pod ${_cm} DIRECTORY)
    list(FILTER _src EXCLUDE REGEX "^${_pod}/")
  endforeach()
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  okrevia_scisle(${name})
endfunction()

# okrevia_tests(DEPS <libs...>)
# One test executable per tests/<subsystem>/test_*.cpp, so a broken file stops only itself.
function(okrevia_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(_sub ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    set(_exe ${_sub}_${_n})
    add_executable(${_exe} ${_t})
    target_link_libraries(${_exe} PRIVATE ${ARG_DEPS} okrevia_testsupport okrevia_testmain GTest::gtest GTest::gmock Qt6::Test)
    target_compile_definitions(${_exe} PRIVATE OKREVIA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                              OKREVIA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                              OKREVIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${_exe} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${_sub})
  endforeach()
endfunction()

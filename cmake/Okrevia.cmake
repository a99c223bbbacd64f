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

# okrevia_zapisz_zaleznosci(<file>)
# Writes, for every library of the program (targets okrevia_*), its folder, its sources and the
# program libraries it declares (LINK_LIBRARIES: what its own sources may use; INTERFACE_LINK_LIBRARIES:
# what it passes on to its users). tests/warstwy checks every #include of src/ against it.
function(_okrevia_cele_folderu dir out)
  get_property(_cele DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_pod DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_p ${_pod})
    _okrevia_cele_folderu(${_p} _dalsze)
    list(APPEND _cele ${_dalsze})
  endforeach()
  set(${out} ${_cele} PARENT_SCOPE)
endfunction()

function(_okrevia_nasze_biblioteki wejscie out)
  set(_wynik)
  foreach(_l ${wejscie})
    # A private dependency of a static library shows in its interface as $<LINK_ONLY:...>: linked,
    # not passed on to the users' sources.
    if(_l MATCHES "LINK_ONLY")
      continue()
    endif()
    string(REGEX MATCHALL "okrevia_[a-z0-9_]+" _nazwy "${_l}")
    list(APPEND _wynik ${_nazwy})
  endforeach()
  list(REMOVE_DUPLICATES _wynik)
  list(JOIN _wynik "," _tekst)
  set(${out} "${_tekst}" PARENT_SCOPE)
endfunction()

function(okrevia_zapisz_zaleznosci plik)
  _okrevia_cele_folderu(${CMAKE_SOURCE_DIR} _cele)
  set(_tresc "")
  foreach(_c ${_cele})
    if(NOT _c MATCHES "^okrevia_")
      continue()
    endif()
    get_target_property(_typ ${_c} TYPE)
    if(NOT _typ MATCHES "LIBRARY$")
      continue()
    endif()
    get_target_property(_folder ${_c} SOURCE_DIR)
    if(NOT _folder MATCHES "^${CMAKE_SOURCE_DIR}/src/")
      continue()
    endif()
    get_target_property(_zrodla ${_c} SOURCES)
    set(_pliki)
    foreach(_z ${_zrodla})
      if(NOT IS_ABSOLUTE "${_z}")
        set(_z "${_folder}/${_z}")
      endif()
      if(_z MATCHES "^${CMAKE_SOURCE_DIR}/src/(.+\\.(h|cpp))$")
        list(APPEND _pliki "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    get_target_property(_wlasne ${_c} LINK_LIBRARIES)
    if(NOT _wlasne)
      set(_wlasne "")
    endif()
    # A module opened at run time (libokrevia_siec.so) is declared with add_dependencies: its
    # users include its interface header.
    get_target_property(_dodane ${_c} MANUALLY_ADDED_DEPENDENCIES)
    if(_dodane)
      list(APPEND _wlasne ${_dodane})
    endif()
    get_target_property(_dalej ${_c} INTERFACE_LINK_LIBRARIES)
    if(NOT _dalej)
      set(_dalej "")
    endif()
    _okrevia_nasze_biblioteki("${_wlasne}" _w)
    _okrevia_nasze_biblioteki("${_dalej}" _d)
    list(JOIN _pliki "," _p)
    string(APPEND _tresc "${_c}\t${_w}\t${_d}\t${_p}\n")
  endforeach()
  file(WRITE ${plik}.tmp "${_tresc}")
  configure_file(${plik}.tmp ${plik} COPYONLY)
endfunction()

# okrevia_nazwy_programu(<target> PRODUKT <name> OPIS <description> OKNA tak|nie)
# The program's own names, in its section "qor_wersja" beside the library's block (the maker and
# the version): what the installer, the uninstaller and the About window show for this program
# file. OKNA nie marks a command-line tool: it gets no desktop or menu entry.
function(okrevia_nazwy_programu target)
  cmake_parse_arguments(ARG "" "PRODUKT;OPIS;OKNA" "" ${ARGN})
  set(_plik ${CMAKE_CURRENT_BINARY_DIR}/nazwy_programu_${target}.cpp)
  file(CONFIGURE OUTPUT ${_plik} CONTENT
"// Generated by okrevia_nazwy_programu (cmake/Okrevia.cmake).
#define QOR_PARA(k, v) k \"\\0\" v \"\\0\"
extern \"C\" {
__attribute__((section(\"qor_wersja\"), used)) extern const char qor_nazwy_programu[] =
    \"QORPROGRAM1\\0\" QOR_PARA(\"ProductName\", \"@ARG_PRODUKT@\") QOR_PARA(\"FileDescription\", \"@ARG_OPIS@\")
        QOR_PARA(\"Okna\", \"@ARG_OKNA@\") \"\\0\";
extern const unsigned qor_dlugosc_nazw_programu = sizeof qor_nazwy_programu;
}
" @ONLY)
  target_sources(${target} PRIVATE ${_plik})
endfunction()

# Writes the header with the program's names and version (run at every build, so the version
# follows the commit; the header is rewritten only when its text changes).
#
# The version encodes the release date the way the framework reads it: year − 1800 (226 for
# 2026), month, day, then the build number. The date is the commit's, so a build of one
# commit always carries the same version; outside a git checkout SOURCE_DATE_EPOCH (or today).
# Input: ZRODLO (the source folder), SZABLON, WYJSCIE, PRODUKT, FIRMA, OPIS, NUMER (build number).
set(_data "")
find_program(_git git)
if(_git)
  execute_process(COMMAND ${_git} -C ${ZRODLO} log -1 --format=%cd --date=format:%Y-%m-%d
                  OUTPUT_VARIABLE _data OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    set(_data "")
  endif()
endif()
if(NOT _data MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  string(TIMESTAMP _data "%Y-%m-%d" UTC)
endif()
string(SUBSTRING ${_data} 0 4 _rok)
string(SUBSTRING ${_data} 5 2 _miesiac)
string(SUBSTRING ${_data} 8 2 _dzien)
math(EXPR _kodRoku "${_rok} - 1800")
string(REGEX REPLACE "^0" "" _m "${_miesiac}")
string(REGEX REPLACE "^0" "" _d "${_dzien}")
set(OKREVIA_PRODUKT "${PRODUKT}")
set(OKREVIA_FIRMA "${FIRMA}")
set(OKREVIA_OPIS "${OPIS}")
set(OKREVIA_WERSJA_PLIKU "${_kodRoku}.${_m}.${_d}.${NUMER}")
set(OKREVIA_UWAGI "${_dzien}.${_miesiac}.${_rok}")
configure_file(${SZABLON} ${WYJSCIE} @ONLY)

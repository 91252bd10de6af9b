# Keys, hosts and store identifiers are build settings, never written in the source.
# Each comes from, in order: the environment (PLENWICK_<NAME>), the untracked file
# build-settings.local in the source tree (NAME=value lines), or a random development value
# that is made once and kept in the build tree.

set(PLENWICK_SETTING_NAMES
  DEVICE_ID_KEY          # HMAC key of the local device identifier (17 ASCII letters)
  NETWORK_DEVICE_ID_KEY  # HMAC key of the identifier sent to the game service (9 ASCII letters)
  DIGEST_P1              # the request digest's words, shared with plenwick-service:
  DIGEST_P2              #   8 and 7 lower-case letters,
  DIGEST_P3              #   15 lower-case letters and digits
  MAIN_HOST              # the game service's main host
  SYNC_HOST              # the collection sync host
  STORE_ID               # the app's identifier in its store
  TWITTER_PAGE           # the maker's pages, opened by the main menu's bottom row
  FACEBOOK_PAGE
  VK_PAGE
  MAKER_SITE             # the maker's web address on the About panel
)

# The shape of each key: its length and alphabet. A development value of another shape (made by
# an older build) is made afresh; a given one is only warned about.
set(_upper_lower "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
set(_lower "abcdefghijklmnopqrstuvwxyz")
set(_shape_DEVICE_ID_KEY 17 "${_upper_lower}")
set(_shape_NETWORK_DEVICE_ID_KEY 9 "${_upper_lower}")
set(_shape_DIGEST_P1 8 "${_lower}")
set(_shape_DIGEST_P2 7 "${_lower}")
set(_shape_DIGEST_P3 15 "${_lower}0123456789")

function(_fits_shape name value out)
  set(${out} TRUE PARENT_SCOPE)
  if(NOT DEFINED _shape_${name})
    return()
  endif()
  list(GET _shape_${name} 0 _length)
  list(GET _shape_${name} 1 _alphabet)
  string(LENGTH "${value}" _l)
  string(REGEX MATCH "^[${_alphabet}]*$" _ok "${value}")
  if(NOT _l EQUAL _length OR "${_ok}" STREQUAL "")
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The maker's public pages have fixed development values rather than random ones.
set(_default_TWITTER_PAGE "https://twitter.com/norvanegames")
set(_default_FACEBOOK_PAGE "https://www.facebook.com/norvanegames")
set(_default_VK_PAGE "https://vk.com/norvanegames")
set(_default_MAKER_SITE "https://norvane.net")
# Development hosts: a plenwick-service on this machine (its main and its sync listener).
set(_default_MAIN_HOST "http://127.0.0.1:8765")
set(_default_SYNC_HOST "http://127.0.0.1:8766")

set(_local_file ${CMAKE_SOURCE_DIR}/build-settings.local)
set(_dev_file ${CMAKE_BINARY_DIR}/build-settings.dev)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_local_file})

function(_read_settings_file file prefix)
  if(EXISTS ${file})
    file(STRINGS ${file} _lines REGEX "^[A-Z0-9_]+=")
    foreach(line IN LISTS _lines)
      string(REGEX MATCH "^([A-Z0-9_]+)=(.*)$" _m "${line}")
      set(${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endforeach()
  endif()
endfunction()

_read_settings_file(${_local_file} LOCAL)
_read_settings_file(${_dev_file} DEV)

set(_dev_lines "")
foreach(name IN LISTS PLENWICK_SETTING_NAMES)
  if(DEFINED ENV{PLENWICK_${name}})
    set(PLENWICK_${name} "$ENV{PLENWICK_${name}}")
  elseif(DEFINED LOCAL_${name})
    set(PLENWICK_${name} "${LOCAL_${name}}")
  else()
    set(_dev_fits FALSE)
    if(DEFINED DEV_${name})
      _fits_shape(${name} "${DEV_${name}}" _dev_fits)
    endif()
    if(_dev_fits)
      set(PLENWICK_${name} "${DEV_${name}}")
    elseif(DEFINED _default_${name})
      set(PLENWICK_${name} "${_default_${name}}")
    else()
      set(_length 17)
      set(_alphabet "${_upper_lower}")
      if(DEFINED _shape_${name})
        list(GET _shape_${name} 0 _length)
        list(GET _shape_${name} 1 _alphabet)
      endif()
      string(RANDOM LENGTH ${_length} ALPHABET "${_alphabet}" _value)
      set(PLENWICK_${name} "${_value}")
    endif()
  endif()
  _fits_shape(${name} "${PLENWICK_${name}}" _fits)
  if(NOT _fits)
    message(WARNING "build setting ${name} does not have the shape the service protocol expects")
  endif()
  string(APPEND _dev_lines "${name}=${PLENWICK_${name}}\n")
endforeach()
file(WRITE ${_dev_file} "${_dev_lines}")

set(_src "// Generated at configure time from the build settings; do not edit.\n#include \"startup/build_settings.h\"\n\nnamespace plenwick {\nconst BuildSettings& buildSettings() {\n  static const BuildSettings settings{\n")
foreach(name IN LISTS PLENWICK_SETTING_NAMES)
  string(REPLACE "\\" "\\\\" _v "${PLENWICK_${name}}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(APPEND _src "      \"${_v}\",\n")
endforeach()
string(APPEND _src "  };\n  return settings;\n}\n}  // namespace plenwick\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/build_settings.cpp CONTENT "${_src}")
set(PLENWICK_BUILD_SETTINGS_SOURCE ${CMAKE_BINARY_DIR}/generated/build_settings.cpp)

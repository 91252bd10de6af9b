# Keys, hosts and store identifiers are build settings, never written in the source.
# Each comes from, in order: the environment (PLENWICK_<NAME>), the untracked file
# build-settings.local in the source tree (NAME=value lines), or a random development value
# that is made once and kept in the build tree.

set(PLENWICK_SETTING_NAMES
  DEVICE_ID_KEY          # HMAC key of the local device identifier (17 ASCII letters)
  NETWORK_DEVICE_ID_KEY  # HMAC key of the identifier sent to the game service
  REQUEST_DIGEST_KEY     # HMAC key of the service request digest
  MAIN_HOST              # the game service's main host
  SYNC_HOST              # the collection sync host
  STORE_ID               # the app's identifier in its store
  TWITTER_PAGE           # the maker's pages, opened by the main menu's bottom row
  FACEBOOK_PAGE
  VK_PAGE
  MAKER_SITE             # the maker's web address on the About panel
)

# The maker's public pages have fixed development values rather than random ones.
set(_default_TWITTER_PAGE "https://twitter.com/norvanegames")
set(_default_FACEBOOK_PAGE "https://www.facebook.com/norvanegames")
set(_default_VK_PAGE "https://vk.com/norvanegames")
set(_default_MAKER_SITE "https://norvane.net")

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
  elseif(DEFINED DEV_${name})
    set(PLENWICK_${name} "${DEV_${name}}")
  else()
    if(name MATCHES "HOST$")
      set(PLENWICK_${name} "http://127.0.0.1:8765")
    elseif(DEFINED _default_${name})
      set(PLENWICK_${name} "${_default_${name}}")
    else()
      string(RANDOM LENGTH 17 ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" _value)
      set(PLENWICK_${name} "${_value}")
    endif()
  endif()
  string(APPEND _dev_lines "${name}=${PLENWICK_${name}}\n")
endforeach()
file(WRITE ${_dev_file} "${_dev_lines}")

set(_src "// Generated at configure time from the build settings; do not edit.\n#include \"shell/build_settings.h\"\n\nnamespace plenwick {\nconst BuildSettings& buildSettings() {\n  static const BuildSettings settings{\n")
foreach(name IN LISTS PLENWICK_SETTING_NAMES)
  string(REPLACE "\\" "\\\\" _v "${PLENWICK_${name}}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(APPEND _src "      \"${_v}\",\n")
endforeach()
string(APPEND _src "  };\n  return settings;\n}\n}  // namespace plenwick\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/build_settings.cpp CONTENT "${_src}")
set(PLENWICK_BUILD_SETTINGS_SOURCE ${CMAKE_BINARY_DIR}/generated/build_settings.cpp)

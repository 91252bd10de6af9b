# The web build's libraries: built for the web by scripts/setup-web into PLENWICK_WEB_PREFIX,
# found here under the names the desktop's Debian packages give them. The art and sounds are
# the desktop build's (drawn by its artgen): PLENWICK_HOST_ASSETS names that asset tree.
set(PLENWICK_WEB_PREFIX "" CACHE PATH "the web libraries' install prefix (build-web/deps/prefix)")
set(PLENWICK_HOST_ASSETS "" CACHE PATH "the desktop build's asset tree (build/assets)")
if(NOT IS_DIRECTORY "${PLENWICK_WEB_PREFIX}/lib" OR NOT IS_DIRECTORY "${PLENWICK_HOST_ASSETS}")
  message(FATAL_ERROR "the web build needs PLENWICK_WEB_PREFIX and PLENWICK_HOST_ASSETS: run scripts/web")
endif()
set(PLENWICK_ASSET_DIR ${PLENWICK_HOST_ASSETS})
list(APPEND CMAKE_PREFIX_PATH ${PLENWICK_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${PLENWICK_WEB_PREFIX})

# Threads (the solver's worker, the picture reader) share the wasm memory: every object is
# built with atomics, as the libraries were.
add_compile_options(-pthread)
add_link_options(-pthread)
# The code's errors are exceptions caught where they are handled (the runtime's guard among
# them): emscripten leaves catching out unless asked, and a throw then ends the frame half done.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(Threads REQUIRED)  # HarfBuzz's package names Threads::Threads
find_package(SQLite3 REQUIRED)
# SDL2's own, not the package of emscripten's downloadable SDL port
set(SDL2_DIR ${PLENWICK_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED)
# SDL2_image reads PNG and JPEG with its own stb_image here, yet its package file still asks
# for libpng and libjpeg: empty stand-ins answer that.
foreach(unused JPEG::JPEG PNG::PNG)
  add_library(${unused} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
# nlohmann's JSON is headers only; scripts/setup-web copies them into the prefix
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PLENWICK_WEB_PREFIX}/include)

set(PLENWICK_SITE_DIR ${CMAKE_BINARY_DIR}/site)

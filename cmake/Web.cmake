# The browser build's libraries: static WebAssembly builds of Debian's sources, made by
# tools/install-web-deps.sh in BW_WEB_PREFIX. Gives the same target names the desktop build
# finds on the system, so src/ links the same way on both.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "BW_WEB needs emscripten's toolchain: run `make web` (see docs/web.md)")
endif()
set(BW_WEB_PREFIX "${PROJECT_BINARY_DIR}/prefix" CACHE PATH "Where the web libraries are")
list(APPEND CMAKE_FIND_ROOT_PATH "${BW_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BW_WEB_PREFIX}")

# The game catches its asset errors; emscripten only catches with exceptions switched on.
add_compile_options(-fexceptions)
# Its clang 14 takes coroutines from the draft's namespace and says so at every one.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Wraps a static target of a library's package under the name the desktop one has.
# Further arguments are the archives a static library needs after it.
function(bw_web_alias name static)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${static};${ARGN}")
  endif()
endfunction()

# Emscripten's sysroot has an SDL2 config of its own that asks for its SDL port, which cannot
# be downloaded here; ours comes first.
foreach(package SDL2 SDL2_image SDL2_ttf box2d SndFile)
  set(${package}_DIR "${BW_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
# FreeType draws colour emoji from PNG glyphs; its archive does not name libpng and zlib.
find_library(BW_WEB_FREETYPE freetype REQUIRED)
find_library(BW_WEB_PNG png16 REQUIRED)
find_library(BW_WEB_Z z REQUIRED)
bw_web_alias(SDL2::SDL2 SDL2::SDL2-static)
bw_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static ${BW_WEB_PNG} ${BW_WEB_Z})
bw_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static ${BW_WEB_FREETYPE} ${BW_WEB_PNG}
             ${BW_WEB_Z})

find_path(BW_WEB_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BW_WEB_JSON_INCLUDE}")

# No threads in the page: shared wasm memory needs a cross-origin isolated page.
add_library(Threads::Threads INTERFACE IMPORTED)

# Emscripten's own OpenAL over Web Audio; nothing to build.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")

# libsndfile reads the Ogg Vorbis sounds; its config brings ogg and vorbis along.
find_package(SndFile CONFIG REQUIRED)
find_library(BW_WEB_VORBISENC vorbisenc REQUIRED)
find_library(BW_WEB_VORBIS vorbis REQUIRED)
find_library(BW_WEB_OGG ogg REQUIRED)
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SNDFILE PROPERTIES
  INTERFACE_LINK_LIBRARIES "SndFile::sndfile;${BW_WEB_VORBISENC};${BW_WEB_VORBIS};${BW_WEB_OGG}")

# The page's program: game.js beside game.wasm and game.data (the assets, at the path the
# desktop build reads them from). Our own HTML page loads it; emscripten's page is not used.
# web/pre.js runs inside game.js before main: the saved folder in IndexedDB, sound on the first
# touch. The page reads screenshots back through Module.FS.
function(bw_web_program target)
  set(pre "${PROJECT_SOURCE_DIR}/web/pre.js")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX ".js" LINK_DEPENDS "${pre}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=FS
    "--pre-js=${pre}"
    "--preload-file=${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets")
  # The text's two faces come from the system on the desktop; the page carries them along at
  # the same paths.
  foreach(face NotoSans-Regular NotoSans-Bold)
    set(font "/usr/share/fonts/truetype/noto/${face}.ttf")
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing: install fonts-noto-core")
    endif()
    target_link_options(${target} PRIVATE "--preload-file=${font}@${font}")
  endforeach()
  # The page's own files beside game.js, so the build folder is the whole site.
  file(GLOB page CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*.html"
       "${PROJECT_SOURCE_DIR}/web/*.css" "${PROJECT_SOURCE_DIR}/web/*.js")
  list(REMOVE_ITEM page "${pre}")
  set(copies)
  foreach(file ${page})
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${PROJECT_BINARY_DIR}/${name}"
      DEPENDS "${file}" VERBATIM)
    list(APPEND copies "${PROJECT_BINARY_DIR}/${name}")
  endforeach()
  add_custom_target(${target}_page DEPENDS ${copies})
  add_dependencies(${target} ${target}_page)
endfunction()

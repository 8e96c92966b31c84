# The browser build: what the game needs from emscripten beyond the desktop's settings.
# Included by CMakeLists.txt when configured with emcmake; the libraries come from
# build-web/deps (scripts/web-deps.sh), found through CMAKE_FIND_ROOT_PATH.

# This libc++ keeps the coroutine library in <experimental/coroutine>, which clang 14
# accepts with a warning about its future; platform/coroutine_names.h brings the names in.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(VOLLEY_WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# Static SDL satellite libraries export only their `-static` targets.
function(volley_web_alias name)
  if(NOT TARGET ${name} AND TARGET ${name}-static)
    add_library(${name} ALIAS ${name}-static)
  endif()
endfunction()

function(volley_web_targets)
  foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    volley_web_alias(${lib})
  endforeach()

  # volley.html (from our own page), volley.js, volley.wasm and volley.data, the assets
  # preloaded into /assets. The save folder is IndexedDB, mounted by web/volley_library.js.
  # The game runs on the page's animation frames (emscripten_set_main_loop), never waiting
  # inside the loop, so it needs no ASYNCIFY (which makes the wasm a third larger).
  set_target_properties(volley PROPERTIES SUFFIX ".html")
  target_link_options(volley PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1
    -sMINIFY_HTML=0  # emscripten 3.1.6's HTML minifier step fails; our page is small anyway
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    -lidbfs.js
    "SHELL:--js-library ${VOLLEY_WEB_DIR}/volley_library.js"
    "SHELL:--pre-js ${VOLLEY_WEB_DIR}/pre.js"
    "SHELL:--shell-file ${VOLLEY_WEB_DIR}/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/STYLE.md"
    "SHELL:--preload-file ${VOLLEY_LOCALE_DIR}@/assets/locale")
  # Beside them `make web` puts the page's own files (scripts/web-size.py): volley-page.js,
  # the service worker, the manifest and the icons.
  set_property(TARGET volley APPEND PROPERTY LINK_DEPENDS
    ${VOLLEY_WEB_DIR}/shell.html ${VOLLEY_WEB_DIR}/volley_library.js ${VOLLEY_WEB_DIR}/pre.js ${VOLLEY_CATALOGS})
endfunction()
cmake_language(DEFER CALL volley_web_targets)

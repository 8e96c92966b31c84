# The layers of src/, lowest first. Each folder is a static library of its own
# (volley_layer_<folder>) that links the layer below it, so a layer sees itself and
# everything under it and nothing above:
#
#   platform          the engine (the only code that sees SDL, Box2D and SQLite)
#   core              helpers every part of the game uses
#   definition        the balance tables
#   records           the saved records of the game and the user
#   screen_framework  pages, popups and their managers, without any page of the game
#   play_field        launcher, balls, bricks, rows, tiles, game results
#   screens           the game's pages and popups
#   rules             the turn: ready, input, launch, drop, result
#   scene_flow        the scenes' state machines (splash, main, game)
#   scenes            the builders of every scene and object template
#   replay            recording, the store of replays and playback
#   app               the bot, the command line, trial throws (main.cpp is the executable)
#
# A folder with a CMakeLists.txt of its own (src/server/) adds itself on top and may link
# any of these. The include check (cmake/check_layers.cmake) runs before every build and
# stops it when a file includes a header from a layer above its own.
set(VOLLEY_LAYERS platform core definition records screen_framework play_field screens rules scene_flow
                  scenes replay app)

set(VOLLEY_LIBRARIES
  SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2::SDL2
  box2d::box2d pugixml::pugixml nlohmann_json::nlohmann_json SQLite::SQLite3 fmt::fmt)

# The files that may include nlohmann's JSON library (relative to src/): the JSON reader and
# two that stay on nlohmann itself. No other file may join them (the check below).
set(VOLLEY_JSON_READERS
  platform/json_text.h platform/json_text.cpp
  # its text is hashed into every kept replay: another writer would change the hash
  replay/replay_rules.cpp
  # the server: a program of its own beside the game, outside its layers and their one reader
  server/api.cpp server/verdict.cpp)

file(GLOB_RECURSE VOLLEY_ALL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(VOLLEY_LAYER_STAMP ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${VOLLEY_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src "-DLAYERS=${VOLLEY_LAYERS};server"
          "-DJSON_READERS=${VOLLEY_JSON_READERS}" -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${VOLLEY_LAYER_STAMP}
  DEPENDS ${VOLLEY_ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking that no include runs up the layers and JSON is read in one place"
  VERBATIM)
add_custom_target(volley_layer_check ALL DEPENDS ${VOLLEY_LAYER_STAMP})

set(below "")
foreach(layer ${VOLLEY_LAYERS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_library(volley_layer_${layer} STATIC ${sources})
  target_include_directories(volley_layer_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  add_dependencies(volley_layer_${layer} volley_layer_check)
  if(below)
    target_link_libraries(volley_layer_${layer} PUBLIC ${below})
  else()
    if(VOLLEY_SOURCE_ASSETS_FALLBACK)
      target_compile_definitions(volley_layer_${layer} PUBLIC VOLLEY_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
    endif()
    target_link_libraries(volley_layer_${layer} PUBLIC ${VOLLEY_LIBRARIES})
  endif()
  set(below volley_layer_${layer})
endforeach()

# Every layer at once, for the executable, the tests, the benchmarks and anything on top.
add_library(volley_core INTERFACE)
target_link_libraries(volley_core INTERFACE ${below})

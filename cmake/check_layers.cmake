# Fails when a file of src/ includes a header from a layer above its own, or when a file
# other than the JSON reader includes nlohmann's JSON library.
#   cmake -DSOURCE_DIR=<src> -DLAYERS="platform;core;...;server" [-DJSON_READERS=...] -P check_layers.cmake
# LAYERS lists the folders lowest first; a folder may include its own headers and those of
# the folders before it in the list. Folders not in the list are not checked. JSON_READERS
# lists the files (relative to SOURCE_DIR) that may include <nlohmann/...>; every other
# file reads and writes JSON through platform/json_text.h.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "check_layers.cmake needs SOURCE_DIR and LAYERS")
endif()

set(failures "")
set(json_failures "")
list(LENGTH LAYERS layer_count)
foreach(layer ${LAYERS})
  list(FIND LAYERS ${layer} rank)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    file(STRINGS ${file} json_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]nlohmann/")
    if(json_includes AND NOT relative IN_LIST JSON_READERS)
      list(GET json_includes 0 line)
      string(STRIP "${line}" line)
      string(APPEND json_failures "\n  ${relative}: ${line}")
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" target "${line}")
      list(FIND LAYERS ${target} target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        string(APPEND failures "\n  ${shown} (${layer}) includes ${target}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(json_failures)
  message(FATAL_ERROR "nlohmann's JSON library included outside the JSON reader:${json_failures}\n"
                      "Read and write JSON through platform/json_text.h (Platform::JsonDocument, "
                      "Platform::JsonTextWriter); extend it when it lacks something.")
endif()
if(failures)
  list(JOIN LAYERS " < " order)
  message(FATAL_ERROR "Includes running up the layers (${order}):${failures}\n"
                      "Move what both sides need down to the lower layer, or let the upper layer "
                      "hand it down (cmake/layers.cmake says what each layer holds).")
endif()

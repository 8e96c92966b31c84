# Fails when a file of src/ includes a header from a layer above its own.
#   cmake -DSOURCE_DIR=<src> -DLAYERS="platform;core;...;server" -P check_layers.cmake
# LAYERS lists the folders lowest first; a folder may include its own headers and those of
# the folders before it in the list. Folders not in the list are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "check_layers.cmake needs SOURCE_DIR and LAYERS")
endif()

set(failures "")
list(LENGTH LAYERS layer_count)
foreach(layer ${LAYERS})
  list(FIND LAYERS ${layer} rank)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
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

if(failures)
  list(JOIN LAYERS " < " order)
  message(FATAL_ERROR "Includes running up the layers (${order}):${failures}\n"
                      "Move what both sides need down to the lower layer, or let the upper layer "
                      "hand it down (cmake/layers.cmake says what each layer holds).")
endif()

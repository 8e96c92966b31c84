# The game's texts in other languages, with Debian's GNU gettext. The build extracts every
# text marked in the code (Tr, TrN, TrMark) and the string table's texts into
# po/volley.pot in the build folder, and compiles each po/<code>.po into
# locale/<code>/LC_MESSAGES/volley.mo, the layout the game reads (Platform::Translation)
# and installs beside its assets. `make po-update` merges a new .pot into the .po files.
find_package(Gettext REQUIRED)
find_program(VOLLEY_XGETTEXT xgettext REQUIRED)

set(VOLLEY_TRANSLATIONS de es fr it pl pt_BR ru tr)
set(VOLLEY_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(VOLLEY_POT ${CMAKE_BINARY_DIR}/po/volley.pot)

file(GLOB_RECURSE VOLLEY_TEXT_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER VOLLEY_TEXT_SOURCES EXCLUDE REGEX "^src/server/")  # the server speaks to programs
list(SORT VOLLEY_TEXT_SOURCES)
set(VOLLEY_STRING_TABLE assets/DefinitionData/string_table.xml)
add_custom_command(OUTPUT ${VOLLEY_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${VOLLEY_XGETTEXT} --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrN:1,2
          --keyword=TrMark --add-comments=TRANSLATORS: --sort-by-file --add-location=file --package-name=volley
          --msgid-bugs-address=- -o ${VOLLEY_POT} ${VOLLEY_TEXT_SOURCES}
  COMMAND ${VOLLEY_XGETTEXT} --from-code=UTF-8 --its=${CMAKE_SOURCE_DIR}/po/string_table.its --join-existing --add-location=file
          -o ${VOLLEY_POT} ${VOLLEY_STRING_TABLE}
  DEPENDS ${VOLLEY_TEXT_SOURCES} ${VOLLEY_STRING_TABLE} ${CMAKE_SOURCE_DIR}/po/string_table.its
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Extracting the game's texts into po/volley.pot"
  VERBATIM)

set(VOLLEY_CATALOGS)
foreach(code IN LISTS VOLLEY_TRANSLATIONS)
  set(mo ${VOLLEY_LOCALE_DIR}/${code}/LC_MESSAGES/volley.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VOLLEY_LOCALE_DIR}/${code}/LC_MESSAGES
    COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --check-format --check-header -o ${mo} ${CMAKE_SOURCE_DIR}/po/${code}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${code}.po
    COMMENT "Compiling the ${code} catalogue"
    VERBATIM)
  list(APPEND VOLLEY_CATALOGS ${mo})
endforeach()
add_custom_target(volley_translations ALL DEPENDS ${VOLLEY_POT} ${VOLLEY_CATALOGS})

add_custom_target(po-update
  COMMAND ${CMAKE_COMMAND} -DPOT=${VOLLEY_POT} -DPO_DIR=${CMAKE_SOURCE_DIR}/po "-DCODES=${VOLLEY_TRANSLATIONS}"
          -DMSGMERGE=${GETTEXT_MSGMERGE_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/po_update.cmake
  DEPENDS ${VOLLEY_POT}
  COMMENT "Merging po/volley.pot into the catalogues"
  VERBATIM)

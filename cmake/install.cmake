# Installing the game like any desktop game: the executable, its assets, a menu entry,
# icons, AppStream metadata and a manual page; debian/ packs the same install as a .deb.
#
#   cmake --install build [--prefix DIR]     (DESTDIR in the environment is honoured)
#   make package                             (debian/: dpkg-buildpackage with dh and this file)
#
# Everything is installed in the component "game", so that a test can install into a
# temporary prefix without replacing the install_manifest.txt of a real install.
include(GNUInstallDirs)

set(VOLLEY_APP_ID "org.example.Volley" CACHE STRING
    "Reverse-DNS name of the game on the desktop: the menu entry's file name and the AppStream id")
set(VOLLEY_WEB_URL "https://example.org/volley" CACHE STRING
    "The game's web home; the AppStream screenshots are published under <url>/screenshots/")

# Where RATE, the terms of use and the privacy policy lead. Empty (the default): no RATE
# button, and the game shows its own texts of the two documents (assets/Texts/, with a
# folder per language beside the English ones: installed with the other assets). The
# packaged settings.json may set them too; a value there replaces these.
set(VOLLEY_STORE_URL "" CACHE STRING "The store page RATE opens; empty: no RATE button")
set(VOLLEY_TERMS_URL "" CACHE STRING "The terms of use on the web; empty: the game's own text")
set(VOLLEY_PRIVACY_URL "" CACHE STRING "The privacy policy on the web; empty: the game's own text")
target_compile_definitions(volley_layer_platform PRIVATE VOLLEY_STORE_URL="${VOLLEY_STORE_URL}"
                           VOLLEY_TERMS_URL="${VOLLEY_TERMS_URL}" VOLLEY_PRIVACY_URL="${VOLLEY_PRIVACY_URL}")
# What the manual page says this build's addresses are.
set(VOLLEY_ADDRESSES_MAN)
foreach(address IN ITEMS STORE TERMS PRIVACY)
  string(TOLOWER ${address} name)
  if(VOLLEY_${address}_URL STREQUAL "")
    list(APPEND VOLLEY_ADDRESSES_MAN "${name}: none")
  else()
    list(APPEND VOLLEY_ADDRESSES_MAN "${name}: ${VOLLEY_${address}_URL}")
  endif()
endforeach()
list(JOIN VOLLEY_ADDRESSES_MAN "; " VOLLEY_ADDRESSES_MAN)

set(VOLLEY_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(NORMAL_PATH VOLLEY_PACKAGING_SOURCE)
set(VOLLEY_DEBIAN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../debian)
cmake_path(NORMAL_PATH VOLLEY_DEBIAN_SOURCE)
set(VOLLEY_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VOLLEY_PACKAGING_OUT})

# The installed executable finds its assets relative to its own folder, so that the
# installed tree can move (DESTDIR, cmake --install --prefix).
# Debian's layout for games: the data in share/games/<game>, never the player's save folder
# (~/.local/share/volley), even with PREFIX=$HOME/.local.
set(VOLLEY_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/games/volley)
file(RELATIVE_PATH VOLLEY_ASSETS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/games/volley)
target_compile_definitions(volley_layer_platform PRIVATE VOLLEY_ASSETS_FROM_BINDIR="${VOLLEY_ASSETS_FROM_BINDIR}")
set(VOLLEY_FULL_ASSETS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/games/volley)

# The release: the top entry of debian/changelog must be the project's version; its
# date is the release date of the metadata and the manual page.
file(STRINGS ${VOLLEY_DEBIAN_SOURCE}/changelog VOLLEY_CHANGELOG_FIRST LIMIT_COUNT 1)
if(NOT VOLLEY_CHANGELOG_FIRST MATCHES "^volley \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line is not \"volley (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog starts with version ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top")
endif()
file(STRINGS ${VOLLEY_DEBIAN_SOURCE}/changelog VOLLEY_CHANGELOG_SIGNED REGEX "^ -- " LIMIT_COUNT 1)
if(NOT VOLLEY_CHANGELOG_SIGNED MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: the first entry has no \" -- NAME <MAIL>  DATE\" line")
endif()
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
math(EXPR _month "${_month} + 1")
string(LENGTH "${_day}" _length)
if(_length EQUAL 1)
  set(_day "0${_day}")
endif()
if(_month LESS 10)
  set(_month "0${_month}")
endif()
set(VOLLEY_RELEASE_DATE "${_year}-${_month}-${_day}")

configure_file(${VOLLEY_PACKAGING_SOURCE}/volley.desktop ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.desktop COPYONLY)
configure_file(${VOLLEY_PACKAGING_SOURCE}/volley.metainfo.xml.in
               ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.metainfo.xml @ONLY)
configure_file(${VOLLEY_PACKAGING_SOURCE}/volley.6.in ${VOLLEY_PACKAGING_OUT}/volley.6 @ONLY)

# The desktop files are checked by the tools the desktops themselves use, and the manual
# page and changelog are compressed as Debian wants them (no name or time in the header).
find_program(VOLLEY_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(VOLLEY_APPSTREAMCLI appstreamcli REQUIRED)
find_program(VOLLEY_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${VOLLEY_PACKAGING_OUT}/desktop-entry.checked
  COMMAND ${VOLLEY_DESKTOP_FILE_VALIDATE} ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.desktop
  COMMAND ${CMAKE_COMMAND} -E touch ${VOLLEY_PACKAGING_OUT}/desktop-entry.checked
  DEPENDS ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.desktop
  COMMENT "desktop-file-validate ${VOLLEY_APP_ID}.desktop")
add_custom_command(
  OUTPUT ${VOLLEY_PACKAGING_OUT}/metainfo.checked
  COMMAND ${VOLLEY_APPSTREAMCLI} validate --no-net ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E touch ${VOLLEY_PACKAGING_OUT}/metainfo.checked
  DEPENDS ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.metainfo.xml
  COMMENT "appstreamcli validate --no-net ${VOLLEY_APP_ID}.metainfo.xml")
add_custom_command(
  OUTPUT ${VOLLEY_PACKAGING_OUT}/volley.6.gz
  COMMAND ${VOLLEY_GZIP} -9n -c ${VOLLEY_PACKAGING_OUT}/volley.6 > ${VOLLEY_PACKAGING_OUT}/volley.6.gz
  DEPENDS ${VOLLEY_PACKAGING_OUT}/volley.6
  VERBATIM)
add_custom_command(
  OUTPUT ${VOLLEY_PACKAGING_OUT}/changelog.gz
  COMMAND ${VOLLEY_GZIP} -9n -c ${VOLLEY_DEBIAN_SOURCE}/changelog > ${VOLLEY_PACKAGING_OUT}/changelog.gz
  DEPENDS ${VOLLEY_DEBIAN_SOURCE}/changelog
  VERBATIM)
add_custom_target(volley_desktop_files ALL
  DEPENDS ${VOLLEY_PACKAGING_OUT}/desktop-entry.checked ${VOLLEY_PACKAGING_OUT}/metainfo.checked
          ${VOLLEY_PACKAGING_OUT}/volley.6.gz ${VOLLEY_PACKAGING_OUT}/changelog.gz)

install(TARGETS volley RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# The typeface is DejaVu Sans. A Debian package links it to the system's copy in
# fonts-dejavu-core rather than shipping the same files twice.
option(VOLLEY_SYSTEM_FONTS "Install the typeface as links into the system's fonts-dejavu-core" OFF)
set(VOLLEY_FACES DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(VOLLEY_FONT_PATTERNS)
if(VOLLEY_SYSTEM_FONTS)
  foreach(face IN LISTS VOLLEY_FACES)
    list(APPEND VOLLEY_FONT_PATTERNS PATTERN ${face} EXCLUDE)
  endforeach()
  # The system's typeface comes with its own licence in /usr/share/doc; the package's
  # copyright file names it too.
  list(APPEND VOLLEY_FONT_PATTERNS PATTERN LICENSE-DejaVu.txt EXCLUDE)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VOLLEY_ASSETS_INSTALL_DIR} COMPONENT game
        PATTERN STYLE.md EXCLUDE ${VOLLEY_FONT_PATTERNS})
# The compiled catalogues, where the game looks first: <assets>/locale/<code>/LC_MESSAGES.
install(DIRECTORY ${VOLLEY_LOCALE_DIR}/ DESTINATION ${VOLLEY_ASSETS_INSTALL_DIR}/locale COMPONENT game)
if(VOLLEY_SYSTEM_FONTS)
  set(VOLLEY_SYSTEM_FONT_DIR /usr/share/fonts/truetype/dejavu)
  # Relative, as Debian wants links inside /usr to be.
  file(RELATIVE_PATH VOLLEY_FONT_LINK ${CMAKE_INSTALL_FULL_DATADIR}/games/volley/Fonts ${VOLLEY_SYSTEM_FONT_DIR})
  install(CODE "set(volley_font_link ${VOLLEY_FONT_LINK})
                set(volley_fonts ${VOLLEY_ASSETS_INSTALL_DIR}/Fonts)
                set(volley_faces ${VOLLEY_FACES})" COMPONENT game)
  install(CODE [[
    foreach(face IN LISTS volley_faces)
      set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${volley_fonts}/${face}")
      message(STATUS "Installing: ${link} -> ${volley_font_link}/${face}")
      file(CREATE_LINK "${volley_font_link}/${face}" "${link}" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${volley_fonts}/${face}")
    endforeach()]] COMPONENT game)
endif()
install(FILES ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${VOLLEY_PACKAGING_OUT}/${VOLLEY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${VOLLEY_PACKAGING_SOURCE}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT game)
install(FILES ${VOLLEY_PACKAGING_OUT}/volley.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# The Debian package's own tools put the licence and changelog in place instead.
option(VOLLEY_INSTALL_DOCS "Install the copyright file and changelog into share/doc/volley" ON)
if(VOLLEY_INSTALL_DOCS)
  install(FILES ${VOLLEY_DEBIAN_SOURCE}/copyright ${VOLLEY_PACKAGING_OUT}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
endif()

# The test installs into a temporary prefix and plays from there.
if(VOLLEY_TESTS)
  enable_testing()
  add_test(NAME InstallIntoPrefix
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstallIntoPrefix PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()

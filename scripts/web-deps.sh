#!/usr/bin/env bash
# Fetches the browser build's libraries as Debian 12 source packages and builds them
# with Debian's emscripten into build-web/deps/prefix. Each library is built once: a
# stamp file under build-web/deps/stamps marks it done, so later runs only check.
#
# usage: web-deps.sh [DEPS_DIR]        (default: build-web/deps)
#   DRY_RUN=1   say what would be added, fetched and built, and change nothing
#   JOBS=N      parallel compile jobs (default 4)
#
# The sources come from `apt-get source` through a deb-src entry of their own in
# /etc/apt/sources.list.d/volley-web-src.sources; nothing else is downloaded.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$(realpath -m "${1:-$here/build-web/deps}")"
jobs="${JOBS:-4}"
dry="${DRY_RUN:-0}"
src="$deps/src"
prefix="$deps/prefix"
stamps="$deps/stamps"
logs="$deps/logs"
sources_file=/etc/apt/sources.list.d/volley-web-src.sources

# Debian source package names, in build order (each needs only those before it).
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer
          box2d pugixml nlohmann-json3 sqlite3 fmtlib)

say() { printf 'web-deps: %s\n' "$*" >&2; }

export NODE_PATH=/usr/share/nodejs   # emscripten's JavaScript optimiser needs acorn from here
export EMCC_CFLAGS="${EMCC_CFLAGS:-}"

if [ "$(id -u)" = 0 ]; then as_root=(); else as_root=(sudo); fi

ensure_sources_entry() {
  if [ -f "$sources_file" ]; then return; fi
  if [ "$dry" != 0 ]; then
    say "would write $sources_file: deb-src for Debian 12 (bookworm) main"
    return
  fi
  say "adding $sources_file (deb-src, bookworm main)"
  "${as_root[@]}" tee "$sources_file" >/dev/null <<'EOF'
# Source packages for Volley's browser build (scripts/web-deps.sh).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}

# Updates only our own sources entry, leaving the machine's other lists alone.
update_sources() {
  "${as_root[@]}" apt-get update -o Dir::Etc::sourcelist="$sources_file" \
    -o Dir::Etc::sourceparts=- -o APT::Get::List-Cleanup=0 >"$logs/apt-update.log" 2>&1 ||
    { say "apt-get update of $sources_file failed, see $logs/apt-update.log"; exit 1; }
}

# The unpacked source tree of a package, fetching it first when missing.
fetched=0
source_dir() {
  local pkg="$1" dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | sort | tail -1)"
  if [ -z "$dir" ]; then
    if [ "$fetched" = 0 ]; then update_sources; fetched=1; fi
    (cd "$src" && apt-get source --only-source "$pkg" >"$logs/source-$pkg.log" 2>&1) ||
      { say "apt-get source $pkg failed, see $logs/source-$pkg.log"; exit 1; }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)"
  fi
  [ -n "$dir" ] || { say "no source tree for $pkg under $src"; exit 1; }
  printf '%s\n' "$dir"
}

# Compile flags for every library: the same float rules as the game itself, so that
# Box2D steps the same on every toolchain (see cmake/emscripten.cmake).
cflags="-O2 -ffp-contract=off"

cmake_dep() {
  local name="$1" dir="$2"; shift 2
  local b="$deps/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$b" -j"$jobs"
  cmake --install "$b"
}

build_zlib() {  # its CMakeLists wants a win32/ file the Debian tree lacks; the C files build alone
  local dir="$1" b="$deps/build/zlib" f objs=()
  rm -rf "$b"; mkdir -p "$b" "$prefix/include" "$prefix/lib"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$f.c" -o "$b/$f.o"
    objs+=("$b/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

build_libpng1.6() {
  cmake_dep libpng "$1" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

build_freetype() {
  cmake_dep freetype "$1" "${zlib_args[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2() {
  cmake_dep sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_libsdl2-image() {
  cmake_dep sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF "${zlib_args[@]}" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}

build_libsdl2-ttf() {
  cmake_dep sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    "${zlib_args[@]}"
}

build_libsdl2-mixer() {  # the effects are WAV files, the music Ogg Vorbis (SDL_mixer's own stb_vorbis)
  cmake_dep sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
}

build_box2d() {
  cmake_dep box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_pugixml() {
  cmake_dep pugixml "$1" -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann-json3() {
  cmake_dep nlohmann_json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_fmtlib() {
  cmake_dep fmt "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

build_sqlite3() {  # the amalgamation is made with the host's compiler, then built alone
  local dir="$1" b="$deps/build/sqlite3"
  rm -rf "$b"; mkdir -p "$b" "$prefix/include" "$prefix/lib"
  (cd "$b" && "$dir/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1)
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

for tool in emcc emcmake apt-get dpkg-source tclsh; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "$dry" != 0 ]; then say "missing $tool (make web installs it)"; else say "missing $tool"; exit 1; fi
  fi
done

ensure_sources_entry
# A stamp holds the checksum of the package's build function: a library whose recipe
# changed is built again. Stamps made before they held one are empty; they stand, except
# for the libraries whose recipe changed since (SDL_mixer: Ogg Vorbis).
recipe() { declare -f "build_$1" | sha1sum | cut -d' ' -f1; }
changed_since_empty_stamps=" libsdl2-mixer "
built() {
  local stamp="$stamps/$1"
  [ -f "$stamp" ] || return 1
  if [ -s "$stamp" ]; then [ "$(cat "$stamp")" = "$(recipe "$1")" ]; else [[ "$changed_since_empty_stamps" != *" $1 "* ]]; fi
}

for pkg in "${packages[@]}"; do
  if built "$pkg"; then continue; fi
  if [ "$dry" != 0 ]; then
    say "would fetch: apt-get source $pkg (into $src), then build it with emscripten into $prefix"
    continue
  fi
  mkdir -p "$src" "$stamps" "$logs"
  dir="$(source_dir "$pkg")"
  say "building $pkg from $(basename "$dir") (log: $logs/$pkg.log)"
  start=$SECONDS
  if ! ("build_$pkg" "$dir") >"$logs/$pkg.log" 2>&1; then
    say "building $pkg failed; the end of $logs/$pkg.log:"
    tail -20 "$logs/$pkg.log" >&2
    exit 1
  fi
  say "built $pkg in $((SECONDS - start)) s"
  recipe "$pkg" >"$stamps/$pkg"
done
if [ "$dry" = 0 ]; then say "all libraries are in $prefix"
else say "what is built already stays: $(ls "$stamps" 2>/dev/null | tr '\n' ' ')"; fi

#!/usr/bin/env bash
# Prepares the browser build: Debian's emscripten (and chromium for the page test), then the
# game's libraries built from Debian's own source packages into static WebAssembly libraries.
# Emscripten's ports cannot be downloaded here, so everything comes from Debian sources.
#
#   tools/install-web-deps.sh [BUILD_DIR]     (default build-web)
#
# Sources land in BUILD_DIR/src/, libraries in BUILD_DIR/prefix/; a library already built
# (its stamp in BUILD_DIR/prefix/.built/) is skipped. Uses sudo only when not root.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-web}")"
src="$build/src"
prefix="$build/prefix"
stamps="$prefix/.built"
jobs="$(nproc)"
mkdir -p "$src" "$prefix" "$stamps"

# The source versions of Debian 12; the same ones the desktop build links against.
sources=(
  libsdl2=2.26.5+dfsg-1
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  freetype=2.12.1+dfsg-5+deb12u4
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-image=2.6.3+dfsg-1
  box2d=2.4.1-3
  libogg=1.3.5-3
  libvorbis=1.3.7-1
  flac=1.4.2+ds-2
  opus=1.3.1-3
  libsndfile=1.2.0-1+deb12u1
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- tools -----------------------------------------------------------------------------------
packages=(emscripten dpkg-dev chromium cmake nlohmann-json3-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# `apt-get source` needs a deb-src line for the suite the machine already uses.
updated=0
if ! grep -rqs '^\s*\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding a deb-src line for bookworm"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: bookworm bookworm-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
    "Types: deb-src" "URIs: http://deb.debian.org/debian-security" \
    "Suites: bookworm-security" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $sudo tee /etc/apt/sources.list.d/brindlewick-src.sources >/dev/null
  $sudo apt-get update -q
  updated=1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ $updated -eq 1 ] || $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten runs its optimiser under the machine's Node.js, which may not be
# Debian's; Debian's acorn lives here. Debian's package brings emscripten's system libraries
# prebuilt in a frozen cache, so that cache is left where it is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- sources ---------------------------------------------------------------------------------
# Unpacks SPEC (name=version) into $src and prints the unpacked directory.
fetch() {
  local name="${1%%=*}" version="${1#*=}"
  local upstream="${version#*:}"
  upstream="${upstream%-*}"
  upstream="${upstream%+dfsg*}"
  upstream="${upstream%.dfsg*}"
  local dir
  dir="$(find "$src" -maxdepth 1 -type d -name "$name-$upstream*" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q --only-source "$name=$version" >&2)
    dir="$(find "$src" -maxdepth 1 -type d -name "$name-$upstream*" | head -n1)"
  fi
  [ -n "$dir" ] || {
    echo "source of $name $version did not unpack" >&2
    exit 1
  }
  echo "$dir"
}

# Configures, builds and installs a CMake project with emscripten; extra arguments go to cmake.
cmake_build() {
  local name="$1" dir="$2"
  shift 2
  local out="$build/deps/$name"
  emcmake cmake -S "$dir" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build/deps/$name.log"
  cmake --build "$out" -j"$jobs" >>"$build/deps/$name.log"
  cmake --install "$out" >>"$build/deps/$name.log"
}

built() { [ -e "$stamps/$1" ]; }
mark() { touch "$stamps/$1"; }
mkdir -p "$build/deps"

for spec in "${sources[@]}"; do
  name="${spec%%=*}"
  built "$name" && continue
  start=$SECONDS
  echo "Building $name for the web"
  dir="$(fetch "$spec")"
  case "$name" in
  libsdl2)
    # No threads: a page without cross-origin isolation cannot share wasm memory.
    cmake_build "$name" "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    ;;
  zlib)
    # zlib's CMake always lists win32/zlib1.rc, which Debian's source leaves out (and it
    # renames the shipped zconf.h); its own configure script builds the archive alone.
    [ -e "$dir/zconf.h" ] || mv "$dir/zconf.h.included" "$dir/zconf.h"
    (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" &&
      emmake make -j"$jobs" libz.a && emmake make install) >"$build/deps/$name.log" 2>&1
    ;;
  libpng1.6)
    cmake_build "$name" "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include"
    ;;
  freetype)
    cmake_build "$name" "$dir" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
      -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
      -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
    ;;
  libsdl2-ttf)
    cmake_build "$name" "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
      -Dfreetype_DIR="$prefix/lib/cmake/freetype"
    ;;
  libsdl2-image)
    # The game's pictures are SVG (built into SDL_image) and PNG.
    cmake_build "$name" "$dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
      -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
    ;;
  box2d)
    cmake_build "$name" "$dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF
    ;;
  libogg)
    # CMake's type-size check cannot read emscripten's objects; wasm32's sizes, given.
    sizes=()
    for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
      sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t#*:}")
    done
    cmake_build "$name" "$dir" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
    ;;
  libvorbis)
    cmake_build "$name" "$dir" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF
    ;;
  flac)
    cmake_build "$name" "$dir" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
      -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON \
      -DINSTALL_CMAKE_CONFIG_MODULE=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
    ;;
  opus)
    # Opus 1.3.1's release lacks the file that picks a default build type; the type is given.
    touch "$dir/opus_buildtype.cmake"
    cmake_build "$name" "$dir" -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_BUILD_TESTING=OFF \
      -DOPUS_STACK_PROTECTOR=OFF -DOPUS_INSTALL_CMAKE_CONFIG_MODULE=ON
    ;;
  libsndfile)
    # The game's sounds are Ogg Vorbis; libsndfile takes the Xiph codecs only all together
    # (FLAC, Ogg, Vorbis, Opus), so FLAC and Opus are built too. No MPEG.
    cmake_build "$name" "$dir" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
      -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF \
      -DBUILD_REGTEST=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Speex=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON -DCMAKE_DISABLE_FIND_PACKAGE_ALSA=ON
    ;;
  esac
  mark "$name"
  echo "  $name: $((SECONDS - start)) s"
done
# JSON is header-only: Debian's headers, copied so the web build never searches /usr/include.
if [ ! -e "$prefix/include/nlohmann/json.hpp" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi
echo "Web libraries ready in $prefix"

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
mkdir -p "$src" "$prefix" "$stamps" "$build/deps"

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
# The page packs the game's text fonts from fonts-noto-core, as the desktop build reads them.
packages=(emscripten dpkg-dev chromium cmake nlohmann-json3-dev fonts-noto-core)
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
  # CI runs this beside the desktop set-up: wait for the other apt rather than fail.
  $sudo apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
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
    echo "Fetching the source of $name $version" >&2
    (cd "$src" && apt-get source -q --only-source "$name=$version") >>"$build/deps/sources.log" 2>&1 || {
      echo "apt-get source $name=$version failed; see $build/deps/sources.log" >&2
      exit 1
    }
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
  local out="$build/deps/$name" log="$build/deps/$name.log"
  # Everything, warnings too, into the library's log: the chains run side by side, and their
  # output mixed on the terminal would say nothing.
  if ! {
    emcmake cmake -S "$dir" -B "$out" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$out" -j"$jobs" && cmake --install "$out"
  } >"$log" 2>&1; then
    echo "$name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

built() { [ -e "$stamps/$1" ]; }
mark() { touch "$stamps/$1"; }
mkdir -p "$build/deps"

# SDL2's CMake checks about 160 features of the C library one by one, and under emscripten
# every check is a CMake project of its own that compiles and links: over three minutes.
# For the pinned SDL2 and Debian's emscripten 3.1.6 the answers are known (measured: the
# configure given them writes the same SDL_config.h and the same build files as the one that
# checks), so they are given and only a new emscripten checks again.
sdl2_found="ABS ACOS ACOSF ALLOCA1 ALLOCA2 ALLOCA_H ASIN ASINF ATAN ATAN2 ATAN2F ATANF ATOF ATOI
  BCOPY BSEARCH BUILTIN_ICONV CALLOC CEIL CEILF COPYSIGN COPYSIGNF COS COSF CTYPE_H DLOPEN_IN_LIBC
  EXP EXPF FABS FABSF FLOAT_H FLOOR FLOORF FMOD FMODF FOPEN64 FREE FSEEKO FSEEKO64 GCC_ATOMICS
  GCC_FVISIBILITY GCC_NO_STRICT_ALIASING GCC_WALL GCC_WDECLARATION_AFTER_STATEMENT GCC_WSHADOW
  GETAUXVAL GETENV ICONV_H INDEX INTTYPES_H LIBM LIMITS_H LOG LOG10 LOG10F LOGF LROUND LROUNDF
  MALLOC MALLOC_H MATH_H MEMCMP MEMCPY MEMMOVE MEMORY_H MEMSET MPROTECT M_PI NANOSLEEP O_CLOEXEC
  POLL POW POWF PUTENV QSORT REALLOC RINDEX ROUND ROUNDF SA_SIGACTION SCALBN SCALBNF SETENV SETJMP
  SIGACTION SIGNAL_H SIN SINF SQRT SQRTF SSCANF STDARG_H STDDEF_H STDINT_H STDIO_H STDLIB_H
  STRCASECMP STRCASESTR STRCHR STRCMP STRINGS_H STRING_H STRLCAT STRLCPY STRLEN STRNCASECMP STRNCMP
  STRRCHR STRSTR STRTOD STRTOK_R STRTOL STRTOLL STRTOUL STRTOULL SYSCONF SYS_TYPES_H TAN TANF TRUNC
  TRUNCF UNSETENV VSNPRINTF VSSCANF WCHAR_H WCSCASECMP WCSCMP WCSDUP WCSLEN WCSNCASECMP WCSNCMP
  WCSSTR _EXIT"
sdl2_missing="ALLOCA3 ELF_AUX_INFO GCC_PREFERRED_STACK_BOUNDARY ITOA LIBICONV LIBSAMPLERATE_H
  LINUX_INPUT_H NO_UNDEFINED SYSCTLBYNAME WCSLCAT WCSLCPY _I64TOA _LTOA _STRICMP _STRLWR _STRNICMP
  _STRREV _STRUPR _UI64TOA _UITOA _ULTOA _WCSDUP _WCSICMP _WCSNICMP"
# Prints cmake's -C argument with those answers, or nothing for another emscripten.
sdl2_answers() {
  emcc --version 2>/dev/null | head -n1 | grep -q ' 3\.1\.6 ' || return 0
  local file="$build/deps/libsdl2-answers.cmake" v
  {
    for v in $sdl2_found; do echo "set(HAVE_$v 1 CACHE INTERNAL \"\")"; done
    for v in $sdl2_missing; do echo "set(HAVE_$v \"\" CACHE INTERNAL \"\")"; done
    echo 'set(LIBC_IS_GLIBC "" CACHE INTERNAL "")'
  } >"$file"
  echo "-C$file"
}

# Builds one library from its unpacked source, unless its stamp says it is built.
build_one() {
  local name="$1" start=$SECONDS dir
  built "$name" && return 0
  dir="$(fetch "${spec_of[$name]}")"
  echo "Building $name for the web"
  case "$name" in
  libsdl2)
    # No threads: a page without cross-origin isolation cannot share wasm memory.
    answers="$(sdl2_answers)"
    cmake_build "$name" "$dir" ${answers:+"$answers"} -DSDL_SHARED=OFF -DSDL_STATIC=ON \
      -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    ;;
  zlib)
    # zlib's CMake always lists win32/zlib1.rc, which Debian's source leaves out (and it
    # renames the shipped zconf.h); its own configure script builds the archive alone.
    [ -e "$dir/zconf.h" ] || mv "$dir/zconf.h.included" "$dir/zconf.h"
    (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" &&
      emmake make -j"$jobs" libz.a && emmake make install) >"$build/deps/$name.log" 2>&1 || {
      echo "$name failed; the end of $build/deps/$name.log:" >&2
      tail -n 30 "$build/deps/$name.log" >&2
      exit 1
    }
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
}

# Builds libraries in order, each after the one before it.
chain() {
  local name
  for name in "$@"; do build_one "$name"; done
}

# The sources first, one after the other (apt keeps one download at a time); the builds then
# run in independent chains side by side, so the slowest chain sets the time, not the sum.
declare -A spec_of
for spec in "${sources[@]}"; do
  spec_of["${spec%%=*}"]="$spec"
  built "${spec%%=*}" || fetch "$spec" >/dev/null
done
# Which library needs which: SDL_ttf and SDL_image wait for SDL2 and libpng, libvorbis and
# FLAC for libogg, libsndfile for all the sound codecs; Box2D and Opus need nothing.
chain libsdl2 &
sdl=$!
chain zlib libpng1.6 freetype &
png=$!
chain box2d &
box2d=$!
chain opus &
opus=$!
(
  chain libogg
  chain libvorbis &
  vorbis=$!
  chain flac
  wait "$vorbis"
) &
xiph=$!
failed=0
wait "$sdl" || failed=1
wait "$png" || failed=1
pids=()
if [ $failed -eq 0 ]; then
  chain libsdl2-ttf &
  pids+=($!)
  chain libsdl2-image &
  pids+=($!)
fi
sound=0
wait "$opus" || sound=1
wait "$xiph" || sound=1
if [ $sound -eq 0 ]; then
  chain libsndfile &
  pids+=($!)
fi
wait "$box2d" || failed=1
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
failed=$((failed | sound))
if [ $failed -ne 0 ]; then
  echo "A web library failed to build; its log is in $build/deps/" >&2
  exit 1
fi
# JSON is header-only: Debian's headers, copied so the web build never searches /usr/include.
if [ ! -e "$prefix/include/nlohmann/json.hpp" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi
echo "Web libraries ready in $prefix"

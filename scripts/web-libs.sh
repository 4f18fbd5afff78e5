#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links (SDL2, SDL2_image, SDL2_ttf with
# FreeType and HarfBuzz, SDL2_mixer, Box2D, SQLite) with emscripten, from Debian's own
# source packages, and prints the folder they are installed in (the last line of stdout).
#
# The sources come through a private apt configuration under the cache folder (its own
# deb-src list, package lists and download cache), so the machine's apt sources and lists
# are never changed. Nothing is downloaded from anywhere else, and none of emscripten's
# "ports" are used. The libraries are built once into
#   ${XDG_CACHE_HOME:-~/.cache}/valdrune-web/libs-<key>
# where <key> is made of the source versions, the emscripten version and this script, so a
# second `make web`, another work tree or CI reuse them, and a new version builds afresh.
#
# Usage: web-libs.sh [--jobs N]        (VALDRUNE_WEB_CACHE overrides the cache folder)
set -euo pipefail

jobs=${WEB_JOBS:-8}
if [ "${1:-}" = "--jobs" ]; then jobs=$2; fi
cache=${VALDRUNE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/valdrune-web}
# Emscripten's own tools are JavaScript that needs Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
log() { echo "web-libs: $*" >&2; }

# The source packages, in build order. zlib and libpng let FreeType draw the colour emoji
# (their glyphs are PNG pictures).
packages=(zlib libpng1.6 libsdl2 freetype harfbuzz libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3)

# --- the private apt configuration ---------------------------------------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
sources="deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main"
if [ "$(cat "$apt_dir/sources.list" 2>/dev/null)" != "$sources" ]; then
    echo "$sources" >"$apt_dir/sources.list"
    rm -f "$apt_dir"/lists/*Sources* 2>/dev/null || true
fi
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
if ! ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1; then
    log "reading Debian's source package lists (private apt configuration in $apt_dir)"
    apt-get "${apt_opts[@]}" update -qq >&2
fi

# The newest version of each source package in the lists (epoch included).
declare -A version
for p in "${packages[@]}"; do
    best=""
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null |
        awk -v p="$p" '/^Package: /{pk=$2} /^Version: /{if (pk == p) print $2}'); do
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
    done
    [ -n "$best" ] || { log "Debian has no source package '$p' in the lists of $apt_dir"; exit 1; }
    version[$p]=$best
done

emver=$(emcc --version 2>/dev/null | head -1)
[ -n "$emver" ] || { log "emcc is missing: install Debian's emscripten (scripts/deps.sh web)"; exit 1; }
key_text="$emver"
for p in "${packages[@]}"; do key_text+=" $p=${version[$p]}"; done
# The recipe is the part of this script below its "build" line: changing how the libraries are
# built makes a new key, changing how they are fetched does not.
key_text+=" $(sed -n '/^# --- build ---/,$p' "$0" | sha256sum | cut -c1-16)"
key=$(echo "$key_text" | sha256sum | cut -c1-12)
prefix=$cache/libs-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# One build at a time per cache (work trees and CI may run make web at once): the second one
# waits and then finds the libraries built.
exec 8>"$cache/.lock"
flock 8
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# What a build that stopped half-way left behind.
rm -rf "$cache"/build-* "$cache"/libs-*.tmp

# --- fetch and unpack ----------------------------------------------------------------
srcdir() { local v=${version[$1]}; echo "$cache/src/$1_${v//:/_}"; }
for p in "${packages[@]}"; do
    d=$(srcdir "$p")
    [ -f "$d/.unpacked" ] && continue
    log "fetching the source of $p ${version[$p]}"
    rm -rf "$d" "$d.tmp"
    mkdir -p "$d.tmp"
    (cd "$d.tmp" && apt-get "${apt_opts[@]}" source -qq "$p=${version[$p]}" >&2)
    top=$(find "$d.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$top" "$d"
    rm -rf "$d.tmp"
    touch "$d/.unpacked"
done

# --- build ---------------------------------------------------------------------------
started=$(date +%s)
work=$cache/build-$key
rm -rf "$work" "$prefix.tmp"
mkdir -p "$work" "$prefix.tmp/include" "$prefix.tmp/lib"
P=$prefix.tmp
cflags="-O2"
# Every CMake build finds what is already installed in the prefix, and only there.
cmake_build() {  # name source-dir cmake-options...
    local name=$1 src=$2
    shift 2
    log "building $name"
    emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
        -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
        { tail -30 "$work/$name.configure.log" >&2; log "$name: configure failed ($work/$name.configure.log)"; exit 1; }
    cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
        { tail -30 "$work/$name.build.log" >&2; log "$name: build failed ($work/$name.build.log)"; exit 1; }
    cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 ||
        { tail -30 "$work/$name.install.log" >&2; log "$name: install failed"; exit 1; }
}
# A library of a few C or C++ files compiled directly: name lib-file cc flags... -- sources...
plain_build() {
    local name=$1 lib=$2 cc=$3
    shift 3
    local flags=() files=()
    while [ "$1" != "--" ]; do flags+=("$1"); shift; done
    shift
    files=("$@")
    log "building $name"
    mkdir -p "$work/$name"
    local objs=() i=0
    for f in "${files[@]}"; do
        i=$((i + 1))
        "$cc" $cflags "${flags[@]}" -c "$f" -o "$work/$name/$i.o" 2>>"$work/$name.build.log" ||
            { tail -30 "$work/$name.build.log" >&2; log "$name: $f does not compile"; exit 1; }
        objs+=("$work/$name/$i.o")
    done
    emar rcs "$P/lib/$lib" "${objs[@]}"
}

# zlib: its C files compiled directly (Debian's copy leaves out what its CMake file names for Windows).
z=$(srcdir zlib)
cp "$z/zlib.h" "$P/include/"
# The header as shipped, with what its configure script would switch on for this libc; the
# same switches on the command line for the copy beside the sources, which zlib.h finds first.
sed -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' "$z/zconf.h.in" >"$P/include/zconf.h"
plain_build zlib libz.a emcc -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$P/include" -- \
    "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$P" -DSKIP_INSTALL_PROGRAMS=ON
cmake_build SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=TRUE -DFT_REQUIRE_PNG=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# HarfBuzz in one unit (its own amalgamation file), over FreeType.
hb=$(srcdir harfbuzz)/src
plain_build harfbuzz libharfbuzz.a em++ -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
    -I"$P/include/freetype2" -- "$hb/harfbuzz.cc"
mkdir -p "$P/include/harfbuzz"
cp "$hb"/hb.h "$hb"/hb-*.h "$P/include/harfbuzz/"

cmake_build SDL2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# SDL2_ttf is one C file; shaping by HarfBuzz.
ttf=$(srcdir libsdl2-ttf)
plain_build SDL2_ttf libSDL2_ttf.a emcc -DTTF_USE_HARFBUZZ=1 -I"$P/include/SDL2" -I"$P/include/freetype2" \
    -I"$P/include/harfbuzz" -- "$ttf/SDL_ttf.c"
cp "$ttf/SDL_ttf.h" "$P/include/SDL2/"

# Sounds are WAV only: every other codec is left out.
cmake_build SDL2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON

cmake_build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: its one-file form is generated from the source tree by its own native tools
# (a C compiler and tclsh), then compiled for the web. One thread, no extensions to load.
sq=$(srcdir sqlite3)
log "building sqlite3"
mkdir -p "$work/sqlite3"
(cd "$work/sqlite3" && "$sq/configure" --disable-tcl --disable-shared >configure.log 2>&1 &&
    make -j "$jobs" sqlite3.c >make.log 2>&1) ||
    { tail -30 "$work/sqlite3/make.log" "$work/sqlite3/configure.log" >&2 2>/dev/null; log "sqlite3: amalgamation failed"; exit 1; }
plain_build sqlite3-web libsqlite3.a emcc -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION=1 \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=1 -- "$work/sqlite3/sqlite3.c"
cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$P/include/"

{
    echo "$key_text"
    for p in "${packages[@]}"; do echo "$p ${version[$p]}"; done
    echo "built in $(($(date +%s) - started)) s"
} >"$P/VERSIONS"
touch "$P/.complete"
rm -rf "$prefix"
mv "$P" "$prefix"
rm -rf "$work"
log "libraries built in $(($(date +%s) - started)) s into $prefix"
echo "$prefix"

#!/usr/bin/env bash
# The browser version of the game.
#   scripts/web.sh               installs what is missing, builds into build-web/dist/
#   scripts/web.sh deps          only the libraries, into build-web/prefix/
#   scripts/web.sh serve [PORT]  serves build-web/dist/ on localhost (default port 8080)
#   scripts/web.sh test [ENGINES]  builds, then plays it in chromium, Firefox and
#                                WebKit (or those named: chromium,firefox,webkit)
#   scripts/web.sh bench         builds, then prints each file's size (raw, gzip -9,
#                                Brotli), the time to Play, the calls and busy share
#                                at rest and dragging, what each engine offers the
#                                page and its time to Play, and the Lighthouse score
#
# The libraries come from Debian's source packages, fetched through an APT
# configuration of our own under build-web/apt/ (the machine's sources, as
# deb-src), and are built for wasm into build-web/prefix/, again only when
# their recipe changes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
prefix=$out/prefix
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
# emcc looks for its JavaScript tools (acorn) through Node's module path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

say() { echo "web: $*"; }

install_packages() {
  local packages=(emscripten chromium firefox-esr webkit2gtk-driver xvfb dpkg-dev tcl make cmake python3 fonttools
                  nlohmann-json3-dev fonts-dejavu-core)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  if [[ $(id -u) != 0 ]]; then
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  say "installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The browsers' drivers: playwright-core for chromium, puppeteer-core for
# Firefox over WebDriver BiDi, selenium-webdriver for WebKitWebDriver.
install_drivers() {
  local modules=(playwright-core@1 puppeteer-core@26 selenium-webdriver@4) missing=() module
  for module in "${modules[@]}"; do
    [[ -f $out/node/node_modules/${module%@*}/package.json ]] || missing+=("$module")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  say "installing ${missing[*]} under build-web/node"
  mkdir -p "$out/node"
  (cd "$out/node" && { [[ -f package.json ]] || echo '{"private": true}' >package.json; } &&
    npm install --no-audit --no-fund --silent "${missing[@]}" >/dev/null)
}

# Lighthouse at the version the page's score is quoted for.
install_lighthouse() {
  [[ -f $out/node/node_modules/lighthouse/package.json ]] && return
  say "installing lighthouse under build-web/node"
  (cd "$out/node" && npm install --no-audit --no-fund --silent lighthouse@12.2.3 >/dev/null)
}

# Lighthouse's mobile performance score of the page, served as a player gets it.
lighthouse_score() {
  local port=8093 report=$out/lighthouse.json
  node "$root/scripts/static_server.mjs" "$out/dist" "$port" >/dev/null &
  local server=$!
  CHROME_PATH=$(command -v chromium) "$out/node/node_modules/.bin/lighthouse" "http://localhost:$port/" \
    --quiet --only-categories=performance --output=json --output-path="$report" \
    --chrome-flags="--headless=new --no-sandbox --disable-background-networking --disable-component-update" || true
  kill "$server"
  [[ -f $report ]] || { echo "lighthouse wrote no report" >&2; return 1; }
  node -e '
    const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const audit = (id) => report.audits[id].displayValue;
    console.log(`\nLighthouse ${report.lighthouseVersion}, mobile: performance ${report.categories.performance.score}`);
    for (const id of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
                      "cumulative-layout-shift"])
      console.log(`  ${report.audits[id].title}: ${audit(id)}`);
  ' "$report"
}

# The machine's own package sources, turned into source entries, in a private
# configuration: the system's files are read, never written.
apt_source() {
  local dir=$out/apt
  mkdir -p "$dir/sources.list.d" "$dir/preferences.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >>"$dir/sources.list"
  fi
  rm -f "$dir/sources.list.d/"*
  for f in /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  local options=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
                 -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Dir::Etc::Preferences=/dev/null"
                 -o "Dir::Etc::PreferencesParts=$dir/preferences.d")
  [[ $(id -u) == 0 ]] && options+=(-o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update
  (cd "$out/src" && apt-get "${options[@]}" -qq source "$@" >/dev/null)
}

# The one extracted folder of a source package, fetched when missing.
source_dir() {
  local found
  found=$(find "$out/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [[ -z $found ]]; then
    apt_source "$1"
    found=$(find "$out/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  fi
  echo "$found"
}

# Every library is compiled for size, as bitcode that the game's link
# optimises together with its own code.
LIBRARY_FLAGS=(-Oz -flto)

# Only what the page uses: video and rendering through WebGL, events, sound,
# timers. No joystick, haptic, sensor, power, locale or file-system paths; no
# software renderer, YUV conversion, RLE or tuned blitters (the page uploads
# surfaces in the formats WebGL takes; any conversion falls back to the
# generic blitter).
build_sdl2() {
  local src; src=$(source_dir libsdl2)
  local subsystem off=()
  for subsystem in JOYSTICK HAPTIC HIDAPI SENSOR POWER LOCALE FILESYSTEM DISKAUDIO DUMMYAUDIO DUMMYVIDEO OFFSCREEN; do
    off+=("-DSDL_$subsystem=OFF")
  done
  emcmake cmake -S "$src" -B "$out/deps/sdl2" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_MINSIZEREL="${LIBRARY_FLAGS[*]} -DNDEBUG -DSDL_LEAN_AND_MEAN=1" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON "${off[@]}" >/dev/null
  cmake --build "$out/deps/sdl2" -j "$jobs" >/dev/null
  cmake --install "$out/deps/sdl2" >/dev/null
}

# The SDL add-on libraries are small; their few sources are compiled directly
# with only what the game uses, so that no optional codec is looked for.
compile_library() {
  local name=$1 src=$2; shift 2
  local objects=() flags=() file
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$out/deps/$name"
  for file in "$@"; do
    local object=$out/deps/$name/$(basename "${file%.c}").o
    emcc "${LIBRARY_FLAGS[@]}" -I"$prefix/include" -I"$prefix/include/SDL2" "${flags[@]}" -c "$src/$file" -o "$object"
    objects+=("$object")
  done
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

# FreeType for TrueType fonts only: the sfnt tables, the TrueType glyph
# loader, the anti-aliasing rasteriser, and the outline stroker SDL_ttf draws
# rims with. The fonts carry no hinting, so there is no bytecode interpreter;
# no compressed, bitmap, colour, variable or Mac fonts either.
FREETYPE_OPTIONS_OFF=(FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
  FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS
  TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING
  TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF TT_CONFIG_CMAP_FORMAT_0 TT_CONFIG_CMAP_FORMAT_2
  TT_CONFIG_CMAP_FORMAT_6 TT_CONFIG_CMAP_FORMAT_8 TT_CONFIG_CMAP_FORMAT_10 TT_CONFIG_CMAP_FORMAT_13
  TT_CONFIG_CMAP_FORMAT_14)
build_freetype() {
  local src; src=$(source_dir freetype)
  local headers=$prefix/include/freetype2 option
  rm -rf "$headers"
  mkdir -p "$headers"
  cp -r "$src/include/ft2build.h" "$src/include/freetype" "$headers/"
  for option in "${FREETYPE_OPTIONS_OFF[@]}"; do
    sed -i -E "s|^#define $option\\b.*|/* #undef $option */|" "$headers/freetype/config/ftoption.h"
  done
  cat >"$headers/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  compile_library freetype "$src" -I"$headers" -DFT2_BUILD_LIBRARY -- \
    src/base/ftsystem.c src/base/ftinit.c src/base/ftdebug.c src/base/ftbase.c src/base/ftglyph.c \
    src/base/ftstroke.c src/base/ftbitmap.c src/sfnt/sfnt.c src/truetype/truetype.c src/smooth/smooth.c
}

build_sdl2_ttf() {
  local src; src=$(source_dir libsdl2-ttf)
  compile_library SDL2_ttf "$src" -I"$prefix/include/freetype2" -- SDL_ttf.c
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_sdl2_mixer() {
  local src; src=$(source_dir libsdl2-mixer)
  compile_library SDL2_mixer "$src" -I"$src/include" -I"$src/src" -I"$src/src/codecs" -DMUSIC_WAV -- \
    src/mixer.c src/music.c src/utils.c src/effect_position.c src/effect_stereoreverse.c src/effects_internal.c \
    src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/music_wav.c src/codecs/mp3utils.c
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_sdl2_image() {
  local src; src=$(source_dir libsdl2-image)
  compile_library SDL2_image "$src" -DLOAD_PNG -DUSE_STBIMAGE -DSAVE_PNG -- IMG.c IMG_png.c IMG_stb.c
  cp "$src/SDL_image.h" "$prefix/include/SDL2/"
}

# SQLite with only what the store asks of it: one table read and written in
# transactions, a quick check on opening, and the journal and synchronous
# pragmas. A rollback journal, not WAL: the page copies whole files to
# IndexedDB, and WAL would need shared memory besides. The options also shape
# the parser, so the single-file form is made with them.
SQLITE_OPTIONS=(-DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_DEFAULT_FOREIGN_KEYS=0)
for omit in ALTERTABLE ANALYZE AUTHORIZATION AUTOINCREMENT AUTOMATIC_INDEX AUTOVACUUM BETWEEN_OPTIMIZATION \
    BLOB_LITERAL CAST CHECK COMPILEOPTION_DIAGS COMPLETE COMPOUND_SELECT CTE DATETIME_FUNCS DECLTYPE DEPRECATED \
    DESERIALIZE EXPLAIN FOREIGN_KEY GENERATED_COLUMNS GET_TABLE HEX_INTEGER INCRBLOB INTROSPECTION_PRAGMAS JSON \
    LIKE_OPTIMIZATION LOAD_EXTENSION LOCALTIME OR_OPTIMIZATION PROGRESS_CALLBACK REINDEX SCHEMA_VERSION_PRAGMAS \
    SHARED_CACHE TCL_VARIABLE TRACE TRIGGER TRUNCATE_OPTIMIZATION UPSERT UTF16 VACUUM VIEW VIRTUALTABLE WAL \
    WINDOWFUNC XFER_OPT; do
  SQLITE_OPTIONS+=("-DSQLITE_OMIT_$omit")
done
build_sqlite() {
  local src; src=$(source_dir sqlite3)
  rm -rf "$out/deps/sqlite-host"
  mkdir -p "$out/deps/sqlite-host"
  (cd "$out/deps/sqlite-host" && "$src/configure" --disable-tcl >/dev/null &&
    make sqlite3.c OPTS="${SQLITE_OPTIONS[*]}" >/dev/null)
  compile_library sqlite3 "$out/deps/sqlite-host" "${SQLITE_OPTIONS[@]}" -- sqlite3.c
  cp "$out/deps/sqlite-host/sqlite3.h" "$prefix/include/"
}

# zlib's compressing half, for the share picture's PNG; nothing here inflates.
build_zlib() {
  local src; src=$(source_dir zlib)
  compile_library z "$src" -- adler32.c compress.c crc32.c deflate.c trees.c zutil.c
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_nlohmann_json() {
  rm -rf "$prefix/include/nlohmann"
  cp -r /usr/include/nlohmann "$prefix/include/"
}

# What a library's build depends on: its recipe, the options it reads and the
# compiler. A library is built again when that changes, and only then.
recipe() {
  { declare -f "build_$1" compile_library; declare -p LIBRARY_FLAGS FREETYPE_OPTIONS_OFF SQLITE_OPTIONS; emcc --version; } |
    sha256sum | cut -d' ' -f1
}

build_dependencies() {
  mkdir -p "$out/src" "$prefix/lib" "$prefix/include/SDL2" "$prefix/stamps"
  local library wanted
  for library in sdl2 freetype sdl2_ttf sdl2_mixer sdl2_image sqlite zlib nlohmann_json; do
    wanted=$(recipe "$library")
    [[ $(cat "$prefix/stamps/$library" 2>/dev/null) == "$wanted" ]] && continue
    say "building $library for wasm"
    "build_$library"
    echo "$wanted" >"$prefix/stamps/$library"
  done
}

build_game() {
  emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DTESSARUNE_WEB_PREFIX="$prefix" \
    -DTESSARUNE_BUILD_TESTS=OFF -DTESSARUNE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/game" -j "$jobs" --target web_dist
  say "built $out/dist"
}

serve() {
  local port=${1:-8080}
  [[ -f $out/dist/index.html ]] || { echo "Nothing built yet: run scripts/web.sh first." >&2; exit 1; }
  say "serving $out/dist on http://localhost:$port/"
  exec node "$root/scripts/static_server.mjs" "$out/dist" "$port"
}

case ${1:-build} in
  build)
    install_packages
    build_dependencies
    build_game
    ;;
  deps)
    install_packages
    build_dependencies
    ;;
  serve)
    serve "${2:-}"
    ;;
  test)
    install_packages
    install_drivers
    build_dependencies
    build_game
    NODE_PATH=$out/node/node_modules node "$root/tests/web/browser_test.mjs" "$out/dist" ${2:+"$2"}
    ;;
  bench)
    install_packages
    install_drivers
    install_lighthouse
    build_dependencies
    build_game
    NODE_PATH=$out/node/node_modules node "$root/bench/web_bench.mjs" "$out/dist" "$out/game/assets"
    echo
    echo "At rest and dragging, WebGL and draw calls a second and the main thread's busy share"
    NODE_PATH=$out/node/node_modules node "$root/bench/web_idle.mjs" "$out/dist" 8
    echo
    echo "In each engine: what the page finds, and the time to Play"
    NODE_PATH=$out/node/node_modules node "$root/bench/web_engines.mjs" "$out/dist" 3
    lighthouse_score
    ;;
  *)
    echo "Usage: scripts/web.sh [build | serve [PORT] | test [ENGINES] | bench]" >&2
    exit 2
    ;;
esac

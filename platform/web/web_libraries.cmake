# The browser build's libraries, as scripts/web.sh built them into one prefix.
# They are linked by full path under the names the native build finds, so
# that emcc never reaches for a port of its own.
set(TESSARUNE_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT EXISTS "${TESSARUNE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in '${TESSARUNE_WEB_PREFIX}': build with scripts/web.sh")
endif()
set(WEB_INCLUDE "${TESSARUNE_WEB_PREFIX}/include")
set(WEB_LIB "${TESSARUNE_WEB_PREFIX}/lib")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}"
  INTERFACE_LINK_LIBRARIES "${WEB_LIB}/libsqlite3.a")
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}"
  INTERFACE_LINK_LIBRARIES "${WEB_LIB}/libz.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}")
# A build without threads: the standard library's locks do nothing.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}/SDL2"
  INTERFACE_LINK_LIBRARIES
    "${WEB_LIB}/libSDL2_ttf.a;${WEB_LIB}/libSDL2_mixer.a;${WEB_LIB}/libSDL2_image.a;${WEB_LIB}/libfreetype.a;${WEB_LIB}/libSDL2.a")

# Its libc++ has coroutines only under std::experimental (platform/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Built for size: the download is what a player waits for. The libraries are
# bitcode too, so the link optimises across them and drops what nothing calls.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-flto)
add_link_options(-flto)

# The libraries of the browser build, as the same target names the desktop build
# gets from find_package and pkg-config, so that the folder libraries link them
# unchanged. The C libraries come from VALDRUNE_WEB_LIBS, the folder that
# scripts/web-libs.sh builds from Debian's source packages (make web passes it);
# the header-only libraries are used as the machine has them installed, each seen
# through a folder of its own so that no other host header is in the way.
if(NOT VALDRUNE_WEB_LIBS OR NOT EXISTS "${VALDRUNE_WEB_LIBS}/.complete")
  message(FATAL_ERROR "VALDRUNE_WEB_LIBS ('${VALDRUNE_WEB_LIBS}') is not a folder built by scripts/web-libs.sh: "
                      "build the browser version with `make web`")
endif()

# The C++ library of the web compiler is older than GCC 12's: the few missing C++20
# pieces the game uses are supplied by the headers in compat/, searched first.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# The game's code reports errors of content and settings with exceptions it catches itself.
add_compile_options(-fexceptions)
# The coroutine types come from std::experimental (compat/coroutine), which the compiler flags.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/deps.sh installs it")
  endif()
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_headers})
# One thread in the browser: the frame loop and the browser's own callbacks.
add_library(Threads::Threads INTERFACE IMPORTED)

function(valdrune_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files ${VALDRUNE_WEB_LIBS}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${files})
  target_include_directories(${target} SYSTEM INTERFACE ${VALDRUNE_WEB_LIBS}/include)
endfunction()

valdrune_web_library(SQLite::SQLite3 sqlite3)
valdrune_web_library(box2d::box2d box2d)
# SDL and its companions, in link order (each before what it uses).
valdrune_web_library(PkgConfig::SDLLIBS SDL2_mixer SDL2_ttf harfbuzz freetype png16 z SDL2_image SDL2)
target_include_directories(PkgConfig::SDLLIBS SYSTEM INTERFACE ${VALDRUNE_WEB_LIBS}/include/SDL2)

# Warnings stay errors in the web build as in the desktop's: the web compiler (clang)
# warns of a few things GCC does not, and they are mended rather than let pile up.

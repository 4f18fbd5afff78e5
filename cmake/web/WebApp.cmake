# The browser build of the game: `make web` puts everything a page needs in
# build-web/dist/:
#
#   valdrune.js     the loader, built as a module factory named Valdrune
#   valdrune.wasm   the game
#   valdrune.data   the assets and the fonts (the emoji font cut down to the game's
#                   emoji), loaded by valdrune.js into /assets and /usr/share/fonts
#                   before the game starts
#
# A page starts the game with a <canvas id="canvas"> that fills it (CSS width and
# height 100%, the page's own background around the game's bars) and:
#
#   <script src="valdrune.js"></script>
#   <script>
#     Valdrune({
#       canvas: document.getElementById('canvas'),
#       // optional: told once when the browser refuses to keep the player's progress
#       // (private mode, no room); without it the game shows the reason over the canvas
#       onStorageRefused: function (reason) { ... },
#     }).then(function (game) { ... game started ... });
#   </script>
#
# Every other Module setting (locateFile, print, printErr, arguments such as
# ['--verbose']) may be given in the same object. The game keeps the player's
# progress in IndexedDB ("/home/web_user/.local/share/valdrune" inside the
# module), talks to the back-end at the page's own origin unless the page's
# address says ?backend=https://host:port, and runs its ads and analytics on the
# simulated networks, as on the desktop. While the page is hidden the game is
# paused; its sound starts with the player's first touch, click or key.

set_target_properties(valdrune PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist SUFFIX ".js")
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# (SHELL: keeps each flag with its value: CMake drops repeated link options otherwise.)
set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${web_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: scripts/deps.sh installs it (fonts-dejavu-core)")
  endif()
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
# The colour emoji font cut down to the emoji the game writes (scripts/web-emoji-font.py),
# where the desktop's text renderer looks for it.
set(web_emoji_source /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(web_emoji ${CMAKE_BINARY_DIR}/fonts/NotoColorEmoji.ttf)
if(NOT EXISTS ${web_emoji_source})
  message(FATAL_ERROR "${web_emoji_source} is missing: scripts/deps.sh installs it (fonts-noto-color-emoji)")
endif()
file(GLOB_RECURSE web_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/assets/*.json)
add_custom_command(OUTPUT ${web_emoji}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-emoji-font.py ${web_emoji_source} ${web_emoji}
          ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-emoji-font.py ${web_text_sources}
  COMMENT "Cutting the emoji font down to the game's emoji")
add_custom_target(web_emoji_font DEPENDS ${web_emoji})
add_dependencies(valdrune web_emoji_font)
list(APPEND web_preload "SHELL:--preload-file ${web_emoji}@${web_emoji_source}")

target_link_options(valdrune PRIVATE
  ${web_preload}
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserLibrary.js
  -sMODULARIZE=1 -sEXPORT_NAME=Valdrune -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=16MB
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
# The data file changes with every asset: relink when one does.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET valdrune APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_emoji} ${CMAKE_CURRENT_LIST_DIR}/pre.js
                                                  ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserLibrary.js)

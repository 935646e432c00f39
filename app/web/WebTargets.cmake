# The browser build's two programs, from the same objects as the desktop's:
#   kestrel.js (+ .wasm, .data)  the page: WebGL 2, touch, Web Audio, the profile in IndexedDB;
#                                index.html loads it.
#   kestrel-node.js (+ .wasm)    the headless game under Node, on the real file system, to
#                                compare seeded runs with the native binary.
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(KESTREL_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python with Debian's fonttools")

# The headless program is the desktop's `kestrel` target, linked for Node.
set_target_properties(kestrel PROPERTIES OUTPUT_NAME kestrel-node SUFFIX .js)
target_link_options(kestrel PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The fonts, cut down to the characters the game's texts use.
file(STRINGS ${web_dir}/fonts.txt font_lines REGEX "^[^#]")
set(font_stage ${CMAKE_BINARY_DIR}/web-fonts)
set(font_outputs "")
set(font_inputs "")
foreach(line IN LISTS font_lines)
  string(STRIP "${line}" line)
  set(optional FALSE)
  if(line MATCHES "^\\?")
    set(optional TRUE)
    string(REGEX REPLACE "^\\?[ \t]*" "" line "${line}")
  endif()
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT IS_ABSOLUTE ${line})
    set(line ${CMAKE_SOURCE_DIR}/${line})
  endif()
  if(optional AND NOT EXISTS ${line})
    continue()
  endif()
  get_filename_component(font_name ${line} NAME)
  list(APPEND font_inputs ${line})
  list(APPEND font_outputs ${font_stage}/${font_name})
endforeach()
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.txt
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_custom_command(
  OUTPUT ${font_outputs}
  COMMAND ${KESTREL_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py
          --fonts-list ${web_dir}/fonts.txt --source-root ${CMAKE_SOURCE_DIR}
          --text assets game engine --out ${font_stage}
  DEPENDS ${web_dir}/fonts.txt ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${font_inputs} ${text_sources}
  COMMENT "Subsetting the fonts for the page"
  VERBATIM)
add_custom_target(kestrel_web_fonts DEPENDS ${font_outputs})

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

add_executable(kestrel_page main.cpp CommandLine.cpp GameProcess.cpp HeadlessApp.cpp Monkey.cpp ReplayApp.cpp WebApp.cpp)
target_link_libraries(kestrel_page PRIVATE kestrel_game kestrel_backend_gl kestrel_backend_web
                                           kestrel_backend_openal)
target_compile_definitions(kestrel_page PRIVATE KESTREL_HAS_PAGE=1)
add_dependencies(kestrel_page kestrel_web_fonts)
set_target_properties(kestrel_page PROPERTIES OUTPUT_NAME kestrel SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${web_dir}/page.pre.js;${font_outputs};${asset_files}")
target_link_options(kestrel_page PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--pre-js ${web_dir}/page.pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font_stage}@/fonts")

# The page itself, and each file also Brotli-compressed for the server to send as it is.
find_program(KESTREL_BROTLI brotli)
set(page_files ${CMAKE_BINARY_DIR}/index.html)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${web_dir}/index.html VERBATIM)
set(compressed "")
if(KESTREL_BROTLI)
  foreach(f kestrel.js kestrel.wasm kestrel.data index.html)
    list(APPEND compressed ${CMAKE_BINARY_DIR}/${f}.br)
  endforeach()
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${KESTREL_BROTLI} -f -q 11 -k -n kestrel.js kestrel.wasm kestrel.data index.html
    DEPENDS kestrel_page ${CMAKE_BINARY_DIR}/index.html
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Compressing the page" VERBATIM)
endif()
add_custom_target(kestrel_web_page ALL DEPENDS ${page_files} ${compressed} kestrel_page)

# The browser build with Debian's Emscripten. Nothing is fetched: no Emscripten ports; the
# header-only libraries come from Debian's packages, and {fmt} is used header-only because
# Debian ships it as a shared library for the host only.
#
# The system include folder cannot go on the include path whole (the host's C library would
# come along), so the four libraries are linked into a folder of their own.
set(KESTREL_WEB_SYSTEM_INCLUDE /usr/include CACHE PATH "Where Debian's header-only libraries live")
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(lib glm nlohmann fmt stb)
  if(NOT EXISTS ${KESTREL_WEB_SYSTEM_INCLUDE}/${lib})
    message(FATAL_ERROR "${KESTREL_WEB_SYSTEM_INCLUDE}/${lib} is missing: run `make web-deps`")
  endif()
  file(CREATE_LINK ${KESTREL_WEB_SYSTEM_INCLUDE}/${lib} ${web_include}/${lib} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${web_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# Single-threaded: the game runs on the page's main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Small code with wasm exceptions (the engine reports data errors by exception in a few places).
add_compile_options(-Oz -fwasm-exceptions)
add_link_options(-Oz -fwasm-exceptions)

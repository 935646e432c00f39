# kestrel_module(NAME DIR [DEPS mod...])
#
# Builds every .cpp below DIR (not recursing into subfolders that are modules of
# their own) into the static library kestrel_NAME. The library's include path is a
# staged folder holding links to its own sources and to those of the modules it
# depends on, transitively, so an include of a higher layer does not compile.
#
# Headers in DIR/internal/ belong to the module alone: its own sources see them, but
# the modules above it (and everything linking it) see DIR through a public view that
# leaves internal/ out. A test program that needs them adds kestrel_module_private_includes.
function(kestrel_module NAME DIR)
  cmake_parse_arguments(KM "" "" "DEPS" ${ARGN})
  set(all_deps "")
  foreach(dep IN LISTS KM_DEPS)
    list(APPEND all_deps ${dep})
    get_property(sub GLOBAL PROPERTY KESTREL_DEPS_${dep})
    list(APPEND all_deps ${sub})
  endforeach()
  list(REMOVE_DUPLICATES all_deps)
  set_property(GLOBAL PROPERTY KESTREL_DEPS_${NAME} ${all_deps})
  set_property(GLOBAL PROPERTY KESTREL_DIR_${NAME} ${DIR})

  # The public view: a folder mirroring DIR entry by entry, internal/ left out. The glob
  # re-runs at build time, so a new header shows up without a manual reconfigure.
  set(view ${CMAKE_BINARY_DIR}/public/${NAME})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${DIR})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${DIR}
       ${CMAKE_SOURCE_DIR}/${DIR}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL "internal")
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${DIR}/${entry} ${view}/${DIR}/${entry} SYMBOLIC)
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY KESTREL_VIEW_${NAME} ${view})

  set(stage ${CMAKE_BINARY_DIR}/include/${NAME})
  file(REMOVE_RECURSE ${stage})
  foreach(mod IN LISTS all_deps NAME)
    if(mod STREQUAL NAME)
      set(mdir ${DIR})
      set(target ${CMAKE_SOURCE_DIR}/${DIR})
    else()
      get_property(mdir GLOBAL PROPERTY KESTREL_DIR_${mod})
      get_property(mview GLOBAL PROPERTY KESTREL_VIEW_${mod})
      set(target ${mview}/${mdir})
    endif()
    get_filename_component(parent ${stage}/${mdir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${target} ${stage}/${mdir} SYMBOLIC)
  endforeach()
  set_property(GLOBAL PROPERTY KESTREL_STAGE_${NAME} ${stage})

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kestrel_${NAME} STATIC ${srcs})
  # The full stage for the module's own sources; everything linking it gets the public view.
  target_include_directories(kestrel_${NAME} PRIVATE $<BUILD_INTERFACE:${stage}>
                             INTERFACE $<BUILD_INTERFACE:${view}>)
  target_link_libraries(kestrel_${NAME} PUBLIC glm::glm nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)
  foreach(dep IN LISTS KM_DEPS)
    target_link_libraries(kestrel_${NAME} PUBLIC kestrel_${dep})
  endforeach()
endfunction()

# kestrel_module_private_includes(TARGET MODULE): lets TARGET (a test of MODULE) include the
# module's internal/ headers.
function(kestrel_module_private_includes TARGET MODULE)
  get_property(stage GLOBAL PROPERTY KESTREL_STAGE_${MODULE})
  target_include_directories(${TARGET} BEFORE PRIVATE ${stage})
endfunction()

# kestrel_test(NAME MODULE FILES...): one GoogleTest program, one CTest entry.
function(kestrel_test NAME)
  cmake_parse_arguments(KT "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${NAME} ${KT_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${KT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Test bodies compile much faster unoptimised under the sanitizers; the code they test keeps
  # the build's optimisation.
  target_compile_options(${NAME} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # A program's test files compile a few to a unit: the test framework's and the game's headers
  # are parsed once per batch instead of once per file.
  set_target_properties(${NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  add_test(NAME ${NAME} COMMAND ${NAME} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

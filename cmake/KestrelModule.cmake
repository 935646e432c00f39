# kestrel_module(NAME DIR [DEPS mod...])
#
# Builds every .cpp below DIR into the static library kestrel_NAME, except those in subfolders
# that are modules of their own: declare such a sub-module before the module that holds it. The
# library's include path is a staged folder holding links to its own sources and to those of the
# modules it depends on, transitively, so an include of a higher layer does not compile.
#
# Headers in DIR/internal/ belong to the module alone: its own sources see them, but the
# modules above it (and everything linking it) see DIR through a public view that leaves
# internal/ out. A test program that needs them adds kestrel_module_private_includes.
# Links the folder REL (relative to ROOT: the source tree, or a module's public view) into
# STAGE. Where modules of their own lie below it, REL is staged entry by entry and their
# folders are left out: each is staged only as a dependency in its own right.
function(_kestrel_stage ROOT REL STAGE MODULE_DIRS)
  set(inner "")
  foreach(other IN LISTS MODULE_DIRS)
    string(FIND "${other}/" "${REL}/" at)
    if(at EQUAL 0 AND NOT other STREQUAL REL)
      list(APPEND inner ${other})
    endif()
  endforeach()
  if(NOT inner)
    get_filename_component(parent ${STAGE}/${REL} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${ROOT}/${REL} ${STAGE}/${REL} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${STAGE}/${REL})
  file(GLOB entries RELATIVE ${ROOT} LIST_DIRECTORIES true ${ROOT}/${REL}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST inner)
      _kestrel_stage(${ROOT} ${entry} ${STAGE} "${inner}")
    endif()
  endforeach()
endfunction()

# The public view of the module in DIR: VIEW/DIR mirrors DIR entry by entry, without
# internal/ and without the folders of sub-modules. The glob re-runs at build time, so a new
# header shows up without a manual reconfigure.
function(_kestrel_view DIR VIEW MODULE_DIRS)
  file(REMOVE_RECURSE ${VIEW})
  file(MAKE_DIRECTORY ${VIEW}/${DIR})
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} LIST_DIRECTORIES true
       ${CMAKE_SOURCE_DIR}/${DIR}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL "${DIR}/internal" AND NOT entry IN_LIST MODULE_DIRS)
      _kestrel_stage(${CMAKE_SOURCE_DIR} ${entry} ${VIEW} "${MODULE_DIRS}")
    endif()
  endforeach()
endfunction()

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
  get_property(module_dirs GLOBAL PROPERTY KESTREL_MODULE_DIRS)
  foreach(other IN LISTS module_dirs)
    string(FIND "${DIR}/" "${other}/" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "kestrel_module(${NAME}): ${DIR} lies inside the module folder ${other}; "
                          "declare sub-modules before the module that holds them")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KESTREL_MODULE_DIRS ${DIR})

  set(view ${CMAKE_BINARY_DIR}/public/${NAME})
  _kestrel_view(${DIR} ${view} "${module_dirs}")
  set_property(GLOBAL PROPERTY KESTREL_VIEW_${NAME} ${view})

  # The module's own folder whole, internal/ included; the modules below it through their views.
  set(stage ${CMAKE_BINARY_DIR}/include/${NAME})
  file(REMOVE_RECURSE ${stage})
  foreach(mod IN LISTS all_deps NAME)
    if(mod STREQUAL NAME)
      set(mdir ${DIR})
      set(root ${CMAKE_SOURCE_DIR})
    else()
      get_property(mdir GLOBAL PROPERTY KESTREL_DIR_${mod})
      get_property(root GLOBAL PROPERTY KESTREL_VIEW_${mod})
    endif()
    _kestrel_stage(${root} ${mdir} ${stage} "${module_dirs}")
  endforeach()
  set_property(GLOBAL PROPERTY KESTREL_STAGE_${NAME} ${stage})

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp)
  foreach(other IN LISTS module_dirs)
    string(FIND "${other}/" "${DIR}/" at)
    if(at EQUAL 0)
      string(LENGTH "${CMAKE_SOURCE_DIR}/${other}/" prefix_length)
      foreach(src IN LISTS srcs)
        string(SUBSTRING "${src}" 0 ${prefix_length} prefix)
        if(prefix STREQUAL "${CMAKE_SOURCE_DIR}/${other}/")
          list(REMOVE_ITEM srcs ${src})
        endif()
      endforeach()
    endif()
  endforeach()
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

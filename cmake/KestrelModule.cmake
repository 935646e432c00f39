# kestrel_module(NAME DIR [DEPS mod...])
#
# Builds every .cpp below DIR (not recursing into subfolders that are modules of
# their own) into the static library kestrel_NAME. The library's include path is a
# staged folder holding links to its own sources and to those of the modules it
# depends on, transitively, so an include of a higher layer does not compile.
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

  set(stage ${CMAKE_BINARY_DIR}/include/${NAME})
  file(REMOVE_RECURSE ${stage})
  foreach(mod IN LISTS all_deps NAME)
    if(mod STREQUAL NAME)
      set(mdir ${DIR})
    else()
      get_property(mdir GLOBAL PROPERTY KESTREL_DIR_${mod})
    endif()
    get_filename_component(parent ${stage}/${mdir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${mdir} ${stage}/${mdir} SYMBOLIC)
  endforeach()
  set_property(GLOBAL PROPERTY KESTREL_STAGE_${NAME} ${stage})

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kestrel_${NAME} STATIC ${srcs})
  target_include_directories(kestrel_${NAME} PUBLIC $<BUILD_INTERFACE:${stage}>)
  target_link_libraries(kestrel_${NAME} PUBLIC glm::glm nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)
  foreach(dep IN LISTS KM_DEPS)
    target_link_libraries(kestrel_${NAME} PUBLIC kestrel_${dep})
  endforeach()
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

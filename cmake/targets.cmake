# The few kinds of target that the project is made of. Each takes every .cpp below its folder.

# Adds those of the folders, given as glob patterns, that have a CMakeLists.txt.
function(diorama_add_folders)
    foreach(pattern ${ARGN})
        file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern}/CMakeLists.txt)
        foreach(list ${lists})
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# Gives `target` the sources below the current folder, but for EXCEPT, and a precompiled header.
function(diorama_folder_sources target pch)
    cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources ${arg_EXCEPT} "")
    target_sources(${target} PRIVATE ${sources})
    set_source_files_properties(${sources} PROPERTIES
        COMPILE_OPTIONS "-include-pch;${pch}.pch"
        OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${pch}.pch)
    add_dependencies(${target} ${pch}_pch)
endfunction()

# diorama_library(<name> [USES <public dependency>...] [PRIVATE <dependency>...] [EXCEPT <file>...])
function(diorama_library name)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE;EXCEPT" ${ARGN})
    add_library(${name} STATIC)
    diorama_folder_sources(${name} common EXCEPT ${arg_EXCEPT})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^src/")
        set_property(GLOBAL APPEND PROPERTY DIORAMA_LAYERS ${name})
    endif()
    # A type that only templates name is referenced by no code, yet must be linked to register.
    target_link_options(${name} INTERFACE
        "LINKER:--whole-archive,$<TARGET_FILE:${name}>,--no-whole-archive")
endfunction()

# Has number-crunching sources of the current folder optimised in every preset.
function(diorama_always_optimize)
    if(DIORAMA_SANITIZE)
        # Replaces the precompiled header, which only fits unoptimised sources.
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2)
    endif()
endfunction()

# diorama_tests(<name> <dependency>...): the program <name>_tests, one CTest test a case.
function(diorama_tests name)
    add_executable(${name}_tests)
    diorama_folder_sources(${name}_tests testing)
    target_link_libraries(${name}_tests PRIVATE test_support ${ARGN})
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES)
endfunction()

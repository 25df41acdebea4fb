# Compiler and linker settings, the compiler cache and the precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# One list serves the sources and the precompiled headers, which must agree on every flag.
set(DIORAMA_FLAGS
    -fPIC -pthread -fvisibility=hidden -ffp-contract=off -ffile-compilation-dir=.
    -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL -DFMT_SHARED)
if(DIORAMA_SANITIZE)
    # The checks left out guard every use of a pointer, and so double the size of the programs. The
    # address sanitizer still reports a null or dangling one.
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function,null,alignment)
    list(APPEND DIORAMA_FLAGS -O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS -DGTEST_HAS_PTHREAD=1
        ${sanitizers} -fno-sanitize-recover=all -fsanitize-address-outline-instrumentation)
    add_link_options(${sanitizers})
elseif(DIORAMA_RACE_CHECK)
    list(APPEND DIORAMA_FLAGS -O1 -gline-tables-only -D_GLIBCXX_ASSERTIONS -DGTEST_HAS_PTHREAD=1
        -fsanitize=thread)
    add_link_options(-fsanitize=thread)
else()
    list(APPEND DIORAMA_FLAGS -O2 -DNDEBUG)
endif()

add_compile_options(${DIORAMA_FLAGS} -Wall -Wextra -Werror
    # Options are records that are filled in part, by designated initialisers.
    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    # FIELDS declares one function for plain records and, as an override, for objects.
    -Wno-inconsistent-missing-override)
add_link_options(-fuse-ld=mold -pthread)

# Thin archives only list their objects, so a one-file change copies nothing.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(CCACHE ccache)
if(CCACHE)
    # With paths made relative, every checkout on the machine shares one cache. A header changed
    # while a compilation reads it must keep that result out of the cache, or another checkout
    # would get an object built from a header it does not have: so no sloppiness about the
    # headers' times.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Precompiles system headers into <name>.pch. CMake's own support writes the checkout's path into
# the result, and no two checkouts would then share a cached object.
function(diorama_precompile name)
    find_file(ANY_SYSTEM_HEADER errno.h REQUIRED)
    list(TRANSFORM ARGN PREPEND "-include" OUTPUT_VARIABLE includes)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.pch
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${DIORAMA_FLAGS} -fpch-instantiate-templates
            -Xclang -fno-pch-timestamp ${includes} -x c++-header ${ANY_SYSTEM_HEADER}
            -MD -MF ${name}.d -o ${name}.pch
        DEPFILE ${PROJECT_BINARY_DIR}/${name}.d
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Precompiling the ${name} headers")
    add_custom_target(${name}_pch DEPENDS ${PROJECT_BINARY_DIR}/${name}.pch)
endfunction()

set(common_headers
    algorithm any array chrono cmath coroutine cstdint cstring deque filesystem functional map memory
    mutex optional ranges set span string string_view thread unordered_map unordered_set variant vector
    boost/describe/enum.hpp boost/describe/enumerators.hpp fmt/format.h glm/glm.hpp
    glm/gtc/matrix_transform.hpp glm/gtc/quaternion.hpp nlohmann/json.hpp)
diorama_precompile(common ${common_headers})
if(DIORAMA_TESTS)
    diorama_precompile(testing ${common_headers} gmock/gmock.h gtest/gtest.h)
endif()

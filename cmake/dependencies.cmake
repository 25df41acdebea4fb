# The libraries that we build on. scripts/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Protobuf REQUIRED)
find_package(ZLIB REQUIRED)
find_library(TINYGLTF tinygltf REQUIRED)
# libdraco carries a copy of tinygltf of another layout, and exports it: whichever of the two a
# program loads first lends its functions to both. So every program loads tinygltf first.
add_link_options("LINKER:--push-state,--no-as-needed" ${TINYGLTF} "LINKER:--pop-state")
find_package(meshoptimizer CONFIG REQUIRED)

# Each becomes the target PkgConfig::<name>.
foreach(name cpp-httplib draco egl freetype2 glesv2 harfbuzz libcurl libjpeg libpng libunibreak
        libutf8proc sdl2)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${name})
endforeach()

if(DIORAMA_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# Every library of the project; tools/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET
    bullet egl fmt freetype2 glesv2 libcrypto libcurl libpcre2-16 libpcre2-8 libzip luajit openal sdl2 sndfile stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_library(TINYGLTF_LIBRARY tinygltf REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)

add_library(mirel-libraries INTERFACE)
target_link_libraries(mirel-libraries INTERFACE
    PkgConfig::ENGINE_LIBRARIES Threads::Threads ${TINYGLTF_LIBRARY} ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

# Everything here is a Debian package that scripts/setup installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(JNI REQUIRED COMPONENTS JVM)

pkg_check_modules(Media REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer glesv2 freetype2)
pkg_check_modules(Xml REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(Json REQUIRED IMPORTED_TARGET libcjson)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET minizip zlib)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)

# These carry only feature macros that g++ sets anyway, and they would rule out the shared precompiled header.
set_property(TARGET PkgConfig::Media PROPERTY INTERFACE_COMPILE_OPTIONS "")

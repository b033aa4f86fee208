set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# One flag for libraries and programs alike, so that all of them can share the precompiled header.
add_compile_options(-fPIC -fno-semantic-interposition)

# Client and server roll the same damage on x86 and ARM, so neither may fuse multiply and add.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The Android... seam has C linkage so that the link can choose its side, but both sides are C++. A window that
    # overrides one of two listeners' like-named callbacks hides the other on purpose.
    add_compile_options(-Wno-return-type-c-linkage -Wno-overloaded-virtual)
endif()
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-fdebug-prefix-map=${PROJECT_BINARY_DIR}=build")

if(QUELMARCH_SANITIZE)
    add_compile_options(-fsanitize=${QUELMARCH_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUELMARCH_SANITIZE})
endif()

# lld links the large programs in a second or two. (mold 1.10, which Debian 12 has, now and then spins for ever.)
find_program(LLD ld.lld)
if(LLD)
    add_link_options(-fuse-ld=lld)
endif()

# The settings let checkouts in different folders share one cache, precompiled header included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

# Thin archives only point at their objects, which keeps one changed source from rewriting a whole library.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Sources are found by folder, so adding a file edits no list.

set(QUELMARCH_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstring> <deque> <functional> <list> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>)

# A precompiled header that several targets reuse. The target exists only to own it.
function(quelmarch_precompiled name)
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp" CONTENT "")
    add_library(${name} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    target_link_libraries(${name} PRIVATE fmt::fmt)
    target_precompile_headers(${name} PRIVATE ${QUELMARCH_STANDARD_HEADERS} ${ARGN})
endfunction()

quelmarch_precompiled(standard_headers)

# quelmarch_library(<name> FOLDER <folder> [EXCEPT <regex>] [PRECOMPILED <target>])
function(quelmarch_library name)
    cmake_parse_arguments(arg "" "FOLDER;EXCEPT;PRECOMPILED" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${arg_FOLDER}/*.cpp")
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCEPT}")
    endif()
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED standard_headers)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC fmt::fmt Threads::Threads)
    target_precompile_headers(${name} REUSE_FROM ${arg_PRECOMPILED})
endfunction()

# Builds the sample content along with a program. The program finds it beside itself.
function(quelmarch_uses_content name)
    add_dependencies(${name} content)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
endfunction()

# A program that holds the game, the desktop shell and the development server.
function(quelmarch_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE desktop devserver game)
    set_target_properties(${name} PROPERTIES LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,desktop,game,devserver")
    quelmarch_uses_content(${name})
endfunction()

# The test and benchmark programs share the game, the desktop shell and the development server as one shared library:
# linked whole into each program, they took a copy of some 80 MB apiece, several times that under the sanitizers.
function(quelmarch_kit)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/quelmarch_kit.cpp" CONTENT "")
    add_library(quelmarch_kit SHARED "${PROJECT_BINARY_DIR}/quelmarch_kit.cpp")
    target_link_libraries(quelmarch_kit PRIVATE desktop devserver game)
    set_target_properties(quelmarch_kit PROPERTIES LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,desktop,game,devserver")
    # What the three libraries offer their users, without their archives.
    target_link_libraries(quelmarch_kit PUBLIC fmt::fmt Threads::Threads)
    target_include_directories(quelmarch_kit INTERFACE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/Classes")
endfunction()

# A test or benchmark program, on the shared library.
function(quelmarch_kit_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE quelmarch_kit)
    quelmarch_uses_content(${name})
endfunction()

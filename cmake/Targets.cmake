# karvon_sources(<variable> <folder>...): every source file below the folders.
function(karvon_sources variable)
    set(patterns)
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# karvon_library(<folder> PCH <target> USES <library>...): the folder as the static library karvon_<last name>.
# A library links only to those above it, so the linker rejects an import that runs the wrong way.
function(karvon_library folder)
    cmake_parse_arguments(ARG "" "PCH" "USES" ${ARGN})
    cmake_path(GET folder FILENAME name)
    karvon_sources(sources ${folder})
    # moc runs again only when a file it knows changes, so this one changes whenever a file comes or goes.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/karvon_${name}_files.h)
    string(MD5 digest "${sources}")
    file(CONFIGURE OUTPUT ${stamp} CONTENT "// ${digest}\n")
    add_library(karvon_${name} STATIC ${sources} ${stamp} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(karvon_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(karvon_${name} PUBLIC ${ARG_USES})
    target_precompile_headers(karvon_${name} REUSE_FROM ${ARG_PCH})
endfunction()

# karvon_pch(<target> HEADERS <header>... USES <library>...): precompiled headers that several targets share.
function(karvon_pch target)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE ${ARG_USES})
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ranges> <span> <variant> <vector>
        ${ARG_HEADERS})
endfunction()

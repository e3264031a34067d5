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
# A library links only to those above it, so the linker rejects a call that runs the wrong way, and
# karvon_check_layers rejects such an include.
function(karvon_library folder)
    cmake_parse_arguments(ARG "" "PCH" "USES" ${ARGN})
    cmake_path(GET folder FILENAME name)
    karvon_sources(sources ${folder})
    # The folders that this library may include from: its own and those of every library beneath it.
    set(reach ${folder})
    foreach(used IN LISTS ARG_USES)
        get_property(used_reach GLOBAL PROPERTY karvon_reach_${used})
        list(APPEND reach ${used_reach})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set_property(GLOBAL PROPERTY karvon_reach_karvon_${name} ${reach})
    list(JOIN reach "," joined)
    set_property(GLOBAL APPEND PROPERTY karvon_layer_rules "${folder}=${joined}")
    set_property(GLOBAL APPEND PROPERTY karvon_layer_sources ${sources})
    # moc runs again only when a file it knows changes, so this one changes whenever a file comes or goes.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/karvon_${name}_files.h)
    string(MD5 digest "${sources}")
    file(CONFIGURE OUTPUT ${stamp} CONTENT "// ${digest}\n")
    add_library(karvon_${name} STATIC ${sources} ${stamp} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(karvon_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(karvon_${name} PUBLIC ${ARG_USES})
    target_precompile_headers(karvon_${name} REUSE_FROM ${ARG_PCH})
endfunction()

# karvon_check_layers(): the target karvon_layers, which fails the build while any library includes a header of one
# that it does not build on. Call it after the last karvon_library.
function(karvon_check_layers)
    get_property(rules GLOBAL PROPERTY karvon_layer_rules)
    get_property(sources GLOBAL PROPERTY karvon_layer_sources)
    set(rules_file ${CMAKE_CURRENT_BINARY_DIR}/karvon_layers.txt)
    list(JOIN rules "\n" content)
    file(CONFIGURE OUTPUT ${rules_file} CONTENT "${content}\n")
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/karvon_layers.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DRULES=${rules_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${rules_file} ${script}
        COMMENT "Checking that every include follows the order of the libraries"
        VERBATIM)
    add_custom_target(karvon_layers ALL DEPENDS ${stamp})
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

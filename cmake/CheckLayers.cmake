# Fails when a source file includes a header of a library that its own library does not build on.
#
#   cmake -DRULES=<file> -DSOURCE_DIR=<folder> -P CheckLayers.cmake
#
# Each line of RULES is `<folder>=<folder>,<folder>...`: a library's folder below SOURCE_DIR, then every folder that
# its code may include from (its own and those of all the libraries it uses, directly or not).
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${RULES} rules)
set(libraries)
foreach(rule IN LISTS rules)
    string(REGEX REPLACE "[=,]" ";" parts "${rule}")
    list(POP_FRONT parts folder)
    list(APPEND libraries ${folder})
    set(reach_${folder} ${parts})
endforeach()
# The longest folder first, so that an include is counted to the innermost library that holds it.
list(SORT libraries COMPARE STRING ORDER DESCENDING)

set(faults)
foreach(folder IN LISTS libraries)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source IN LISTS sources)
        # Angle brackets reach our headers as well as quotes do.
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
            foreach(library IN LISTS libraries)
                string(FIND "${header}" "${library}/" at)
                if(at EQUAL 0)
                    if(NOT library IN_LIST reach_${folder})
                        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
                        list(APPEND faults "${shown} includes ${header}, but ${folder} does not build on ${library}")
                    endif()
                    break()
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "Includes against the order of the libraries:\n  ${shown}")
endif()

# The include check on a tree of two libraries, `high` building on `low`: what follows the order passes, and an
# include that runs against it fails and names the file.
#
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<empty folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/rules.txt "low=low\nhigh=high,low\n")
file(WRITE ${WORK}/src/low/base.h "#pragma once\n#include \"low/other.h\"\n#include <vector>\n")
file(WRITE ${WORK}/src/high/page.cpp "#include \"high/page.h\"\n#include \"low/base.h\"\n")

function(run_check expected_result)
    execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${WORK}/rules.txt -DSOURCE_DIR=${WORK}/src -P ${CHECK}
                    RESULT_VARIABLE result ERROR_VARIABLE output)
    if(expected_result EQUAL 0 AND NOT result EQUAL 0)
        message(FATAL_ERROR "A tree in order was refused:\n${output}")
    elseif(NOT expected_result EQUAL 0 AND result EQUAL 0)
        message(FATAL_ERROR "An include against the order passed")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run_check(0)

file(APPEND ${WORK}/src/low/base.h "  #  include \"high/page.h\" // a comment\n")
run_check(1)
if(NOT output MATCHES "low/base.h includes high/page.h, but low does not build on high")
    message(FATAL_ERROR "The refusal does not name the include:\n${output}")
endif()

# The same include in angle brackets runs against the order as much.
file(WRITE ${WORK}/src/low/base.h "#pragma once\n#include <high/page.h>\n")
run_check(1)
if(NOT output MATCHES "low/base.h includes high/page.h, but low does not build on high")
    message(FATAL_ERROR "The refusal of an include in angle brackets does not name it:\n${output}")
endif()

# Writes the date that the version label shows, so that a bug report tells builds apart: the day of the source tree's
# last commit, in UTC, as d.M.yyyy (3.2.2026), so that every build of one commit carries the same date. A tree without
# its git history, such as an unpacked tarball, gets the fixed text "undated" instead.
#
#   cmake -DSOURCE=<source tree> -DOUTPUT=<file> -P BuildDate.cmake
#
# The file is rewritten only when its text changes, so that what is compiled from it is rebuilt only then.

set(date undated)
find_program(GIT git)
if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${SOURCE}" source)
    if(NOT failed)
        file(REAL_PATH "${top}" top)
    endif()
    # A tarball unpacked inside another repository must not take that one's date.
    if(NOT failed AND top STREQUAL source)
        execute_process(COMMAND ${GIT} -C ${SOURCE} log -1 --format=%ct
                        OUTPUT_VARIABLE seconds RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT failed AND seconds MATCHES "^[0-9]+$")
            set(ENV{SOURCE_DATE_EPOCH} ${seconds})
            string(TIMESTAMP date "%d.%m.%Y" UTC)
            string(REGEX REPLACE "^0?([0-9]+)\\.0?([0-9]+)\\." "\\1.\\2." date "${date}")
        endif()
    endif()
endif()

if(date STREQUAL "undated")
    message(STATUS "No git history in ${SOURCE}: the build is undated")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${date}\n")

# Reads NEWS, the one release history, for the program's version, the manual pages' date, the
# Debian changelog and the metainfo's release list.

set(ORVANA1_NEWS "${CMAKE_CURRENT_LIST_DIR}/../NEWS")

set(ORVANA1_RELEASE_LINE "^([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")

# Sets out_version to the newest release's version, the program's, and out_date to its date
# (YYYY-MM-DD).
function(orvana1_newest_release out_version out_date)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ORVANA1_NEWS}")
    file(STRINGS "${ORVANA1_NEWS}" newest REGEX "${ORVANA1_RELEASE_LINE}" LIMIT_COUNT 1)
    if(NOT newest MATCHES "${ORVANA1_RELEASE_LINE}")
        message(FATAL_ERROR "NEWS names no release")
    endif()
    set(${out_version} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${out_date} "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

# Sets out to the month and year of date (YYYY-MM-DD) in English, "April 2020", as manual pages
# are dated and the About box dates the release.
function(orvana1_release_month out date)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d "${date}" "+%B %Y"
        OUTPUT_VARIABLE month OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${month}" PARENT_SCOPE)
endfunction()

# Sets out_changelog to the Debian changelog of every release, signed by maintainer, and
# out_releases to the metainfo's <release> elements.
function(orvana1_read_news out_changelog out_releases maintainer)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ORVANA1_NEWS}")
    file(READ "${ORVANA1_NEWS}" news)
    # A ";" in a change must not split it: CMake's lists are ";"-separated. A change wrapped in
    # NEWS keeps its lines apart, which the Debian changelog keeps as they are.
    string(ASCII 31 semicolon)
    string(ASCII 30 wrap)
    string(REPLACE ";" "${semicolon}" news "${news}")
    string(REPLACE "\n" ";" lines "${news}")

    set(changelog "")
    set(releases "")
    set(changes "")
    set(release_version "")
    set(number 0)
    # A blank line at the end closes the last release.
    foreach(line IN LISTS lines ITEMS "")
        math(EXPR number "${number} + 1")
        if(line MATCHES "^#")
            continue()
        endif()
        # The changelog takes the lines as they stand, and lintian holds its lines to 80 columns
        # (counted here in bytes).
        string(LENGTH "${line}" length)
        if(length GREATER 80)
            message(FATAL_ERROR "NEWS:${number}: a line of ${length} bytes; the Debian changelog allows 80 "
                                "at most: go on with the change on a line beginning with four blanks")
        endif()
        if(line MATCHES "${ORVANA1_RELEASE_LINE}")
            if(NOT release_version STREQUAL "")
                message(FATAL_ERROR "NEWS:${number}: no blank line closes the release before it")
            endif()
            set(release_version "${CMAKE_MATCH_1}")
            set(release_date "${CMAKE_MATCH_3}")
            set(changes "")
        elseif(NOT release_version STREQUAL "" AND line MATCHES "^  \\* (.+)$")
            list(APPEND changes "${CMAKE_MATCH_1}")
        elseif(NOT changes STREQUAL "" AND line MATCHES "^    (.+)$")
            list(POP_BACK changes change)
            list(APPEND changes "${change}${wrap}${CMAKE_MATCH_1}")
        elseif(line STREQUAL "" AND NOT release_version STREQUAL "")
            if(changes STREQUAL "")
                message(FATAL_ERROR "NEWS:${number}: release ${release_version} lists no change")
            endif()
            # Debian's date form; noon, as the history keeps days only.
            execute_process(COMMAND date -u -R -d "${release_date} 12:00:00 UTC" OUTPUT_VARIABLE stamp
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            if(NOT changelog STREQUAL "")
                string(APPEND changelog "\n")
            endif()
            string(APPEND changelog "orvana1 (${release_version}) unstable; urgency=medium\n\n")
            string(APPEND releases "    <release version=\"${release_version}\" date=\"${release_date}\">\n"
                                   "      <description>\n        <ul>\n")
            foreach(change IN LISTS changes)
                string(REPLACE "${semicolon}" ";" change "${change}")
                string(REPLACE "${wrap}" "\n    " lines_of_change "${change}")
                string(APPEND changelog "  * ${lines_of_change}\n")
                # One paragraph in the metainfo.
                string(REPLACE "${wrap}" " " change "${change}")
                string(REPLACE "&" "&amp;" change "${change}")
                string(REPLACE "<" "&lt;" change "${change}")
                string(REPLACE ">" "&gt;" change "${change}")
                string(APPEND releases "          <li>${change}</li>\n")
            endforeach()
            string(APPEND changelog "\n -- ${maintainer}  ${stamp}\n")
            string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
            set(release_version "")
        elseif(NOT line STREQUAL "")
            string(REPLACE "${semicolon}" ";" line "${line}")
            message(FATAL_ERROR "NEWS:${number}: neither a release, a change nor its continuation: \"${line}\"")
        endif()
    endforeach()
    set(${out_changelog} "${changelog}" PARENT_SCOPE)
    set(${out_releases} "${releases}" PARENT_SCOPE)
endfunction()

# Writes the orvana1 launcher to output: it runs program in the working directory when that
# holds data/rivers.txt, and in folder otherwise. Both paths are written as single-quoted shell
# words, so that no character in them (a blank, a quote, a "$") changes what the launcher does.
function(orvana1_write_launcher output folder program)
    foreach(name folder program)
        string(REPLACE "'" "'\\''" quoted "${${name}}")
        string(TOUPPER "${name}" upper)
        set(ORVANA1_LAUNCHER_${upper} "'${quoted}'")
    endforeach()
    configure_file("${PROJECT_SOURCE_DIR}/packaging/orvana1.in" "${output}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# Writes the applications menu's entry to output. It starts the launcher in folder, the
# installed material's, so that a data/rivers.txt in whatever folder the desktop starts
# programs in is never taken for the quiz's.
function(orvana1_write_desktop_entry output folder)
    # The entry's one escape a path can need.
    string(REPLACE "\\" "\\\\" ORVANA1_ENTRY_PATH "${folder}")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/org.orvana1.quiz.desktop.in" "${output}" @ONLY)
endfunction()

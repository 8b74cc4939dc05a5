# The program's start-up code side by side at the start of its text: the functions listed in
# startup_functions.txt (written by tools/startup-functions.sh from what a start runs) go into
# an output section of their own before .text, with every static constructor and main (GCC
# puts them in .text.startup, Clang main in .text.main).
#
# The kernel maps a file's pages around each one touched (64 KiB at a time, more with large
# page-cache folios): start-up code spread over the whole text made all of it resident. Side by
# side, the rest (message boxes, the colour chooser, the clipboard, the module loader, the
# unwinder) stays on disk until it runs.
#
# A name the list lacks only costs memory: its function stays in .text and runs as well. A name
# no longer in the binary matches nothing. The list is read when CMake configures; an edit of
# it configures again.
set(QV_STARTUP_FUNCTIONS ${CMAKE_CURRENT_LIST_DIR}/startup_functions.txt)
set(QV_STARTUP_LAYOUT ${CMAKE_CURRENT_BINARY_DIR}/startup_layout.ld)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_STARTUP_FUNCTIONS})

file(STRINGS ${QV_STARTUP_FUNCTIONS} qv_startup_lines)
# With -ffunction-sections each function is in .text.<its linkage name>, and its clones in
# .text.<its name>.<suffix> (.constprop.0, .part.0, and for target_clones the resolver, which
# the dynamic linker runs at start, and each variant). A constructor or a destructor is named
# by either of its two aliases (C1/C2, D1/D2), its section after the second.
set(qv_startup_sections "")
foreach(name IN LISTS qv_startup_lines)
    if(name MATCHES "^[A-Za-z_][A-Za-z0-9_.]*$")
        string(REGEX REPLACE "([CD])1E" "\\12E" base "${name}")
        set(patterns ".text.${name} .text.${name}.*")
        if(NOT base STREQUAL name)
            string(APPEND patterns " .text.${base} .text.${base}.*")
        endif()
        string(APPEND qv_startup_sections "    *(${patterns})\n")
    endif()
endforeach()
file(CONFIGURE OUTPUT ${QV_STARTUP_LAYOUT} CONTENT "\
/* Generated from startup_functions.txt by startup_layout.cmake. */
SECTIONS
{
  .text.start :
  {
    *(.text.startup .text.startup.* .text.main)
    /* What the C run time runs before main, and the CPU's features read at start by the
       resolvers of target_clones: objects without a section per function. */
    *crt*.o(.text)
    *libgcc.a:cpuinfo.o(.text)
${qv_startup_sections}  }
}
INSERT BEFORE .text;
")

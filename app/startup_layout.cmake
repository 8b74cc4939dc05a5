# The program's start-up code side by side, in mappings of its own: the functions listed in
# startup_functions.txt (written by tools/startup-functions.sh from what a start runs) go into
# output sections before .text, the first with every static constructor and main (GCC puts
# them in .text.startup, Clang main in .text.main).
#
# The kernel maps a file's pages around each one touched (64 KiB at a time, more with large
# page-cache folios), but never past the end of the mapping: start-up code spread over the
# whole text made all of it resident. Each group of the list (what every start runs, then what
# only a start with a session bus runs) is a segment, and so a mapping, of its own, and so are
# the rest of the text and the read-only data (.rodata, apart from the unwinder's tables that
# follow it): a start maps the pages it runs and reads, and the rest (message boxes, the
# colour chooser, the clipboard, the module loader, the unwinder) stays on disk until used.
# A gap of a page size in the addresses starts a new segment; with 64 KiB pages (the
# program's link sets -z max-page-size) the kernel also places the binary on a 64 KiB
# boundary, so its windows of 64 KiB fall the same way on every start.
#
# A name the list lacks only costs memory: its function stays in .text and runs as well. A name
# no longer in the binary matches nothing. The list is read when CMake configures; an edit of
# it configures again.
set(QV_STARTUP_FUNCTIONS ${CMAKE_CURRENT_LIST_DIR}/startup_functions.txt)
set(QV_STARTUP_LAYOUT ${CMAKE_CURRENT_BINARY_DIR}/startup_layout.ld)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_STARTUP_FUNCTIONS})

# The gap that ends a segment.
set(qv_segment_gap "  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);\n")

file(STRINGS ${QV_STARTUP_FUNCTIONS} qv_startup_lines)
# A comment ending in a colon begins a group, once the one before has a name. With
# -ffunction-sections each function is in .text.<its linkage name>, and its clones in
# .text.<its name>.<suffix> (.constprop.0, .part.0, and for target_clones the resolver, which
# the dynamic linker runs at start, and each variant). A constructor or a destructor is named
# by either of its two aliases (C1/C2, D1/D2), its section after the second.
string(CONCAT qv_startup_sections "  .text.start :\n  {\n"
    "    *(.text.startup .text.startup.* .text.main)\n"
    "    /* What the C run time runs before main, and the CPU's features read at start by\n"
    "       the resolvers of target_clones: objects without a section per function. */\n"
    "    *crt*.o(.text)\n"
    "    *libgcc.a:cpuinfo.o(.text)\n")
set(qv_group 0)
set(qv_group_names 0)
foreach(name IN LISTS qv_startup_lines)
    if(name MATCHES "^#.*:$" AND qv_group_names GREATER 0)
        math(EXPR qv_group "${qv_group} + 1")
        set(qv_group_names 0)
        string(APPEND qv_startup_sections "  }\n${qv_segment_gap}  .text.start.${qv_group} :\n  {\n")
    elseif(name MATCHES "^[A-Za-z_][A-Za-z0-9_.]*$")
        string(REGEX REPLACE "([CD])1E" "\\12E" base "${name}")
        set(patterns ".text.${name} .text.${name}.*")
        if(NOT base STREQUAL name)
            string(APPEND patterns " .text.${base} .text.${base}.*")
        endif()
        string(APPEND qv_startup_sections "    *(${patterns})\n")
        math(EXPR qv_group_names "${qv_group_names} + 1")
    endif()
endforeach()
file(CONFIGURE OUTPUT ${QV_STARTUP_LAYOUT} CONTENT "\
/* Generated from startup_functions.txt by startup_layout.cmake. */
SECTIONS
{
${qv_startup_sections}  }
${qv_segment_gap}}
INSERT BEFORE .text;

/* The read-only data a start reads, apart from the unwinder's tables. */
SECTIONS
{
${qv_segment_gap}}
INSERT BEFORE .eh_frame_hdr;
")

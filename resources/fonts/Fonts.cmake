# The editor's typefaces, embedded so that every machine draws the same pictures: DejaVu Sans and
# DejaVu Sans Mono, book and bold, from Debian's fonts-dejavu-core.
set(ONDAVELL_DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold)
    if(NOT EXISTS "${ONDAVELL_DEJAVU_DIR}/${face}.ttf")
        message(FATAL_ERROR "${ONDAVELL_DEJAVU_DIR}/${face}.ttf is missing: install fonts-dejavu-core")
    endif()
    list(APPEND ONDAVELL_RESOURCE_FILES "${ONDAVELL_DEJAVU_DIR}/${face}.ttf")
endforeach()

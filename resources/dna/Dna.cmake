# The built-in DNA instrument (a synthesised plucked string at C4), generated at build time.
add_executable(ondavell-generate-dna ${CMAKE_CURRENT_LIST_DIR}/GenerateDna.cpp)
target_link_libraries(ondavell-generate-dna PRIVATE ondavell_juce_base PkgConfig::JUCE_LINUX_DEPS)

set(ONDAVELL_DNA_ARCHIVE ${CMAKE_CURRENT_BINARY_DIR}/dna/DNA-AcousticGuitar.zip)
add_custom_command(OUTPUT ${ONDAVELL_DNA_ARCHIVE}
    COMMAND ondavell-generate-dna ${ONDAVELL_DNA_ARCHIVE}
    DEPENDS ondavell-generate-dna
    COMMENT "Generating the built-in DNA instrument"
    VERBATIM)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dna)
if(NOT EXISTS ${ONDAVELL_DNA_ARCHIVE})
    file(TOUCH ${ONDAVELL_DNA_ARCHIVE})
endif()
list(APPEND ONDAVELL_RESOURCE_FILES ${ONDAVELL_DNA_ARCHIVE})

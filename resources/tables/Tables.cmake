# The built-in wavetable archives, generated at build time by a small host program.
add_executable(ondavell-generate-tables
    ${CMAKE_CURRENT_LIST_DIR}/GenerateTables.cpp ${CMAKE_CURRENT_LIST_DIR}/TableShapes.cpp)
# juce_core is built with curl support, which the base library leaves to the final link.
target_link_libraries(ondavell-generate-tables PRIVATE ondavell_juce_base PkgConfig::JUCE_LINUX_DEPS)

set(ONDAVELL_TABLE_ARCHIVES
    ${CMAKE_CURRENT_BINARY_DIR}/tables/KESTRUMATables.zip
    ${CMAKE_CURRENT_BINARY_DIR}/tables/KESTRUMATables-aggressive.zip)
add_custom_command(OUTPUT ${ONDAVELL_TABLE_ARCHIVES}
    COMMAND ondavell-generate-tables ${CMAKE_CURRENT_BINARY_DIR}/tables
    DEPENDS ondavell-generate-tables
    COMMENT "Generating the built-in wavetable archives"
    VERBATIM)
# juce_add_binary_data wants its inputs to exist when CMake runs: start from empty placeholders,
# which the command above replaces before anything reads them.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tables)
foreach(archive IN LISTS ONDAVELL_TABLE_ARCHIVES)
    if(NOT EXISTS ${archive})
        file(TOUCH ${archive})
    endif()
endforeach()
list(APPEND ONDAVELL_RESOURCE_FILES ${ONDAVELL_TABLE_ARCHIVES})

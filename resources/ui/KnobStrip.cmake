# The knob filmstrip MacroKnob.png (31 frames of 64 x 64 stacked from top to bottom), drawn at
# build time by our own generator and embedded with the other resources.
find_package(ZLIB REQUIRED)
add_executable(ondavell-generate-knobstrip ${CMAKE_CURRENT_LIST_DIR}/GenerateKnobStrip.cpp)
target_link_libraries(ondavell-generate-knobstrip PRIVATE ZLIB::ZLIB)

set(ONDAVELL_KNOBSTRIP ${CMAKE_CURRENT_BINARY_DIR}/ui/MacroKnob.png)
add_custom_command(OUTPUT ${ONDAVELL_KNOBSTRIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/ui
    COMMAND ondavell-generate-knobstrip ${ONDAVELL_KNOBSTRIP}
    DEPENDS ondavell-generate-knobstrip
    COMMENT "Drawing the knob filmstrip"
    VERBATIM)
# juce_add_binary_data wants the file when CMake runs: an empty placeholder until the command runs.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/ui)
if(NOT EXISTS ${ONDAVELL_KNOBSTRIP})
    file(TOUCH ${ONDAVELL_KNOBSTRIP})
endif()
list(APPEND ONDAVELL_RESOURCE_FILES ${ONDAVELL_KNOBSTRIP})

# Product code: the sound side (no GUI module) and the application side (processor, editors),
# both static libraries linked by the application, the tests and the benchmarks.
# Sources are found by folder, so a new file joins its library by being placed in the right folder.

set(ONDAVELL_ENGINE_DIRS core engines effects sequencing library)
set(ONDAVELL_APP_DIRS instrument state online)   # and ui, in batches (below)

function(ondavell_glob out)
    set(files)
    foreach(d IN LISTS ARGN)
        file(GLOB_RECURSE f CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*.cpp")
        list(APPEND files ${f})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

set(ONDAVELL_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Generated resources (built-in tables, instrument archive, factory files).
add_subdirectory(resources)

ondavell_glob(ENGINE_SOURCES ${ONDAVELL_ENGINE_DIRS})
add_library(ondavell_engine STATIC ${ENGINE_SOURCES})
target_include_directories(ondavell_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ondavell_engine PUBLIC ondavell_juce_base ondavell_resources ondavell_vinylnoise)
target_link_libraries(ondavell_engine PRIVATE PkgConfig::FFTW)
target_compile_options(ondavell_engine PRIVATE ${ONDAVELL_WARNINGS})
target_precompile_headers(ondavell_engine PRIVATE
    <juce_core/juce_core.h> <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_formats/juce_audio_formats.h> <juce_dsp/juce_dsp.h>)

# Cloud Seed's stages run short fixed-shape loops that the compiler vectorises at -O3 only
# (element by element, no sums reordered: the output is the same to the bit). -fno-trapping-math
# lets it turn the branches of a loop (the folds of the modulation sine, the clamps of a read
# delay) into selects; it changes no value, only whether the floating-point flags may be raised.
file(GLOB CLOUDSEED_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/effects/cloudseed/*.cpp")
set_source_files_properties(${CLOUDSEED_SOURCES} PROPERTIES COMPILE_OPTIONS "-O3;-fno-trapping-math")
# So do the DNA string's per-sub-block passes over its sources.
set_source_files_properties("${CMAKE_SOURCE_DIR}/engines/dna/DNAPluckedStringVoice.cpp" PROPERTIES COMPILE_OPTIONS "-O3")
set_source_files_properties("${CMAKE_SOURCE_DIR}/engines/physical/Guitare.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/CaisseGuitare.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/Corps.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/Pickup.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/HandShift.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/KeyActionNoises.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/ReleaseSound.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/BodyPickup.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/ObjectNoise.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/Objet.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/ResonatorBank.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/Saxo.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/Vent.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/WindGrit.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/BrassBell.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/WindBore.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/BrassVoicesSideBySide.cpp"
    PROPERTIES COMPILE_OPTIONS "-O3")
# And the piano voice's per-sub-block passes over its samples.
set_source_files_properties("${CMAKE_SOURCE_DIR}/engines/physical/Piano.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/PianoModeGroups.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/PianoPartials.cpp" "${CMAKE_SOURCE_DIR}/engines/physical/PianoModeStates.cpp"
    "${CMAKE_SOURCE_DIR}/engines/physical/FeltHammer.cpp" PROPERTIES COMPILE_OPTIONS "-O3")
# Instrumented at -O3, these files stop GCC 12 with an internal error (a segmentation fault in its
# interprocedural constant propagation): a sanitizer build does without that pass there.
if(ONDAVELL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(source IN LISTS ENGINE_SOURCES)
        get_source_file_property(options "${source}" COMPILE_OPTIONS)
        if(options MATCHES "-O3")
            set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS -fno-ipa-cp)
        endif()
    endforeach()
endif()

ondavell_glob(APP_SOURCES ${ONDAVELL_APP_DIRS})
# The user interface's files compile in batches (cmake/UnityBatches.cmake), each folder's apart.
file(GLOB_RECURSE UI_ENTRIES LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/*")
set(UI_DIRS "${CMAKE_SOURCE_DIR}/ui")
foreach(entry IN LISTS UI_ENTRIES)
    if(IS_DIRECTORY "${entry}")
        list(APPEND UI_DIRS "${entry}")
    endif()
endforeach()
ondavell_batches(UI_SOURCES ${UI_DIRS})
list(APPEND APP_SOURCES ${UI_SOURCES})
# The version the preset bar's menu and the front panel show.
set_source_files_properties("${CMAKE_SOURCE_DIR}/ui/kit/VersionText.cpp" PROPERTIES
    COMPILE_DEFINITIONS "ONDAVELL_VERSION=\"${PROJECT_VERSION}\"")
set_source_files_properties("${CMAKE_SOURCE_DIR}/ui/presetbar/ExportSettingsBox.cpp" PROPERTIES
    COMPILE_DEFINITIONS "ONDAVELL_VERSION=\"${PROJECT_VERSION}\"")
# The wake-up of the window system's queued events reaches the framework's X connection through
# the framework's X headers, which the precompiled header leaves out.
set_source_files_properties("${CMAKE_SOURCE_DIR}/ui/kit/XEventWake.cpp" PROPERTIES SKIP_PRECOMPILE_HEADERS ON
    SKIP_UNITY_BUILD_INCLUSION ON)
# The screen picture reads the X server through Xlib, whose macros (KeyPress, None, ...) would
# reach the files after it in a batch.
set_source_files_properties("${CMAKE_SOURCE_DIR}/ui/kit/ScreenCapture.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
add_library(ondavell_app STATIC ${APP_SOURCES})
ondavell_compile_in_batches(ondavell_app)
target_link_libraries(ondavell_app PUBLIC ondavell_engine ondavell_juce_gui)
# Pictures of the screen as the X server shows it (native child windows included) are read from it.
find_package(X11 REQUIRED)
target_link_libraries(ondavell_app PRIVATE X11::X11)
target_compile_options(ondavell_app PRIVATE ${ONDAVELL_WARNINGS})
target_precompile_headers(ondavell_app PRIVATE
    <juce_audio_processors/juce_audio_processors.h> <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_utils/juce_audio_utils.h>)

# The renderer's options (instrument sources, engines, effects, files) and its MIDI run, shared
# by ondavell-render and the application, which opens on the same sound from the same options.
file(GLOB RENDER_OPTION_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/render/*.cpp")
list(REMOVE_ITEM RENDER_OPTION_SOURCES "${CMAKE_SOURCE_DIR}/tools/render/RenderMain.cpp")
add_library(ondavell_render_options STATIC ${RENDER_OPTION_SOURCES})
target_link_libraries(ondavell_render_options PUBLIC ondavell_app)
target_compile_options(ondavell_render_options PRIVATE ${ONDAVELL_WARNINGS})

juce_add_plugin(Tactivane
    PRODUCT_NAME "Tactivane"
    COMPANY_NAME "Tactivane"
    BUNDLE_ID "com.tactivane.tactivane"
    PLUGIN_MANUFACTURER_CODE Tctv
    PLUGIN_CODE Ondv
    FORMATS Standalone
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    NEEDS_CURL TRUE
    NEEDS_WEB_BROWSER TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)
target_sources(Tactivane PRIVATE app/PluginEntry.cpp app/SoundOptions.cpp app/StandaloneApp.cpp app/MainWindow.cpp app/PresetActions.cpp
    app/Options.cpp app/AppPages.cpp app/StartupLoad.cpp app/QuitOnSignals.cpp app/DialoguesDeLot.cpp app/BatchRun.cpp
    app/BatchActions.cpp app/BatchWaits.cpp app/BuildStamp.cpp)
# The build stamp of the settings panel, taken at configure (SOURCE_DATE_EPOCH, when set, fixes it
# for reproducible builds). It reaches the application's own file alone, so the new stamp of each
# configure relinks the application and no other program.
string(TIMESTAMP ONDAVELL_BUILD_DATE "%b %d %Y")
string(TIMESTAMP ONDAVELL_BUILD_TIME "%H:%M:%S")
set_source_files_properties("${CMAKE_SOURCE_DIR}/app/BuildStamp.cpp" PROPERTIES
    COMPILE_DEFINITIONS "ONDAVELL_BUILD_DATE=\"${ONDAVELL_BUILD_DATE}\";ONDAVELL_BUILD_TIME=\"${ONDAVELL_BUILD_TIME}\"")
# The live shell: the device choice, the MIDI inputs, and a JACK device of its own (libjack linked).
pkg_check_modules(JACK REQUIRED IMPORTED_TARGET jack)
target_sources(Tactivane PRIVATE app/LiveShell.cpp app/LivePlayer.cpp app/JackDevice.cpp app/JackDeviceType.cpp app/DeviceSettingsPanel.cpp)
target_link_libraries(Tactivane PRIVATE PkgConfig::JACK)
target_link_libraries(Tactivane PRIVATE ondavell_render_options ondavell_app)
target_compile_definitions(Tactivane PUBLIC JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1
    JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
set_target_properties(Tactivane_Standalone PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

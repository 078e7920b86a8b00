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

# ondavell_folders(OUT DIR...): each DIR (relative to the source tree) and every folder below it.
function(ondavell_folders out)
    set(folders)
    foreach(d IN LISTS ARGN)
        list(APPEND folders "${CMAKE_SOURCE_DIR}/${d}")
        file(GLOB_RECURSE entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*")
        foreach(entry IN LISTS entries)
            if(IS_DIRECTORY "${entry}")
                list(APPEND folders "${entry}")
            endif()
        endforeach()
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The sound side's files compile in batches too (cmake/UnityBatches.cmake), each folder's apart:
# loading the precompiled framework headers took half of a lone file's compile time. A file with
# options of its own (the -O3 ones below) is never put in a batch, by CMake's rule.
ondavell_folders(ENGINE_DIRS ${ONDAVELL_ENGINE_DIRS})
ondavell_batches(ENGINE_SOURCES ${ENGINE_DIRS})
add_library(ondavell_engine STATIC ${ENGINE_SOURCES})
ondavell_compile_in_batches(ondavell_engine)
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

# The application side's files compile in batches as well, the user interface's among them.
ondavell_folders(APP_DIRS ${ONDAVELL_APP_DIRS} ui)
ondavell_batches(APP_SOURCES ${APP_DIRS})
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
set(ONDAVELL_APP_PCH <juce_audio_processors/juce_audio_processors.h> <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_utils/juce_audio_utils.h>)
target_precompile_headers(ondavell_app PRIVATE ${ONDAVELL_APP_PCH})

# The renderer's options (instrument sources, engines, effects, files) and its MIDI run, shared
# by ondavell-render and the application, which opens on the same sound from the same options.
ondavell_batches(RENDER_OPTION_SOURCES "${CMAKE_SOURCE_DIR}/tools/render")
list(REMOVE_ITEM RENDER_OPTION_SOURCES "${CMAKE_SOURCE_DIR}/tools/render/RenderMain.cpp")
add_library(ondavell_render_options STATIC ${RENDER_OPTION_SOURCES})
ondavell_compile_in_batches(ondavell_render_options)
target_link_libraries(ondavell_render_options PUBLIC ondavell_app)
target_compile_options(ondavell_render_options PRIVATE ${ONDAVELL_WARNINGS})
# The framework's headers, parsed once for the options library and for the tools, which take the
# same compile options as it (tools/CMakeLists.txt).
target_precompile_headers(ondavell_render_options PRIVATE ${ONDAVELL_APP_PCH})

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
# The application's own files compile in batches with the framework's headers precompiled; the
# plugin client's sources that the framework adds set up its headers themselves and compile alone.
ondavell_batches(APP_SHELL_BATCHES "${CMAKE_SOURCE_DIR}/app")
ondavell_compile_in_batches(Tactivane)
target_precompile_headers(Tactivane PRIVATE ${ONDAVELL_APP_PCH})
file(GLOB PLUGIN_CLIENT_SOURCES "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*.cpp" "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*.mm")
set_source_files_properties(${PLUGIN_CLIENT_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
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

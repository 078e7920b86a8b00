# The JUCE modules are compiled exactly once, into two static libraries:
#   ondavell_juce_base - what the sound side needs (no graphics or GUI module)
#   ondavell_juce_gui  - graphics, GUI, devices, processors and utilities; links the base
# Every other target links one of these and never compiles a module source itself.

set(JUCE_MODULES_DIR /usr/share/juce/modules)

set(ONDAVELL_BASE_MODULES juce_core juce_events juce_data_structures juce_audio_basics
    juce_audio_formats juce_dsp juce_cryptography)
set(ONDAVELL_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra juce_audio_devices
    juce_audio_processors juce_audio_utils)

pkg_check_modules(JUCE_LINUX_DEPS REQUIRED IMPORTED_TARGET
    alsa freetype2 fontconfig webkit2gtk-4.0 gtk+-3.0 libcurl)

set(ONDAVELL_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_USE_CURL=1
    JUCE_WEB_BROWSER=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)

function(ondavell_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;LINK" ${ARGN})
    set(sources)
    set(defs)
    foreach(m IN LISTS ARG_MODULES)
        file(GLOB msrc "${JUCE_MODULES_DIR}/${m}/${m}*.cpp")
        list(APPEND sources ${msrc})
        list(APPEND defs JUCE_MODULE_AVAILABLE_${m}=1)
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} SYSTEM PUBLIC ${JUCE_MODULES_DIR})
    target_compile_definitions(${name} PUBLIC ${ONDAVELL_JUCE_DEFINITIONS} ${defs})
    target_compile_features(${name} PUBLIC cxx_std_17)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    target_compile_options(${name} PRIVATE -w)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

ondavell_juce_library(ondavell_juce_base
    MODULES ${ONDAVELL_BASE_MODULES}
    LINK PkgConfig::CODECS rt dl pthread)

# JUCE's own FFT, not FFTW: FFTW's execute allocates working buffers for large transforms on the
# calling thread, which here is the audio thread (convolution reverb, linear-phase equaliser).

ondavell_juce_library(ondavell_juce_gui
    MODULES ${ONDAVELL_GUI_MODULES}
    LINK ondavell_juce_base PkgConfig::JUCE_LINUX_DEPS)

# JACK on Linux, the client named after the application. Only the devices module reads these, so
# they are set on its one source file. The application replaces the framework's JACK device type
# with its own (app/JackDeviceType), which also carries a MIDI input.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp" PROPERTIES
    COMPILE_DEFINITIONS "JUCE_JACK=1;JUCE_JACK_CLIENT_NAME=\"Tactivane\"")
# libcurl is opened the first time a download asks for it, not at every start: linked, it brought
# some thirty libraries (TLS, Kerberos, LDAP) into every process, and their loading and
# relocation was half of a short render's start. Only the core module's one source reads this.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp" PROPERTIES
    COMPILE_DEFINITIONS "JUCE_LOAD_CURL_SYMBOLS_LAZILY=1")

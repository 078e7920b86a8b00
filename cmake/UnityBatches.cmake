# Batches of source files compiled as one unit each: the precompiled headers are loaded once a
# batch instead of once a file. A batch never holds two files whose file-local names meet
# (scripts/unity-groups.py says which go together, and in which order); the batches are made again
# whenever one of the files changes. A target takes its sources in the order given and calls
# ondavell_compile_in_batches; files outside every batch compile alone.

option(ONDAVELL_BATCHES "Compile the user interface and the tests in batches of files (off: one unit a file)" ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# A change to the grouping's rules makes the batches again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scripts/unity-groups.py")

# ondavell_batches(OUT FOLDER...): the .cpp files of each folder, put in batches of up to eight,
# listed in OUT in their batches' order.
function(ondavell_batches out)
    # The folders' listings, watched: a file added or removed makes the batches again.
    set(listed)
    foreach(folder IN LISTS ARGN)
        file(GLOB files CONFIGURE_DEPENDS "${folder}/*.cpp")
        list(APPEND listed ${files})
    endforeach()
    set(ordered ${listed})
    if(ONDAVELL_BATCHES)
        set(ordered)
        execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/scripts/unity-groups.py" 8 "${CMAKE_SOURCE_DIR}" ${ARGN}
                        OUTPUT_VARIABLE lines RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "scripts/unity-groups.py could not put the files of ${ARGN} in batches")
        endif()
        string(REPLACE "\n" ";" lines "${lines}")
        foreach(line IN LISTS lines)
            if(line MATCHES "^([^ ]+) (.+)$")
                list(APPEND ordered "${CMAKE_MATCH_2}")
                set_source_files_properties("${CMAKE_MATCH_2}" PROPERTIES UNITY_GROUP "${CMAKE_MATCH_1}")
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endif()
    set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# ondavell_compile_in_batches(TARGET): the target compiles its batched files in their batches. A
# file of a batch is an included file to the compiler, whose warning about a type deriving from a
# file-local one (meant for headers) says nothing there.
function(ondavell_compile_in_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

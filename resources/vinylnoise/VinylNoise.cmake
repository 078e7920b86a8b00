# The three vinyl noise recordings of the lo-fi effects, generated at build time as a C++ source
# of constant 16-bit tables and compiled into a small library the sound side links.
add_executable(ondavell-generate-vinylnoise ${CMAKE_CURRENT_LIST_DIR}/GenerateVinylNoise.cpp)
target_include_directories(ondavell-generate-vinylnoise PRIVATE ${CMAKE_SOURCE_DIR})

set(ONDAVELL_VINYLNOISE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/vinylnoise/VinylNoiseData.cpp)
add_custom_command(OUTPUT ${ONDAVELL_VINYLNOISE_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/vinylnoise
    COMMAND ondavell-generate-vinylnoise ${ONDAVELL_VINYLNOISE_SOURCE}
    DEPENDS ondavell-generate-vinylnoise
    COMMENT "Generating the vinyl noise tables"
    VERBATIM)
add_library(ondavell_vinylnoise STATIC ${ONDAVELL_VINYLNOISE_SOURCE})
target_include_directories(ondavell_vinylnoise PUBLIC ${CMAKE_SOURCE_DIR})
# The tables are data only: no need to optimise or debug them.
target_compile_options(ondavell_vinylnoise PRIVATE -O0 -g0)

# Language level, warnings and instrumentation, the same for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)

# Interest and scores are single-precision formulas that must round alike on every processor.
add_compile_options(-ffp-contract=off)

# Log lines name a source file by its place in the project.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlaps inside std::string that are not there (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()

if(BRIMLET_SANITIZE OR BRIMLET_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(BRIMLET_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(BRIMLET_MOLD mold)
if(BRIMLET_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

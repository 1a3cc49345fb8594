# The build's rules. Each folder of the product is an area, one floor of the build: its portable
# sources (*.cpp) form the library zrv_<area>, its Win32 sources (*_win.cpp, Windows builds only)
# zrv_<area>_win, which also links zrv_<area>. An area names what it uses below it, for the
# portable and the Win32 library apart.

# zrv_area(<area> [DEPS <library>...] [WIN_DEPS <library>...])
function(zrv_area area)
    cmake_parse_arguments(A "" "" "DEPS;WIN_DEPS" ${ARGN})
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area}/*.cpp)
    set(portable ${all})
    list(FILTER portable EXCLUDE REGEX "_win\\.cpp$")
    set(win ${all})
    list(FILTER win INCLUDE REGEX "_win\\.cpp$")
    if(portable)
        add_library(zrv_${area} STATIC ${portable})
        target_include_directories(zrv_${area} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(zrv_${area} PUBLIC ${A_DEPS})
    else()
        add_library(zrv_${area} INTERFACE)
        target_include_directories(zrv_${area} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(zrv_${area} INTERFACE ${A_DEPS})
    endif()
    if(WIN32 AND win)
        add_library(zrv_${area}_win STATIC ${win})
        target_link_libraries(zrv_${area}_win PUBLIC zrv_${area} ${A_WIN_DEPS})
    endif()
endfunction()

# A test program of GoogleTest tests, run by scripts/lib/run-test: natively, or under Wine in
# Windows builds (scripts/test gives it a prefix and a display).
# zrv_test_program(<name> SOURCES <file>... LIBS <library>... [DEPENDS <target>...])
function(zrv_test_program name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    # At the top of the build tree, where the tests look for the programs of the build.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    if(A_DEPENDS)
        add_dependencies(${name} ${A_DEPENDS})
    endif()
    set(runner ${CMAKE_SOURCE_DIR}/scripts/lib/run-test)
    if(WIN32)
        add_test(NAME ${name} COMMAND ${runner} wine $<TARGET_FILE:${name}> ${ZRV_RESULTS_DIR}/${name}.xml)
    else()
        add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}> ${ZRV_RESULTS_DIR}/${name}.xml)
    endif()
endfunction()

# The tests of one area: every source in tests/<kind>/<area>/.
# zrv_area_tests(<kind> <area> LIBS <library>... [DEPENDS <target>...])
function(zrv_area_tests kind area)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${kind}/${area}/*.cpp)
    zrv_test_program(${kind}_${area}_tests SOURCES ${sources} ${ARGN})
endfunction()

# A program that is not a test: a libFuzzer target or a benchmark, which prints figures.
# zrv_program(<name> <source> LIBS <library>... [LINK_OPTIONS <option>...])
function(zrv_program name source)
    cmake_parse_arguments(A "" "" "LIBS;LINK_OPTIONS" ${ARGN})
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    target_link_options(${name} PRIVATE ${A_LINK_OPTIONS})
endfunction()

# Moves a program's debug information into <program>.debug beside it, linked by name so gdb finds
# it. The loader reads a PE image whole, debug sections included: under Wine the 64-bit
# RelWithDebInfo wizard (7 MB, 6 MB of it debug information) took about 25 ms longer to start.
# zrv_split_debug_info(<target>)
function(zrv_split_debug_info target)
    set(exe $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${exe} ${exe}.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded --add-gnu-debuglink=${exe}.debug ${exe}
        VERBATIM)
endfunction()

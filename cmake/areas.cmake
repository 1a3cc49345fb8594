# Each folder of the product is an "area": its portable sources form zrv_<area>, its *_win.cpp
# sources zrv_<area>_win (Windows builds only). Tests live in tests/native/<area>/ and
# tests/win/<area>/, one GoogleTest program each, so that a half-written file in one area does
# not stop the others from building.

set(ZRV_AREAS "" CACHE INTERNAL "")

function(zrv_add_lib target srcs deps)
    if(srcs)
        add_library(${target} STATIC ${srcs})
        target_link_libraries(${target} PUBLIC ${deps})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${deps})
    endif()
endfunction()

# zrv_area(<area> <folder> [DEPS <area>...])
function(zrv_area area folder)
    cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    set(portable ${all})
    list(FILTER portable EXCLUDE REGEX "_win\\.cpp$")
    list(FILTER portable EXCLUDE REGEX "_main\\.cpp$")
    set(deps "")
    foreach(d IN LISTS A_DEPS)
        list(APPEND deps zrv_${d})
    endforeach()
    zrv_add_lib(zrv_${area} "${portable}" "${deps}")
    if(WIN32)
        set(win ${all})
        list(FILTER win INCLUDE REGEX "_win\\.cpp$")
        list(FILTER win EXCLUDE REGEX "_main_win\\.cpp$")
        set(windeps zrv_${area})
        foreach(d IN LISTS A_DEPS)
            list(APPEND windeps zrv_${d}_win)
        endforeach()
        zrv_add_lib(zrv_${area}_win "${win}" "${windeps}")
    endif()
    set(ZRV_AREAS ${ZRV_AREAS} ${area} CACHE INTERNAL "")
    set(ZRV_FOLDER_${area} ${folder} CACHE INTERNAL "")
endfunction()

# A Windows-only area (the thin Win32 layer): every source is Win32.
function(zrv_win_only_area area folder)
    add_library(zrv_${area} INTERFACE)
    if(WIN32)
        file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        zrv_add_lib(zrv_${area}_win "${all}" "comctl32;comdlg32;ole32;oleaut32;uuid;gdi32;user32;advapi32")
    endif()
    set(ZRV_AREAS ${ZRV_AREAS} ${area} CACHE INTERNAL "")
    set(ZRV_FOLDER_${area} ${folder} CACHE INTERNAL "")
endfunction()

# One test program per area and kind. Windows test programs run under wine64; scripts/test
# gives them a prefix and a display.
function(zrv_test_suites)
    foreach(area IN LISTS ZRV_AREAS)
        if(WIN32)
            set(kind win)
        else()
            set(kind native)
        endif()
        file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${kind}/${area}/*.cpp)
        if(NOT tests)
            continue()
        endif()
        set(t ${kind}_${area}_tests)
        add_executable(${t} ${tests})
        target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        if(WIN32)
            target_link_libraries(${t} PRIVATE zrv_${area}_win zrv_${area} gtest_main gmock)
            # Page tests need the dialog templates and the icon.
            target_link_libraries(${t} PRIVATE zrv_res)
            add_test(NAME ${t} COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/run-test wine
                     $<TARGET_FILE:${t}> ${ZRV_RESULTS_DIR}/${t}.xml)
        else()
            target_link_libraries(${t} PRIVATE zrv_${area} GTest::gtest_main GTest::gmock)
            add_test(NAME ${t} COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/run-test
                     $<TARGET_FILE:${t}> ${ZRV_RESULTS_DIR}/${t}.xml)
        endif()
    endforeach()
    if(WIN32)
        # The end-to-end harness (tests/e2e/e2e_*_win.cpp) is shared by the programs that run the real
        # wizard. An object library, so that its test environment, registered by a static object that
        # nothing refers to, is linked in too.
        file(GLOB harness CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_*_win.cpp)
        add_library(zrv_e2e OBJECT ${harness})
        target_include_directories(zrv_e2e PUBLIC ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(zrv_e2e PUBLIC zrv_driver zrv_store_win zrv_store gtest gmock)

        file(GLOB e2e CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
        list(REMOVE_ITEM e2e ${harness})
        if(e2e)
            add_executable(e2e_tests ${e2e})
            target_link_libraries(e2e_tests PRIVATE zrv_e2e gtest_main)
            add_dependencies(e2e_tests zrvxipg)
            foreach(dep IN ITEMS zrvlang recorder_standin wizard_driver)
                if(TARGET ${dep})
                    add_dependencies(e2e_tests ${dep})
                endif()
            endforeach()
            add_test(NAME e2e_tests COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/run-test wine
                     $<TARGET_FILE:e2e_tests> ${ZRV_RESULTS_DIR}/e2e_tests.xml)
        endif()

        # The installer, silently installed and removed beside a recorder installation: only where
        # the installer is made (packaging/, the shipped i686 build).
        file(GLOB install CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/install/*.cpp)
        if(install AND TARGET installer)
            add_executable(install_tests ${install})
            target_link_libraries(install_tests PRIVATE zrv_e2e gtest_main)
            target_compile_definitions(install_tests PRIVATE ZRV_SETUP_NAME="${ZRV_SETUP_NAME}"
                                                             ZRV_VERSION="${PROJECT_VERSION}")
            add_dependencies(install_tests installer zrvxipg)
            add_test(NAME install_tests COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/run-test wine
                     $<TARGET_FILE:install_tests> ${ZRV_RESULTS_DIR}/install_tests.xml)
        endif()
    endif()
endfunction()

# tests/<kind>/<area>_<name>_<kind>.cpp -> one program each, linked with zrv_<area>: the libFuzzer
# targets (kind fuzz) and the benchmarks (kind bench, programs that print figures, never tests).
function(zrv_area_programs kind)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${kind}/*_${kind}.cpp)
    foreach(f IN LISTS sources)
        get_filename_component(name ${f} NAME_WE)
        string(REGEX MATCH "^[a-z]+" area ${name})
        add_executable(${name} ${f})
        target_link_libraries(${name} PRIVATE zrv_${area})
        target_link_options(${name} PRIVATE ${ARGN})
    endforeach()
endfunction()

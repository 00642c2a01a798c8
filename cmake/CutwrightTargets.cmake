# Shared build rules: one place for warnings, sanitizers and the way tests,
# libraries and folders are declared, so each folder's CMakeLists stays short.

set(CW_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(CW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, in name
# order, so a new library only needs its own folder.
function(cw_add_subdirectories dir)
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# cw_library(NAME [SHARED|MODULE] SOURCES ... [PUBLIC_INCLUDE dir...] [LINK ...] [PRIVATE_LINK ...])
# Libraries are shared (never static) so that libraries loaded at run time
# share one class factory, one set of stations and one RTTI.
function(cw_library name)
  cmake_parse_arguments(A "MODULE" "" "SOURCES;PUBLIC_INCLUDE;LINK;PRIVATE_LINK" ${ARGN})
  if(A_MODULE)
    add_library(${name} MODULE ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  target_compile_options(${name} PRIVATE ${CW_WARNINGS})
  if(A_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_PUBLIC_INCLUDE})
  endif()
  if(A_LINK)
    target_link_libraries(${name} PUBLIC ${A_LINK})
  endif()
  if(A_PRIVATE_LINK)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINK})
  endif()
endfunction()

# The font libraries keep process-lifetime caches that the leak checker would
# report at exit in any test that draws text.
set(CW_TEST_ENV "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")

# cw_test(NAME SOURCES ... LINK ... [LABELS ...])
# One GoogleTest binary; each test case becomes its own CTest test so a
# parallel ctest run spreads them over the cores.
function(cw_test name)
  if(NOT CW_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LINK;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${CW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  set(props ENVIRONMENT "${CW_TEST_ENV}")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
  if("tsan" IN_LIST A_LABELS)
    # The ThreadSanitizer build compiles only these (target tsan_tests).
    if(NOT TARGET tsan_tests)
      add_custom_target(tsan_tests)
    endif()
    add_dependencies(tsan_tests ${name})
  endif()
endfunction()

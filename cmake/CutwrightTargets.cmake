# Shared build rules: one place for warnings, sanitizers, build speed and the
# way tests and libraries are declared, so each folder's CMakeLists stays short.

set(CW_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# GCC's "undefined" set leaves out the float checks: without them a double
# converted to an out-of-range int passes unreported.
set(CW_UBSAN_CHECKS undefined,float-cast-overflow,float-divide-by-zero)

if(CW_SANITIZE AND CW_TSAN)
  message(FATAL_ERROR "CW_SANITIZE and CW_TSAN need separate build folders")
endif()
if(CW_SANITIZE)
  add_compile_options(-fsanitize=address,${CW_UBSAN_CHECKS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,${CW_UBSAN_CHECKS})
endif()
if(CW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# Instrumented code at -O0 is several times slower and barely easier to read
# in a report; -O1 keeps every frame of a stack trace. A report needs only
# file and line: line tables (-g1) keep the build a third of the size of full
# debug information, which matters on a small build machine.
if((CW_SANITIZE OR CW_TSAN) AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-O1 -g1)
  # Test code is the bulk of what the instrumented build compiles (GoogleTest's
  # macros expand to a great deal of code per check) and runs briefly: at -O0
  # a test file compiles in half the time. The code under test stays at -O1.
  set(CW_TEST_COMPILE_OPTIONS -O0)
else()
  set(CW_TEST_COMPILE_OPTIONS "")
endif()

# The instrumented builds compile each library in batches of source files
# (unity builds): most of a library's compile time is spent parsing the same
# headers again for every file, and a cold build on a two-core machine is
# what CI waits for. Files of one library therefore keep their file-local
# names distinct. Other builds compile file by file, so a file that leans on
# a header its batch neighbour included still fails to build somewhere.
if(NOT DEFINED CW_UNITY_BUILD)
  if(CW_SANITIZE OR CW_TSAN)
    set(CW_UNITY_BUILD ON)
  else()
    set(CW_UNITY_BUILD OFF)
  endif()
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
if(CW_UNITY_BUILD)
  # In a batch every source is an included file, so GCC takes a class of the
  # file's own that uses its anonymous namespace for one in a header.
  list(APPEND CW_WARNINGS -Wno-subobject-linkage)
endif()

# A batch hides a file that leans on what a batch neighbour included or
# declared, until a plain build (./run.sh, the benchmarks, fuzzing, a default
# configure) fails on it. With CW_CHECK_STANDALONE every batched target T gets
# T_standalone, which parses each of T's sources on its own, with T's flags
# and precompiled header, and generates no code (cmake/syntax-only.sh); the
# target standalone_check builds them all. Parsing every file alone costs
# about twice the batched build, so ./test.sh parses only the files a change
# can have broken (tools/check-standalone.sh).
option(CW_CHECK_STANDALONE "Check that every batched source compiles on its own (target standalone_check)" OFF)

# Coverage-guided fuzzing (clang's libFuzzer): every library is built with the
# fuzzer's coverage hooks; the harnesses under fuzz/ link its driver.
if(CW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CW_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Start-up maps every library a module names, and resolves its symbols: a
# library is named only when something in the module uses it, so a link line
# that lists more than the code needs (a package's whole set of libraries)
# costs the editor nothing at start.
add_link_options(LINKER:--as-needed)

# An inline function (a header's member function, a template's
# instantiation) is compiled into every library that calls it; hidden, it
# stays out of each library's symbol table, which the loader maps and searches
# for every name it binds. Static locals of such functions (a singleton's
# instance) keep one copy across libraries: the option leaves them visible.
# What it costs is the identity of an inline function's address across
# libraries, which -Bsymbolic below already gives up and nothing here
# compares (messages are told apart by their type's typeid).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>)
# Executables reach the variables of the libraries they use through the global
# offset table, as the libraries themselves do (-fPIC, where a position-
# independent executable's code would address them directly): otherwise the
# linker copies each such variable into the executable and every library is
# bound to the copy, which a library bound to its own data (-Bsymbolic, in
# cw_library) would not see.
add_compile_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-fPIC>)
# The loader applies every relocation of a library's own addresses (vtables,
# type information, tables of pointers) at start: packed as a bitmap instead
# of 24 bytes each, the editor's 26,000 take 7 KB instead of 600 KB to map and
# read (glibc 2.36, binutils 2.38 and later).
add_link_options(LINKER:-z,pack-relative-relocs)
# Optimised builds drop the code and data nothing reaches: each function and
# object in a section of its own, the unused ones left out at link time.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
endif()

# ccache, when installed, as the compiler launcher. The cache lives in the
# user's cache folder, outside the clone; paths are hashed relative to the
# source folder so a fresh clone elsewhere still hits, and precompiled headers
# are cacheable.
find_program(CW_CCACHE ccache)
if(CW_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
               "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ${CW_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# cw_drop_reentrant(IMPORTED_TARGET...)
# Some pkg-config packages (pango's -pthread, SDL2's -D_REENTRANT) ask every
# file that includes them to define _REENTRANT. glibc ignores the macro, but
# the test binaries' shared precompiled header is made without it, and GCC
# refuses (-Winvalid-pch) and silently reparses the header for every file
# that defines a macro the header did not see. Threads come from
# Threads::Threads, as for every other target.
function(cw_drop_reentrant)
  foreach(target IN LISTS ARGN)
    get_target_property(options ${target} INTERFACE_COMPILE_OPTIONS)
    if(options)
      list(REMOVE_ITEM options -D_REENTRANT -pthread)
      set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS ${options})
    endif()
    get_target_property(definitions ${target} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
      list(REMOVE_ITEM definitions _REENTRANT)
      set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${definitions})
    endif()
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads)
  endforeach()
endfunction()

# Adds the named sub-folders of the current folder, in the order given:
# dependencies first. A new folder is one more name here, in its parent.
function(cw_add_subdirectories)
  foreach(child IN LISTS ARGN)
    add_subdirectory(${child})
  endforeach()
endfunction()

# cw_library(NAME [MODULE] [TEST_ONLY] SOURCES ... [PUBLIC_INCLUDE dir...] [LINK ...] [PRIVATE_LINK ...])
# Libraries are shared (never static) so that libraries loaded at run time
# share one class factory, one set of stations and one RTTI. TEST_ONLY marks
# a library that only tests load (a test handler module): product code may
# not link it (see cw_check_product_links).
function(cw_library name)
  cmake_parse_arguments(A "MODULE;TEST_ONLY" "" "SOURCES;PUBLIC_INCLUDE;LINK;PRIVATE_LINK" ${ARGN})
  if(A_MODULE)
    add_library(${name} MODULE ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  if(A_TEST_ONLY)
    set_property(TARGET ${name} PROPERTY CW_TEST_ONLY ON)
  endif()
  target_compile_options(${name} PRIVATE ${CW_WARNINGS})
  # A library's references to what it defines itself (calls, vtables' and
  # function pointers' entries, its variables, its type information and
  # vtables) are bound when it is linked, not looked up by name in every
  # loaded library at start. Nothing here replaces a library's function or
  # variable from outside it. What must be one object in the process stays
  # one: a static of an inline function and a template's static are unique
  # symbols, which the linker leaves to the loader; a class's type
  # information may then exist once per library, and type_info compares by
  # name (dynamic_cast, exceptions and typeid work across libraries).
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic)
  # Every symbol a library uses is defined by it or by a library it links:
  # the libraries loaded by name bind functions at their first call
  # (Win's LoadLibraryExW), so a missing one must fail the link, not a call.
  # Instrumented builds leave the sanitizers' run-time to the executable;
  # test-only modules may lean on the test binary that loads them.
  if(NOT (CW_SANITIZE OR CW_TSAN OR CW_FUZZ OR A_TEST_ONLY))
    target_link_options(${name} PRIVATE LINKER:-z,defs)
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${CW_UNITY_BUILD})
  set_property(GLOBAL APPEND PROPERTY CW_BATCHED_TARGETS ${name})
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

# cw_test_support(NAME [SHARED] [BENCHMARKS] SOURCES ... INCLUDE dir... LINK ...)
# Code shared by tests (fixtures, fakes, the editor bench), compiled once and
# linked by the test binaries that use it; built only with the tests (or, with
# BENCHMARKS, also for the benchmarks). It publishes its include folder and
# what it links. Static by default, since fixtures use GoogleTest, which
# exists once per test binary; SHARED for GoogleTest-free support that shared
# libraries of tests link too.
function(cw_test_support name)
  cmake_parse_arguments(A "SHARED;BENCHMARKS" "" "SOURCES;INCLUDE;LINK" ${ARGN})
  if(NOT CW_BUILD_TESTS AND NOT (A_BENCHMARKS AND CW_BUILD_BENCHMARKS))
    return()
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  set_property(TARGET ${name} PROPERTY CW_TEST_ONLY ON)
  target_compile_options(${name} PRIVATE ${CW_WARNINGS} ${CW_TEST_COMPILE_OPTIONS})
  target_include_directories(${name} PUBLIC ${A_INCLUDE})
  target_link_libraries(${name} PUBLIC ${A_LINK})
endfunction()

# Product code never links test-only code: a test support library, a test
# binary's main or GoogleTest would ship with the editor, and a fixture
# linked into a library changes what the tests test. Run once the whole tree
# is configured (deferred to the end of the top folder); fails the configure
# naming each offending link. Test-side targets are those marked CW_TEST_ONLY
# (cw_test, cw_test_support, cw_library TEST_ONLY) and everything under
# fuzz/ and bench/.
function(cw_check_product_links)
  set(folders ${CMAKE_SOURCE_DIR})
  set(targets "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(here DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND targets ${here})
    list(APPEND folders ${children})
  endwhile()

  set(test_only GTest::gtest GTest::gmock GTest::gtest_main GTest::gmock_main GTest::GTest GTest::Main)
  set(products "")
  foreach(target IN LISTS targets)
    get_target_property(marked ${target} CW_TEST_ONLY)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${dir})
    if(marked)
      list(APPEND test_only ${target})
    elseif(NOT dir MATCHES "^(fuzz|bench)(/|$)")
      list(APPEND products ${target})
    endif()
  endforeach()

  set(problems "")
  foreach(target IN LISTS products)
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST test_only)
        list(APPEND problems "${target} links ${link}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "Product targets link test-only targets:\n  ${problems}\n"
      "Test support (cw_test_support, cw_library TEST_ONLY) and GoogleTest are for tests only: move what the "
      "product needs out of the test support, or declare the target as a test.")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL cw_check_product_links)

# Tests see only the DejaVu fonts, through a configuration of their own: a
# process starts without scanning the machine's fonts, and text measures the
# same on every machine.
if(CW_BUILD_TESTS)
  find_path(CW_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
  if(NOT CW_DEJAVU_DIR)
    message(FATAL_ERROR "DejaVu fonts not found (Debian package fonts-dejavu-core)")
  endif()
  set(CW_TEST_FONTS_DIR ${CMAKE_BINARY_DIR}/test-fonts)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/test-fonts.conf.in ${CW_TEST_FONTS_DIR}/fonts.conf @ONLY)
  set(CW_TEST_FONTCONFIG_FILE ${CW_TEST_FONTS_DIR}/fonts.conf)
endif()

# Standard and test headers every test file includes, precompiled once for
# the whole build: one instrumented precompiled header is over 100 MB, too
# dear to keep one per test binary.
set(CW_TEST_PCH
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>)

# The target that owns the test header; every cw_test reuses it. It is built
# with the same flags as a test binary, which is what lets them share it.
function(cw_test_header_owner)
  if(NOT CW_BUILD_TESTS)
    return()
  endif()
  add_executable(TestHeader ${CMAKE_SOURCE_DIR}/cmake/TestHeader.cpp)
  set_property(TARGET TestHeader PROPERTY CW_TEST_ONLY ON)
  target_compile_options(TestHeader PRIVATE ${CW_WARNINGS} ${CW_TEST_COMPILE_OPTIONS})
  target_link_libraries(TestHeader PRIVATE GTest::gtest GTest::gmock Threads::Threads)
  target_precompile_headers(TestHeader PRIVATE ${CW_TEST_PCH})
endfunction()

# cw_test(NAME SOURCES ... LINK ... [LABELS ...] [SHARDS n | EACH_CASE] [THREAD_TESTS filter]
#         [SCALES s... [SCALE_TESTS filter] [SCALE_ENV var...]])
# One GoogleTest binary, linked with the shared test main (TestMain). CTest
# runs it as one process (or SHARDS processes, through GoogleTest's sharding),
# not one per test case: start-up of an instrumented process is the dear part.
# GoogleTest's output names any failing case.
#   EACH_CASE          one CTest entry per test case instead (NAME.Suite.Case),
#                      found by listing the binary when ctest starts: for
#                      cases that each start processes of their own (the
#                      desktop runs), where the process's own start-up is
#                      nothing beside them. Each case has the whole time
#                      limit, a hung one is named, and ctest can start the
#                      longest first.
#   LABELS tsan        the whole binary is a thread test (see THREAD_TESTS).
#   THREAD_TESTS f     the cases matching the GoogleTest filter f also run in
#                      the ThreadSanitizer build (target tsan_tests, label tsan).
#   THREAD_SOURCES s.. the files those cases need: the ThreadSanitizer build
#                      compiles only these (default: all SOURCES).
#   SCALES s...        the cases matching SCALE_TESTS (default: all) run again
#                      at each display scale s, with every SCALE_ENV variable
#                      (default CW_VIEW_SCALE) set to s. Only for layout and
#                      pixel tests whose results depend on the scale.
function(cw_test name)
  if(NOT CW_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "EACH_CASE" "SHARDS;THREAD_TESTS;SCALE_TESTS"
                        "SOURCES;THREAD_SOURCES;LINK;LABELS;SCALES;SCALE_ENV" ${ARGN})
  if(A_EACH_CASE AND (A_SHARDS OR A_SCALES))
    message(FATAL_ERROR "cw_test(${name}): EACH_CASE goes with neither SHARDS nor SCALES")
  endif()
  if(CW_TSAN AND A_THREAD_SOURCES)
    set(A_SOURCES ${A_THREAD_SOURCES})
  endif()
  add_executable(${name} ${A_SOURCES})
  set_property(TARGET ${name} PROPERTY CW_TEST_ONLY ON)
  target_compile_options(${name} PRIVATE ${CW_WARNINGS} ${CW_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${A_LINK} TestMain SanitizerDefaults GTest::gtest GTest::gmock Threads::Threads)
  target_precompile_headers(${name} REUSE_FROM TestHeader)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${CW_UNITY_BUILD})
  set_property(GLOBAL APPEND PROPERTY CW_BATCHED_TARGETS ${name})

  set(env "FONTCONFIG_FILE=${CW_TEST_FONTCONFIG_FILE}" "GTEST_BRIEF=1")
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  set(entries "")
  if(A_EACH_CASE)
    # Listed when ctest starts, so every case of this build is there; the
    # listing of an instrumented binary on a loaded machine may take a while.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         TEST_LIST ${name}_CASES)
    # The cases' properties from a script ctest reads after the listing: the
    # module's own PROPERTIES split a list value (the environment) apart.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_case_properties.cmake")
    file(WRITE "${script}"
         "foreach(case IN LISTS ${name}_CASES)\n"
         "  set_tests_properties(\"\${case}\" PROPERTIES ENVIRONMENT \"${env}\" TIMEOUT 600"
         " LABELS \"${A_LABELS}\")\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  elseif(A_SHARDS GREATER 1)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}.shard${i} COMMAND ${name})
      set_tests_properties(${name}.shard${i} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND entries ${name}.shard${i})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND entries ${name})
  endif()

  if(A_SCALES)
    if(NOT A_SCALE_ENV)
      set(A_SCALE_ENV CW_VIEW_SCALE)
    endif()
    if(NOT A_SCALE_TESTS)
      set(A_SCALE_TESTS "*")
    endif()
    foreach(scale IN LISTS A_SCALES)
      set(scale_env ${env})
      foreach(var IN LISTS A_SCALE_ENV)
        list(APPEND scale_env "${var}=${scale}")
      endforeach()
      add_test(NAME ${name}.scale${scale} COMMAND ${name} "--gtest_filter=${A_SCALE_TESTS}")
      set_tests_properties(${name}.scale${scale} PROPERTIES ENVIRONMENT "${scale_env}")
      list(APPEND entries ${name}.scale${scale})
    endforeach()
  endif()
  # A hung test fails on its own instead of holding CI to its limit.
  if(entries)
    set_tests_properties(${entries} PROPERTIES TIMEOUT 600)
    if(A_LABELS)
      set_tests_properties(${entries} PROPERTIES LABELS "${A_LABELS}")
    endif()
  endif()

  if(A_THREAD_TESTS OR "tsan" IN_LIST A_LABELS)
    # The ThreadSanitizer build compiles only these binaries (target tsan_tests).
    if(NOT TARGET tsan_tests)
      add_custom_target(tsan_tests)
    endif()
    add_dependencies(tsan_tests ${name})
  endif()
  if(A_THREAD_TESTS AND CW_TSAN)
    add_test(NAME ${name}.tsan COMMAND ${name} "--gtest_filter=${A_THREAD_TESTS}")
    set_tests_properties(${name}.tsan PROPERTIES ENVIRONMENT "${env}" LABELS tsan TIMEOUT 600)
  endif()
endfunction()

# The stand-alone checks (CW_CHECK_STANDALONE, above), made once every target
# is declared. Sources that are translation units of their own already
# (SKIP_UNITY_BUILD_INCLUSION, generated ones) need none.
function(cw_standalone_checks)
  if(NOT CW_CHECK_STANDALONE OR NOT CW_UNITY_BUILD)
    return()
  endif()
  add_custom_target(standalone_check)
  get_property(targets GLOBAL PROPERTY CW_BATCHED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      get_source_file_property(skip ${path} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(generated ${path} DIRECTORY ${dir} GENERATED)
      if(NOT skip AND NOT generated)
        list(APPEND files ${path})
      endif()
    endforeach()
    if(NOT files)
      continue()
    endif()
    set(check ${target}_standalone)
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${files})
    target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    # Warnings are the real build's to give.
    target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS> -w)
    set_target_properties(${check} PROPERTIES UNITY_BUILD OFF
      CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/syntax-only.sh)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      # A test binary's precompiled header was made for an executable.
      set_target_properties(${check} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${check} PRIVATE -fPIC)
    endif()
    get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(reuse)
      target_precompile_headers(${check} REUSE_FROM ${reuse})
    endif()
    # Headers the target's build generates exist before its sources are parsed.
    add_dependencies(${check} ${target})
    add_dependencies(standalone_check ${check})
  endforeach()
endfunction()

# cvx_add_library(<name> SOURCES ... DEPS ...)
# A layer library; its headers are included as "<folder>/<file>.h" from the tree root.
function(cvx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# cvx_add_test(<name> SOURCES ... DEPS ...)
# A GoogleTest executable whose cases CTest discovers one by one.
function(cvx_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CVX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    CVX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# cvx_add_benchmark(<name> SOURCES ... DEPS ...)
# A Google Benchmark executable: built with the tests, run by hand, never by CTest.
function(cvx_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main cvx_malloc)
endfunction()

# cvx_add_fuzz_target(<name> SOURCES ... DEPS ... SEEDS <folder>...)
# A fuzz target (LLVMFuzzerTestOneInput). With CVX_FUZZ (clang) it is a
# libFuzzer program under AddressSanitizer; otherwise it replays its seed
# folders once as a CTest test, so every build compiles and checks it.
function(cvx_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(CVX_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  else()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
    add_test(NAME ${name}_seeds COMMAND ${name} ${ARG_SEEDS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# cvx_embed_files(<target> <symbol-prefix> FILES ...)
# Puts data files into the program through the assembler's .incbin, so large
# tables cost no compile time. The generated header "embedded/<prefix>.h" declares
#   std::string_view <prefix>Find(std::string_view file_name);  // empty view if absent
#   const std::vector<std::string_view>& <prefix>Names();        // embedded file names
# Files are found by their base name.
function(cvx_embed_files target prefix)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(out_dir ${CMAKE_BINARY_DIR}/generated/embedded)
  set(out_cpp ${out_dir}/${prefix}.cpp)
  set(out_h ${out_dir}/${prefix}.h)
  set(h "// Generated at configure time: embedded data files.\n#pragma once\n#include <string_view>\n#include <vector>\n\n")
  string(APPEND h "std::string_view ${prefix}Find(std::string_view file_name);\n")
  string(APPEND h "const std::vector<std::string_view>& ${prefix}Names();\n")
  set(c "// Generated at configure time: embedded data files.\n#include \"embedded/${prefix}.h\"\n\n#include <utility>\n\n")
  set(table "")
  set(i 0)
  foreach(f IN LISTS ARG_FILES)
    get_filename_component(abs "${f}" ABSOLUTE)
    get_filename_component(fname "${f}" NAME)
    set(sym "cvx_${prefix}_${i}")
    string(APPEND c "__asm__(\".section .rodata\\n.balign 16\\n${sym}:\\n.incbin \\\"${abs}\\\"\\n${sym}_end:\\n.byte 0\\n.previous\\n\");\n")
    string(APPEND c "extern \"C\" const char ${sym}[] __asm__(\"${sym}\");\nextern \"C\" const char ${sym}_end[] __asm__(\"${sym}_end\");\n")
    string(APPEND table "      {\"${fname}\", std::string_view(${sym}, static_cast<std::size_t>(${sym}_end - ${sym}))},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND c "\nnamespace {\nconst std::vector<std::pair<std::string_view, std::string_view>>& Files() {\n  static const std::vector<std::pair<std::string_view, std::string_view>> files = {\n${table}  };\n  return files;\n}\n}  // namespace\n\n")
  string(APPEND c "std::string_view ${prefix}Find(std::string_view file_name) {\n  for (const auto& f : Files())\n    if (f.first == file_name) return f.second;\n  return {};\n}\n\n")
  string(APPEND c "const std::vector<std::string_view>& ${prefix}Names() {\n  static const std::vector<std::string_view> names = [] {\n    std::vector<std::string_view> v;\n    for (const auto& f : Files()) v.push_back(f.first);\n    return v;\n  }();\n  return names;\n}\n")
  file(WRITE ${out_h}.tmp "${h}")
  file(WRITE ${out_cpp}.tmp "${c}")
  file(COPY_FILE ${out_h}.tmp ${out_h} ONLY_IF_DIFFERENT)
  file(COPY_FILE ${out_cpp}.tmp ${out_cpp} ONLY_IF_DIFFERENT)
  # Data edits must rebuild the object; re-configure picks up added files.
  set_source_files_properties(${out_cpp} PROPERTIES OBJECT_DEPENDS "${ARG_FILES}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_FILES})
  target_sources(${target} PRIVATE ${out_cpp})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# cvx_add_gui_test(<name> SOURCES ... DEPS ... [WEBENGINE])
# A QTest executable run by CTest. Plain tests run on the offscreen platform.
# WEBENGINE tests need a real X server: they run under xvfb-run with the GPU off
# (a grab of a page is blank otherwise) and carry their own label.
function(cvx_add_gui_test name)
  cmake_parse_arguments(ARG "WEBENGINE" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    CVX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    CVX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_WEBENGINE)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-under-xvfb $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "gui;webengine" TIMEOUT 300)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

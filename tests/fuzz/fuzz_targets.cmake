# The libFuzzer targets: tests/fuzz/<name>.cpp becomes fuzz_<name>, with its seed corpus in
# tests/fuzz/<name>/. Included from the top CMakeLists.txt when POPSTACK_FUZZ is on.
file(GLOB POPSTACK_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
add_custom_target(fuzzers)
foreach(src ${POPSTACK_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(fuzz_${name} PRIVATE ${POPSTACK_WARNINGS} ${POPSTACK_COVERAGE})
  target_link_libraries(fuzz_${name} PRIVATE popstack_lib)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers fuzz_${name})
endforeach()

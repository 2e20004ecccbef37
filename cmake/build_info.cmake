# Run at every build (cmake -P): writes build_info.h, the build's identity for
# `lecontrol --version`, and leaves the file untouched when nothing changed,
# so that only main.cpp is compiled again after a new commit.
# In: SOURCE_DIR, OUTPUT, VERSION, BUILD_TYPE.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE described
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE status)
  if(status EQUAL 0 AND NOT described STREQUAL "")
    set(commit "${described}")
  endif()
endif()
if(BUILD_TYPE STREQUAL "")
  set(BUILD_TYPE "unspecified build type")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
#pragma once
// Written by cmake/build_info.cmake at build time.
#define LEC_BUILD_VERSION "@VERSION@"
#define LEC_BUILD_COMMIT "@commit@"
#define LEC_BUILD_TYPE "@BUILD_TYPE@"
]] @ONLY)

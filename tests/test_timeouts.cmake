# Fails for every test of the build that has no timeout of its own: a test
# that hangs would otherwise hold the run for CTest's default of 25 minutes.
# Run as: cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P test_timeouts.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" --show-only=json-v1
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

set(untimed "")
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
  set(timeout "")
  if(NOT none)
    string(JSON size LENGTH "${properties}")
    math(EXPR end "${size} - 1")
    foreach(p RANGE ${end})
      string(JSON property GET "${properties}" ${p} name)
      if(property STREQUAL "TIMEOUT")
        string(JSON timeout GET "${properties}" ${p} value)
      endif()
    endforeach()
  endif()
  if(NOT timeout GREATER 0)
    list(APPEND untimed "${name}")
  endif()
endforeach()

if(untimed)
  list(JOIN untimed "\n  " names)
  message(FATAL_ERROR "Tests with no timeout:\n  ${names}")
endif()

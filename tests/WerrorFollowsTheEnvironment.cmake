# Configures the library alone from SOURCE_DIR in a fresh temporary folder,
# first without DATEDRIVER_WERROR in the environment and then with
# DATEDRIVER_WERROR=ON, and fails unless the second configure turns warnings
# into errors (and a third, with DATEDRIVER_WERROR=OFF, turns them off again).
#   cmake -DSOURCE_DIR=... -DCOMPILER=... -DGENERATOR=Ninja -P WerrorFollowsTheEnvironment.cmake
if(DEFINED ENV{TMPDIR} AND NOT "$ENV{TMPDIR}" STREQUAL "")
  set(temporary "$ENV{TMPDIR}")
else()
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(build "${temporary}/datedriver-werror-${suffix}")

# Configures the build folder with the environment's DATEDRIVER_WERROR set to
# `value` (unset for "") and returns the cached setting in `result`.
function(configure_with value result)
  if(value STREQUAL "")
    set(environment --unset=DATEDRIVER_WERROR)
  else()
    set(environment DATEDRIVER_WERROR=${value})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                          ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${COMPILER} -DDATEDRIVER_BUILD_PROGRAM=OFF
                          -DDATEDRIVER_BUILD_TESTS=OFF -DDATEDRIVER_INSTALL=OFF
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                  TIMEOUT 50)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${build})
    message(FATAL_ERROR "configuring with DATEDRIVER_WERROR='${value}' failed:\n${output}")
  endif()
  file(STRINGS ${build}/CMakeCache.txt line REGEX "^DATEDRIVER_WERROR:")
  string(REGEX REPLACE "^[^=]*=" "" cached "${line}")
  set(${result} "${cached}" PARENT_SCOPE)
endfunction()

configure_with("" without)
configure_with(ON with)
configure_with(OFF off_again)
file(REMOVE_RECURSE ${build})
if(NOT without STREQUAL "OFF" OR NOT with STREQUAL "ON" OR NOT off_again STREQUAL "OFF")
  message(FATAL_ERROR "DATEDRIVER_WERROR was ${without} without the environment's, then ${with} "
                      "with DATEDRIVER_WERROR=ON and ${off_again} with DATEDRIVER_WERROR=OFF; "
                      "expected OFF, ON and OFF")
endif()

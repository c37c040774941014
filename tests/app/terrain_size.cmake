# A level maker's terrain of an impossible size, in a copy of the content: the campaign of that
# level ends (no crash, no endless build) with the one error that says what was wrong and
# where, and exits with 1. A size that is not positive is refused by the terrain; one too large
# to walk on is refused by the navigation build, naming the scene.
# Arguments: -DPROGRAM=<vornhollow> -DSOURCE=<source tree> -DWORK=<scratch folder>
include(${CMAKE_CURRENT_LIST_DIR}/expect_result.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SOURCE}/scenes/MyGameScene1.json scene)
set(size "\"size\": [128, 10, 128]")
string(FIND "${scene}" "${size}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "MyGameScene1.json has no terrain of ${size}: update this test")
endif()

# Plays map 1's first level with the terrain's size replaced; checks the exit code, that the
# output holds the text, and that the log held that one error only.
function(expect name replacement text)
  set(content ${WORK}/${name})
  file(COPY ${SOURCE}/scenes ${SOURCE}/config DESTINATION ${content})
  string(REPLACE "${size}" "\"size\": ${replacement}" edited "${scene}")
  file(WRITE ${content}/scenes/MyGameScene1.json "${edited}")
  execute_process(COMMAND ${PROGRAM} --content ${content} campaign --maps 1 --levels 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  expect_result("size ${replacement}" 1 "${code}" "${out}${err}" "${text}" "campaign: 1 errors in the log")
endfunction()

expect(negative "[-1e9, -1e9, -1e9]" "TerrainCollider on World/Ground: size (-1000000000.000000, -1000000000.000000, -1000000000.000000) must be positive and finite")
expect(int_min "[-2147483648, -2147483648, -2147483648]" "must be positive and finite in x, y and z")
expect(huge "[1e9, 10, 1e9]" "navigation mesh not built for scene \"MyGameScene1\": the static colliders span 1000000000 m x 1000000000 m")
file(REMOVE_RECURSE ${WORK})

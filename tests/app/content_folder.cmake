# The program finds its scenes and config beside itself in an install tree, from
# VORNHOLLOW_CONTENT_DIR or --content, and says where it looked when it finds none.
# Arguments: -DBUILD=<build tree> -DSOURCE=<source tree> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
set(program ${WORK}/prefix/bin/vornhollow)

# Runs the program (with an empty VORNHOLLOW_CONTENT_DIR unless given) and checks its exit code
# and that its output holds the text.
function(expect exit text)
  cmake_parse_arguments(ARG "" "CONTENT_ENV" "ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "VORNHOLLOW_CONTENT_DIR=${ARG_CONTENT_ENV}" ${program} ${ARG_ARGS}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${exit}")
    message(FATAL_ERROR "vornhollow ${ARG_ARGS}: exit ${code}, expected ${exit}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "vornhollow ${ARG_ARGS}: the output lacks \"${text}\"\n${out}${err}")
  endif()
endfunction()

# The main job plays map 1; the other runs play its first level only.
expect(0 "campaign: 10 of 10 levels won")
expect(2 "no game content in ${WORK}/nowhere (named by --content)" ARGS --content ${WORK}/nowhere)
expect(2 "no game content in ${WORK}/nowhere (named by VORNHOLLOW_CONTENT_DIR)" CONTENT_ENV ${WORK}/nowhere)

file(RENAME ${WORK}/prefix/share ${WORK}/moved)
expect(2 "looked for scenes/build.json in ${WORK}/prefix/share/vornhollow (beside the program)")
expect(0 "map 1 level 1: won" ARGS --content ${WORK}/moved/vornhollow campaign --maps 1 --levels 1)
expect(0 "map 1 level 1: won" CONTENT_ENV ${SOURCE} ARGS campaign --maps 1 --levels 1)
# The save tool needs no content.
file(MAKE_DIRECTORY ${WORK}/data)
expect(0 "Coins = 7" ARGS save --data-dir ${WORK}/data set Coins int 7)
file(REMOVE_RECURSE ${WORK})

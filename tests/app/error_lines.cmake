# Every command's error line starts with "vornhollow: " and the command, whatever went wrong,
# and a command that cannot start exits with 2.
# Arguments: -DPROGRAM=<vornhollow> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)

# Each case: the words after the program, then "|" and the start of the error line.
set(cases
    "bogus|vornhollow: unknown command"
    "--content|vornhollow: --content needs a folder"
    "campaign --maps 9|vornhollow: campaign: --maps needs"
    "run --script ${WORK}/none.script|vornhollow: run: cannot read the script ${WORK}/none.script: no such file"
    "shot --scene MainMenu|vornhollow: shot: --out FILE.png is required"
    "play --scene Nowhere|vornhollow: play: no scene \"Nowhere\""
    "fly --wings 2|vornhollow: fly: unknown option --wings"
    "fly --controls ${WORK}/empty|vornhollow: fly: cannot read the controls file"
    "save bogus|vornhollow: save: unknown command \"bogus\""
    "save show --data-dir ${WORK}/empty|vornhollow: save: no save file at")
foreach(case ${cases})
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} words)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 start)
  separate_arguments(parts UNIX_COMMAND "${words}")
  execute_process(COMMAND ${PROGRAM} ${parts} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
  string(FIND "${err}" "${start}" at)
  if(NOT code EQUAL 2 OR NOT at EQUAL 0)
    message(FATAL_ERROR "vornhollow ${parts}: exit ${code}; the error should start with \"${start}\":\n${err}")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "^vornhollow [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version: exit ${code}, ${out}")
endif()
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
foreach(text "[--displays DIR [--displays-every S]]" "fly --window" "--version" "run --script" "Exit codes:")
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not list ${text}:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

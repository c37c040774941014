# A campaign at a difficulty plays it (the enemies of a hard run hurt more than those of an easy
# one) and leaves the save's own difficulty as it found it, or absent.
# Arguments: -DPROGRAM=<vornhollow> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})

function(campaign dir difficulty)
  execute_process(COMMAND ${PROGRAM} campaign --maps 2 --levels 2 --data-dir ${dir} --difficulty ${difficulty}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT out MATCHES "([0-9]+) hit points taken")
    message(FATAL_ERROR "campaign at ${difficulty}: no fight reported\n${out}${err}")
  endif()
  set(taken ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK}/set)
file(WRITE ${WORK}/set/settings.json "{\"difficulty\": \"easy\"}\n")
campaign(${WORK}/set hard)
set(hard ${taken})
file(READ ${WORK}/set/settings.json settings)
if(NOT settings MATCHES "\"difficulty\": \"easy\"")
  message(FATAL_ERROR "the save's difficulty changed: ${settings}")
endif()

campaign(${WORK}/none easy)
set(easy ${taken})
if(EXISTS ${WORK}/none/settings.json)
  file(READ ${WORK}/none/settings.json settings)
  if(settings MATCHES "difficulty")
    message(FATAL_ERROR "a difficulty was left in a save that had none: ${settings}")
  endif()
endif()
if(NOT hard GREATER easy)
  message(FATAL_ERROR "hard took ${hard} hit points, easy ${easy}: hard should hurt more")
endif()

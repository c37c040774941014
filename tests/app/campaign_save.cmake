# The campaign's save: one that cannot be written fails the run, whatever was won; a damaged one
# is said on the output and kept aside before the first save replaces it.
# Arguments: -DPROGRAM=<vornhollow> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/expect_result.cmake)

function(campaign exit dir)
  execute_process(COMMAND ${PROGRAM} campaign --maps 1 --levels 2 --data-dir ${dir}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  expect_result("campaign on ${dir}" "${exit}" "${code}" "${out}${err}" ${ARGN})
endfunction()

# A folder where "a.bin" should be: both levels won, nothing saved, exit 1.
file(MAKE_DIRECTORY ${WORK}/blocked/a.bin/x)
campaign(1 ${WORK}/blocked "campaign: 2 of 2 levels won"
         "campaign: the save ${WORK}/blocked/a.bin was damaged: it cannot be read: it is a folder, not a file."
         "campaign: the progress was not saved: ")
if(NOT IS_DIRECTORY ${WORK}/blocked/a.bin/x)
  message(FATAL_ERROR "the folder in the save's place was touched")
endif()

# A save cut short: the run goes on from an empty record and says so; the old bytes are kept.
set(torn "Coins : 900 : System.Int32 ; Unlock")
file(MAKE_DIRECTORY ${WORK}/torn)
file(WRITE ${WORK}/torn/a.bin "${torn}")
campaign(0 ${WORK}/torn "campaign: the save ${WORK}/torn/a.bin was damaged: "
         "What it held is kept as ${WORK}/torn/a.bin.damaged.")
file(READ ${WORK}/torn/a.bin.damaged kept)
file(READ ${WORK}/torn/a.bin saved)
if(NOT kept STREQUAL torn OR NOT saved MATCHES "UnlockLevel11 : True : System.Boolean")
  message(FATAL_ERROR "kept: ${kept}\nsaved: ${saved}")
endif()
file(REMOVE_RECURSE ${WORK})

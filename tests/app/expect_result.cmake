# expect_result(LABEL EXIT CODE OUTPUT [TEXT...]): stops the test unless a run of the program
# exited with EXIT and its OUTPUT holds every TEXT.
function(expect_result label exit code output)
  if(NOT code STREQUAL "${exit}")
    message(FATAL_ERROR "${label}: exit ${code}, expected ${exit}\n${output}")
  endif()
  foreach(text ${ARGN})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${label}: the output lacks \"${text}\"\n${output}")
    endif()
  endforeach()
endfunction()

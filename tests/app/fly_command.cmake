# vornhollow fly: the summary, telemetry and plot of the autopilot's flight, the same telemetry
# from two runs with one seed, a flight by a controls table that sets down again, one that
# crashes, the cockpit displays as pictures, and bad input refused before anything is flown or
# written.
# Arguments: -DPROGRAM=<vornhollow> -DSOURCE=<the sources> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/expect_result.cmake)

# Runs `vornhollow [BEFORE...] fly ARGS...`; checks the exit code and that the output holds each TEXT.
function(fly exit)
  cmake_parse_arguments(ARG "" "" "BEFORE;ARGS;TEXTS" ${ARGN})
  execute_process(COMMAND ${PROGRAM} ${ARG_BEFORE} fly ${ARG_ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 120)
  expect_result("vornhollow fly ${ARG_ARGS}" "${exit}" "${code}" "${out}${err}" ${ARG_TEXTS})
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The plan, for its first leg: the summary, telemetry every 25th step, and the plot. (The whole
# plan, landing included, is the scenario tests/scenarios/helicopter/flight-plan.script.)
fly(0 ARGS --autopilot plan --seconds 150 --telemetry ${WORK}/a.csv --every 25 --plot ${WORK}/plan.png --seed 7
      TEXTS "flew 150.0 s of \"Helicopter\" (autopilot plan, physics step 0.020 s)" "distance flown: "
            "highest point: " "fuel used: 17.9 lb" "waypoints reached: 1 of 5" "touchdown vertical speed: none")
file(STRINGS ${WORK}/a.csv lines)
list(LENGTH lines count)
list(GET lines 0 header)
if(NOT count EQUAL 301 OR NOT header MATCHES "^time_s,x_m,y_m,z_m,heading_deg,.*,fuel_lb,mass_kg,active_waypoint$")
  message(FATAL_ERROR "telemetry: ${count} lines, header ${header}")
endif()
file(READ ${WORK}/plan.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the plot is not a PNG file")
endif()

# The same flight again: the same telemetry, byte for byte.
fly(0 ARGS --autopilot plan --seconds 150 --telemetry ${WORK}/b.csv --every 25 --seed 7)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.csv ${WORK}/b.csv RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "two runs with one seed wrote different telemetry")
endif()

# A controls table: spool up, climb, hover, and settle back onto the pad.
file(WRITE ${WORK}/controls.csv "time,collective,cyclic_x,cyclic_y,pedals\n# spool up\n0,-1,0,0,0\n5,0.6,0,0,-0.02\n9,0.52,0,0,-0.02\n14,0.45,0,0,-0.02\n")
fly(0 ARGS --controls ${WORK}/controls.csv --seconds 40 --dt 0.01
      TEXTS "autopilot off" "physics step 0.010 s" "waypoints reached: 0 of 0")
string(REGEX MATCH "touchdown vertical speed: -([0-9]+) ft/min" touchdown "${output}")
if(NOT touchdown OR CMAKE_MATCH_1 GREATER 300)
  message(FATAL_ERROR "the table's flight did not set down gently: ${output}")
endif()

# The cyclic held forward from a hover: over in three seconds. The flight ends there with the
# crash reported, the telemetry written up to it, and the command fails.
file(WRITE ${WORK}/flip.csv "time,collective,cyclic_x,cyclic_y,pedals\n0,-1,0,0,0\n5,0.6,0,0,-0.02\n10,0.536,0,0,-0.02\n20,0.536,0,1,-0.02\n")
fly(1 ARGS --controls ${WORK}/flip.csv --seconds 60 --telemetry ${WORK}/flip_t.csv
      TEXTS "flew 23.1 s" "crashed at 23.06 s: lost control: pitched past 80° (at impact: sinking "
            "vornhollow: fly: the helicopter crashed at 23.06 s")
file(STRINGS ${WORK}/flip_t.csv lines)
list(LENGTH lines count)
if(NOT count EQUAL 1154)
  message(FATAL_ERROR "the crashed flight's telemetry holds ${count} lines, not the 1153 steps to the crash and the header")
endif()

# The cockpit displays: each panel as a PNG every 10 s and at the end (what they show is probed
# by tests/cockpit/pictures_test.cpp).
fly(0 ARGS --seconds 20 --displays ${WORK}/displays --displays-every 10 TEXTS "displays: 9 pictures written to")
foreach(name PrimaryFlightDisplay-0010.0s PrimaryFlightDisplay-0020.0s PrimaryFlightDisplay DialPage NavigationDisplay)
  file(READ ${WORK}/displays/${name}.png signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${name}.png is not a PNG file")
  endif()
endforeach()

# Bad input: a clear message, exit 2, and no output written.
file(WRITE ${WORK}/short.csv "0,-1,0,0,0\n3,0.5,0,0\n")
file(WRITE ${WORK}/word.csv "time,collective,cyclic_x,cyclic_y,pedals\n0,-1,0,0,0\n2,0.5,high,0,0\n")
file(WRITE ${WORK}/back.csv "0,0,0,0,0\n5,0,0,0,0\n4,0,0,0,0\n")
file(WRITE ${WORK}/empty.csv "time,collective,cyclic_x,cyclic_y,pedals\n\n")
set(out --telemetry ${WORK}/never.csv --plot ${WORK}/never.png)
fly(2 ARGS --controls ${WORK}/short.csv ${out}
      TEXTS "${WORK}/short.csv:2: expected 5 values (time, collective, cyclic X, cyclic Y, pedals), got 4")
fly(2 ARGS --controls ${WORK}/word.csv ${out} TEXTS "${WORK}/word.csv:3: \"high\" is not a number")
fly(2 ARGS --controls ${WORK}/back.csv ${out} TEXTS "${WORK}/back.csv:3: the time 4 is before the previous row's")
fly(2 ARGS --controls ${WORK}/empty.csv ${out} TEXTS "${WORK}/empty.csv: no rows of controls")
fly(2 ARGS --controls ${WORK}/missing.csv ${out} TEXTS "cannot read the controls file ${WORK}/missing.csv")
fly(2 ARGS --telemetry ${WORK}/no/such/folder.csv --plot ${WORK}/never.png TEXTS "cannot write ${WORK}/no/such/folder.csv")
fly(2 ARGS --wings 2 ${out} TEXTS "unknown option --wings" "usage: vornhollow fly")
fly(2 ARGS --seconds -1 ${out} TEXTS "--seconds needs a number of seconds above 0")
fly(2 ARGS --autopilot loop ${out} TEXTS "--autopilot is one of hover, plan, land, off; got loop")
fly(2 ARGS --every 0 ${out} TEXTS "--every needs a whole number of steps above 0")
fly(2 ARGS --dt 1 ${out} TEXTS "--dt needs a physics step of 0.001 to 0.1 seconds")
fly(2 ARGS --controls ${WORK}/controls.csv --autopilot hover ${out} TEXTS "cannot be combined with --autopilot hover")
fly(2 ARGS --displays-every 5 ${out} TEXTS "--displays-every needs --displays DIR")
fly(2 ARGS --displays ${WORK}/displays --displays-every 0 ${out} TEXTS "--displays-every needs a number of seconds above 0")
fly(2 ARGS --displays ${WORK}/controls.csv ${out} TEXTS "cannot make the folder ${WORK}/controls.csv")

# Controls outside the axes' range, past any number, a typo where a header may stand, and files
# that are no controls table: refused with the row and column, never read or waited on.
file(WRITE ${WORK}/huge.csv "0,1e6,0,0,0\n")
file(WRITE ${WORK}/past.csv "time,collective,cyclic_x,cyclic_y,pedals\n0,0,0,1e400,0\n")
file(WRITE ${WORK}/typo.csv "O,1,0,0,0\n5,0,0,0,0\n")
file(WRITE ${WORK}/late.csv "0,0,0,0,0\ntime,collective,cyclic_x,cyclic_y,pedals\n")
execute_process(COMMAND mkfifo ${WORK}/pipe)
file(MAKE_DIRECTORY ${WORK}/folder)
fly(2 ARGS --controls ${WORK}/huge.csv ${out} TEXTS "${WORK}/huge.csv:1: collective 1e6 is outside -1..1")
fly(2 ARGS --controls ${WORK}/past.csv ${out} TEXTS "${WORK}/past.csv:2: \"1e400\" is not a number")
fly(2 ARGS --controls ${WORK}/typo.csv ${out}
      TEXTS "${WORK}/typo.csv:1: \"O\" is not a number (a header row is time,collective,cyclic_x,cyclic_y,pedals)")
fly(2 ARGS --controls ${WORK}/late.csv ${out} TEXTS "${WORK}/late.csv:2: \"time\" is not a number")
fly(2 ARGS --controls ${WORK}/folder ${out} TEXTS "cannot read the controls file ${WORK}/folder: it is a folder")
fly(2 ARGS --controls ${WORK}/pipe ${out} TEXTS "cannot read the controls file ${WORK}/pipe: it is not a regular file")

# Outputs: only a new name or a regular file, checked before the flight; a folder, a FIFO, a link
# or an empty name is refused and left as it was.
file(WRITE ${WORK}/target.csv "kept")
file(CREATE_LINK ${WORK}/target.csv ${WORK}/link.csv SYMBOLIC)
fly(2 ARGS --telemetry ${WORK}/folder TEXTS "cannot write ${WORK}/folder: it is a folder")
fly(2 ARGS --plot ${WORK}/folder TEXTS "cannot write ${WORK}/folder: it is a folder")
fly(2 ARGS --telemetry ${WORK}/pipe TEXTS "cannot write ${WORK}/pipe: it is not a regular file")
fly(2 ARGS --telemetry ${WORK}/link.csv TEXTS "cannot write ${WORK}/link.csv: it is a link")
# (A list drops empty items, so these run here.)
foreach(option telemetry plot displays)
  execute_process(COMMAND ${PROGRAM} fly --${option} "" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
  if(NOT code EQUAL 2 OR NOT err MATCHES "vornhollow: fly: --${option} needs a (file|folder) name")
    message(FATAL_ERROR "fly --${option} \"\": exit ${code}\n${err}")
  endif()
endforeach()
file(READ ${WORK}/target.csv kept)
if(NOT IS_SYMLINK ${WORK}/link.csv OR NOT kept STREQUAL "kept" OR NOT IS_DIRECTORY ${WORK}/folder)
  message(FATAL_ERROR "a refused output was replaced")
endif()
# Pictures closer than a physics step would share names.
fly(2 ARGS --displays ${WORK}/displays --displays-every 0.001 TEXTS "--displays-every needs at least one physics step (0.020 s), got 0.001")

foreach(file never.csv never.png)
  if(EXISTS ${WORK}/${file})
    message(FATAL_ERROR "a refused command wrote ${file}")
  endif()
endforeach()

# Pictures every 0.25 s: two decimals in their names, one file per picture counted.
fly(0 ARGS --seconds 0.5 --displays ${WORK}/quarter --displays-every 0.25 TEXTS "displays: 9 pictures written to")
foreach(name PrimaryFlightDisplay-0000.25s PrimaryFlightDisplay-0000.50s PrimaryFlightDisplay)
  if(NOT EXISTS ${WORK}/quarter/${name}.png)
    message(FATAL_ERROR "no ${name}.png")
  endif()
endforeach()

# Content errors fail the flight (exit 1) before anything is flown or written: a missing height
# map, a display panel whose name would leave the pictures' folder, and a flight model so strong
# that the state stops being a number.
set(content ${WORK}/content)
file(COPY ${SOURCE}/scenes ${SOURCE}/config DESTINATION ${content})
file(REMOVE ${content}/scenes/terrain/helicopter-island.png)
fly(1 BEFORE --content ${content} ARGS --seconds 5 --telemetry ${WORK}/never.csv
      TEXTS "vornhollow: fly: TerrainCollider on Ground: height map \"terrain/helicopter-island.png\" cannot be read: no such file"
            "nothing was flown")
file(COPY ${SOURCE}/scenes/terrain/helicopter-island.png DESTINATION ${content}/scenes/terrain)
file(READ ${content}/scenes/prefabs/Cockpit.json cockpit)
string(REPLACE "\"name\": \"DialPage\"" "\"name\": \"../../DialPage\"" escaping "${cockpit}")
file(WRITE ${content}/scenes/prefabs/Cockpit.json "${escaping}")
fly(1 BEFORE --content ${content} ARGS --seconds 5 --displays ${WORK}/inside
      TEXTS "the display panel \"../../DialPage\" cannot name a picture")
file(WRITE ${content}/scenes/prefabs/Cockpit.json "${cockpit}")
file(READ ${content}/scenes/Helicopter.json scene)
string(REPLACE "\"type\": \"FlightControlsPhysicsController\"," "\"type\": \"FlightControlsPhysicsController\", \"maximumLift\": 3e38,"
       strong "${scene}")
file(WRITE ${content}/scenes/Helicopter.json "${strong}")
file(WRITE ${WORK}/up.csv "0,1,0,0,0\n")
fly(1 BEFORE --content ${content} ARGS --seconds 20 --controls ${WORK}/up.csv --telemetry ${WORK}/never.csv
      TEXTS "the flight broke down at " "no longer a number")
file(GLOB escaped ${WORK}/DialPage*.png ${WORK}/../DialPage*.png)
if(escaped OR EXISTS ${WORK}/never.csv)
  message(FATAL_ERROR "a failed flight wrote ${escaped} ${WORK}/never.csv")
endif()
file(GLOB leftovers ${WORK}/.*.tmp ${WORK}/*.partial)
if(leftovers)
  message(FATAL_ERROR "temporary files were left: ${leftovers}")
endif()
file(REMOVE_RECURSE ${WORK})

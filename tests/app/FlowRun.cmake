# The game binary's start as a player meets it, headless, in one fresh profile folder: the
# privacy gate on a first start, what each answer records, and a mission started from the
# command line leaving the profile as it was unless asked to keep it.
# cmake -DQM_APP=<quillmoor> -DDIR=<profile folder> -P FlowRun.cmake

file(REMOVE_RECURSE ${DIR})

# Runs the game headless to the first frame the menu takes input; <out> gets its output.
function(start out)
  execute_process(COMMAND ${QM_APP} --headless --frames 900 --exit-when menu --profile-dir ${DIR} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "quillmoor ${ARGN} failed with ${rc}:\n${text}")
  endif()
  if(NOT text MATCHES "main menu takes input at frame")
    message(FATAL_ERROR "quillmoor ${ARGN} never reached the menu:\n${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(expect text pattern why)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${why}:\n${text}")
  endif()
endfunction()

function(expect_not text pattern why)
  if(text MATCHES "${pattern}")
    message(FATAL_ERROR "${why}:\n${text}")
  endif()
endfunction()

# Every event line of the analytics files, one list.
function(event_lines out)
  set(all "")
  foreach(f analytics-eventlog.jsonl analytics-design.jsonl analytics-progression.jsonl)
    if(EXISTS ${DIR}/${f})
      file(STRINGS ${DIR}/${f} lines)
      list(APPEND all ${lines})
    endif()
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# A first start whose player rejects: start-up goes on to the menu, nothing is recorded.
start(text --consent reject)
expect("${text}" "asking for the player's consent" "the first start did not ask for consent")
expect("${text}" "first run: [0-9]+ MB of memory, quality [012]" "the first start did not pick a quality")
event_lines(lines)
if(lines)
  message(FATAL_ERROR "events were written without consent: ${lines}")
endif()

# Rejecting recorded nothing, so the next start asks again; this time the player accepts.
start(text --consent accept)
expect("${text}" "asking for the player's consent" "a rejected gate did not ask again")
expect("${text}" "Enabling data collection." "accepting did not turn data collection on")
event_lines(lines)
if(NOT lines)
  message(FATAL_ERROR "no event was written after the player accepted")
endif()

# Accepted once, never asked again (this run has no answer to give).
start(text)
expect_not("${text}" "asking for the player's consent" "the gate asked again after consent")

# A mission from the command line plays on a scratch profile: level 5 is not kept, so the
# next start is still a first run (level 0) and picks the quality again.
execute_process(COMMAND ${QM_APP} --headless --mission 0:5 --frames 30 --profile-dir ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the mission run failed with ${rc}")
endif()
start(text)
expect("${text}" "first run: " "a mission run changed the stored level")

# Asked to keep it, the selection is stored: the next start is no first run any more.
execute_process(COMMAND ${QM_APP} --headless --mission 0:5 --write-profile --frames 30 --profile-dir ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the kept mission run failed with ${rc}")
endif()
start(text)
expect_not("${text}" "first run: " "--write-profile did not keep the selected level")
message(STATUS "the start-up flow of the game binary is as expected")

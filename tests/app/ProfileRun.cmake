# cmake -DQM_APP=<quillmoor> -DCASE=<empty|unusable|unsaved> -DDIR=<scratch folder> -P ProfileRun.cmake
#   empty:    --profile-dir "" is refused with a message
#   unusable: a profile folder that is a file is refused with a message naming it
#   unsaved:  a store that cannot be opened plays on and tells the player once
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(CASE STREQUAL "empty")
  execute_process(COMMAND ${QM_APP} --headless --frames 1 --profile-dir "" RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(expect "--profile-dir needs a folder, not an empty name")
elseif(CASE STREQUAL "unusable")
  file(WRITE ${DIR}/plain-file "x")
  execute_process(COMMAND ${QM_APP} --headless --frames 1 --profile-dir ${DIR}/plain-file/profile RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  set(expect "the profile folder '${DIR}/plain-file/profile' cannot be used")
elseif(CASE STREQUAL "unsaved")
  # The store's file name taken by a folder: nothing can be saved, nothing is lost.
  file(MAKE_DIRECTORY ${DIR}/prefs.db)
  execute_process(COMMAND ${QM_APP} --headless --frames 30 --profile-dir ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run stopped with ${rc}: ${err}")
  endif()
  string(REGEX MATCHALL "toast: Progress cannot be saved right now" told "${out}${err}")
  list(LENGTH told n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one toast about saving, saw ${n}:\n${out}${err}")
  endif()
  if(NOT IS_DIRECTORY ${DIR}/prefs.db)
    message(FATAL_ERROR "the store's path was touched")
  endif()
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "the run was accepted")
endif()
string(FIND "${err}" "${expect}" at)
if(at LESS 0)
  message(FATAL_ERROR "no message '${expect}' in:\n${err}")
endif()

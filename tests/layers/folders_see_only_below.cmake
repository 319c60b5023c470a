cmake_minimum_required(VERSION 3.20)
# Compiles probes with the include path of one folder's target of the game (INCLUDES, '|'-separated;
# the folder is FOLDER) and the compiler CXX: the headers of the folders below it (BELOW,
# '|'-separated, one header each) are found, the headers of the others (OTHERS) are not.
string(REPLACE "|" ";" below "${BELOW}")
string(REPLACE "|" ";" others "${OTHERS}")
include("${CMAKE_CURRENT_LIST_DIR}/probe.cmake")

set(failures "")
foreach(h IN LISTS below)
  probe(${FOLDER} "\"${h}\"" ok log)
  if(NOT ok)
    string(APPEND failures "${FOLDER}/ cannot include ${h}, which is below it:\n${log}\n")
  endif()
endforeach()
foreach(h IN LISTS others)
  expect_not_found(${FOLDER} "\"${h}\"" "${FOLDER}/, not above that header's folder,")
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${FOLDER}/ sees the folders below it and no other")

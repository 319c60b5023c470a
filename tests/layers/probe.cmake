# The probes of the layer checks: compiles one-line sources with an include path (INCLUDES,
# '|'-separated) and the compiler CXX, in WORK.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(d IN LISTS dirs)
  list(APPEND flags "-I${d}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")

# Returns in `out` TRUE when a source that includes `header` (written with its quotes or angle
# brackets) compiles; the compiler's words in `log`. `tag` keeps the probes of several runs apart.
function(probe tag header out log)
  string(MAKE_C_IDENTIFIER "${tag}_${header}" id)
  set(src "${WORK}/${id}.cpp")
  file(WRITE "${src}" "#include ${header}\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX}" ${flags} "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(rc EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
  set(${log} "${o}${e}" PARENT_SCOPE)
endfunction()

# Appends to `failures` (in the caller) unless `header` is missing from the include path: it must
# not compile, and only for want of the file. `who` names the includer in the message.
macro(expect_not_found tag header who)
  probe(${tag} ${header} ok log)
  if(ok)
    string(APPEND failures "${who} can include ${header}\n")
  elseif(NOT log MATCHES "(No such file or directory|file not found)")
    string(APPEND failures "${header} failed for another reason than not being found:\n${log}\n")
  endif()
endmacro()

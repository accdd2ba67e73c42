# Writes the manual page of halfplane from its own --help and --version, so
# that the page never disagrees with the tool. Run at build time:
#   cmake -DPROGRAM=path/to/halfplane -DOUT=halfplane.1 -P HelpToMan.cmake
# The usage lines become the SYNOPSIS, the rest of the text the DESCRIPTION,
# and each program's `halfplane PROGRAM --help` a section of its own (the
# programs as the help's line "PROGRAM is one of: a, b, c." names them), all
# set as they are printed (no filling), with troff's special characters
# escaped.

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version failed (${status})")
endif()

# troff: a backslash is \e, a hyphen in an option \-, and a line that would
# start with a control character (. or ') is protected by \&.
function(troff_lines text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # (CMake's "^" matches again after every replacement: work on "\n" only.)
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "usage:\n  line\n  line\n\nrest": the indented lines after "usage:" up to
# the first empty line are the synopsis.
string(FIND "${help}" "\n\n" split)
string(SUBSTRING "${help}" 0 ${split} usage)
math(EXPR rest_start "${split} + 2")
string(SUBSTRING "${help}" ${rest_start} -1 rest)
string(REGEX REPLACE "^usage:\n" "" usage "${usage}")
string(REPLACE "\n  " "\n" usage "\n${usage}")
string(SUBSTRING "${usage}" 1 -1 usage)
troff_lines("${usage}" usage)
troff_lines("${rest}" rest)
string(TIMESTAMP year "%Y" UTC)

# One section per program, from its own help.
string(REGEX MATCH "PROGRAM is one of: ([^.]*)\\." programs_line "${help}")
string(REPLACE ", " ";" programs "${CMAKE_MATCH_1}")
set(program_sections "")
foreach(p IN LISTS programs)
  execute_process(COMMAND "${PROGRAM}" ${p} --help OUTPUT_VARIABLE program_help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${p} --help failed (${status})")
  endif()
  troff_lines("${program_help}" program_help)
  string(TOUPPER "${p}" title)
  string(APPEND program_sections ".SH ${title}\n.nf\n${program_help}.fi\n")
endforeach()

file(WRITE "${OUT}" ".TH HALFPLANE 1 \"\" \"${version}\" \"User Commands\"
.SH NAME
halfplane \\- displacements and stresses around a tunnel in an elastic half\\-plane, from the command line
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
The five programs Arvello, Merrow, Ovalization, Tellurin and Ostrel show their
results in windows; halfplane computes the same numbers, tables, curves and
figures without a window, for scripts.
.PP
.nf
${rest}.fi
${program_sections}.SH SEE ALSO
.BR Arvello ,
.BR Merrow ,
.BR Ovalization ,
.BR Tellurin ,
.B Ostrel
(started from the desktop's menu or by name).
")

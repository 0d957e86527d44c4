# Writes the game's man page from its own --help text, so the page never drifts from the
# options the binary takes. Run as a script:
#   cmake -DGAME=path/to/brindlewick -DVERSION=x.y.z -DOUT=brindlewick.6 -P ManPage.cmake
foreach(var GAME VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${GAME} --help failed (${rc})")
endif()

# Roff reads backslashes, hyphens and a leading dot or quote as markup.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(options "")
set(open_item FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: +(.*)$")
    roff_escape("${CMAKE_MATCH_1}" synopsis)
  elseif(line MATCHES "^  (-.*[^ ])  +([^ ].*)$")
    # "  --flag VALUE   what it does": the flag in bold, its value in italics.
    set(flag "${CMAKE_MATCH_1}")
    roff_escape("${CMAKE_MATCH_2}" text)
    string(REGEX MATCH "^[^ ]+" name "${flag}")
    string(LENGTH "${name}" name_length)
    string(SUBSTRING "${flag}" ${name_length} -1 rest)
    roff_escape("${name}" name)
    roff_escape("${rest}" rest)
    string(APPEND options ".TP\n.BI \"${name}\" \"${rest}\"\n${text}\n")
    set(open_item TRUE)
  elseif(line MATCHES "^  (-[^ ].*[^ ]) *$")
    roff_escape("${CMAKE_MATCH_1}" name)
    string(APPEND options ".TP\n.B ${name}\n")
    set(open_item TRUE)
  elseif(open_item AND line MATCHES "^ +([^ ].*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()
if(synopsis STREQUAL "" OR options STREQUAL "")
  message(FATAL_ERROR "${GAME} --help has no usage line or no options")
endif()

string(REPLACE "-" "\\-" version "${VERSION}")
file(WRITE "${OUT}.tmp" ".TH BRINDLEWICK 6 \"\" \"brindlewick ${version}\" \"Games\"
.SH NAME
brindlewick \\- a portrait arcade duel played in a chat
.SH SYNOPSIS
.B ${synopsis}
.SH DESCRIPTION
Two characters face each other in a chat that scrolls upward. Its bubbles and stickers are
platforms for a small bouncing avatar that you steer with a drag, the arrow keys or a game
controller; every landing gives the poster a like or a dislike, and the first side whose net
score reaches the round's target ends the round.
.PP
Enter or the controller's A button presses a screen's main button, Esc or B goes back, and the
Start button pauses a round. The arrow keys or the d\\-pad move the focus between a screen's
buttons.
.SH OPTIONS
${options}.SH EXIT STATUS
.TP
.B 0
the run ended normally
.TP
.B 1
no display for a window, no usable data folder, or output that cannot be written
.TP
.B 2
a data asset or the assets folder is missing, unreadable or malformed
.TP
.B 64
a bad command line
.TP
.B 75
another copy of the game is using the data folder
.SH FILES
.TP
.I $XDG_DATA_HOME/brindlewick/
the data folder (\\fI~/.local/share/brindlewick/\\fR when XDG_DATA_HOME is unset):
\\fIprefs.json\\fR holds the settings, \\fISaveData.json\\fR the campaign's progress,
\\fIevents.jsonl\\fR the game's own event log
.TP
.I share/brindlewick/
the game's art, sounds and data, beside the folder of the binary
")
file(RENAME "${OUT}.tmp" "${OUT}")

# Fails when a built file calls on something we keep out of the program.
# Run by ctest:
#   cmake -DTOOL=<nm or objdump> -DFILES=a|b -DCHECK=random|fused -P CheckSymbols.cmake
# (the files parted by '|', which a test's command keeps whole).
#
# random: the C library's generator is not imported. The game's sequence
#   is the engine's own; one that came from rand() would differ on another
#   C library, and replays and score files with it.
# fused: no fused multiply-add instruction in the arm64 code. It rounds once
#   where the source rounds twice, so a game computed with it goes its own
#   way from the same game computed on x86-64; -ffp-contract=off keeps the
#   compiler from forming them.
if(NOT TOOL OR NOT FILES OR NOT CHECK)
  message(FATAL_ERROR "TOOL, FILES and CHECK must be given")
endif()
string(REPLACE "|" ";" FILES "${FILES}")
if(CHECK STREQUAL "random")
  set(arguments -D --undefined-only)
  # The C library's generators, by the names a program imports them under.
  set(forbidden "^[ \t]*U (rand|srand|rand_r|random|srandom|random_r|srandom_r)(@.*)?$")
elseif(CHECK STREQUAL "fused")
  set(arguments -d --no-show-raw-insn)
  # Scalar and vector fused multiply-adds and -subtracts.
  set(forbidden "[ \t](fmadd|fmsub|fnmadd|fnmsub|fmla|fmls)[ \t]")
else()
  message(FATAL_ERROR "unknown check ${CHECK}")
endif()

set(found 0)
foreach(file IN LISTS FILES)
  execute_process(COMMAND "${TOOL}" ${arguments} "${file}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed on ${file} (${status}): ${errors}")
  endif()
  string(LENGTH "${listing}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${TOOL} listed nothing in ${file}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${forbidden}")
      message("${file}: ${line}")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} forbidden ${CHECK} lines")
endif()
message("none in: ${FILES}")

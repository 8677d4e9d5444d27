# Fails when a translation file lacks the translation of a program text.
#
#   cmake -DTS=lorvanta_en.ts [-DLUPDATE=lupdate -DSOURCES=src -DWORK=copy.ts]
#         [-DSTAMP=file] -P CheckTranslations.cmake
#
# With LUPDATE, a copy of TS is first brought up to date with the texts of
# SOURCES, as the target lorvanta_lupdate updates TS itself: a text added
# to the sources then shows as unfinished, one taken out as vanished. Every
# entry must have its translation (each numerus form too) and still be in
# the sources. STAMP is touched when the check passes.
cmake_minimum_required(VERSION 3.25)

set(checked "${TS}")
if(LUPDATE)
  include("${CMAKE_CURRENT_LIST_DIR}/LupdateOptions.cmake")
  configure_file("${TS}" "${WORK}" COPYONLY)
  execute_process(COMMAND "${LUPDATE}" ${LORVANTA_LUPDATE_OPTIONS} "${SOURCES}" -ts "${WORK}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${SOURCES}:\n${output}")
  endif()
  set(checked "${WORK}")
endif()

file(READ "${checked}" rest)
set(problems "")
set(count 0)
while(TRUE)
  string(FIND "${rest}" "<message" start)
  if(start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" ${start} -1 rest)
  string(FIND "${rest}" "</message>" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${checked}: a <message> is not closed")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} entry)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(REGEX MATCH "<source>([^<]*)" source "${entry}")
  set(source "${CMAKE_MATCH_1}")
  foreach(entity IN ITEMS "&quot;=\"" "&apos;='" "&lt;=<" "&gt;=>" "&amp;=&")
    string(FIND "${entity}" "=" at)
    string(SUBSTRING "${entity}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entity}" ${at} -1 character)
    string(REPLACE "${name}" "${character}" source "${source}")
  endforeach()
  set(why "")
  if(entry MATCHES "type=\"unfinished\"")
    set(why "not translated")
  elseif(entry MATCHES "type=\"(vanished|obsolete)\"")
    set(why "no longer in the sources")
  elseif(entry MATCHES "<translation */>|<translation[^>]*></translation>|<numerusform */>|<numerusform></numerusform>")
    set(why "an empty translation")
  endif()
  if(why)
    math(EXPR count "${count} + 1")
    string(APPEND problems "\n  ${why}: \"${source}\"")
  endif()
endwhile()

if(count GREATER 0)
  message(FATAL_ERROR "${TS}: ${count} entries lack their translation:${problems}\n"
          "Bring the file up to date with the sources (cmake --build <build folder> --target "
          "lorvanta_lupdate), then give each of these entries its translation.")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()

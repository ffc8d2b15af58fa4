# Proves that a move by 2^31 business days costs what a move by 1 costs, and
# a count over 2^31 days what one over a day costs: runs business_cost under
# callgrind for each count, counting the instructions of MeasuredMoves alone
# (1000 calls), and fails when any count's instructions differ from the
# first's by more than 5%, naming them (the dates' own conversions vary by about 2%;
# a cost that grew with the count, by a step per bit of it, would add some
# 30%).
#   cmake -DVALGRIND=valgrind -DPROGRAM=business_cost -DWORK_DIR=dir -P BusinessCost.cmake
string(RANDOM LENGTH 12 unique)
foreach(operation add between)
  set(first "")
  foreach(count 1 2147483648 -2147483648 549755813888)
    set(out "${WORK_DIR}/business-cost-${operation}${count}-${unique}.callgrind")
    execute_process(
      COMMAND ${VALGRIND} --tool=callgrind --toggle-collect=MeasuredMoves*
              --callgrind-out-file=${out} ${PROGRAM} ${operation} ${count}
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 50)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "business_cost ${operation} ${count} under callgrind: ${status}\n${errors}")
    endif()
    file(STRINGS ${out} totals REGEX "^(totals|summary): [0-9]+")
    file(REMOVE ${out})
    list(GET totals 0 total)
    string(REGEX REPLACE "^[a-z]+: ([0-9]+).*" "\\1" instructions "${total}")
    message(STATUS "${operation} ${count}: ${instructions} instructions for 1000 calls")
    if(NOT instructions GREATER 100000)
      message(FATAL_ERROR "callgrind counted no calls of MeasuredMoves (${instructions})")
    endif()
    if(first STREQUAL "")
      set(first ${instructions})
    else()
      math(EXPR difference "${instructions} - ${first}")
      if(difference LESS 0)
        math(EXPR difference "-${difference}")
      endif()
      math(EXPR allowed "${first} / 20")
      if(difference GREATER allowed)
        message(FATAL_ERROR "${operation} by ${count} runs ${instructions} instructions, "
                            "by 1 ${first}: the cost depends on the count")
      endif()
    endif()
  endforeach()
endforeach()

# Regenerates symbology/Gs1Dictionary.cpp from ../shared/gs1 beside the source
# tree and fails when it differs from the committed file.
set(dictionary "${SOURCE}/../shared/gs1/gs1-syntax-dictionary.txt")
if(NOT EXISTS "${dictionary}")
    message("SKIPPED: no GS1 dictionary at ${dictionary}")
    return()
endif()
execute_process(COMMAND "${PYTHON}" "${SOURCE}/scripts/gs1-table.py" "${dictionary}"
    OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/gs1-table.py failed on ${dictionary}")
endif()
file(READ "${SOURCE}/symbology/Gs1Dictionary.cpp" committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "symbology/Gs1Dictionary.cpp differs from ${dictionary}; regenerate: "
        "python3 scripts/gs1-table.py ${dictionary} > symbology/Gs1Dictionary.cpp")
endif()

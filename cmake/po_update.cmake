# Brings every po/<code>.po up to the texts of the code: new texts come in untranslated,
# texts the code no longer has are kept as obsolete entries at the end.
foreach(code IN LISTS CODES)
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching --sort-by-file --add-location=file
                          ${PO_DIR}/${code}.po ${POT}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msgmerge failed on ${PO_DIR}/${code}.po")
  endif()
endforeach()

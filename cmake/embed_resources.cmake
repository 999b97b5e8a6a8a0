# Turns resource files into one C++ source holding their bytes, looked up by name at run time.
# Names: resources/sql/x.sql -> SQL_X, resources/html/x.html -> HTML_X, resources/html/x.css -> X_CSS,
# web/x.y -> WEB_X_Y.
function(embed_resources output)
    set(files ${ARGN})
    list(JOIN files "|" joined)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                "-DFILES=${joined}" -P ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
        COMMENT "Embedding resources"
        VERBATIM)
endfunction()

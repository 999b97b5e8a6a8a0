# The program's own pictures are drawn as SVG and turned into PNG at build time; the user guide is
# copied as it stands. Both end up beside the executable, read-only to the program.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE PLAYDEX_SVG CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/images/*.svg)
set(PLAYDEX_IMAGES "")
foreach(svg IN LISTS PLAYDEX_SVG)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/resources/images ${svg})
    string(REGEX REPLACE "\\.svg$" ".png" png_rel ${rel})
    set(png ${CMAKE_BINARY_DIR}/images/${png_rel})
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
        COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
        DEPENDS ${svg} COMMENT "Drawing images/${png_rel}")
    list(APPEND PLAYDEX_IMAGES ${png})
endforeach()
# The browser tab's icon: the logo, small.
set(PLAYDEX_FAVICON ${CMAKE_BINARY_DIR}/images/favicon.png)
add_custom_command(OUTPUT ${PLAYDEX_FAVICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/images
    COMMAND ${RSVG_CONVERT} -w 32 -h 32 -o ${PLAYDEX_FAVICON} ${CMAKE_SOURCE_DIR}/resources/images/logo.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/images/logo.svg COMMENT "Drawing images/favicon.png")
list(APPEND PLAYDEX_IMAGES ${PLAYDEX_FAVICON})
file(GLOB_RECURSE PLAYDEX_GUIDE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/userguide/*)
set(PLAYDEX_GUIDE_COPIES "")
foreach(page IN LISTS PLAYDEX_GUIDE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/resources/userguide ${page})
    set(copy "${CMAKE_BINARY_DIR}/user guide/${rel}")
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
        DEPENDS ${page} COMMENT "Copying user guide/${rel}")
    list(APPEND PLAYDEX_GUIDE_COPIES ${copy})
endforeach()
add_custom_target(program_files ALL DEPENDS ${PLAYDEX_IMAGES} ${PLAYDEX_GUIDE_COPIES})
add_dependencies(playdex program_files)

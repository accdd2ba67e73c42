# Run by CPack on its staging tree (CPACK_TEMPORARY_DIRECTORY, holding the
# install under /usr) before it builds the Debian package: it adds and
# mends what Debian's policy asks of a package and `cmake --install` does
# not do.
#   - /usr/share/doc/halfplane/copyright and changelog.gz;
#   - manual pages compressed (gzip -9n: no name or time stamp in the
#     header, so that the package is the same for the same sources);
#   - the Python module moved to /usr/lib/python3/dist-packages, where
#     Debian's python3 looks for the modules of packages, whichever folder
#     `cmake --install` chose for it (one that python3 reads under
#     /usr/local).
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/halfplane")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_HALFPLANE_SOURCE_DIR}/packaging/copyright" "${doc}/copyright")
set(PROJECT_VERSION ${CPACK_HALFPLANE_VERSION})
configure_file("${CPACK_HALFPLANE_SOURCE_DIR}/packaging/changelog.in" "${doc}/changelog" @ONLY)

find_program(GZIP gzip REQUIRED)
file(GLOB_RECURSE manual_pages "${root}/share/man/*.[1-9]")
foreach(page "${doc}/changelog" ${manual_pages})
  execute_process(COMMAND ${GZIP} -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(CPACK_HALFPLANE_PYTHON_DIR AND NOT CPACK_HALFPLANE_PYTHON_DIR STREQUAL "lib/python3/dist-packages")
  set(from "${root}/${CPACK_HALFPLANE_PYTHON_DIR}")
  set(to "${root}/lib/python3/dist-packages")
  if(EXISTS "${from}")
    file(MAKE_DIRECTORY "${to}")
    file(GLOB entries RELATIVE "${from}" "${from}/*")
    foreach(entry ${entries})
      file(RENAME "${from}/${entry}" "${to}/${entry}")
    endforeach()
    # Remove the folders left empty, up to the prefix.
    set(dir "${from}")
    while(NOT dir STREQUAL root)
      file(GLOB left "${dir}/*")
      if(left)
        break()
      endif()
      file(REMOVE_RECURSE "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endif()
endif()

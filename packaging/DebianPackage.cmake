# The Debian package: `cpack -G DEB` in a build folder writes
# halfplane_<version>_<arch>.deb with everything `cmake --install` puts in
# place, under /usr, plus what Debian asks of a package (a copyright file, a
# compressed changelog and manual pages; packaging/FinishDebianTree.cmake
# adds or mends these in CPack's staging tree, so that `cmake --install`
# itself stays a plain install).
#
# Dependencies: dpkg-shlibdeps reads the libraries the binaries load (Qt,
# TBB, the C++ runtime); the Python module loads no library of Python's, so
# the interpreter and numpy are named by hand (when the module is built:
# -DHALFPLANE_PYTHON=OFF leaves it out). The module is built for Debian's
# Python 3.11 only, hence the upper bound.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halfplane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CONTACT "Halfplane maintainers <maintainers@halfplane.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # halfplane_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(HALFPLANE_PYTHON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3 (>= 3.11), python3 (<< 3.12), python3-numpy")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The summary is the synopsis line; CPack puts the description under it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "displacements and stresses around a tunnel in an elastic half-plane")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Five desktop programs for geotechnical engineers and students compute the
displacements and stresses in an elastic half-plane around a circular
tunnel or cavity: ground loss and ovalization (Arvello, Merrow,
Ovalization), the buoyancy of a tunnel (Tellurin) and the excavation of a
cavity in a heavy soil with initial stresses (Ostrel). The exact solutions
are series obtained by a conformal mapping onto a ring; most programs also
show a closed-form approximation. Tables, curves, contour plots and
deformed meshes are shown, printed and saved as SVG, PNG, PDF, TikZ, PiCTeX
and CSV.
.
The package also holds the command-line tool halfplane, which evaluates
every program and writes every table and figure without a window, and the
Python module halfplane for Debian's python3.")

# Read by FinishDebianTree.cmake when CPack runs (CPack passes on every
# CPACK_ variable set here).
set(CPACK_HALFPLANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_HALFPLANE_VERSION ${PROJECT_VERSION})
if(HALFPLANE_PYTHON)
  set(CPACK_HALFPLANE_PYTHON_DIR ${HALFPLANE_PYTHON_INSTALL_DIR})
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/FinishDebianTree.cmake)

include(CPack)

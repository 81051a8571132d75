# A Debian package of the installed files: `make package` builds it, and
# scripts/check-package then runs lintian and appstreamcli over it. Its library
# dependencies are computed by dpkg-shlibdeps (package dpkg-dev) from the libraries the
# program links, so they follow whatever Qt the build machine has.
#
# What lintian still says of the package, at its "info" level only, and why each is
# left, is in docs/packaging.md.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenlow-indexer)
set(CPACK_PACKAGE_VENDOR "Brenlow Indexer volunteers")
set(CPACK_PACKAGE_CONTACT "${BRENLOW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Key the death notices of newspaper issues into an index of deaths")
# Lines of at most 80 characters, as Debian's tools show them; CPack puts the leading
# space in front of each.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A data-entry program for volunteer indexers who key the death, funeral,"
  "obituary and probate notices of newspaper issues into an index of deaths."
  "Every record passes a fixed sequence of checks before it is stored; the"
  "program keeps a working file per issue and writes one index text file per"
  "issue into an unsent folder.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRENLOW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open shows the help page and the unsent folder. Without it the program still
# works, and says where the page or folder is, so it is recommended (installed by
# default) rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)

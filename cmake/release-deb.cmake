# CPack settings of the Debian package that scripts/release.sh makes. It lays out the package's
# files itself (stripped programs, gzipped man pages, the changelog and copyright, fixed modes
# and times) and hands CPack that tree, so the package holds exactly those files:
#
#   TARVEX_DEB_TREE=tree TARVEX_DEB_VERSION=1.2 TARVEX_DEB_MAINTAINER="..." \
#     cpack -G DEB --config cmake/release-deb.cmake -B out
#
# The tree holds usr/bin and usr/share as they are installed. CPack writes every file as root's,
# with the tree's modes and times, and the archive's own times from SOURCE_DATE_EPOCH.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION "$ENV{TARVEX_DEB_VERSION}")
set(CPACK_INSTALLED_DIRECTORIES "$ENV{TARVEX_DEB_TREE};.")
set(CPACK_PACKAGE_FILE_NAME "tarvex_$ENV{TARVEX_DEB_VERSION}_amd64")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{TARVEX_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search the whole 32-bit generator cycle for Method 1 spreads")
set(CPACK_PACKAGE_DESCRIPTION "Tarvex asks up to fifteen questions about the wanted creature
(nature, shininess, Hidden Power, IVs, the delay range of the seed),
searches all 2^32 states of the game's linear congruential generator
once, and writes every Method 1 spread that fits, with its seed and its
Method 1, J and K frames, to Spreads.txt and Spreads.csv in the current
folder.

tarvex-time lists the console dates, times and delay that give a seed.")
# The dependencies from the programs themselves (the C++ runtime is linked in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES OFF)

# Installation (`cmake --install`) and the Debian package (`cpack -G DEB`).
# Included last, after every target exists; folders install their own extra
# files (resources/: menu entry, icons; the workbook template beside it).
include(GNUInstallDirs)

foreach(program chromalyst chromalyst-cli orvex-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# A manual page per program, made from its --help at build time, and the
# package's change log; both compressed as Debian wants them (gzip -9n: no
# name or time stamp inside, so builds are reproducible).
find_program(CHROMALYST_HELP2MAN help2man)
find_program(CHROMALYST_GZIP gzip REQUIRED)
set(chromalyst_man_names
    "chromalyst=desktop program of the Orvex-KQ spectrocolorimeter"
    "chromalyst-cli=decode, monitor and evaluate Orvex-KQ measurements from the terminal"
    "orvex-sim=virtual Orvex-KQ spectrocolorimeter on a pseudo-terminal or in a file")
set(chromalyst_docs)
if(CHROMALYST_HELP2MAN)
  foreach(entry IN LISTS chromalyst_man_names)
    string(REGEX MATCH "^[^=]+" program "${entry}")
    string(REGEX REPLACE "^[^=]+=" "" summary "${entry}")
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1767225600 ${CHROMALYST_HELP2MAN}
              --no-info --section=1 --version-string=${PROJECT_VERSION} --name=${summary}
              --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${CHROMALYST_GZIP} -9nf ${page}
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND chromalyst_docs ${page}.gz)
  endforeach()
endif()
set(chromalyst_changelog ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${chromalyst_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "${CHROMALYST_GZIP} -9n -c \"$1\" > \"$2\"" sh
          ${CMAKE_SOURCE_DIR}/resources/doc/changelog.Debian ${chromalyst_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/doc/changelog.Debian
  COMMENT "Compressing the package change log"
  VERBATIM)
list(APPEND chromalyst_docs ${chromalyst_changelog})
install(FILES ${chromalyst_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chromalyst)
add_custom_target(chromalyst-docs ALL DEPENDS ${chromalyst_docs})
# What lintian is told to accept, each with its reason in the file.
install(FILES ${CMAKE_SOURCE_DIR}/resources/doc/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME chromalyst)

set(CPACK_PACKAGE_NAME chromalyst)
set(CPACK_PACKAGE_VENDOR "Orvex")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvex <support@orvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "desktop program of the Orvex-KQ spectrocolorimeter")
set(CPACK_PACKAGE_DESCRIPTION
    "Chromalyst finds the Orvex-KQ spectrocolorimeter (or the Orvex-SP\n\
spectrophotometer) on a serial or USB port, decodes its measurement frames\n\
and shows them live: photometric value, tristimulus values, chromaticity,\n\
correlated colour temperature, dominant wavelength and purity, the spectrum,\n\
CIE 1931, CIE 1976 and rg chromaticity diagrams with tolerance areas, colour\n\
rendering indices and PPFD. It saves reports, diagrams and window snapshots.\n\
The package also holds chromalyst-cli (decoding and monitoring from the\n\
terminal) and orvex-sim (a virtual instrument).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not a native Debian package: the first packaging of upstream 3.0.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvex.example")
# Libraries the programs link come from their ELF files (dpkg-shlibdeps);
# what Qt loads at run time is named here: the platform plugins (X11), the
# SVG picture plugin for the icons and pictures.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Arial's metrics for the designed layout, and a native Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

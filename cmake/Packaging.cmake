# Installation (`cmake --install`) and the Debian package (`cpack -G DEB`).
# Included last, after every target exists; folders install their own extra
# files (resources/: menu entry, icons; the workbook template beside it).
include(GNUInstallDirs)

foreach(program chromalyst chromalyst-cli orvex-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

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

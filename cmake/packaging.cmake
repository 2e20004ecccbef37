# Installation (GNUInstallDirs) and the Debian package (CPack):
#   cmake --build --preset default --target package
# gives build/default/lecontrol_<version>-1_<arch>.deb, which
# `apt install ./lecontrol_*.deb` installs with the libraries it needs.
include(GNUInstallDirs)

install(TARGETS lecontrol RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fadec-sim)
  install(TARGETS fadec-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES packaging/lecontrol.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/icons/lecontrol.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Bitmaps too: Qt draws the window icon from them without its SVG plugin.
foreach(size 48 64 128 256)
  install(FILES packaging/icons/lecontrol-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME lecontrol.png)
endforeach()

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(LEC_MAN_PAGES lecontrol.1 fadec-sim.1)
set(LEC_MAN_OUTPUTS)
foreach(page ${LEC_MAN_PAGES})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND LEC_MAN_OUTPUTS ${out})
endforeach()
add_custom_target(lec_man_pages ALL DEPENDS ${LEC_MAN_OUTPUTS})
install(FILES ${LEC_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(LEC_PACKAGE_CONTACT "lecontrol developers <lecontrol@localhost>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lecontrol)
set(CPACK_PACKAGE_VERSION ${LEC_VERSION})
set(CPACK_PACKAGE_CONTACT ${LEC_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "supervision and control of a light-exposure cabinet")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Supervises a light-exposure cabinet of up to six light engines, each run by\n"
    "its own FADEC controller board on its own serial port: the engines' phases\n"
    "and measurements, trend charts, FADEC error codes, the lamp, holder\n"
    "temperature and light-flux alarms, starts and stops, light power, FADEC\n"
    "parameters. Includes fadec-sim, simulated FADECs on pseudo-terminals.")
list(JOIN CPACK_DEBIAN_PACKAGE_DESCRIPTION "" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries and the C++ runtime, with their versions, from dpkg-shlibdeps;
# Qt's platform plugins (the windows) and the fonts the windows name are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# Installation in the standard places of a desktop system, and the Debian package.
#
#   bin/tidegravity, bin/tidegravity-cli
#   lib/tidegravity/libtidegravity-cli-qt.so            (the command's Qt outputs, loaded from ../lib)
#   lib/tidegravity/libtidegravity-print.so             (the program's printing, loaded from ../lib)
#   share/tidegravity/help/*.hlp                      (the program looks in ../share/tidegravity/help)
#   share/applications/tidegravity.desktop
#   share/icons/hicolor/scalable/apps/tidegravity.svg
#   share/icons/hicolor/64x64/apps/tidegravity.png    (rendered from the SVG at build time)
#
# `cpack -G DEB` in a build folder makes tidegravity_<version>_<arch>.deb; scripts/package.sh does all of it.
install(TARGETS tidegravity tidegravity-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The command finds its module at ../lib/tidegravity from its own folder, so the module goes there
# whatever the system's library folder is.
install(TARGETS tidegravity-cli-qt LIBRARY DESTINATION ${TG_QT_MODULE_DIR})
# So does the program's print module (Qt Print Support, loaded at the first print).
install(TARGETS tidegravity-print LIBRARY DESTINATION ${TG_QT_MODULE_DIR})

# The help files are found relative to the program: bin/../share/tidegravity/help.
set(tg_help_dir ${CMAKE_INSTALL_DATADIR}/tidegravity/help)
file(RELATIVE_PATH tg_help_from_bin /${CMAKE_INSTALL_BINDIR} /${tg_help_dir})
if(NOT tg_help_from_bin STREQUAL "../share/tidegravity/help")
  message(WARNING "With CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} "
                  "the installed program will not find its help files (it looks in ../share/tidegravity/help).")
endif()
get_directory_property(tg_help_files DIRECTORY app DEFINITION help_files)
list(TRANSFORM tg_help_files PREPEND ${PROJECT_SOURCE_DIR}/app/help/)
install(FILES ${tg_help_files} DESTINATION ${tg_help_dir})

install(FILES app/resources/tidegravity.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES app/resources/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME tidegravity.svg)

option(TG_ICON_PNG "Render a 64x64 PNG of the icon at build time and install it" ON)
if(TG_ICON_PNG)
  set(tg_icon_svg ${PROJECT_SOURCE_DIR}/app/resources/icon.svg)
  set(tg_icon_png ${PROJECT_BINARY_DIR}/icons/64x64/tidegravity.png)
  add_custom_command(OUTPUT ${tg_icon_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/64x64
    COMMAND tg_render_icon ${tg_icon_svg} ${tg_icon_png} 64
    DEPENDS tg_render_icon ${tg_icon_svg}
    COMMENT "Rendering the 64x64 icon"
    VERBATIM)
  add_custom_target(tg_icon_png ALL DEPENDS ${tg_icon_png})
  install(FILES ${tg_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidegravity)
set(CPACK_PACKAGE_VENDOR "Marovin Slate")
set(CPACK_PACKAGE_CONTACT "tidegravity developers <tidegravity@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tidal gravity of the Moon and the Sun for anglers in Japan")
# Line breaks as in the control file's long description (at most 80 columns there).
set(CPACK_PACKAGE_DESCRIPTION "\
For one of 125 tide stations on the coasts of Japan and a date, Marovin Slate
computes how the tidal pull of the Moon and the Sun changes gravity at the
station over the local day, draws the day as a 24-hour graph with the Moon's
phase, and lists the gravity maxima and minima, sunrise, sunset, moonrise and
moonset. Days can be saved, printed and shown again. The user interface is
Japanese. tidegravity-cli computes the same day without a display.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tidegravity)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The platform plugins (the windows on X11, or through XWayland, and the headless command's
# off-screen drawing) and the fonts the screens ask for are loaded at run time: no library scan
# finds them.
set(tg_runtime_depends "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
find_program(TG_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(TG_FILE file)
if(TG_DPKG_SHLIBDEPS AND TG_FILE)
  # The linked libraries, with their versions, come from dpkg-shlibdeps (package dpkg-dev).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${tg_runtime_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6, libqt6gui6, libqt6core6, libqt6printsupport6, ${tg_runtime_depends}")
endif()

include(CPack)

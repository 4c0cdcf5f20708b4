# `cmake --install`: the game as a Linux game lies, in the folders GNUInstallDirs names (the root
# includes it). Included from the root, after src and tools.
#   <datadir>/corvala-dovra/game            the game's files (architecture-independent), with a
#                                           settings.ini that saves under the user's XDG folders
#   <datadir>/corvala-dovra/screenbranding  the splash pictures, beside the game's folder, where the
#                                           splash screen looks for them
#   <libexecdir>/corvala-dovra              the game program, "ssr" (a link to it: the name the
#                                           launcher starts in its own folder) and the launcher
#   <bindir>/corvala-dovra                  the game's command; the game finds its files from its
#                                           program's folder (src/app/GameFolder.h)
#   <bindir>/corvala-dovra-screensaver      the name screensaver hosts start
#   desktop entries, icons and the XScreenSaver config in <datadir>.
# Nothing is ever written below the prefix while the game runs.
set(cd_programs ${CMAKE_INSTALL_LIBEXECDIR}/corvala-dovra)
set(cd_data ${CMAKE_INSTALL_DATADIR}/corvala-dovra)
if(TARGET corvala-dovra AND TARGET screensaver_launcher AND DEFINED CD_GAME_DIR)
  # What a run in the build's run folder wrote there is no part of the game, nor is the run
  # folder's settings.ini, which keeps that run's saves beside it.
  install(DIRECTORY ${CD_GAME_DIR}/ DESTINATION ${cd_data}/game
    PATTERN "Storage.xml*" EXCLUDE PATTERN "log.htm" EXCLUDE PATTERN "*.log" EXCLUDE PATTERN "*.csv" EXCLUDE
    PATTERN "settings.ini" EXCLUDE)
  # An installed game saves in the user's data folder ($XDG_DATA_HOME), never in its own.
  file(READ ${CMAKE_SOURCE_DIR}/data/settings.ini cd_settings)
  string(REPLACE "useAppData = false" "useAppData = true" cd_settings "${cd_settings}")
  if(NOT cd_settings MATCHES "useAppData = true")
    message(FATAL_ERROR "data/settings.ini has no \"useAppData = false\" line to turn on for the installation")
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/installed/settings.ini "${cd_settings}")
  install(FILES ${CMAKE_BINARY_DIR}/installed/settings.ini DESTINATION ${cd_data}/game)
  install(DIRECTORY ${CD_BRANDING_DIR}/ DESTINATION ${cd_data}/screenbranding)

  install(TARGETS corvala-dovra screensaver_launcher RUNTIME DESTINATION ${cd_programs})
  # The links in bin point into the programs' folder by a relative path, so the installation can
  # be moved (or staged under DESTDIR) whole.
  file(RELATIVE_PATH cd_bin_to_programs ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/corvala-dovra)
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(programs \"\${prefix}/${cd_programs}\")
    set(bin \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${programs}/ssr\" \"\${bin}/corvala-dovra\" \"\${bin}/corvala-dovra-screensaver\")
    file(CREATE_LINK corvala-dovra \"\${programs}/ssr\" SYMBOLIC)
    file(CREATE_LINK \"${cd_bin_to_programs}/corvala-dovra\" \"\${bin}/corvala-dovra\" SYMBOLIC)
    file(CREATE_LINK \"${cd_bin_to_programs}/Corvala Dovra Screensaver.scr\"
      \"\${bin}/corvala-dovra-screensaver\" SYMBOLIC)
  ")

  install(FILES ${CMAKE_SOURCE_DIR}/src/app/install/corvala-dovra.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS CD_ICON_SIZES)
    install(FILES ${CD_ICON_DIR}/corvala-dovra-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME corvala-dovra.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/src/screensaver/install/corvala-dovra-screensaver.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
  install(FILES ${CMAKE_SOURCE_DIR}/src/screensaver/install/corvala-dovra-screensaver.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
  install(FILES ${CD_SCREENSAVER_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

# `cmake --install`: the game's folder as the screensaver expects it, beside what desktops look
# for. The game's files, the game program, "ssr" (a link to it, the name the launcher starts) and
# the launcher share lib/corvala-dovra/game; the splash pictures lie beside that folder, where the
# splash screen looks for them. bin/corvala-dovra-screensaver is the name hosts start (the
# launcher finds its folder through the link). Included from the root, after src and tools.
set(cd_game_folder lib/corvala-dovra/game)
if(TARGET corvala-dovra AND TARGET screensaver_launcher AND DEFINED CD_GAME_DIR)
  # What a run in the build's run folder wrote there is no part of the game.
  install(DIRECTORY ${CD_GAME_DIR}/ DESTINATION ${cd_game_folder}
    PATTERN "Storage.xml*" EXCLUDE PATTERN "log.htm" EXCLUDE PATTERN "*.log" EXCLUDE)
  install(DIRECTORY ${CD_BRANDING_DIR}/ DESTINATION lib/corvala-dovra/screenbranding)
  install(TARGETS corvala-dovra screensaver_launcher RUNTIME DESTINATION ${cd_game_folder})
  install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${folder}/bin\")
    file(REMOVE \"\${folder}/${cd_game_folder}/ssr\" \"\${folder}/bin/corvala-dovra-screensaver\")
    file(CREATE_LINK corvala-dovra \"\${folder}/${cd_game_folder}/ssr\" SYMBOLIC)
    file(CREATE_LINK \"../${cd_game_folder}/Corvala Dovra Screensaver.scr\"
      \"\${folder}/bin/corvala-dovra-screensaver\" SYMBOLIC)
  ")
  install(FILES ${CMAKE_SOURCE_DIR}/src/screensaver/install/corvala-dovra-screensaver.xml
    DESTINATION share/xscreensaver/config)
  install(FILES ${CMAKE_SOURCE_DIR}/src/screensaver/install/corvala-dovra-screensaver.desktop
    DESTINATION share/applications/screensavers)
  install(FILES ${CD_SCREENSAVER_ICON} DESTINATION share/icons/hicolor/32x32/apps)
endif()

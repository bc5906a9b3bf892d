# What `cmake --install` puts where: the two programs, and the entry and icon by which a desktop offers the game. The
# game needs nothing else of ours, since its content is compiled into it.

include(GNUInstallDirs)

install(TARGETS brimlet-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(BRIMLET_GAME)
    install(TARGETS brimlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/brimlet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/content/pictures/ui/AppIcon.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME brimlet.svg)
endif()

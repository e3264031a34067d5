# Installation, and the Debian package that CPack makes of it.
include(GNUInstallDirs)

# The program reads its data from beside itself, so both get a folder of their own and a link stands on the PATH.
set(program_dir lib/karvon)
install(TARGETS karvon RUNTIME DESTINATION ${program_dir})
install(DIRECTORY lang sazby doc DESTINATION ${program_dir})

cmake_path(RELATIVE_PATH program_dir BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR} OUTPUT_VARIABLE from_bin)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/link)
file(CREATE_LINK ${from_bin}/karvon ${PROJECT_BINARY_DIR}/link/karvon SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/link/karvon TYPE BIN)

install(FILES packaging/karvon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# What software centres show. Their screenshots must be web addresses: whoever publishes the package sets where the
# screenshots of docs/ are served. The default is a reserved name that belongs to nobody.
set(KARVON_SITE "https://karvon.example" CACHE STRING "Where the screenshots of docs/screenshots are published")
set(KARVON_METAINFO ${PROJECT_BINARY_DIR}/packaging/cz.karvon.karvon.metainfo.xml)
configure_file(packaging/karvon.metainfo.xml.in ${KARVON_METAINFO} @ONLY)
install(FILES ${KARVON_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The logo in the icon theme that every desktop falls back to: as drawn, and at the usual sizes.
set(KARVON_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_folder ${PROJECT_BINARY_DIR}/packaging/hicolor)
set(icon_files)
foreach(size IN LISTS KARVON_ICON_SIZES)
    list(APPEND icon_files ${icon_folder}/${size}x${size}/apps/karvon.png)
endforeach()
add_executable(karvon_render_icon packaging/render_icon.cpp)
target_link_libraries(karvon_render_icon PRIVATE Qt6::Gui Qt6::Svg)
add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:karvon_render_icon>
        ${PROJECT_SOURCE_DIR}/src/ui/icons/logo.svg ${icon_folder} ${KARVON_ICON_SIZES}
    DEPENDS karvon_render_icon src/ui/icons/logo.svg
    COMMENT "Drawing the icon at its theme sizes")
add_custom_target(karvon_icons DEPENDS ${icon_files})
add_dependencies(karvon karvon_icons)
install(DIRECTORY ${icon_folder} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES src/ui/icons/logo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME karvon.svg)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/karvon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvon)
set(CPACK_PACKAGE_CONTACT "The Karvon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Logbook, refuellings, costs and maintenance of vehicles")
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps the records of vehicles and makes the reports that the Czech\nand Slovak tax offices ask for.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded or started at run time, which no linker knows of.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    firebird3.0-server-core firebird3.0-utils qt6-qpa-plugins qt6-translations-l10n libqt6svg6 breeze-icon-theme
    fonts-liberation xdg-utils ca-certificates)
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The browser prints PDF files; poppler's pdfunite joins the parts of a long one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium, chromium-sandbox, poppler-utils")
include(CPack)

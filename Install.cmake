# `make install` and `make package`: the program in bin/, its content in share/heaphunt/ (where
# the installed program looks for it, beside its own folder), the desktop entry and the icon in
# every size (made by tools/IconArt).
include(GNUInstallDirs)

install(TARGETS heaphunt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/heaphunt)
install(FILES desktop/heaphunt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY desktop/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# A Debian package of the same files under /usr. Library dependencies come from the binary;
# the fonts and the OpenGL driver are opened at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heaphunt)
set(CPACK_PACKAGE_VENDOR "Heap Hunt developers")
set(CPACK_PACKAGE_CONTACT "Heap Hunt developers <heaphunt@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D puzzle game: find the wanted toys in a heap")
set(CPACK_PACKAGE_DESCRIPTION "A heap of 3D toy models lies on the play surface. Press and hold a wanted one and
release: it flies into its goal box. Collect every wanted model before the clock runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fonts-comfortaa, fonts-motoya-l-maruberi, fonts-noto-ui-core, libgl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://store.example.com/apps/heaphunt")
include(CPack)

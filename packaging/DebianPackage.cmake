# The Debian package: `make package` at the top (or `cpack -G DEB` in the build folder) writes
# veldrana_<version>_<architecture>.deb into the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrana)
set(CPACK_PACKAGE_VENDOR Veldrana)
set(CPACK_PACKAGE_VERSION ${VELDRANA_RELEASE_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELDRANA_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Smaller and quicker to build; nobody debugs from the package.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps. The fonts are read at run time and no linker sees
# them: the window's Tahoma from /usr/share/wine/fonts, and Liberation Sans where "Arial" is
# asked for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "centre-pivot irrigation animation / animação de pivô central de irrigação")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Veldrana anima, vista de cima, uma máquina de irrigação por pivô central
e mostra como ela se mantém alinhada: só a torre da ponta é acionada, na
fração de cada ciclo que o percentímetro permite, e as duas torres
internas a seguem por uma regra de partida e parada com histerese. A
janela é em português. O pacote traz também veldrana-sim, que executa a
mesma máquina sem janela e grava a execução em CSV, num resumo ou numa
figura.
.
Veldrana animates, seen from above, a centre-pivot irrigation machine
and shows how it keeps itself aligned: only the end tower is driven, for
the share of each cycle that the percent timer allows, and the two inner
towers follow by a stop-and-go rule with hysteresis. The window is in
Portuguese. The package also holds veldrana-sim, which runs the same
machine without a window and writes the run as CSV, a summary or a
picture.")

include(CPack)

# The Debian package: `cpack -G DEB` in the build directory packs what
# `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorla-studio)
set(CPACK_PACKAGE_VENDOR Quorla)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop application for the Quorla writing studio")
set(CPACK_PACKAGE_DESCRIPTION "Quorla Studio gives the Quorla writing studio windows of its own on the Linux
desktop, with native menus, notifications, a launcher badge, quorla: links,
sign-in in the user's browser, downloads and dialogs.")
set(CPACK_PACKAGE_CONTACT "Quorla Desktop Team <desktop@quorla.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORLA_PRODUCTION_ORIGIN})
# Library dependencies are read from the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The file chooser and notifications go through the desktop portal where it runs;
# spelling needs a dictionary (any language's: apt takes the first alternative unless one
# is installed), and names it by the ISO lists' translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-desktop-portal-gtk | xdg-desktop-portal-backend, hunspell-en-us | hunspell-dictionary, iso-codes")
# lintian finds no error and no warning in the package (scripts/check-package runs it).
# Two of its informational tags stay, knowingly:
# - binary-has-unneeded-section .comment: the compiler's version note, which the strip
#   cpack does leaves in; it costs a few hundred bytes.
# - spelling-error-in-binary "Allow to": not a sentence of ours but two neighbouring
#   strings, the "Allow" button of the camera and microphone question and what follows it.
include(CPack)

# `cpack -G DEB` (scripts/package) builds kestrel-frames_<version>_<arch>.deb from the install
# rules. Dependencies come from the shared libraries the program links (dpkg-shlibdeps), plus
# what is loaded at run time and so invisible to it.
#
# No maintainer scripts: the desktop database, the icon cache, the MIME cache and the manual
# page index are refreshed by the file triggers that desktop-file-utils, gtk-update-icon-cache,
# shared-mime-info and man-db declare on the folders this package installs into, after both
# installation and removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel-frames)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kestrel Frames developers")
set(CPACK_PACKAGE_CONTACT "${KF_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn videos into still images")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KF_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 and Wayland platform plugins are loaded by name, so no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The player's picture is drawn with OpenGL; the file dialogs are the desktop's own through its
# portal where Qt's portal theme is installed (Qt's own dialogs without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-xdgdesktopportal-platformtheme")
if(KF_UPDATE_FEED_HOST)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${KF_UPDATE_FEED_HOST}/kestrelframes")
endif()
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kestrel Frames writes exact frames of a video as PNG, JPEG, HEIC or WebP\n"
    "images. Open a video, watch it, browse every frame in a zoomable strip,\n"
    "capture frames by hand or ask for one every N seconds or N frames, and\n"
    "export them with an optional time label and file names built from a\n"
    "pattern; an existing file is never overwritten.\n"
    "\n"
    "The same engine runs from the command line (kestrel-frames export, probe\n"
    "and sheet) without a display.")

include(CPack)

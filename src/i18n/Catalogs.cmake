# Texts people read are English in the code and translated in catalogs, one per part of the
# program so that a translator can take them one at a time:
#   src/resources/translations/<catalog>_<language>.ts
# The build compiles them into the program (:/i18n/<catalog>_<language>.qm);
# `ninja update-translations` brings them up to date with the code (new texts come in unfinished,
# texts gone from the code are dropped); tests/architecture/tst_translations fails when a shipped
# language has an unfinished or obsolete text. A new language: add its code here and to
# shippedLanguages() in i18n/Translations.cpp, then run update-translations.
set(KF_LANGUAGES de es)
file(GLOB kf_media_sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
    media/*.cpp media/*.h)
# Folders and files, from the source root; a folder counts with its subfolders.
set(KF_CATALOG_engine main.cpp WindowMain.cpp cli extraction media/ffmpeg media/mpv ${kf_media_sources})
set(KF_CATALOG_window ui shell state strip settings app media/widgets)
set(KF_CATALOG_help help feedback about)
set(KF_CATALOGS engine window help)
set(KF_TRANSLATIONS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations)

find_program(KF_LRELEASE NAMES lrelease-qt6 lrelease
    HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin NO_DEFAULT_PATH)
find_program(KF_LUPDATE NAMES lupdate-qt6 lupdate
    HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin NO_DEFAULT_PATH)
if(NOT KF_LRELEASE)
    message(FATAL_ERROR "Qt's lrelease was not found (Debian: qt6-l10n-tools; scripts/install-deps installs it)")
endif()

set(kf_catalog_files)
set(kf_update_commands)
foreach(catalog IN LISTS KF_CATALOGS)
    set(ts_files)
    foreach(language IN LISTS KF_LANGUAGES)
        set(ts ${KF_TRANSLATIONS_DIR}/${catalog}_${language}.ts)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${catalog}_${language}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${KF_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts} VERBATIM)
        list(APPEND kf_catalog_files ${qm})
        list(APPEND ts_files ${ts})
    endforeach()
    # -I: lupdate resolves a class's namespace ("kf::AppMenus", the context tr() uses at run
    # time) only from the header it finds through the includes, which start at the source root.
    list(APPEND kf_update_commands COMMAND ${KF_LUPDATE} -silent -locations none -no-obsolete
        -I ${CMAKE_CURRENT_SOURCE_DIR} ${KF_CATALOG_${catalog}} -ts ${ts_files})
endforeach()

add_library(kf_i18n STATIC i18n/Translations.h i18n/Translations.cpp)
target_include_directories(kf_i18n PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kf_i18n PUBLIC kf_options Qt6::Core)
qt_add_resources(kf_i18n translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
    FILES ${kf_catalog_files})

if(KF_LUPDATE)
    add_custom_target(update-translations ${kf_update_commands}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM
        COMMENT "Bringing the translation catalogs up to date with the code")
endif()

# The catalogs and their sources, for the test that checks every shipped language is complete:
# "engine=main.cpp,cli,…|window=ui,…".
set(catalog_sources)
foreach(catalog IN LISTS KF_CATALOGS)
    list(JOIN KF_CATALOG_${catalog} "," joined)
    list(APPEND catalog_sources "${catalog}=${joined}")
endforeach()
list(JOIN catalog_sources "|" catalog_sources)
list(JOIN KF_LANGUAGES "," languages)
set_property(GLOBAL PROPERTY KF_CATALOG_SOURCES "${catalog_sources}")
set_property(GLOBAL PROPERTY KF_LANGUAGES "${languages}")

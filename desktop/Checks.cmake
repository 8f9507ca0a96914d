# The checks a packager would run, as CTest tests. Each needs a tool that
# scripts/install-deps --tests installs; where the tool is missing the test is not registered
# rather than passing blindly.
set(checks ${CMAKE_CURRENT_SOURCE_DIR}/checks)

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    # Hints (such as several main categories, which the menu layout asks for) are allowed;
    # warnings and errors are not.
    add_test(NAME desktop/entry_valid
             COMMAND sh -c "! ${DESKTOP_FILE_VALIDATE} \"$1\" | grep -E 'error|warning'"
                     _ ${CMAKE_CURRENT_SOURCE_DIR}/${KF_APP_ID}.desktop)
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    add_test(NAME desktop/metainfo_valid
             COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo})
endif()

add_test(NAME desktop/options_covered
         COMMAND ${checks}/options-coverage.sh $<TARGET_FILE:kestrel-frames> ${manual}
                 ${CMAKE_CURRENT_SOURCE_DIR}/completion/kestrel-frames.bash
                 ${CMAKE_CURRENT_SOURCE_DIR}/completion/_kestrel-frames)

add_test(NAME desktop/destdir_install
         COMMAND ${checks}/destdir-install.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${KF_APP_ID})

find_program(LINTIAN lintian)
# A sanitizer build is never packaged.
if(LINTIAN AND NOT KF_SANITIZE)
    add_test(NAME desktop/package_lintian COMMAND ${checks}/package-lintian.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(desktop/package_lintian PROPERTIES TIMEOUT 600)
endif()

# The program's own output must not depend on a display or on the caller's settings.
set(program_environment QT_QPA_PLATFORM=offscreen
    XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/desktop/config ${KF_SANITIZER_ENVIRONMENT})
set_tests_properties(desktop/options_covered desktop/destdir_install PROPERTIES
    ENVIRONMENT "${program_environment}"
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

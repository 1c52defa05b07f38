# The shell's tests beyond the unit tests: start-up without a display, the window
# under Xvfb, and the page in Chromium through the browser bridge.
target_link_libraries(core_tests PRIVATE kestrova_http)

set(PLATFORM_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/platform)

# A test of the page in Chromium through the browser bridge: ui/tests/e2e/<script>.
function(add_page_test name script timeout)
  add_test(NAME ${name} COMMAND node --test ${REPO_ROOT}/ui/tests/e2e/${script})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "KESTROVA_BRIDGE=$<TARGET_FILE:kestrova-bridge>"
                                          TIMEOUT ${timeout})
endfunction()

# A program of src/lib that prints what the core serves, and the node test that checks the
# front end against it (ui/tests/contract/<script>), told the program's path in `variable`.
function(add_contract_check program source name script variable)
  add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/src/lib/${source})
  target_compile_options(${program} PRIVATE -Wall -Wextra)
  target_link_libraries(${program} PRIVATE kestrova_core)
  add_test(NAME ${name} COMMAND node --test ${REPO_ROOT}/ui/tests/contract/${script})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${variable}=$<TARGET_FILE:${program}>")
endfunction()

add_test(NAME desktop_startup_without_display
         COMMAND bash ${PLATFORM_TESTS}/startup_without_display.sh $<TARGET_FILE:kestrova>)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(close_window ${PLATFORM_TESTS}/close_window.c)
target_link_libraries(close_window PRIVATE PkgConfig::X11)
add_test(NAME desktop_window_smoke
         COMMAND bash ${PLATFORM_TESTS}/window_smoke.sh $<TARGET_FILE:kestrova> $<TARGET_FILE:close_window>)
set_tests_properties(desktop_startup_without_display PROPERTIES TIMEOUT 400)
set_tests_properties(desktop_window_smoke PROPERTIES TIMEOUT 900)
add_page_test(bridge_e2e bridge.e2e.mjs 600)
add_page_test(shell_e2e shell.e2e.mjs 600)
add_page_test(library_e2e library.e2e.mjs 600)
add_page_test(feedback_e2e feedback.e2e.mjs 600)
add_page_test(feedback_view_e2e feedbackView.e2e.mjs 600)
add_page_test(backup_e2e backup.e2e.mjs 600)
add_page_test(demo_e2e demo.e2e.mjs 600)
add_page_test(wizards_e2e wizards.e2e.mjs 600)
add_page_test(assessment_e2e assessment.e2e.mjs 1200)
add_page_test(context_panel_e2e contextPanel.e2e.mjs 1200)
add_page_test(checklist_busy_core_e2e checklistBusyCore.e2e.mjs 1200)
add_page_test(screens_e2e screens.e2e.mjs 1500)
add_executable(file_drop_window ${PLATFORM_TESTS}/file_drop_window.cpp)
target_link_libraries(file_drop_window PRIVATE kestrova_gtk)
add_test(NAME desktop_file_drop COMMAND bash ${PLATFORM_TESTS}/file_drop_window.sh $<TARGET_FILE:file_drop_window>)
set_tests_properties(desktop_file_drop PROPERTIES TIMEOUT 900)
add_executable(window_close_page ${PLATFORM_TESTS}/window_close_page.cpp)
target_link_libraries(window_close_page PRIVATE kestrova_gtk)
add_test(NAME desktop_window_close_page COMMAND bash ${PLATFORM_TESTS}/window_close_page.sh $<TARGET_FILE:window_close_page>)
add_test(NAME desktop_window_close_crashed_page
         COMMAND bash ${PLATFORM_TESTS}/window_close_page.sh $<TARGET_FILE:window_close_page> crashed)
add_test(NAME desktop_window_close_page_crashed_leaving
         COMMAND bash ${PLATFORM_TESTS}/window_close_page.sh $<TARGET_FILE:window_close_page> crashed-leaving)
set_tests_properties(desktop_window_close_page desktop_window_close_crashed_page
                     desktop_window_close_page_crashed_leaving PROPERTIES TIMEOUT 900)
add_page_test(evidence_e2e evidence.e2e.mjs 600)
# The reports view's cases in five suites of about a minute each on a quiet machine. Each limit is
# only for giving up: it leaves room for a machine loaded eight times over.
add_page_test(reports_e2e reports.e2e.mjs 1500)
add_page_test(reports_early_e2e reportsEarlyExports.e2e.mjs 1500)
add_page_test(reports_revisit_e2e reportsEarlyRevisit.e2e.mjs 1500)
add_page_test(reports_left_view_e2e reportsLeftView.e2e.mjs 1200)
add_page_test(reports_no_charts_e2e reportsNoCharts.e2e.mjs 1200)
add_page_test(charts_e2e charts.e2e.mjs 1200)
add_executable(window_pixel ${PLATFORM_TESTS}/window_pixel.c)
target_link_libraries(window_pixel PRIVATE PkgConfig::X11)
add_test(NAME desktop_report_pdf_window
         COMMAND bash ${PLATFORM_TESTS}/report_pdf_window.sh $<TARGET_FILE:kestrova> $<TARGET_FILE:kestrova-bridge>
                 $<TARGET_FILE:window_pixel>)
set_tests_properties(desktop_report_pdf_window PROPERTIES TIMEOUT 1500)

# The front end's command names against the table the core serves, and its wire types
# against the core's record descriptions.
add_contract_check(kestrova-command-names main_command_names.cpp command_names_contract commandNames.contract.mjs
                   KESTROVA_COMMAND_NAMES)
add_contract_check(kestrova-record-descriptions main_record_descriptions.cpp wire_types_contract
                   wireTypes.contract.mjs KESTROVA_RECORD_DESCRIPTIONS)

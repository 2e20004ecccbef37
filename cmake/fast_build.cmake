# Faster builds for the presets that ask for them:
#   LEC_UNITY  compiles the files of each target in batches (CMake's unity
#              build), so that the standard, Qt and test headers are parsed
#              and their inline code compiled once per batch, not once per
#              file;
#   LEC_PCH    precompiles the standard, Qt and GoogleTest headers that most
#              files include.
# Neither changes what is built. The "checks" preset sets neither: there each
# file is compiled on its own, exactly as it is written, so that a missing
# include is caught, and the lint reads that build's compile commands.

# Files that repeat a file-local name (a window's geometry, a test's helper)
# of another file of their target: in a batch the two would clash, so these
# are compiled on their own.
set(LEC_CORE_APART
  src/alarms/lfc_alarm_window_layout.cpp
  src/alarms/qth_alarm_window.cpp
  src/alarms/qth_alarm_window_layout.cpp
  src/alarms/sht_alarm_window.cpp
  src/alarms/sht_alarm_window_layout.cpp
  src/core/startup.cpp
  src/link/port_window.cpp
  src/link/thermometer.cpp
  src/maintenance/coefficients_window_layout.cpp
  src/maintenance/fadec_param_window.cpp
  src/maintenance/fadec_param_window_layout.cpp
  src/maintenance/hardware_tests_window_layout.cpp
  src/maintenance/hour_counters_window_layout.cpp
  src/maintenance/io_panel.cpp
  src/maintenance/le_settings_window.cpp
  src/maintenance/le_settings_window_layout.cpp
  src/maintenance/param_input_dialog.cpp
  src/maintenance/start_debugger_layout.cpp
  src/operation/engine_control.cpp
  src/operation/power_panel.cpp
  src/operation/qth_switching.cpp
  src/operation/six_sliders_window.cpp
  src/operation/six_sliders_window_layout.cpp
  src/operation/start_test_box.cpp
  src/records/activity_log_window.cpp
  src/records/datalogger_file_dialog.cpp
  src/records/datalogger_window.cpp
  src/records/datalogger_window_layout.cpp
  src/records/error_codes.cpp
  src/core/warning_box.cpp)
set(LEC_TESTS_APART
  scenario/coefficients_window_test.cpp
  scenario/datalogger_test.cpp
  scenario/engine_control_test.cpp
  scenario/error_codes_test.cpp
  scenario/hardware_tests_test.cpp
  scenario/hour_counters_test.cpp
  scenario/le_settings_window_test.cpp
  scenario/lfc_alarm_test.cpp
  scenario/power_panel_test.cpp
  scenario/qth_alarm_test.cpp
  scenario/qth_switching_test.cpp
  scenario/settings_window_test.cpp
  scenario/sht_alarm_test.cpp
  scenario/six_sliders_test.cpp
  scenario/start_test_box_test.cpp
  scenario/status_frame_test.cpp
  scenario/stop_alarm_test.cpp
  scenario/stop_wins_test.cpp
  scenario/warning_box_test.cpp
  unit/platform/recording_platform_test.cpp
  unit/simulator/fault_commands_test.cpp)

set(LEC_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
                <string_view> <utility> <vector>)

function(lec_fast_build target)
  cmake_parse_arguments(ARG "" "" "APART;HEADERS" ${ARGN})
  if(LEC_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    if(ARG_APART)
      set_source_files_properties(${ARG_APART} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
  if(LEC_PCH)
    target_precompile_headers(${target} PRIVATE ${LEC_PCH_STD} ${ARG_HEADERS})
  endif()
endfunction()

#!/usr/bin/env bash
# Runs every benchmark program in turn and prints one table: measure, figure,
# goal, met. Each program checks what it needs before it measures (a display
# that shows its windows, files written, calls that succeeded) and prints a
# figure only for what it measured; a program that ends without any line of
# the table gets a row saying so.
# Usage: scripts/bench.sh [program...]   (default: every benchmark)
# Builds what it needs first (benchmarks are built only when named). Windows
# programs run under wine64 in the tests' prefix, on a private Xvfb when no
# display is usable, with the stand-ins registered as the tests register them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native_benches=(notesdb_bench pst_bench xls_bench)
windows_benches=(notes_reader_bench pst_writer_bench spreadsheet_bench export_bench step2_preview_bench wizard_bench
                 frame_bar_state_bench grid_bench gradient_bench color_bench images_bench tooltip_bench button_bench
                 caption_bench tab_bench commandbar_bench commandbar_window_bench commandbar_tracking_bench
                 commandbar_dock_bench commandbar_popup_bench shadow_bench layout_file_bench dialog_bar_drag_bench
                 combo_box_bench tabclient_splitter_bench host_bars_bench imageeditor_bench customize_bench)
wanted=("$@")
((${#wanted[@]})) || wanted=("${native_benches[@]}" "${windows_benches[@]}" startup)
want() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

native=$root/build/native
build=$root/build/x86_64
# What the builds print goes to a log, named when a step fails.
build_log=$root/build/bench-build.log
mkdir -p "$root/build"
{
  "$root/scripts/install-deps.sh" &&
    ORBALIN_TARGETS="${native_benches[*]} notesdb_generate" "$root/scripts/build.sh" native &&
    ORBALIN_TARGETS="${windows_benches[*]} Orbalin OrbalinStart lnapi redemption_standin odbc_standin" \
      "$root/scripts/build.sh" x86_64
} >"$build_log" 2>&1 || { echo "the benchmarks did not build: see $build_log" >&2; exit 1; }

source "$root/scripts/wine-env.sh"
trap wine_session_stop EXIT
wine_session_start
redemption_standin_register "$build/standins/redemption/Redemption.dll"
source "$root/standins/odbc/register.sh"
odbc_standin_register

# The databases the readers' benchmarks read, made once.
scratch=$build/test-output/bench
mkdir -p "$scratch" "$build/test-output/wizard_step2"
[[ -f $scratch/bench50000.nsf ]] ||
  "$native/standins/notesdb/notesdb_generate" --entries 50000 --seed 1 --output "$scratch/bench50000.nsf"
[[ -f $build/test-output/wizard_step2/bench5000.nsf ]] ||
  "$native/standins/notesdb/notesdb_generate" --entries 5000 --body-size 500 --attachment-size 1500 --seed 3 \
    --output "$build/test-output/wizard_step2/bench5000.nsf"
win() { local p=$1; echo "Z:${p//\//\\}"; }
notes_client=$(win "$build/notes")

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
# Runs one program; its table lines go to the table, the rest to the log.
run() {
  local name=$1; shift
  want "$name" || return 0
  local log=$scratch/$name.log
  echo "running $name" >&2
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  local lines
  lines=$(grep -a '^| ' "$log" || true)
  if [[ -z $lines ]]; then
    lines="| $name | not measured: ended with status $status and no figure (see $log) | - | NOT MET |"
  fi
  rows+=("$lines")
}

exe() { find "$1" -name "$2.exe" -print -quit; }
run notesdb_bench "$native/standins/notesdb/notesdb_bench" "$scratch/bench50000.nsf"
run pst_bench "$native/standins/pst/pst_bench" 10000
run xls_bench "$native/tests/xls/xls_bench" 10000
run notes_reader_bench env WINEPATH="$notes_client" "$wine_loader" "$(exe "$build" notes_reader_bench)" "$(win "$scratch/bench50000.nsf")"
run pst_writer_bench "$wine_loader" "$(exe "$build" pst_writer_bench)" 10000 100000
run spreadsheet_bench env WINEDLLOVERRIDES="odbc32=n,b" "$wine_loader" "$(exe "$build" spreadsheet_bench)" "$(win "$scratch")"
run export_bench env WINEDLLOVERRIDES="mscoree,mshtml=;odbc32=n,b" WINEPATH="$notes_client" \
  "$wine_loader" "$(exe "$build" export_bench)" --rtf "$(win "$scratch/export")"
run step2_preview_bench env WINEPATH="$notes_client" "$wine_loader" "$(exe "$build" step2_preview_bench)"
run wizard_bench env WINEPATH="$notes_client" "$wine_loader" "$(exe "$build" wizard_bench)"
run frame_bar_state_bench env WINEPATH="$notes_client" "$wine_loader" "$(exe "$build" frame_bar_state_bench)"
for name in grid_bench gradient_bench color_bench images_bench tooltip_bench button_bench caption_bench tab_bench \
            commandbar_bench commandbar_window_bench commandbar_tracking_bench commandbar_dock_bench \
            commandbar_popup_bench shadow_bench layout_file_bench dialog_bar_drag_bench combo_box_bench \
            tabclient_splitter_bench host_bars_bench imageeditor_bench customize_bench; do
  want "$name" || continue
  pushd "$(dirname "$(exe "$build" "$name")")" >/dev/null
  run "$name" "$wine_loader" "./$name.exe"
  popd >/dev/null
done
run startup "$root/scripts/bench-startup.sh" 5 "$build"

echo
echo "Benchmarks on $(nproc) cores; load average (1, 5, 15 min) at the start: $load_before, at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| measure | figure | goal | met |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"

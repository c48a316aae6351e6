#!/bin/sh
# Times plot jobs to HP-GL (17001) on generated drawings of closed 10-gons
# (10 straight segments each) of 10,000, 100,000, 1,000,000 and 3,000,000
# segments (BENCH_QUICK=1: 10,000 and 100,000, one run each): on one panel,
# on one panel with path optimisation, and cut into about 400 tiles (20 x 20
# panels); and on one panel the same drawing in other forms, as a drawing
# program writes it (program), as polygons, in groups (nested, deep), as
# clones of one shape beside the same copies written out (clones, copies),
# as one long path, as one path of many subpaths, as a path for each side
# (lines; also optimised), with ids and a clone, inside a link or a nested
# <svg>, with a <use> before what it shows, styled by compound class rules
# of a sheet, inside one element of a class for each shape (a rule in the
# sheet for one of them, or for each), with a <use> of what is not there
# after each path, and with a picture embedded as a data URI that is not
# drawn (see drawing() below). Beside them, as many segments in 1,000 paths across the whole width (across), on
# one panel and cut into 10 x 10, 30 x 30 and 60 x 60 tiles, where each path
# crosses a row of tiles. For each it reports the elapsed time, the CPU time
# (user + system) and the peak memory of the whole run, the best of
# BENCH_RUNS runs (default 3; all jobs of all sizes take turns), and for the
# other jobs their CPU time over the plain panel's (the clones' over the
# copies' too, the optimised lines' over the lines', the tiles across over
# the panel across); a form whose plot file moves the tool through other
# points than the plain panel's is named. Last, start-up: the CPU time of a
# job on a drawing of one line over that of an empty process (/bin/true),
# the best of BENCH_STARTUP_RUNS (default 20) runs of each, taking turns. With pstoedit (and rsvg-convert) installed, each size is also
# written by `pstoedit -f hpgl` from PostScript that rsvg-convert makes of
# the plain drawing (the conversion is not timed), in the same run and on
# the same core, and the ratios of each form's job to it are printed, of
# elapsed and of CPU time (BENCH_REFERENCE=0 leaves it out). The forms
# differ only in the SVG, which rsvg-convert reads: the PostScript that
# pstoedit reads is the same drawing for all of them, so it is timed once.
# Every job runs on core BENCH_CORE where taskset is there: by default the
# least busy core of those this process may use, over a second before the
# runs, other than core 0 (which takes most of the system's interrupts)
# when there is another. The times are taken by bench-run from the folder
# of PLOTJOB, to the millisecond; without it, by GNU time, to 10 ms.
#   bench_plotjob.sh PLOTJOB [WORKDIR [SEGMENTS...]]
set -e
usage='usage: bench_plotjob.sh PLOTJOB [WORKDIR [SEGMENTS...]]'
case "${1:-}" in
  ''|-h|--help) echo "$usage" >&2; [ -n "${1:-}" ] && exit 0; exit 2 ;;
esac
plotjob="$1"
work="${2:-bench-plotjob}"
# POSIX shells end the script on a shift past the arguments.
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
if [ "${BENCH_QUICK:-0}" = 1 ]; then
  sizes="${*:-10000 100000}"
  runs="${BENCH_RUNS:-1}"
else
  sizes="${*:-10000 100000 1000000 3000000}"
  runs="${BENCH_RUNS:-3}"
fi
mkdir -p "$work"

# leastBusyCore: the core this process may use that was busy the least over
# a second (/proc/stat), core 0 only when it is the only one; ties go to the
# higher number.
leastBusyCore() {
  allowed=$(taskset -pc $$ | sed 's/.*: *//')
  sample() { grep '^cpu[0-9]' /proc/stat; }
  before=$(sample)
  sleep 1
  after=$(sample)
  printf '%s\n--\n%s\n' "$before" "$after" | awk -v allowed="$allowed" '
    BEGIN {
      n = split(allowed, parts, ",")
      for (i = 1; i <= n; i++) {
        if (split(parts[i], r, "-") == 1) r[2] = r[1]
        for (c = r[1] + 0; c <= r[2] + 0; c++) ok[c] = 1
      }
    }
    $1 == "--" { second = 1; next }
    {
      core = substr($1, 4) + 0; busy = 0
      # user, nice, system, irq, softirq, steal: all but idle and iowait
      for (i = 2; i <= 9; i++) if (i != 5 && i != 6) busy += $i
      if (second) used[core] = busy - first[core]; else first[core] = busy
    }
    END {
      best = -1
      for (core in used) {
        c = core + 0
        if (c == 0 || !(c in ok)) continue
        if (best < 0 || used[core] < least || (used[core] == least && c > best)) { best = c; least = used[core] }
      }
      print (best < 0 ? 0 : best)
    }'
}
pin=""
if command -v taskset >/dev/null 2>&1; then
  core="${BENCH_CORE:-$(leastBusyCore)}"
  pin="taskset -c $core"
  echo "every job runs on core $core" >&2
fi
tiles="--set KVL_PlXPAN=45 --set KVL_PlYPAN=45 --set KVL_Plotteraxis=0 --set KVL_OUT_TOPAN=999"
# acrossPanel PANEL: the settings that cut the paths across (716 points
# square) into panels of PANEL points: 720 is one panel, 71.7 makes 10 x 10,
# 23.9 30 x 30 and 11.95 60 x 60. No frame, margin or overlap: the panels
# hold the paths alone.
acrossPanel() {
  echo "--set KVL_OUT_CADRECBX=0 --set KVL_OUT_MARGECBX=0 --set KVL_OUT_OVERLCBX=0 --set KVL_OUT_SCAL=100" \
    "--set KVL_Plotteraxis=0 --set KVL_OUT_TOPAN=9999 --set KVL_PlXPAN=$1 --set KVL_PlYPAN=$1"
}

# drawing SEGMENTS [FORM]: the SVG of SEGMENTS/10 decagons in a square grid
# on a page of 720 x 720 points, in one of these forms of the same shapes:
#   plain     <path d="M x y L x y ... Z" fill="none" stroke="black"/>
#   program   as a drawing program writes them: an element of its own
#             namespace first, a layer group with a transform, and on every
#             path an id, a style of seven declarations, relative path data
#             with commas and two attributes of the program's namespace
#   polygons  <polygon points="x,y x,y ..."/> with presentation attributes
#   nested    a group with an id for each row of the grid, and in it each
#             shape in a group with a transform: <g transform="translate(
#             cx,cy)"><path d="(the decagon around the origin)" .../></g>
#   deep      each shape in 8 groups inside one another, each moving it by
#             translate(), the innermost 7 by (1,1)
#   copies    row groups as in nested, each shape as a <use> of a group
#             would show it, written out: <g transform="translate(cx,cy)">
#             <g><path .../></g></g>
#   clones    the same as <use xlink:href="#shape" x="cx" y="cy"/> of the
#             group <g id="shape"><path .../></g> in <defs>
#   path      one <path> of one subpath through every vertex, each shape
#             closed by a side back to its first vertex and joined to the
#             next shape by a side (as a tracer or a plotter program writes
#             one long stroke)
#   subpaths  one <path> of a subpath for each shape (traced art, text as
#             outlines)
#   lines     a <path d="M x y L x y"/> for each side of each shape
#   ids       an id on every element, the shape around the origin in a
#             <defs> with an id at the top, and the last shape as a <use>
#             of it (as drawing programs write a clone)
#   linked    the plain paths inside one <a>
#   inner     the plain paths inside a nested <svg> of the page's size
#   forward   the first shape as a <use> of the shape around the origin in a
#             <defs> at the end
#   sheets    a <style> of a compound rule .st.kN{stroke:#000000} for each
#             ten shapes (10,000 at 1,000,000 segments), every path of
#             class="st kN" of one of them
#   classes   the plain paths in one <g> of a class for each shape (100,000
#             at 1,000,000 segments), the last of which a one-rule <style>
#             names
#   classrules the same group, a rule .cN{stroke:#000000} in the sheet for
#             each of its classes
#   missing   after each path a <use> of an element that is not there
#   image     a picture first, as a data URI of 20 bytes of base64 for each
#             segment (20 MB at 1,000,000 segments), never drawn: the job
#             selects the paths only (--select paths)
# Every vertex is the shape's centre and the decagon's vertex, each of three
# decimals, so that each form draws it at the same point. The form across is
# another drawing: 1,000 open paths of SEGMENTS/1,000 straight segments from
# x = 2 to 718, one every 0.716 points from the bottom, each a zigzag of 0.3
# points.
drawing() {
  form="${2:-plain}"
  svg="$work/bench-$1.svg"
  [ "$form" = plain ] || svg="$work/bench-$1-$form.svg"
  if [ "$form" = across ] && [ ! -s "$svg" ]; then
    awk -v s="$(($1 / 1000))" 'BEGIN {
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720pt\" height=\"720pt\" viewBox=\"0 0 720 720\">\n";
      for (k = 0; k < 1000; k++) {
        y = 2 + k * 0.716; d = "";
        for (i = 0; i <= s; i++) d = d sprintf("%s%.3f %.3f ", (i ? "L" : "M"), 2 + i * 716 / s, y + (i % 2) * 0.3);
        printf "<path d=\"%s\" fill=\"none\" stroke=\"black\"/>\n", d;
      }
      printf "</svg>\n";
    }' > "$svg.part"
    mv "$svg.part" "$svg"
  fi
  if [ ! -s "$svg" ]; then
    awk -v n="$(($1 / 10))" -v form="$form" 'BEGIN {
      cols = int(sqrt(n)); if (cols * cols < n) cols++;
      pitch = 716 / cols; r = pitch * 0.35;
      shape = "";
      for (s = 0; s < 10; s++) {
        a = s * 3.14159265 / 5;
        vx[s] = sprintf("%.3f", r * cos(a)); vy[s] = sprintf("%.3f", r * sin(a));
        shape = shape sprintf("%s%s %s ", (s == 0 ? "M" : "L"), vx[s], vy[s]);
      }
      idShape = sprintf("<path id=\"shape\" d=\"%sZ\" fill=\"none\" stroke=\"black\"/>", shape);
      shape = sprintf("<path d=\"%sZ\" fill=\"none\" stroke=\"black\"/>", shape);
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720pt\" height=\"720pt\" viewBox=\"0 0 720 720\"";
      xlink = " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
      if (form == "clones") printf "%s>\n<defs><g id=\"shape\">%s</g></defs>\n", xlink, shape;
      else if (form == "ids") printf "%s>\n<defs id=\"defs1\">%s</defs>\n", xlink, idShape;
      else if (form == "forward" || form == "missing") printf "%s>\n", xlink;
      else if (form == "sheets") {
        rules = int(n / 10); if (rules < 1) rules = 1;
        printf ">\n<style>\n";
        for (i = 0; i < rules; i++) printf ".st.k%d{stroke:#000000}\n", i;
        printf "</style>\n";
      } else if (form == "classes" || form == "classrules") {
        printf ">\n<style>";
        for (i = (form == "classes" ? n - 1 : 0); i < n; i++) printf ".c%d{stroke:#000000}\n", i;
        printf "</style>\n<g class=\"";
        for (i = 0; i < n; i++) printf "%sc%d", (i ? " " : ""), i;
        printf "\">\n";
      } else if (form == "image") {
        # 200 bytes of base64 for each shape: 20 bytes a segment.
        printf "%s>\n<image x=\"0\" y=\"0\" width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64,", xlink;
        chunk = "";
        for (i = 0; i < 25; i++) chunk = chunk "iVBORw0K";
        for (i = 0; i < n; i++) printf "%s", chunk;
        printf "\"/>\n";
      }
      else if (form == "linked") printf "%s>\n<a xlink:href=\"https://example.com/\">\n", xlink;
      else if (form == "inner") printf ">\n<svg x=\"0\" y=\"0\" width=\"720\" height=\"720\" viewBox=\"0 0 720 720\">\n";
      else if (form == "path" || form == "subpaths") printf ">\n<path fill=\"none\" stroke=\"black\" d=\"";
      else if (form == "program") {
        printf " xmlns:ed=\"urn:example:editor\">\n";
        printf "<ed:view id=\"view1\" ed:zoom=\"1\" ed:current-layer=\"layer1\"><ed:guide position=\"0,0\"/></ed:view>\n";
        # The layer is moved by (2, 2); its paths are written that much nearer the origin.
        printf "<g ed:label=\"Layer 1\" ed:mode=\"layer\" id=\"layer1\" transform=\"translate(2,2)\">\n";
      } else {
        printf ">\n";
      }
      rows = (form == "nested" || form == "copies" || form == "clones");
      for (k = 0; k < n; k++) {
        cx = sprintf("%.3f", (k % cols) * pitch + 2 + pitch / 2); cy = sprintf("%.3f", int(k / cols) * pitch + 2 + pitch / 2);
        if (rows && k % cols == 0) printf "%s<g id=\"row%d\">\n", (k ? "</g>\n" : ""), k / cols + 1;
        if (form == "nested") { printf "<g transform=\"translate(%s,%s)\">%s</g>\n", cx, cy, shape; continue; }
        if (form == "copies") { printf "<g transform=\"translate(%s,%s)\"><g>%s</g></g>\n", cx, cy, shape; continue; }
        if (form == "clones" || (form == "forward" && k == 0)) { printf "<use xlink:href=\"#shape\" x=\"%s\" y=\"%s\"/>\n", cx, cy; continue; }
        if (form == "ids" && k == n - 1) { printf "<use id=\"use1\" xlink:href=\"#shape\" x=\"%s\" y=\"%s\"/>\n", cx, cy; continue; }
        if (form == "deep") {
          # Whole moves: the path keeps the fractions of the centre.
          printf "<g transform=\"translate(%d,%d)\">", int(cx) - 7, int(cy) - 7;
          for (g = 0; g < 7; g++) printf "<g transform=\"translate(1,1)\">";
          d = "";
          for (s = 0; s < 10; s++)
            d = d sprintf("%s%.3f %.3f ", (s == 0 ? "M" : "L"), cx - int(cx) + vx[s], cy - int(cy) + vy[s]);
          printf "<path d=\"%sZ\" fill=\"none\" stroke=\"black\"/>", d;
          for (g = 0; g < 8; g++) printf "</g>";
          printf "\n";
          continue;
        }
        if (form == "program") { cx -= 2; cy -= 2; }
        d = "";
        for (s = 0; s < 10; s++) {
          x = sprintf("%.3f", cx + vx[s]); y = sprintf("%.3f", cy + vy[s]);
          if (s == 0) { x0 = x; y0 = y; }
          if (form == "path") printf "%s%s %s ", (k == 0 && s == 0 ? "M" : "L"), x, y;
          else if (form == "subpaths") printf "%s%s %s ", (s == 0 ? "M" : "L"), x, y;
          else if (form == "lines") { if (s > 0) printf "<path d=\"M%s %s L%s %s\" fill=\"none\" stroke=\"black\"/>\n", px, py, x, y; }
          else if (form == "polygons") d = d sprintf("%s%s,%s", (s == 0 ? "" : " "), x, y);
          else if (form != "program") d = d sprintf("%s%s %s ", (s == 0 ? "M" : "L"), x, y);
          else if (s == 0) d = sprintf("m %s,%s", x, y);
          else d = d sprintf(" %.3f,%.3f", x - px, y - py);
          px = x; py = y;
        }
        if (form == "path") printf "L%s %s ", x0, y0;
        else if (form == "subpaths") printf "Z ";
        else if (form == "lines") printf "<path d=\"M%s %s L%s %s\" fill=\"none\" stroke=\"black\"/>\n", px, py, x0, y0;
        else if (form == "ids") printf "<path id=\"path%d\" d=\"%sZ\" fill=\"none\" stroke=\"black\"/>\n", k + 1, d;
        else if (form == "polygons")
          printf "<polygon points=\"%s\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n", d;
        else if (form == "sheets")
          printf "<path class=\"st k%d\" d=\"%sZ\" fill=\"none\" stroke=\"black\"/>\n", k % rules, d;
        else if (form == "missing")
          printf "<path d=\"%sZ\" fill=\"none\" stroke=\"black\"/>\n<use xlink:href=\"#gone%d\"/>\n", d, k;
        else if (form != "program")
          printf "<path d=\"%sZ\" fill=\"none\" stroke=\"black\"/>\n", d;
        else
          printf "<path style=\"fill:none;stroke:#000000;stroke-width:1;stroke-linecap:butt;stroke-linejoin:miter;stroke-miterlimit:4;stroke-opacity:1\" d=\"%s z\" id=\"path%d\" ed:connector-curvature=\"0\" ed:nodetypes=\"cccccccccc\"/>\n", d, k + 1;
      }
      if (form == "program" || (rows && n > 0)) printf "</g>\n";
      if (form == "path" || form == "subpaths") printf "\"/>\n";
      if (form == "linked") printf "</a>\n";
      if (form == "inner" || ((form == "classes" || form == "classrules") && n > 0)) printf "%s\n", (form == "inner" ? "</svg>" : "</g>");
      if (form == "forward") printf "<defs>%s</defs>\n", idShape;
      printf "</svg>\n";
    }' > "$svg.part"
    mv "$svg.part" "$svg"
  fi
  echo "$svg"
}

# The timer: bench-run beside plotjob (CPU time to the microsecond), else
# GNU time (to 10 ms). Either writes "SECONDS USER SYSTEM KIB" to a file.
runner="$(dirname "$plotjob")/bench-run"
timed() {
  out="$1"
  shift
  if [ -x "$runner" ]; then
    "$runner" "$out" "$@"
  else
    /usr/bin/time -f "%e %U %S %M" -o "$out" "$@"
  fi
}

# once FILE COMMAND...: runs it into an empty output folder and adds its
# times to FILE; its output goes to FILE.stdout.
once() {
  list="$1"
  shift
  rm -rf "$work/out"
  timed "$work/time.txt" "$@" > "$list.stdout" 2> "$work/stderr.txt" || {
    echo "failed: $*" >&2
    cat "$work/stderr.txt" >&2
    exit 1
  }
  tail -1 "$work/time.txt" >> "$list"
}

# best FILE [DECIMALS]: "SECONDS CPU KIB" of the runs in FILE: the shortest
# elapsed time, the least CPU time (user + system) and the largest peak
# memory, the times to DECIMALS places (3).
best() {
  awk -v d="${2:-3}" '{ cpu = $2 + $3; if (NR == 1 || $1 < s) s = $1; if (NR == 1 || cpu < c) c = cpu; if ($4 > k) k = $4 }
       END { printf "%." d "f %." d "f %d\n", s, c, k }' "$1"
}

mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-1}" 'BEGIN { printf "%." d "f", (b > 0 ? a / b : 0) }'; }
field() { echo "$1" | cut -d' ' -f"$2"; }

# samePoints PLOT PLOT: the two HP-GL plot files (relative coordinates) move
# the tool through the same points in the same order, whether up or down
# (a point repeated at once counted once): the forms of the drawing that
# are one path, or a path of each side, lift the tool elsewhere than the
# plain one, or move it by nothing between two paths.
points() {
  tr ';' '\n' < "$1" | awk '
    /^P[UD]/ {
      n = split(substr($0, 3), v, ",")
      for (i = 1; i + 1 <= n; i += 2) {
        x += v[i]; y += v[i + 1]
        if (!seen || x != px || y != py) print x, y
        px = x; py = y; seen = 1
      }
    }'
}
samePoints() {
  cmp -s "$1" "$2" && return 0
  points "$1" > "$work/points-a.txt"
  points "$2" > "$work/points-b.txt"
  cmp -s "$work/points-a.txt" "$work/points-b.txt"
}

haveRef=""
if [ "${BENCH_REFERENCE:-1}" != 0 ] && command -v pstoedit >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1; then
  haveRef=1
fi
printf "%-10s %-10s %6s %8s %7s %9s %8s" "segments" "job" "files" "seconds" "cpu s" "peak MiB" "x panel"
[ -n "$haveRef" ] && printf " %11s %7s %9s %7s %9s" "pstoedit s" "cpu s" "peak MiB" "ratio" "cpu ratio"
printf "\n"
# Every job of every size takes its turn in each round of runs, so that a
# machine that gets faster or slower during the runs weighs on all of them
# alike, and on the ratios between sizes too. A round starts with an untimed
# run of its first job; it then runs the sizes from the largest down, and
# each size's jobs from the one that takes the most memory (as listed in
# jobs), so that every timed job finds the
# memory the job before it gave back still at hand. On virtual machines that
# hand freed memory back to their host, the first touch of memory that went
# back costs many times more, by as much as the host makes it cost: a job
# after a smaller one would count some of that.
jobs="lines-opt path subpaths lines optimised tiles across60 across30 across10 deep missing ids linked inner forward classrules classes program sheets clones copies nested polygons image panel across"
forms="program polygons nested deep copies clones path subpaths lines ids linked inner forward sheets classes classrules missing image"

# job N JOB [FILE]: runs JOB on the drawing of N segments, its times added
# to the job's file (or to FILE).
job() {
  svg="$work/bench-$1.svg"
  list="${3:-$work/times-$1-$2.txt}"
  set -- "$1" "$2" --emulation 17001 --set KVL_OUT_OPTICBX=0 --out "$work/out"
  case "$2" in
    optimised) set -- "$@" --set KVL_OUT_OPTICBX=1 ;;
    lines-opt) set -- "$@" --set KVL_OUT_OPTICBX=1; svg="$work/bench-$1-lines.svg" ;;
    tiles) set -- "$@" $tiles ;;
    across) set -- "$@" $(acrossPanel 720); svg="$work/bench-$1-across.svg" ;;
    across10) set -- "$@" $(acrossPanel 71.7); svg="$work/bench-$1-across.svg" ;;
    across30) set -- "$@" $(acrossPanel 23.9); svg="$work/bench-$1-across.svg" ;;
    across60) set -- "$@" $(acrossPanel 11.95); svg="$work/bench-$1-across.svg" ;;
    panel) ;;
    image) set -- "$@" --select paths; svg="$work/bench-$1-image.svg" ;;
    *) svg="$work/bench-$1-$2.svg" ;;
  esac
  shift 2
  once "$list" $pin "$plotjob" "$svg" "$@"
  # The plot file of the form of the drawing, kept for comparison.
  case "$list" in
    *-optimised.txt | *-lines-opt.txt | *-tiles.txt | *-across*.txt | *-untimed.txt) ;;
    *) cp "$(head -1 "$list.stdout")" "$list.plot" ;;
  esac
}

for n in $sizes; do
  for form in plain $forms across; do drawing "$n" "$form" > /dev/null; done
  for j in $jobs; do : > "$work/times-$n-$j.txt"; done
done
largestFirst=$(for n in $sizes; do echo "$n"; done | sort -rn)
largest=$(echo "$largestFirst" | head -1)
i=0
while [ "$i" -lt "$runs" ]; do
  job "$largest" optimised "$work/times-untimed.txt"
  for n in $largestFirst; do
    for j in $jobs; do job "$n" "$j"; done
  done
  i=$((i + 1))
done
for n in $sizes; do
  panelCpu=""
  for j in panel optimised tiles $forms lines-opt across across10 across30 across60; do
    r=$(best "$work/times-$n-$j.txt")
    files=$(grep -c '^/' "$work/times-$n-$j.txt.stdout" || true)
    secs=$(field "$r" 1)
    cpu=$(field "$r" 2)
    times=""
    case "$j" in
      panel) panelCpu="$cpu" ;;
      across) acrossCpu="$cpu" ;;
      across*) times=$(ratio "$cpu" "$acrossCpu" 2) ;;
      *) times=$(ratio "$cpu" "$panelCpu" 2) ;;
    esac
    printf "%-10s %-10s %6s %8s %7s %9s %8s" "$n" "$j" "$files" "$secs" "$cpu" "$(mib "$(field "$r" 3)")" "$times"
    case "$j" in
      optimised | lines-opt | tiles | panel | across*) ;;
      *) samePoints "$work/times-$n-$j.txt.plot" "$work/times-$n-panel.txt.plot" ||
           echo "note: the $j form of $n segments plots other points than the plain drawing" >&2 ;;
    esac
    if [ -n "$haveRef" ]; then
      case "$j" in
        panel)
          svg=$(drawing "$n")
          ps="${svg%.svg}.ps"
          [ -s "$ps" ] || rsvg-convert -f ps -o "$ps" "$svg"
          # pstoedit once (BENCH_REFERENCE_RUNS): it takes many times as long.
          : > "$work/times-pstoedit.txt"
          i=0
          while [ "$i" -lt "${BENCH_REFERENCE_RUNS:-1}" ]; do
            once "$work/times-pstoedit.txt" $pin pstoedit -f hpgl "$ps" "$work/bench.hpgl"
            i=$((i + 1))
          done
          ref=$(best "$work/times-pstoedit.txt")
          refSecs=$(field "$ref" 1)
          refCpu=$(field "$ref" 2)
          printf " %11s %7s %9s" "$refSecs" "$refCpu" "$(mib "$(field "$ref" 3)")"
          ;;
        optimised | lines-opt | tiles | across*) ;;
        *) printf " %11s %7s %9s" "" "" "" ;;
      esac
      case "$j" in
        optimised | lines-opt | tiles | across*) ;;
        *) printf " %7s %9s" "$(ratio "$refSecs" "$secs")" "$(ratio "$refCpu" "$cpu")" ;;
      esac
    fi
    printf "\n"
  done
done
for n in $sizes; do
  clones=$(field "$(best "$work/times-$n-clones.txt")" 2)
  copies=$(field "$(best "$work/times-$n-copies.txt")" 2)
  echo "$n segments as clones: $(ratio "$clones" "$copies" 2) times the CPU time of the same copies written out"
  lines=$(field "$(best "$work/times-$n-lines.txt")" 2)
  linesOpt=$(field "$(best "$work/times-$n-lines-opt.txt")" 2)
  echo "$n segments as lines, optimised: $(ratio "$linesOpt" "$lines" 2) times the CPU time of the same job without optimisation"
  image=$(field "$(best "$work/times-$n-image.txt")" 2)
  panel=$(field "$(best "$work/times-$n-panel.txt")" 2)
  echo "$n segments with a picture of $(awk -v n="$n" 'BEGIN { printf "%.1f", n * 20 / 1048576 }') MB not drawn:" \
    "$(awk -v a="$image" -v b="$panel" 'BEGIN { printf "%.3f", a - b }') s of CPU time more than the plain panel"
done

# Start-up: a job on a drawing of one line beside an empty process, started
# the same way, in turns.
line="$work/bench-line.svg"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="720pt" height="720pt" viewBox="0 0 720 720">\n<path d="M10 10 L100 100" fill="none" stroke="black"/>\n</svg>\n' > "$line"
: > "$work/times-startup.txt"
: > "$work/times-empty.txt"
i=0
while [ "$i" -lt "${BENCH_STARTUP_RUNS:-20}" ]; do
  once "$work/times-empty.txt" $pin true
  once "$work/times-startup.txt" $pin "$plotjob" "$line" --emulation 17001 --out "$work/out"
  i=$((i + 1))
done
startCpu=$(field "$(best "$work/times-startup.txt" 6)" 2)
emptyCpu=$(field "$(best "$work/times-empty.txt" 6)" 2)
echo "start-up (a drawing of one line): $(ratio "$startCpu" "$emptyCpu" 1) times the CPU time of an empty process ($startCpu s and $emptyCpu s)"
rm -rf "$work/out" "$work/bench.hpgl" "$work/points-a.txt" "$work/points-b.txt"

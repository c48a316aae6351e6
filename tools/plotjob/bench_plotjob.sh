#!/bin/sh
# Times plot jobs to HP-GL (17001) on generated drawings of closed 10-gons
# (10 straight segments each) of 10,000, 100,000, 1,000,000 and 3,000,000
# segments, on one panel and cut into about 400 tiles (20 x 20 panels), and
# reports the elapsed time and the peak memory of each whole run, the best of
# BENCH_RUNS runs (default 3), on one core where taskset is there. With
# pstoedit (and rsvg-convert) installed, the same drawing is also written by
# `pstoedit -f hpgl` from PostScript that rsvg-convert makes of the SVG (the
# conversion is not timed), and the ratio of the two times is printed
# (BENCH_REFERENCE=0 leaves it out).
#   bench_plotjob.sh PLOTJOB WORKDIR [SEGMENTS...]
set -e
plotjob="$1"
work="${2:-bench-plotjob}"
shift 2 || true
sizes="${*:-10000 100000 1000000 3000000}"
runs="${BENCH_RUNS:-3}"
mkdir -p "$work"
pin=""
if command -v taskset >/dev/null 2>&1; then pin="taskset -c 0"; fi
tiles="--set KVL_PlXPAN=45 --set KVL_PlYPAN=45 --set KVL_Plotteraxis=0 --set KVL_OUT_TOPAN=999"

# drawing SEGMENTS: the SVG of SEGMENTS/10 decagons in a square grid on a
# page of 720 x 720 points.
drawing() {
  svg="$work/bench-$1.svg"
  if [ ! -s "$svg" ]; then
    awk -v n="$(($1 / 10))" 'BEGIN {
      cols = int(sqrt(n)); if (cols * cols < n) cols++;
      pitch = 716 / cols; r = pitch * 0.35;
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720pt\" height=\"720pt\" viewBox=\"0 0 720 720\">\n";
      for (k = 0; k < n; k++) {
        cx = (k % cols) * pitch + 2 + pitch / 2; cy = int(k / cols) * pitch + 2 + pitch / 2;
        d = "";
        for (s = 0; s < 10; s++) {
          a = s * 3.14159265 / 5;
          d = d sprintf("%s%.3f %.3f ", (s == 0 ? "M" : "L"), cx + r * cos(a), cy + r * sin(a));
        }
        printf "<path d=\"%sZ\" fill=\"none\" stroke=\"black\"/>\n", d;
      }
      printf "</svg>\n";
    }' > "$svg.part"
    mv "$svg.part" "$svg"
  fi
  echo "$svg"
}

# best COMMAND...: runs it $runs times; prints "SECONDS KIB" of the fastest run.
best() {
  result=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" > "$work/stdout.txt" 2> "$work/stderr.txt" || {
      echo "failed: $*" >&2
      cat "$work/stderr.txt" >&2
      exit 1
    }
    this=$(tail -1 "$work/time.txt")
    if [ -z "$result" ] || awk -v a="$this" -v b="$result" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
      result="$this"
    fi
    i=$((i + 1))
  done
  echo "$result"
}

mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

haveRef=""
if [ "${BENCH_REFERENCE:-1}" != 0 ] && command -v pstoedit >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1; then
  haveRef=1
fi
printf "%-10s %-6s %10s %9s" "segments" "tiles" "seconds" "peak MiB"
[ -n "$haveRef" ] && printf " %14s %9s %7s" "pstoedit s" "peak MiB" "ratio"
printf "\n"
for n in $sizes; do
  svg=$(drawing "$n")
  for t in 1 400; do
    rm -rf "$work/out"
    if [ "$t" = 1 ]; then
      r=$(best $pin "$plotjob" "$svg" --emulation 17001 --out "$work/out")
    else
      r=$(best $pin "$plotjob" "$svg" --emulation 17001 $tiles --out "$work/out")
    fi
    files=$(grep -c '^/' "$work/stdout.txt" || true)
    secs=${r% *}
    printf "%-10s %-6s %10s %9s" "$n" "$files" "$secs" "$(mib "${r#* }")"
    if [ -n "$haveRef" ] && [ "$t" = 1 ]; then
      ps="$work/bench-$n.ps"
      [ -s "$ps" ] || rsvg-convert -f ps -o "$ps" "$svg"
      # pstoedit once: it takes many times as long.
      keep=$runs
      runs=1
      ref=$(best $pin pstoedit -f hpgl "$ps" "$work/bench-$n.hpgl")
      runs=$keep
      refSecs=${ref% *}
      printf " %14s %9s %7s" "$refSecs" "$(mib "${ref#* }")" \
        "$(awk -v a="$refSecs" -v b="$secs" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')"
    fi
    printf "\n"
  done
done
rm -rf "$work/out"

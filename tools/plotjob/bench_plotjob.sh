#!/bin/sh
# Times one plot job on a generated drawing of 100,000 closed paths of 10
# straight segments each (1,000,000 segments) to HP-GL, and reports the
# elapsed time and the peak memory of the whole run.
#   bench_plotjob.sh PLOTJOB WORKDIR
set -e
plotjob="$1"
work="${2:-bench-plotjob}"
mkdir -p "$work"
svg="$work/bench-100k.svg"
if [ ! -s "$svg" ]; then
  # 316 x 317 cells of 0.8 mm; each path a small decagon in its cell.
  awk 'BEGIN {
    n = 100000; cols = 316; pitch = 2.2677; r = 0.8;
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720pt\" height=\"720pt\" viewBox=\"0 0 720 720\">\n";
    for (k = 0; k < n; k++) {
      cx = (k % cols) * pitch + 2; cy = int(k / cols) * pitch + 2;
      d = "";
      for (s = 0; s < 10; s++) {
        a = s * 3.14159265 / 5;
        d = d sprintf("%s%.3f %.3f ", (s == 0 ? "M" : "L"), cx + r * cos(a), cy + r * sin(a));
      }
      printf "<path d=\"%sZ\" fill=\"none\" stroke=\"none\"/>\n", d;
    }
    printf "</svg>\n";
  }' > "$svg"
fi
rm -rf "$work/out"
/usr/bin/time -f "plotjob: %e s elapsed, %M KiB peak memory" \
  "$plotjob" "$svg" --emulation 17001 --out "$work/out" > "$work/files.txt"
grep '^/' "$work/files.txt" > "$work/plotfiles.txt" || true
echo "plot files: $(wc -l < "$work/plotfiles.txt"), bytes: $(cat $(cat "$work/plotfiles.txt") | wc -c)"

# The README's commands, and a few helpers.
#   make          build (no set-up: the packages must be there)
#   make install  build, then install the device bundle into the user's
#                 Application Support folder ($XDG_DATA_HOME, else
#                 ~/.local/share); with PREFIX=DIR into DIR/share instead
#   make run      set up a fresh Debian machine, build the deliverables and
#                 plotjob, install, and run the main job
#   make test     set up, build everything with the tests, and run every test
#   make bench    set up (with pstoedit), build and run the benchmarks;
#                 BENCH_QUICK=1 on small sizes
#   make pictures build, then draw the README's pictures again (docs/*.png)
#   make pictures-check  the same, then fail when a picture differs from git's
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?=
DEBIAN_PACKAGES = g++ make cmake pkg-config libplist-dev libserialport-dev libusb-1.0-0-dev \
  umockdev libumockdev-dev \
  libtomlplusplus-dev libsvgpp-dev libboost-dev libxml2-dev zlib1g-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev time \
  libcairo2-dev librsvg2-dev fonts-urw-base35 clang libclang-rt-dev
# The benchmark also compares with pstoedit, on PostScript from rsvg-convert.
BENCH_PACKAGES = pstoedit librsvg2-bin
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The fuzz run: libFuzzer with clang (the targets' own bounded mutation loop
# with another compiler). The SVG document loader runs FUZZ_SECONDS, seeded
# from tests/fuzz/corpus; the parsers of plotter replies, job tickets and
# preference files FUZZ_PARSER_SECONDS each, seeded from
# tests/fuzz/corpus-*. Inputs found are kept in $(FUZZ_BUILD)/corpus*, a
# failing one in $(FUZZ_BUILD)/crash-*. A fuzzer keeps one core busy: with
# two or more (JOBS), the parsers take their turns beside the SVG loader's
# run rather than after it, and their output (kept in
# $(FUZZ_BUILD)/parsers.log) follows that run's.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 45
FUZZ_PARSER_SECONDS ?= 5
FUZZ_PARSERS = serial_hardclip_fuzz:hardclip usb_hardclip_fuzz:hardclip job_ticket_fuzz:ticket prefs_file_fuzz:prefs
FUZZ_CXX := $(shell command -v clang++ 2>/dev/null)
FUZZ_CMAKE_ARGS ?= $(if $(FUZZ_CXX),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

.DEFAULT_GOAL := build
.PHONY: setup configure build install run test sanitize fuzz bench pictures pictures-check clean

setup:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

install: build
	cmake -DBUNDLE_DIR=$(BUILD)/KorvelixCS3Foundation.bundle -DPREFIX="$(PREFIX)" -P foundation/InstallBundle.cmake

# $(call quietly,NAME,COMMANDS): runs the shell COMMANDS with their output
# kept in $(BUILD)/NAME.log, shown only when they fail.
quietly = mkdir -p $(BUILD) && { $(2); } > $(BUILD)/$(1).log 2>&1 || \
  { cat $(BUILD)/$(1).log; echo "make: $(1) failed; its output is above and in $(BUILD)/$(1).log" >&2; exit 1; }

# Set-up first, then the rest in order (set-up, build and install must not
# run side by side under -j). The main job needs the deliverables and
# plotjob only. The build is quiet unless it fails, so that the run ends
# with the plot files' paths.
RUN_TARGETS = KorvelixPlugin KorvelixCS3Foundation BundleLoader plotjob
run: setup
	@echo "building into $(BUILD)/ (its output: $(BUILD)/run-build.log)"
	@$(call quietly,run-build,cmake -S . -B $(BUILD) $(CMAKE_ARGS) && cmake --build $(BUILD) -j$(JOBS) --target $(RUN_TARGETS))
	@cmake -DBUNDLE_DIR=$(BUILD)/KorvelixCS3Foundation.bundle -DPREFIX="$(PREFIX)" -P foundation/InstallBundle.cmake
	@./$(BUILD)/plotjob examples/sample.svg --out plot-output

# The tests' temporary folders are on a memory file system where one fits
# (tests/scratch-tmpdir.sh), and go when the run ends.
test: setup
	$(MAKE) build
	cmake --build $(BUILD) -j$(JOBS) --target korv_tests
	cd $(BUILD) && $(CURDIR)/tests/scratch-tmpdir.sh ctest --output-on-failure -j$(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_ARGS="-DKORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The benchmarks the README reports: the plot-job benchmark
# (tools/plotjob/bench_plotjob.sh: BENCH_RUNS=N runs of each job, the best
# counted, on core BENCH_CORE, by default the least busy one other than 0)
# and the stream to the plotter simulator (stream_bench). BENCH_QUICK=1 runs
# both on small sizes. The benchmarks that are run by hand (engine_bench,
# optimise_order_bench, resources_bench) are built too.
BENCH_QUICK ?= 0
BENCH_TARGETS = plotjob bench-run stream_bench engine_bench optimise_order_bench resources_bench
bench: setup
	@$(MAKE) --no-print-directory setup DEBIAN_PACKAGES="$(BENCH_PACKAGES)"
	@echo "building into $(BUILD)/ (its output: $(BUILD)/bench-build.log)"
	@$(call quietly,bench-build,cmake -S . -B $(BUILD) $(CMAKE_ARGS) && cmake --build $(BUILD) -j$(JOBS) --target $(BENCH_TARGETS))
	BENCH_QUICK=$(BENCH_QUICK) tools/plotjob/bench_plotjob.sh $(BUILD)/plotjob $(BUILD)/bench-plotjob
	BENCH_QUICK=$(BENCH_QUICK) $(BUILD)/tests/foundation/stream_bench

fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DKORV_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug $(FUZZ_CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) --target svg_document_fuzz $(foreach p,$(FUZZ_PARSERS),$(word 1,$(subst :, ,$(p)))) -j$(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus
	parsers() { for p in $(FUZZ_PARSERS); do \
	  target=$${p%%:*}; seeds=$${p##*:}; mkdir -p $(FUZZ_BUILD)/corpus-$$target; \
	  ./$(FUZZ_BUILD)/$$target $(FUZZ_BUILD)/corpus-$$target tests/fuzz/corpus-$$seeds \
	    -max_total_time=$(FUZZ_PARSER_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
	    -artifact_prefix=$(FUZZ_BUILD)/$$target- -print_final_stats=1 || return 1; \
	done; }; \
	if [ "$(JOBS)" -gt 1 ]; then parsers > $(FUZZ_BUILD)/parsers.log 2>&1 & fi; \
	status=0; ./$(FUZZ_BUILD)/svg_document_fuzz $(FUZZ_BUILD)/corpus tests/fuzz/corpus -dict=tests/fuzz/svg.dict \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=4096 -max_len=65536 \
	  -artifact_prefix=$(FUZZ_BUILD)/ -print_final_stats=1 || status=1; \
	if [ "$(JOBS)" -gt 1 ]; then wait $$! || status=1; cat $(FUZZ_BUILD)/parsers.log; \
	elif [ $$status = 0 ]; then parsers || status=1; fi; \
	exit $$status

# The README's pictures: each docs/NAME.txt is the korvelix-host script that
# writes docs/NAME.png, run from here with the sample drawing, the build's
# device bundle and fresh preferences in a home of its own. A script that
# pictures the output dialog closes it with Cancel, as a user would, and
# korvelix-host then ends with 1 and says so: that status, said so, is the
# script's end; any other 1 or 2 stops the run.
PICTURE_SCRIPTS = $(sort $(wildcard docs/*.txt))
PICTURE_CANCELLED = korvelix-host: status 1: the output dialog was cancelled (
pictures: build
	@set -e; home=$$(mktemp -d); trap 'rm -rf "$$home"' EXIT; \
	mkdir -p "$$home/share" "$$home/system"; \
	ln -s "$(CURDIR)/$(BUILD)/KorvelixCS3Foundation.bundle" "$$home/share/KorvelixCS3Foundation.bundle"; \
	for script in $(PICTURE_SCRIPTS); do \
	  echo "$$script"; rm -rf "$$home/config"; status=0; \
	  HOME="$$home" XDG_DATA_HOME="$$home/share" XDG_DATA_DIRS="$$home/system" XDG_CONFIG_HOME="$$home/config" \
	    XDG_DOCUMENTS_DIR="$$home/Documents" ./$(BUILD)/korvelix-host --plugin $(BUILD)/KorvelixPlugin.so \
	    --drawing examples/sample.svg --script "$$script" --out "$$home/out" > "$$home/log" 2>&1 || status=$$?; \
	  if [ $$status != 0 ] && ! { [ $$status = 1 ] && grep -qF "$(PICTURE_CANCELLED)$$script:" "$$home/log"; }; then \
	    cat "$$home/log"; echo "make: $$script ended with $$status" >&2; exit 1; \
	  fi; \
	done

# CI's check that the committed pictures are the ones the scripts draw.
pictures-check: pictures
	@git diff --exit-code --stat -- docs/ && test -z "$$(git status --porcelain -- docs/)" \
	  || { echo "make: the pictures in docs/ differ from what their scripts draw (make pictures)" >&2; exit 1; }

clean:
	rm -rf $(BUILD) build-sanitize $(FUZZ_BUILD)

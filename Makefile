# The two commands of the README, and a few helpers.
#   make run   set up a fresh Debian machine, build, and run the main job
#   make test  set up, build and run every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEBIAN_PACKAGES = g++ make cmake pkg-config libplist-dev libusb-1.0-0-dev libserialport-dev \
  libtomlplusplus-dev libsvgpp-dev libboost-dev libxml2-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev time
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup configure build run test sanitize clean bench

setup:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/plotjob examples/sample.svg --out plot-output

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_ARGS="-DKORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKORV_INSTALL_FOUNDATION=OFF"

clean:
	rm -rf $(BUILD) build-sanitize

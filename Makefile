# make run   - installs what is missing, builds and starts the program
# make test  - installs what is missing, builds and runs every test (headless)
# make deb   - installs what is missing, builds and makes the Debian package, then builds the
#              same suite with AddressSanitizer + UBSan (leak checking on) in build-asan and runs it
# make test-fast - the first half only (the normal build)
BUILD ?= build
SAN_BUILD ?= build-asan
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-fast test-sanitize bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(BUILD)/bin && ./orba

test: test-fast test-sanitize

test-fast: build
	@bash scripts/run-tests.sh $(BUILD)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DOKREVIA_SANITIZE=ON -DOKREVIA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" $(CMAKE_FLAGS) >/dev/null
	@bash scripts/sanitizer-env.sh cmake --build $(SAN_BUILD) -j $(JOBS)
	@bash scripts/run-tests.sh $(SAN_BUILD)

# The Debian package okrevia_<version>_amd64.deb in the build folder.
deb: build
	@cd $(BUILD) && cpack -G DEB

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

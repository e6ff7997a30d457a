# make run   - installs what is missing, builds the optimised program (build-opt/), lays out an installation and starts it
# make run-server - the same on PostgreSQL, with a cluster and an installation of its own
# make test  - same set-up, a throwaway PostgreSQL cluster, every test on both engines, on the program make run starts
# make test-asan - every test on both engines built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
# make bench - builds the benchmarks in Release (build-release/), runs each and checks every figure against its aim
BUILD ?= build-opt
ASAN ?= build-asan
RELEASE ?= build-release
INSTALL_DIR ?= $(CURDIR)/installazione
JOBS ?= $(shell nproc)

.PHONY: setup configure build layout run run-server test build-asan test-asan bench clean

setup:
	@tools/setup.sh

# Optimised with debug information: the program a studio runs, whose crash still
# gives a readable stack.
configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

layout: build
	@tools/layout.sh $(BUILD) $(INSTALL_DIR)

run: layout
	QUORLEN_REGISTRY=$(INSTALL_DIR)/registro.ini $(BUILD)/src/app/quorlen

run-server: build
	@tools/run-server.sh $(BUILD) $(CURDIR)/installazione-server

test: layout
	@tools/run-tests.sh $(BUILD)

# Debug's assertions, at -O1 for speed, with the sanitizers' checks on every access.
build-asan: setup
	@[ -f $(ASAN)/build.ninja ] || cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORLEN_SANITIZERS=ON
	@cmake --build $(ASAN) -j $(JOBS)

test-asan: build-asan
	@tools/run-tests.sh $(ASAN)

bench: setup
	@[ -f $(RELEASE)/build.ninja ] || cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	@cmake --build $(RELEASE) -j $(JOBS) --target benchmarks
	@tools/bench.sh $(RELEASE)

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE) $(INSTALL_DIR) $(CURDIR)/installazione-server

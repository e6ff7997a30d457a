# make run   - installs what is missing, builds, lays out an installation and starts the program
# make run-server - the same on PostgreSQL, with a cluster and an installation of its own
# make test  - same set-up, a throwaway PostgreSQL cluster, every test on both engines
# make bench - builds the benchmarks in Release (build-release/), runs each and checks every figure against its aim
BUILD ?= build
RELEASE ?= build-release
INSTALL_DIR ?= $(CURDIR)/installazione
JOBS ?= $(shell nproc)

.PHONY: setup configure build layout run run-server test bench clean

setup:
	@tools/setup.sh

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug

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

bench: setup
	@[ -f $(RELEASE)/build.ninja ] || cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	@cmake --build $(RELEASE) -j $(JOBS) --target benchmarks
	@tools/bench.sh $(RELEASE)

clean:
	rm -rf $(BUILD) $(INSTALL_DIR) $(CURDIR)/installazione-server

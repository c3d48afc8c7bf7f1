# Quick start:  make run   builds yomidex and starts it on the sample dictionary
#               make test  builds yomidex and runs every test
BUILD ?= build
RUN_BUILD ?= build-run
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 15

.PHONY: all deps build run test unit-tests sanitizer-tests fuzz-tests clean

all: build

deps:
	@tools/install-deps build

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DYOMIDEX_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# Just the program, without the tests and their dependencies, started on a
# copy of the sample dictionary in its build folder (its compiled index file
# goes into the user's cache, as for any dictionary), with the options in
# ARGS: make run ARGS='--show-word --loose'.
run:
	@tools/install-deps run
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=Release -DYOMIDEX_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS) --target yomidex
	mkdir -p $(RUN_BUILD)/sample
	cp sample/sample-dictionary.txt sample/Yomidexconfig.dat $(RUN_BUILD)/sample/
	cd $(RUN_BUILD)/sample && ../src/yomidex $(ARGS)

# Every test: the suite on the release build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each
# fuzz target.
test: unit-tests sanitizer-tests fuzz-tests

unit-tests: build
	@tools/install-deps real-dictionary || echo "The edict package is missing: the real-dictionary test will be skipped."
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitizer-tests: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOMIDEX_SANITIZE=ON -DYOMIDEX_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz-tests:
	tools/run-fuzzers $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(SANITIZE_BUILD) build-fuzz

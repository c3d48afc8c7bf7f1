# Quick start:  make run   builds yomidex and starts it on the sample dictionary
#               make test  builds yomidex and runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test clean

all: build

deps:
	@tools/install-deps build

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DYOMIDEX_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd sample && ../$(BUILD)/src/yomidex

test: build
	@tools/install-deps real-dictionary || echo "The edict package is missing: the real-dictionary test will be skipped."
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

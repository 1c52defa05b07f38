# Every target installs what is missing first, so a fresh Debian 12 machine needs only `make run` or `make test`.
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: deps build test run bench clean

deps:
	@bash scripts/deps.sh

build: deps
	@cmake -S core -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@bash scripts/test.sh

run: build
	@./$(BUILD_DIR)/kestrova

bench: build
	@cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	@bash scripts/bench.sh

clean:
	rm -rf $(BUILD_DIR)

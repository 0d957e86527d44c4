# The README's commands. Each installs what is missing, builds, then plays, tests or packages.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PACKAGE_BUILD ?= build-package

.PHONY: play test package web web-test

play:
	@tools/install-deps.sh
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target brindlewick
	./$(BUILD)/brindlewick $(ARGS)

test:
	@tools/install-deps.sh
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The Debian package of a Release build (no tests, no benchmarks), left in $(PACKAGE_BUILD)/.
package:
	@tools/install-deps.sh
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_BENCH=OFF >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j$(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The browser build (docs/web.md): Debian's emscripten and the libraries built from Debian's
# sources on first use, then the game as $(WEB_BUILD)/game.js, game.wasm and game.data.
WEB_BUILD ?= build-web

web:
	@tools/install-web-deps.sh $(WEB_BUILD)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DBW_WEB=ON $(CMAKE_FLAGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j$(JOBS) --target brindlewick

# The page played in headless Chromium (tools/web-test/): a round with the bot, then a reload
# that must keep the consent and the campaign. Figures and the screenshot in $(WEB_BUILD)/web-test/.
web-test: web
	@tools/web-test/run.sh $(WEB_BUILD)

# The emulated board and the tests, which run on the host.

HOST_DIR := $(BUILD)/obj-host
SCRATCH := $(BUILD)/test-scratch

HOST_FLAGS := $(CXX_DIALECT) $(WARNINGS) $(LZMA_FLAGS)
SANITIZERS := -g -fsanitize=address,undefined -fno-sanitize-recover=all
GTEST_LIBS := -lgtest_main -lgtest -pthread

host_objects = $(1:%=$(HOST_DIR)/%.o)

BOARD_OBJECTS := $(call host_objects,tests/board/board.cpp tests/board/boot_image.cpp)
RIG_OBJECTS := $(call host_objects,$(wildcard tests/rig/*.cpp))
HOST_TEST_OBJECTS := $(call host_objects,$(wildcard tests/host/*.cpp) $(PORTABLE_SOURCES) LzmaDec.c)
IMAGE_TEST_OBJECTS := $(call host_objects,$(wildcard tests/image/*.cpp))

SUITES := host image linux

.PHONY: run test $(SUITES:%=test-%)

# A foreign kernel would find none of its hardware on this board.
run: $(HOST_DIR)/run-board image
	$(call step,RUN,$(BUILD)/loader.elf) $< \
	    $(if $(USE_DEMO_KERNEL),--follow-kernel) $(BUILD)/loader.elf

test: test-host test-image

# These call make themselves, with a BUILD of their own: the user's image stays as it is.
test-image test-linux: | need-cross-tools need-lzma-sdk

$(SUITES:%=test-%): test-%: $(HOST_DIR)/%-tests | need-encoder
	@rm -rf $(SCRATCH)/$* && mkdir -p $(SCRATCH)/$*
	$(call step,TEST,$<) SCRATCH=$(SCRATCH)/$* $< --gtest_brief=1

$(HOST_DIR)/run-board: $(call host_objects,tests/board/run_board.cpp) $(BOARD_OBJECTS)
$(HOST_DIR)/run-board: LIBS := -lunicorn
$(HOST_DIR)/host-tests: $(HOST_TEST_OBJECTS) $(RIG_OBJECTS)
$(HOST_DIR)/host-tests: LIBS := $(SANITIZERS) $(GTEST_LIBS)
$(HOST_DIR)/image-tests: $(IMAGE_TEST_OBJECTS) $(RIG_OBJECTS) $(BOARD_OBJECTS)
$(HOST_DIR)/image-tests: LIBS := -lunicorn $(GTEST_LIBS)

$(HOST_DIR)/run-board $(SUITES:%=$(HOST_DIR)/%-tests):
	$(call step,HOSTLD,$@) $(HOSTCXX) $^ $(LIBS) -o $@

# The board's hook runs before every emulated instruction.
$(BOARD_OBJECTS): private OBJECT_FLAGS := -O2
$(BOARD_OBJECTS): | need-unicorn
$(HOST_TEST_OBJECTS): private OBJECT_FLAGS := $(SANITIZERS)
$(HOST_TEST_OBJECTS) $(IMAGE_TEST_OBJECTS): | need-gtest need-lzma-sdk

$(HOST_DIR)/flags: FLAGS := $(HOSTCXX) $(HOST_FLAGS) $(SANITIZERS) $(TRACK_HEADERS)
$(HOST_DIR)/flags: | need-host-compiler

$(HOST_DIR)/%.cpp.o: %.cpp $(HOST_DIR)/flags
	@mkdir -p $(@D)
	$(call step,HOSTCXX,$<) $(HOSTCXX) $(HOST_FLAGS) $(OBJECT_FLAGS) $(TRACK_HEADERS) -c $< -o $@

$(HOST_DIR)/LzmaDec.c.o: $(LZMA_DECODER) $(HOST_DIR)/flags
	$(call step,HOSTCC,$<) $(HOSTCXX) -x c $(WARNINGS) $(LZMA_FLAGS) $(OBJECT_FLAGS) \
	    $(TRACK_HEADERS) -c $< -o $@

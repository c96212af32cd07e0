# The Veltran kernel loader. `make help` lists the goals.

BUILD ?= build
export CROSS_COMPILE ?= mips-linux-gnu-
HOSTCXX ?= g++

# BUILD becomes part of make's own rules, which have no way to quote a name.
SPECIALS := ' " ` \ ; : & | < > ( ) * ? [ % = $$ \#
SPECIALS_IN_BUILD := $(strip $(foreach c,$(SPECIALS),$(findstring $c,$(BUILD))))
ifneq ($(words $(BUILD) $(SPECIALS_IN_BUILD)),1)
$(error BUILD is '$(BUILD)'; name one folder, without blanks, quotes or shell characters)
endif

MAKEFLAGS += --no-builtin-rules --no-print-directory
.DELETE_ON_ERROR:
.DEFAULT_GOAL := image

ifneq ($(filter clean,$(MAKECMDGOALS)),)
.NOTPARALLEL:
endif

# `$(call step,VERB,FILE) command` prints one short line, or with V=1 the command.
Q := $(if $(filter 1,$(V)),,@)
step = $(if $Q,@printf '  %-7s %s\n' $1 $2;)

WARNINGS := -Wall -Wextra -Werror
CXX_DIALECT := -std=c++20 -I. -Wconversion -Wshadow

# Not -MMD: it leaves out -isystem headers, and the decoder's state is laid out in one of them.
TRACK_HEADERS := -MD -MP

# Compiled unchanged for the board and for the host tests.
CONSOLE_SOURCES := console/console_printf.cpp console/console_write.cpp console/format_number.cpp
PORTABLE_SOURCES := boot/decode_kernel.cpp boot/kernel_caches.cpp boot/state_area.cpp \
    boot/stream.cpp $(CONSOLE_SOURCES)

# The LZMA SDK's decoder is compiled where its package puts it, with 32-bit table cells.
LZMA_SDK := /usr/include/lzma
LZMA_DECODER := $(LZMA_SDK)/LzmaDec.c
LZMA_FLAGS := -isystem $(LZMA_SDK) -D_LZMA_PROB32

include mk/setup.mk
include mk/target.mk
include image/image.mk
include tests/tests.mk
include tests/linux/linux.mk
include mk/lint.mk

.PHONY: help clean FORCE

define HELP
make setup        install the Debian packages that are missing
make image        build $(BUILD)/loader.elf and $(BUILD)/loader.bin (the default goal)
make run          build the image and boot it on the emulated board
make test         run the quick tests; test-host and test-image are its two halves
make setup-linux  also install the large packages that test-linux needs
make test-linux   build a small Linux and boot it through the loader in QEMU
make lint         check the format and run clang-tidy
make format       format the sources
make clean        remove what was built

KERNEL=<file>           the raw kernel to compress into the image, or
STREAM=<file>           a ready LZMA stream to embed; with neither, a demo kernel
BUILD=<dir>             where all output goes (now $(BUILD))
CROSS_COMPILE=<prefix>  the MIPS toolchain (now $(CROSS_COMPILE))
V=1                     show the commands
endef

help:
	@:$(info $(HELP))

# Only what the build made: BUILD may be a folder that holds other things too.
clean:
	$(Q)rm -rf $(BUILD)/loader.elf $(BUILD)/loader.bin $(TARGET_DIR) $(HOST_DIR) $(SCRATCH) \
	    $(LINUX_DIR)
	$(Q)rmdir $(BUILD) 2>/dev/null || true

# A file that changes when a rule's $(FLAGS) do, so that another toolchain or flag rebuilds.
$(TARGET_DIR)/flags $(HOST_DIR)/flags: FORCE
	@mkdir -p $(@D); echo '$(FLAGS)' | cmp -s - $@ || echo '$(FLAGS)' > $@

-include $(wildcard $(foreach depth,* */* */*/*,$(TARGET_DIR)/$(depth).d $(HOST_DIR)/$(depth).d))

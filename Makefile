# The Veltran kernel loader. `make help` lists the goals.

BUILD ?= build
CROSS_COMPILE ?= mips-linux-gnu-
HOSTCXX ?= g++

# BUILD becomes part of make's own rules, which have no way to quote a name.
BUILD_SPECIALS := ' " ` \ ; : & | < > ( ) * ? [ % = $$ \#
ifneq ($(words $(BUILD))$(strip $(foreach c,$(BUILD_SPECIALS),$(findstring $c,$(value BUILD)))),1)
$(error BUILD is '$(value BUILD)'; name one folder, without blanks, quotes or shell characters)
endif

MAKEFLAGS += --no-builtin-rules --no-print-directory
.DELETE_ON_ERROR:
.DEFAULT_GOAL := help

ifneq ($(filter clean,$(MAKECMDGOALS)),)
.NOTPARALLEL:
endif

# `$(call step,VERB,FILE) command` prints one short line, or with V=1 the command.
Q := $(if $(filter 1,$(V)),,@)
step = $(if $Q,@printf '  %-7s %s\n' $1 $2;)

WARNINGS := -Wall -Wextra -Werror
CXX_DIALECT := -std=c++20 -I. -Wconversion -Wshadow

# Compiled unchanged for the board and for the host tests.
PORTABLE_SOURCES := $(wildcard console/*.cpp)

include mk/setup.mk
include mk/target.mk
include tests/tests.mk
include mk/lint.mk

.PHONY: help clean FORCE

define HELP
make setup       install the Debian packages that are missing
make test        run the tests
make lint        check the format and run clang-tidy
make format      format the sources
make clean       remove what was built

BUILD=<dir>             where all output goes (now $(BUILD))
CROSS_COMPILE=<prefix>  the MIPS toolchain (now $(CROSS_COMPILE))
V=1                     show the commands
endef

help:
	@:$(info $(HELP))

# Only what the build made: BUILD may be a folder that holds other things too.
clean:
	$(Q)rm -rf $(TARGET_DIR) $(HOST_DIR)
	$(Q)[ ! -d $(BUILD) ] || rmdir --ignore-fail-on-non-empty $(abspath $(BUILD))

# A file that changes when a rule's $(FLAGS) do, so that another toolchain or flag rebuilds.
$(BUILD)/%/flags: FORCE
	@mkdir -p $(@D); echo '$(FLAGS)' | cmp -s - $@ || echo '$(FLAGS)' > $@

# Installing the packages, and noticing when one is missing.

PACKAGES := g++ g++-mips-linux-gnu lzma-dev lzma-alone libunicorn-dev libgtest-dev \
    clang-format clang-tidy

.PHONY: setup
setup:
	$(Q)mk/install-packages.sh $(PACKAGES)

# A rule names what it needs as an order-only prerequisite, need-<something>. These checks wait for
# a set-up goal on the same command line, which is what lets `make -j setup test` work.
SETUP_GOALS := $(filter setup setup-linux,$(MAKECMDGOALS))
missing = $(error $1 is missing; run 'make $(or $2,setup)')
need_programs = @:$(foreach p,$1,$(if $(shell command -v $p),,$(call missing,$p,$2)))
need_files = @:$(foreach f,$1,$(if $(shell test -e $f && echo found),,$(call missing,$f,$2)))

NEEDS := $(addprefix need-,cross-tools lzma-sdk encoder host-compiler unicorn gtest clang-format \
    clang-tidy)
.PHONY: $(NEEDS)
$(NEEDS): $(SETUP_GOALS)

need-cross-tools:   ; $(call need_programs,$(TARGET_TOOLS))
need-lzma-sdk:      ; $(call need_files,$(LZMA_DECODER))
need-encoder:       ; $(call need_programs,lzma_alone)
need-host-compiler: ; $(call need_programs,$(HOSTCXX))
need-unicorn:       ; $(call need_files,/usr/include/unicorn/unicorn.h)
need-gtest:         ; $(call need_files,/usr/include/gtest/gtest.h)
need-clang-format:  ; $(call need_programs,clang-format)
need-clang-tidy:    ; $(call need_programs,clang-tidy)

# Without a rule, make would give up on this source before set-up has had its turn. A pattern,
# because a .d file may still name the source in an earlier LZMA_SDK that is gone.
%/LzmaDec.c: | need-lzma-sdk ;

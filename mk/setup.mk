# Installing the packages, and noticing when one is missing.

PACKAGES := g++ g++-mips-linux-gnu libgtest-dev clang-format clang-tidy

.PHONY: setup
setup:
	$(Q)mk/install-packages.sh $(PACKAGES)

# A rule names what it needs as an order-only prerequisite, need-<something>. These checks wait for
# a set-up goal on the same command line, which is what lets `make -j setup test` work.
missing = $(error $1 is missing; run 'make $(or $2,setup)')
need_programs = @:$(foreach p,$1,$(if $(shell command -v $p),,$(call missing,$p,$2)))
need_files = @:$(foreach f,$1,$(if $(shell test -e $f && echo found),,$(call missing,$f,$2)))

NEEDS := need-cross-compiler need-host-compiler need-gtest need-clang-format need-clang-tidy
.PHONY: $(NEEDS)
$(NEEDS): $(filter setup,$(MAKECMDGOALS))

need-cross-compiler: ; $(call need_programs,$(TARGET_CXX))
need-host-compiler:  ; $(call need_programs,$(HOSTCXX))
need-gtest:          ; $(call need_files,/usr/include/gtest/gtest.h)
need-clang-format:   ; $(call need_programs,clang-format)
need-clang-tidy:     ; $(call need_programs,clang-tidy)

# Format and static analysis. Each source is analysed as it is compiled: the loader for the board,
# the tests for the host.

SOURCE_DIRS := boot boot/libc console image platform tests/*
FORMATTED := $(wildcard $(SOURCE_DIRS:=/*.cpp) $(SOURCE_DIRS:=/*.h))
TIDY := $(addprefix tidy/,$(filter %.cpp,$(FORMATTED)))
TIDY_HOST := $(filter-out tidy/tests/payload/%,$(filter tidy/tests/%,$(TIDY)))

.PHONY: format lint check-format $(TIDY)

format: | need-clang-format
	$(Q)clang-format -i $(FORMATTED)

lint: check-format $(TIDY)

check-format: | need-clang-format
	$(Q)clang-format --dry-run --Werror $(FORMATTED)

TIDY_FLAGS := --target=mips-unknown-elf -ffreestanding $(TARGET_CXXFLAGS) $(LZMA_FLAGS)
$(TIDY_HOST): TIDY_FLAGS := $(CXX_DIALECT)
$(TIDY_HOST): | need-gtest need-unicorn

# Clang counts aloud the warnings it suppresses in system headers, unless carets are off.
$(TIDY): tidy/%: % | need-clang-tidy need-lzma-sdk
	$(call step,TIDY,$<) clang-tidy --quiet $< -- $(TIDY_FLAGS) -fno-caret-diagnostics

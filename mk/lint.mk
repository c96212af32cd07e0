# Format and static analysis. Each source is analysed as it is compiled: the loader for the board,
# the tests for the host.

FORMATTED := $(wildcard $(foreach dir,console platform tests/*,$(dir)/*.cpp $(dir)/*.h))
TIDY_TARGET := $(addprefix tidy/,$(filter %.cpp,$(TARGET_SOURCES)))
TIDY_HOST := $(addprefix tidy/,$(wildcard tests/host/*.cpp))

.PHONY: format lint check-format $(TIDY_TARGET) $(TIDY_HOST)

format: | need-clang-format
	$(Q)clang-format -i $(FORMATTED)

lint: check-format $(TIDY_TARGET) $(TIDY_HOST)

check-format: | need-clang-format
	$(Q)clang-format --dry-run --Werror $(FORMATTED)

$(TIDY_TARGET): TIDY_FLAGS := --target=mips-unknown-elf -ffreestanding $(TARGET_CXXFLAGS)
$(TIDY_HOST): TIDY_FLAGS := $(CXX_DIALECT)
$(TIDY_HOST): | need-gtest

# Clang counts aloud the warnings it suppresses in system headers, unless carets are off.
$(TIDY_TARGET) $(TIDY_HOST): tidy/%: % | need-clang-tidy
	$(call step,TIDY,$<) clang-tidy --quiet $< -- $(TIDY_FLAGS) -fno-caret-diagnostics

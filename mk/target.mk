# Compiling the loader for the board.

TARGET_DIR := $(BUILD)/obj-mips
TARGET_CXX := $(CROSS_COMPILE)g++

# Plain MIPS32r2 runs on every SoC of the line, and none of them has an FPU.
TARGET_ARCH_FLAGS := -march=mips32r2 -mabi=32 -EB -msoft-float
# Absolute addresses only: nothing sets up gp, which goes to the kernel as the monitor left it.
TARGET_ARCH_FLAGS += -mno-abicalls -fno-pic -G0

# No C library: of the system's headers, only the compiler's own.
TARGET_INCLUDES = -nostdinc -isystem $(shell $(TARGET_CXX) -print-file-name=include)

TARGET_FLAGS := $(TARGET_ARCH_FLAGS) $(WARNINGS) -O2 -ffreestanding
# Nothing on the board unwinds the stack or provides a canary.
TARGET_FLAGS += -fno-asynchronous-unwind-tables -fno-stack-protector
TARGET_CXXFLAGS := $(CXX_DIALECT) -fno-exceptions -fno-rtti

TARGET_SOURCES := $(PORTABLE_SOURCES) platform/soc.cpp
TARGET_OBJECTS := $(TARGET_SOURCES:%=$(TARGET_DIR)/%.o)

$(TARGET_DIR)/flags: FLAGS := $(TARGET_CXX) $(TARGET_FLAGS) $(TARGET_CXXFLAGS)

$(TARGET_DIR)/%.cpp.o: %.cpp $(TARGET_DIR)/flags | need-cross-compiler
	@mkdir -p $(@D)
	$(call step,CXX,$<) $(TARGET_CXX) $(TARGET_FLAGS) $(TARGET_CXXFLAGS) $(TARGET_INCLUDES) \
	    -MMD -MP -c $< -o $@

-include $(TARGET_OBJECTS:.o=.d)

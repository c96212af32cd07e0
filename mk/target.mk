# Compiling for the board.

TARGET_DIR := $(BUILD)/obj-mips
TARGET_CC := $(CROSS_COMPILE)gcc
TARGET_CXX := $(CROSS_COMPILE)g++
TARGET_LD := $(CROSS_COMPILE)ld
TARGET_NM := $(CROSS_COMPILE)nm
TARGET_OBJCOPY := $(CROSS_COMPILE)objcopy
TARGET_TOOLS := $(TARGET_CXX) $(TARGET_CC) $(TARGET_LD) $(TARGET_NM) $(TARGET_OBJCOPY)

# Plain MIPS32r2 runs on every SoC of the line, and none of them has an FPU.
TARGET_FLAGS := -march=mips32r2 -mabi=32 -EB -msoft-float -ffreestanding $(WARNINGS)
# Absolute addresses only: nothing sets up gp, which goes to the kernel as the monitor left it.
TARGET_FLAGS += -mno-abicalls -fno-pic -G0
# Nothing on the board unwinds the stack or provides a canary.
TARGET_FLAGS += -fno-asynchronous-unwind-tables -fno-stack-protector
# The link drops the functions that nothing calls.
TARGET_FLAGS += -ffunction-sections
# The read-only data is the messages, each by itself, and no tables.
TARGET_FLAGS += -fno-merge-constants -fno-jump-tables -fno-tree-switch-conversion
TARGET_CXXFLAGS := $(CXX_DIALECT) -fno-exceptions -fno-rtti

# No C library: the compiler's own headers, and the one that stands in for it.
TARGET_INCLUDES = -nostdinc -isystem $(shell $(TARGET_CC) -print-file-name=include) -Iboot/libc

# The loader's own code takes no time to speak of. -flto inlines the platform's one-instruction
# functions, which shortens the deepest call chain and the cache loop.
OPTIMISE := -Os -flto

# The boot's time is the decoder's. On test-linux's kernel these flags take 73.2 instructions a
# byte where plain -O2 takes 79.8, and beside each stands what leaving it out would add. To measure:
#     make run KERNEL=build/test-linux/vmlinux.bin [DECODER_OPTIMISE=-O2]
DECODER_OPTIMISE := -O2
DECODER_OPTIMISE += -fno-schedule-insns                     # 7.2
DECODER_OPTIMISE += -mtune=74kc                             # 0.6; still plain MIPS32r2
DECODER_OPTIMISE += --param=logical-op-non-short-circuit=1  # 0.4
DECODER_OPTIMISE += -fno-tree-ter                           # 0.2
DECODER_OPTIMISE += -frename-registers                      # 0.2

target_objects = $(1:%=$(TARGET_DIR)/%.o)

TARGET_COMPILE = $(TARGET_FLAGS) $(OPTIMISE) $(TARGET_INCLUDES) $(OBJECT_FLAGS) $(TRACK_HEADERS) \
    -c $< -o $@
TARGET_LINK := $(TARGET_LD) -EB --gc-sections --fatal-warnings

# Turns the prerequisites into one object of finished machine code.
TARGET_COMBINE = $(TARGET_CC) $(TARGET_FLAGS) $(OPTIMISE) -r -nostdlib -flinker-output=nolto-rel \
    $^ -o $@

# All of the loader but its payload, so that every image carries the same code.
LOADER_CODE := $(TARGET_DIR)/loader-code.o
$(LOADER_CODE): $(call target_objects,boot/startup.S boot/hand_off.S boot/boot_sequence.cpp \
    $(PORTABLE_SOURCES) platform/soc.cpp boot/libc/memcpy.cpp LzmaDec.c)
	$(call step,LTO,$@) $(TARGET_COMBINE)

$(call target_objects,LzmaDec.c): private OPTIMISE := $(DECODER_OPTIMISE)
$(call target_objects,LzmaDec.c boot/decode_kernel.cpp): private OBJECT_FLAGS := $(LZMA_FLAGS)
$(call target_objects,boot/decode_kernel.cpp): | need-lzma-sdk

$(TARGET_DIR)/flags: FLAGS := $(TARGET_CXX) $(TARGET_FLAGS) $(TARGET_CXXFLAGS) $(LZMA_FLAGS) \
    $(OPTIMISE) $(DECODER_OPTIMISE) $(TRACK_HEADERS)
$(TARGET_DIR)/flags: | need-cross-tools

$(TARGET_DIR)/%.cpp.o: %.cpp $(TARGET_DIR)/flags
	@mkdir -p $(@D)
	$(call step,CXX,$<) $(TARGET_CXX) $(TARGET_CXXFLAGS) $(TARGET_COMPILE)

$(TARGET_DIR)/%.S.o: %.S $(TARGET_DIR)/flags
	@mkdir -p $(@D)
	$(call step,AS,$<) $(TARGET_CC) -I. -Wa,--fatal-warnings $(TARGET_COMPILE)

$(TARGET_DIR)/LzmaDec.c.o: $(LZMA_DECODER) $(TARGET_DIR)/flags
	$(call step,CC,$<) $(TARGET_CC) $(TARGET_COMPILE)

# -undef, because "mips" is a word of the script and a macro of the compiler.
$(TARGET_DIR)/%.lds: %.lds.S $(TARGET_DIR)/flags
	@mkdir -p $(@D)
	$(call step,CPP,$<) $(TARGET_CC) -E -P -undef -nostdinc -I. $(TRACK_HEADERS) -MT $@ -MF $@.d \
	    $< -o $@

# From KERNEL= or STREAM= to $(BUILD)/loader.elf. Everything is made in $(TARGET_DIR) and moved out
# last, so a build that fails leaves the previous image as it was.

# Even an empty one counts: a script's KERNEL=$UNSET must not ship the demo kernel.
PAYLOAD_ON_COMMAND_LINE := $(findstring command line,$(origin KERNEL) $(origin STREAM))

# Taken literally and handed on through the environment alone: any character may be in a path.
override KERNEL := $(value KERNEL)
override STREAM := $(value STREAM)
export KERNEL STREAM

DEMO_KERNEL := $(TARGET_DIR)/print-args.bin
ifeq ($(KERNEL)$(STREAM)$(PAYLOAD_ON_COMMAND_LINE),)
override KERNEL := $(DEMO_KERNEL)
USE_DEMO_KERNEL := yes
endif

CONSTANTS := $(TARGET_DIR)/constants.sh
STREAM_FILE := $(TARGET_DIR)/stream.lzma
STREAM_OBJECT := $(call target_objects,image/embedded_stream.S)
LINKED := $(TARGET_DIR)/linked.elf

.PHONY: image

# A time stamp cannot tell whether the payload is still the same file, so these are always redone.
$(STREAM_FILE) $(STREAM_OBJECT) $(LINKED): FORCE

# ld names the _binary_loader_bin_* symbols after its input's path, hence the cd. The page size puts
# the segment at file offset 0x1000.
image: $(LINKED) $(TARGET_DIR)/image/wrapper.lds $(CONSTANTS)
	$(call step,OBJCOPY,$(BUILD)/loader.bin) $(TARGET_OBJCOPY) -O binary $< $(TARGET_DIR)/loader.bin
	$(call step,WRAP,$(BUILD)/loader.elf) ld=$$(realpath -s "$$(command -v $(TARGET_LD))") && \
	    cd $(TARGET_DIR) && \
	    "$$ld" --fatal-warnings --oformat=elf32-tradbigmips -z max-page-size=0x1000 \
	    -T image/wrapper.lds -b binary loader.bin -o loader.elf
	$(Q)NM=$(TARGET_NM) image/publish.sh $(CONSTANTS) $(TARGET_DIR) $(BUILD)

# The loader at its link address, with symbols: the file to disassemble or give to a debugger.
$(LINKED): $(TARGET_DIR)/image/loader.lds $(LOADER_CODE) $(STREAM_OBJECT)
	$(call step,LD,$@) $(TARGET_LINK) --orphan-handling=error -T $< $(filter %.o,$^) -o $@

$(STREAM_OBJECT): $(STREAM_FILE)
$(STREAM_OBJECT): private OBJECT_FLAGS := -DSTREAM_FILE='"$(STREAM_FILE)"'

$(STREAM_FILE): $(CONSTANTS) $(if $(USE_DEMO_KERNEL),$(DEMO_KERNEL)) | $(if $(KERNEL),need-encoder)
	$(call step,PACK,$@) image/pack.sh $(CONSTANTS) $@

# The headers' macros as shell variables, which the shell's arithmetic can evaluate.
$(CONSTANTS): image/memory_map.h image/stream_format.h platform/mips32.h | need-cross-tools
	@mkdir -p $(@D)
	$(call step,GEN,$@) $(TARGET_CC) -E -dM -undef -nostdinc $(addprefix -include ,$^) - </dev/null | \
	    sed -n "s/^#define \([A-Z][A-Z0-9_]*\) \(.*\)/\1='\2'/p" >$@

$(DEMO_KERNEL:.bin=.o): $(call target_objects,tests/payload/print_args.cpp $(CONSOLE_SOURCES) \
    platform/soc.cpp)
	$(call step,LTO,$@) $(TARGET_COMBINE)

$(DEMO_KERNEL): $(TARGET_DIR)/tests/payload/print_args.lds $(DEMO_KERNEL:.bin=.o)
	$(call step,LD,$@) $(TARGET_LINK) -T $^ -o $(@:.bin=.elf)
	$(Q)$(TARGET_OBJCOPY) -O binary $(@:.bin=.elf) $@

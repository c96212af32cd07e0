# The loader under a real Linux kernel, in QEMU.

LINUX_PACKAGES := linux-source-6.1 xz-utils flex bison bc qemu-system-mips
LINUX_TARBALL := /usr/src/linux-source-6.1.tar.xz
LINUX_DIR := $(BUILD)/test-linux
LINUX_TEST_OBJECTS := $(call host_objects,$(wildcard tests/linux/*.cpp))

.PHONY: setup-linux need-linux need-qemu

setup-linux: setup
	$(Q)mk/install-packages.sh $(LINUX_PACKAGES)

need-linux need-qemu: $(SETUP_GOALS)
need-qemu:
	$(call need_programs,qemu-system-mips,setup-linux)
need-linux:
	$(call need_files,$(LINUX_TARBALL),setup-linux)
	$(call need_programs,xz flex bison bc,setup-linux)

$(LINUX_DIR)/vmlinux.bin: $(addprefix tests/linux/,build-kernel.sh kernel.config init.S) \
    | $(CONSTANTS) need-host-compiler need-linux
	$(call step,LINUX,$@) $< $(CONSTANTS) $(LINUX_TARBALL) $(@D)

test-linux: export LINUX_KERNEL := $(LINUX_DIR)/vmlinux.bin
test-linux: $(LINUX_DIR)/vmlinux.bin | need-qemu

$(HOST_DIR)/linux-tests: $(LINUX_TEST_OBJECTS) $(RIG_OBJECTS) $(BOARD_OBJECTS) \
    $(call host_objects,tests/image/image_builder.cpp)
$(HOST_DIR)/linux-tests: LIBS := -lunicorn $(GTEST_LIBS)
$(LINUX_TEST_OBJECTS): | need-gtest

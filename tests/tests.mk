# The tests, which run on the host.

HOST_DIR := $(BUILD)/obj-host

HOST_FLAGS := $(CXX_DIALECT) $(WARNINGS)
SANITIZERS := -g -fsanitize=address,undefined -fno-sanitize-recover=all
GTEST_LIBS := -lgtest_main -lgtest -pthread

host_objects = $(1:%=$(HOST_DIR)/%.o)

HOST_TEST_OBJECTS := $(call host_objects,$(PORTABLE_SOURCES) $(wildcard tests/host/*.cpp))

.PHONY: test
test: $(HOST_DIR)/host-tests $(TARGET_OBJECTS)
	$(call step,TEST,$<) $< --gtest_brief=1

$(HOST_DIR)/flags: FLAGS := $(HOSTCXX) $(HOST_FLAGS) $(SANITIZERS)

$(HOST_DIR)/%.cpp.o: %.cpp $(HOST_DIR)/flags | need-host-compiler need-gtest
	@mkdir -p $(@D)
	$(call step,HOSTCXX,$<) $(HOSTCXX) $(HOST_FLAGS) $(SANITIZERS) -MMD -MP -c $< -o $@

$(HOST_DIR)/host-tests: $(HOST_TEST_OBJECTS)
	$(call step,HOSTLD,$@) $(HOSTCXX) $(SANITIZERS) $^ $(GTEST_LIBS) -o $@

-include $(HOST_TEST_OBJECTS:.o=.d)

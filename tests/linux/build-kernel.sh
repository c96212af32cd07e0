#!/bin/bash
# Usage: CROSS_COMPILE=<prefix> build-kernel.sh CONSTANTS SOURCE_TARBALL FOLDER
# Builds the test's Linux, with init.S as its first process, into FOLDER/vmlinux and vmlinux.bin.
set -euo pipefail

# shellcheck source=/dev/null
source "$1"
address=$(printf '0xffffffff%08x' $((KERNEL_ADDRESS)))
here=$(dirname "$0")
tarball=$2
mkdir -p "$3"
folder=$(realpath "$3")
log=$folder/build.log

# The tree takes 1.5 GB, and the kernel's build cannot stand a blank in its path.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
tar -xf "$tarball" -C "$tree" --strip-components=1

"${CROSS_COMPILE}gcc" -nostdlib -static -mno-abicalls -fno-pic -s "$here/init.S" \
    -o "$tree/first-process"
cp "$here/kernel.config" "$tree"
cat >"$tree/initramfs.list" <<END
dir /dev 0755 0 0
nod /dev/console 0600 0 0 c 5 1
file /init first-process 0755 0 0
END

# The same bytes each time but for two build IDs, so that speeds measured on it can be compared.
export KBUILD_BUILD_TIMESTAMP=2000-01-01 KBUILD_BUILD_USER=test KBUILD_BUILD_HOST=veltran TZ=UTC
touch -d "$KBUILD_BUILD_TIMESTAMP" "$tree/first-process"

unset MAKEFLAGS MAKELEVEL
kbuild=(make -C "$tree" -j"$(nproc)" ARCH=mips "load-y=$address")
if ! { "${kbuild[@]}" KCONFIG_ALLCONFIG=kernel.config allnoconfig &&
    "${kbuild[@]}" vmlinux; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "error: the kernel's build failed; $log has all of its output" >&2
    exit 1
fi

cp "$tree/vmlinux" "$folder"
"${CROSS_COMPILE}objcopy" -O binary "$folder/vmlinux" "$folder/vmlinux.bin"

#!/bin/bash
# Usage: publish.sh CONSTANTS FROM TO, with KERNEL or STREAM as for pack.sh, and NM
# Moves a finished image from the folder FROM to where the user looks for it, unless it is too long
# to boot, and says what it needs.
set -euo pipefail

# shellcheck source=/dev/null
source "$1"
from=$2
to=$3
payload=${KERNEL:-$STREAM}

image_size=$(wc -c <"$from/loader.bin")
if ((image_size > MAX_IMAGE_SIZE)); then
    # linked.elf too: beside the previous image it would give a debugger wrong addresses.
    rm "$from/loader.bin" "$from/loader.elf" "$from/linked.elf"
    echo "error: $payload makes an image of $image_size bytes; above $((MAX_IMAGE_SIZE)) it would" \
        "overwrite itself as it moves, so make the stream shorter" >&2
    exit 1
fi

# The decoder's table, of 32-bit cells, is the last thing in RAM.
workspace=0x$("$NM" "$from/linked.elf" | awk '$3 == "probability_workspace" { print $1 }')
properties=$(od -A n -N 1 -t u1 "$from/stream.lzma")
lc=$((properties % LC_VALUES))
lp=$((properties / LC_VALUES % LP_VALUES))
ram_size=$((((workspace - KSEG0) & 0xffffffff) + 4 * (1846 + (768 << (lc + lp)))))

mv "$from/loader.bin" "$from/loader.elf" "$to"

printf 'Payload: %s\n' "$payload"
printf 'Image:   %s (%d bytes), bare: %s (%d bytes)\n' \
    "$to/loader.elf" "$(wc -c <"$to/loader.elf")" "$to/loader.bin" "$image_size"
printf 'RAM:     the board needs %d MiB, up to physical 0x%08x\n' \
    $(((ram_size + 0xfffff) >> 20)) "$ram_size"

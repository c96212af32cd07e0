#!/bin/bash
# Usage: KERNEL=<raw kernel> pack.sh CONSTANTS OUTPUT
#        STREAM=<file.lzma>  pack.sh CONSTANTS OUTPUT
# Turns the user's file into the stream to embed, or refuses it. The file's name arrives in the
# environment, so that no shell or make ever parses it.
set -euo pipefail

# shellcheck source=/dev/null
source "$1"
output=$2

refuse() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Sets `length`.
measure() {
    local file=$1 remedy="set $2= to $3"
    [[ -e $file ]] || refuse "$file does not exist; $remedy"
    [[ -f $file && -r $file ]] || refuse "$file is not a readable file; $remedy"
    length=$(wc -c <"$file")
    ((length > 0)) || refuse "$file is empty (0 bytes); $remedy"
}

# An unsigned field of STREAM's header, in decimal.
header_field() {
    local offset=$1 width=$2
    od -A n --endian=little -j "$offset" -N "$width" -t "u$width" <"$STREAM" | tr -d ' '
}

pack_kernel() {
    local log
    measure "$KERNEL" KERNEL "a raw kernel"

    # The magic is no MIPS32 instruction. Ahead of the size, which debug sections may inflate.
    [[ $(od -A n -N 4 -t x1 <"$KERNEL") != " 7f 45 4c 46" ]] ||
        refuse "$KERNEL is an ELF file; set KERNEL= to the raw kernel that this makes:" \
            "$(printf '%q -O binary %q %q' "${CROSS_COMPILE-}objcopy" "$KERNEL" "$KERNEL.bin")"
    ((length <= MAX_KERNEL_SIZE)) || refuse "$KERNEL is $length bytes; $room"

    # lp 2 suits code made of 4-byte instructions. Unlike -si, /dev/stdin lets the encoder record
    # the size.
    log=$(lzma_alone e /dev/stdin -so -lc1 -lp2 -pb2 -d23 <"$KERNEL" 2>&1 >"$output.new") ||
        refuse "lzma_alone failed on $KERNEL: $log"
}

copy_stream() {
    local properties size remedy="give the raw kernel as KERNEL= instead"
    measure "$STREAM" STREAM "an LZMA stream"
    ((length >= STREAM_HEADER_SIZE)) ||
        refuse "$STREAM is $length bytes, less than an LZMA header's $STREAM_HEADER_SIZE; $remedy"

    properties=$(header_field 0 1)
    ((properties < PROPERTIES_VALUES)) ||
        refuse "$STREAM has the properties byte $properties, where an LZMA stream has one below" \
            "$((PROPERTIES_VALUES)); $remedy"

    # The shell's numbers are signed: all ones is -1, and other huge sizes are negative too.
    size=$(header_field "$UNPACKED_SIZE_OFFSET" 8)
    ((size != -1)) ||
        refuse "$STREAM records no unpacked size (the field is all ones, as" \
            "'xz --format=lzma' always writes it); $remedy"
    ((size != 0)) || refuse "$STREAM unpacks to 0 bytes; $remedy"
    ((size > 0 && size <= MAX_KERNEL_SIZE)) ||
        refuse "$STREAM unpacks to $size bytes; $room; or it may be no LZMA stream, so $remedy"

    cat <"$STREAM" >"$output.new"
}

room="at most $((MAX_KERNEL_SIZE)) fit below the loader, so make the kernel smaller"

if [[ -n ${KERNEL-} && -n ${STREAM-} ]]; then
    refuse "both KERNEL=$KERNEL and STREAM=$STREAM are set; give only one"
elif [[ -n ${KERNEL-} ]]; then
    pack_kernel
elif [[ -n ${STREAM-} ]]; then
    copy_stream
else
    refuse "KERNEL= or STREAM= is empty; name a file, or leave both out for the demo kernel"
fi

# Replaced only now, because the input may be the previous OUTPUT.
mv "$output.new" "$output"

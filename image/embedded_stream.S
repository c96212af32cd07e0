// The packed kernel, byte for byte. The build defines STREAM_FILE.
        .section .stream, "a"
        .incbin STREAM_FILE

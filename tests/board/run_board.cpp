// `make run`: boots an image on the emulated board and shows its console. The status is 0 only if
// the kernel was entered.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>

#include "tests/board/board.h"

namespace {

// Carriage returns are dropped for the terminal, and the flush puts this text ahead of what is
// then written to stderr.
void show_console(const Board& board) {
    std::string text = board.console();
    std::erase(text, '\r');
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

int report_failure(const Board& board, Stop stop) {
    const char* what = stop == Stop::halted ? "halted" : stop == Stop::hung ? "hung" : "crashed";
    std::fprintf(stderr, "board: %s at %08x%s%s\n", what, board.pc(),
                 stop == Stop::crashed ? ": " : "", board.crash_reason().c_str());
    return 1;
}

int run(const std::string& path, bool follow_kernel) {
    Board board(read_boot_image(path));
    // Even an orderly halt counts as a failure here, because the kernel was not entered.
    if (const Stop stop = board.run_to(KERNEL_ENTRY); stop != Stop::arrived) {
        show_console(board);
        return report_failure(board, stop);
    }
    // Both figures are taken before the kernel may run on, since its own instructions would add to
    // the count.
    const uint64_t instructions = board.instructions();
    const uint32_t size = board.unpacked_size();

    // Without the option, reaching the entry is success already, so the outcome is set to the one
    // value that passes the check below.
    const Stop stop = follow_kernel ? board.run_to_halt() : Stop::halted;
    show_console(board);
    if (stop != Stop::halted) {
        return report_failure(board, stop);
    }
    std::printf("board: kernel entered after %" PRIu64
                " instructions, %.2f for each of its %u bytes\n",
                instructions, static_cast<double>(instructions) / size, size);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The option counts only as the first of two arguments. The image path is last in both forms,
    // hence argv[argc - 1] below.
    const bool follow_kernel = argc == 3 && std::string_view(argv[1]) == "--follow-kernel";
    if (argc != 2 && !follow_kernel) {
        std::fprintf(stderr, "usage: %s [--follow-kernel] loader.elf\n", argv[0]);
        return 2;
    }
    try {
        return run(argv[argc - 1], follow_kernel);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 2;
    }
}

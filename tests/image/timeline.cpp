/*
 * Condenses a board's recorded events into short lines of text. A view of the events shrinks from
 * the front as each step is taken: a run of cache lines is tried first, then a run of characters,
 * then a single event. The loop ends when the view is empty or the limit is reached.
 */
#include "tests/image/timeline.h"

#include <span>

#include "tests/rig/hex.h"

namespace {

using Events = std::span<const Event>;

// A broken cache pass is a step for every operation; the first few say it all.
constexpr size_t MOST_STEPS = 40;

// Takes the two events off the view only if both match this line in this order; otherwise the view
// stays as it was.
bool take_line(Events& events, uint32_t line) {
    const auto is = [line](const Event& event, uint32_t operation) {
        return event.kind == Event::Kind::cache && event.which == operation && event.value == line;
    };
    constexpr uint32_t HIT_WRITEBACK_INV_D = 0x15;
    constexpr uint32_t HIT_INVALIDATE_I = 0x10;
    if (events.size() < 2 || !is(events[0], HIT_WRITEBACK_INV_D) ||
        !is(events[1], HIT_INVALIDATE_I)) {
        return false;
    }
    events = events.subspan(2);
    return true;
}

std::string take_step(Events& events) {
    const Event first = events.front();
    if (uint32_t last = first.value; take_line(events, last)) {
        while (take_line(events, last + 32)) {
            last += 32;
        }
        return "lines " + hex(first.value) + ".." + hex(last);
    }

    std::string text;
    for (; !events.empty() && events.front().kind == Event::Kind::character;
         events = events.subspan(1)) {
        text += static_cast<char>(events.front().value);
    }
    if (!text.empty()) {
        return text;
    }

    // Neither kind of run has matched, so exactly one event goes. Each call thus shortens the
    // view, and the loop in timeline() comes to an end.
    events = events.subspan(1);
    switch (first.kind) {
    case Event::Kind::mtc0:
        return "mtc0 $" + std::to_string(first.which) + " " + hex(first.value);
    case Event::Kind::cache:
        return "cache " + hex(first.which) + " " + hex(first.value);
    case Event::Kind::ehb:
        return "ehb";
    case Event::Kind::sync:
        return "sync";
    default:
        return "jr.hb";
    }
}

}  // namespace

Timeline timeline(const Board& board) {
    Timeline steps;
    for (Events events = board.events(); !events.empty() && steps.size() < MOST_STEPS;) {
        steps.push_back(take_step(events));
    }
    return steps;
}

Timeline operator+(Timeline left, const Timeline& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

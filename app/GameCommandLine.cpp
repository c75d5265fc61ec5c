/*
 * Turns the program's arguments into one GameCommandLine. A table pairs each flag with a handler
 * that writes into a local result, and the engine's reader runs the arguments against that table.
 * A handler returns an empty string when it has taken the value and a message when it refuses it;
 * what the reader returns ends up in the error field. Nothing here prints or exits, so the caller
 * has to look at help and error before using the other fields.
 */
#include "app/GameCommandLine.h"

#include <charconv>

#include "engine/core/CommandLine.h"

namespace app {
namespace {

// A whole decimal number in [min, max].
bool ReadNumber(const std::string& text, long min, long max, long& out) {
    long n = 0;
    // Checking `end` refuses trailing text: "12x" parses as 12 but stops before the x. Empty text
    // and numbers too large for long come back in `ec`, and `out` is written only on success.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < min || n > max) return false;
    out = n;
    return true;
}

}  // namespace

std::string GameUsage() {
    return "usage: lumaro [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--backend URL] [--picture-budget MB]\n"
           "  --headless           run without a window (off-screen software rendering)\n"
           "  --frames N           run N frames of 1/60 s, then exit 0\n"
           "  --screenshot FILE    write the last frame as a PNG (with --frames)\n"
           "  --data-dir DIR       folder for settings and the local back end (default: the user's data folder)\n"
           "  --backend URL        use a stand-alone back end (http://HOST:PORT) instead of the built-in one\n"
           "  --picture-budget MB  memory for decoded photos (default 96)\n"
           "Every flag with a value takes it as --name VALUE or --name=VALUE.\n";
}

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args) {
    GameCommandLine line;
    using Kind = engine::Flag::Kind;
    auto help = [&](const std::string&) -> std::string {
        line.help = true;
        return {};
    };
    // One row per flag, in the order GameUsage lists them, then the back end's own.
    std::vector<engine::Flag> flags = {
        {"--headless", Kind::Switch, [&](const std::string&) -> std::string {
             line.headless = true;
             return {};
         }},
        {"--frames", Kind::Value, [&](const std::string& value) -> std::string {
             long n = 0;
             // Zero is refused, so a frames value of 0 can only mean the flag was not given. The
             // upper bound also fits an int, which keeps the cast below lossless.
             if (!ReadNumber(value, 1, 100000000, n)) return "--frames wants a positive number, not \"" + value + "\"";
             line.frames = static_cast<int>(n);
             return {};
         }},
        {"--screenshot", Kind::Value, [&](const std::string& value) -> std::string {
             if (value.empty()) return "--screenshot needs a file name";
             line.screenshot = value;
             return {};
         }},
        {"--picture-budget", Kind::Value, [&](const std::string& value) -> std::string {
             long n = 0;
             if (!ReadNumber(value, 8, 4096, n)) return "--picture-budget wants megabytes from 8 to 4096, not \"" + value + "\"";
             line.pictureBudgetMb = static_cast<int>(n);
             return {};
         }},
        {"--help", Kind::Switch, help},
        {"-h", Kind::Switch, help},
    };
    // These rows fill line.backend, while the handlers above hold `line` by reference, so the
    // table must be used up before this function returns.
    for (auto& row : engine::backend::BackendFlags(line.backend)) flags.push_back(std::move(row));
    line.error = engine::ReadFlags(args, flags);
    return line;
}

}  // namespace app

/*
 * Walks the arguments once, matches each against the flag table and hands its value to the row's
 * callback, stopping at the first problem. Rows taken before that problem have already had their
 * effect.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>
#include <optional>

namespace engine {

std::string ReadFlags(const std::vector<std::string>& args, const std::vector<Flag>& table, UnknownFlags unknown) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--name=value" splits at its first '='; anything else is a name alone.
        std::string name = arg;
        // Kept optional so that "--name=" (an empty value) differs from "--name" (none given yet).
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto row = std::find_if(table.begin(), table.end(), [&](const Flag& f) { return f.name == name; });
        if (row == table.end()) {
            // Only this argument is passed over; a separate value after it is looked up next as a
            // name.
            if (unknown == UnknownFlags::Skip) continue;
            return "unknown option " + arg;
        }
        if (row->kind == Flag::Kind::Switch) {
            if (value) return name + " takes no value";
            value = std::string();
        } else if (!value) {
            if (i + 1 >= args.size()) return name + " needs a value";
            // Takes the next argument whatever it looks like, even one starting with "--".
            value = args[++i];
        }
        if (std::string problem = row->take(*value); !problem.empty()) return problem;
    }
    return {};
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
    return out;
}

}  // namespace engine

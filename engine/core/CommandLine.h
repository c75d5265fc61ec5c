#pragma once
// The command-line reader both programs use: each lists its flags in a table of rows, one row
// per flag, and the reader takes "--name VALUE" and "--name=VALUE" alike.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One row of a program's flag table.
struct Flag {
    enum class Kind { Value, Switch };
    std::string name;          // "--port"
    Kind kind = Kind::Value;   // a switch stands alone; a value flag takes the next argument or "=VALUE"
    // Takes the flag's value ("" for a switch); returns what is wrong with it, empty when taken.
    std::function<std::string(const std::string& value)> take;
};

// What an argument that no row names does: stop the reading with "unknown option", or be
// passed over (for a reader that picks its own flags out of another program's line).
enum class UnknownFlags { Refuse, Skip };

// Reads the arguments (the program's name left out) in order by the table. Returns the first
// problem ("unknown option --x", "--port needs a value", "--help takes no value", or what a
// row's `take` said), empty when every argument was taken.
std::string ReadFlags(const std::vector<std::string>& args, const std::vector<Flag>& table,
                      UnknownFlags unknown = UnknownFlags::Refuse);

// argv[1..argc) as texts.
std::vector<std::string> Arguments(int argc, const char* const* argv);

}  // namespace engine

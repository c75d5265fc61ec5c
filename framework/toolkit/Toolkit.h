#pragma once

namespace Parvell::Util {

// The framework's static utility class; its members are spread over several source files.
class Toolkit {
public:
    Toolkit() = delete;

    // The process-wide key counter: 0 on the first call, one more on each further call.
    static int CreateKey();
};

}  // namespace Parvell::Util

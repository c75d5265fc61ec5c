#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Parvell::Exception {

// The game's own error types; each keeps the error that caused it, when given.
#define PARVELL_DECLARE_EXCEPTION(Name)                                                          \
    class Name : public std::runtime_error {                                                     \
    public:                                                                                      \
        Name() : std::runtime_error(#Name) {}                                                    \
        explicit Name(const std::string& message) : std::runtime_error(message) {}               \
        Name(const std::string& message, std::exception_ptr inner)                               \
            : std::runtime_error(message), _inner(std::move(inner)) {}                           \
        const std::exception_ptr& Inner() const noexcept { return _inner; }                      \
                                                                                                 \
    private:                                                                                     \
        std::exception_ptr _inner;                                                               \
    };

// Declared for callers to catch; nothing throws it yet.
PARVELL_DECLARE_EXCEPTION(DuplicateTaskExecutionException)
// Declared for callers to catch; nothing throws it yet.
PARVELL_DECLARE_EXCEPTION(NotRegisteredElementAccessException)
// Declared for callers to catch; nothing throws it yet.
PARVELL_DECLARE_EXCEPTION(ViolationDataAccessException)

#undef PARVELL_DECLARE_EXCEPTION

}  // namespace Parvell::Exception

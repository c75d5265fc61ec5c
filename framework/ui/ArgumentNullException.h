#pragma once
#include <stdexcept>
#include <string>

namespace Parvell {

// A required argument was missing; ParamName() names it.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Parvell

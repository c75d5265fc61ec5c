/*
 * Demangles a runtime type's name and cuts its leading namespaces, falling back to the raw name
 * when demangling fails.
 */
#include "framework/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Parvell::Util {

std::string DemangledShortName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so std::free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
    // Drop namespaces, but not inside template arguments.
    const auto angle = full.find('<');
    // Searching backwards from the first '<' makes a::B<c::D> give B<c::D>, not D>.
    const auto cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Parvell::Util

#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Inspector annotations: plain markers at run time (the editor side that draws them is not
// part of the game). They stand outside any namespace, as the framework's annotations do.
struct ReadOnlyAttribute {
    explicit constexpr ReadOnlyAttribute(bool runtimeOnlyValue = false) : runtimeOnly(runtimeOnlyValue) {}
    bool runtimeOnly;
};

struct ArrayTitleAttribute {
    explicit ArrayTitleAttribute(std::string titleText) : title(std::move(titleText)) {}
    std::string title;
};

namespace Parvell::Util {

// Hierarchy markers: colours for the editor's scene list; nothing at run time.
class MyHierarchyGroup : public engine::Component {
public:
    engine::Color fontColor{1, 1, 1, 1};
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
};

class MyHierarchyHeader : public engine::Component {
public:
    static constexpr std::string_view EditorOnlyTag = "EditorOnly";
    engine::Color fontColor{1, 1, 1, 1};
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace Parvell::Util

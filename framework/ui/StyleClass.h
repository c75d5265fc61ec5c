/*
 * Declares a tree of nested classes that mirrors the structure of the style names, so callers pick
 * a name by type and pass only a modifier. The nested classes hold no data; they reach the private
 * joining helpers of StyleClass because nested classes have access to the private members of the
 * class around them.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Parvell::UI {

// State part of a style class name.
enum class Modifier : std::int32_t {
    // A new enumerator also needs a case in ModifierName, or its name part comes out empty.
    None = 0, Primary = 1, Enabled = 2, Disabled = 3, Selected = 4, Loading = 5, Warning = 6, Error = 7,
    XS = 8, SM = 9, MD = 10, LG = 11, XL = 12,
};

// Names of the style classes: base parts joined by "_", then "-" and the lower-cased modifier
// unless it is None (StyleClass::Button::Get(Modifier::Selected) is "button-selected").
class StyleClass {
public:
    // A complete name, used as it stands: no parts are joined and no modifier is added.
    static inline const std::string ModalCloseState = "modal-close-state";

    class Label {
    public:
        static std::string Get(Modifier state);
        class FontSize {
        public:
            static std::string Get(Modifier state);
        };

    private:
        // Private, yet open to FontSize, which is nested in Label.
        static const std::vector<std::string>& BaseParts();
    };

    class Button {
    public:
        static std::string Get(Modifier state);
        class SmallLabel {
        public:
            static std::string Get(Modifier state);
        };
        class MediumLabel {
        public:
            static std::string Get(Modifier state);
        };
        class LargeLabel {
        public:
            static std::string Get(Modifier state);
        };
        class Icon {
        public:
            static std::string Get(Modifier state);
            // Nested under Icon to match the name "button_icon_color".
            class Color {
            public:
                static std::string Get(Modifier state);
            };
        };

    private:
        static const std::vector<std::string>& BaseParts();
    };

private:
    static std::string CombineWithState(const std::vector<std::string>& parts, Modifier state);
    static std::string Get(const std::vector<std::string>& baseParts, Modifier state);
    // Adds subPart after the base parts, then joins them as Get does.
    static std::string GetSubStyle(const std::vector<std::string>& baseParts, const std::string& subPart, Modifier state);
};

}  // namespace Parvell::UI

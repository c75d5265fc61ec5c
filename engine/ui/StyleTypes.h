#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// A texture known to the renderer (0 = none). Same numbering as the renderer's texture ids.
using TextureHandle = std::uint32_t;

enum class LengthUnit : std::uint8_t { Px, Percent, Auto, None };

// A style length: pixels, percent of the containing box, `auto`, or `none` (only for max sizes).
struct Length {
    float value = 0;
    LengthUnit unit = LengthUnit::Px;

    static Length Px(float v) { return {v, LengthUnit::Px}; }
    static Length Percent(float v) { return {v, LengthUnit::Percent}; }
    static Length Auto() { return {0, LengthUnit::Auto}; }
    static Length None() { return {0, LengthUnit::None}; }
    bool IsPx() const { return unit == LengthUnit::Px; }
    bool IsPercent() const { return unit == LengthUnit::Percent; }
    bool IsAuto() const { return unit == LengthUnit::Auto; }
    bool IsNone() const { return unit == LengthUnit::None; }
    bool IsDefinite() const { return unit == LengthUnit::Px || unit == LengthUnit::Percent; }
    // Pixels against `base` for percentages; NaN for auto/none or a percentage of an unknown base.
    float Resolve(float base) const {
        if (unit == LengthUnit::Px) return value;
        if (unit == LengthUnit::Percent) return std::isnan(base) ? NAN : base * value / 100.0f;
        return NAN;
    }
    bool operator==(const Length&) const = default;
};

enum class Display : std::uint8_t { Flex, None };
enum class Visibility : std::uint8_t { Visible, Hidden };
enum class Position : std::uint8_t { Relative, Absolute };
enum class FlexDirection : std::uint8_t { Column, ColumnReverse, Row, RowReverse };
enum class Wrap : std::uint8_t { NoWrap, Wrap, WrapReverse };
enum class Justify : std::uint8_t { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class Align : std::uint8_t { Auto, FlexStart, Center, FlexEnd, Stretch };
enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class WhiteSpace : std::uint8_t { Normal, NoWrap };
enum class Overflow : std::uint8_t { Visible, Hidden };
enum class FontWeight : std::uint8_t { Normal, Bold };

enum class Easing : std::uint8_t {
    Ease, EaseIn, EaseOut, EaseInOut, Linear,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

struct Translate {
    Length x = Length::Px(0);
    Length y = Length::Px(0);
    bool operator==(const Translate&) const = default;
};

struct Scale {
    float x = 1, y = 1, z = 1;
    bool operator==(const Scale&) const = default;
};

// A background picture: a resource path (loaded by the drawing code) or a texture set from code.
struct BackgroundImage {
    std::string path;
    TextureHandle texture = 0;
    bool IsNone() const { return path.empty() && texture == 0; }
    static BackgroundImage FromPath(std::string p) { return {std::move(p), 0}; }
    static BackgroundImage FromTexture(TextureHandle t) { return {{}, t}; }
    bool operator==(const BackgroundImage&) const = default;
};

using NameList = std::vector<std::string>;   // transition-property
using TimeList = std::vector<float>;         // transition-duration / -delay, in seconds
using EasingList = std::vector<Easing>;      // transition-timing-function

// One property value. Keywords (display, position, ...) are stored as their enum's integer.
using StyleValue = std::variant<float, Length, Color, int, Translate, Scale, BackgroundImage, NameList,
                                TimeList, EasingList>;

}  // namespace engine::ui

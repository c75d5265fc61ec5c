/*
 * Plain value types passed by copy, with componentwise arithmetic and exact float comparison, so a
 * NaN member makes a value unequal even to itself.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    static Vec3 One() { return {1, 1, 1}; }
};

// Colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color x, Color y) = default;
};

// Axis-aligned rectangle, origin top-left, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The left and top edges are inside, the right and bottom ones outside, so a point on an edge
    // shared by two rectangles falls in just one. With x = 0 and w = 10, 9.5 is inside and 10 is
    // not; a zero width or height contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(Rect a, Rect b) = default;
};

}  // namespace engine

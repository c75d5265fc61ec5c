#include "engine/widget/Text.h"

#include <sstream>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::widget {

void Text::Draw(Renderer& renderer, Rect r, float pixelsPerUnit) {
    if (text_.empty() || GetColor().a <= 0) return;
    const float px = fontSize_ * pixelsPerUnit;
    std::vector<std::string> lines;
    std::istringstream in(text_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    float total = 0;
    std::vector<Vec2> sizes;
    for (auto& l : lines) {
        sizes.push_back(renderer.MeasureText(l, px, bold_));
        total += sizes.back().y;
    }
    const int a = static_cast<int>(alignment_);
    const int column = a % 3, row = a / 3;
    float y = row == 0 ? r.y : (row == 1 ? r.y + (r.h - total) / 2 : r.y + r.h - total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float w = sizes[i].x;
        const float x = column == 0 ? r.x : (column == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w);
        renderer.DrawText(lines[i], px, bold_, {x, y}, GetColor());
        y += sizes[i].y;
    }
}

}  // namespace engine::widget

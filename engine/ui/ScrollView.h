#pragma once
#include "engine/ui/Element.h"

namespace engine::ui {

// A vertical scroll view: children go into an inner content container, which the player drags
// up and down within the view. A drag beyond a few pixels cancels the click of the press.
class ScrollView : public Element {
public:
    explicit ScrollView(std::string name = {});
    std::string_view TypeName() const override { return "ScrollView"; }

    Element& ContentContainer() override { return *content_; }
    float ScrollOffset() const { return offset_; }
    // Sets the offset, clamped to [0, content height - view height].
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    engine::Vec2 ChildOffset() const override { return {0, -offset_}; }

    static constexpr float kDragThreshold = 8.0f;

protected:
    void OnEvent(EventBase& event) override;

private:
    Element* content_ = nullptr;
    float offset_ = 0;
    bool dragging_ = false;
    bool dragged_ = false;
    int pointerId_ = -1;
    float startY_ = 0;
    float startOffset_ = 0;
};

}  // namespace engine::ui

#pragma once

#include <fmt/format.h>

#include <string>

// Templates of UI objects for tests that pack panels, in the layer 5 of their UI root.
namespace test {

/// A 200 x 100 element with an image, whose lower-left corner lies at (x, y) of the screen.
inline std::string Element(const std::string& name, int x, int y, const std::string& more = {},
                           const std::string& children = {}) {
    return fmt::format(R"({{"name": "{0}", "layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [{1}, {2}], "sizeDelta": [200, 100]}},
        {{"class": "Image"}}{3}], "children": [{4}]}})",
                       name, x, y, more, children);
}

/// A panel over the whole screen, with a UI component, holding `children`.
inline std::string Panel(const std::string& children) {
    return fmt::format(R"({{"layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent"}}], "children": [{0}]}})",
                       children);
}

}  // namespace test

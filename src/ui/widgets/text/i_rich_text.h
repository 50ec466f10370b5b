#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/text/text.h"

/// A text whose stretches "<material=NAME attr=value ...>...</material>" get a drop shadow, an outline, a colour
/// gradient or an underline. The generator treats both tags as undrawn markup; their quads still count.
class IRichText : public engine::Text {
public:
    /// Outlines copy their range five times; nested tags in chat must not multiply that without bound.
    static constexpr std::size_t kMaxVertices = 500000;

    enum class TagType { None = 0, Shadow = 1, Outline = 2, Gradient = 3, Underline = 4 };

    /// A stretch of the raw text, from its first character after the opening tag to its last before the closing.
    class Tag {
    public:
        virtual ~Tag() = default;
        virtual TagType type() const = 0;
        /// Unknown names are ignored; the later of two equal ones wins.
        virtual void SetValue(std::string_view name, std::string_view value) = 0;

        int start = 0;
        int end = 0;
    };
    class Shadow : public Tag {
    public:
        TagType type() const override { return TagType::Shadow; }
        void SetValue(std::string_view name, std::string_view value) override;

        engine::Color c = engine::Color::black;
        float x = 1;
        float y = -1;
    };
    class Outline : public Shadow {
    public:
        TagType type() const override { return TagType::Outline; }
    };
    class Gradient : public Tag {
    public:
        TagType type() const override { return TagType::Gradient; }
        void SetValue(std::string_view name, std::string_view value) override;

        engine::Color from = engine::Color::white;
        engine::Color to = engine::Color::black;
        float x = 0;
        float y = -1;
    };
    class Underline : public Tag {
    public:
        TagType type() const override { return TagType::Underline; }
        void SetValue(std::string_view name, std::string_view value) override;

        engine::Color c = engine::Color::white;
        float h = 2;
    };

    /// Reads the tags of a raw text; inner tags close first and so come first.
    class TextInterpreter {
    public:
        const std::vector<std::unique_ptr<Tag>>& Parse(std::string_view text);

    private:
        std::vector<std::unique_ptr<Tag>> close;
    };

    static void ApplyShadowEffect(const Shadow& tag, std::vector<engine::UIVertex>& verts, int count);
    static void ApplyOutlineEffect(const Outline& tag, std::vector<engine::UIVertex>& verts, int count);
    static void ApplyGradientEffect(const Gradient& tag, std::vector<engine::UIVertex>& verts, int count);
    void ApplyUnderlineEffect(const Underline& tag, std::vector<engine::UIVertex>& verts, int count);

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    TextInterpreter m_textInterpreter;
    std::vector<engine::UIVertex> verts;
    engine::TextGenerator underlineGenerator;
};

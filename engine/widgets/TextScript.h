#pragma once

namespace engine {

// The writing of the player's language: it picks the faces texts are drawn in and their order,
// and whether paragraphs run right to left.
enum class Script { Latin, Arabic, Japanese, SimplifiedChinese, TraditionalChinese };

// The script every label is set in; the game sets it when the language changes.
class TextScript {
public:
    static Script current() { return current_; }
    static void Set(Script s) { current_ = s; }
    static bool RightToLeft(Script s) { return s == Script::Arabic; }

private:
    static inline Script current_ = Script::Latin;
};

} // namespace engine

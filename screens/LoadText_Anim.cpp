/*
 * Start keeps the label's full text, and Update then rewrites the label with a growing prefix of
 * it until it restarts.
 */
#include "screens/LoadText_Anim.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/Text.h"

#include <algorithm>
#include <cstddef>

namespace {

// The byte length of the first `chars` characters of UTF-8 text, so a cut never splits one.
std::size_t PrefixBytes(const std::string& text, int chars) {
    std::size_t i = 0;
    for (int n = 0; n < chars && i < text.size(); ++n) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character, so a three-byte one moves i by three
        // but counts once.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

} // namespace

void LoadText_Anim::Start() {
    uiText = gameObject()->GetComponent<engine::Text>();
    if (uiText) words = uiText->text();
    Restart();
}

void LoadText_Anim::Restart() {
    time = 0;
    Show(startShowCharNum);
    isPrint = true;
}

void LoadText_Anim::Update() {
    if (!isPrint) return;
    // With the defaults, a ten-character text reaches full length at time 3, after 15 seconds.
    Show(startShowCharNum + static_cast<int>(perCharSpeed * time));
    time += engine::Time::deltaTime() * speed;
    if (uiText && uiText->text() == words) Restart();
}

void LoadText_Anim::Show(int chars) {
    if (!uiText) return;
    uiText->SetText(words.substr(0, PrefixBytes(words, std::max(chars, 0))));
}

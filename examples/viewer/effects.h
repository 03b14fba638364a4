#pragma once
// The effects the viewer offers. Each changes the picture's pixels in the picture store;
// the viewer then shows the result.

#include <array>
#include <string>

namespace viewer {

struct Effect {
    const char* object;   // NAME of its button
    const char* caption;  // beside the button and in the status line
    char key;             // the letter key that applies it too
    void (*apply)(const std::string& picture);
};

extern const std::array<Effect, 8> EFFECTS;

// The effect of a key name (any case), nullptr when the key has none.
const Effect* effect_for_key(const std::string& key);

}  // namespace viewer

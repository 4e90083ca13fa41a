#pragma once

// Lays a colour with the given coverage over one RGBA pixel ("over" compositing, straight alpha),
// so the art generators' soft edges mix the same way.
inline void BlendOver(unsigned char* o, float r, float g, float b, float cover) {
    float a = o[3] / 255.0f, na = cover + a * (1 - cover);
    auto mix = [&](int i, float v) {
        o[i] = static_cast<unsigned char>((v * cover * 255 + o[i] * a * (1 - cover)) / na + 0.5f);
    };
    mix(0, r);
    mix(1, g);
    mix(2, b);
    o[3] = static_cast<unsigned char>(na * 255 + 0.5f);
}

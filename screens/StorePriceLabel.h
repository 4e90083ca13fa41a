#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>

// A label that shows a store product's display price, so prices live in the store file only.
class StorePriceLabel : public engine::Component {
public:
    std::string productId;

    static void Reflect(engine::Fields<StorePriceLabel>& f) {
        f.Add("productId", &StorePriceLabel::productId);
    }
    const char* TypeName() const override { return "StorePriceLabel"; }

protected:
    void OnEnable() override;
};

/*
 * Writes the product's price into the Text on the same object at each enabling, or blank for an
 * unknown product.
 */
#include "screens/StorePriceLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Store.h"
#include "engine/widgets/Text.h"

void StorePriceLabel::OnEnable() {
    const engine::StoreProduct* product = engine::Store::FindProduct(productId);
    if (auto* label = gameObject()->GetComponent<engine::Text>())
        label->SetText(product ? product->price : "");
}

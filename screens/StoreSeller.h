#pragma once

#include <string>

// An offer sold through the store. Granting and showing are apart: a purchase is granted in
// one profile transaction with its record, even when no panel is open to show it (a purchase
// delivered again at start).
class StoreSeller {
public:
    virtual ~StoreSeller() = default;
    virtual bool Sells(const std::string& productId) const = 0;
    // Writes what the product gives into the profile, and nothing else.
    virtual void Grant(const std::string& productId) = 0;
    // The offer's purchase handler: what the player sees once the product is granted.
    virtual void OnBought(const std::string& productId) = 0;
};

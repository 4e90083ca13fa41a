#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/services/Store.h"

#include <string>
#include <vector>

class StoreSeller;

// Hands the store's completed purchases to the offers that sell them, each exactly once: the
// purchase is recorded in the profile ("Purchase_" + transaction) in the same transaction as
// its grant, and leaves the store's ledger only once that transaction is durable. A purchase
// already recorded (granted before the process died) is only finished.
class ShopPurchases : public engine::Component {
public:
    // Where the offers live (the canvas); they are found there, shown or not.
    engine::Handle<engine::GameObject> m_Offers_Obj;

    static void Reflect(engine::Fields<ShopPurchases>& f) {
        f.Add("m_Offers_Obj", &ShopPurchases::m_Offers_Obj);
    }
    const char* TypeName() const override { return "ShopPurchases"; }

    static std::string RecordKey(const std::string& transactionId) { return "Purchase_" + transactionId; }
    void OnPurchaseCompleted(const engine::StorePurchase& purchase);
    void OnPurchaseEnded(const std::string& productId, engine::PurchaseResult result);

protected:
    void Awake() override;
    void Start() override { engine::Store::DeliverUnfinished(); }
    void Update() override { FinishDurable(); }
    void OnDestroy() override;

private:
    StoreSeller* FindSeller(const std::string& productId) const;
    void FinishDurable();

    std::vector<std::string> toFinish_;
};

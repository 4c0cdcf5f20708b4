#pragma once
#include "engine/resources/ResourceManager.h"

#include <string>

// An amount of money as the player reads it, with its sign: "- " for a payment, "+ " for a
// sale, then the language's "MoneyPrefix", the amount and its "MoneySuffix".
inline std::string ShopMoneyText(const char* sign, int amount) {
    return sign + resourceManager.GetString("MoneyPrefix") + std::to_string(amount) +
           resourceManager.GetString("MoneySuffix");
}

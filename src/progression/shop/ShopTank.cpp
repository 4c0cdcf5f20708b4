/*
 * Looks the tank up by receiver name on every call instead of keeping a pointer, then forwards
 * each shop action to it. Purchases tell the caller whether payment may go ahead. A fish counts as
 * bought even without a tank, but a decoration counts only if a tank took it. The other actions
 * are skipped when there is no tank.
 */
#include "progression/shop/ShopTank.h"

#include "aquarium/scene/TankStock.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/files/Log.h"

#include <utility>

const char* const ShopTank::kSceneName = "Aquarium bottom";

ShopTank::ShopTank(std::string receiverName) : _receiverName(std::move(receiverName)) {}

TankStock* ShopTank::Find() const {
    // Checking IsReceiver first keeps a missing tank silent; only a receiver of the wrong type is
    // reported.
    if (!IsReceiver(_receiverName)) return nullptr;
    auto* tank = dynamic_cast<TankStock*>(MessageServer::GetReceiver(_receiverName).GetIfAlive());
    if (tank == nullptr) REPORT_ERROR("Shop: the receiver '" + _receiverName + "' is no tank");
    return tank;
}

bool ShopTank::AddFish(const std::string& kind) {
    if (TankStock* tank = Find()) return tank->AddItem(kind);
    // Returning true lets the fish be paid for and counted even though it appears in no tank.
    Log::Write("Shop: no tank on the screen, " + kind + " is counted only");
    return true;
}

bool ShopTank::AddDecoration(const std::string& kind) {
    TankStock* tank = Find();
    // Without a tank this is false, so the decoration is not paid for.
    return tank != nullptr && tank->AddItem(kind);
}

void ShopTank::SellFish(const std::string& kind) {
    if (TankStock* tank = Find()) tank->SellFish(kind);
}

void ShopTank::RemoveChosen() {
    if (TankStock* tank = Find()) tank->RemoveChosen();
}

void ShopTank::RestoreChosen() {
    if (TankStock* tank = Find()) tank->RestoreChosen();
}

void ShopTank::ShowHearts(int x, int y) {
    if (TankStock* tank = Find()) tank->ShowHearts(x, y);
}

void ShopTank::Recount(const std::string& variable) {
    if (TankStock* tank = Find()) tank->Recount(variable);
}

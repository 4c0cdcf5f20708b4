#include "progression/shop/ShopTank.h"

#include "aquarium/scene/TankStock.h"
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"

#include <utility>

ShopTank::ShopTank(std::string receiverName) : _receiverName(std::move(receiverName)) {}

TankStock* ShopTank::Find() const {
    if (!IsReceiver(_receiverName)) return nullptr;
    return dynamic_cast<TankStock*>(MessageServer::GetReceiver(_receiverName).GetIfAlive());
}

// A missing receiver is reported by the message server, as any message to nobody is.
void ShopTank::Tell(const std::string& message) const { SendMessage(_receiverName, message); }

bool ShopTank::AddItem(const std::string& kind) {
    if (TankStock* tank = Find()) return tank->AddItem(kind);
    Tell("add " + kind);
    return true;
}

void ShopTank::SellFish(const std::string& kind) {
    if (TankStock* tank = Find())
        tank->SellFish(kind);
    else
        Tell("sub " + kind);
}

void ShopTank::RemoveChosen() {
    if (TankStock* tank = Find())
        tank->RemoveChosen();
    else
        Tell("remove the chosen one");
}

void ShopTank::RestoreChosen() {
    if (TankStock* tank = Find())
        tank->RestoreChosen();
    else
        Tell("restore the chosen one");
}

void ShopTank::ShowHearts(int x, int y) {
    if (TankStock* tank = Find())
        tank->ShowHearts(x, y);
    else
        Tell("comfort " + std::to_string(x) + "," + std::to_string(y));
}

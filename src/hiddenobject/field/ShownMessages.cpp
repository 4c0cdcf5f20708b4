#include "hiddenobject/field/ShownMessages.h"

#include "core/storage/PermanentStorage.h"

namespace {

std::string KeyOf(const std::string& id) { return "Shown message [" + id + "]"; }

}  // namespace

void MarkMessageShown(const std::string& id) { PermanentStorage::SetLocalBool(KeyOf(id), true); }

bool IsMessageShown(const std::string& id) { return PermanentStorage::GetLocalBoolOrDef(KeyOf(id), false); }

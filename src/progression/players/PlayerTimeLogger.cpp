/*
 * Before each player change, reads the global "betaLog" switch with false as its default; the
 * value read is not used.
 */
#include "progression/players/PlayerTimeLogger.h"

#include "core/storage/PermanentStorage.h"

PlayerTimeLogger::PlayerTimeLogger(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {}

PlayerTimeLogger::~PlayerTimeLogger() { AllowDestructor(); }

void PlayerTimeLogger::BeforePlayerChange() { PermanentStorage::GetGlobalBoolOrDef("betaLog", false); }

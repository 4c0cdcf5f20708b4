/*
 * Loads the gameplay constants from the XML file named by a definition's filename attribute into
 * one set shared by every instance. The static getters read that set, whichever definition loaded
 * it.
 */
#include "core/storage/GameplayConst.h"

#include "core/storage/PermanentVariableSet.h"
#include "core/report/ReportError.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"

GameplayConst::GameplayConst(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;
    const std::string fileName = ReadGameFilePath(ElementReader(element), "filename");
    if (fileName.empty()) return;  // missing, or outside the game's folder: reported
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    const XmlElement* root = XmlRaw(document->GetRoot());
    if (root == nullptr || root->PeekName().empty()) {
        // Nothing could be read (the reader has said why): the constants loaded before stay.
        REPORT_ERROR("Gameplay constants not loaded from '" + fileName + "'");
        return;
    }
    // The set is cleared only after a root with a name was read: a failed load keeps the earlier
    // constants, and a good one keeps none from the earlier file.
    GetConstants().Clear();
    GetConstants().Read(*root, "the gameplay constants of " + fileName);
}

PermanentVariableSet& GameplayConst::GetConstants() {
    // A function-local static, built on first use, whether that comes from a getter or from a
    // loading definition.
    static PermanentVariableSet constants;
    return constants;
}

float GameplayConst::GetFloat(const std::string& name) { return GetConstants().GetFloat(name); }
int GameplayConst::GetInt(const std::string& name) { return GetConstants().GetInt(name); }
std::string GameplayConst::GetString(const std::string& name) { return GetConstants().GetString(name); }
bool GameplayConst::GetBool(const std::string& name) { return GetConstants().GetBool(name); }

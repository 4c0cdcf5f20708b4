/*
 * Reads an attribute's text and keeps it only when the platform layer resolves it inside the game
 * folder; otherwise the refusal is reported and an empty string is returned.
 */
#include "core/xml/GameFilePath.h"

#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "platform/files/GameFolderPath.h"

std::string ReadGameFilePath(const ElementReader& reader, const std::string& name) {
    return reader.Read(name, [](const std::string& path) {
        std::string resolved;
        std::string refusal;
        // The resolved form is not used: a name that passes goes back exactly as written.
        if (platform::ResolveInsideGameFolder(path, resolved, refusal)) return path;
        REPORT_ERROR("The file " + QuoteValue(path) + " " + refusal + " and is not read");
        return std::string();
    });
}

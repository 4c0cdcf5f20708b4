#include "gui/dialogs/DialogData.h"

#include "core/xml/ElementReader.h"

ModalDialogData ModalDialogData::Read(const ElementReader& reader) {
    ModalDialogData data;
    const ElementReader times = reader.GetChild("times");
    data.startingTime = times.GetFloat("starting");
    data.hidingTime = times.GetFloat("hiding");
    // A negative time is reported and taken as 0: the fade is then over at the next update.
    if (times.Has("starting") && !(data.startingTime >= 0.0f)) {
        times.ReportFault("starting", "_startingTime >= 0");
        data.startingTime = 0.0f;
    }
    if (times.Has("hiding") && !(data.hidingTime >= 0.0f)) {
        times.ReportFault("hiding", "_hidingTime >= 0");
        data.hidingTime = 0.0f;
    }
    data.maxBlackAlpha = reader.GetIntOrDef("maxBlackAlpha", 100);
    // Reported and kept: the render device clamps the alpha it is given.
    if (!(0 <= data.maxBlackAlpha && data.maxBlackAlpha <= 255))
        reader.ReportFault("maxBlackAlpha", "0 <= _maxBlackAlpha && _maxBlackAlpha <= 255");
    return data;
}

/*
 * Reads how many stars are lit and takes the two star pictures by fixed names, then draws five of
 * them in a row, centred on the control's screen position by an offset worked out once in the
 * constructor.
 */
#include "gui/help/FiveStarsControl.h"

#include "core/xml/ElementReader.h"
#include "gui/help/NamedPicture.h"

#include <algorithm>

FiveStarsControl::FiveStarsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    _enabledStarsAmount = reader.GetInt("enabledStarsAmount");
    // The range is checked only when the attribute is present.
    if (reader.Has("enabledStarsAmount") && !(1 <= _enabledStarsAmount && _enabledStarsAmount <= 5))
        reader.ReportFault("enabledStarsAmount", "1 <= _enabledStarsAmount && _enabledStarsAmount <= 5");
    _enabled = LookUpNamedPicture(reader, "hint_star_enabled");
    _disabled = LookUpNamedPicture(reader, "hint_star_disabled");
    const int enabledWidth = _enabled != NULL ? _enabled->GetRectangle().width : 0;
    const int disabledWidth = _disabled != NULL ? _disabled->GetRectangle().width : 0;
    // Half the row's extent, the wider picture plus four gaps: with 30-wide pictures it is (30 +
    // 100) / 2 = 65, so stars are drawn at x - 65, x - 40, x - 15, x + 10 and x + 35.
    _starOffset = Point((std::max(enabledWidth, disabledWidth) + 4 * _starInterval) / 2, 0);
}

void FiveStarsControl::Draw() {
    const Point p = GetScreenPos();
    for (int k = 0; k < 5; ++k) {
        // Stars with an index below the amount use the lit picture: an amount of 3 lights stars 0,
        // 1 and 2.
        const UsingPointer<Texture>& picture = k < _enabledStarsAmount ? _enabled : _disabled;
        // A missing picture leaves an empty slot rather than shifting the other stars.
        if (picture != NULL) picture->Draw(Point(p.x - _starOffset.x + _starInterval * k, p.y));
    }
}

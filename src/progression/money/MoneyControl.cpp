/*
 * Wraps a MoneyCounter read from the element and draws it at the control's screen position.
 */
#include "progression/money/MoneyControl.h"

#include "core/xml/ElementReader.h"

MoneyControl::MoneyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _counter(MoneyCounterData::Read(ElementReader(xe))) {}

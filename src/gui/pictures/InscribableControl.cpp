/*
 * Every InscribableControl hands itself to InscribableConsumer::Collect as it is built, which
 * lists it only while a consumer is being built.
 */
#include "gui/pictures/InscribableControl.h"

#include "gui/pictures/InscribableConsumer.h"

InscribableControl::InscribableControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    InscribableConsumer::Collect(ObjectWeakPointer<InscribableControl>(this));
}

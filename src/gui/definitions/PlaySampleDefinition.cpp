#include "gui/definitions/PlaySampleDefinition.h"

#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

PlaySampleDefinition::PlaySampleDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader reader(xe);
    if (!reader) return;
    const std::string name = reader.GetString("name");
    // A missing name was reported; there is nothing to play.
    if (reader.Has("name")) Sound::soundSystem.PlaySamplePanned(name, Sound::SoundSample::NO_PAN, false);
}

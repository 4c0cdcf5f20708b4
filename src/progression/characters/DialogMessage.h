#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

#include <string>

// One utterance of a character and its speech panel. So far only what a panel needs: the
// speaker, whose side the panel's tail is on, and the height the panel must reach.
struct DialogMessage {
    // "custo" or "jenni"; any other value is no speaker.
    std::string pers;
    // The panel's height, at least its picture's.
    int height = 0;
    // The speech panel, built by CreatePanelMesh.
    ObjectSmartPointer<TextureMesh> panel;
};

// Gives the message a new speech panel of the picture: one column of six rows of cells; for
// "custo" mirrored left to right; for either speaker its top row lifted to the message's height.
// Only the cell below the top sixth stretches, so the panel's rim keeps its shape at any height.
void CreatePanelMesh(DialogMessage& message, const UsingPointer<Texture>& panelPicture);

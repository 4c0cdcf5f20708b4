#include "progression/characters/DialogMessage.h"

void CreatePanelMesh(DialogMessage& message, const UsingPointer<Texture>& panelPicture) {
    const int rows = 6;
    message.panel = ObjectSmartPointer<TextureMesh>(new TextureMesh(panelPicture, 1, rows, 1.0f, 1.0f));
    TextureMesh& mesh = *message.panel.operator->();
    const bool mirrored = message.pers == "custo";
    const bool lifted = mirrored || message.pers == "jenni";
    if (mirrored) {
        for (int j = 0; j <= rows; ++j) {
            const FPoint left = mesh.GetGridPoint(0, j);
            const FPoint right = mesh.GetGridPoint(1, j);
            mesh.GetPosition(0, j) = right;
            mesh.GetPosition(1, j) = left;
        }
    }
    for (int i = 0; i <= 1; ++i) {
        if (lifted) {
            const FPoint bottom = mesh.GetPosition(i, 0);
            mesh.GetPosition(i, rows) = FPoint(bottom.GetX(), bottom.GetY() + static_cast<float>(message.height));
        }
        const FPoint top = mesh.GetPosition(i, rows);
        mesh.GetPosition(i, rows - 1) =
            FPoint(top.GetX(), top.GetY() - static_cast<float>(mesh.GetRectangle().height / rows));
    }
}

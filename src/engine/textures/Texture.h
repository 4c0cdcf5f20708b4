#pragma once
#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "core/object/UsingPointer.h"
#include "engine/render/FloatRect.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <type_traits>

// The drawing interface of one picture. A holder that needs the picture in video memory holds it
// through a UsingPointer, which calls Use when it starts pointing at it and Release when it lets
// go; what the first and the last user mean is up to the implementation (its upload policy).
//
// Every draw operation binds the texture itself, draws in the render device's current colour and
// unbinds; a texture that is not uploaded draws untextured. Sources are texture coordinates of
// the picture itself (0 to 1, v = 0 at the bottom row); padded or cropped implementations map
// them to their device texture. Quads go through corner 0 (xStart, yStart), 1 (xEnd, yStart),
// 2 (xStart, yEnd), 3 (xEnd, yEnd).
//
// The class also keeps the process-wide registry of texture groups: scripts upload and release
// whole groups, each group upload counting as one user of every member.
class Texture : public Interface {
public:
    virtual void Use() = 0;
    virtual void Release() = 0;
    virtual void Upload() = 0;
    virtual void Unload() = 0;

    // (0, 0, width, height) of the picture in pixels.
    virtual Rect GetRectangle() const = 0;
    // The visible part inside a padded picture; a texture without padding reports and answers
    // (0, 0, 0, 0).
    virtual Rect GetInnerRectangle() const;

    virtual void DrawTriangle(
        const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1, const FPoint& t2) = 0;
    // Each corner has its own colour, whose alpha the device multiplies by the current alpha.
    virtual void DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
        const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) = 0;
    // One quad of a list: its corners, their colours and its source, as DrawQuad takes them.
    struct ColoredQuad {
        FPoint p0, p1, p2, p3;
        Color c0, c1, c2, c3;
        FloatRect src;
    };
    // The quads in order, each as DrawQuad draws it. A texture that can bind once for the whole
    // list overrides this: a mesh of many cells then costs one bind instead of one per cell.
    virtual void DrawQuads(const ColoredQuad* quads, std::size_t count);
    virtual void DrawQuadPoints(
        const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3, const FloatRect& src) = 0;
    virtual void DrawFloatRect(const FloatRect& dst, const FloatRect& src) = 0;
    virtual void DrawRect(const Rect& dst, const FloatRect& src) = 0;
    // The whole picture at its pixel size, bottom-left corner at pos.
    virtual void DrawAt(const FPoint& pos) = 0;
    virtual void Draw(const Point& pos) = 0;
    // Silhouette mode: the colour comes from the vertices, only the alpha from the picture.
    virtual void DrawRectSilhouette(const Rect& dst, const FloatRect& src) = 0;
    virtual void DrawSilhouette(const Point& pos) = 0;
    // For callers that draw their own geometry.
    virtual void Bind() = 0;
    virtual void BindSilhouette() = 0;
    virtual void Unbind() = 0;

    // (x, y) in the picture's pixels, y up from the bottom row. Outside the picture both answer
    // false, so they are complements only inside.
    virtual bool IsOpaque(int x, int y) const = 0;
    virtual bool IsTransparent(int x, int y) const = 0;

    // --- texture groups ---
    // Joining a group never uploads, even when the group is loaded.
    void AddToGroup(const std::string& groupName);
    void RemoveFromGroup(const std::string& groupName);
    // One Use on every member; uploading a group that is already loaded is reported and does
    // nothing more.
    static void UploadGroup(const std::string& groupName);
    // One Release on exactly the members the group's upload used: a member that joined after the
    // upload keeps its count.
    static void ReleaseGroup(const std::string& groupName);

    // Members of a group by the texture's address.
    using MemberSet = std::map<const Texture*, ObjectWeakPointer<Texture>>;
    // A name is present exactly while its set is not empty.
    // The group tables are never destroyed: textures held by other globals (the resource
    // manager) leave their groups during static destruction, in whatever order it runs.
    static std::map<std::string, MemberSet>& _groupMembers;
    static std::set<std::string>& _loadedGroups;
    // For each loaded group, the members its upload used.
    static std::map<std::string, MemberSet>& _groupUsers;
};

// Textures are used through Use and Release.
template <class T>
struct UsingTraits<T, std::enable_if_t<std::is_base_of<Texture, T>::value>> {
    static void StartUsing(T& target) { target.Use(); }
    static void StopUsing(T& target) { target.Release(); }
};

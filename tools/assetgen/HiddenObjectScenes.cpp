/*
 * Builds sample hidden-object levels from three semicolon-separated lists: places, dive groups and
 * a single collector group. It draws one PNG per item and one backdrop per place, then writes a
 * dive, a collector and a gold level file for every place and locale. Every position comes from
 * Lcg seeds fixed by the place's index, so repeated runs give the same scenes. Cells lays out a
 * jittered, shuffled grid inside the field between kFieldBottom and kFieldTop, and each level
 * takes cells in order so no two items share one. LevelText assembles a file from PictureElement
 * lines, the groups' numerals for one locale and the level's texture list.
 */
#include "HiddenObjectScenes.h"

#include "Canvas.h"
#include "Picture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Group items are drawn at this size. Cells also uses it to shrink the jitter so an item stays
// within its cell. The collector and coin items are drawn at 32 px and the seahorse at 40 px.
constexpr int kItemSize = 48;
// A locale's index here is the index used for Place::names, Group::numerals and the output folder.
// It matches the list columns, with English first and German second.
constexpr const char* kLocales[] = {"English", "German"};

struct SceneRgb {
    // Colours default to white; each channel is a fraction from 0 to 1.
    double r = 1, g = 1, b = 1;
};

struct Place {
    std::string id;
    // Names are stored per locale, in kLocales order.
    std::string names[2];
    // deep is the bottom of the water gradient and the base of the rock colour; shallow is the top
    // of the gradient.
    SceneRgb deep;
    SceneRgb shallow;
};

struct Group {
    std::string id;
    // shape selects a branch of DrawItem; any name it does not know throws there.
    std::string shape;
    SceneRgb colour;
    std::vector<std::string> numerals[2];  // per locale, for 1, 2, ... items
};

// std::getline drops a trailing empty part but keeps a leading one: "a;b;" gives two parts, ";b"
// gives two, and "" gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

SceneRgb ParseRgb(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ',');
    // std::stod throws std::invalid_argument on a part that is not a number, so a bad colour stops
    // the run.
    if (parts.size() != 3) throw std::runtime_error("a colour needs three parts: " + text);
    return {std::stod(parts[0]), std::stod(parts[1]), std::stod(parts[2])};
}

// The lines of a list, without comments and blank lines, each split at ';' into `fields` parts.
std::vector<std::vector<std::string>> ReadList(const std::string& path, size_t fields) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the '\r' of CRLF files so the last field does not carry it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a '#' in the first column marks a comment. A line of spaces is not skipped and
        // fails the field count.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> row = Split(line, ';');
        // Because Split drops a trailing empty part, a line ending in ';' counts one field fewer
        // and is rejected.
        if (row.size() != fields)
            throw std::runtime_error(path + ": a line needs " + std::to_string(fields) + " fields: " + line);
        rows.push_back(row);
    }
    return rows;
}

// A fixed sequence of numbers in [0, 1): the same scenes on every machine.
class Lcg {
public:
    // The seed is spread by a multiply-add so neighbouring seeds such as 1 and 2 start far apart.
    // Unsigned arithmetic wraps instead of overflowing.
    explicit Lcg(unsigned seed) : _state(seed * 2654435761u + 12345u) {}
    double Next() {
        _state = _state * 1664525u + 1013904223u;
        // With a 32-bit unsigned state, shifting out the low 8 bits leaves 24 bits, so dividing by
        // 2^24 gives a value in [0, 1).
        return (_state >> 8) / double(1u << 24);
    }

private:
    unsigned _state;
};

// fill_preserve keeps the path so the same outline can be stroked in black. The stroke then clears
// the path, so each call consumes the current path. The line width of 1.5 stays set for later
// strokes, such as the shell's ribs.
void Fill(cairo_t* cr, const SceneRgb& c, double shade = 1.0) {
    cairo_set_source_rgb(cr, c.r * shade, c.g * shade, c.b * shade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// One item, filling most of its square and opaque at its middle (the ring aside).
Picture DrawItem(const std::string& shape, const SceneRgb& c, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double m = size / 2.0;
    // For the 48-px items r is about 20.2 px, leaving a margin for the 1.5-px outline.
    const double r = size * 0.42;
    if (shape == "shell") {
        // The shell is a fan: it starts at a hinge point low in the square, arcs across the top
        // from 1.05π to 1.95π, and closes back to the hinge.
        cairo_move_to(cr, m, size * 0.88);
        cairo_arc(cr, m, size * 0.62, r, kPi * 1.05, kPi * 1.95);
        cairo_close_path(cr);
        Fill(cr, c);
        // Five ribs run from the hinge to evenly spaced points between the arc's ends. They are
        // stroked at the 1.5 width Fill left.
        for (int i = 1; i < 6; ++i) {
            const double a = kPi * (1.05 + 0.9 * i / 6.0);
            cairo_move_to(cr, m, size * 0.88);
            cairo_line_to(cr, m + r * std::cos(a), size * 0.62 + r * std::sin(a));
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_stroke(cr);
    } else if (shape == "starfish") {
        // Ten vertices 36° apart alternate between a tip at r and a valley at 0.42r, starting
        // straight up at -π/2.
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            const double radius = i % 2 == 0 ? r : r * 0.42;
            if (i == 0)
                cairo_move_to(cr, m + radius * std::cos(a), m + radius * std::sin(a));
            else
                cairo_line_to(cr, m + radius * std::cos(a), m + radius * std::sin(a));
        }
        cairo_close_path(cr);
        Fill(cr, c);
    } else if (shape == "pearl") {
        cairo_arc(cr, m, m, r * 0.8, 0, 2 * kPi);
        Fill(cr, c);
        cairo_arc(cr, m - r * 0.3, m - r * 0.3, r * 0.2, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    } else if (shape == "crab") {
        // The claws are drawn first so the body, filled afterward, overlaps them.
        for (int side : {-1, 1}) {
            cairo_arc(cr, m + side * r * 0.75, m - r * 0.5, r * 0.28, 0, 2 * kPi);
            Fill(cr, c, 0.85);
        }
        // The scale applies only while the arc is added. The path keeps its squashed ellipse,
        // while Fill's stroke after the restore has an even line width.
        cairo_save(cr);
        cairo_translate(cr, m, m + r * 0.1);
        cairo_scale(cr, 1.0, 0.65);
        cairo_arc(cr, 0, 0, r * 0.75, 0, 2 * kPi);
        cairo_restore(cr);
        Fill(cr, c);
    } else if (shape == "urchin") {
        // The 16 spines, 22.5° apart, are stroked first, and the body disc then covers their inner
        // ends.
        for (int i = 0; i < 16; ++i) {
            const double a = i * kPi / 8;
            cairo_move_to(cr, m, m);
            cairo_line_to(cr, m + r * std::cos(a), m + r * std::sin(a));
        }
        cairo_set_source_rgb(cr, c.r * 0.7, c.g * 0.7, c.b * 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, m, m, r * 0.55, 0, 2 * kPi);
        Fill(cr, c);
    } else if (shape == "anchor") {
        // The shank and stock form one path and are filled together. The crown is then a 6-wide
        // stroked arc along the lower half, from 0.1π to 0.9π.
        cairo_rectangle(cr, m - 3, m - r, 6, 2 * r * 0.95);
        cairo_rectangle(cr, m - r * 0.55, m - r * 0.6, r * 1.1, 5);
        Fill(cr, c);
        cairo_arc(cr, m, m + r * 0.2, r * 0.75, 0.1 * kPi, 0.9 * kPi);
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_stroke(cr);
    } else if (shape == "bottle") {
        RoundedRectPath(cr, m - r * 0.4, m - r * 0.3, r * 0.8, r * 1.25, 5);
        cairo_rectangle(cr, m - r * 0.15, m - r, r * 0.3, r * 0.75);
        Fill(cr, c);
    } else if (shape == "key") {
        // Even-odd fill lets the inner circle punch a hole in the bow. The rule goes back to
        // winding before the bars, because the two bar rectangles overlap and even-odd would cut
        // that overlap out.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, m - r * 0.6, m, r * 0.38, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, m - r * 0.6, m, r * 0.15, 0, 2 * kPi);
        Fill(cr, c);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_rectangle(cr, m - r * 0.25, m - 3, r * 1.2, 6);
        cairo_rectangle(cr, m + r * 0.6, m, 5, r * 0.35);
        Fill(cr, c);
    } else if (shape == "fish") {
        // The tail triangle is drawn first at 0.8 shade, the body ellipse then covers its base,
        // and the eye goes on top.
        cairo_move_to(cr, m + r * 0.55, m);
        cairo_line_to(cr, m + r, m - r * 0.45);
        cairo_line_to(cr, m + r, m + r * 0.45);
        cairo_close_path(cr);
        Fill(cr, c, 0.8);
        cairo_save(cr);
        cairo_translate(cr, m - r * 0.1, m);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * kPi);
        cairo_restore(cr);
        Fill(cr, c);
        cairo_arc(cr, m - r * 0.5, m - r * 0.08, 2, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    } else if (shape == "ring") {
        // Even-odd fill leaves the middle see-through, unlike every other shape. The four white
        // bands sit at 45°, 135°, 225° and 315°, each 0.4 rad wide between the outer and inner
        // radius, and they do not overlap each other.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, m, m, r, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, m, m, r * 0.55, 0, 2 * kPi);
        Fill(cr, c);
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + kPi / 4;
            cairo_arc(cr, m, m, r, a - 0.2, a + 0.2);
            cairo_arc_negative(cr, m, m, r * 0.55, a + 0.2, a - 0.2);
            cairo_close_path(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    } else if (shape == "coin") {
        cairo_arc(cr, m, m, r * 0.85, 0, 2 * kPi);
        Fill(cr, c);
        cairo_arc(cr, m, m, r * 0.55, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 0.7, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (shape == "seahorse") {
        cairo_arc(cr, m + r * 0.1, m - r * 0.55, r * 0.3, 0, 2 * kPi);
        Fill(cr, c);
        cairo_save(cr);
        cairo_translate(cr, m, m + r * 0.1);
        cairo_scale(cr, 0.45, 1.0);
        cairo_arc(cr, 0, 0, r * 0.6, 0, 2 * kPi);
        cairo_restore(cr);
        Fill(cr, c);
    } else {
        // A misspelt shape in groups.txt or collector.txt stops the whole run here.
        throw std::runtime_error("unknown item shape " + shape);
    }
    return canvas.ToPicture();
}

// The place's backdrop: its water, a sandy floor and dark rocks; opaque all over.
Picture DrawBackdrop(const Place& place, unsigned seed) {
    // The canvas is a fixed 800×600; the item field, the grid's 760-px span and the backdrop
    // item's (400, 300) position assume this size.
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(water, 0, place.shallow.r, place.shallow.g, place.shallow.b);
    cairo_pattern_add_color_stop_rgb(water, 1, place.deep.r, place.deep.g, place.deep.b);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    cairo_pattern_destroy(water);
    Lcg random(seed);
    // Seven rocks, each the upper half of a disc. Centres fall in x 60 to 740 and y 470 to 530,
    // radii in 40 to 90. They are drawn before the sand strip at y 540 to 600.
    for (int i = 0; i < 7; ++i) {
        const double x = 60 + 680 * random.Next(), y = 470 + 60 * random.Next(), r = 40 + 50 * random.Next();
        cairo_arc(cr, x, y, r, kPi, 2 * kPi);
        cairo_set_source_rgb(cr, place.deep.r * 0.6 + 0.05, place.deep.g * 0.6 + 0.05, place.deep.b * 0.6 + 0.05);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 540, 800, 60);
    cairo_set_source_rgb(cr, 0.76, 0.68, 0.48);
    cairo_fill(cr);
    return canvas.ToPicture();
}

std::string Format(double value) {
    char text[32];
    // Coordinates are written with one decimal, so 123.456 becomes "123.5".
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Escapes &, " and < so numerals can sit inside a double-quoted XML attribute.
std::string Escape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

struct Item {
    std::string objectId;
    std::string group;  // empty: none
    std::string textureId;
    // The defaults place an item at the middle of the 800×600 scene, unrotated.
    double x = 400, y = 300, angle = 0;
    // A disabled item gets no enabled attribute at all, not enabled="false".
    bool enabled = true;
    // A hint item is written with an attributes child naming the seahorse hint, instead of as a
    // self-closed picture.
    bool hint = false;
};

std::string PictureElement(const Item& item) {
    std::string element = "\t\t<picture objectId=\"" + item.objectId + "\"";
    if (!item.group.empty()) element += " group=\"" + item.group + "\"";
    element += " textureId=\"" + item.textureId + "\" x=\"" + Format(item.x) + "\" y=\"" + Format(item.y) +
               "\" angle=\"" + Format(item.angle) + "\" xZoom=\"1\" yZoom=\"1\"";
    if (item.enabled) element += " enabled=\"true\"";
    element += " color=\"#FFFFFF\" alpha=\"255\"";
    if (!item.hint) return element + "/>\n";
    return element + ">\n\t\t\t<attributes hint=\"seahorse\"/>\n\t\t</picture>\n";
}

// The field the items lie in, so that nothing of the play screen hides one: above the panel
// along the bottom (120 high, with the target list and the hint vessel) and below the band at the
// top where the round's clock and money stand and the characters speak (the clock reaches down to
// y = 427, the characters' panel to 423). An item reaches up to 27 from its cell's point.
constexpr double kFieldBottom = 125.0;
constexpr double kFieldTop = 412.0;

// Cells of a grid over the field above the sea floor, in an order of the place's own.
std::vector<std::pair<double, double>> Cells(int columns, int rows, Lcg& random) {
    std::vector<std::pair<double, double>> cells;
    // For 10×5 cells, each is 76 wide and 57.4 high, starting at x = 20, so the grid spans x 20 to
    // 780. The jitter is ±0.4 × (cell − 48): ±11.2 px across and about ±3.8 px up or down.
    const double width = 760.0 / columns, height = (kFieldTop - kFieldBottom) / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back({20 + width * (column + 0.5) + (random.Next() - 0.5) * (width - kItemSize) * 0.8,
                kFieldBottom + height * (row + 0.5) + (random.Next() - 0.5) * (height - kItemSize) * 0.8});
    // A Fisher–Yates shuffle driven by the same Lcg gives each place its own cell order,
    // repeatable from run to run. Scaling Next by i + 1 picks an index from 0 to i.
    for (size_t i = cells.size() - 1; i > 0; --i) std::swap(cells[i], cells[size_t(random.Next() * (i + 1))]);
    return cells;
}

void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps '\n' unchanged on every platform. Closing before the check makes a failed
    // flush show up as an error.
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string LevelText(const std::vector<Item>& items, const std::vector<const Group*>& groups, int locale,
    const std::vector<std::pair<std::string, std::string>>& textures) {
    // The file lists objects, then groups, then Resources. With no groups, an empty groups element
    // is still written.
    std::string text = "<level>\n\t<objects>\n";
    for (const Item& item : items) text += PictureElement(item);
    text += "\t</objects>\n\t<groups>\n";
    for (const Group* group : groups) {
        text += "\t\t<group name=\"" + group->id + "\">\n";
        // Only the numerals of the requested locale go into the file; everything else is the same
        // in every language.
        for (const std::string& numeral : group->numerals[locale])
            text += "\t\t\t<numeral value=\"" + Escape(numeral) + "\"/>\n";
        text += "\t\t</group>\n";
    }
    text += "\t</groups>\n\t<Resources>\n";
    for (const auto& texture : textures)
        text += "\t\t<texture2D id=\"" + texture.first + "\" path=\"" + texture.second + "\"/>\n";
    return text + "\t</Resources>\n</level>\n";
}

}  // namespace

// out maps each relative path to the place where it is written; dataFolder holds the hiddenobject/
// lists.
void MakeHiddenObjectLevels(const std::function<std::string(const std::string&)>& out, const std::string& dataFolder) {
    const std::string lists = dataFolder + "/hiddenobject/";
    std::vector<Place> places;
    for (const auto& row : ReadList(lists + "places.txt", 5))
        places.push_back({row[0], {row[1], row[2]}, ParseRgb(row[3]), ParseRgb(row[4])});
    std::vector<Group> groups;
    for (const auto& row : ReadList(lists + "groups.txt", 5))
        groups.push_back({row[0], row[1], ParseRgb(row[2]), {{row[3]}, {row[4]}}});
    std::vector<Group> collectors;
    for (const auto& row : ReadList(lists + "collector.txt", 5))
        collectors.push_back({row[0], row[1], ParseRgb(row[2]), {Split(row[3], '|'), Split(row[4], '|')}});
    // Requires exactly one collector row with ten English names, matching the ten collector items
    // each place gets.
    if (collectors.size() != 1 || collectors[0].numerals[0].size() != 10)
        throw std::runtime_error("collector.txt needs one group with ten names per language");
    const Group& collector = collectors[0];

    const std::string items = "textures/hiddenobject/items/";
    for (const Group& group : groups)
        WritePng(out(items + group.id + ".png"), DrawItem(group.shape, group.colour, kItemSize));
    WritePng(out(items + collector.id + ".png"), DrawItem(collector.shape, collector.colour, 32));
    WritePng(out(items + "coin.png"), DrawItem("coin", {0.95, 0.78, 0.2}, 32));
    WritePng(out(items + "seahorse.png"), DrawItem("seahorse", {0.95, 0.75, 0.3}, 40));

    for (size_t p = 0; p < places.size(); ++p) {
        const Place& place = places[p];
        const std::string backdrop = "textures/hiddenobject/" + place.id + "_back.png";
        // The backdrop seed is p + 11 and the layout seed below is p + 1, so the two use different
        // number streams.
        WritePng(out(backdrop), DrawBackdrop(place, unsigned(p + 11)));
        // The backdrop item is disabled, has no group, sits at the scene's centre, and is pushed
        // last in every level.
        const Item back{"backdrop", "", "backdrop", 400, 300, 0, false, false};
        // One generator per place drives the dive, collector and gold layouts in that order.
        // Changing any number of Next calls shifts every later position.
        Lcg random(unsigned(p + 1));

        // The dive level: a cell per group, then the five seahorses in cells of their own.
        std::vector<Item> dive;
        std::vector<std::pair<std::string, std::string>> diveTextures;
        std::vector<const Group*> diveGroups;
        // Fifty cells: the groups take the first ones and the seahorses take up to five after
        // them.
        const auto cells = Cells(10, 5, random);
        size_t cell = 0;
        for (const Group& group : groups) {
            // Each group item is rotated by up to ±25°.
            const double angle = (random.Next() - 0.5) * 50;
            dive.push_back({group.id, group.id, group.id, cells[cell].first, cells[cell].second, angle, true, false});
            ++cell;
            diveTextures.push_back({group.id, items + group.id + ".png"});
            diveGroups.push_back(&group);
        }
        // The hint items are named "1" to "5", disabled, upright and marked as hints. The cell
        // check stops them early once the groups have used nearly all 50 cells; for example, 47
        // groups leave room for three.
        for (int hint = 1; hint <= 5 && cell < cells.size(); ++hint, ++cell)
            dive.push_back(
                {std::to_string(hint), "", "seahorse", cells[cell].first, cells[cell].second, 0, false, true});
        // The seahorse texture is listed even when no hint item fits.
        diveTextures.push_back({"seahorse", items + "seahorse.png"});
        dive.push_back(back);
        diveTextures.push_back({"backdrop", backdrop});

        // The collector level: its ten items spread over the field.
        std::vector<Item> collect;
        // Twenty cells for ten items, each rotated by up to ±30°. The ten are the first ten
        // shuffled cells.
        const auto collectCells = Cells(5, 4, random);
        for (int i = 0; i < 10; ++i)
            collect.push_back({collector.id + std::to_string(i + 1), collector.id, collector.id, collectCells[i].first,
                collectCells[i].second, (random.Next() - 0.5) * 60, true, false});
        collect.push_back(back);
        const std::vector<std::pair<std::string, std::string>> collectTextures = {
            {collector.id, items + collector.id + ".png"}, {"backdrop", backdrop}};

        // The gold level: twelve coins, each its own group.
        std::vector<Item> gold;
        // Twelve coins use the first half of 24 shuffled cells. Each coin is its own group id, yet
        // the gold file gets no group elements, because it passes no groups.
        const auto goldCells = Cells(6, 4, random);
        for (int i = 0; i < 12; ++i) {
            const std::string id = "coin" + std::to_string(i + 1);
            gold.push_back({id, id, "coin", goldCells[i].first, goldCells[i].second, 0, true, false});
        }
        gold.push_back(back);
        const std::vector<std::pair<std::string, std::string>> goldTextures = {
            {"coin", items + "coin.png"}, {"backdrop", backdrop}};

        // The same item lists go to every locale; only the numerals differ between the files.
        for (int locale = 0; locale < 2; ++locale) {
            const std::string folder = std::string("local/") + kLocales[locale] + "/hiddenobject/" + place.id;
            WriteFile(out(folder + "_dive.xml"), LevelText(dive, diveGroups, locale, diveTextures));
            WriteFile(out(folder + "_collect.xml"), LevelText(collect, {&collector}, locale, collectTextures));
            WriteFile(out(folder + "_gold.xml"), LevelText(gold, {}, locale, goldTextures));
        }
    }
}

}  // namespace assetgen

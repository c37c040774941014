#include "render/detail/fonts.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace engine::detail {

namespace {

// File names of a family's four styles: regular, bold, italic, bold italic.
struct Family {
    const char* name;
    const char* files[4];
};

// The first entry is the fallback for unknown names, and the order of the four files must match
// the index computed in fontFace.
constexpr Family families[] = {
    {"DejaVu Sans",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Sans Mono",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
      "DejaVuSansMono-BoldOblique.ttf"}},
    {"DejaVu Serif",
     {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
    {"DejaVu Sans Condensed",
     {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Oblique.ttf",
      "DejaVuSansCondensed-BoldOblique.ttf"}},
};

// Where Debian's fonts-dejavu-core (and -extra) put the files; the product's own variable
// first (PRODUCT_FONT_DIR, see Application::productVariable).
std::filesystem::path findFile(const char* file) {
    std::vector<std::filesystem::path> folders;
    const std::string variable = engine::Application::productVariable("FONT_DIR");
    if (const char* own = variable.empty() ? nullptr : std::getenv(variable.c_str()))
        folders.emplace_back(own);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& folder : folders) {
        std::error_code ec;
        // With an error code the check does not throw; a missing or unreadable folder just counts
        // as no match and the next one is tried.
        if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    }
    return {};
}

FT_Library library() {
    // Set up once, on first use. A failure is remembered as null and not tried again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

cairo_font_face_t* load(const char* file) {
    // Shared by all files, so only the first font that fails is named in the log.
    static bool reported = false;
    const std::filesystem::path path = findFile(file);
    FT_Face face = nullptr;
    if (path.empty() || !library() || FT_New_Face(library(), path.c_str(), 0, &face) != 0) {
        if (!reported)
            Log::error("text: the font " + std::string(file) +
                       " is not installed (Debian: fonts-dejavu-core); drawing text in cairo's own font");
        reported = true;
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives as long as the cairo face that uses it.
    static const cairo_user_data_key_t key{};
    // Cairo does not take over the FreeType face, so closing it is tied to the cairo face's
    // destruction. The key is static because cairo identifies the attached data by its address.
    cairo_font_face_set_user_data(cairoFace, &key, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cairoFace;
}

} // namespace

cairo_font_face_t* fontFace(const std::string& family, bool bold, bool italic) {
    // Kept for the whole run: a handful of faces, reused by every text. Found by the family's
    // name as given, then the style: every text of every frame asks, and a key made of a copy
    // of a long name would allocate each time.
    struct Loaded {
        bool tried = false; // a face that failed to load is not tried again
        cairo_font_face_t* face = nullptr;
    };
    static std::map<std::string, std::array<Loaded, 4>> faces;
    const size_t style = (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = faces.find(family);
    if (it != faces.end() && it->second[style].tried) return it->second[style].face;
    const Family* chosen = &families[0];
    bool known = false;
    for (const Family& f : families)
        if (family == f.name) {
            chosen = &f;
            known = true;
        }
    if (!known) {
        static std::set<std::string> warned;
        if (warned.insert(family).second)
            Log::warning("text: no font family \"" + family + "\"; using DejaVu Sans");
    }
    cairo_font_face_t* face = load(chosen->files[style]);
    if (it == faces.end()) it = faces.emplace(family, std::array<Loaded, 4>{}).first;
    it->second[style] = {true, face};
    return face;
}

} // namespace engine::detail

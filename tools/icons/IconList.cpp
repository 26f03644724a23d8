/*
 * Turns the JSON list of icons into checked records. Each VisitFields hands its fields to the
 * visitor by their JSON names and tests a value straight after its visit, so a rule sees what was
 * just read and rejects it under that field's name. Load runs this over the whole list, then adds
 * what no single record can check: repeated file names and templates absent from the disk. It also
 * keeps each entry's JSON text, which IconSources hashes.
 */
#include "tools/icons/IconList.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonInput.h"

namespace lf::tools {

namespace {

// The name is joined to the icon folder, and a separator or a dot name could lead out of it.
bool IsPlainName(const std::string& s) {
    return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s != "." && s != "..";
}

// ".." is refused as a whole path part: "a/../b.json" fails, while "a..b.json" passes.
bool IsContentPath(const std::string& s) {
    if (s.empty() || s.front() == '/' || s.find('\\') != std::string::npos) return false;
    const std::filesystem::path p(s);
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

void IconPlacement::VisitFields(FieldVisitor& v) {
    v("path", path);
    if (path.empty() || path.front() == '/') v.Reject("path", "expected an object's path under the model's root, such as \"Root/Sting\"");
    v("position", position);
    v("rotation", rotation);
}

void IconPose::VisitFields(FieldVisitor& v) {
    v("kind", kind);
    if (kind != "coil" && kind != "still") v.Reject("kind", "expected \"coil\" or \"still\"");
    v("chain", chain);
    // Needs `kind` read first. A "still" pose may leave the chain empty, as no bone is looked up
    // for it.
    if (kind == "coil" && chain.empty()) v.Reject("chain", "a coil needs the path of the lash's first bone");
    v("turn", turn);
    v("turnStep", turnStep);
    v("twist", twist);
    v("boneLength", boneLength);
    if (boneLength <= 0) v.Reject("boneLength", "a bone is longer than 0");
    v("thickness", thickness);
    if (thickness <= 0) v.Reject("thickness", "the lash's thickness is a factor above 0");
    v("settleSeconds", settleSeconds);
    if (settleSeconds < 0 || settleSeconds > 10) v.Reject("settleSeconds", "expected 0 to 10 seconds");
    v("places", places);
}

void IconModel::VisitFields(FieldVisitor& v) {
    v("template", templatePath);
    if (!IsContentPath(templatePath)) v.Reject("template", "expected a content path such as \"weapons/whip/whip_base.json\"");
    v("position", position);
    v("rotation", rotation);
    v("pose", pose);
}

void IconView::VisitFields(FieldVisitor& v) {
    v("direction", direction);
    // The renderer normalises this vector, and one of length zero has no direction to give.
    if (glm::length(direction) < 1e-3f) v.Reject("direction", "the view needs a direction");
    v("fieldOfView", fieldOfView);
    if (fieldOfView < 5 || fieldOfView > 90) v.Reject("fieldOfView", "expected 5 to 90 degrees");
    v("lightDirection", lightDirection);
    if (glm::length(lightDirection) < 1e-3f) v.Reject("lightDirection", "the light needs a direction");
}

void IconEntry::VisitFields(FieldVisitor& v) {
    v("file", file);
    // Five characters is the shortest name, as in "a.png"; the length test also keeps `size() - 4`
    // from wrapping below zero.
    if (!IsPlainName(file) || file.size() < 5 || file.substr(file.size() - 4) != ".png")
        v.Reject("file", "expected a PNG file name in the icon folder, such as \"whip_base.png\"");
    v("models", models);
    if (models.empty()) v.Reject("models", "an icon shows at least one model");
    v("view", view);
    v("outlineColour", outlineColour);
    v("outlineWidth", outlineWidth);
    if (outlineWidth < 0 || outlineWidth > 16) v.Reject("outlineWidth", "expected 0 to 16 pixels");
    v("shadowColour", shadowColour);
    v("shadowOffset", shadowOffset);
    v("shadowBlur", shadowBlur);
    if (shadowBlur < 0 || shadowBlur > 16) v.Reject("shadowBlur", "expected 0 to 16 pixels");
}

void IconList::VisitFields(FieldVisitor& v) {
    v("size", size);
    if (size < 16 || size > 1024) v.Reject("size", "expected 16 to 1024 pixels");
    v("margin", margin);
    if (margin < 0 || margin > 0.3f) v.Reject("margin", "expected a share of 0 to 0.3");
    v("icons", icons);
}

IconList IconList::Load(const std::filesystem::path& contentRoot) {
    const auto json = JsonInput::ReadContent(contentRoot / kFile, kFile);
    IconList list;
    JsonFieldReader reader(kFile, {});
    RecordAccessOf<IconList> access(list);
    reader.ReadRecord(json, "", access);
    // Records and JSON elements share their index here, so nothing may sort or drop icons before
    // this loop.
    for (size_t i = 0; i < list.icons.size(); ++i) list.icons[i].recipe = json["icons"][i].dump();
    for (size_t i = 0; i < list.icons.size(); ++i) {
        const IconEntry& e = list.icons[i];
        const std::string where = "/icons/" + std::to_string(i);
        // Compares with earlier entries alone, so the error names the later of two: if 0 and 2
        // match, it points to /icons/2/file.
        for (size_t k = 0; k < i; ++k) {
            if (list.icons[k].file == e.file) throw ContentError(kFile, where + "/file", "\"" + e.file + "\" is drawn twice");
        }
        for (size_t m = 0; m < e.models.size(); ++m) {
            const std::string& t = e.models[m].templatePath;
            if (!std::filesystem::is_regular_file(contentRoot / t))
                throw ContentError(kFile, where + "/models/" + std::to_string(m) + "/template", "no such content file \"" + t + "\"");
        }
    }
    return list;
}

// Gives a pointer into `icons`, good until that vector changes or the list goes away; nullptr when
// no entry has the name.
const IconEntry* IconList::Find(const std::string& file) const {
    for (const IconEntry& e : icons) {
        if (e.file == file) return &e;
    }
    return nullptr;
}

}  // namespace lf::tools

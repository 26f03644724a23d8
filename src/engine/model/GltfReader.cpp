/*
 * Loads a glTF 2.0 file, text or binary, into a Model. Read takes the file's bytes, checks the
 * JSON for size and nesting, and hands them to tinygltf with file hooks that keep buffers inside
 * the model's folder. Reader then copies the parsed result piece by piece, converting positions,
 * rotations, texture coordinates and bind matrices through gltf_space. Indices in the Model match
 * those in the file, so nodes, meshes, skins and materials can refer to each other unchanged.
 * Problems end in a ContentError that carries the shown path and, where known, the place in the
 * JSON.
 */
#include "engine/model/GltfReader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/core/RegularFile.h"
#include "engine/model/GltfSpace.h"
#include "engine/render/LevelOfDetail.h"

namespace lf {

namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();

// Leaves images as paths: the renderer decodes textures itself.
bool KeepImageUnread(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                     void*) {
    // True tells the loader the image is dealt with, so parsing goes on; ImageUri later uses the
    // path alone.
    return true;
}

// Turns a parsed tinygltf model into a Model in a single Run. It keeps a reference to the parsed
// model, which must therefore outlive it, and copies what it needs, so the finished Model does not
// point back into the parsed data.
class Reader {
public:
    Reader(const tinygltf::Model& g, std::string shown) : g_(g), shown_(std::move(shown)) {}

    std::shared_ptr<Model> Run() {
        // The order matters: skins and clips check their node numbers against the nodes already
        // read, clips also need the parent links for node paths, and the skinned-node check needs
        // both meshes and skins in place.
        auto model = std::make_shared<Model>();
        model->path = shown_;
        ReadNodes(*model);
        ReadMaterials(*model);
        ReadMeshes(*model);
        ReadSkins(*model);
        CheckSkinnedNodes(*model);
        ReadClips(*model);
        return model;
    }

private:
    // Does not return, so the code after a failed check may rely on the condition it tested.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(shown_, where, what);
    }

    // Builds the places named in errors, in the style of a JSON pointer: At("/nodes", 3) gives
    // "/nodes/3".
    static std::string At(const std::string& base, size_t i) { return base + "/" + std::to_string(i); }

    // ---- accessors ----

    struct View {
        // Points into the parsed model's buffer and owns nothing. Element i starts at data +
        // stride * i.
        const unsigned char* data = nullptr;
        size_t stride = 0;
        size_t count = 0;
        int components = 0;
        int componentType = 0;
        bool normalized = false;
    };

    // Follows the chain from accessor to buffer view to buffer, checking each link before it is
    // used, and returns where the elements lie without copying them. Element types are not judged
    // here beyond having a known size; that is left to Expect.
    View Access(int index, const std::string& where) const {
        if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size()) {
            Fail(where, "names accessor " + std::to_string(index) + ", which the file does not have");
        }
        const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
        const std::string ap = At("/accessors", static_cast<size_t>(index));
        // Sparse accessors keep replacement values in a second place that View has no room for, so
        // they are refused instead of being read without those values.
        if (a.sparse.isSparse) Fail(ap, "sparse accessors are not supported");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size()) {
            Fail(ap + "/bufferView", "the accessor has no buffer view");
        }
        const tinygltf::BufferView& bv = g_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= g_.buffers.size()) {
            Fail(At("/bufferViews", static_cast<size_t>(a.bufferView)) + "/buffer", "names a missing buffer");
        }
        const tinygltf::Buffer& b = g_.buffers[static_cast<size_t>(bv.buffer)];
        if (bv.byteOffset + bv.byteLength > b.data.size()) {
            Fail(At("/bufferViews", static_cast<size_t>(a.bufferView)),
                 "reaches past the end of its buffer (" + std::to_string(b.data.size()) + " bytes)");
        }
        View v;
        v.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (v.components <= 0 || size <= 0) Fail(ap, "unknown element type");
        const size_t element = static_cast<size_t>(v.components) * static_cast<size_t>(size);
        // A stride of 0 in the file means tightly packed elements, so three floats advance 12
        // bytes. Interleaved data gives its own stride, which may be larger than the element.
        v.stride = bv.byteStride > 0 ? bv.byteStride : element;
        v.count = a.count;
        v.componentType = a.componentType;
        v.normalized = a.normalized;
        // The last element needs its own bytes but not a full stride: three 12-byte elements at
        // stride 16 end at 2 * 16 + 12 = 44. An empty accessor skips the test because count - 1
        // would wrap.
        if (a.count > 0 && a.byteOffset + v.stride * (a.count - 1) + element > bv.byteLength) {
            Fail(ap, "reads past the end of its buffer view");
        }
        v.data = b.data.data() + bv.byteOffset + a.byteOffset;
        return v;
    }

    // Reads component c of element i as a float. Multi-byte values go through memcpy because the
    // bytes need not be aligned for their type. Normalized integers are scaled to 0..1, so the
    // byte 51 becomes 51 / 255 = 0.2; without the flag it stays 51.
    static float Component(const View& v, size_t i, int c) {
        const unsigned char* p = v.data + v.stride * i;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float x = p[c];
                return v.normalized ? x / 255.0f : x;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                return v.normalized ? s / 65535.0f : static_cast<float>(s);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t u;
                std::memcpy(&u, p + 4 * c, 4);
                return static_cast<float>(u);
            }
            default:
                // Not reached by way of Expect, whose callers list types handled above.
                return 0;
        }
    }

    // Vertex indices are read as integers and not through Component, because a float holds whole
    // numbers exactly only up to 16777216 and larger indices would be rounded. Whatever is neither
    // byte nor short is taken as 32 bits wide, so the caller must have limited the types, as
    // ReadIndices does.
    static uint32_t Index(const View& v, size_t i) {
        const unsigned char* p = v.data + v.stride * i;
        if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return p[0];
        if (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t s;
            std::memcpy(&s, p, 2);
            return s;
        }
        uint32_t u;
        std::memcpy(&u, p, 4);
        return u;
    }

    // Access plus the demands of one use: the component count must match exactly and the component
    // type must be in the list. These two errors name the place that uses the accessor, since the
    // accessor itself may be valid for something else.
    View Expect(int index, const std::string& where, int components, std::initializer_list<int> types) const {
        View v = Access(index, where);
        if (v.components != components) {
            Fail(where, "expected " + std::to_string(components) + " component(s) per element, got " +
                            std::to_string(v.components));
        }
        if (std::find(types.begin(), types.end(), v.componentType) == types.end()) {
            Fail(where, "unsupported component type " + std::to_string(v.componentType));
        }
        return v;
    }

    // Widens elements of up to four components to Vec4, with missing ones left at 0. Matrices do
    // not fit, so Bindposes reads its 16 components directly.
    std::vector<Vec4> Read(const View& v) const {
        std::vector<Vec4> out(v.count, Vec4(0));
        for (size_t i = 0; i < v.count; ++i) {
            for (int c = 0; c < v.components && c < 4; ++c) out[i][c] = Component(v, i, c);
        }
        return out;
    }

    // ---- nodes ----

    void ReadNodes(Model& m) {
        // Sized up front, so node i of the file is node i of the model and children can be linked
        // by number. Links are made in a second pass, once each node has its own data.
        m.nodes.resize(g_.nodes.size());
        for (size_t i = 0; i < g_.nodes.size(); ++i) ReadNode(m, i);
        for (size_t i = 0; i < g_.nodes.size(); ++i) {
            for (int c : g_.nodes[i].children) {
                const std::string where = At("/nodes", i) + "/children";
                if (c < 0 || static_cast<size_t>(c) >= g_.nodes.size()) Fail(where, "names a missing node");
                ModelNode& child = m.nodes[static_cast<size_t>(c)];
                // A parent already set means the node was listed before, by another node or twice
                // by the same one. A node that lists itself is refused here too.
                if (child.parent >= 0 || static_cast<size_t>(c) == i) Fail(where, "a node has two parents");
                child.parent = static_cast<int>(i);
                m.nodes[i].children.push_back(c);
            }
        }
        // Runs after all links are made; before that, a child listed by a later node would still
        // look like a root.
        for (size_t i = 0; i < m.nodes.size(); ++i) {
            if (m.nodes[i].parent < 0) m.roots.push_back(static_cast<int>(i));
        }
        CheckNoCycles(m);
    }

    // The two-parents test lets a closed loop through: if A holds B and B holds A, each has one
    // parent. Walking up from a node in a tree visits at most as many nodes as there are, so with
    // 3 nodes a fourth step proves a cycle.
    void CheckNoCycles(const Model& m) const {
        for (size_t i = 0; i < m.nodes.size(); ++i) {
            size_t steps = 0;
            for (int n = static_cast<int>(i); n >= 0; n = m.nodes[static_cast<size_t>(n)].parent) {
                if (++steps > m.nodes.size()) Fail(At("/nodes", i), "the node tree has a cycle");
            }
        }
    }

    // Fills in one node's name, references and local transform. Parent and children are left to
    // ReadNodes.
    void ReadNode(Model& m, size_t i) {
        const tinygltf::Node& n = g_.nodes[i];
        ModelNode& out = m.nodes[i];
        out.name = n.name.empty() ? "Node" + std::to_string(i) : n.name;
        out.mesh = n.mesh;
        out.skin = n.skin;
        // Only the upper end is checked, because a negative number means that the node has no mesh
        // or skin and is kept as such.
        if (n.mesh >= static_cast<int>(g_.meshes.size())) Fail(At("/nodes", i) + "/mesh", "names a missing mesh");
        if (n.skin >= static_cast<int>(g_.skins.size())) Fail(At("/nodes", i) + "/skin", "names a missing skin");
        Vec3 t(0), s(1);
        Quat r(1, 0, 0, 0);
        // A matrix is taken apart into position, rotation and scale, since ModelNode stores those
        // three.
        if (n.matrix.size() == 16) {
            Mat4 mat;
            // glTF stores matrices column by column and glm indexes the column first, so k = 12,
            // 13, 14 land in mat[3], the translation.
            for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
            t = Vec3(mat[3]);
            s = Vec3(glm::length(Vec3(mat[0])), glm::length(Vec3(mat[1])), glm::length(Vec3(mat[2])));
            // Tested before the division below, which would otherwise divide a column by zero.
            if (s.x <= 0 || s.y <= 0 || s.z <= 0) Fail(At("/nodes", i) + "/matrix", "a node matrix must not collapse an axis");
            // Dividing each column by its length takes the scale out, which quat_cast needs to
            // find the rotation.
            r = glm::quat_cast(glm::mat3(Vec3(mat[0]) / s.x, Vec3(mat[1]) / s.y, Vec3(mat[2]) / s.z));
        }
        // Parts given on their own replace the matrix's; a part the file leaves out keeps its
        // default of no offset, no turn and scale 1, or the value from the matrix.
        if (n.translation.size() == 3) t = Vec3(n.translation[0], n.translation[1], n.translation[2]);
        if (n.scale.size() == 3) s = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        if (n.rotation.size() == 4) {
            // glTF lists a quaternion as x, y, z, w while the constructor takes w first, hence
            // index 3 at the front. Normalizing evens out rounding in the file.
            r = glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                    static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        }
        out.position = gltf_space::Point(t);
        out.rotation = gltf_space::Rotation(r);
        out.scale = s;
    }

    // ---- materials ----

    void ReadMaterials(Model& m) {
        // Materials are added in file order, so the material number that ReadMeshes stores also
        // indexes this list. Colour and texture are taken from the metallic-roughness base colour.
        for (size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& gm = g_.materials[i];
            ModelMaterial mm;
            mm.name = gm.name.empty() ? "Material" + std::to_string(i) : gm.name;
            const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) mm.color = Vec4(f[0], f[1], f[2], f[3]);
            const int tex = gm.pbrMetallicRoughness.baseColorTexture.index;
            // A negative index means the material has no texture, and mm.texture is then left as
            // it was constructed.
            if (tex >= 0) mm.texture = ImageUri(tex, At("/materials", i));
            m.materials.push_back(std::move(mm));
        }
    }

    // Goes from texture to image to path, since a glTF material names a texture and not the image
    // itself. The path is returned as the file gives it, without the model's folder in front. The
    // caller has already ruled out a negative texture.
    std::string ImageUri(int texture, const std::string& where) const {
        if (static_cast<size_t>(texture) >= g_.textures.size()) Fail(where, "names a missing texture");
        const int source = g_.textures[static_cast<size_t>(texture)].source;
        if (source < 0 || static_cast<size_t>(source) >= g_.images.size()) Fail(where, "its texture has no image");
        const std::string& uri = g_.images[static_cast<size_t>(source)].uri;
        // An image kept in a buffer view has no uri, and one written inline starts with "data:".
        // Neither gives the renderer a file to open.
        if (uri.empty() || uri.rfind("data:", 0) == 0) {
            Fail(where, "images are PNG or JPEG files beside the model, not embedded data");
        }
        // The two dots are refused anywhere in the text, so a name such as "wood..png" fails as
        // well.
        if (uri.find("..") != std::string::npos || uri.front() == '/') Fail(where, "an image must lie beside the model");
        return uri;
    }

    // ---- meshes ----

    void ReadMeshes(Model& m) {
        // The primitives of a glTF mesh are merged into one Mesh, apart from those ReadLevel takes
        // as coarser levels. One entry goes into meshes and one into meshMaterials per glTF mesh,
        // which keeps the two lists in step with each other and with the node's mesh number.
        for (size_t i = 0; i < g_.meshes.size(); ++i) {
            const tinygltf::Mesh& gm = g_.meshes[i];
            auto mesh = std::make_shared<Mesh>();
            mesh->name = gm.name.empty() ? "Mesh" + std::to_string(i) : gm.name;
            int material = -1;
            for (size_t p = 0; p < gm.primitives.size(); ++p) {
                const std::string where = At(At("/meshes", i) + "/primitives", p);
                if (ReadLevel(gm.primitives[p], where, *mesh)) continue;
                AppendPrimitive(gm.primitives[p], where, *mesh);
                // A merged mesh has one material, the first that is named: primitives with
                // materials -1, 2 and 5 give 2. If none names one, -1 remains.
                if (material < 0) material = gm.primitives[p].material;
            }
            if (material >= static_cast<int>(g_.materials.size())) Fail(At("/meshes", i), "names a missing material");
            // Normals are worked out after the merge, because they need the vertices and indices
            // of all the parts.
            if (mesh->normals.empty() && !mesh->vertices.empty()) mesh->RecalculateNormals();
            mesh->RecalculateBounds();
            // Validate and ValidateLevels return the problem as text, empty when there is none.
            // Both run before the simplified levels are added, so their errors concern what the
            // file itself holds.
            if (std::string problem = mesh->Validate(); !problem.empty()) Fail(At("/meshes", i), problem);
            if (std::string problem = mesh->ValidateLevels(); !problem.empty()) Fail(At("/meshes", i), problem);
            // Coarser copies for when the model is small on screen (a skin's follow the same bones).
            LevelOfDetail::AddSimplifiedLevels(*mesh);
            m.meshes.push_back(std::move(mesh));
            m.meshMaterials.push_back(material);
        }
    }

    // A primitive marked with a `screenSize` is a coarser level of its mesh,
    // not a part of it: it serves items smaller than that on screen.
    bool ReadLevel(const tinygltf::Primitive& p, const std::string& where, Mesh& mesh) {
        // Returning false hands the primitive back to ReadMeshes, which appends it as an ordinary
        // part.
        if (!p.extras.IsObject() || !p.extras.Has("screenSize")) return false;
        const tinygltf::Value& size = p.extras.Get("screenSize");
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused along with 0 and negative numbers.
        if (!size.IsNumber() || !(size.GetNumberAsDouble() > 0)) {
            Fail(where + "/extras/screenSize", "must be a number above 0");
        }
        auto level = std::make_shared<Mesh>();
        level->name = mesh.name + " (level " + std::to_string(mesh.levels.size() + 1) + ")";
        // The level gets a mesh of its own, so its indices start again at 0 and its vertices do
        // not mix with the full mesh. Its material is not looked at: a level is drawn under the
        // mesh's number in meshMaterials.
        AppendPrimitive(p, where, *level);
        if (level->normals.empty() && !level->vertices.empty()) level->RecalculateNormals();
        level->RecalculateBounds();
        if (std::string problem = level->Validate(); !problem.empty()) Fail(where, problem);
        mesh.levels.push_back({level, static_cast<float>(size.GetNumberAsDouble())});
        return true;
    }

    // Gives the accessor number for an attribute, or null when the primitive lacks it. The pointer
    // leads into the parsed model, so it stays valid while that does.
    const int* Attribute(const tinygltf::Primitive& p, const char* name) const {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? nullptr : &it->second;
    }

    // Adds one primitive's vertices and triangles to the end of the mesh. Positions come first
    // because their count n is what the other attributes must match, and base marks where this
    // primitive's vertices begin.
    void AppendPrimitive(const tinygltf::Primitive& p, const std::string& where, Mesh& mesh) {
        // The loader leaves the mode at -1 when the file gives none, and glTF then means
        // triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) Fail(where + "/mode", "only triangle lists are supported");
        const int* position = Attribute(p, "POSITION");
        if (!position) Fail(where + "/attributes", "a primitive needs POSITION");
        const std::string ap = where + "/attributes/";
        const View pv = Expect(*position, ap + "POSITION", 3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        // Must be taken before the positions are added. After a first primitive of 24 vertices,
        // base is 24 and index 0 of the second primitive becomes 24.
        const size_t base = mesh.vertices.size();
        const size_t n = pv.count;
        for (const Vec4& v : Read(pv)) mesh.vertices.push_back(gltf_space::Point(Vec3(v)));
        ReadNormals(p, ap, n, base, mesh);
        ReadUvs(p, ap, n, base, mesh);
        ReadInfluences(p, ap, n, base, mesh);
        ReadIndices(p, where, n, base, mesh);
    }

    void ReadNormals(const tinygltf::Primitive& p, const std::string& ap, size_t n, size_t base, Mesh& mesh) {
        const int* normal = Attribute(p, "NORMAL");
        if (!normal) {
            // A gap cannot be filled sensibly here, as ReadMeshes recalculates normals for a whole
            // mesh or not at all.
            if (base > 0 && !mesh.normals.empty()) Fail(ap + "NORMAL", "every primitive of a mesh has normals or none does");
            return;
        }
        const View v = Expect(*normal, ap + "NORMAL", 3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        if (v.count != n) Fail(ap + "NORMAL", "has a different count than POSITION");
        for (const Vec4& x : Read(v)) {
            const Vec3 d = gltf_space::Point(Vec3(x));
            // A zero-length normal cannot be normalized without dividing by zero, so it becomes
            // straight up.
            mesh.normals.push_back(glm::length(d) > 0 ? glm::normalize(d) : Vec3(0, 1, 0));
        }
    }

    // Unlike normals, texture coordinates may be missing from some primitives; those vertices get
    // (0, 0). The list is either empty or as long as the vertices read so far.
    void ReadUvs(const tinygltf::Primitive& p, const std::string& ap, size_t n, size_t base, Mesh& mesh) {
        const int* uv = Attribute(p, "TEXCOORD_0");
        if (!uv) {
            // While no primitive has had coordinates the list stays empty, so a mesh without them
            // carries none.
            if (!mesh.uv.empty()) mesh.uv.resize(base + n, Vec2(0));
            return;
        }
        const View v = Expect(*uv, ap + "TEXCOORD_0", 2,
                              {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        if (v.count != n) Fail(ap + "TEXCOORD_0", "has a different count than POSITION");
        // Catches up for earlier primitives that had none: after 4 such vertices the list grows to
        // 4 zeros, and this primitive's 3 entries then bring it to 7, level with the vertices.
        mesh.uv.resize(base, Vec2(0));
        for (const Vec4& x : Read(v)) mesh.uv.push_back(gltf_space::Uv(Vec2(x)));
    }

    // Reads up to four bones and weights per vertex. A joint number is a position in the skin's
    // joint list, not a node number; whether the skin has that many is checked later in
    // CheckInfluences, because the skin is known only from the node.
    void ReadInfluences(const tinygltf::Primitive& p, const std::string& ap, size_t n, size_t base, Mesh& mesh) {
        const int* joints = Attribute(p, "JOINTS_0");
        const int* weights = Attribute(p, "WEIGHTS_0");
        if (!joints && !weights) {
            // Bone influences belong to all primitives of a mesh or to none. This catches a plain
            // primitive after a skinned one; the size test below catches a skinned one after a
            // plain one.
            if (!mesh.boneWeights.empty()) Fail(ap + "JOINTS_0", "every primitive of a skinned mesh has bone influences");
            return;
        }
        if (!joints || !weights) Fail(ap + (joints ? "WEIGHTS_0" : "JOINTS_0"), "bone influences need both JOINTS_0 and WEIGHTS_0");
        if (base > 0 && mesh.boneWeights.size() != base) Fail(ap + "JOINTS_0", "every primitive of a skinned mesh has bone influences");
        const View jv = Expect(*joints, ap + "JOINTS_0", 4,
                               {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        const View wv = Expect(*weights, ap + "WEIGHTS_0", 4,
                               {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
        if (jv.count != n || wv.count != n) Fail(ap + "JOINTS_0", "has a different count than POSITION");
        const std::vector<Vec4> js = Read(jv);
        const std::vector<Vec4> ws = Read(wv);
        for (size_t i = 0; i < n; ++i) {
            const float total = ws[i].x + ws[i].y + ws[i].z + ws[i].w;
            // Also refuses a NaN total. Without a positive sum the division below has no meaning.
            if (!(total > 0)) Fail(ap + "WEIGHTS_0", "vertex " + std::to_string(i) + " has no bone weight");
            // Joints were read as floats, which hold 16-bit numbers exactly, so turning them back
            // into integers loses nothing.
            mesh.boneIndices.emplace_back(js[i]);
            // Scales the four weights to a sum of 1: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0.
            mesh.boneWeights.push_back(ws[i] / total);
        }
    }

    // Indices in the file count from the primitive's own first vertex, so base is added to make
    // them count from the start of the merged mesh.
    void ReadIndices(const tinygltf::Primitive& p, const std::string& where, size_t n, size_t base, Mesh& mesh) {
        if (p.indices < 0) {
            if (n % 3 != 0) Fail(where, "a primitive without indices needs whole triangles");
            // Without indices the vertices are used in order, three to a triangle, so the mesh
            // ends up indexed either way.
            for (size_t i = 0; i < n; ++i) mesh.indices.push_back(static_cast<uint32_t>(base + i));
            return;
        }
        const View v = Expect(p.indices, where + "/indices", 1,
                              {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
        if (v.count % 3 != 0) Fail(where + "/indices", "indices are not whole triangles");
        for (size_t i = 0; i < v.count; ++i) {
            const uint32_t k = Index(v, i);
            // Compared with this primitive's count before base is added; afterwards a bad index
            // could land unnoticed on a vertex of another primitive.
            if (k >= n) Fail(where + "/indices", "index " + std::to_string(k) + " is past the last vertex");
            mesh.indices.push_back(static_cast<uint32_t>(base + k));
        }
    }

    // ---- skins ----

    void ReadSkins(Model& m) {
        // Keeps the joints in file order, because the vertices' bone numbers and the bind matrices
        // both count along this list. The bind matrices are not stored with the skin;
        // CheckSkinnedNodes puts them on the meshes.
        for (size_t i = 0; i < g_.skins.size(); ++i) {
            const tinygltf::Skin& gs = g_.skins[i];
            const std::string where = At("/skins", i);
            ModelSkin skin;
            skin.name = gs.name.empty() ? "Skin" + std::to_string(i) : gs.name;
            if (gs.joints.empty()) Fail(where + "/joints", "a skin needs at least one bone");
            for (size_t j = 0; j < gs.joints.size(); ++j) {
                const int node = gs.joints[j];
                if (node < 0 || static_cast<size_t>(node) >= m.nodes.size()) {
                    Fail(At(where + "/joints", j), "bone " + std::to_string(j) + " names node " + std::to_string(node) +
                                                       ", which the file does not have");
                }
                skin.joints.push_back(node);
            }
            m.skins.push_back(std::move(skin));
        }
    }

    // One matrix per joint, in joint order, converted to the runtime's space.
    std::vector<Mat4> Bindposes(size_t skin) const {
        const tinygltf::Skin& gs = g_.skins[skin];
        const std::string where = At("/skins", skin) + "/inverseBindMatrices";
        std::vector<Mat4> out(gs.joints.size(), Mat4(1));
        // The file may leave the matrices out; glTF then takes each as the identity, which out
        // already holds.
        if (gs.inverseBindMatrices < 0) return out;
        const View v = Expect(gs.inverseBindMatrices, where, 16, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        if (v.count != gs.joints.size()) {
            Fail(where, std::to_string(v.count) + " bind matrices for " + std::to_string(gs.joints.size()) + " bones");
        }
        for (size_t j = 0; j < v.count; ++j) {
            Mat4 mat;
            // The same column-first layout as a node's matrix.
            for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = Component(v, j, k);
            out[j] = gltf_space::Matrix(mat);
        }
        return out;
    }

    // A skinned mesh takes its skin's bind pose; its influences must name
    // bones the skin has, and a mesh cannot follow two skins.
    void CheckSkinnedNodes(Model& m) {
        // Remembers which skin each mesh has been given, with -1 for none yet. Several nodes may
        // share a mesh as long as they name the same skin; the bind pose is then simply set again
        // to the same matrices.
        std::vector<int> skinOfMesh(m.meshes.size(), -1);
        for (size_t i = 0; i < m.nodes.size(); ++i) {
            const ModelNode& n = m.nodes[i];
            if (n.mesh < 0) continue;
            // The mesh number was checked in ReadNode, and ReadMeshes added one mesh per glTF
            // mesh, so the index holds here.
            Mesh& mesh = *m.meshes[static_cast<size_t>(n.mesh)];
            const std::string where = At("/nodes", i);
            if (mesh.isSkinned() && n.skin < 0) Fail(where, "the skinned mesh '" + mesh.name + "' has no skin on its node");
            if (n.skin < 0) continue;
            if (!mesh.isSkinned()) Fail(where + "/skin", "the mesh '" + mesh.name + "' has no bone influences");
            int& owner = skinOfMesh[static_cast<size_t>(n.mesh)];
            if (owner >= 0 && owner != n.skin) Fail(where + "/skin", "the mesh '" + mesh.name + "' follows two skins");
            // A reference into skinOfMesh, so this records the skin for later nodes: if node 2
            // sets skin 0 and node 5 gives the same mesh skin 1, node 5 fails.
            owner = n.skin;
            CheckInfluences(mesh, m.skins[static_cast<size_t>(n.skin)], where);
            mesh.bindposes = Bindposes(static_cast<size_t>(n.skin));
            for (Mesh::Level& level : mesh.levels) {
                CheckInfluences(*level.mesh, m.skins[static_cast<size_t>(n.skin)], where);
                // File-made and simplified levels alike get the same matrices as the full mesh, so
                // a change of level does not change the pose.
                level.mesh->bindposes = mesh.bindposes;
            }
        }
    }

    // Makes sure the bone numbers in use lie in the skin's joint list: with 20 joints, 0 to 19
    // pass and 20 fails.
    void CheckInfluences(const Mesh& mesh, const ModelSkin& skin, const std::string& where) const {
        const int bones = static_cast<int>(skin.joints.size());
        for (size_t v = 0; v < mesh.boneIndices.size(); ++v) {
            for (int k = 0; k < 4; ++k) {
                // A slot without weight does not move the vertex, so its bone number may be
                // anything and is not checked.
                if (mesh.boneWeights[v][k] <= 0) continue;
                const int b = mesh.boneIndices[v][k];
                if (b >= bones) {
                    Fail(where + "/skin", "vertex " + std::to_string(v) + " of '" + mesh.name + "' names bone " +
                                              std::to_string(b) + " but the skin '" + skin.name + "' has " +
                                              std::to_string(bones));
                }
            }
        }
    }

    // ---- clips ----

    void ReadClips(Model& m) {
        for (size_t i = 0; i < g_.animations.size(); ++i) m.clips.push_back(ReadClip(m, i));
    }

    // Builds one clip with a track per animated node property. Node and sampler numbers are
    // checked here, so ReadTrack can index with them directly.
    std::shared_ptr<AnimationClip> ReadClip(const Model& m, size_t index) {
        const tinygltf::Animation& ga = g_.animations[index];
        const std::string where = At("/animations", index);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = ga.name.empty() ? "Clip" + std::to_string(index) : ga.name;
        // glTF has no looping flag of its own, so it is taken from a "loop" entry in the
        // animation's extras.
        clip->isLooping = ExtrasFlag(ga.extras_json_string, "loop");
        for (size_t c = 0; c < ga.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = ga.channels[c];
            const std::string cp = At(where + "/channels", c);
            if (ch.target_path == "weights") continue;  // morph weights: nothing here animates them
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m.nodes.size()) {
                Fail(cp + "/target/node", "animates node " + std::to_string(ch.target_node) + ", which the file does not have");
            }
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= ga.samplers.size()) {
                Fail(cp + "/sampler", "names a missing sampler");
            }
            clip->tracks.push_back(ReadTrack(m, ga, ch, where, cp));
        }
        // The clip lasts until its latest track ends: tracks ending at 1.5 and 2 give 2.
        for (const ClipTrack& t : clip->tracks) clip->length = std::max(clip->length, t.endTime());
        return clip;
    }

    static bool ExtrasFlag(const std::string& json, const char* key) {
        if (json.empty()) return false;
        // Parsed with exceptions off: bad text gives a discarded value, which is not an object and
        // so counts as false. A value that is not a boolean, such as 1, counts as false as well.
        const auto j = nlohmann::json::parse(json, nullptr, false);
        if (!j.is_object()) return false;
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    }

    // Turns a channel and its sampler into one curve per component. The keys are converted to the
    // runtime's space as whole vectors first, and split into curves only at the end, because
    // conversion and sign fixing need the components together.
    ClipTrack ReadTrack(const Model& m, const tinygltf::Animation& ga, const tinygltf::AnimationChannel& ch,
                        const std::string& where, const std::string& cp) {
        ClipTrack track;
        // Tracks name their node by path and not by number, so the parent links must be complete
        // by now.
        track.path = m.NodePath(ch.target_node);
        int width = 3;
        if (ch.target_path == "translation") {
            track.target = TypeTrackTarget::LocalPosition;
            track.property = "localPosition";
        } else if (ch.target_path == "rotation") {
            track.target = TypeTrackTarget::LocalRotation;
            track.property = "localRotation";
            width = 4;
        } else if (ch.target_path == "scale") {
            track.target = TypeTrackTarget::LocalScale;
            track.property = "localScale";
        } else {
            Fail(cp + "/target/path", "unknown target '" + ch.target_path + "'");
        }
        track.width = width;
        const tinygltf::AnimationSampler& s = ga.samplers[static_cast<size_t>(ch.sampler)];
        const std::string sp = At(where + "/samplers", static_cast<size_t>(ch.sampler));
        const View input = Expect(s.input, sp + "/input", 1, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        const bool isCubic = s.interpolation == "CUBICSPLINE";
        const View output = Expect(s.output, sp + "/output", width, {TINYGLTF_COMPONENT_TYPE_FLOAT});
        if (input.count == 0) Fail(sp + "/input", "a sampler needs at least one key");
        // A cubic sampler stores an in-tangent, a value and an out-tangent per key, so 4 keys need
        // 12 outputs; the other modes need 4.
        if (output.count != input.count * (isCubic ? 3 : 1)) Fail(sp + "/output", "has a different key count than its input");
        std::vector<float> times(input.count);
        for (size_t k = 0; k < input.count; ++k) {
            times[k] = Component(input, k, 0);
            // Equal times are refused as well, because MakeCurve divides by the gap between
            // neighbouring keys.
            if (times[k] < 0 || (k > 0 && times[k] <= times[k - 1])) Fail(sp + "/input", "key times must start at 0 or later and increase");
        }
        std::vector<Vec4> values = Read(output);
        // For a cubic sampler this covers the tangents too, which go through the same conversion
        // as the values.
        for (Vec4& v : values) v = ToRuntime(track.target, v);
        if (track.target == TypeTrackTarget::LocalRotation) KeepShortWay(values, isCubic);
        for (int c = 0; c < width; ++c) track.curves.push_back(MakeCurve(times, values, c, s.interpolation, sp));
        return track;
    }

    // Rotations sit in the Vec4 as x, y, z, w, the file's order, and are reordered for the
    // constructor, which takes w first. Scale passes through unchanged, as it does in ReadNode, so
    // animated and resting transforms agree.
    static Vec4 ToRuntime(TypeTrackTarget target, const Vec4& v) {
        if (target == TypeTrackTarget::LocalPosition) return Vec4(gltf_space::Point(Vec3(v)), 0);
        if (target == TypeTrackTarget::LocalRotation) {
            const Quat q = gltf_space::Rotation(Quat(v.w, v.x, v.y, v.z));
            return Vec4(q.x, q.y, q.z, q.w);
        }
        return v;
    }

    // Neighbouring rotation keys on the same side of the sphere, so the
    // component-wise blend between them takes the short way.
    static void KeepShortWay(std::vector<Vec4>& values, bool isCubic) {
        const size_t step = isCubic ? 3 : 1;
        // In a cubic list the value is the middle of each group of three, so the loop starts at 4
        // and steps by 3; otherwise it starts at 1 and steps by 1.
        const size_t at = isCubic ? 1 : 0;
        for (size_t k = at + step; k < values.size(); k += step) {
            // q and -q are the same rotation, and a negative dot product means the two lie on
            // opposite sides. The previous key may itself have been flipped already, so the choice
            // carries on along the whole clip.
            if (glm::dot(values[k], values[k - step]) >= 0) continue;
            // Flips the whole group, tangents included, so that they still fit their value: for k
            // = 4 in a cubic list these are entries 3 to 5.
            for (size_t j = k - at; j < k - at + step; ++j) values[j] = -values[j];
        }
    }

    // Builds the curve of component c. The interpolation mode is expressed through the tangents of
    // the keys, so the curve itself is not told about it.
    AnimationCurve MakeCurve(const std::vector<float>& t, const std::vector<Vec4>& v, int c,
                             const std::string& mode, const std::string& sp) const {
        const size_t n = t.size();
        std::vector<Keyframe> keys(n);
        for (size_t k = 0; k < n; ++k) {
            Keyframe& key = keys[k];
            key.time = t[k];
            if (mode == "CUBICSPLINE") {
                key.inTangent = v[3 * k][c];
                key.value = v[3 * k + 1][c];
                key.outTangent = v[3 * k + 2][c];
                continue;
            }
            key.value = v[k][c];
            if (mode == "STEP") {
                // An infinite out-tangent marks a step in place of a slope.
                key.outTangent = kInfinite;
                continue;
            }
            // The file may leave the mode out, and glTF then means linear, so an empty name
            // passes.
            if (mode != "LINEAR" && !mode.empty()) Fail(sp + "/interpolation", "unknown interpolation '" + mode + "'");
            // The tangents are the slopes of the straight lines to the neighbours: a key at 0.5
            // with value 1 and the next at 1.5 with value 3 give (3 - 1) / (1.5 - 0.5) = 2 on both
            // sides of that stretch. The outer sides of the first and last key have no neighbour
            // and get 0.
            key.inTangent = k > 0 ? (v[k][c] - v[k - 1][c]) / (t[k] - t[k - 1]) : 0;
            key.outTangent = k + 1 < n ? (v[k + 1][c] - v[k][c]) / (t[k + 1] - t[k]) : 0;
        }
        return AnimationCurve(std::move(keys));
    }

    const tinygltf::Model& g_;
    std::string shown_;
};

// 64 MiB (67108864 bytes), given as the limit for the model file, for its JSON and for each buffer
// file on its own.
constexpr size_t kMaxModelBytes = size_t{64} << 20;

// The model's JSON goes through the entry point every loader uses first:
// the parser's own conversion of "extras" recurses once per level, so deep
// nesting must be refused before it gets there.
void CheckJson(std::string_view json, const std::string& shownPath) {
    // The result is not kept: the call is made for its checks, and tinygltf parses the text again
    // afterwards.
    JsonInput::ParseContent(json, shownPath, {kMaxModelBytes, 256});
}

// The JSON chunk of a binary model, or nothing when the container is not
// whole (the parser then says what is wrong with it).
std::string_view GlbJsonChunk(std::string_view bytes) {
    // A binary model starts with a 12-byte header, then the first chunk's length at 12, its type
    // at 16 and its data at 20. The empty object passes CheckJson, so loading carries on to the
    // parser's own error.
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF" || bytes.substr(16, 4) != "JSON") return "{}";
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The size was found to be at least 20 above, so the subtraction cannot wrap. In a 119-byte
    // file a length of 100 fails, as only 99 bytes follow.
    if (length > bytes.size() - 20) return "{}";
    return bytes.substr(20, length);
}

// Files a model's buffers name: only regular files inside the model's own
// folder, and never more than a model may hold.
bool IsInside(const std::string& path, const std::string& baseDir) {
    // Compares the paths as text, with ".." steps resolved first. With the folder "models",
    // "models/a/tree.bin" gives "a/tree.bin" and passes, while "models/../other.bin" gives
    // "../other.bin" and fails. The result is empty when the two cannot be related, such as an
    // absolute and a relative path. The folder must already be in normal form, as Read prepares
    // it.
    const std::filesystem::path relative =
        std::filesystem::path(path).lexically_normal().lexically_relative(std::filesystem::path(baseDir));
    return !relative.empty() && *relative.begin() != "..";
}

bool BufferFileExists(const std::string& path, void* baseDir) {
    std::error_code ec;
    // With an error code the check does not throw on a file system error; it comes back as false.
    return IsInside(path, *static_cast<std::string*>(baseDir)) && std::filesystem::is_regular_file(path, ec);
}

// Stands in for the loader's path expansion, so a "~" or a variable in a buffer's name is kept as
// plain text.
std::string SamePath(const std::string& path, void*) { return path; }

// Tests the folder itself instead of counting on BufferFileExists having been asked first.
// Failures are added to err and returned as false, the way the loader expects, so a FileError does
// not pass through its code; Read then reports the collected text.
bool ReadBufferFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* baseDir) {
    if (!IsInside(path, *static_cast<std::string*>(baseDir))) {
        if (err) *err += path + ": outside the model's folder\n";
        return false;
    }
    try {
        const std::string bytes = RegularFile::Read(path, kMaxModelBytes);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const FileError& e) {
        if (err) *err += std::string(e.what()) + "\n";
        return false;
    }
}

// The loader wants a write hook along with the others, and reading a model gives it nothing to
// write.
bool RefuseWrite(std::string* err, const std::string& path, const std::vector<unsigned char>&, void*) {
    if (err) *err += path + ": a model is never written while it is read\n";
    return false;
}

}  // namespace

// Returns a complete Model or throws a ContentError; file errors are rethrown as one too, so a
// caller has one kind to deal with. The file path is used for reading and shownPath for messages.
std::shared_ptr<Model> GltfReader::Read(const std::filesystem::path& file, const std::string& shownPath) {
    std::string bytes;
    try {
        bytes = RegularFile::Read(file, kMaxModelBytes);
    } catch (const FileError& e) {
        throw ContentError(shownPath, "", e.what());
    }
    const bool isBinary = file.extension() == ".glb";
    // Must come before the loader sees the bytes, for the nesting reason given at CheckJson.
    CheckJson(isBinary ? GlbJsonChunk(bytes) : std::string_view(bytes), shownPath);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepImageUnread, nullptr);
    // Fills in extras_json_string, which ReadClip needs for the "loop" flag.
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    std::string baseDir = file.parent_path().lexically_normal().string();
    // A bare file name has no parent path; "." gives the hooks a folder to compare with.
    if (baseDir.empty()) baseDir = ".";
    // The hooks get the address of baseDir, so it has to stay alive and unchanged until loading is
    // done.
    loader.SetFsCallbacks({&BufferFileExists, &SamePath, &ReadBufferFile, &RefuseWrite, &baseDir});
    tinygltf::Model g;
    std::string err;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = isBinary ? loader.LoadBinaryFromMemory(&g, &err, &warn, data, size, baseDir)
                             : loader.LoadASCIIFromString(&g, &err, &warn, bytes.data(), size, baseDir);
    if (!ok) {
        // The loader may fail with only a warning written, which then serves as the reason.
        // Trailing line ends are cut because the text closes the message.
        std::string why = err.empty() ? warn : err;
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw ContentError(shownPath, "", "not a readable glTF 2.0 model: " + why);
    }
    return Reader(g, shownPath).Run();
}

}  // namespace lf

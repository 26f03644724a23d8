/*
 * Turns a runtime model into a tinygltf document and saves it as JSON with one binary buffer
 * beside it. Write builds a Writer for a single export, and Run fills the document pass by pass.
 * Numeric data goes through Accessor, which appends to one shared byte array and returns an index
 * for the caller to store. Geometry, poses and bind matrices pass through gltf_space on the way
 * out. Materials, meshes, nodes and skins are written one for one and in order, so the model's own
 * indices stay valid in the document; leaving an entry out would shift every later reference.
 */
#include "engine/model/GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

#include "engine/model/GltfSpace.h"

namespace lf {

namespace {

// Holds the growing document and its bytes for one export. The model is kept by reference and must
// outlive the Writer.
class Writer {
public:
    explicit Writer(const Model& m) : m_(m) {
        g_.asset.version = "2.0";
        g_.asset.generator = "lashfall model tools";
        // Buffer 0 has to exist from the start because Run fills it by index; its bytes gather in
        // bytes_ until then.
        g_.buffers.emplace_back();
    }

    // Good for one call per Writer: the bytes and the document are moved out at the end.
    tinygltf::Model Run(const std::string& binName) {
        WriteMaterials();
        WriteMeshes();
        WriteNodes();
        WriteSkins();
        WriteClips();
        tinygltf::Scene scene;
        scene.nodes = m_.roots;
        g_.scenes.push_back(scene);
        g_.defaultScene = 0;
        // tinygltf saves an external buffer under its URI, so this name decides what the .bin file
        // is called.
        g_.buffers[0].uri = binName;
        g_.buffers[0].data = std::move(bytes_);
        return std::move(g_);
    }

private:
    // Appends the items to the shared bytes, describes them with a new view and accessor, and
    // returns the accessor's index. Zero bytes are added first until the offset is a multiple of
    // 4, since glTF wants accessors aligned to their component size: after 6 bytes of data, the
    // next view starts at 8. T must be a plain number type as wide as componentType, because its
    // memory is copied unchanged. A target of 0 marks data that is neither vertices nor indices,
    // such as key times and bind matrices.
    template <class T>
    int Accessor(const std::vector<T>& items, int components, int componentType, int type, int target) {
        while (bytes_.size() % 4 != 0) bytes_.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes_.size();
        view.byteLength = items.size() * sizeof(T);
        view.target = target;
        const auto* raw = reinterpret_cast<const unsigned char*>(items.data());
        bytes_.insert(bytes_.end(), raw, raw + view.byteLength);
        g_.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(g_.bufferViews.size()) - 1;
        a.componentType = componentType;
        // Counts whole elements, not numbers: 24 floats read as VEC3 are 24 * 4 / (3 * 4) = 8
        // elements.
        a.count = items.size() * sizeof(T) / (static_cast<size_t>(components) * ComponentSize(componentType));
        a.type = type;
        g_.accessors.push_back(a);
        return static_cast<int>(g_.accessors.size()) - 1;
    }

    // Knows just the widths written here: 2 bytes for unsigned short, 4 for float and unsigned
    // int. A byte-sized type would need its own case, or the counts come out wrong.
    static size_t ComponentSize(int componentType) {
        return componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2 : 4;
    }

    int Floats(const std::vector<float>& f, int components, int type, int target = 0) {
        return Accessor(f, components, TINYGLTF_COMPONENT_TYPE_FLOAT, type, target);
    }

    void WriteMaterials() {
        for (const ModelMaterial& mm : m_.materials) {
            tinygltf::Material gm;
            gm.name = mm.name;
            gm.pbrMetallicRoughness.baseColorFactor = {mm.color.r, mm.color.g, mm.color.b, mm.color.a};
            gm.pbrMetallicRoughness.metallicFactor = 0;
            gm.pbrMetallicRoughness.roughnessFactor = 0.8;
            // The image is referred to by its path and no pixels enter the buffer. Each textured
            // material gets its own image and texture entry, even when two share a path.
            if (!mm.texture.empty()) {
                tinygltf::Image image;
                image.uri = mm.texture;
                image.mimeType = "image/png";
                g_.images.push_back(image);
                tinygltf::Texture t;
                t.source = static_cast<int>(g_.images.size()) - 1;
                g_.textures.push_back(t);
                gm.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(g_.textures.size()) - 1;
            }
            g_.materials.push_back(gm);
        }
    }

    void WriteMeshes() {
        for (size_t i = 0; i < m_.meshes.size(); ++i) {
            const Mesh& mesh = *m_.meshes[i];
            // A mesh past the end of meshMaterials counts as having no material, the same as an
            // explicit -1.
            const int material = i < m_.meshMaterials.size() ? m_.meshMaterials[i] : -1;
            tinygltf::Mesh gm;
            gm.name = mesh.name;
            gm.primitives.push_back(PrimitiveOf(mesh, material));
            // Coarser levels travel as further primitives of the same mesh,
            // each marked with the screen size below which it serves.
            for (const Mesh::Level& level : mesh.levels) {
                // A level takes the material of its base mesh. Levels are read from the base mesh
                // alone, so any held by a level's own mesh are not written.
                tinygltf::Primitive p = PrimitiveOf(*level.mesh, material);
                tinygltf::Value::Object extras;
                extras["screenSize"] = tinygltf::Value(static_cast<double>(level.screenSize));
                p.extras = tinygltf::Value(extras);
                gm.primitives.push_back(p);
            }
            g_.meshes.push_back(gm);
        }
    }

    // Converts one mesh into a triangle list. Positions and indices are written in every case;
    // normals, UVs and bone influences only when the mesh has them.
    tinygltf::Primitive PrimitiveOf(const Mesh& mesh, int material) {
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.material = material;
        std::vector<float> pos, nor, uv, wts;
        for (const Vec3& v : mesh.vertices) Push(pos, gltf_space::Point(v));
        // Point serves for normals too: it negates x and adds no offset, so their length is kept.
        for (const Vec3& n : mesh.normals) Push(nor, gltf_space::Point(n));
        for (const Vec2& t : mesh.uv) {
            const Vec2 u = gltf_space::Uv(t);
            uv.insert(uv.end(), {u.x, u.y});
        }
        p.attributes["POSITION"] = Floats(pos, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Works on the accessor that Floats has just added, so it must come before the next
        // attribute is written. glTF requires bounds on POSITION.
        SetBounds(g_.accessors.back(), mesh);
        if (!nor.empty()) p.attributes["NORMAL"] = Floats(nor, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!uv.empty()) p.attributes["TEXCOORD_0"] = Floats(uv, 2, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (mesh.isSkinned()) {
            std::vector<uint16_t> joints;
            // Flattens four influences per vertex. Bone numbers are positions in the skin's joint
            // list, which keeps its order, so they need no mapping; they must fit in 16 bits.
            // boneWeights must have an entry for each entry of boneIndices.
            for (size_t v = 0; v < mesh.boneIndices.size(); ++v) {
                for (int k = 0; k < 4; ++k) {
                    joints.push_back(static_cast<uint16_t>(mesh.boneIndices[v][k]));
                    wts.push_back(mesh.boneWeights[v][k]);
                }
            }
            p.attributes["JOINTS_0"] = Accessor(joints, 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4,
                                                TINYGLTF_TARGET_ARRAY_BUFFER);
            p.attributes["WEIGHTS_0"] = Floats(wts, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        p.indices = Accessor(mesh.indices, 1, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                             TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        return p;
    }

    static void Push(std::vector<float>& out, const Vec3& v) { out.insert(out.end(), {v.x, v.y, v.z}); }

    // Bounds are taken after mirroring, because negating x swaps its ends: x from 1 to 3 becomes
    // -3 to -1.
    static void SetBounds(tinygltf::Accessor& a, const Mesh& mesh) {
        if (mesh.vertices.empty()) return;
        Vec3 lo = gltf_space::Point(mesh.vertices[0]), hi = lo;
        for (const Vec3& v : mesh.vertices) {
            lo = glm::min(lo, gltf_space::Point(v));
            hi = glm::max(hi, gltf_space::Point(v));
        }
        a.minValues = {lo.x, lo.y, lo.z};
        a.maxValues = {hi.x, hi.y, hi.z};
    }

    void WriteNodes() {
        for (const ModelNode& n : m_.nodes) {
            tinygltf::Node gn;
            gn.name = n.name;
            gn.children = n.children;
            gn.mesh = n.mesh;
            gn.skin = n.skin;
            const Vec3 t = gltf_space::Point(n.position);
            const Quat r = gltf_space::Rotation(n.rotation);
            gn.translation = {t.x, t.y, t.z};
            // glTF stores quaternions as x, y, z, w, whereas the Quat constructor takes w first.
            gn.rotation = {r.x, r.y, r.z, r.w};
            // Scale needs no conversion, since mirroring an axis twice leaves its factor alone. A
            // missing scale means 1 in glTF.
            if (n.scale != Vec3(1)) gn.scale = {n.scale.x, n.scale.y, n.scale.z};
            g_.nodes.push_back(gn);
        }
    }

    void WriteSkins() {
        for (size_t s = 0; s < m_.skins.size(); ++s) {
            tinygltf::Skin gs;
            gs.name = m_.skins[s].name;
            gs.joints = m_.skins[s].joints;
            if (!gs.joints.empty()) gs.skeleton = gs.joints.front();
            const std::vector<Mat4> binds = BindposesOf(static_cast<int>(s));
            std::vector<float> f;
            for (const Mat4& b : binds) {
                const Mat4 g = gltf_space::Matrix(b);
                // Both glm and glTF keep matrices column by column, so k / 4 picks the column and
                // k % 4 the row: k = 13 reads g[3][1], the y translation.
                for (int k = 0; k < 16; ++k) f.push_back(g[k / 4][k % 4]);
            }
            gs.inverseBindMatrices = Floats(f, 16, TINYGLTF_TYPE_MAT4);
            g_.skins.push_back(gs);
        }
    }

    // The bind pose a mesh of the skin carries, else the bones' rest pose.
    std::vector<Mat4> BindposesOf(int skin) const {
        // Takes the first node that pairs this skin with a mesh whose bind pose fits. Matrices
        // stay in runtime space here; WriteSkins mirrors them.
        for (const ModelNode& n : m_.nodes) {
            if (n.skin != skin || n.mesh < 0) continue;
            const Mesh& mesh = *m_.meshes[static_cast<size_t>(n.mesh)];
            // glTF pairs matrices with joints by position, so a list of another length is passed
            // over and the search goes on.
            if (mesh.bindposes.size() == m_.skins[static_cast<size_t>(skin)].joints.size()) return mesh.bindposes;
        }
        std::vector<Mat4> out;
        // An inverse bind matrix takes model space to bone space, hence the inverse of the bone's
        // rest matrix.
        for (int j : m_.skins[static_cast<size_t>(skin)].joints) out.push_back(glm::inverse(RestToModel(j)));
        return out;
    }

    // Climbs from the node to its top node, multiplying each parent in on the left. For Hips/Spine
    // the result is Hips * Spine, which applies the spine's own pose first.
    Mat4 RestToModel(int node) const {
        Mat4 m(1);
        for (int n = node; n >= 0; n = m_.nodes[static_cast<size_t>(n)].parent) {
            const ModelNode& x = m_.nodes[static_cast<size_t>(n)];
            m = math::Trs(x.position, x.rotation, x.scale) * m;
        }
        return m;
    }

    void WriteClips() {
        for (const auto& clip : m_.clips) {
            tinygltf::Animation ga;
            ga.name = clip->name;
            // The mark is written for looping clips only; its absence means the clip plays once.
            if (clip->isLooping) {
                tinygltf::Value::Object extras;
                extras["loop"] = tinygltf::Value(true);
                ga.extras = tinygltf::Value(extras);
            }
            for (const ClipTrack& t : clip->tracks) WriteTrack(ga, t);
            g_.animations.push_back(ga);
        }
    }

    // Adds one sampler and one channel for a track. Tracks with another target, without curves or
    // with a path that matches no node are left out without an error.
    void WriteTrack(tinygltf::Animation& ga, const ClipTrack& t) {
        const char* path = t.target == TypeTrackTarget::LocalPosition   ? "translation"
                           : t.target == TypeTrackTarget::LocalRotation ? "rotation"
                           : t.target == TypeTrackTarget::LocalScale    ? "scale"
                                                                        : nullptr;
        if (!path || t.curves.empty()) return;
        const int node = NodeAt(t.path);
        if (node < 0) return;
        std::vector<float> times, values;
        for (const Keyframe& k : t.curves[0].keys()) {
            times.push_back(k.time);
            // Evaluate samples the whole track at this time, so the other components get a value
            // even where their curves have no key.
            Vec4 v = t.Evaluate(k.time);
            if (t.target == TypeTrackTarget::LocalRotation) {
                // The track keeps the quaternion's w in the last component, so it is moved to the
                // front for the constructor.
                const Quat q = gltf_space::Rotation(Quat(v.w, v.x, v.y, v.z));
                values.insert(values.end(), {q.x, q.y, q.z, q.w});
            } else {
                const Vec3 p = t.target == TypeTrackTarget::LocalPosition ? gltf_space::Point(Vec3(v)) : Vec3(v);
                Push(values, p);
            }
        }
        tinygltf::AnimationSampler s;
        s.input = Floats(times, 1, TINYGLTF_TYPE_SCALAR);
        // glTF requires bounds on key times. They must be set before the output accessor is added,
        // while back() is still the times. First and last serve as min and max because keys run in
        // time order.
        g_.accessors.back().minValues = {times.front()};
        g_.accessors.back().maxValues = {times.back()};
        const bool isRotation = t.target == TypeTrackTarget::LocalRotation;
        s.output = Floats(values, isRotation ? 4 : 3, isRotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
        // Only the values at the keys survive: whatever shape the curves had between them becomes
        // a straight blend.
        s.interpolation = "LINEAR";
        ga.samplers.push_back(s);
        tinygltf::AnimationChannel ch;
        ch.sampler = static_cast<int>(ga.samplers.size()) - 1;
        ch.target_node = node;
        ch.target_path = path;
        ga.channels.push_back(ch);
    }

    // Compares full paths, so equal names under different parents stay apart. If two nodes share a
    // path, the first one gets the track.
    int NodeAt(const std::string& path) const {
        for (size_t i = 0; i < m_.nodes.size(); ++i) {
            if (m_.NodePath(static_cast<int>(i)) == path) return static_cast<int>(i);
        }
        return -1;
    }

    const Model& m_;
    tinygltf::Model g_;
    // Data of all accessors, back to back apart from padding; views refer to it by offset, so it
    // may only grow at the end.
    std::vector<unsigned char> bytes_;
};

}  // namespace

void GltfWriter::Write(const Model& model, const std::filesystem::path& file) {
    // Only the last extension is replaced: "enemy.v2.gltf" gives "enemy.v2.bin".
    const std::string binName = file.stem().string() + ".bin";
    tinygltf::Model g = Writer(model).Run(binName);
    tinygltf::TinyGLTF writer;
    // The flags keep images and buffers out of the JSON, indent it, and choose text over the
    // binary .glb form.
    if (!writer.WriteGltfSceneToFile(&g, file.string(), false, false, true, false)) {
        throw std::runtime_error("cannot write the model " + file.string());
    }
}

}  // namespace lf

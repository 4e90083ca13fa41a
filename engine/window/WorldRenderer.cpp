/*
 * Collects one frame's meshes and sprites into lists and draws them with OpenGL in two passes: a
 * depth map seen from the light, then the shaded picture. Each frame the caller clears the lists,
 * adds instances and calls Draw, which fits the light's box, picks mesh detail, compares the lists
 * with copies of those drawn last, and redraws just the parts of the map and picture that may
 * differ. Instances pair with last frame's by position in the list, so adding things in a steady
 * order keeps redraws small. Shapes sit in one array, primitives first and models appended when
 * first used, and an instance refers to its shape by index.
 */
#include "engine/window/WorldRenderer.h"

#include "engine/resources/ModelMesh.h"
#include "engine/window/PassClock.h"
#include "engine/window/Texture.h"

#include <algorithm>
#include <cfloat>
#include <epoxy/gl.h>

namespace engine {

namespace {

// The instance's matrix comes as three rows, so a point is transformed by three dot products.
// Locations 0, 1 and 9 step per vertex and are set up in Upload; 2 to 8 step per instance and are
// pointed at their data in DrawBatches. Changing a location means changing it there too.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec3 iN0;
layout(location = 6) in vec3 iN1;
layout(location = 7) in vec3 iN2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 aColor; // the vertex's colour, and the sky it sees in alpha
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor; // linear light (gamma 2), alpha as given
out float vOpen;
out vec3 vShadow;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = normalize(vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal)));
    vWorld = w;
    vNormal = n;
    vec3 c = iColor.rgb * aColor.rgb;
    vColor = vec4(c * c, iColor.a);
    vOpen = aColor.a;
    // A small push along the normal keeps surfaces from shadowing themselves.
    vShadow = (uLightViewProj * vec4(w + n * 0.03, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Lighting is summed in linear light, so the square root on the last line undoes the squaring in
// the vertex shader. The result is premultiplied by alpha to suit the blend mode in DrawPicture.
// uDepthRange turns map depth into world units: a surface 2.5 units or more below the first one
// the light meets keeps 0.45 of its ambient light.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vOpen;
in vec3 vShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform float uShadowStrength;
uniform float uDepthRange;
uniform sampler2DShadow uShadow;
uniform sampler2D uDepth;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 s = vShadow;
    // One filtered comparison: the sampler already blends the four nearest texels.
    float lit = texture(uShadow, s);
    // How far below the first surface seen from the light: deep inside a heap is darker.
    float below = max(s.z - texture(uDepth, s.xy).r, 0.0) * uDepthRange;
    // Creases of the model itself (baked) times the depth inside the heap.
    float occlusion = mix(1.0, 0.45, smoothstep(0.05, 2.5, below)) * vOpen;
    float direct = max(dot(n, uToLight), 0.0) * mix(1.0, lit, uShadowStrength);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5) * occlusion;
    vec3 v = normalize(uCameraPos - vWorld);
    // Glossy plastic: a small bright highlight and a sky-coloured rim. Powers by multiplying:
    // the highlight's 48th, the rim's cube.
    float h = max(dot(n, normalize(uToLight + v)), 0.0);
    float h3 = h * h * h, h6 = h3 * h3, h12 = h6 * h6, h24 = h12 * h12;
    float specular = h24 * h24 * 0.5 * direct;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * 0.35 * occlusion;
    vec3 c = vColor.rgb * (ambient + uLightColor * direct + uSky * rim) + uLightColor * specular;
    oColor = vec4(sqrt(c) * vColor.a, vColor.a);
}
)";

// Uses the same locations as the lit shader, so both passes draw from the same vertex arrays; the
// normals and colours are simply not read.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Empty because the shadow framebuffer has no colour attachment: the rasteriser writes the depth
// by itself.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Maps the unit quad to texture coordinates with v turned over: the top edge at y = 0.5 reads v =
// 0, the bottom edge at y = -0.5 reads v = 1.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vUv = vec2(aPos.x + 0.5, 0.5 - aPos.y);
    gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// The tint is premultiplied here and the texel is taken to be so already, which is what the blend
// mode expects. Pixels with alpha below 0.01 are dropped.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * vec4(uColor.rgb * uColor.a, uColor.a);
    if (c.a < 0.01) discard;
    oColor = c;
}
)";

// The sum is 12 + 9 + 4 floats. DrawBatches packs them in that order and reads them back at
// offsets 0, 12 and 21, so a new field has to change all of these together.
constexpr int kInstanceFloats = 25; // model rows, normal rows, colour: what the GPU reads

// The matrix goes up untransposed, so its array must be in GL's column order. Like the helpers
// below, this writes to the program currently in use, so Use() has to come first.
void UniformMat4(const ShaderProgram& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m);
}
void UniformVec3(const ShaderProgram& p, const char* name, Vec3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}
// Alpha is left out, and `scale` carries the light's intensity into its colour.
void UniformColor(const ShaderProgram& p, const char* name, Color c, float scale = 1) {
    glUniform3f(p.Uniform(name), c.r * scale, c.g * scale, c.b * scale);
}
// The upper three entries of a column: for columns 0 to 2, where the matrix sends that axis.
Vec3 Column(const Mat4& m, int c) {
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

} // namespace

// Exact comparison without tolerance: Draw keeps parts of the old picture on the strength of it,
// and the slightest camera movement shifts every edge.
bool WorldCamera::operator==(const WorldCamera& o) const {
    return std::equal(view.m, view.m + 16, o.view.m) &&
           std::equal(projection.m, projection.m + 16, o.projection.m) && position == o.position &&
           background == o.background;
}

// Builds the view as the inverse of the pose, followed by a flip of z: a point 5 in front of the
// camera ends at z = -5. The flip makes the view a mirroring one, which Draw detects and answers
// by swapping the front face. The background keeps its default and is for the caller to set.
WorldCamera WorldCamera::FromPose(Vec3 position, Quat rotation, float fovY, float aspect, float nearClip,
                                  float farClip) {
    WorldCamera c;
    Mat4 flip; // GL looks down -z
    flip.at(2, 2) = -1;
    c.view = flip * Mat4::TRS(position, rotation, Vec3::One()).Inverse();
    c.projection = Mat4::Perspective(fovY, aspect, nearClip, farClip);
    c.position = position;
    return c;
}

// Creates all fixed GL objects, so a context must be current. Primitives are uploaded in the order
// of their enum values, which lets AddMesh use the kind itself as the index into shapes_; nothing
// may be put into shapes_ before them.
WorldRenderer::WorldRenderer()
    : lit_("world", kLitVertex, kLitFragment), depth_("shadow", kDepthVertex, kDepthFragment),
      sprite_("world sprite", kSpriteVertex, kSpriteFragment) {
    for (int s = 0; s < kPrimitiveKindCount; ++s) {
        Shape& shape = shapes_.emplace_back();
        for (int d = 0; d < PrimitiveMesh::kDetailCount; ++d) {
            auto mesh =
                PrimitiveMesh::Build(static_cast<PrimitiveKind>(s), static_cast<PrimitiveMesh::Detail>(d));
            Upload(shape.detail[d], mesh.vertices, mesh.indices);
            shape.triangles[d] = mesh.triangleCount();
        }
        // The unit box, but the capsule is 2 high.
        float halfY = static_cast<PrimitiveKind>(s) == PrimitiveKind::Capsule ? 1.0f : 0.5f;
        shape.boundsMin = {-0.5f, -halfY, -0.5f};
        shape.boundsMax = {0.5f, halfY, 0.5f};
        // Radius of a sphere about the origin that holds the shape. Half the diagonal of a unit
        // cube is sqrt(0.75), about 0.866, hence 0.87; a capsule's tips lie 1 from its centre.
        shape.radius = static_cast<PrimitiveKind>(s) == PrimitiveKind::Capsule ? 1.0f : 0.87f;
    }
    // One buffer serves the instances of all shapes and is refilled on each DrawBatches call.
    glGenBuffers(1, &instanceVbo_);

    // Two triangles of three corners each, matching the six vertices DrawSprites asks for.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    // Storage for depth and no contents yet; shadowDrawn_ tells Draw when the map holds something
    // usable. The texture has a single level and its own filter is left at the default, which
    // expects mipmaps, so it must be read through the samplers set up below.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // With no colour attachment, the draw and read buffers must be off, or the framebuffer may
    // count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The same depth map is read twice: filtered comparisons for the shadow, raw depth for the
    // occlusion. Outside the map everything is lit.
    const float border[] = {1, 1, 1, 1};
    glGenSamplers(1, &compareSampler_);
    glGenSamplers(1, &rawSampler_);
    // A border of 1 is the farthest depth: the comparison then passes for points inside the
    // light's depth range, and the raw difference is zero or less, which the shader clamps to no
    // occlusion.
    for (unsigned s : {compareSampler_, rawSampler_}) {
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
    }
    glSamplerParameteri(compareSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(compareSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(compareSampler_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The comparison gives 1 where the point is no farther from the light than the stored depth.
    // With linear filtering the four results are blended, so shadow edges come out soft.
    glSamplerParameteri(compareSampler_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Frees the GL objects, so the context that made them must still be current.
WorldRenderer::~WorldRenderer() {
    for (auto& shape : shapes_) {
        for (Gpu& g : shape.detail) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
        }
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteSamplers(1, &compareSampler_);
    glDeleteSamplers(1, &rawSampler_);
}

// Stores one mesh in fresh buffers and records its layout in a vertex array. The element buffer
// binding belongs to the vertex array, so it is bound while that is bound. Indices are 16 bits
// wide, so a mesh can address at most 65536 vertices.
void WorldRenderer::Upload(Gpu& gpu, const std::vector<MeshVertex>& vertices,
                           const std::vector<uint16_t>& indices) {
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Four bytes scaled to 0..1, so 255 reads as 1.0. It sits at location 9 because 2 to 8 belong
    // to the instance.
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glGenBuffers(1, &gpu.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // These advance once per instance instead of once per vertex. Their pointers are left unset
    // here because the start within the instance buffer differs from batch to batch; DrawBatches
    // sets them before each draw.
    for (GLuint a = 2; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indices.size());
}

// Finds the shape of a model by the mesh's address, uploading it on first sight, so the first
// AddMesh of a model needs a current GL context. The mesh must have at least one detail level;
// AddMesh checks that.
int WorldRenderer::ShapeOf(const std::shared_ptr<const ModelMesh>& mesh) {
    if (auto it = modelShapes_.find(mesh.get()); it != modelShapes_.end()) return it->second;
    Shape& shape = shapes_.emplace_back();
    std::vector<MeshVertex> vertices;
    // Each level gets buffers of its own even when the source repeats: a mesh with two levels
    // fills 0, 1 and 2 from its levels 0, 1 and 1. Drawing can then index the levels without
    // asking how many the model had.
    for (int d = 0; d < PrimitiveMesh::kDetailCount; ++d) {
        // A mesh with fewer levels draws its coarsest one where it has no coarser.
        const ModelMesh::Detail& detail = mesh->details[std::min<size_t>(d, mesh->details.size() - 1)];
        vertices.clear();
        for (const ModelMesh::Vertex& v : detail.vertices)
            vertices.push_back({v.position, v.normal, v.color});
        Upload(shape.detail[d], vertices, detail.indices);
        shape.triangles[d] = static_cast<int>(detail.indices.size() / 3);
    }
    shape.boundsMin = mesh->boundsMin;
    shape.boundsMax = mesh->boundsMax;
    // The bits of k pick the corner: k = 5 takes the largest x, the smallest y and the largest z.
    // The distance is measured from the model's origin, not from the middle of its box, because an
    // instance's centre is its matrix's translation.
    for (int k = 0; k < 8; ++k) {
        Vec3 corner{(k & 1) ? shape.boundsMax.x : shape.boundsMin.x,
                    (k & 2) ? shape.boundsMax.y : shape.boundsMin.y,
                    (k & 4) ? shape.boundsMax.z : shape.boundsMin.z};
        shape.radius = std::max(shape.radius, corner.Length());
    }
    int index = static_cast<int>(shapes_.size()) - 1;
    modelShapes_.emplace(mesh.get(), index);
    // Holding the mesh keeps its address from being reused by another one, which would otherwise
    // be drawn with this shape.
    keptMeshes_.push_back(mesh);
    return index;
}

// Empties just the lists of the coming frame. The copies of what was drawn last stay, as Draw
// compares against them.
void WorldRenderer::Clear() {
    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
}

void WorldRenderer::AddMesh(PrimitiveKind kind, const Mat4& m, Color color) {
    Add(static_cast<int>(kind), m, color);
}

// A null mesh or one without detail levels is skipped silently.
void WorldRenderer::AddMesh(const std::shared_ptr<const ModelMesh>& mesh, const Mat4& m, Color color) {
    if (mesh && !mesh->details.empty()) Add(ShapeOf(mesh), m, color);
}

// Turns a matrix and colour into an instance: rows for the GPU, a matrix for normals, and a
// bounding sphere for choosing detail, fitting the shadow and finding changed areas.
void WorldRenderer::Add(int shape, const Mat4& m, Color color) {
    Instance in{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            in.model[r * 4 + c] = m.at(r, c);
    // The cofactor matrix turns normals correctly under uneven scale and needs no division, so a
    // flat scale of zero does no harm. A scale of (2, 1, 1) gives columns (1, 0, 0), (0, 2, 0) and
    // (0, 0, 2): normals lean away from the stretched axis. Their length is wrong, but the shader
    // normalises.
    Vec3 c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
    Vec3 n0 = Vec3::Cross(c1, c2), n1 = Vec3::Cross(c2, c0), n2 = Vec3::Cross(c0, c1);
    // This dot product is the determinant, negative when the matrix mirrors.
    float sign = Vec3::Dot(c0, n0) < 0 ? -1.0f : 1.0f; // a mirrored instance keeps outward normals
    // Row r of the cofactor matrix holds component r of its columns n0, n1, n2.
    const float cols[3][3] = {{n0.x, n0.y, n0.z}, {n1.x, n1.y, n1.z}, {n2.x, n2.y, n2.z}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            in.normal[r * 3 + k] = cols[k][r] * sign;
    in.color[0] = color.r;
    in.color[1] = color.g;
    in.color[2] = color.b;
    in.color[3] = color.a;
    // The longest axis scales the whole sphere: a unit box scaled by (2, 1, 1) gets 2 * 0.87 =
    // 1.74. Generous along the other axes, which costs some extra redrawing but misses nothing.
    in.radius =
        std::max({c0.Length(), c1.Length(), c2.Length()}) * shapes_[static_cast<size_t>(shape)].radius;
    in.center = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    in.shape = shape;
    in.detail = 0;
    // Only the opaque list is used for the shadow map, so anything with alpha under 0.999 casts no
    // shadow.
    auto& list = color.a < 0.999f ? transparent_ : opaque_;
    // The place within its own list, so numbers repeat between the two lists. It settles ties in
    // the sorts and makes their result repeatable.
    in.order = static_cast<int>(list.size());
    list.push_back(in);
}

// A sprite without a texture is dropped. The others share ownership of their texture, so it stays
// alive until the lists holding it are refilled.
void WorldRenderer::AddSprite(std::shared_ptr<Texture> texture, const Mat4& model, Color color) {
    if (texture) sprites_.push_back({std::move(texture), model, color, 0, static_cast<int>(sprites_.size())});
}

// Sets each instance's pixel size, depth and detail level, first by size on screen and then, if
// the frame has too many triangles, by coarsening the smallest. Draw's sorts rely on the depth and
// detail set here.
void WorldRenderer::ChooseDetail(const WorldCamera& camera, int height) {
    // Below these many pixels of radius a coarser mesh looks the same.
    constexpr float kFullPixels = 40, kCoarsePixels = 12;
    // Past this many triangles a frame costs a software renderer more than a sixtieth of a
    // second; the toys smallest on screen then take a coarser mesh first, where it shows least.
    constexpr long kTriangleBudget = 60000;
    // Pixels covered by one world unit at distance 1. With a projection entry of 1 and a height of
    // 1000 this is 500, so a radius of 0.87 at distance 10 covers 43.5 pixels and gets full
    // detail, while at distance 20 it covers 21.75 and gets the middle level.
    float pixelsPerUnit = camera.projection.at(1, 1) * 0.5f * static_cast<float>(height);
    long triangles = 0;
    bySize_.clear();
    for (auto* list : {&opaque_, &transparent_}) {
        for (Instance& in : *list) {
            // Straight distance to the camera, kept at 0.01 or more so an instance at the camera
            // itself does not divide by zero.
            float depth = std::max(Vec3::Distance(in.center, camera.position), 0.01f);
            in.pixels = in.radius * pixelsPerUnit / depth;
            in.detail = in.pixels >= kFullPixels ? 0 : (in.pixels >= kCoarsePixels ? 1 : 2);
            in.depth = depth;
            triangles += shapes_[static_cast<size_t>(in.shape)].triangles[static_cast<size_t>(in.detail)];
            // Pointers into the two lists, valid until a list grows or is sorted; they are used
            // within this call alone.
            bySize_.push_back(&in);
        }
    }
    if (triangles <= kTriangleBudget) return;
    // Ties go by the order added, so the choice is the same whatever else the frame holds.
    std::sort(bySize_.begin(), bySize_.end(), [this](const Instance* a, const Instance* b) {
        if (a->pixels != b->pixels) return a->pixels < b->pixels;
        // Which list an instance belongs to is read from its address, as `order` starts at 0 in
        // both lists and cannot tell them apart.
        bool aOpaque = a >= opaque_.data() && a < opaque_.data() + opaque_.size();
        bool bOpaque = b >= opaque_.data() && b < opaque_.data() + opaque_.size();
        if (aOpaque != bOpaque) return aOpaque;
        return a->order < b->order;
    });
    // Goes through all of level 0 before touching level 1, so small toys do not drop two steps
    // while larger ones keep full detail. The second round includes those the first one lowered.
    // If everything reaches the coarsest level the total may still be over the budget.
    for (int from = 0; from + 1 < PrimitiveMesh::kDetailCount && triangles > kTriangleBudget; ++from) {
        for (Instance* in : bySize_) {
            if (triangles <= kTriangleBudget) break;
            if (in->detail != from) continue;
            const auto& counts = shapes_[static_cast<size_t>(in->shape)].triangles;
            // Adjusts the running total by the difference: going from 300 triangles to 80 takes
            // 220 off.
            triangles += counts[static_cast<size_t>(from + 1)] - counts[static_cast<size_t>(from)];
            in->detail = from + 1;
        }
    }
}

// Builds the light's orthographic transform around all opaque instances and hands back the depth
// of its box in world units. It also remembers the fit, which the next call may reuse.
Mat4 WorldRenderer::FitShadow(const WorldLight& light, bool keepFit, float& depthRange) {
    Vec3 f = light.direction.Normalized();
    // A zero direction has no unit form, so the light then shines straight down.
    if (f.Length() < 0.5f) f = {0, -1, 0};
    // When the light is nearly vertical the y axis is almost parallel to it and their cross
    // product would vanish, so z takes its place.
    Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 r = Vec3::Cross(up, f).Normalized();
    Vec3 u = Vec3::Cross(f, r);
    Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const Instance& in : opaque_) {
        // The centre measured along the light's right, up and forward axes. These have length 1,
        // so the radius applies unchanged along each.
        Vec3 p{Vec3::Dot(r, in.center), Vec3::Dot(u, in.center), Vec3::Dot(f, in.center)};
        lo = {std::min(lo.x, p.x - in.radius), std::min(lo.y, p.y - in.radius),
              std::min(lo.z, p.z - in.radius)};
        hi = {std::max(hi.x, p.x + in.radius), std::max(hi.y, p.y + in.radius),
              std::max(hi.z, p.z + in.radius)};
    }
    // Without casters the bounds would stay at their huge starting values; a point at the origin
    // takes their place.
    if (opaque_.empty()) lo = hi = {};
    // While things move the map keeps its fit as long as every caster stays inside it, and
    // grows with room to spare when one leaves, so a toy flying off the heap does not redraw
    // all of it every frame; a still picture is fitted exactly.
    auto inside = [](Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
        return a.x >= lo.x && a.y >= lo.y && a.z >= lo.z && b.x <= hi.x && b.y <= hi.y && b.z <= hi.z;
    };
    fitExact_ = !keepFit;
    // Reusing the stored bounds gives a matrix equal in every bit, which is what lets Draw keep
    // the shadow map. Any turn of the light makes a new fit.
    if (keepFit && f == fitDirection_ && inside(lo, hi, fitLo_, fitHi_)) {
        lo = fitLo_;
        hi = fitHi_;
    } else if (keepFit) {
        // Casters 10 units wide get 1.5 more on each side, 13 in all.
        Vec3 room = (hi - lo) * 0.15f;
        lo = lo - room;
        hi = hi + room;
    }
    // Exact fits are stored too, so the first moving frame after a still one can go on using that
    // map if no caster leaves it.
    fitDirection_ = f;
    fitLo_ = lo;
    fitHi_ = hi;
    // The lower limit keeps a flat or empty box from causing a division by zero below.
    Vec3 size{std::max(hi.x - lo.x, 0.01f), std::max(hi.y - lo.y, 0.01f), std::max(hi.z - lo.z, 0.01f)};
    depthRange = size.z;
    Mat4 m;
    const Vec3 axes[] = {r, u, f};
    const float lows[] = {lo.x, lo.y, lo.z}, sizes[] = {size.x, size.y, size.z};
    // Each row maps the low bound to -1 and the high one to 1. With a low of 2 and a size of 4,
    // position 2 gives 1 - 1 - 1 = -1 and position 6 gives 3 - 1 - 1 = 1. The bottom row stays as
    // in the identity, so w is 1 and no perspective arises.
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) = 2 * axes[row].x / sizes[row];
        m.at(row, 1) = 2 * axes[row].y / sizes[row];
        m.at(row, 2) = 2 * axes[row].z / sizes[row];
        m.at(row, 3) = -2 * lows[row] / sizes[row] - 1;
    }
    return m;
}

// Uploads the whole list, then draws each run of neighbours sharing a mesh with one call. The
// list's order is kept, which transparent instances need; how few calls result depends on how the
// caller sorted it. The program and framebuffer must be bound already.
void WorldRenderer::DrawBatches(bool shadowPass, const std::vector<Instance>& list) {
    if (list.empty()) return;
    instanceData_.clear();
    for (const Instance& in : list) {
        instanceData_.insert(instanceData_.end(), in.model, in.model + 12);
        instanceData_.insert(instanceData_.end(), in.normal, in.normal + 9);
        instanceData_.insert(instanceData_.end(), in.color, in.color + 4);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replacing the whole store each time lets the driver hand out new memory instead of waiting
    // for earlier draws to finish with the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    size_t i = 0;
    while (i < list.size()) {
        // Runs are made of neighbours alone: shapes A, A, B, A take three draws. In the shadow
        // pass the sorted opaque list needs one draw per shape, since detail is ignored there.
        size_t j = i;
        // The shadow pass draws everything at the least detail: its edges are blurred anyway.
        while (j < list.size() && list[j].shape == list[i].shape &&
               (shadowPass || list[j].detail == list[i].detail))
            ++j;
        const Shape& shape = shapes_[static_cast<size_t>(list[i].shape)];
        int d = shadowPass ? PrimitiveMesh::kDetailCount - 1 : list[i].detail;
        const Gpu& g = shape.detail[static_cast<size_t>(d)];
        glBindVertexArray(g.vao);
        // The batch's start is built into the attribute pointers because this draw call has no
        // parameter for a first instance. For i = 3 and the normal at 12 the offset is (75 + 12) *
        // 4 = 348 bytes.
        auto at = [&](size_t floats) {
            return reinterpret_cast<void*>((i * kInstanceFloats + floats) * sizeof(float));
        };
        // An attribute pointer takes the array buffer bound at this moment. Binding the vertex
        // array does not change that binding, so instanceVbo_ is still the one in effect.
        for (GLuint k = 0; k < 3; ++k)
            glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, stride, at(k * 4));
        for (GLuint k = 0; k < 3; ++k)
            glVertexAttribPointer(5 + k, 3, GL_FLOAT, GL_FALSE, stride, at(12 + k * 3));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(21));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(j - i));
        // Both counters run over all passes and regions of a frame; Draw sets them back to zero.
        triangles_ += shape.triangles[static_cast<size_t>(d)] * static_cast<int>(j - i);
        ++drawCalls_;
        i = j;
    }
    glBindVertexArray(0);
}

// Grows this box to cover the other as well. Empty boxes are handled apart so that their
// meaningless corners do not stretch the result.
void WorldRenderer::Box::Add(const Box& b) {
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
}

// Keeps a short list of areas to redraw. A new box swallows those it meets and those where the
// joint box costs no more area than the two apart: two 2 x 1 boxes side by side become one of 4 x
// 1, as 4 <= 2 + 2.
void WorldRenderer::Boxes::Add(Box b) {
    if (b.empty()) return;
    for (size_t i = 0; i < list.size();) {
        Box both = b;
        both.Add(list[i]);
        if (list[i].Meets(b) || both.area() <= b.area() + list[i].area()) {
            b = both;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0; // the grown box may now meet one it passed
        } else {
            ++i;
        }
    }
    if (list.size() < kMax) {
        list.push_back(b);
        return;
    }
    // The list is full, so the new box joins the one that grows least by it. Taking that one out
    // frees a place, so the repeated call ends, and it also merges whatever the enlarged box now
    // meets.
    size_t best = 0;
    float growth = FLT_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
        Box both = b;
        both.Add(list[i]);
        if (both.area() - list[i].area() < growth) {
            growth = both.area() - list[i].area();
            best = i;
        }
    }
    b.Add(list[best]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
    Add(b);
}

// Filters a list down to the instances whose bounds touch the region, in the same order, so
// batching and blending order survive. The result lives in meeting_ and is overwritten by the next
// call; use it up before calling again.
const std::vector<WorldRenderer::Instance>&
WorldRenderer::Meeting(const std::vector<Instance>& list, const Box& region,
                       Box (WorldRenderer::*bounds)(const Instance&) const) {
    meeting_.clear();
    for (const Instance& in : list)
        if (region.Meets((this->*bounds)(in))) meeting_.push_back(in);
    return meeting_;
}

// The area an instance may cover in the shadow map, in clip units from -1 to 1. Depth is left out,
// because whatever lies over the same texels affects them.
WorldRenderer::Box WorldRenderer::LightBounds(const Instance& in) const {
    // The light's transform is orthographic: a sphere lands as a circle of the scaled radius.
    const Mat4& m = lightViewProj_;
    Vec3 c = in.center;
    float x = m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3);
    float y = m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3);
    // The length of a row is the scale along that axis: a map 10 units wide has rows of length
    // 0.2, so a radius of 1 becomes 0.2.
    float rx = in.radius * Vec3{m.at(0, 0), m.at(0, 1), m.at(0, 2)}.Length();
    float ry = in.radius * Vec3{m.at(1, 0), m.at(1, 1), m.at(1, 2)}.Length();
    return {x - rx, y - ry, x + rx, y + ry};
}

// Projects points to window pixels, y upwards as glScissor counts, and returns the box around
// them. The box is not cut to the viewport; Draw does that.
WorldRenderer::Box WorldRenderer::ScreenOf(const Mat4& toScreen, const Vec3* corners, int count) const {
    Box b{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int k = 0; k < count; ++k) {
        Vec3 p = corners[k];
        const Mat4& m = toScreen;
        // Before the division, w is how far the point lies in front of the camera; at or below
        // zero the projected position would be meaningless.
        float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        // Reaching behind the camera it may cover anything.
        if (w < 1e-4f)
            return {viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
        float nx = (m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3)) / w;
        float ny = (m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3)) / w;
        // Clip range to pixels: with the viewport at x = 100 and 200 wide, 0 lands at 200 and -1
        // at 100.
        float px = viewport_.x + (nx * 0.5f + 0.5f) * viewport_.width;
        float py = viewport_.y + (ny * 0.5f + 0.5f) * viewport_.height;
        b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
    }
    return b;
}

// Projects the cube around the bounding sphere, so the box is somewhat larger than the mesh but
// leaves no part of it out.
WorldRenderer::Box WorldRenderer::ScreenBounds(const Instance& in) const {
    Vec3 corners[8];
    float r = in.radius;
    for (int k = 0; k < 8; ++k)
        corners[k] = in.center + Vec3{(k & 1) ? r : -r, (k & 2) ? r : -r, (k & 4) ? r : -r};
    return ScreenOf(viewProj_, corners, 8);
}

// The screen area where an opaque instance can change the picture, through itself or its shadow.
// It reads lightDirection_, lowest_ and shadowMargin_, which Draw sets just when parts of the
// picture are being kept.
WorldRenderer::Box WorldRenderer::ShadowedBounds(const Instance& in) const {
    // Down the light to the lowest surface: everything that may read the caster's texels. A
    // margin covers the map's filter and the push along the normal of the shading.
    Vec3 d = lightDirection_;
    // A light this flat, or one shining upwards, would throw the corners very far or never reach
    // the lowest surface, so the whole viewport counts as affected.
    if (d.y > -0.2f)
        return {viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
    float r = in.radius + shadowMargin_;
    Vec3 corners[16];
    for (int k = 0; k < 8; ++k) {
        Vec3 c = in.center + Vec3{(k & 1) ? r : -r, (k & 2) ? r : -r, (k & 4) ? r : -r};
        corners[k] = c;
        // Slides the corner along the light until it reaches the lowest height. From y = 5 down to
        // 1 with d.y = -0.8 that is 4 / 0.8 = 5 units of travel. Corners already below stay where
        // they are.
        corners[k + 8] = c + d * (std::max(c.y - lowest_, 0.0f) / -d.y);
    }
    return ScreenOf(viewProj_, corners, 16);
}

// Projects the quad's real corners, as a sprite has no bounding radius.
WorldRenderer::Box WorldRenderer::ScreenBounds(const Sprite& s) const {
    Vec3 corners[4];
    int k = 0;
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}})
        corners[k++] = s.model.MultiplyPoint({c.x, c.y, 0});
    return ScreenOf(viewProj_, corners, 4);
}

// Compares the lists with last frame's by index and collects the areas that differ in the map and
// on screen. Matching counts are required: Draw checks the opaque one before calling, and the
// other two are part of screenKept. It must also run before Draw sorts, since the stored copies
// are in the order added.
void WorldRenderer::FindChanges(bool screenKept, Boxes& light, Boxes& screen) const {
    // The normals, centre and radius follow from the matrix and shape, so they need no comparison.
    auto same = [](const Instance& a, const Instance& b) {
        return a.shape == b.shape && std::equal(a.model, a.model + 12, b.model) &&
               std::equal(a.color, a.color + 4, b.color);
    };
    for (size_t i = 0; i < opaque_.size(); ++i) {
        const Instance &now = opaque_[i], &was = drawnOpaque_[i];
        if (same(now, was)) {
            // Another mesh of a toy that stayed: the shadow map draws the coarsest anyway.
            if (screenKept && now.detail != was.detail) screen.Add(ScreenBounds(now));
            continue;
        }
        // Both places count: the old one must be cleared of the caster and the new one must
        // receive it. The old bounds can use the present light matrix because it equals the one
        // drawn with.
        light.Add(LightBounds(now));
        light.Add(LightBounds(was));
        if (!screenKept) continue;
        screen.Add(ShadowedBounds(now));
        screen.Add(ShadowedBounds(was));
    }
    if (!screenKept) return;
    // Transparent things cast no shadow, so their own outlines are enough, but here a change of
    // detail shows and counts as a change.
    for (size_t i = 0; i < transparent_.size(); ++i) {
        if (same(transparent_[i], drawnTransparent_[i]) &&
            transparent_[i].detail == drawnTransparent_[i].detail)
            continue;
        screen.Add(ScreenBounds(transparent_[i]));
        screen.Add(ScreenBounds(drawnTransparent_[i]));
    }
    for (size_t i = 0; i < sprites_.size(); ++i) {
        // The sprite's depth is not compared: it follows from its position and the camera, and the
        // camera is known to be the same here.
        const Sprite &now = sprites_[i], &was = drawnSprites_[i];
        if (now.texture == was.texture && std::equal(now.model.m, now.model.m + 16, was.model.m) &&
            now.color == was.color)
            continue;
        screen.Add(ScreenBounds(now));
        screen.Add(ScreenBounds(was));
    }
}

// Writes everything that decides the picture into one flat row of numbers and compares it with the
// row of the previous call. Each call replaces the stored row, so a second call within a frame
// compares the frame with itself.
bool WorldRenderer::SameAsLastFrame(const WorldCamera& camera, const WorldLight& light,
                                    const Rect& viewport) {
    inputs_.assign(camera.view.m, camera.view.m + 16);
    inputs_.insert(inputs_.end(), camera.projection.m, camera.projection.m + 16);
    for (Vec3 v : {camera.position, light.direction})
        inputs_.insert(inputs_.end(), {v.x, v.y, v.z});
    for (Color c : {camera.background, light.color, light.sky, light.ground})
        inputs_.insert(inputs_.end(), {c.r, c.g, c.b, c.a});
    inputs_.insert(inputs_.end(), {light.intensity, light.shadowStrength, viewport.x, viewport.y,
                                   viewport.width, viewport.height});
    for (const auto* list : {&opaque_, &transparent_}) {
        // The counts mark where one list ends, so an instance moving from one list to the other
        // cannot produce the same row by chance.
        inputs_.push_back(static_cast<float>(list->size()));
        for (const Instance& in : *list) {
            inputs_.insert(inputs_.end(), in.model, in.model + 12);
            inputs_.insert(inputs_.end(), in.color, in.color + 4);
            inputs_.push_back(static_cast<float>(in.shape));
        }
    }
    spriteTextures_.clear();
    for (const Sprite& s : sprites_) {
        inputs_.insert(inputs_.end(), s.model.m, s.model.m + 16);
        inputs_.insert(inputs_.end(), {s.color.r, s.color.g, s.color.b, s.color.a});
        // Textures are compared by address, kept apart from the numbers; the length of this list
        // also stands for the sprite count.
        spriteTextures_.push_back(s.texture.get());
    }
    bool same = inputs_ == lastInputs_ && spriteTextures_ == lastSpriteTextures_;
    // Swapping instead of copying lets both buffers keep their memory from frame to frame.
    std::swap(inputs_, lastInputs_);
    std::swap(spriteTextures_, lastSpriteTextures_);
    return same;
}

// Renders casters into the depth map, all of them when `only` is null, otherwise just within the
// given boxes. It leaves output_ bound but the viewport at the map's size, so Draw sets its own
// afterwards.
void WorldRenderer::DrawShadowMap(const Boxes* only) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths a little away from the light, more on steep surfaces, so that rounding
    // does not make lit faces shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    UniformMat4(depth_, "uLightViewProj", lightViewProj_);
    if (!only) {
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawBatches(true, opaque_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, output_);
        return;
    }
    for (const Box& part : only->list) {
        // Light clip space to texels, a texel more each side for the edges of triangles.
        auto texel = [](float v, bool up) {
            // Edges round outwards and then stay inside the map: at a size of 1024, v = 0 becomes
            // 511 as a lower edge and 513 as an upper one, and v = -1 becomes 0.
            float t = (v * 0.5f + 0.5f) * kShadowSize;
            return std::clamp(static_cast<int>(up ? std::ceil(t) + 1 : std::floor(t) - 1), 0, kShadowSize);
        };
        int x0 = texel(part.x0, false), y0 = texel(part.y0, false);
        int x1 = texel(part.x1, true), y1 = texel(part.y1, true);
        // What lands on the texels drawn, not only on the box: the rounding widened it.
        Box drawn{
            (static_cast<float>(x0) / kShadowSize) * 2 - 1, (static_cast<float>(y0) / kShadowSize) * 2 - 1,
            (static_cast<float>(x1) / kShadowSize) * 2 - 1, (static_cast<float>(y1) / kShadowSize) * 2 - 1};
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        // The scissor limits the clear as well as the drawing. Since the texels are wiped, every
        // caster over them has to be drawn again, not just the one that moved.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawBatches(true, Meeting(opaque_, drawn, &WorldRenderer::LightBounds));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, output_);
}

// The part of the viewport that anything in the lists may touch. It projects the corners of each
// shape's own box, which lies closer to the mesh than the bounding sphere does.
Rect WorldRenderer::Covered(const Mat4& viewProj, const Rect& viewport) const {
    float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
    bool behind = false;
    auto add = [&](Vec3 p) {
        float w =
            viewProj.at(3, 0) * p.x + viewProj.at(3, 1) * p.y + viewProj.at(3, 2) * p.z + viewProj.at(3, 3);
        if (w < 1e-4f) {
            behind = true; // reaches behind the camera: may cover anything
            return;
        }
        for (int a = 0; a < 2; ++a) {
            float v = (viewProj.at(a, 0) * p.x + viewProj.at(a, 1) * p.y + viewProj.at(a, 2) * p.z +
                       viewProj.at(a, 3)) /
                      w;
            lo[a] = std::min(lo[a], v);
            hi[a] = std::max(hi[a], v);
        }
    };
    for (const auto* list : {&opaque_, &transparent_}) {
        for (const Instance& in : *list) {
            // The corners of the box the shape fits in.
            const Shape& shape = shapes_[static_cast<size_t>(in.shape)];
            for (int k = 0; k < 8; ++k) {
                float c[3] = {(k & 1) ? shape.boundsMax.x : shape.boundsMin.x,
                              (k & 2) ? shape.boundsMax.y : shape.boundsMin.y,
                              (k & 4) ? shape.boundsMax.z : shape.boundsMin.z};
                // Three rows of four as Add stored them, the last entry of each row being the
                // translation.
                const float* m = in.model;
                add({m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3],
                     m[4] * c[0] + m[5] * c[1] + m[6] * c[2] + m[7],
                     m[8] * c[0] + m[9] * c[1] + m[10] * c[2] + m[11]});
            }
        }
    }
    for (const Sprite& s : sprites_) {
        for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}})
            add(s.model.MultiplyPoint({c.x, c.y, 0}));
    }
    if (behind) return viewport;
    // Nothing was added, so the bounds never left their starting values and the area is empty.
    if (lo[0] > hi[0]) return {viewport.x, viewport.y, 0, 0};
    // A pixel more each side for the edges of rasterised triangles.
    float x0 = std::floor(viewport.x + (lo[0] * 0.5f + 0.5f) * viewport.width) - 1;
    // In a viewport at 0 and 200 wide, bounds of -0.5 and 0.5 are pixels 50 and 150 and become 49
    // and 151.
    float x1 = std::ceil(viewport.x + (hi[0] * 0.5f + 0.5f) * viewport.width) + 1;
    float y0 = std::floor(viewport.y + (lo[1] * 0.5f + 0.5f) * viewport.height) - 1;
    float y1 = std::ceil(viewport.y + (hi[1] * 0.5f + 0.5f) * viewport.height) + 1;
    return Rect::Intersect(Rect::MinMax({x0, y0}, {x1, y1}), viewport);
}

// Draws the frame from the lists, leaving alone what is still right. With `pictureKept` the caller
// promises that the output still holds the last picture drawn here; were that untrue, old pixels
// would remain outside the redrawn regions. The lists come out sorted, so Clear and fresh adds
// belong before the next frame.
void WorldRenderer::Draw(const WorldCamera& camera, const WorldLight& light, const Rect& viewport,
                         bool pictureKept) {
    auto x = static_cast<int>(viewport.x), y = static_cast<int>(viewport.y);
    auto width = static_cast<int>(viewport.width), height = static_cast<int>(viewport.height);
    triangles_ = drawCalls_ = 0;
    viewProj_ = camera.projection * camera.view;
    viewport_ = viewport;
    covered_ = Covered(viewProj_, viewport);
    // A view that mirrors (a left-handed world seen through GL's right-handed projection)
    // turns outward faces clockwise on screen.
    Vec3 v0 = Column(camera.view, 0), v1 = Column(camera.view, 1), v2 = Column(camera.view, 2);
    // The sign of the view's determinant; cameras made by FromPose come out negative.
    bool mirrored = Vec3::Dot(Vec3::Cross(v0, v1), v2) < 0;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);

    float depthRange = 1;
    // The fit has to come first, because whether the old shadow map can stay depends on the
    // resulting matrix.
    lightViewProj_ = FitShadow(light, pictureKept && pictureDrawn_, depthRange);
    // Runs before the comparison, which looks at detail, and before the sorts, which order by
    // detail and depth.
    ChooseDetail(camera, height);
    // What of the last shadow map and picture is still right.
    bool shadowKept = shadowDrawn_ &&
                      std::equal(lightViewProj_.m, lightViewProj_.m + 16, drawnLightViewProj_.m) &&
                      opaque_.size() == drawnOpaque_.size();
    // Besides an unchanged view, light and target, this needs a usable shadow map, since the
    // shading reads it everywhere. Equal counts are what allow comparison by index; contents may
    // differ and are looked at next.
    bool screenKept = pictureKept && pictureDrawn_ && shadowKept && output_ == drawnOutput_ &&
                      camera == drawnCamera_ && light == drawnLight_ && viewport == drawnViewport_ &&
                      transparent_.size() == drawnTransparent_.size() &&
                      sprites_.size() == drawnSprites_.size();
    lightChange_.Clear();
    screenChange_.Clear();
    if (screenKept) {
        lightDirection_ = light.direction.Normalized();
        lowest_ = FLT_MAX;
        for (const Instance& in : opaque_) {
            // The lowest corner of the box the shape fits in.
            const Shape& shape = shapes_[static_cast<size_t>(in.shape)];
            const float lo[3] = {shape.boundsMin.x, shape.boundsMin.y, shape.boundsMin.z};
            const float hi[3] = {shape.boundsMax.x, shape.boundsMax.y, shape.boundsMax.z};
            float below = 0;
            // Picks the lower end of the box along each axis by its share in y. A unit box scaled
            // by 2 in y and centred at height 3 gives min(-1, 1) = -1, so its lowest point is 2.
            for (int a = 0; a < 3; ++a)
                below += std::min(in.model[4 + a] * lo[a], in.model[4 + a] * hi[a]);
            lowest_ = std::min(lowest_, in.model[7] + below);
        }
        float texel = std::max(fitHi_.x - fitLo_.x, fitHi_.y - fitLo_.y) / kShadowSize;
        // Three texels in world units for the filter, plus 0.05, which is more than the 0.03 the
        // vertex shader pushes along the normal.
        shadowMargin_ = 3 * texel + 0.05f;
    }
    if (shadowKept) FindChanges(screenKept, lightChange_, screenChange_);
    // Copied before the sorts below, so next frame's lists, in the order added, line up with them.
    // The sprite copies also keep their textures alive, so comparing pointers cannot mistake a new
    // texture for a freed one.
    drawnOpaque_.assign(opaque_.begin(), opaque_.end());
    drawnTransparent_.assign(transparent_.begin(), transparent_.end());
    drawnSprites_.assign(sprites_.begin(), sprites_.end());

    // Near to far within a batch, so hidden surfaces fail the depth test before shading.
    std::sort(opaque_.begin(), opaque_.end(), [](const Instance& a, const Instance& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.detail != b.detail) return a.detail < b.detail;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    // With no casters the map is left as it is and marked unusable, so the next frame that has
    // some draws it in full.
    if (!shadowKept) {
        if (!opaque_.empty()) DrawShadowMap(nullptr);
        shadowDrawn_ = !opaque_.empty();
        drawnLightViewProj_ = lightViewProj_;
    } else if (!lightChange_.empty()) {
        DrawShadowMap(&lightChange_);
    }
    if (clock_) clock_->Mark(PassClock::Shadow);

    // All of the picture, or only the parts around what changed, two pixels more each side.
    Box whole{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
              static_cast<float>(y + height)};
    regions_.Clear();
    for (const Box& b : screenChange_.list) {
        // Rounded outwards, then cut to the viewport: an extent from 10.4 to 20.2 becomes 8 to 23.
        // The margin takes in edge pixels the projected bounds may just miss.
        regions_.Add({std::max(whole.x0, std::floor(b.x0) - 2), std::max(whole.y0, std::floor(b.y0) - 2),
                      std::min(whole.x1, std::ceil(b.x1) + 2), std::min(whole.y1, std::ceil(b.y1) + 2)});
    }
    // Recorded ahead of the early return as well, since the output then already shows this frame.
    pictureDrawn_ = true;
    drawnOutput_ = output_;
    drawnCamera_ = camera;
    drawnLight_ = light;
    drawnViewport_ = viewport;
    // Nothing visible changed, so the picture stays. The culling and depth states are still put
    // back, as at the normal end.
    if (screenKept && regions_.empty()) {
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        if (clock_) clock_->Mark(PassClock::Lit);
        return;
    }

    glViewport(x, y, width, height);
    // Set after the shadow pass, which always draws with counterclockwise fronts. The shader's
    // gl_FrontFacing follows it too, so a wrong choice would turn the normals as well as cull the
    // wrong sides.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    lit_.Use();
    UniformMat4(lit_, "uViewProj", viewProj_);
    UniformMat4(lit_, "uLightViewProj", lightViewProj_);
    // The shader wants the direction towards the light, the settings give the one it shines in.
    UniformVec3(lit_, "uToLight", -light.direction.Normalized());
    UniformColor(lit_, "uLightColor", light.color, light.intensity);
    UniformColor(lit_, "uSky", light.sky);
    UniformColor(lit_, "uGround", light.ground);
    UniformVec3(lit_, "uCameraPos", camera.position);
    // At strength 0 the shader's mix gives full direct light whatever the map holds, which matters
    // as the map was not drawn in this case.
    glUniform1f(lit_.Uniform("uShadowStrength"), opaque_.empty() ? 0.0f : light.shadowStrength);
    glUniform1f(lit_.Uniform("uDepthRange"), depthRange);
    glUniform1i(lit_.Uniform("uShadow"), 1);
    glUniform1i(lit_.Uniform("uDepth"), 2);
    // One texture sits on two units, and the sampler bound to each unit decides whether it is read
    // as a comparison or as plain depth.
    for (int unit : {1, 2}) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glBindSampler(static_cast<GLuint>(unit), unit == 1 ? compareSampler_ : rawSampler_);
    }
    // Far to near; an instanced draw keeps its instances in order, so runs of a kind batch.
    std::sort(transparent_.begin(), transparent_.end(), [](const Instance& a, const Instance& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    // Measured to the sprite's centre, the translation of its matrix.
    for (Sprite& s : sprites_)
        s.depth = Vec3::Distance({s.model.at(0, 3), s.model.at(1, 3), s.model.at(2, 3)}, camera.position);
    // Far to near, in the order added where equally far (a stable sort would allocate).
    std::sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    // Regions are drawn one after another over the old picture, each cut out by its own scissor
    // box.
    if (screenKept) {
        glEnable(GL_SCISSOR_TEST);
        for (const Box& part : regions_.list)
            DrawPicture(camera.background, &part);
        glDisable(GL_SCISSOR_TEST);
    } else {
        DrawPicture(camera.background, nullptr);
    }
    // A sampler left on a unit would override the settings of whatever texture is bound there
    // later.
    for (int unit : {1, 2})
        glBindSampler(static_cast<GLuint>(unit), 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    if (clock_) clock_->Mark(PassClock::Lit);
}

// Draws the whole picture or one region: clear, opaque meshes, then transparent meshes and last
// the sprites, which blend over what is there. Draw turns the scissor test on when `only` is
// given; the viewport alone does not limit a clear.
void WorldRenderer::DrawPicture(const Color& background, const Box* only) {
    if (only) {
        glScissor(static_cast<int>(only->x0), static_cast<int>(only->y0),
                  static_cast<int>(only->x1 - only->x0), static_cast<int>(only->y1 - only->y0));
    }
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The cast chooses between the two ScreenBounds overloads, which a bare name could not.
    const auto onScreen =
        static_cast<Box (WorldRenderer::*)(const Instance&) const>(&WorldRenderer::ScreenBounds);
    // Needed for each region, because sprites drawn for the previous one leave their own program
    // in use.
    lit_.Use();
    DrawBatches(false, only ? Meeting(opaque_, *only, onScreen) : opaque_);
    if (transparent_.empty() && sprites_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // colours come premultiplied
    // Transparent things are still hidden by opaque ones but do not hide each other. Writing is
    // turned on again below, since clearing depth for the next region depends on it.
    glDepthMask(GL_FALSE);
    // Meeting may reuse its list here because the opaque draw above is done with it.
    DrawBatches(false, only ? Meeting(transparent_, *only, onScreen) : transparent_);
    DrawSprites(only);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// One draw per sprite, in the far-to-near order Draw made, skipping those outside the region.
void WorldRenderer::DrawSprites(const Box* only) {
    if (sprites_.empty()) return;
    const Mat4& viewProj = viewProj_;
    // Lets a sprite show from both sides, even when its matrix mirrors it. Culling returns at the
    // end for the meshes of the next region.
    glDisable(GL_CULL_FACE);
    sprite_.Use();
    glUniform1i(sprite_.Uniform("uTex"), 0);
    glBindVertexArray(spriteVao_);
    for (const Sprite& s : sprites_) {
        if (only && !only->Meets(ScreenBounds(s))) continue;
        UniformMat4(sprite_, "uMvp", viewProj * s.model);
        glUniform4f(sprite_.Uniform("uColor"), s.color.r, s.color.g, s.color.b, s.color.a);
        s.texture->Bind(0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

} // namespace engine

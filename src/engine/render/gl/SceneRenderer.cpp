/*
 * Turns one camera's view into OpenGL draws. Each Draw picks the sun and fits its shadow map,
 * sorts visible renderers into opaque, caster and translucent lists, and then runs the shadow,
 * opaque, translucent and effect passes in that order. The mesh passes share one path that copies
 * instances into a staging list, uploads them and issues an instanced draw per run of equal
 * meshes. Init must succeed before Draw, since it builds the programs, the shared mesh buffers and
 * the shadow map. The lists are members that are cleared and refilled for each view, so only one
 * view can be in progress at a time.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// Sizes the depth texture and its viewport, and also gives the world size of a texel, so changing
// it moves the snapping step and the normal offset as well.
constexpr int kShadowMapSize = 2048;
/// How far in front of the camera shadows reach (less when the camera sees less far).
constexpr float kShadowDistance = 90.0f;
/// Room kept from the start, so that effects and instances growing in play reallocate rarely.
constexpr std::size_t kReservedInstances = 4096;
// A quad takes six vertices here, so this holds 2730 quads before the list has to grow.
constexpr std::size_t kReservedEffectVertices = 16384;
/// How far behind the fitted view, towards the light, casters are still drawn into the map.
constexpr float kCasterReach = 80.0f;

// Layer n is bit n of the mask, so layer 5 tests 0x20. The layer must lie in 0..31 for the shift
// to be valid.
bool DrawsLayer(const Camera& camera, int layer) { return (camera.cullingMask & (std::int32_t{1} << layer)) != 0; }

/// Whether the 3D pass draws the effect `component`: not when it lives in a UI tree (its positions
/// are canvas pixels, and the UI pass draws it), nor on a layer the camera leaves out.
bool DrawsEffect(const Camera& camera, const Component& component) {
    return DrawsLayer(camera, component.sceneObject().layer()) &&
           dynamic_cast<const RectTransform*>(&component.transform()) == nullptr;
}

// The sky is one flat colour, used both to clear the target and as ambient light in skybox mode,
// so the two agree. A material without either property falls back to the camera's background.
Color SkyColor(const Camera& camera) {
    const Material& sky = RenderSettings::Current().skyboxMaterial;
    if (sky.HasColor("_Color")) return sky.GetColor("_Color");
    if (sky.HasColor("_SkyTint")) return sky.GetColor("_SkyTint");
    return camera.backgroundColor;
}

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Points attributes 2 to 7 at a chosen first instance, which lets a draw start in the middle of
// the buffer without a base-instance call. The mesh vertex array and the instance buffer must both
// be bound, because each pointer call records the current array buffer. The offsets follow the
// field order of Instance: sixteen floats of matrix, four of colour, four of emission. With a
// stride of 96, instance 10 starts at byte 960, its colour at 1024 and its emission at 1040.
void SetInstanceAttributes(std::size_t firstInstance, std::size_t stride) {
    const std::size_t base = firstInstance * stride;
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(base + 20 * sizeof(float)));
}

/// Uploads `count` items of `data` into `buffer`, orphaning the old storage so the driver never waits.
template <class T>
void Upload(GLuint buffer, const T* data, std::size_t count) {
    // The buffer stays bound afterwards, and DrawInstances relies on that when it sets the
    // attribute pointers.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(T)), data, GL_STREAM_DRAW);
}

/// A round quad (4 corners, two triangles) into `out`.
template <class Vertex>
void PushQuad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Splits the quad along a–c, so the corners must come in order around the edge; swapping two
    // neighbours would give a bow tie.
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

/// The fog variant the render settings ask for (0 when fog is off).
int FogVariant() {
    const RenderSettings& settings = RenderSettings::Current();
    // The result is both the FOG_MODE define and an index into the program arrays, so the clamp
    // keeps an out-of-range mode from reading past their four entries.
    return settings.fog ? std::clamp(static_cast<int>(settings.fogMode), 1, 3) : 0;
}

/// Sets the fog uniforms of `program` from the render settings.
void SetFog(const GlProgram& program) {
    // Uniform calls write to the program in use, so `program` must be current before this runs.
    const RenderSettings& settings = RenderSettings::Current();
    GlProgram::Set(program.Location("uFogColor"), Rgb(settings.fogColor));
    GlProgram::Set(program.Location("uFogParams"),
                   Vector3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
}

}  // namespace

bool SceneRenderer::Init(std::string& error) {
    // The fog function sits between head and body because GLSL needs it declared before main calls
    // it.
    const std::string litFragment =
        std::string(shaders::kLitFragmentHead) + shaders::kFog + shaders::kLitFragmentBody;
    const std::string effectFragment =
        std::string(shaders::kEffectFragmentHead) + shaders::kFog + shaders::kEffectFragmentBody;
    if (!shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    // Builds four effect programs and eight lit ones, indexed by the same numbers that go into
    // their defines. The first failure ends Init with the message Build left in `error`.
    for (int fog = 0; fog < kFogVariants; ++fog) {
        const std::string fogDefine = "#define FOG_MODE " + std::to_string(fog) + "\n";
        if (!effect_[static_cast<std::size_t>(fog)].Build("effect", shaders::kEffectVertex, effectFragment, error,
                                                          fogDefine))
            return false;
        for (int shadows = 0; shadows < 2; ++shadows) {
            const std::string defines = fogDefine + "#define SHADOWS " + std::to_string(shadows) + "\n";
            if (!lit_[static_cast<std::size_t>(fog)][static_cast<std::size_t>(shadows)].Build(
                    "lit", shaders::kLitVertex, litFragment, error, defines))
                return false;
        }
    }

    staging_.reserve(kReservedInstances);
    opaque_.reserve(kReservedInstances);
    casters_.reserve(kReservedInstances);
    translucent_.reserve(kReservedInstances / 4);
    effects_.reserve(kReservedEffectVertices);

    // Every procedural mesh in one vertex and one index buffer.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < MeshRenderer::kMeshCount; ++i) {
        const MeshData& mesh = MeshLibrary::Get(i);
        // The range is taken before the mesh is appended, so the current sizes are its start. If
        // the first mesh has 24 vertices and 36 indices, the second gets base vertex 24 and first
        // index 36. Indices stay local to their mesh, as the draw call adds the base vertex.
        meshes_[static_cast<std::size_t>(i)] = {static_cast<GLint>(vertices.size()),
                                                static_cast<GLsizei>(mesh.indices.size()), indices.size()};
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
    }
    meshVao_ = NewVertexArray(meshVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    glGenBuffers(1, &meshIndices_);
    // The element buffer binding is stored in the vertex array, so this must happen while meshVao_
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. The
    // matrix takes four locations because an attribute holds at most four floats.
    for (GLuint location = 2; location <= 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    SetInstanceAttributes(0, sizeof(Instance));

    effectVao_ = NewVertexArray(effectBuffer_);
    FloatAttribute(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, position));
    FloatAttribute(1, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));
    FloatAttribute(2, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));
    // Unbinding keeps later buffer setup elsewhere from altering the effect array by accident.
    glBindVertexArray(0);

    glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a sampler2DShadow lookup return how much of the filtered footprint
    // passes the test, not a depth. With LEQUAL a point is lit when its depth is no greater than
    // the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; naming a
    // missing attachment can make the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow map's framebuffer is incomplete";
    return complete;
}

// Needs the GL context still current. Assigning a fresh object at the end zeroes the handles, so
// no deleted name is kept.
void SceneRenderer::Destroy() {
    for (auto& variants : lit_)
        for (GlProgram& program : variants) program.Destroy();
    for (GlProgram& program : effect_) program.Destroy();
    shadow_.Destroy();
    const GLuint buffers[] = {meshVertices_, meshIndices_, instanceBuffer_, effectBuffer_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {meshVao_, effectVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowDepth_);
    *this = SceneRenderer();
}

SceneRenderer::Sun SceneRenderer::FindSun(const Camera& camera) {
    Sun sun;
    const Light* brightest = nullptr;
    // The comparison is strict, so the first of equally bright lights wins. A single light of zero
    // intensity is still chosen.
    for (const Light* light : EnabledList<Light>::All())
        if (light->lightType == LightType::Directional && (!brightest || light->intensity > brightest->intensity))
            brightest = light;
    if (!brightest) return sun;
    sun.found = true;
    sun.direction = brightest->transform().forward().normalized();
    sun.color = Rgb(brightest->color) * brightest->intensity;

    // The map covers a sphere around the near part of the view: its size depends only on the lens,
    // so turning the camera never resizes it, and its centre moves in whole texels, so shadow edges
    // stand still while the camera moves.
    const float nearPlane = camera.nearClipPlane;
    const float farPlane = std::min(camera.farClipPlane, kShadowDistance);
    // With no depth range to cover, the light is returned with a texel of 0, which Draw reads as
    // lighting without shadows.
    if (farPlane <= nearPlane) return sun;
    const float aspect = camera.aspect();
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float nearHeight = camera.orthographic ? camera.orthographicSize : nearPlane * tanHalf;
    const float farHeight = camera.orthographic ? camera.orthographicSize : farPlane * tanHalf;
    const float middle = 0.5f * (nearPlane + farPlane);
    // The sphere is centred midway between the planes and must reach the corners of both. For near
    // 0.3, far 90, a 60 degree field of view and 16:9, the far corner is about 115.1 away, so the
    // radius is 116 and a texel spans about 0.113 units.
    const float radius = std::ceil(std::max(Vector3(nearHeight * aspect, nearHeight, middle - nearPlane).magnitude(),
                                            Vector3(farHeight * aspect, farHeight, farPlane - middle).magnitude()));
    const Vector3 centre = camera.cameraToWorldMatrix().MultiplyPoint3x4({0.0f, 0.0f, -middle});

    // Within about 8 degrees of vertical, world up is nearly parallel to the light and gives no
    // stable roll, so forward takes its place.
    const Vector3 up = std::abs(sun.direction.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // The z flip turns the light's forward into the negative z that the projection looks along.
    // The matrix has no translation, so light-space coordinates depend only on world position and
    // the snapping below has a fixed grid.
    const Matrix4x4 lightView = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                                Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::LookRotation(sun.direction, up)));
    const Vector3 inLight = lightView.MultiplyPoint3x4(centre);
    sun.texel = 2.0f * radius / kShadowMapSize;
    // With a texel of 0.11328125, an x of 10 becomes 88 texels, or 9.96875.
    const float x = std::floor(inLight.x / sun.texel) * sun.texel;
    const float y = std::floor(inLight.y / sun.texel) * sun.texel;
    const float depth = std::floor(-inLight.z / sun.texel) * sun.texel;
    // Only the near side is extended by the caster reach: objects between the light and the view
    // can shadow it, those beyond it cannot.
    sun.lightViewProjection =
        Matrix4x4::Ortho(x - radius, x + radius, y - radius, y + radius, depth - radius - kCasterReach, depth + radius) *
        lightView;
    sun.shadowDistance = farPlane;
    return sun;
}

void SceneRenderer::Gather(const Camera& camera, const Frustum& view, const Frustum* shadow) {
    opaque_.clear();
    casters_.clear();
    translucent_.clear();
    const Vector3 eye = camera.cameraToWorldMatrix().GetPosition();
    const Vector3 forward = camera.cameraToWorldMatrix().MultiplyVector({0.0f, 0.0f, -1.0f});
    // The pass's boxes first: a renderer out of both frustums is never read.
    const std::span<Renderer* const> renderers = Visibility::renderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Slots in the list can be null.
        if (!renderers[i]) continue;
        const Bounds world = Visibility::worldBox(i);
        const bool seen = view.Intersects(world);
        // An object outside the view may still throw a shadow into it, so it is tested against the
        // light's volume separately. Without a shadow frustum nothing casts.
        const bool casts = shadow && shadow->Intersects(world);
        if (!seen && !casts) continue;
        auto* mesh = dynamic_cast<MeshRenderer*>(renderers[i]);
        if (!mesh || !DrawsLayer(camera, mesh->sceneObject().layer())) continue;
        // Depth is measured to the centre of the box, not to the object's origin. The defaults are
        // white with no emission, for a renderer whose material lacks those colours or that has no
        // material.
        Placed placed{Vector3::Dot(world.center - eye, forward), mesh->meshIndex(),
                      {mesh->transform().localToWorldMatrix(), Color::white(), Color::clear()}};
        if (!mesh->materials.empty()) {
            const Material& material = mesh->materials.front();
            if (material.HasColor("_Color")) placed.instance.color = material.GetColor("_Color");
            if (material.HasColor("_EmissionColor")) placed.instance.emission = material.GetColor("_EmissionColor");
        }
        // Anything below full alpha is translucent and casts no shadow. At zero alpha it is
        // dropped altogether.
        if (placed.instance.color.a < 1.0f) {
            if (seen && placed.instance.color.a > 0.0f) translucent_.push_back(placed);
            continue;
        }
        if (seen) opaque_.push_back(placed);
        if (casts) casters_.push_back(placed);
    }
    const auto byMeshNearFirst = [](const Placed& a, const Placed& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth;
    };
    std::sort(opaque_.begin(), opaque_.end(), byMeshNearFirst);
    // Camera distance says nothing about order from the light, so casters are only grouped by mesh
    // to keep the runs long.
    std::sort(casters_.begin(), casters_.end(), [](const Placed& a, const Placed& b) { return a.mesh < b.mesh; });
    // Blending needs the farthest first, even where that splits one mesh into several runs.
    std::sort(translucent_.begin(), translucent_.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
}

void SceneRenderer::GatherEffects(const Camera& camera) {
    effects_.clear();
    const Matrix4x4 toWorld = camera.cameraToWorldMatrix();
    const Vector3 eye = toWorld.GetPosition();
    // Normalising removes any scale in the camera's matrix, which would otherwise stretch the
    // sprites.
    const Vector3 right = toWorld.MultiplyVector(Vector3::right()).normalized();
    const Vector3 up = toWorld.MultiplyVector(Vector3::up()).normalized();
    const Vector2 centre{0.5f, 0.5f};  // the sprite's solid core: trails are drawn plain

    for (const TrailRenderer* trail : EnabledList<TrailRenderer>::All()) {
        const std::size_t count = trail->positionCount();
        // Two points are the least that form a segment, and this also keeps the division by count
        // - 1 below from being by zero.
        if (count < 2 || !DrawsEffect(camera, *trail)) continue;
        Vector3 side = right;
        EffectVertex previousLeft{}, previousRight{};
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 point = trail->GetPoint(i).position;
            // The direction runs from the previous point to the next, which smooths the bends; at
            // either end it uses the point itself and its one neighbour.
            const Vector3 along = trail->GetPoint(std::min(i + 1, count - 1)).position - trail->GetPoint(i ? i - 1 : 0).position;
            const Vector3 across = Vector3::Cross(along, eye - point);
            // Coincident points, or a trail seen end on, give no usable cross product, so the last
            // good side is kept, starting from the camera's right.
            if (across.sqrMagnitude() > 1e-12f) side = across.normalized();
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);  // 0 oldest, 1 newest
            const float halfWidth = 0.5f * Mathf::Lerp(trail->endWidth, trail->startWidth, t);
            const Color color = Color::Lerp(trail->endColor, trail->startColor, t);
            const EffectVertex left{point - side * halfWidth, centre, color};
            const EffectVertex rightEdge{point + side * halfWidth, centre, color};
            // Each segment reuses the previous point's edge, so neighbouring quads meet without a
            // gap.
            if (i > 0) PushQuad(effects_, previousLeft, previousRight, rightEdge, left);
            previousLeft = left;
            previousRight = rightEdge;
        }
    }
    // A particle is drawn at most half the view's height tall, so a spark flying into the lens
    // never whites out the screen; one behind the near plane is not drawn.
    const Vector3 forward = toWorld.MultiplyVector({0.0f, 0.0f, -1.0f}).normalized();
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    for (const ParticleSystem* system : EnabledList<ParticleSystem>::All()) {
        if (system->particleCount() == 0 || !DrawsEffect(camera, *system)) continue;
        for (const Particle& particle : system->particles()) {
            const Vector3 p = particle.position;
            const float depth = Vector3::Dot(p - eye, forward);
            if (depth <= camera.nearClipPlane) continue;
            // The view is 2 × depth × tanHalf tall at this depth, so half of it is depth ×
            // tanHalf. At 60 degrees and depth 2 the cap is about 1.15, and a particle of size 3
            // shrinks to that.
            const float size = std::min(particle.size, camera.orthographic ? camera.orthographicSize : depth * tanHalf);
            const Vector3 r = right * (0.5f * size), u = up * (0.5f * size);
            PushQuad(effects_, EffectVertex{p - r - u, {0.0f, 0.0f}, particle.color},
                     EffectVertex{p + r - u, {1.0f, 0.0f}, particle.color},
                     EffectVertex{p + r + u, {1.0f, 1.0f}, particle.color},
                     EffectVertex{p - r + u, {0.0f, 1.0f}, particle.color});
        }
    }
}

void SceneRenderer::DrawInstances(int mesh, std::size_t firstInstance, std::size_t count,
                                  Graphics::FrameStats& stats) {
    const MeshRange& range = meshes_[static_cast<std::size_t>(mesh)];
    SetInstanceAttributes(firstInstance, sizeof(Instance));
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)),
                                      static_cast<GLsizei>(count), range.baseVertex);
    ++stats.drawCalls;
    // A mesh of 36 indices drawn 10 times counts as 120 triangles. Shadow casters go through here
    // too, so they are included in the statistics.
    stats.triangles += static_cast<long long>(range.indexCount / 3) * static_cast<long long>(count);
}

void SceneRenderer::DrawRuns(const std::vector<Placed>& items, Graphics::FrameStats& stats) {
    if (items.empty()) return;
    staging_.clear();
    // Staging keeps the order of `items`, so an index into one is valid for the other.
    for (const Placed& item : items) staging_.push_back(item.instance);
    glBindVertexArray(meshVao_);
    Upload(instanceBuffer_, staging_.data(), staging_.size());
    // Meshes 2, 2, 0, 2 give three draws: two instances from 0, one from 2 and one from 3.
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].mesh == items[first].mesh) ++end;
        DrawInstances(items[first].mesh, first, end - first, stats);
        first = end;
    }
}

void SceneRenderer::SetLitUniforms(const GlProgram& lit, const Camera& camera, const Sun& sun,
                                   const Matrix4x4& viewProjection, const Matrix4x4& view) {
    const RenderSettings& settings = RenderSettings::Current();
    lit.Use();
    GlProgram::Set(lit.Location("uViewProjection"), viewProjection);
    GlProgram::Set(lit.Location("uView"), view);
    GlProgram::Set(lit.Location("uLightDirection"), sun.direction);
    // Without a sun the light is black, leaving ambient and emission.
    GlProgram::Set(lit.Location("uLightColor"), sun.found ? sun.color : Vector3::zero());
    Vector3 ambient = Rgb(settings.ambientSkyColor);
    // The intensity scales only the skybox ambient; the other modes use their colours as set.
    if (settings.ambientMode == AmbientMode::Skybox) ambient = Rgb(SkyColor(camera)) * settings.ambientIntensity;
    GlProgram::Set(lit.Location("uAmbientMode"), settings.ambientMode == AmbientMode::Trilight ? 1 : 0);
    GlProgram::Set(lit.Location("uAmbientSky"), ambient);
    GlProgram::Set(lit.Location("uAmbientEquator"), Rgb(settings.ambientEquatorColor));
    GlProgram::Set(lit.Location("uAmbientGround"), Rgb(settings.ambientGroundColor));
    // Clip space to texture space, so the shader reads map coordinates and depth in 0..1.
    const Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    GlProgram::Set(lit.Location("uShadowMatrix"), toTexture * sun.lightViewProjection);
    // Moves the lookup one and a half texels along the normal so a surface does not shadow itself;
    // with a texel of 0.113 that is about 0.17 units.
    GlProgram::Set(lit.Location("uNormalOffset"), sun.texel * 1.5f);
    GlProgram::Set(lit.Location("uShadowTexel"), 1.0f / kShadowMapSize);
    // Shadows fade over the last fifth of their range, from 72 to 90 units at full distance, so
    // the map's edge does not show as a line.
    glUniform2f(lit.Location("uShadowFade"), sun.shadowDistance * 0.8f, sun.shadowDistance);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    GlProgram::Set(lit.Location("uShadowMap"), 0);
}

void SceneRenderer::Draw(const Camera& camera, GLuint framebuffer, int width, int height, GpuTextures& textures,
                         Graphics::FrameStats& stats) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    const Frustum frustum(viewProjection);
    const Sun sun = FindSun(camera);
    // A sun can be found and still have no fitted map; only a positive texel shows that the fit
    // was made.
    const bool shadows = sun.found && sun.texel > 0.0f;
    const Frustum shadowFrustum(sun.lightViewProjection);
    Gather(camera, frustum, shadows ? &shadowFrustum : nullptr);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Scissoring and the depth mask also apply to clears, so both are reset before the first one.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind outward in a left-handed world: clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        shadow_.Use();
        GlProgram::Set(shadow_.Location("uLightViewProjection"), sun.lightViewProjection);
        // Both faces cast (a plane has one), pushed back a little against acne.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        DrawRuns(casters_, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color clear = camera.clearFlags == CameraClearFlags::Skybox ? SkyColor(camera) : camera.backgroundColor;
            glClearColor(clear.r, clear.g, clear.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    const int fog = FogVariant();
    const GlProgram& lit = lit_[static_cast<std::size_t>(fog)][shadows ? 1 : 0];
    SetLitUniforms(lit, camera, sun, viewProjection, view);
    SetFog(lit);
    DrawRuns(opaque_, stats);

    glEnable(GL_BLEND);
    // Alpha gets its own factors so an opaque target stays opaque: drawing 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // out what is blended after them.
    glDepthMask(GL_FALSE);
    DrawRuns(translucent_, stats);

    GatherEffects(camera);
    if (!effects_.empty()) {
        // Trail quads can face either way depending on how the trail runs, so both sides are
        // drawn.
        glDisable(GL_CULL_FACE);
        const GlProgram& effect = effect_[static_cast<std::size_t>(fog)];
        effect.Use();
        GlProgram::Set(effect.Location("uViewProjection"), viewProjection);
        GlProgram::Set(effect.Location("uView"), view);
        SetFog(effect);
        glActiveTexture(GL_TEXTURE0);
        // Takes over the texture unit that held the shadow map, which is no longer needed once the
        // lit passes are done.
        glBindTexture(GL_TEXTURE_2D, textures.softSprite());
        GlProgram::Set(effect.Location("uSprite"), 0);
        glBindVertexArray(effectVao_);
        Upload(effectBuffer_, effects_.data(), effects_.size());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effects_.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(effects_.size() / 3);
    }
    // A depth clear does nothing while depth writes are off, so they are restored for whatever
    // draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::gl

#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The pass's one way to a renderer's hooks and transform.
struct VisibilityAccess {
    static void Send(Renderer& renderer, bool visible) { renderer.NotifyVisibility(visible); }
    static const Transform& Placement(const Renderer& renderer) { return renderer.placement(); }
    static std::int32_t& Dormant(Renderer& renderer) { return renderer.dormant_; }
    static std::int32_t DormantPlace(const Renderer& renderer) { return renderer.dormant_; }
    static std::uint64_t& EnabledAtPass(Renderer& renderer) { return renderer.enabledAtPass_; }
    static bool& Read(const Renderer& renderer) { return renderer.read_; }
};

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
/// Side of a cell along x and z, in world units. On the shipped levels 16 tests the fewest boxes
/// a frame (cells plus members of cells across an edge plus renderers alone): 32 leaves more than
/// twice the members to test, 10 makes twice the cells for little gain.
constexpr float kCellSize = 16.0f;
/// Passes a renderer stands still before it joins its cell: what moves now and then (a pushed
/// obstacle coming to rest, a decor piece laid ahead) does not go in and out every frame.
constexpr std::uint8_t kStillPasses = 8;
/// Passes a moved renderer is judged by a bound before its box is rebuilt anyway: what came to rest
/// without anything rebuilding its world matrix then starts counting still passes.
constexpr std::uint8_t kStalePasses = 32;
/// Room made with the pass's state: cells (a level's worth), member lists made ahead for the first
/// cells, each with room for a cell's usual members, and cameras.
constexpr std::size_t kReservedCells = 512;
constexpr std::size_t kSpareCells = 64;
constexpr std::size_t kCellMembers = 64;
constexpr std::size_t kReservedViews = 8;

using Side = Frustum::Side;

/// A camera's view for this pass.
struct CameraView {
    Frustum frustum;
    std::int32_t cullingMask = 0;
};

/// A camera as a pass found it, kept instead of its view while the pass follows no renderer.
struct CameraPose {
    Matrix4x4 projection;
    Matrix4x4 worldToCamera;
    std::int32_t cullingMask = 0;
};

/// What a cell's members were last set to.
enum class CellState : std::uint8_t { Unknown, Hidden, Shown, Mixed };

/// Still renderers whose boxes are centred in one cell of the ground.
struct Cell {
    /// Union of the members' boxes since the box was last made tight (members that left may still
    /// be inside it: it is never smaller than the members' union, which is all culling needs).
    Bounds box;
    /// `box` grown by more than the rounding of a plane test, so "outside" and "inside" for it hold
    /// for every member's box.
    Bounds cullBox;
    std::vector<std::uint32_t> members;
    std::int32_t x = 0, z = 0;
    /// Members that left since the box was last made tight.
    std::uint32_t departures = 0;
    std::uint8_t hint = 0;
    /// While `state` is `Hidden` or `Shown` and the views' drift (see `Drift`) has the same epoch:
    /// the cell stays as it is while `drift.turn * reach + drift.shift < limit`.
    std::uint32_t epoch = 0;
    float reach = 0.0f, limit = 0.0f;
    /// `Unknown` after a member joins: the next pass walks the members whatever the cell's state.
    CellState state = CellState::Unknown;
    bool live = false;
};

/// How far the views' planes have moved since the epoch began, as a bound on how much any plane's
/// distance to a point p changed: at most `turn * |p - origin| + shift` (the planes' normals turned
/// by at most `turn` in all, and their distances measured from `origin` shifted by at most
/// `shift`). A cell settled wholly in or out of view stays so while that bound is below its margin.
struct Drift {
    std::vector<CameraView> last;
    Vector3 origin;
    float turn = 0.0f, shift = 0.0f;
    /// Every view draws every layer: a renderer's answer does not hang on its layer, which may
    /// change without a move, so a still renderer alone or in a cell across an edge may be settled.
    bool everyLayer = false;
    /// Starts again (every settled cell tested anew) when the views change in number or layers, or
    /// when the bound grows past what keeps cells settled.
    std::uint32_t epoch = 1;
};

/// How long a still renderer's answer holds, as for a cell (see `Cell::limit`).
struct Settled {
    std::uint32_t epoch = 0;
    float reach = 0.0f, limit = 0.0f;
};

/// One slot per enabled renderer, the arrays indexed alike (structure of arrays): the pass walks
/// these and reads a renderer only when it moved, changes state or needs its layer.
struct State {
    std::vector<Renderer*> renderer;
    std::vector<Bounds> box;
    /// Raised by the renderer's transform when it moves (`Transform::AddMoveFlag`), or by
    /// `Renderer::BoundsChanged`.
    std::vector<std::uint8_t> moved;
    /// `box` is older than the renderer's placement: the renderer moved and was judged by a bound
    /// instead (see `JudgeByBound`), leaving its transform's world matrix stale.
    std::vector<std::uint8_t> stale;
    /// The renderer's transform, and its local box as it was at the last move, for `JudgeByBound`:
    /// the renderer itself is not read while it is judged.
    std::vector<const Transform*> placement;
    std::vector<Bounds> local;
    std::vector<std::uint8_t> visible;
    /// The frustum plane of the first camera that last left the box out.
    std::vector<std::uint8_t> hint;
    /// Passes without a move; while `stale`, passes since the box was exact (up to `kStalePasses`).
    std::vector<std::uint8_t> still;
    /// Set when the slot's box was judged by `SeenAndSettle`; its epoch is 0 after a move.
    std::vector<Settled> settled;
    /// The slot's cell, or kNone while it is tested alone.
    std::vector<std::uint32_t> cell;
    /// Position of the slot in its cell's members, or in `alone`.
    std::vector<std::uint32_t> place;
    /// Slots ever used (the arrays are longer); a free one holds a null renderer.
    std::size_t used = 0;
    std::size_t live = 0;
    std::vector<std::uint32_t> freeSlots;
    /// Slots switched off since the last pass: they leave their cell or `alone` when it starts, so
    /// no list the pass walks changes under it.
    std::vector<std::uint32_t> released;
    /// Slots tested one by one: moving, newly enabled, or too big for a cell.
    std::vector<std::uint32_t> alone;
    std::vector<Cell> cells;
    std::vector<std::uint32_t> freeCells;
    /// Member lists made ahead for the cells made next.
    std::vector<std::vector<std::uint32_t>> spareMembers;
    std::size_t liveCells = 0;
    /// The cell found last: renderers of one piece of content join the same cell one after another.
    std::uint32_t lastCell = kNone;
    std::vector<CameraView> views;
    /// The cameras as the last pass found them. `views` is made from them at once when the pass
    /// follows renderers, and otherwise only when a renderer's visibility is asked (`MakeKeptViews`).
    std::vector<CameraPose> keptCameras;
    bool viewsKept = false;
    Drift drift;
    /// `StretchBound` of the world matrix with this version (unique across transforms).
    std::uint64_t stretchVersion = 0;
    float stretch = 1.0f;
    /// Where the cell being walked lies for each view.
    std::vector<Side> sides;
    /// Enabled renderers without a slot (`Renderer::dormant_` is the place of each).
    std::vector<Renderer*> dormant;
    /// A drawing back-end is attached: every enabled renderer has a slot.
    bool everyRenderer = false;
    /// Passes ended.
    std::uint64_t passes = 0;
};

void MakeRoom(State& s);

State& state() {
    // Never destroyed: renderers of objects torn down at exit still switch themselves off here.
    static State& instance = []() -> State& {
        State& made = *new State;
        MakeRoom(made);
        return made;
    }();
    return instance;
}

bool Draws(const CameraView& view, int layer) { return (view.cullingMask & (std::int32_t{1} << layer)) != 0; }

/// Whether a view sees the box of `slot`. With `sides` (where the slot's cell lies for each view), a
/// view that has the cell outside is skipped and one that has it inside needs no test.
bool Seen(State& s, std::uint32_t slot, const Side* sides) {
    int layer = -1;  // read only when asked: a camera that draws every layer never needs it
    for (std::size_t v = 0; v < s.views.size(); ++v) {
        const Side side = sides ? sides[v] : Side::Across;
        if (side == Side::Outside) continue;
        const CameraView& view = s.views[v];
        if (view.cullingMask != -1) {
            if (layer < 0) layer = s.renderer[slot]->sceneObject().layer();
            if (!Draws(view, layer)) continue;
        }
        if (side == Side::Inside) return true;
        // The hint is kept for the first camera, which sees (or misses) the most.
        if (v == 0 ? view.frustum.Intersects(s.box[slot], s.hint[slot]) : view.frustum.Intersects(s.box[slot]))
            return true;
    }
    return false;
}

void SetSeen(State& s, std::uint32_t slot, bool seen) {
    if (seen == (s.visible[slot] != 0)) return;
    s.visible[slot] = seen ? 1 : 0;
    VisibilityAccess::Send(*s.renderer[slot], seen);
}

/// Doubles the slot arrays. The move flags move too, so every enabled renderer's transform is told
/// the new address (and raises it: the box is rebuilt once).
void Grow(State& s) {
    const std::size_t capacity = std::max<std::size_t>(1024, s.renderer.size() * 2);
    std::vector<std::uint8_t> moved(capacity, 0);
    for (std::size_t i = 0; i < s.used; ++i) {
        if (!s.renderer[i]) continue;
        const Transform& placement = s.renderer[i]->transform();
        placement.RemoveMoveFlag(&s.moved[i]);
        placement.AddMoveFlag(&moved[i]);
    }
    s.moved.swap(moved);
    s.renderer.resize(capacity, nullptr);
    s.box.resize(capacity);
    s.stale.resize(capacity, 0);
    s.placement.resize(capacity, nullptr);
    s.local.resize(capacity);
    s.visible.resize(capacity, 0);
    s.hint.resize(capacity, 0);
    s.still.resize(capacity, 0);
    s.settled.resize(capacity);
    s.cell.resize(capacity, kNone);
    s.place.resize(capacity, 0);
    s.freeSlots.reserve(capacity);
    s.released.reserve(capacity);
    s.alone.reserve(capacity);
}

/// The room a level's renderers, cells and views take, made with the state: the first renderer
/// followed, the first cells made and a second camera then allocate nothing in the frame they come.
void MakeRoom(State& s) {
    Grow(s);
    s.dormant.reserve(s.renderer.size());
    s.cells.reserve(kReservedCells);
    s.freeCells.reserve(kReservedCells);
    s.spareMembers.resize(kSpareCells);
    for (std::vector<std::uint32_t>& members : s.spareMembers) members.reserve(kCellMembers);
    s.views.reserve(kReservedViews);
    s.keptCameras.reserve(kReservedViews);
    s.drift.last.reserve(kReservedViews);
    s.sides.reserve(kReservedViews);
}

/// The box a cell is tested with: `box` grown by a margin above the rounding of a plane test at its
/// distance from the origin.
Bounds CullBox(const Bounds& box) {
    const Vector3 c = box.center, e = box.extents;
    const float scale = std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)}) + std::max({e.x, e.y, e.z});
    Bounds grown = box;
    grown.extents += Vector3::one() * (scale * 1e-4f + 1e-3f);
    return grown;
}

void Tighten(State& s, Cell& cell) {
    cell.box = s.box[cell.members.front()];
    for (const std::uint32_t slot : cell.members) cell.box.Encapsulate(s.box[slot]);
    cell.cullBox = CullBox(cell.box);
    cell.departures = 0;
}

/// Takes `slot` out of `list` at `s.place[slot]`, moving the last entry into its place.
void TakeOut(State& s, std::vector<std::uint32_t>& list, std::uint32_t slot) {
    const std::uint32_t at = s.place[slot];
    const std::uint32_t last = list.back();
    list[at] = last;
    s.place[last] = at;
    list.pop_back();
}

/// Takes `slot` out of its cell (freed when it empties) or out of `alone`.
void Leave(State& s, std::uint32_t slot) {
    const std::uint32_t index = s.cell[slot];
    if (index == kNone) {
        TakeOut(s, s.alone, slot);
        return;
    }
    s.cell[slot] = kNone;
    Cell& cell = s.cells[index];
    TakeOut(s, cell.members, slot);
    if (cell.members.empty()) {
        cell.live = false;
        s.freeCells.push_back(index);
        --s.liveCells;
        if (s.lastCell == index) s.lastCell = kNone;
    } else if (++cell.departures > cell.members.size()) {
        Tighten(s, cell);  // a rebuild per as many departures as members: constant work per move
    }
}

void MakeAlone(State& s, std::uint32_t slot) {
    s.cell[slot] = kNone;
    s.place[slot] = static_cast<std::uint32_t>(s.alone.size());
    s.alone.push_back(slot);
}

/// A box that a cell can hold: finite, no wider than a cell, centred where a cell index fits.
bool FitsACell(const Bounds& box) {
    const Vector3 c = box.center, e = box.extents;
    constexpr float kReach = 1e9f;
    const auto fits = [](float extent) { return extent >= 0.0f && extent <= kCellSize; };
    return std::fabs(c.x) < kReach && std::fabs(c.y) < kReach && std::fabs(c.z) < kReach && fits(e.x) && fits(e.y) &&
           fits(e.z);
}

std::uint32_t FindOrMakeCell(State& s, std::int32_t x, std::int32_t z) {
    const auto is = [&](std::uint32_t i) { return s.cells[i].live && s.cells[i].x == x && s.cells[i].z == z; };
    if (s.lastCell != kNone && is(s.lastCell)) return s.lastCell;
    for (std::uint32_t i = 0; i < s.cells.size(); ++i)
        if (is(i)) return s.lastCell = i;
    std::uint32_t index;
    if (s.freeCells.empty()) {
        index = static_cast<std::uint32_t>(s.cells.size());
        std::vector<std::uint32_t>& members = s.cells.emplace_back().members;
        if (s.spareMembers.empty()) {
            members.reserve(kCellMembers);
        } else {
            members.swap(s.spareMembers.back());
            s.spareMembers.pop_back();
        }
    } else {
        index = s.freeCells.back();
        s.freeCells.pop_back();
    }
    Cell& cell = s.cells[index];
    cell.x = x;
    cell.z = z;
    cell.live = true;
    cell.departures = 0;
    cell.hint = 0;
    cell.epoch = 0;
    ++s.liveCells;
    return s.lastCell = index;
}

/// Moves a still slot from `alone` into the cell its box is centred in.
void Join(State& s, std::uint32_t slot) {
    const Bounds& box = s.box[slot];
    const auto x = static_cast<std::int32_t>(std::floor(box.center.x / kCellSize));
    const auto z = static_cast<std::int32_t>(std::floor(box.center.z / kCellSize));
    const std::uint32_t index = FindOrMakeCell(s, x, z);
    TakeOut(s, s.alone, slot);
    Cell& cell = s.cells[index];
    if (cell.members.empty())
        cell.box = box;
    else
        cell.box.Encapsulate(box);
    cell.cullBox = CullBox(cell.box);
    cell.state = CellState::Unknown;
    cell.epoch = 0;
    s.cell[slot] = index;
    s.place[slot] = static_cast<std::uint32_t>(cell.members.size());
    cell.members.push_back(slot);
}

/// Marks the box of every slot whose flag is up stale; a moved slot leaves its cell.
void RefreshMoved(State& s) {
    for (std::size_t base = 0; base < s.used; base += 8) {
        // Most slots stand still: eight flags are read at once.
        std::uint64_t word = 0;
        std::memcpy(&word, &s.moved[base], std::min<std::size_t>(8, s.moved.size() - base));
        if (word == 0) continue;
        for (std::size_t i = base; i < std::min(base + 8, s.used); ++i) {
            if (!s.moved[i]) continue;
            s.moved[i] = 0;
            if (!s.renderer[i]) continue;
            const auto slot = static_cast<std::uint32_t>(i);
            s.stale[slot] = 1;
            s.settled[slot].epoch = 0;
            s.local[slot] = s.renderer[slot]->bounds;
            s.still[slot] = 0;
            if (s.cell[slot] != kNone) {
                Leave(s, slot);
                MakeAlone(s, slot);
            }
        }
    }
}

/// Adds how far the views' planes moved since the last pass to the drift, or starts a new epoch.
void UpdateDrift(State& s) {
    Drift& drift = s.drift;
    // Past these the bound keeps few cells settled: a new origin near the camera serves better.
    constexpr float kMostTurn = 0.25f, kMostShift = 32.0f;
    bool same = drift.last.size() == s.views.size();
    double turn = 0.0, shift = 0.0;
    for (std::size_t v = 0; same && v < s.views.size(); ++v) {
        same = s.views[v].cullingMask == drift.last[v].cullingMask;
        const auto& now = s.views[v].frustum.planes();
        const auto& was = drift.last[v].frustum.planes();
        for (std::size_t i = 0; i < now.size(); ++i) {
            // In double: the distances are measured from the origin, far from the world's.
            const double nx = static_cast<double>(now[i].normal.x) - was[i].normal.x,
                         ny = static_cast<double>(now[i].normal.y) - was[i].normal.y,
                         nz = static_cast<double>(now[i].normal.z) - was[i].normal.z;
            const double d = static_cast<double>(now[i].distance) - was[i].distance + nx * drift.origin.x +
                             ny * drift.origin.y + nz * drift.origin.z;
            // Written so that a NaN (a plane at infinity, a broken matrix) is kept, and starts anew.
            if (const double turned = std::sqrt(nx * nx + ny * ny + nz * nz); !(turned <= turn)) turn = turned;
            if (const double shifted = std::fabs(d); !(shifted <= shift)) shift = shifted;
        }
    }
    // Rounded up, so the float sums stay above the exact ones.
    const float turned = drift.turn + static_cast<float>(turn * (1.0 + 1e-6)) + 1e-7f;
    const float shifted = drift.shift + static_cast<float>(shift * (1.0 + 1e-6)) + 1e-6f;
    if (same && turned < kMostTurn && shifted < kMostShift) {  // false for a NaN from a plane at infinity
        drift.turn = turned;
        drift.shift = shifted;
    } else {
        if (++drift.epoch == 0) drift.epoch = 1;  // 0 marks a cell that is not settled
        drift.turn = drift.shift = 0.0f;
        const auto cameras = Camera::allCameras();
        drift.origin = cameras.empty() ? Vector3::zero() : cameras.front()->transform().position();
        drift.everyLayer = std::all_of(s.views.begin(), s.views.end(), [](const CameraView& view) { return view.cullingMask == -1; });
    }
    drift.last.assign(s.views.begin(), s.views.end());
}

/// How far from the drift's origin a box reaches.
float ReachFrom(const Vector3& origin, const Bounds& box) { return (box.center - origin).magnitude() + box.extents.magnitude(); }

/// The rounding a plane test of `box` may carry, as `CullBox` grows a cell's box by.
float Rounding(const Bounds& box) { return CullBox(box).extents.x - box.extents.x; }

/// The bound of `drift` below which an answer `margin` away from changing, for a box reaching
/// `reach` from the origin, still holds.
float LimitFor(const Drift& drift, float margin, float reach, float rounding) {
    return margin - rounding + drift.turn * reach + drift.shift;
}

bool Holds(const Drift& drift, std::uint32_t epoch, float reach, float limit) {
    return epoch == drift.epoch && drift.turn * reach + drift.shift < limit;
}

/// Whether the slot's answer of an earlier pass still holds: it was settled in this epoch, and
/// the views have moved less than its margin since.
bool StillHolds(const State& s, std::uint32_t slot) {
    const Settled& settled = s.settled[slot];
    return s.drift.everyLayer && Holds(s.drift, settled.epoch, settled.reach, settled.limit);
}

/// `Seen` while every view draws every layer, settling the slot for as long as its answer holds.
bool SeenAndSettle(State& s, std::uint32_t slot) {
    const Bounds& box = s.box[slot];
    float best = -Mathf::Infinity;  // a box is seen when some view has it not behind any plane
    for (std::size_t v = 0; v < s.views.size(); ++v) {
        std::uint8_t ignored = 0;
        best = std::max(best, s.views[v].frustum.Clearance(box, v == 0 ? s.hint[slot] : ignored));
    }
    const float reach = ReachFrom(s.drift.origin, box);
    s.settled[slot] = {s.drift.epoch, reach, LimitFor(s.drift, std::fabs(best), reach, Rounding(box))};
    return best >= 0.0f;
}

/// The slot's answer this pass, tested alone against every view that draws its layer.
bool JudgeStill(State& s, std::uint32_t slot, const Side* sides) {
    return s.drift.everyLayer ? SeenAndSettle(s, slot) : Seen(s, slot, sides);
}

/// Tests each cell, then walks the members of those that changed or lie across a view's edge.
void PassCells(State& s) {
    s.sides.resize(s.views.size());
    const Drift& drift = s.drift;
    for (Cell& cell : s.cells) {
        if (!cell.live) continue;
        if (Holds(drift, cell.epoch, cell.reach, cell.limit)) continue;
        bool shown = false, hidden = true;
        // How far the planes may move before this cell's state could change.
        float margin = Mathf::Infinity;
        for (std::size_t v = 0; v < s.views.size() && !shown; ++v) {
            std::uint8_t ignored = 0;
            float behindOrInside = 0.0f;
            const Side side = s.views[v].frustum.Classify(cell.cullBox, v == 0 ? cell.hint : ignored, behindOrInside);
            s.sides[v] = side;
            hidden = hidden && side == Side::Outside;
            shown = side == Side::Inside && s.views[v].cullingMask == -1;
            margin = shown ? behindOrInside : std::min(margin, behindOrInside);
        }
        const CellState now = shown ? CellState::Shown : hidden ? CellState::Hidden : CellState::Mixed;
        cell.epoch = now == CellState::Mixed ? 0 : drift.epoch;
        if (now != CellState::Mixed) {
            // The cull box's own margin over the members covers the rounding of the plane tests;
            // this one covers that of `margin` itself.
            cell.reach = ReachFrom(drift.origin, cell.cullBox);
            cell.limit = LimitFor(drift, margin, cell.reach, Rounding(cell.box));
        }
        if (now == cell.state && now != CellState::Mixed) continue;  // every member is set already
        cell.state = now;
        // Hooks may switch renderers off (their slots empty) or on (they join `alone`), never
        // change a cell's members.
        for (const std::uint32_t slot : cell.members) {
            if (!s.renderer[slot]) continue;
            if (now != CellState::Mixed)
                SetSeen(s, slot, now == CellState::Shown);
            else if (!StillHolds(s, slot))
                SetSeen(s, slot, JudgeStill(s, slot, s.sides.data()));
        }
    }
}

enum class Judged : std::uint8_t { Undecided, Seen, Unseen };

/// The largest factor by which the linear part of `m` stretches a vector (its spectral norm), from
/// above: Gershgorin's bound on the Gram matrix of its columns, exact for orthogonal columns (any
/// chain of turns and scales without a skew).
float StretchBound(const Matrix4x4& m) {
    const Vector3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
    const float ab = std::fabs(Vector3::Dot(a, b)), ac = std::fabs(Vector3::Dot(a, c)), bc = std::fabs(Vector3::Dot(b, c));
    return std::sqrt(std::max({a.sqrMagnitude() + ab + ac, b.sqrMagnitude() + ab + bc, c.sqrMagnitude() + ac + bc}));
}

/// Judges a moved renderer without its world matrix: a sphere around its pivot in its parent's
/// world space holds the box `worldBounds` would give (the local box turned any way and scaled,
/// then the axis-aligned box around it, placed by a parent that stretches no more than
/// `StretchBound`). Undecided when the sphere lies across an edge of a view that draws the layer.
/// The parent's matrix is brought up to date (once for all its moving children); the renderer's
/// own is left as it is. Its transform raises the move flag only once until the matrix is rebuilt,
/// so a stale box is judged again every pass, and rebuilt after `kStalePasses` of them.
Judged JudgeByBound(State& s, std::uint32_t slot, const Renderer& renderer) {
    if (s.still[slot] >= kStalePasses) return Judged::Undecided;
    const Transform& placement = *s.placement[slot];
    Vector3 centre = placement.localPosition();
    float stretch = 1.0f;
    if (const Transform* parent = placement.parent()) {
        const Matrix4x4& toWorld = parent->localToWorldMatrix();
        centre = toWorld.MultiplyPoint3x4(centre);
        // Siblings come one after another: the parent's bound is kept for its world version.
        if (s.stretchVersion != parent->worldVersion()) {
            s.stretch = StretchBound(toWorld);
            s.stretchVersion = parent->worldVersion();
        }
        stretch = s.stretch;
    }
    const Vector3 scale = placement.localScale();
    const Bounds& local = s.local[slot];
    const Vector3 scaledCentre{scale.x * local.center.x, scale.y * local.center.y, scale.z * local.center.z};
    // Each local axis of the box adds at most its scaled half-extent to the reach of the box
    // around its centre, and to that of the axis-aligned box around it.
    const float reach = std::fabs(scale.x) * std::fabs(local.extents.x) + std::fabs(scale.y) * std::fabs(local.extents.y) +
                        std::fabs(scale.z) * std::fabs(local.extents.z);
    float radius = stretch * (scaledCentre.magnitude() + reach);
    // Grown above the rounding of the box's own build and plane tests, as a cell's box is.
    radius += (std::max({std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z)}) + radius) * 1e-4f + 1e-3f;
    if (!std::isfinite(radius) || !std::isfinite(centre.x + centre.y + centre.z)) return Judged::Undecided;
    int layer = -1;
    bool across = false;
    for (std::size_t v = 0; v < s.views.size(); ++v) {
        const CameraView& view = s.views[v];
        std::uint8_t ignored = 0;
        const Side side = view.frustum.Classify(centre, radius, v == 0 ? s.hint[slot] : ignored);
        if (side == Side::Outside) continue;
        if (view.cullingMask != -1) {
            if (layer < 0) layer = renderer.sceneObject().layer();
            if (!Draws(view, layer)) continue;
        }
        if (side == Side::Inside) return Judged::Seen;
        across = true;
    }
    return across ? Judged::Undecided : Judged::Unseen;
}

/// Tests the slots alone; those still long enough and small enough join their cell.
void PassAlone(State& s) {
    // Renderers enabled by a hook join the list at its end and are judged in this same pass.
    for (std::size_t i = 0; i < s.alone.size();) {
        const std::uint32_t slot = s.alone[i];
        Renderer* renderer = s.renderer[slot];
        if (!renderer) {
            ++i;
            continue;
        }
        if (s.moved[slot]) {  // enabled or moved by a hook during this pass
            s.moved[slot] = 0;
            s.stale[slot] = 1;
            s.settled[slot].epoch = 0;
            s.local[slot] = renderer->bounds;
            s.still[slot] = 0;
        }
        if (!s.stale[slot]) {
            if (!StillHolds(s, slot)) SetSeen(s, slot, JudgeStill(s, slot, nullptr));
        } else if (const Judged judged = JudgeByBound(s, slot, *renderer); judged != Judged::Undecided) {
            SetSeen(s, slot, judged == Judged::Seen);
        } else {
            s.box[slot] = renderer->worldBounds();
            s.stale[slot] = 0;
            s.still[slot] = 0;
            SetSeen(s, slot, JudgeStill(s, slot, nullptr));
        }
        if (s.renderer[slot] != renderer) {  // switched off by its own hook
            ++i;
            continue;
        }
        if (s.still[slot] < kStalePasses) ++s.still[slot];
        if (!s.stale[slot] && s.still[slot] >= kStillPasses && FitsACell(s.box[slot]))
            Join(s, slot);  // the last entry moved into place i: look at it next
        else
            ++i;
    }
}

/// The views of the cameras the last pass kept, made once.
void MakeKeptViews(State& s) {
    if (!s.viewsKept) return;
    s.viewsKept = false;
    s.views.clear();
    for (const CameraPose& pose : s.keptCameras)
        s.views.push_back({Frustum(pose.projection * pose.worldToCamera), pose.cullingMask});
}

}  // namespace

void Visibility::Update() {
    State& s = state();
    for (const std::uint32_t slot : s.released) {
        Leave(s, slot);
        s.freeSlots.push_back(slot);
    }
    s.released.clear();
    // Cameras are read once, before any hook runs: a hook that moves a camera shows next frame.
    s.keptCameras.clear();
    for (const Camera* camera : Camera::allCameras())
        s.keptCameras.push_back({camera->projectionMatrix(), camera->worldToCameraMatrix(), camera->cullingMask});
    s.viewsKept = true;
    if (s.live == 0) {
        // Nothing to judge (a headless run where no one listens): the views are made only if a
        // renderer is asked about before the next pass, and that pass starts a new drift epoch.
        s.drift.last.clear();
        ++s.passes;
        return;
    }
    MakeKeptViews(s);
    UpdateDrift(s);
    RefreshMoved(s);
    PassCells(s);
    PassAlone(s);
    ++s.passes;
}

std::size_t Visibility::rendererCount() { return state().live; }

std::span<Renderer* const> Visibility::renderers() {
    const State& s = state();
    return {s.renderer.data(), s.used};
}

Bounds Visibility::worldBox(std::size_t index) {
    const State& s = state();
    return s.moved[index] || s.stale[index] ? s.renderer[index]->worldBounds() : s.box[index];
}

std::size_t Visibility::groupCount() { return state().liveCells; }

namespace {

/// Whether the pass should follow an enabled renderer.
bool Wanted(const State& s, const Renderer& renderer) {
    return s.everyRenderer || VisibilityAccess::Read(renderer) || renderer.sceneObject().hasVisibilityListener();
}

/// The renderer's place in `dormant`, or -1 when it is not there.
std::int32_t DormantOf(const State& s, const Renderer* renderer) {
    const std::int32_t at = VisibilityAccess::DormantPlace(*renderer);
    return at >= 0 && static_cast<std::size_t>(at) < s.dormant.size() && s.dormant[static_cast<std::size_t>(at)] == renderer
               ? at
               : -1;
}

void MakeDormant(State& s, Renderer* renderer) {
    VisibilityAccess::Dormant(*renderer) = static_cast<std::int32_t>(s.dormant.size());
    s.dormant.push_back(renderer);
}

void TakeDormant(State& s, std::int32_t at) {
    Renderer*& place = s.dormant[static_cast<std::size_t>(at)];
    VisibilityAccess::Dormant(*place) = -1;
    place = s.dormant.back();
    VisibilityAccess::Dormant(*place) = at;
    s.dormant.pop_back();
}

/// What the pass would have found for a renderer it did not follow: its box against the views of
/// the last pass, or unseen when no pass ended since it was enabled.
bool AnswerNow(State& s, Renderer& renderer) {
    if (VisibilityAccess::EnabledAtPass(renderer) >= s.passes) return false;
    MakeKeptViews(s);
    const Bounds box = renderer.worldBounds();
    const int layer = renderer.sceneObject().layer();
    for (const CameraView& view : s.views)
        if (Draws(view, layer) && view.frustum.Intersects(box)) return true;
    return false;
}

}  // namespace

void Visibility::Add(Renderer* renderer) {
    State& s = state();
    VisibilityAccess::EnabledAtPass(*renderer) = s.passes;
    if (Wanted(s, *renderer))
        Follow(renderer, false);
    else
        MakeDormant(s, renderer);
}

void Visibility::Follow(Renderer* renderer, bool visible) {
    State& s = state();
    if (const std::int32_t at = DormantOf(s, renderer); at >= 0) TakeDormant(s, at);
    if (s.freeSlots.empty() && s.used == s.renderer.size()) Grow(s);
    std::uint32_t slot;
    if (s.freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(s.used++);
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    s.renderer[slot] = renderer;
    s.visible[slot] = visible ? 1 : 0;
    s.hint[slot] = 0;
    s.still[slot] = 0;
    s.stale[slot] = 0;
    s.settled[slot].epoch = 0;
    s.placement[slot] = &VisibilityAccess::Placement(*renderer);
    MakeAlone(s, slot);
    renderer->slot_ = static_cast<std::int32_t>(slot);
    renderer->transform().AddMoveFlag(&s.moved[slot]);  // raises it: the box is built at the next look
    ++s.live;
}

void Visibility::Refollow(Renderer* renderer) {
    State& s = state();
    const bool wanted = Wanted(s, *renderer);
    if (const std::int32_t at = DormantOf(s, renderer); at >= 0) {
        if (wanted) Follow(renderer, AnswerNow(s, *renderer));
    } else if (SlotOf(renderer) >= 0 && !wanted) {
        Remove(renderer);  // nothing listens: no hook is owed for the answer it had
        MakeDormant(s, renderer);
    }
}

void Visibility::FollowEveryRenderer(bool drawing) {
    State& s = state();
    s.everyRenderer = drawing;
    if (drawing) {
        while (!s.dormant.empty()) Follow(s.dormant.back(), AnswerNow(s, *s.dormant.back()));
        return;
    }
    for (std::size_t i = 0; i < s.used; ++i)
        if (Renderer* renderer = s.renderer[i]; renderer && !Wanted(s, *renderer)) Refollow(renderer);
}

std::span<Renderer* const> Visibility::unfollowed() { return state().dormant; }

bool Visibility::Remove(Renderer* renderer) {
    State& s = state();
    if (const std::int32_t at = DormantOf(s, renderer); at >= 0) {
        TakeDormant(s, at);
        return false;  // nothing listens to it
    }
    const std::int32_t slot = SlotOf(renderer);
    renderer->slot_ = -1;
    if (slot < 0) return false;
    renderer->transform().RemoveMoveFlag(&s.moved[slot]);
    const bool wasVisible = s.visible[slot] != 0;
    s.renderer[slot] = nullptr;
    s.visible[slot] = 0;
    s.moved[slot] = 0;
    s.released.push_back(static_cast<std::uint32_t>(slot));
    --s.live;
    return wasVisible;
}

std::int32_t Visibility::SlotOf(const Renderer* renderer) {
    // A slot number counts only while the slot holds this very renderer, so a stale number (a
    // renderer copied as a whole object) can never reach another renderer's slot.
    const std::int32_t slot = renderer->slot_;
    const State& s = state();
    return slot >= 0 && static_cast<std::size_t>(slot) < s.used && s.renderer[static_cast<std::size_t>(slot)] == renderer
               ? slot
               : -1;
}

bool Visibility::IsVisible(const Renderer* renderer) {
    State& s = state();
    if (const std::int32_t slot = SlotOf(renderer); slot >= 0) return s.visible[static_cast<std::size_t>(slot)];
    VisibilityAccess::Read(*renderer) = true;
    if (DormantOf(s, renderer) < 0) return false;  // switched off
    // Read once, likely read again: followed from now on, starting from the answer given.
    Renderer& reader = const_cast<Renderer&>(*renderer);
    const bool seen = AnswerNow(s, reader);
    Follow(&reader, seen);
    return seen;
}

void Visibility::BoundsChanged(const Renderer* renderer) {
    const std::int32_t slot = SlotOf(renderer);
    if (slot >= 0) state().moved[static_cast<std::size_t>(slot)] = 1;
}

}  // namespace engine

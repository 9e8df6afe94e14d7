#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "convoys/Convoy.h"
#include "convoys/interactables/Interactable.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/core/Find.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/spline/Spline.h"
#include "game/PlayerController.h"
#include "levels/LevelSceneDefault.h"
#include "sdk/DebugInterstitial.h"
#include "tarvo-tools/quill-manager/Advertisement.h"
#include "tarvo-tools/quill-manager/LoadingAdsBackground.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/menus/manager/MenuManager.h"
#include "track/ChunkedSpline.h"

namespace app {
namespace {

using Convoys::Interactables::Modules::Obstacle;
using engine::Vector2;
using engine::Vector3;

constexpr int kFinger = 0;
/// How far ahead of the convoy, along the road, obstacles are worth clearing.
constexpr float kLookAhead = 28.0f;
/// Half width of the band along the road the convoy's sweep can reach, plus a margin.
constexpr float kCorridor = 2.6f;
/// Radius the bot assumes for an obstacle.
constexpr float kObstacleRadius = 1.0f;
/// Where the pusher waits with nothing to clear, ahead of the convoy on the road.
constexpr float kIdleLead = 9.0f;
/// Largest finger movement per frame, in pixels, so a drag stays a drag a hand could make.
constexpr float kMaxFingerStep = 70.0f;
/// The finger is lifted and put back near the middle when a drag nears the screen's edge.
constexpr float kEdgeMargin = 80.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

/// Whether an active obstacle can still be hit: its interactable's trigger is on.
bool IsArmed(const Obstacle& obstacle) {
    const Convoys::Interactables::Interactable* owner = obstacle.GetInteractable();
    const engine::SceneObject* trigger = owner ? owner->interactableTrigger.Get() : nullptr;
    return trigger && trigger->activeInHierarchy();
}

engine::Camera* GameCamera() {
    const auto* manager = TarvoTools::CameraManager::CameraManager::LiveInstance();
    return manager ? manager->Camera() : nullptr;
}

Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.35f};
}

bool NearEdge(Vector2 p) {
    return p.x < kEdgeMargin || p.y < kEdgeMargin || p.x > static_cast<float>(engine::Screen::width()) - kEdgeMargin ||
           p.y > static_cast<float>(engine::Screen::height()) - kEdgeMargin;
}

}  // namespace

Autoplay::Autoplay(Style style) : style_(style) {
    found_.reserve(256);
    obstacles_.reserve(256);
}

void Autoplay::Press(Vector2 position) {
    engine::Input::InjectDown(kFinger, position);
    fingerDown_ = true;
    finger_ = position;
}

void Autoplay::Move(Vector2 position) {
    engine::Input::InjectMove(kFinger, position);
    finger_ = position;
}

void Autoplay::Lift() {
    if (!fingerDown_) return;
    engine::Input::InjectUp(kFinger, finger_);
    fingerDown_ = false;
}

bool Autoplay::SkipAd() {
    // The ads' cover is up exactly while an ad is: only then is the screen looked for.
    const auto* ads = TarvoTools::QuillManager::Advertisement::Instance();
    const auto* cover = ads ? ads->loadingAdsBackground.Get() : nullptr;
    if (!cover || !cover->sceneObject().activeInHierarchy()) return false;
    const QuillSDK::DebugInterstitial* screen = adScreen_.Get();
    if (!screen || !screen->sceneObject().activeInHierarchy()) {
        adScreen_ = engine::FindObjectOfType<QuillSDK::DebugInterstitial>();
        screen = adScreen_.Get();
    }
    const engine::Button* close = screen ? screen->closeButton.Get() : nullptr;
    if (!close) return false;
    Lift();
    if (!screen->CanClose()) return true;

    const auto& area = static_cast<const engine::RectTransform&>(close->transform());
    const Vector3 centre = area.TransformPoint({area.rect().center().x, area.rect().center().y, 0.0f});
    Press({centre.x, centre.y});
    tapFrames_ = 2;
    return true;
}

void Autoplay::Step() {
    Levels::LevelSceneDefault* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    const auto* menus = TarvoTools::Menus::MenuManager::LiveInstance();
    const TarvoTools::Menus::Menu* tapToStart = menus ? menus->MenuList().TapToStart() : nullptr;

    if (tapFrames_ > 0) {
        if (--tapFrames_ == 0) Lift();
        return;
    }
    if (SkipAd()) return;
    if (tapToStart && tapToStart->State() == TarvoTools::Menus::Menu::States::Shown) {
        // A quick tap in the middle of the screen, as a player starts a level.
        Lift();
        Press(ScreenCentre());
        tapFrames_ = 2;
        return;
    }
    if (style_ == Style::TapsOnly) return;

    Games::PlayerController* pusher = level ? level->PlayerController() : nullptr;
    engine::Camera* camera = GameCamera();
    if (!pusher || !pusher->isPlaying || !camera) {
        Lift();
        return;
    }
    if (!fingerDown_) {
        Press(ScreenCentre());
        return;  // the first step after a touch has no movement
    }
    const Vector3 at = pusher->targetPosition;
    const Vector3 target = PlanTarget(*level, Flat(pusher->transform().position()), pusher->collisionRadius);
    const Vector3 from = camera->WorldToScreenPoint(at);
    const Vector3 to = camera->WorldToScreenPoint(target);
    // Finger movement the pusher has not consumed yet (touches reach it on a later physics step)
    // is already on its way: count it, or the pusher overshoots and swings.
    const Vector2 pending = pusher->isFingerOnScreen ? finger_ - pusher->previousPositionFinger : Vector2::zero();
    const float gain = pusher->screenMoveFactor > 0.0f ? 1.0f / pusher->screenMoveFactor : 1.0f;
    Vector2 step = Vector2{to.x - from.x, to.y - from.y} * gain - pending;
    if (step.magnitude() > kMaxFingerStep) step = step.normalized() * kMaxFingerStep;
    const Vector2 next = finger_ + step;
    if (NearEdge(next)) {
        Lift();  // put the finger back down near the middle on the next frame
        return;
    }
    Move(next);
}

Autoplay::Watched* Autoplay::NearestThreat(Levels::LevelSceneDefault& level) {
    const Convoys::Convoy* convoy = level.Convoy();
    const ChunkedSplines::ChunkedSpline* track = level.ChunkedSpline();
    const engine::Spline* spline = track ? track->Spline() : nullptr;
    if (!convoy || !spline) return nullptr;

    // Obstacles come with the chunks of track: look again when the level or the track changed.
    if (scannedLevel_.Get() != &level || spline->Length() != scannedTrackLength_) Rescan(level, spline->Length());
    Watched* nearest = nullptr;
    float nearestAhead = kLookAhead;
    const Vector3 convoyAt = convoy->transform().position();
    for (Watched& watched : obstacles_) {
        Obstacle* obstacle = watched.obstacle.Get();
        if (!obstacle || !obstacle->sceneObject().activeInHierarchy()) continue;
        const Vector3 position = obstacle->transform().position();
        // Far from the convoy as the crow flies is far along the road too. Most obstacles are,
        // so this is asked before their trigger is looked up.
        if (Flat(position - convoyAt).LongerThan(kLookAhead + kCorridor) || !IsArmed(*obstacle)) continue;
        // Where it is along the road, measured again only when it moved (most obstacles rest).
        if (!watched.measured || (position - watched.at).sqrMagnitude() > 1e-6f) {
            watched.at = position;
            watched.along = spline->ProgressionToDistance(spline->NearestProgression(position));
            Vector3 road, forward;
            track->GetPositionAndForwardOnSplineByDistance(watched.along, road, forward);
            watched.offRoad = Flat(position - road).magnitude();
            watched.measured = true;
        }
        const float ahead = watched.along - convoy->OnSplineDistance();
        if (ahead < -1.0f || ahead >= nearestAhead || watched.offRoad > kCorridor) continue;
        nearest = &watched;
        nearestAhead = ahead;
    }
    return nearest;
}

void Autoplay::Rescan(Levels::LevelSceneDefault& level, float trackLength) {
    found_.clear();
    engine::detail::WalkAllObjects(false, [this](const engine::SceneObject& o) { o.GetComponents(found_); });
    // Measures are taken afresh: the track may have grown since.
    obstacles_.clear();
    for (Obstacle* obstacle : found_) obstacles_.push_back({obstacle, {}});
    scannedLevel_ = &level;
    scannedTrackLength_ = trackLength;
}

Vector3 Autoplay::PlanTarget(Levels::LevelSceneDefault& level, Vector3 body, float pusherRadius) {
    const Convoys::Convoy* convoy = level.Convoy();
    const ChunkedSplines::ChunkedSpline* track = level.ChunkedSpline();
    Vector3 road, forward;
    const Watched* watched = NearestThreat(level);
    if (!watched) {
        pushing_ = nullptr;
        track->GetPositionAndForwardOnSplineByDistance(convoy->OnSplineDistance() + kIdleLead, road, forward);
        return Flat(road);
    }
    Obstacle* threat = watched->obstacle.Get();
    const Vector3 obstacle = Flat(watched->at);
    track->GetPositionAndForwardOnSplineByDistance(watched->along, road, forward);
    forward = Flat(forward).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
    // Push the obstacle out on the side of the road it already leans to (or away from the pusher).
    Vector3 outward = Flat(obstacle - Flat(road));
    if (outward.magnitude() < 0.3f) outward = Vector3::Dot(body - obstacle, right) >= 0.0f ? right * -1.0f : right;
    outward = outward.normalized();

    const float contact = pusherRadius + kObstacleRadius;
    const float side = Vector3::Dot(body - obstacle, outward);
    const float along = Vector3::Dot(body - obstacle, forward);
    if (pushing_.Get() == threat && side < 0.0f && std::abs(along) < contact) {
        // In contact from the road's side: keep shoving straight out through its centre.
        return obstacle + outward * (kCorridor + 2.0f);
    }
    pushing_ = nullptr;
    const Vector3 behind = obstacle - outward * (contact + 0.4f);
    if (side > -contact * 0.7f) {
        // Level with or beyond it: go round it along the road first, so it is not shoved back
        // toward the convoy, then come in from the road's side.
        const float lane = along >= 0.0f ? 1.0f : -1.0f;
        return behind + forward * (lane * (contact + 0.8f));
    }
    if (Flat(body - behind).magnitude() < 0.7f) pushing_ = threat;
    return behind;
}

}  // namespace app

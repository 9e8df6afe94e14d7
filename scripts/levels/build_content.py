#!/usr/bin/env python3
"""Writes Convoy's designer content under assets/: settings, templates, level scenes and Main.

Run from anywhere: `python3 scripts/levels/build_content.py`. The JSON it writes is the content the
game reads; this script only keeps the twelve levels and their shared pieces consistent. To add a
level, append a row to LEVELS (see docs/content-design.md) and run it again.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
ASSETS = os.path.normpath(ASSETS)

# ----------------------------------------------------------------------------------------------
# Physics layers (docs/content-design.md)
L_DEFAULT, L_UI, L_GROUND, L_WALL, L_OBSTACLE, L_INTERACTABLE, L_PUSHER, L_CONVOY, L_DECOR = 0, 5, 8, 9, 10, 11, 12, 13, 14
MASK_INTERACTABLE = 1 << L_INTERACTABLE
MASK_BLAST = (1 << L_OBSTACLE) | (1 << L_INTERACTABLE)
MASK_WALL = 1 << L_WALL
FREEZE_TILT = (1 << 4) | (1 << 6)  # FreezeRotationX | FreezeRotationZ

# Palette
C = {
    "grass": "#7CC46A", "grassDark": "#5DA650", "road": "#8D8A86", "roadLine": "#F4F1E8",
    "dirt": "#C9A46B", "fence": "#F2E6D0", "fencePost": "#A0744B", "wall": "#B5483E",
    "crate": "#D9953B", "barrel": "#E0533D", "hay": "#F2C94C", "cone": "#FF8A3D", "rock": "#9AA1A8",
    "trunk": "#8A5A3B", "leaf": "#3E9B4F", "leafLight": "#6CC070", "roof": "#D2543F", "house": "#F5EBDD",
    "zombiSkin": "#8FCB6B", "zombiShirt": "#6C5BA7", "zombiPants": "#3A4A6B",
    "pusher": "#39C6F4", "pusherGlow": "#B8F1FF", "sky": "#9ED8F5",
    "finish": "#FFFFFF", "finishDark": "#2B2B2B", "arch": "#FFCA3A",
}


def ref(id_, component=None):
    return {"ref": id_, "component": component} if component else {"ref": id_}


def asset(name):
    return {"asset": name}


def call(target, method, *args):
    """One call wired to an event: `target` is a ref(), asset() or instance() entry."""
    entry = {"target": target, "call": method}
    if args:
        entry["args"] = list(args)
    return entry


def instance(type_name):
    """The live instance of a singleton type, as a call target reachable from any file."""
    return {"instance": type_name}


def tpl(path):
    return {"template": path}


def xf(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    out = {"position": [round(v, 3) for v in pos]}
    if any(rot):
        out["rotation"] = [round(v, 2) for v in rot]
    if tuple(scale) != (1, 1, 1):
        out["scale"] = [round(v, 3) for v in scale]
    return out


def obj(id_, name=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=None, children=None,
        layer=None, tag=None, active=None):
    o = {"id": id_}
    if name and name != id_:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["transform"] = xf(pos, rot, scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ui(id_, name=None, anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5), pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0),
       components=None, children=None, active=None):
    o = {"id": id_}
    if name and name != id_:
        o["name"] = name
    o["layer"] = L_UI
    if active is not None:
        o["active"] = active
    o["rectTransform"] = {"anchorMin": list(anchorMin), "anchorMax": list(anchorMax), "pivot": list(pivot),
                          "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def inst(path, id_, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), name=None):
    o = {"template": path, "id": id_}
    if name:
        o["name"] = name
    o["transform"] = xf(pos, rot, scale)
    return o


def mat(name, color):
    return {"name": name, "colors": [{"name": "_Color", "value": color}]}


def mesh(kind, color, matname=None):
    return {"type": "engine::MeshRenderer", "mesh": kind, "materials": [mat(matname or kind.lower(), color)]}


def shape(id_, kind, color, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), layer=None, extra=None):
    comps = [mesh(kind, color)] + (extra or [])
    return obj(id_, pos=pos, rot=rot, scale=scale, components=comps, layer=layer)


def curve(*keys):
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for (t, v, i, o) in keys]}


def point(pos, handle=None, auto=None):
    p = {"position": [round(v, 3) for v in pos]}
    if handle is not None:
        p["inHandle"] = [0, 0, -handle]
        p["outHandle"] = [0, 0, handle]
        p["autoHandles"] = False
    elif auto is not None:
        p["autoHandles"] = auto
    return p


def particles(id_, pos=(0, 0, 0), color="#FFFFFF", burst=0, rate=0, looping=False, playOnAwake=False, life=1.0,
              speed=5.0, size=0.3, gravity=0.0, shape_="Sphere", radius=0.5, cone=25, maxp=100, duration=1.0):
    return obj(id_, pos=pos, components=[{
        "type": "engine::ParticleSystem", "duration": duration, "looping": looping, "playOnAwake": playOnAwake,
        "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": color,
        "rateOverTime": rate, "burstCount": burst, "maxParticles": maxp, "gravityModifier": gravity,
        "shape": shape_, "shapeRadius": radius, "coneAngle": cone}])


# ----------------------------------------------------------------------------------------------
# Feedback: the audio library and the calls the game's moments make (docs/designer-wiring.md)

SOUNDS = [
    # name, clip (assets/audio, made by scripts/audio/make_sounds.py), volume, loop, channel,
    # selfInterruption, guid
    ("Explosion", "explosion", 1.0, False, "", False, "d98753f0-ba54-55dc-826b-1c166f5620c1"),
    ("Hit", "hit", 0.8, False, "", False, "e230c609-d27d-5bfe-a3ec-2fb80b87659f"),
    ("Zombi", "zombi", 0.7, False, "Zombi", False, "f6e5f0a3-1238-5cd0-888b-c54f286c2502"),
    ("Tap", "tap", 0.6, False, "", False, "f9cac499-0d1d-5a2e-acce-d961d9b2ea82"),
    ("Win", "win", 1.0, False, "Jingle", True, "01fefa20-1b47-5e30-bb97-554a73bd31be"),
    ("Lose", "lose", 1.0, False, "Jingle", True, "f5e8f3a4-1198-5542-8a11-9e200ac59ecf"),
    ("Music", "music", 0.5, True, "Music", False, "b8726740-fa89-595f-a8b0-8993273515a5"),
]


def write_audio_library():
    for name, clip, volume, loop, channel, self_interruption, guid in SOUNDS:
        write(ASSETS, f"resources/audio/{name}.asset.json", {
            "type": "TarvoTools::EasyAudios::LibraryElement", "guid": guid, "_name": name, "audioClip": clip,
            "volume": volume, "loop": loop, "channel": channel, "selfInterruption": self_interruption})
    write(ASSETS, "resources/audio/Library.asset.json", {
        "type": "TarvoTools::EasyAudios::Library", "elements": [asset(f"audio/{s[0]}") for s in SOUNDS]})


def play(sound):
    """Plays a library entry through the audio library (its master volume is the player's switch)."""
    assert any(s[0] == sound for s in SOUNDS), sound
    return call(asset(f"audio/{sound}"), "Play")


def haptic(kind):
    """A one-shot pulse of the haptic manager (Success, Failure, Light/Medium/HeavyImpact)."""
    return call(instance("Utils::HapticManager"), kind)


# ----------------------------------------------------------------------------------------------
# Settings assets

def write_resources():
    # A desktop build plays with the editor-preview advertising adapter, so the banner strip, the
    # interstitial screen and the rewarded flow are on screen.
    write(ASSETS, "resources/TarvoSettings.asset.json", {
        "type": "QuillSDK::TarvoSettings",
        "studioName": "Convoy Studio", "gameName": "Convoy", "gameId": "convoy", "gameState": "Development",
        "advertisementAdapter": "Debug",
        "iOs": {"gameAnalyticsGameKey": "convoy-ios-game-key", "gameAnalyticsSecretKey": "",
                "attributionAppKey": "convoy-attribution-dev-key", "attributionAppId": "id0000000000",
                "socialAppId": "convoy-social-app"},
        "android": {"gameAnalyticsGameKey": "convoy-android-game-key", "gameAnalyticsSecretKey": "",
                    "attributionAppKey": "convoy-attribution-dev-key", "attributionAppId": "com.convoystudio.convoy",
                    "socialAppId": "convoy-social-app"},
    })
    # Development: the advertisement layer writes its diagnostic log and shows ads.
    write(ASSETS, "resources/BuildHelpersSetting.asset.json", {
        "type": "TarvoTools::Core::Build::BuildSetting",
        "platform": "Android", "buildType": "Development", "versionNumber": "0.1.0", "buildNumber": "1",
    })
    write(ASSETS, "resources/PhysicsSettings.asset.json", {
        "type": "engine::PhysicsSettings",
        "gravity": [0, -9.81, 0],
        "queriesHitTriggers": True,
        "layerCollisionMatrix": layer_matrix(),
    })
    write(ASSETS, "resources/GameSettings.asset.json", {
        "type": "Games::Settings",
        "vehicules": [tpl("vehicules/Buggy"), tpl("vehicules/Pickup"), tpl("vehicules/Van"), tpl("vehicules/Truck")],
        "explosionRadius": [3, 4],
        "startLife": [4, 5],
        "inGameConvoySpeed": [6.0, 7.5],
        "outroConvoySpeed": [9.0, 10.0],
    })
    write(ASSETS, "resources/cameras/VehiculeExplode.asset.json", {
        "type": "TarvoTools::CameraManager::Shake",
        "smooth": "EaseOut", "noise": "Perlin",
        "moveExtent": [0.45, 0.35, 0.2], "rotateExtent": [1.5, 1.0, 2.0],
        "speed": 22.0, "loop": False, "duration": 0.4,
    })
    write(ASSETS, "resources/cameras/DefaultBlend.asset.json", {
        "type": "TarvoTools::CameraManager::Transition", "duration": 0.5, "style": "EaseInOut"})
    write(ASSETS, "resources/animations/Zombi.asset.json", {
        "type": "engine::AnimatorController",
        "parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 0},
                       {"name": "CycleOffset", "type": "Float", "defaultFloat": 0}],
        "states": [{"name": "Walk", "length": 0.9, "loop": True, "speed": 1, "speedParameter": "Speed",
                    "cycleOffsetParameter": "CycleOffset"}],
        "defaultState": "Walk",
    })
    # Menu transitions
    write(ASSETS, "resources/menus/Fade.asset.json", {
        "type": "TarvoTools::Menus::Transitions::Fade", "duration": 0.25, "fadeFrom": 0, "fadeTo": 1, "fadeEase": "Linear"})
    write(ASSETS, "resources/menus/FadeOut.asset.json", {
        "type": "TarvoTools::Menus::Transitions::Fade", "duration": 0.25, "fadeFrom": 1, "fadeTo": 0, "fadeEase": "Linear"})
    # The background fades itself (its icon animations drive its opacity): its show and hide only
    # switch it on and off, or the two would animate the same opacity one after the other.
    write(ASSETS, "resources/menus/Instant.asset.json", {
        "type": "TarvoTools::Menus::Transitions::Wait", "duration": 0})
    write(ASSETS, "resources/menus/MoveFade.asset.json", {
        "type": "TarvoTools::Menus::Transitions::MoveFade", "duration": 0.4, "fadeFrom": 0, "fadeTo": 1,
        "fadeEase": "OutSine", "fadeDuration": 0.6, "fadeDelay": 0.0,
        "moveFrom": [0, -0.25], "moveTo": [0, 0], "moveEase": "OutBack"})
    write(ASSETS, "resources/menus/MoveFadeOut.asset.json", {
        "type": "TarvoTools::Menus::Transitions::MoveFade", "duration": 0.3, "fadeFrom": 1, "fadeTo": 0,
        "fadeEase": "InSine", "fadeDuration": 0.8, "fadeDelay": 0.2,
        "moveFrom": [0, 0], "moveTo": [0, 0.15], "moveEase": "InSine"})
    write(ASSETS, "resources/menus/ScaleFade.asset.json", {
        "type": "TarvoTools::Menus::Transitions::ScaleFade", "duration": 0.45, "fadeFrom": 0, "fadeTo": 1,
        "fadeEase": "OutSine", "fadeDuration": 0.5, "fadeDelay": 0.0,
        "scaleFrom": 0.6, "scaleTo": 1.0, "scaleEase": "OutBack"})
    write(ASSETS, "resources/menus/ScaleFadeOut.asset.json", {
        "type": "TarvoTools::Menus::Transitions::ScaleFade", "duration": 0.3, "fadeFrom": 1, "fadeTo": 0,
        "fadeEase": "InSine", "fadeDuration": 0.7, "fadeDelay": 0.3,
        "scaleFrom": 1.0, "scaleTo": 0.8, "scaleEase": "InSine"})


def layer_matrix():
    everything = -1
    rows = [everything] * 15
    b = lambda *layers: sum(1 << l for l in layers)  # noqa: E731
    rows[L_GROUND] = b(L_DEFAULT, L_OBSTACLE, L_PUSHER)
    rows[L_WALL] = b(L_DEFAULT, L_OBSTACLE)
    rows[L_OBSTACLE] = b(L_DEFAULT, L_GROUND, L_WALL, L_OBSTACLE, L_PUSHER)
    rows[L_INTERACTABLE] = 0
    rows[L_PUSHER] = b(L_DEFAULT, L_GROUND, L_OBSTACLE)
    rows[L_CONVOY] = 0
    rows[L_DECOR] = 0
    return rows


# ----------------------------------------------------------------------------------------------
# Vehicles

VEHICULES = [
    # name, length, body colour, cabin colour, width, height
    ("Buggy", 1.6, "#FFB627", "#2E4057", 1.3, 0.7),
    ("Pickup", 2.2, "#E4572E", "#F3F3F3", 1.4, 0.8),
    ("Van", 2.6, "#29A3D6", "#F3F3F3", 1.5, 1.2),
    ("Truck", 3.2, "#76B041", "#F6E27F", 1.6, 1.3),
]


def vehicule_template(name, length, body, cabin, width, height):
    wheels = []
    for i, (x, z) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        wheels.append(shape(f"wheel{i}", "Cylinder", "#2B2B2B",
                            pos=(x * (width / 2), 0.3, z * (length / 2 - 0.35)), rot=(0, 0, 90),
                            scale=(0.55, 0.12, 0.55)))
    visual = obj("visual", "Visual", children=[
        shape("body", "Cube", body, pos=(0, 0.3 + height * 0.3, 0), scale=(width, height * 0.6, length - 0.1)),
        shape("cabin", "Cube", cabin, pos=(0, 0.3 + height * 0.75, length * 0.15),
              scale=(width * 0.85, height * 0.4, length * 0.35)),
    ] + wheels)
    smiley = ui("smiley", "Smiley", size=(1.2, 1.2), pos=(0, 0),
                components=[{"type": "engine::Canvas", "sortingOrder": 5, "renderMode": "WorldSpace"},
                            {"type": "engine::CanvasGroup", "alpha": 0},
                            {"type": "Utils::BriskCameraBillboard"}],
                children=[ui("smileyFace", "Face", anchorMin=(0, 0), anchorMax=(1, 1), size=(0, 0),
                             components=[{"type": "engine::Image", "sprite": "smileys/happy", "color": "#FFFFFF",
                                          "raycastTarget": False}])])
    smiley["rectTransform"]["anchoredPosition"] = [0, 0]
    smiley_holder = obj("smileyHolder", "SmileyHolder", pos=(0, height + 1.2, 0), children=[smiley])
    return obj(name.lower(), name, layer=L_CONVOY, components=[{
        "type": "Convoys::Vehicule",
        "lenght": length,
        "maxSpeedFactor": 1.6,
        "smoothForwardDuration": 0.2,
        "visualTransform": ref("visual"),
        "explodeTransform": ref("explode"),
        "interactableLayerMask": MASK_BLAST,
        "explodeShake": asset("cameras/VehiculeExplode"),
        "explodeParticleSystem": ref("explosion", "engine::ParticleSystem"),
        "onExplode": [play("Explosion"), haptic("HeavyImpact")],
        "explosionDurationRange": [0.9, 1.3],
        "explosionMoveY": curve((0, 0, 4, 4), (0.45, 1, 0, 0), (1, 0, -3, -3)),
        "explosionMoveDirection": curve((0, 0, 2, 2), (1, 1, 0, 0)),
        "randomYRange": [2.5, 5.0],
        "randomDistanceRange": [5.0, 9.0],
        "randomStartRange": [-0.3, 0.3],
        "randomEndRange": [-1.0, 1.0],
        "randomDirectionAngleRange": [-40, 40],
        "randomRotationRange": [-540, 540],
        "explosionObjectScale": curve((0, 1, 0, 0), (0.7, 1, 0, 0), (1, 0, -3, -3)),
        "smileySprites": ["smileys/happy", "smileys/laugh", "smileys/cool", "smileys/wink"],
        "smileyImage": ref("smileyFace", "engine::Image"),
        "smileyCanvasGoup": ref("smiley", "engine::CanvasGroup"),
        "smileyAlphaCurve": curve((0, 0, 0, 0), (0.15, 1, 0, 0), (0.8, 1, 0, 0), (1, 0, 0, 0)),
        "smileyScaleCurve": curve((0, 0, 0, 0), (0.2, 1.2, 0, 0), (0.3, 1, 0, 0), (1, 1, 0, 0)),
    }], children=[
        visual,
        obj("explode", "ExplodePoint", pos=(0, 0.6, length * 0.3)),
        particles("explosion", pos=(0, 0.8, 0), color="#FF7A1A", burst=40, life=0.7, speed=7, size=0.45,
                  gravity=0.6, maxp=60, duration=0.6),
        smiley_holder,
    ])


# ----------------------------------------------------------------------------------------------
# Props: obstacles, zombies, scenery

PROPS = {
    # name: (mesh, colour, size, useful, mass)
    "Crate": ("Cube", C["crate"], (1.4, 1.4, 1.4), True, 2.0),
    "Barrel": ("Cylinder", C["barrel"], (1.1, 0.7, 1.1), True, 1.6),
    "HayBale": ("Cylinder", C["hay"], (1.6, 0.8, 1.6), True, 2.4),
    "Cone": ("Cone", C["cone"], (0.8, 1.0, 0.8), False, 0.6),
    "Rock": ("Sphere", C["rock"], (1.3, 1.0, 1.2), False, 3.0),
}


def prop_template(name, kind, colour, size, useful, mass):
    sx, sy, sz = size
    height = sy * (2 if kind == "Cylinder" else 1)
    box = {"type": "engine::BoxCollider", "size": [sx, height, sz], "center": [0, height / 2, 0]}
    trigger_radius = round(max(sx, sz) * 0.55 + 0.1, 2)
    return obj(name.lower(), name, layer=L_OBSTACLE, components=[
        {"type": "engine::Rigidbody", "mass": mass, "drag": 1.5, "angularDrag": 3.0, "constraints": FREEZE_TILT},
        box,
        {"type": "engine::NavMeshModifier", "ignoreFromBuild": True},
        {"type": "Convoys::Interactables::Interactable", "interactableTrigger": ref("trigger")},
        {"type": "Convoys::Interactables::Modules::Obstacle", "rigidbody": ref(name.lower(), "engine::Rigidbody"),
         "usefullObject": useful, "onPusherHit": [play("Hit"), haptic("LightImpact")]},
    ], children=[
        shape("visual", kind, colour, pos=(0, height / 2, 0), scale=size),
        obj("trigger", "Trigger", layer=L_INTERACTABLE, components=[
            {"type": "engine::SphereCollider", "isTrigger": True, "radius": trigger_radius,
             "center": [0, height / 2, 0]}]),
    ])


def zombi_template():
    limbs = [
        shape("body", "Capsule", C["zombiShirt"], pos=(0, 1.0, 0), scale=(0.6, 0.45, 0.45),
              extra=[{"type": "Utils::ZombiVisibilityRelay", "zombiMovement": ref("zombi", "Utils::ZombiMovement")}]),
        shape("head", "Sphere", C["zombiSkin"], pos=(0, 1.65, 0.05), scale=(0.5, 0.5, 0.5)),
        shape("armL", "Capsule", C["zombiSkin"], pos=(-0.35, 1.25, 0.35), rot=(90, 0, 0), scale=(0.16, 0.3, 0.16)),
        shape("armR", "Capsule", C["zombiSkin"], pos=(0.35, 1.25, 0.35), rot=(90, 0, 0), scale=(0.16, 0.3, 0.16)),
        shape("legs", "Cube", C["zombiPants"], pos=(0, 0.3, 0), scale=(0.5, 0.6, 0.3)),
    ]
    return obj("zombi", "Zombi", layer=L_OBSTACLE, components=[
        {"type": "engine::Rigidbody", "mass": 1.0, "drag": 0.5, "angularDrag": 5.0, "constraints": FREEZE_TILT},
        # The body is a ball at the feet (tilt is frozen, so it slides like a puck): it stops at
        # crates, walls and the pusher like a capsule would, at a fraction of a capsule's contact cost.
        {"type": "engine::SphereCollider", "radius": 0.45, "center": [0, 0.45, 0]},
        {"type": "Utils::ZombiMovement", "rigidbody": ref("zombi", "engine::Rigidbody"),
         "animator": ref("zombiVisual", "engine::Animator"), "smoothDuration": 0.3, "minDirectionToGo": 0.25,
         "speedMovement": 2.4, "directionSmoothTime": 0.6, "moveSpeedSmoothTime": 0.4, "hitSpeed": 1.0,
         "onHit": [play("Zombi")]},
        {"type": "Convoys::Interactables::Interactable", "interactableTrigger": ref("zombiTrigger")},
        # A shove of the pusher groans through onHit above; the pusher's own touch adds the pulse,
        # and a blast (the zombie's end) a last groan.
        {"type": "Convoys::Interactables::Modules::Obstacle", "rigidbody": ref("zombi", "engine::Rigidbody"),
         "usefullObject": True, "onPusherHit": [haptic("LightImpact")], "onExplode": [play("Zombi")]},
    ], children=[
        obj("zombiVisual", "Visual", components=[
            {"type": "engine::Animator", "controller": asset("animations/Zombi")},
            {"type": "Utils::RandomizeCycleOffset", "animator": ref("zombiVisual", "engine::Animator")}],
            children=limbs),
        obj("zombiTrigger", "Trigger", layer=L_INTERACTABLE, components=[
            {"type": "engine::SphereCollider", "isTrigger": True, "radius": 0.6, "center": [0, 0.9, 0]}]),
    ])


def tree(id_, pos, scale=1.0, random=True, disable=0.0):
    comps = []
    if random:
        comps.append({"type": "Utils::TransformRandom", "randomPosX": [-1.0, 1.0], "randomPosZ": [-1.5, 1.5],
                      "randomRotY": [0, 360]})
    if disable > 0:
        comps.append({"type": "Utils::DisableRandom", "disableProbability": disable})
    return obj(id_, "Tree", pos=pos, scale=(scale, scale, scale), layer=L_DECOR, components=comps or None, children=[
        shape(id_ + "Trunk", "Cylinder", C["trunk"], pos=(0, 0.8, 0), scale=(0.35, 0.8, 0.35), layer=L_DECOR),
        shape(id_ + "Leaves", "Sphere", C["leaf"], pos=(0, 2.2, 0), scale=(1.8, 1.8, 1.8), layer=L_DECOR),
        shape(id_ + "Top", "Sphere", C["leafLight"], pos=(0.2, 2.9, 0.1), scale=(1.0, 1.0, 1.0), layer=L_DECOR),
    ])


def house(id_, pos, rot_y=0, colour=None):
    return obj(id_, "House", pos=pos, rot=(0, rot_y, 0), layer=L_DECOR, components=[
        {"type": "Utils::DisableRandom", "disableProbability": 0.2}], children=[
        shape(id_ + "Walls", "Cube", colour or C["house"], pos=(0, 1.2, 0), scale=(4, 2.4, 3.5), layer=L_DECOR),
        shape(id_ + "Roof", "Cube", C["roof"], pos=(0, 2.8, 0), rot=(0, 0, 45), scale=(2.6, 2.6, 3.7), layer=L_DECOR),
        shape(id_ + "Door", "Cube", "#7A4E2D", pos=(0, 0.7, 1.76), scale=(0.8, 1.4, 0.05), layer=L_DECOR),
    ])


def windmill(id_, pos):
    blades = [shape(f"{id_}Blade{i}", "Cube", C["fence"], pos=(0, 0, 0), rot=(0, 0, i * 90),
                    scale=(0.35, 4.0, 0.08), layer=L_DECOR) for i in range(2)]
    return obj(id_, "Windmill", pos=pos, layer=L_DECOR, children=[
        shape(id_ + "Tower", "Cylinder", C["house"], pos=(0, 3, 0), scale=(1.6, 3, 1.6), layer=L_DECOR),
        shape(id_ + "Cap", "Cone", C["roof"], pos=(0, 6.6, 0), scale=(2, 1.2, 2), layer=L_DECOR),
        obj(id_ + "Hub", "Hub", pos=(0, 5.6, -0.9), layer=L_DECOR, components=[
            {"type": "Utils::StepRotator", "rotateSpeed": 6.0, "rotateStep": 15, "rotationDirection": "Left"}],
            children=blades),
    ])


def billboard_sign(id_, pos, colour):
    return obj(id_, "Sign", pos=pos, layer=L_DECOR, children=[
        shape(id_ + "Post", "Cylinder", C["fencePost"], pos=(0, 0.8, 0), scale=(0.12, 0.8, 0.12), layer=L_DECOR),
        obj(id_ + "Board", "Board", pos=(0, 1.9, 0), layer=L_DECOR, components=[
            mesh("Cube", colour), {"type": "Utils::BriskCameraBillboard"}]),
    ])


# ----------------------------------------------------------------------------------------------
# Track pieces

ROAD_WIDTH = 4.2


def path_x(points, z):
    """Track x at z, linear between control points (the track passes through them)."""
    for (x0, z0), (x1, z1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            t = (z - z0) / (z1 - z0) if z1 > z0 else 0
            s = t * t * (3 - 2 * t)  # the curve eases between its points
            return x0 + (x1 - x0) * s
    return points[-1][0]


def road(points, length, prefix="road"):
    """Road surface as short slabs along the track, plus a centre line."""
    pieces = []
    step = 6.0
    z = 0.0
    i = 0
    while z < length - 1e-3:
        z1 = min(z + step, length)
        xa, xb = path_x(points, z), path_x(points, z1)
        mid = ((xa + xb) / 2, (z + z1) / 2)
        seg = math.hypot(xb - xa, z1 - z)
        yaw = math.degrees(math.atan2(xb - xa, z1 - z))
        pieces.append(shape(f"{prefix}{i}", "Cube", C["road"], pos=(mid[0], -0.04, mid[1]), rot=(0, yaw, 0),
                           scale=(ROAD_WIDTH, 0.1, seg + 0.3), layer=L_DECOR))
        if i % 2 == 0:
            pieces.append(shape(f"{prefix}Line{i}", "Cube", C["roadLine"], pos=(mid[0], 0.02, mid[1]),
                               rot=(0, yaw, 0), scale=(0.18, 0.02, seg * 0.6), layer=L_DECOR))
        z = z1
        i += 1
    return obj(prefix + "s", "Road", layer=L_DECOR, children=pieces)


def ground(id_, length, half_width, extra=0.0):
    """Walkable ground: one box whose top is y = 0, on the NavMeshGround area, plus its grass."""
    z0, z1 = -1.0, length + 1.0 + extra
    return obj(id_, "Ground", pos=(0, 0, (z0 + z1) / 2), layer=L_GROUND, components=[
        {"type": "engine::BoxCollider", "size": [half_width * 2, 1.0, z1 - z0], "center": [0, -0.5, 0]},
        {"type": "engine::NavMeshModifier", "area": "NavMeshGround"},
    ], children=[
        shape(id_ + "Grass", "Cube", C["grass"], pos=(0, -0.1, 0), scale=(half_width * 2 + 30, 0.1, z1 - z0),
              layer=L_DECOR),
    ])


def walls(id_, length, half_width, barriers=()):
    """Fences along both sides and the barriers that narrow the road (x, z, width, depth boxes); the
    pusher may not enter them."""
    pieces = []
    for side, sx in (("Left", -1), ("Right", 1)):
        x = sx * (half_width + 0.4)
        pieces.append(obj(f"{id_}{side}", f"Fence{side}", pos=(x, 0, length / 2), layer=L_WALL, components=[
            {"type": "engine::BoxCollider", "size": [0.8, 1.6, length + 2], "center": [0, 0.8, 0]}], children=[
            shape(f"{id_}{side}Rail", "Cube", C["fence"], pos=(0, 0.9, 0), scale=(0.25, 0.3, length + 2),
                  layer=L_DECOR)]))
        # visual rails and posts
        posts = int(length // 8)
        for p in range(posts + 1):
            pieces.append(shape(f"{id_}{side}Post{p}", "Cube", C["fencePost"], pos=(x, 0.7, p * 8), scale=(0.3, 1.4, 0.3),
                               layer=L_DECOR))
    for i, (bx, bz, blen, depth) in enumerate(barriers):
        pieces.append(obj(f"{id_}Barrier{i}", "Barrier", pos=(bx, 0, bz), layer=L_WALL, components=[
            {"type": "engine::BoxCollider", "size": [blen, 1.2, depth], "center": [0, 0.6, 0]},
        ], children=[
            shape(f"{id_}Barrier{i}Visual", "Cube", C["wall"], pos=(0, 0.6, 0), scale=(blen, 1.2, depth), layer=L_DECOR),
        ]))
    return obj(id_, "Walls", components=[{"type": "engine::NavMeshModifier", "area": "Not Walkable"}], children=pieces)


def chunk_root(id_, name, spline_points, children):
    return obj(id_, name, components=[
        {"type": "ChunkedSplines::Chunk", "spline": ref("spline", "engine::Spline")},
        # The mesh is baked by `convoy bake-navmesh` and stored, so copies need no baking in play.
        {"type": "engine::NavMeshSurface", "defaultArea": "NavMeshGround",
         "navMeshData": {"asset": f"navmesh/{name}"}},
    ], children=[obj("spline", "Spline", components=[{"type": "engine::Spline", "controlPoints": spline_points}])]
        + children)


INTRO_LENGTH = 40.0
INTROS = [
    # name, mid x, scenery kind
    ("Meadow", 0.0, "trees"),
    ("Orchard", 0.8, "orchard"),
    ("Hamlet", -0.8, "houses"),
]


def intro_template(name, mid_x, kind):
    L = INTRO_LENGTH
    if mid_x == 0:
        pts = [point((0, 0, 0), handle=L / 3), point((0, 0, L), handle=L / 3)]
        path = [(0, 0), (0, L)]
    else:
        pts = [point((0, 0, 0), handle=8), point((mid_x, 0, L / 2)), point((0, 0, L), handle=8)]
        path = [(0, 0), (mid_x, L / 2), (0, L)]
    scenery = []
    if kind == "trees":
        for i, z in enumerate(range(4, int(L), 9)):
            scenery.append(tree(f"treeL{i}", (-12.5, 0, z), 1.0 + 0.1 * (i % 3), disable=0.25))
            scenery.append(tree(f"treeR{i}", (12.5, 0, z + 4), 0.9 + 0.1 * (i % 2), disable=0.25))
    elif kind == "orchard":
        for i, z in enumerate(range(3, int(L), 6)):
            scenery.append(tree(f"appleL{i}", (-12.0, 0, z), 0.7, random=False))
            scenery.append(tree(f"appleR{i}", (12.0, 0, z), 0.7, random=False))
        scenery.append(billboard_sign("sign", (6.5, 0, 20), C["arch"]))
    else:
        scenery.append(house("houseL", (-15, 0, 12), 90))
        scenery.append(house("houseR", (15.5, 0, 28), -90, "#E8D9F0"))
        scenery.append(windmill("mill", (-15, 0, 32)))
    return chunk_root(name.lower(), name, pts, [
        ground("ground", L, 12.0),
        walls("walls", L, 10.0),
        road(path, L),
        obj("scenery", "Scenery", layer=L_DECOR, children=scenery),
    ])


# ----------------------------------------------------------------------------------------------
# Levels

USEFUL_PROPS = ["Crate", "Barrel", "HayBale"]


class Layout:
    """A level chunk's road and what lies on it, laid out section by section along +z.

    The road starts at (0, 0) heading +z. Each section starts at the cursor `z` with the road on the
    centre line, adds its control points, obstacles, zombies and barriers, and leaves the cursor
    where the road is back on the centre line.
    """

    def __init__(self, half):
        self.half = half
        self.path = [(0.0, 0.0)]
        self.props = []
        self.zombies = []
        self.barriers = []
        self.z = 0.0

    def road_to(self, x, z):
        self.path.append((x, z))

    def prop(self, kind, x, z, prefix, turn=0):
        self.props.append(inst("props/" + kind, f"{prefix}{len(self.props)}", pos=(x, 0, z), rot=(0, turn, 0)))

    def zombi(self, x, z):
        """A zombie waiting at (x, z), facing the convoy; it walks in once the camera sees it."""
        self.zombies.append(inst("props/Zombi", f"zombi{len(self.zombies)}", pos=(x, 0, z), rot=(0, 180, 0)))

    def barrier(self, side, z, length, depth=1.0):
        """A wall jutting `length` units in from the fence on `side` (-1 left, 1 right), `depth` units
        along the road, centred on `z`."""
        self.barriers.append((side * (self.half - length / 2), z, length, depth))

    def far_side(self, x):
        """Where a zombie waits across the road from a bend at `x`: inside the fence, off the road."""
        return (-1 if x > 0 else 1) * min(self.half - 1.5, 4.5)


def weave(lay, peaks, spacing, amp, extra=0, zombies=0, barriers=0, outward=0.0):
    """The road swings through `peaks` bends `spacing` apart at x = ±amp, a useful obstacle on each.

    The pusher rides at a fixed offset from the convoy, so a player who never steers passes the
    bends 3–4 units away and the convoy meets every obstacle; one who comes at each from the inside
    and pushes it out towards the fence clears them. `extra` crates lie on the crossing points,
    `zombies` wait beyond a bend on the far side and walk back down the road, `barriers` jut in from
    the fence beyond a bend, where an obstacle pushed out would go.
    """
    z0 = lay.z
    bends = [((amp if k % 2 else -amp), z0 + k * spacing) for k in range(1, peaks + 1)]
    for k, (x, z) in enumerate(bends, 1):
        lay.road_to(x, z)
        lay.prop(USEFUL_PROPS[k % 3], x * (1 + outward / amp), z, "peak", turn=17 * k % 90)
    lay.z = z0 + (peaks + 1) * spacing
    lay.road_to(0.0, lay.z)
    for e in range(extra):
        z = z0 + (1 + (e * peaks) // extra) * spacing + spacing / 2
        lay.prop("Crate", path_x(lay.path, z) * 0.5, z, "cross")
    for zi in range(zombies):
        x, z = bends[min(1 + (zi * (peaks - 1)) // zombies, peaks - 1)]
        lay.zombi(lay.far_side(x) + (0.6 if zi % 2 else -0.6), z + 6 + zi % 3)
    for b in range(barriers):
        x, z = bends[(b * (peaks - 1)) // barriers]
        lay.barrier(1 if x > 0 else -1, z + spacing * 0.35, 2.0)


def gate(lay, gap, lead=14.0, kind="HayBale"):
    """Barriers from both fences leave a `gap` wide opening across a straight stretch; an obstacle
    lies on the road just before it, off the centre, where a shove sideways meets the barrier: it
    has to be cleared early or pushed out through the opening."""
    z0 = lay.z
    side = -1 if len(lay.barriers) % 2 else 1
    length = lay.half - gap / 2
    lay.barrier(-1, z0 + lead, length)
    lay.barrier(1, z0 + lead, length)
    lay.prop(kind, side * 1.2, z0 + lead - 4.0, "gate")
    lay.z = z0 + lead + 12.0
    lay.road_to(0.0, lay.z)


def horde(lay, count, lead=30.0, depth=10.0):
    """A straight stretch where `count` zombies wait across the field `lead` units on, in two loose
    rows on both sides of the road; they walk in together once the camera sees them."""
    z0 = lay.z
    reach = min(lay.half - 1.5, 5.0)
    for i in range(count):
        side = -1 if i % 2 else 1
        x = side * (2.5 + (reach - 2.5) * ((i // 2) % 3) / 2)
        lay.zombi(x, z0 + lead + depth * (i % 4) / 3)
    lay.z = z0 + lead + depth + 12.0
    lay.road_to(0.0, lay.z)


def scatter(lay, count, spacing=7.0, offset=2.0):
    """A straight stretch strewn with `count` obstacles `spacing` apart, staggered `offset` units off
    the centre line on alternate sides: beside the pusher's straight line, in the convoy's path."""
    z0 = lay.z + 12.0
    for i in range(count):
        side = -1 if i % 2 else 1
        lay.prop(USEFUL_PROPS[i % 3], side * offset, z0 + i * spacing, "scatter")
    lay.z = z0 + count * spacing + 8.0
    lay.road_to(0.0, lay.z)


def wallside(lay, count, side=1, spacing=10.0, lead=10.0, margin=8.0):
    """A straight stretch where a wall runs along one side of the road, right at its edge, with
    `count` obstacles lying against it on the convoy's path, `margin` units in from either end.
    Shoved towards the wall they stay where they are: they have to go across the road, or ahead
    along it and out past the wall."""
    z0 = lay.z + lead
    run = (count - 1) * spacing + 2 * margin
    edge = ROAD_WIDTH / 2 + 0.3
    lay.barrier(side, z0 + run / 2, lay.half - edge, depth=run)
    for i in range(count):
        lay.prop(USEFUL_PROPS[i % 3], side * (edge - 0.85), z0 + margin + i * spacing, "wall")
    lay.z = z0 + run + 10.0
    lay.road_to(0.0, lay.z)


def block(lay, rows, cols, gap=1.9, lead=16.0):
    """A straight stretch blocked by a tight grid of crates, `rows` deep and `cols` across the road:
    one shove moves the others too."""
    z0 = lay.z + lead
    for r in range(rows):
        for c in range(cols):
            lay.prop("Crate", (c - (cols - 1) / 2) * gap, z0 + r * gap, "block")
    lay.z = z0 + rows * gap + 12.0
    lay.road_to(0.0, lay.z)


SECTIONS = {"weave": weave, "gate": gate, "horde": horde, "scatter": scatter, "wallside": wallside, "block": block}

# per level: wall half width, useless props along the fences, and the sections of its chunk in
#            road order (name, parameters of the section function above). The rows are tuned by
#            playing them: the difficulty table in docs/content-design.md, held by tests/difficulty,
#            wants the bot's vehicles left and the idle player's seconds to lose to fall level by level.
LEVELS = [
    dict(n=1, half=9.0, side=4, sections=[("weave", dict(peaks=8, spacing=30, amp=3.5))]),
    dict(n=2, half=8.5, side=6, sections=[("weave", dict(peaks=9, spacing=29, amp=3.5, extra=2, zombies=2))]),
    dict(n=3, half=8.0, side=8, sections=[
        ("weave", dict(peaks=9, spacing=27, amp=3.6, extra=3, zombies=3)),
        ("gate", dict(gap=7.0))]),
    dict(n=4, half=8.0, side=8, sections=[
        ("weave", dict(peaks=9, spacing=26, amp=3.6, extra=4, zombies=3, barriers=2)),
        ("scatter", dict(count=5, spacing=8.0)),
        ("block", dict(rows=3, cols=4))]),
    dict(n=5, half=7.5, side=10, sections=[
        ("weave", dict(peaks=8, spacing=25, amp=3.6, extra=4, zombies=3)),
        ("horde", dict(count=3)),
        ("wallside", dict(count=1))]),
    dict(n=6, half=7.5, side=10, sections=[
        ("weave", dict(peaks=8, spacing=25, amp=3.7, extra=5, zombies=4, barriers=3)),
        ("horde", dict(count=4)),
        ("block", dict(rows=2, cols=3)),
        ("wallside", dict(count=2, side=-1))]),
    dict(n=7, half=7.2, side=12, sections=[
        ("weave", dict(peaks=8, spacing=24, amp=3.7, extra=6, zombies=4)),
        ("horde", dict(count=5)),
        ("wallside", dict(count=2)),
        ("scatter", dict(count=6, spacing=7.0)),
        ("wallside", dict(count=1, side=-1))]),
    dict(n=8, half=7.2, side=12, sections=[
        ("weave", dict(peaks=7, spacing=23, amp=3.8, extra=7, zombies=4, barriers=3)),
        ("horde", dict(count=4, lead=12.0)),
        ("block", dict(rows=3, cols=3)),
        ("wallside", dict(count=2)),
        ("gate", dict(gap=6.0))]),
    dict(n=9, half=7.0, side=12, sections=[
        ("horde", dict(count=4, lead=6.0)),
        ("weave", dict(peaks=7, spacing=22, amp=3.8, extra=7, zombies=5)),
        ("wallside", dict(count=2, side=-1)),
        ("scatter", dict(count=8, spacing=6.5))]),
    dict(n=10, half=7.0, side=14, sections=[
        ("horde", dict(count=8, lead=6.0)),
        ("weave", dict(peaks=7, spacing=21, amp=3.8, extra=7, zombies=6)),
        ("gate", dict(gap=5.5, kind="Crate")),
        ("wallside", dict(count=2, side=-1)),
        ("scatter", dict(count=10, spacing=6.0)),
        ("wallside", dict(count=1))]),
    dict(n=11, half=7.0, side=14, sections=[
        ("horde", dict(count=6, lead=6.0)),
        ("weave", dict(peaks=7, spacing=22, amp=3.8, extra=7, zombies=5, barriers=4)),
        ("wallside", dict(count=2)),
        ("block", dict(rows=3, cols=3)),
        ("wallside", dict(count=2, side=-1)),
        ("wallside", dict(count=1))]),
    dict(n=12, half=7.0, side=16, sections=[
        ("horde", dict(count=10, lead=6.0)),
        ("weave", dict(peaks=7, spacing=21, amp=3.8, extra=7, zombies=6, barriers=4)),
        ("block", dict(rows=3, cols=4)),
        ("wallside", dict(count=2)),
        ("horde", dict(count=8, lead=20.0)),
        ("wallside", dict(count=2, side=-1))]),
]


def level_chunk(cfg):
    n, half = cfg["n"], cfg["half"]
    lay = Layout(half)
    for name, params in cfg["sections"]:
        SECTIONS[name](lay, **params)
    end_road = lay.z
    L = end_road + 36.0
    lay.road_to(0.0, L)
    pts = [point((0, 0, 0), handle=8)]
    for x, z in lay.path[1:-1]:
        pts.append(point((x, 0, z)))
    pts.append(point((0, 0, L), handle=8))

    # useless props near the fences
    for s in range(cfg["side"]):
        side = -1 if s % 2 == 0 else 1
        z = 18 + s * (end_road - 20) / max(cfg["side"], 1)
        lay.prop("Cone" if s % 3 else "Rock", side * (half - 1.2), z, "side", turn=31 * s % 360)

    arrival_z = end_road + 12.0
    arrival = arrival_object(L - arrival_z, half)
    arrival["transform"] = xf((0, 0, arrival_z))
    return chunk_root(f"level{n:02d}", f"Level_{n:02d}_Chunk", pts, [
        ground("ground", L, max(half + 3.0, 12.0), extra=20.0),
        walls("walls", end_road, half, lay.barriers),
        road(lay.path, L),
        obj("props", "Obstacles", components=[{"type": "engine::NavMeshModifier", "ignoreFromBuild": True}],
            children=lay.props),
        obj("zombies", "Zombies", components=[{"type": "engine::NavMeshModifier", "ignoreFromBuild": True}],
            children=lay.zombies or None),
        arrival,
        obj("scenery", "Scenery", layer=L_DECOR, children=[
            tree(f"lvTree{i}", (-(half + 4) if i % 2 else (half + 4), 0, 10 + i * 17), 1.1, disable=0.3)
            for i in range(int(L // 17))]),
    ]), L


def arrival_object(to_end, half):
    """Finish line: trigger, arch, confetti, parking paths and the outro camera."""
    slots = [-7.5, -4.5, -1.5, 1.5, 4.5, 7.5]
    parking = []
    for i, sx in enumerate(slots):
        parking.append(obj(f"parking{i}", f"Parking{i}", pos=(0, 0, to_end), components=[
            {"type": "engine::Spline", "controlPoints": [
                point((0, 0, 0), handle=3), point((sx, 0, 7 + abs(sx) * 0.3), handle=3)]}]))
    checker = []
    for i in range(10):
        checker.append(shape(f"checker{i}", "Cube", C["finish"] if i % 2 else C["finishDark"],
                             pos=(-4.5 + i, 0.01, 0), scale=(1, 0.02, 1), layer=L_DECOR))
    return obj("arrival", "Arrival", components=[
        {"type": "Convoys::Interactables::Interactable", "interactableTrigger": ref("arrivalTrigger")},
        {"type": "Convoys::Interactables::Modules::Arrival",
         "outroCamera": ref("outroCamera", "Games::OutroCamera"),
         "particleSystems": [ref("confettiLeft", "engine::ParticleSystem"),
                             ref("confettiRight", "engine::ParticleSystem")],
         "splines": [ref(f"parking{i}", "engine::Spline") for i in range(len(slots))],
         "targetParticleSystem": ref("finishGlow", "engine::ParticleSystem")},
    ], children=[
        obj("arrivalTrigger", "Trigger", layer=L_INTERACTABLE, components=[
            {"type": "engine::BoxCollider", "isTrigger": True, "size": [half * 2, 3, 2], "center": [0, 1.5, 0]}]),
        obj("arch", "FinishArch", layer=L_DECOR, children=[
            shape("archLeft", "Cylinder", C["arch"], pos=(-5.5, 2.5, 0), scale=(0.5, 2.5, 0.5), layer=L_DECOR),
            shape("archRight", "Cylinder", C["arch"], pos=(5.5, 2.5, 0), scale=(0.5, 2.5, 0.5), layer=L_DECOR),
            shape("archTop", "Cube", C["barrel"], pos=(0, 5.2, 0), scale=(11.8, 1.0, 0.6), layer=L_DECOR),
        ] + checker),
        particles("confettiLeft", pos=(-5.5, 5, 0), color="#FFD23F", burst=90, life=2.0, speed=9, size=0.25,
                  gravity=0.4, shape_="Cone", cone=35, maxp=120, duration=1.5),
        particles("confettiRight", pos=(5.5, 5, 0), color="#3BCEAC", burst=90, life=2.0, speed=9, size=0.25,
                  gravity=0.4, shape_="Cone", cone=35, maxp=120, duration=1.5),
        particles("finishGlow", pos=(0, 0.3, 0), color="#FFF3B0", rate=12, looping=True, playOnAwake=True,
                  life=1.2, speed=1.5, size=0.4, radius=4.0, maxp=40, duration=2.0),
        obj("parkingArea", "ParkingArea", pos=(0, 0, to_end), layer=L_DECOR, children=[
            shape("parkingSlab", "Cube", C["dirt"], pos=(0, -0.03, 8), scale=(19, 0.06, 10), layer=L_DECOR)]),
    ] + parking + [
        obj("outroCamera", "OutroCamera", pos=(0, 15, to_end - 8), rot=(52, 0, 0), components=[
            {"type": "engine::vcam::VirtualCamera", "lens": {"fieldOfView": 60, "nearClipPlane": 0.3,
                                                               "farClipPlane": 300},
             "damping": [0, 0, 0], "aimDamping": 0},
            {"type": "Games::OutroCamera", "virtualCameraBase": ref("outroCamera", "engine::vcam::VirtualCamera")}]),
    ])


# ----------------------------------------------------------------------------------------------
# Decor strip pieces (scenery beyond the fences, following the convoy along +z)

DECOR_LENGTH = 30.0


def decor_template(name, kind):
    pieces = [shape("field", "Cube", C["grassDark"] if kind != "farm" else C["grass"], pos=(0, -0.2, 15),
                   scale=(140, 0.1, DECOR_LENGTH), layer=L_DECOR)]
    if kind == "forest":
        for i in range(8):
            side = -1 if i % 2 else 1
            pieces.append(tree(f"forest{i}", (side * (20 + (i * 7) % 14), 0, 2 + i * 3.5), 1.2 + (i % 3) * 0.2))
    elif kind == "farm":
        pieces.append(house("farmhouse", (-24, 0, 10), 90))
        pieces.append(windmill("farmMill", (26, 0, 18)))
        for i in range(5):
            pieces.append(shape(f"hay{i}", "Cylinder", C["hay"], pos=(18 + i * 2.2, 0.7, 4 + (i % 2) * 3),
                               rot=(0, 0, 90), scale=(1.4, 0.7, 1.4), layer=L_DECOR))
    else:
        pieces.append(house("villageA", (-22, 0, 6), 90, "#FCE1C8"))
        pieces.append(house("villageB", (-23, 0, 20), 90, "#D7ECF7"))
        pieces.append(house("villageC", (23, 0, 12), -90))
        pieces.append(tree("villageTree", (19, 0, 25), 1.0))
    return obj(name.lower(), name, layer=L_DECOR, components=[
        {"type": "Decors::Chunk", "startPoint": ref("start"), "endPoint": ref("end")}],
        children=[obj("start", "Start"), obj("end", "End", pos=(0, 0, DECOR_LENGTH))] + pieces)


# ----------------------------------------------------------------------------------------------
# The pusher

def pusher_template():
    return obj("pusher", "Pusher", layer=L_PUSHER, pos=(0, 0, 0), components=[
        {"type": "engine::Rigidbody", "isKinematic": True, "useGravity": False, "mass": 5},
        {"type": "Games::PlayerController",
         "rigidbody": ref("pusher", "engine::Rigidbody"),
         "sphereCollider": ref("pusherCollider", "engine::SphereCollider"),
         "collisionRadius": 1.2,
         "screenMoveFactor": 1.0,
         "navMeshAreaName": "NavMeshGround",
         "playerCollisionLayerMask": MASK_WALL,
         "hitLayerMask": 1 << L_OBSTACLE,
         "collisionValidationMaxIteration": 32,
         "collisionValidationRadiusFactor": 0.5,
         "outOffScreenResetAfter": 1.0,
         "introDistanceBuffer": 10.0,
         "visualObject": ref("pusherVisual"),
         "trailObject": ref("pusherTrail"),
         "spawnParticleSystem": ref("pusherSpawn", "engine::ParticleSystem"),
         "positionSmoothTime": 0.12,
         "orientationSmoothTime": 0.3,
         "fingerMovementDistance": 1.0,
         "angleFactorAnimationCurve": curve((-1, 0.2, 0, 0), (0, 0.6, 0.5, 0.5), (1, 1, 0, 0))},
    ], children=[
        obj("pusherCollider", "Collider", layer=L_PUSHER, pos=(0, 1.2, 0), components=[
            {"type": "engine::SphereCollider", "radius": 1.2}]),
        obj("pusherVisual", "Visual", children=[
            shape("pusherDisk", "Cylinder", C["pusher"], pos=(0, 0.12, 0), scale=(2.4, 0.12, 2.4)),
            shape("pusherDome", "Sphere", C["pusherGlow"], pos=(0, 0.5, 0), scale=(1.4, 0.9, 1.4)),
            shape("pusherNose", "Cone", C["pusher"], pos=(0, 0.4, 1.3), rot=(90, 0, 0), scale=(0.6, 0.5, 0.6)),
        ]),
        obj("pusherTrail", "Trail", pos=(0, 0.1, 0), components=[
            {"type": "engine::TrailRenderer", "time": 0.35, "emitting": True, "startWidth": 2.0, "endWidth": 0.0,
             "startColor": "#B8F1FFCC", "endColor": "#39C6F400", "minVertexDistance": 0.2, "maxPoints": 64}]),
        particles("pusherSpawn", pos=(0, 0.3, 0), color=C["pusherGlow"], burst=25, life=0.5, speed=4, size=0.3,
                  radius=0.8, maxp=30, duration=0.5),
    ])


# ----------------------------------------------------------------------------------------------
# Level looks: one render-setting preset per level (docs/render-settings.md)

# per level: sky (the camera's clear colour and the fog colour, so the ground fades into the horizon),
#            trilight ambient sky / equator / ground, sun orientation, sun colour and intensity, fog range.
# Ambient and sun add up: ambient sky + sun on flat ground stays near 1.1, so colours keep their hue
# instead of washing out, and the shaded sides (equator) stay above half brightness.
LOOKS = {
    1: dict(mood="sunny morning", sky="#9ED8F5", amb=("#5E7484", "#8A8170", "#4F5A3E"),
            sun=(52, -120, 0), sunColor="#FFF3DC", sunIntensity=0.8, fog=(80, 280)),
    2: dict(mood="bright noon", sky="#8FD0F2", amb=("#64788A", "#8E8877", "#525E40"),
            sun=(60, -110, 0), sunColor="#FFF8E8", sunIntensity=0.8, fog=(90, 300)),
    3: dict(mood="golden afternoon", sky="#B5DDF0", amb=("#66727E", "#94826A", "#585A3C"),
            sun=(45, -125, 0), sunColor="#FFE2B5", sunIntensity=0.85, fog=(80, 270)),
    4: dict(mood="peach late afternoon", sky="#FAD9B5", amb=("#7A6E66", "#9A8068", "#5E5642"),
            sun=(40, -135, 0), sunColor="#FFD6A3", sunIntensity=0.95, fog=(70, 260)),
    5: dict(mood="coral sunset", sky="#FFC7A6", amb=("#8A7670", "#A07C6C", "#5C4E46"),
            sun=(35, -140, 0), sunColor="#FFC48F", sunIntensity=1.0, fog=(65, 250)),
    6: dict(mood="lavender dusk", sky="#C9C3F0", amb=("#6C6A8A", "#8E7C8E", "#4E4C5E"),
            sun=(42, -105, 0), sunColor="#FFE0C4", sunIntensity=0.85, fog=(60, 240)),
    7: dict(mood="misty dawn", sky="#D5E3E8", amb=("#6E7C84", "#8C8C84", "#56604A"),
            sun=(25, -80, 0), sunColor="#FFE9D6", sunIntensity=0.7, fog=(40, 200)),
    8: dict(mood="overcast grey", sky="#B8C4CC", amb=("#76808A", "#868A86", "#5A6250"),
            sun=(65, -100, 0), sunColor="#EEF1F4", sunIntensity=0.55, fog=(55, 230)),
    9: dict(mood="autumn amber", sky="#F2C98A", amb=("#7E705E", "#A08464", "#64563A"),
            sun=(38, -150, 0), sunColor="#FFC983", sunIntensity=0.9, fog=(60, 240)),
    10: dict(mood="storm front", sky="#8E9AAE", amb=("#5E6678", "#767A82", "#474E44"),
             sun=(55, -60, 0), sunColor="#D8DEF0", sunIntensity=0.7, fog=(45, 210)),
    11: dict(mood="crimson evening", sky="#E89A8A", amb=("#7E5E64", "#9A6E66", "#584440"),
             sun=(20, -160, 0), sunColor="#FFA07A", sunIntensity=0.95, fog=(50, 220)),
    12: dict(mood="moonlit night", sky="#3E4A78", amb=("#4A5680", "#5C607A", "#343A48"),
             sun=(50, -130, 0), sunColor="#C8D4FF", sunIntensity=0.6, fog=(40, 200)),
}


def render_preset(n):
    look = LOOKS[n]
    sky, ground = look["sky"], look["amb"]
    write(ASSETS, f"resources/render/Level_{n:02d}.asset.json", {
        "type": "TarvoTools::RenderSettings::RenderSettingData",
        "environment": {
            "skyboxMaterial": mat(f"Sky_Level_{n:02d}", sky),
            "ambientMode": "Trilight",
            "ambientSkyColor": ground[0], "ambientEquatorColor": ground[1], "ambientGroundColor": ground[2],
            "ambientIntensity": 1.0,
            "defaultReflectionMode": "Skybox", "customReflection": "", "defaultReflectionResolution": 128,
            "reflectionIntensity": 1.0, "reflectionBounces": 1,
            "fog": True, "fogColor": sky, "fogMode": "Linear",
            "fogStartDistance": look["fog"][0], "fogEndDistance": look["fog"][1], "fogDensity": 0.01,
        },
        "light": {"orientation": list(look["sun"]), "color": look["sunColor"], "intensity": look["sunIntensity"]},
    })


# ----------------------------------------------------------------------------------------------
# Level scene

def level_scene(cfg, length):
    n = cfg["n"]
    name = f"Level_{n:02d}"
    follow = obj("followCamera", "ConvoyFollowCamera", pos=(0, 26, -16), rot=(50, 0, 0), components=[
        {"type": "engine::vcam::VirtualCamera", "priority": 10,
         "Follow": ref("convoy"), "LookAt": ref("convoyLook"),
         "lens": {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 300},
         "damping": [0.4, 0.4, 0.25], "aimDamping": 0.15, "followOffset": [0, 26, -16]},
        {"type": "Games::ConvoyFollowCamera",
         "virtualCameraBase": ref("followCamera", "engine::vcam::VirtualCamera")}])
    intro = obj("introCamera", "IntroCamera", pos=(9, 7, 14), components=[
        {"type": "engine::vcam::VirtualCamera", "priority": 10,
         "lens": {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 300},
         "damping": [0.6, 0.6, 0.6], "aimDamping": 0.3, "followOffset": [9, 7, 14]},
        {"type": "Games::IntroCamera", "virtualCameraBase": ref("introCamera", "engine::vcam::VirtualCamera"),
         "rotationSmoothTime": 0.8}])
    root = obj("level", name, components=[{
        "type": "Levels::LevelSceneDefault",
        "playerController": ref("pusher", "Games::PlayerController"),
        "convoy": ref("convoy", "Convoys::Convoy"),
        "chunkedSpline": ref("track", "ChunkedSplines::ChunkedSpline"),
        "introChunks": [tpl("track/intro/" + i[0]) for i in INTROS],
        "levelChunk": tpl(f"track/levels/{name}"),
        "splineStart": ref("splineStart"),
        "splineStartDistance": 100.0,
        "splineGenerateDistanceLeft": 50.0,
        "introCamera": ref("introCamera", "Games::IntroCamera"),
        "convoyFollowCamera": ref("followCamera", "Games::ConvoyFollowCamera"),
    }])
    scene = [
        root,
        obj("track", "Track", components=[
            {"type": "ChunkedSplines::ChunkedSpline", "spline": ref("track", "engine::Spline")},
            {"type": "engine::Spline"}]),
        obj("splineStart", "SplineStart"),
        obj("convoy", "Convoy", layer=L_CONVOY, components=[
            {"type": "engine::Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "Convoys::Convoy", "rigidbody": ref("convoy", "engine::Rigidbody"),
             "interactableRadius": 1.2, "interactableDelta": [0, 0.6, 0.3],
             "interactableLayerMask": MASK_INTERACTABLE, "distanceBetweenVehicule": 0.4, "lastHitBuffer": 0.5}],
            children=[obj("convoyLook", "CameraLook", pos=(0, 0, 11))]),
        inst("level/Pusher", "pusher", pos=(0, 0, 8)),
        intro,
        follow,
        obj("renderSetting", "RenderSetting", components=[
            {"type": "TarvoTools::RenderSettings::RenderSetting", "renderSettingsData": asset(f"render/{name}")}]),
        obj("decor", "Decor", components=[{
            "type": "Decors::Decor", "chunks": [tpl("decor/Forest"), tpl("decor/Farm"), tpl("decor/Village")],
            "target": ref("convoy"), "deltaAdd": 120.0, "deltaRemove": 60.0}]),
        obj("editorPreview", "EditorPreview", tag="LevelSceneEditor", children=[
            obj("editorLayout", "LayoutGuide", pos=(0, 0, 100 + length / 2), components=[
                {"type": "engine::MeshRenderer", "mesh": "Plane",
                 "materials": [mat("guide", "#FF00FF40")]}], scale=(2.4, 1, (length + 100) / 10)),
        ]),
    ]
    write(ASSETS, f"scenes/{name}.scene.json", scene)
    render_preset(n)
    write(ASSETS, f"resources/levels/{name}.asset.json", {
        "type": "Levels::LevelDataDefault", "sceneName": name, "analyticsId": name})


# ----------------------------------------------------------------------------------------------
# Main scene: managers and menus

def full(id_, name=None, components=None, children=None, active=None):
    return ui(id_, name, anchorMin=(0, 0), anchorMax=(1, 1), size=(0, 0), components=components, children=children,
              active=active)


def text(id_, value, size, colour="#FFFFFF", anchor=(0.5, 0.5), pos=(0, 0), box=(900, 160), align="MiddleCenter",
         extra=None):
    return ui(id_, anchorMin=anchor, anchorMax=anchor, size=box, pos=pos, components=[
        {"type": "engine::Text", "text": value, "fontSize": size, "alignment": align, "color": colour,
         "raycastTarget": False}] + (extra or []))


def image(id_, colour, sprite="ui/rounded", anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5),
          children=None, extra=None, fill=None):
    comp = {"type": "engine::Image", "sprite": sprite, "color": colour, "raycastTarget": False}
    if fill is not None:
        comp["fillAmount"] = fill
    return ui(id_, anchorMin=anchor, anchorMax=anchor, pivot=pivot, size=size, pos=pos,
              components=[comp] + (extra or []), children=children)


def rect(id_, fill, outline, radius, border, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5),
         children=None):
    return ui(id_, anchorMin=anchor, anchorMax=anchor, pivot=pivot, size=size, pos=pos, components=[
        {"type": "engine::Rectangle", "color": fill, "outlineColor": outline, "cornerRadius": radius,
         "borderWidth": border, "raycastTarget": False}], children=children)


def menu(id_, name, menu_type, order, fields, body_children, tin, tout, body_alpha=1, on_show=None, on_hide=None):
    """A menu canvas; `on_show` and `on_hide` list the calls made each time it starts showing (its
    sound, a pulse) and hiding."""
    body_id = id_ + "Body"
    menu_fields = {"type": menu_type, "transitionIn": asset(tin), "transitionOut": asset(tout), "showAtInit": False,
                   "body": ref(body_id, "TarvoTools::Menus::Body")}
    if on_show:
        menu_fields["OnShowStartEvent"] = on_show
    if on_hide:
        menu_fields["OnHideStartEvent"] = on_hide
    comps = [
        {"type": "engine::Canvas", "sortingOrder": order},
        {"type": "engine::CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "engine::GraphicRaycaster"},
        dict(menu_fields, **fields),
    ]
    body = full(body_id, "Body", components=[
        {"type": "engine::CanvasGroup", "alpha": body_alpha, "interactable": True, "blocksRaycasts": True},
        {"type": "TarvoTools::Menus::Body", "rectTransform": ref(body_id, "engine::RectTransform"),
         "canvasGroup": ref(body_id, "engine::CanvasGroup")}], children=body_children)
    return full(id_, name, components=comps, children=[body])


def star(id_, x):
    return image(id_, "#00000040", sprite="ui/star", pos=(x, 0), size=(190, 190),
                 extra=[{"type": "Menus::Star", "completeCanvasGroup": ref(id_ + "Lit", "engine::CanvasGroup")}],
                 children=[ui(id_ + "Lit", "Lit", anchorMin=(0, 0), anchorMax=(1, 1), size=(0, 0), components=[
                     {"type": "engine::CanvasGroup", "alpha": 0},
                     {"type": "engine::Image", "sprite": "ui/star", "color": "#FFD23F", "raycastTarget": False}])])


ADS = "TarvoTools::QuillManager::Advertisement"
AUDIO = "TarvoTools::EasyAudios::EasyAudio"


def ads(method, *args):
    """A call to the advertisement layer's live instance."""
    return call(instance(ADS), method, *args)


def lose_offer(white, yellow, navy):
    """The lose screen's rewarded "skip level" offer. Its countdown or the no-button declines it (the
    level is retried, after an interstitial); the yes-button plays a rewarded video whose reward
    skips the level. Answering it deactivates it, which lets the lose screen go on."""
    yes_no = ref("loseOffer", "TarvoTools::QuillManager::ButtonYesNoRewarded")
    rewarded = ref("loseSkip", "TarvoTools::QuillManager::RewardedButtonSwitchSprite")
    hide = call(ref("loseOffer"), "SetActive", False)
    return ui("loseOffer", "SkipOffer", anchorMin=(0.5, 0.0), anchorMax=(0.5, 0.0), size=(900, 700), pos=(0, 470),
              components=[
                  {"type": "TarvoTools::QuillManager::ButtonYesNoRewarded",
                   "noButtonCanvasGroup": ref("loseNo", "engine::CanvasGroup"), "noButtonDelay": 1.0,
                   "OnNo": [hide, ads("ShowInterstitial", "LevelEnd")],
                   "OnYesBeforeRewarded": [call(rewarded, "StopProgression")],
                   "OnYesAfterRewarded": [call(instance("Games::Game"), "SkipLevel", {"event": 0}), hide]}],
              children=[
        ui("loseSkip", "SkipButton", size=(620, 200), pos=(0, 120), components=[
            {"type": "engine::Image", "sprite": "ui/rounded", "color": yellow, "raycastTarget": True},
            {"type": "engine::Button", "onClick": [call(rewarded, "OnClick")]},
            {"type": "TarvoTools::QuillManager::RewardedButtonSwitchSprite", "rewardedPlacement": "SkipLevel",
             "button": ref("loseSkip", "engine::Button"), "image": ref("loseSkipIcon", "engine::Image"),
             "spriteVideoAvailable": "ui/convoy-icon", "spriteVideoNotAvailable": "ui/rounded",
             "rotateVideoNotAvailable": True, "imageProgression": ref("loseSkipCountdown", "engine::Image"),
             "autoProgression": True, "autoProgressionDuration": 4.0,
             "OnClickBeforeRewarded": [call(yes_no, "OnClickYesBeforeRewarded")],
             "OnClickAfterRewarded": [call(yes_no, "OnClickYesAfterRewarded", {"event": 0})],
             "OnProgressionEnd": [call(yes_no, "OnClickNo")]}], children=[
            image("loseSkipIcon", navy, sprite="ui/convoy-icon", anchor=(0, 0.5), pos=(100, 0), size=(130, 130)),
            text("loseSkipText", "SKIP LEVEL", 70, navy, pos=(60, 0), box=(440, 120)),
            image("loseSkipCountdown", navy, sprite="ui/bar", anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14),
                  size=(560, 14), fill=1),
        ]),
        ui("loseNo", "NoButton", size=(420, 110), pos=(0, -140), components=[
            {"type": "engine::CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
            {"type": "engine::Image", "sprite": "ui/rounded", "color": "#22313FCC", "raycastTarget": True},
            {"type": "engine::Button", "onClick": [call(yes_no, "OnClickNo")]}], children=[
            text("loseNoText", "NO, RETRY", 52, white, box=(420, 110))]),
    ])


def banner_strip(navy, yellow):
    """The strip the banner sits on, at the bottom of the screen, shown while the banner is: a navy
    band with a yellow edge, a little taller than the banner so its edge frames it."""
    return full("bannerStrip", "BannerStrip", active=False, components=[
        {"type": "engine::Canvas", "sortingOrder": 55},
        {"type": "engine::CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], children=[
        ui("bannerStripBand", "Band", anchorMin=(0, 0), anchorMax=(1, 0), pivot=(0.5, 0), size=(0, 200), components=[
            {"type": "engine::Image", "sprite": "", "color": navy, "raycastTarget": True}], children=[
            ui("bannerStripEdge", "Edge", anchorMin=(0, 1), anchorMax=(1, 1), pivot=(0.5, 1), size=(0, 14),
               components=[{"type": "engine::Image", "sprite": "", "color": yellow, "raycastTarget": False}])])])


def main_scene():
    navy, yellow, coral, sky, green, white = "#22313F", "#FFD23F", "#FF6B4A", "#4FC3F7", "#5BC26A", "#FFFFFF"
    background = menu("menuBackground", "Background", "Menus::Background", 100, {
        "maxDelta": 0.05,
        "iconRectTransform": ref("loadingIcon", "engine::RectTransform"),
        "backgroundCanvasGroup": ref("menuBackgroundBody", "engine::CanvasGroup"),
        "autoSplashScreen": False,
        "backgroundImage": ref("backgroundFill", "engine::Image"),
        "backgroundColorSplashScreen": "#22313F",
        "backgroundColorDefault": "#4FC3F7",
        "loadingCanvasGroup": ref("loadingPanel", "engine::CanvasGroup"),
    }, [
        full("backgroundFill", "Fill", components=[
            {"type": "engine::Image", "sprite": "", "color": sky, "raycastTarget": True}]),
        image("loadingIcon", white, sprite="ui/convoy-icon", size=(280, 280), pos=(0, 60), extra=[
            {"type": "TarvoTools::Menus::PulseRotation", "frequency": 1.2, "fadeDelta": 0, "scaleDelta": 0.06,
             "transform": ref("loadingIcon"), "randomStart": False, "rotationDelta": 8}]),
        ui("loadingPanel", "Loading", anchorMin=(0.5, 0.3), anchorMax=(0.5, 0.3), size=(600, 120), components=[
            {"type": "engine::CanvasGroup", "alpha": 1}], children=[
            text("loadingText", "LOADING…", 54, white, box=(600, 120))]),
    ], "menus/Instant", "menus/Instant")

    tap = menu("menuTapToStart", "TapToStart", "Menus::TapToStart", 30, {
        "levelText": ref("tapLevel", "engine::Text")}, [
        rect("tapLevelPlate", "#22313FCC", white, 40, 6, anchor=(0.5, 1), pos=(0, -260), size=(560, 150),
             children=[text("tapLevel", "LEVEL 1", 84, white, box=(560, 150))]),
        ui("tapPrompt", "Prompt", anchorMin=(0.5, 0.22), anchorMax=(0.5, 0.22), size=(900, 140), components=[
            {"type": "engine::CanvasGroup", "alpha": 1},
            {"type": "TarvoTools::Menus::Pulse", "frequency": 1.0, "fadeDelta": 0.25, "scaleDelta": 0.08,
             "transform": ref("tapPrompt"), "canvasGroup": ref("tapPrompt", "engine::CanvasGroup"),
             "randomStart": False}], children=[
            text("tapPromptText", "TAP TO START", 72, white, box=(900, 140))]),
    ], "menus/Fade", "menus/FadeOut", on_show=[
        # A player idling on the start screen gets an automatic interstitial (the remote settings decide
        # whether and after how long).
        play("Tap"), ads("SetAutoAds", True, "TapToStart")], on_hide=[ads("SetAutoAds", False)])

    tuto = menu("menuTuto", "Tuto", "Menus::Tuto", 20, {}, [
        full("tutoLine", "Trail", components=[
            {"type": "engine::Line", "points": [], "thickness": 22, "color": "#FFFFFFB0", "raycastTarget": False},
            {"type": "Menus::LineTrail", "trailRenderer": ref("tutoHand", "engine::TrailRenderer"),
             "line": ref("tutoLine", "engine::Line"), "maxPosition": 25}]),
        ui("tutoPivot", "HandPivot", anchorMin=(0.5, 0.35), anchorMax=(0.5, 0.35), size=(10, 10), pos=(0, 420),
           components=[{"type": "TarvoTools::Menus::PulseRotation", "frequency": 0.7, "fadeDelta": 0,
                        "scaleDelta": 0, "transform": ref("tutoPivot"), "randomStart": False,
                        "rotationDelta": 28}],
           children=[image("tutoHand", white, sprite="ui/hand", pos=(0, -420), size=(220, 220), pivot=(0.3, 0.9),
                           extra=[{"type": "engine::TrailRenderer", "time": 0.6, "emitting": True,
                                   "startWidth": 22, "endWidth": 4, "startColor": "#FFFFFFB0",
                                   "endColor": "#FFFFFF00", "minVertexDistance": 4, "maxPoints": 64}])]),
        text("tutoText", "DRAG TO PUSH THE OBSTACLES", 58, white, anchor=(0.5, 0.2), box=(1000, 140)),
    ], "menus/Fade", "menus/FadeOut")

    # The life bar shrinks along its own y axis: the fill stands on its left end, turned to lie
    # along the frame.
    life_fill = image("lifeFill", green, sprite="ui/bar", anchor=(0, 0.5), pivot=(0.5, 0), pos=(8, 0), size=(48, 624))
    life_fill["rectTransform"]["rotation"] = [0, 0, -90]
    lifebar = menu("menuLifeBar", "LifeBar", "Menus::LifeBar", 10, {
        "floatingLifeTransform": ref("floatingLife"),
        "lifeTransform": ref("lifeIcon"),
        "moveSmoothTime": 0.2,
        "countText": ref("floatingCount", "engine::Text"),
        "lifeBarTransform": ref("lifeFill"),
        "lifeBarSmoothDuration": 0.25,
        "lifeBarRange": [0, 1],
    }, [
        rect("lifeFrame", "#22313F99", white, 28, 5, anchor=(0.5, 1), pos=(40, -170), size=(640, 64), children=[
            life_fill,
        ]),
        image("lifeIcon", coral, sprite="ui/heart", anchor=(0.5, 1), pos=(-310, -170), size=(110, 110)),
        ui("floatingLife", "FloatingLife", size=(160, 90), pos=(0, 0), children=[
            rect("floatingPlate", "#22313FCC", white, 30, 4, size=(150, 80)),
            text("floatingCount", "4", 56, white, box=(150, 80)),
        ]),
    ], "menus/MoveFade", "menus/MoveFadeOut")

    win = menu("menuWin", "Win", "Menus::Win", 40, {
        "level": ref("winLevel", "engine::Text"),
        "score": ref("winScore", "engine::Text"),
        "starA": ref("starA", "Menus::Star"), "unlockAtA": 0.3,
        "starB": ref("starB", "Menus::Star"), "unlockAtB": 0.6,
        "starC": ref("starC", "Menus::Star"), "unlockAtC": 0.95,
        "progressionBar": ref("winBarFill"),
        "barSmoothTime": 0.3,
    }, [
        full("winShade", "Shade", components=[{"type": "engine::Image", "sprite": "", "color": "#22313F80",
                                               "raycastTarget": False}]),
        rect("winPanel", white, "#FFD23F", 60, 10, pos=(0, 120), size=(880, 980), children=[
            text("winLevel", "LEVEL 1", 70, navy, anchor=(0.5, 1), pos=(0, -110), box=(800, 120)),
            text("winTitle", "COMPLETED!", 96, "#F59E0B", anchor=(0.5, 1), pos=(0, -230), box=(820, 140)),
            ui("winStars", "Stars", anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5), size=(700, 220), pos=(0, 90),
               children=[star("starA", -220), star("starB", 0), star("starC", 220)]),
            rect("winBar", "#E6EEF2", "#22313F", 26, 4, pos=(0, -90), size=(640, 56), children=[
                image("winBarFill", yellow, sprite="ui/bar", anchor=(0, 0.5), pivot=(0, 0.5), pos=(6, 0),
                      size=(628, 44))]),
            text("winScoreLabel", "SCORE", 44, "#6B7B8C", pos=(0, -200), box=(600, 70)),
            text("winScore", "000", 110, navy, pos=(0, -300), box=(600, 140)),
        ]),
    ], "menus/ScaleFade", "menus/ScaleFadeOut", on_show=[play("Win"), haptic("Success"),
                                                           ads("ShowInterstitial", "LevelEnd")])

    lose = menu("menuLose", "Lose", "Menus::Lose", 50, {
        "explosionParticleSystem": ref("loseBoom", "engine::ParticleSystem"),
        "titleCanvasGroup": ref("loseTitle", "engine::CanvasGroup"),
        "offer": ref("loseOffer"),
    }, [
        full("loseShade", "Shade", components=[{"type": "engine::Image", "sprite": "", "color": "#3B0F0F99",
                                                "raycastTarget": False}]),
        ui("loseBoom", "Explosion", size=(10, 10), pos=(0, 150), components=[
            {"type": "engine::ParticleSystem", "duration": 0.8, "looping": False, "playOnAwake": False,
             "startLifetime": 0.8, "startSpeed": 900, "startSize": 60, "startColor": "#FF8A3D",
             "rateOverTime": 0, "burstCount": 40, "maxParticles": 60, "gravityModifier": 0,
             "shape": "Sphere", "shapeRadius": 20, "coneAngle": 25}]),
        ui("loseTitle", "Title", size=(900, 400), pos=(0, 150), components=[
            {"type": "engine::CanvasGroup", "alpha": 0}], children=[
            text("loseTitleText", "CONVOY LOST!", 110, coral, box=(900, 180), pos=(0, 60)),
            text("loseRetry", "TRY AGAIN", 60, white, box=(900, 110), pos=(0, -90)),
        ]),
        lose_offer(white, yellow, navy),
    ], "menus/Fade", "menus/FadeOut", on_show=[play("Lose"), haptic("Failure"), call(ref("loseOffer"), "SetActive", True)])

    game = menu("menuGame", "Game", "Menus::Game", 0, {}, [], "menus/Fade", "menus/FadeOut")

    menus = [background, game, lifebar, lose, tap, tuto, win]
    full_screen_ad_starts = [call(instance(AUDIO), "OnAdvertisementShown")]
    full_screen_ad_ends = [call(instance(AUDIO), "OnAdvertisementHidden")]
    main = [
        obj("game", "Game", components=[{"type": "Games::Game", "levelProgression": asset("LevelProgression")}]),
        obj("mainCamera", "MainCamera", tag="MainCamera", pos=(0, 26, -16), rot=(50, 0, 0), components=[
            {"type": "engine::Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 300,
             "clearFlags": "Skybox", "backgroundColor": C["sky"]},
            {"type": "engine::vcam::Brain", "defaultBlend": {"style": "EaseInOut", "time": 0.5},
             "ignoreTimeScale": True},
            {"type": "TarvoTools::CameraManager::CameraManager", "camera": ref("mainCamera", "engine::Camera"),
             "brain": ref("mainCamera", "engine::vcam::Brain"), "defaultTransition": asset("cameras/DefaultBlend")},
        ]),
        obj("sun", "Sun", rot=(50, -120, 0), components=[
            {"type": "engine::Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 1.1},
            {"type": "Levels::RenderSettings::ManagedLight", "light": ref("sun", "engine::Light")}]),
        obj("audio", "Audio", components=[
            {"type": "engine::AudioListener"},
            {"type": "TarvoTools::EasyAudios::EasyAudio", "library": asset("audio/Library"),
             "audioListener": ref("audio", "engine::AudioListener")},
            {"type": "engine::LifecycleEvents", "onStart": [play("Music")]}]),
        obj("easyRemoteConfig", "EasyRemoteConfig", components=[
            {"type": "QuillSDK::EasyRemoteConfig", "initializeAtStart": True}]),
        obj("hapticManager", "HapticManager", components=[
            {"type": "Utils::HapticManager", "delay": 0.1, "buffer": 0.05, "random": 0.0}]),
        obj("touchInput", "TouchInput", components=[
            {"type": "TarvoTools::TouchInput::TouchInputHandler", "autoEnabledOnStart": False}]),
        obj("eventSystem", "EventSystem", components=[{"type": "engine::EventSystem"}]),
        obj("advertisement", "Advertisement", components=[
            {"type": ADS, "showBannerAtStart": True,
             "showBannerAtStartDelay": 5, "showBannerRetryEvery": 15, "sendEvent": True,
             "displayBackgroundForAds": True,
             "OnBannerDisplayed": [call(ref("bannerStrip"), "SetActive", True)],
             "OnBannerNotDisplayed": [call(ref("bannerStrip"), "SetActive", False)],
             # The game falls silent while a full-screen ad plays, and comes back at the player's volume.
             "OnInterstitialShow": full_screen_ad_starts, "OnRewardedShow": full_screen_ad_starts,
             "OnInterstitialHide": full_screen_ad_ends, "OnRewardedHide": full_screen_ad_ends},
            {"type": "engine::LifecycleEvents", "onStart": [
                call(ref("advertisement", "TarvoTools::QuillManager::Advertisement"), "Initialize")]}], children=[
            full("adsCover", "LoadingAdsBackground", active=False, components=[
                {"type": "engine::Canvas", "sortingOrder": 200},
                {"type": "engine::CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                {"type": "engine::GraphicRaycaster"},
                {"type": "engine::Image", "sprite": "", "color": "#000000B4", "raycastTarget": True},
                {"type": "TarvoTools::QuillManager::LoadingAdsBackground"}], children=[
                ui("adsCoverClose", "Close", anchorMin=(1, 1), anchorMax=(1, 1), pivot=(1, 1), size=(120, 120),
                   pos=(-40, -40), components=[
                    {"type": "engine::Image", "sprite": "ui/rounded", "color": "#FFFFFF60", "raycastTarget": True},
                    {"type": "engine::Button", "onClick": [
                        call(ref("adsCover", "TarvoTools::QuillManager::LoadingAdsBackground"), "ButtonClose")]}],
                   children=[text("adsCoverCloseLabel", "X", 64, white, box=(120, 120))])])]),
        obj("menuManager", "MenuManager", components=[
            {"type": "TarvoTools::Menus::MenuManager", "transitionIn": asset("menus/Fade"),
             "transitionOut": asset("menus/FadeOut"), "menuList": {
                "background": ref("menuBackground", "Menus::Background"),
                "game": ref("menuGame", "Menus::Game"),
                "lifeBar": ref("menuLifeBar", "Menus::LifeBar"),
                "lose": ref("menuLose", "Menus::Lose"),
                "tapToStart": ref("menuTapToStart", "Menus::TapToStart"),
                "tuto": ref("menuTuto", "Menus::Tuto"),
                "win": ref("menuWin", "Menus::Win")}}],
            children=menus + [banner_strip(navy, yellow)]),
    ]
    write(ASSETS, "scenes/Main.scene.json", main)


def progression():
    """The first loop plays every level once, in order (the first is the tutorial); then the game
    alternates a step of the harder half of the levels with a step of the easier half but the
    tutorial, each step taking its levels in turn in a seeded order, so that all of them come round."""
    lv = lambda n: asset(f"levels/Level_{n:02d}")  # noqa: E731
    count = len(LEVELS)
    half = count // 2
    write(ASSETS, "resources/LevelProgression.asset.json", {
        "type": "Levels::LevelProgression",
        "defaultlevel": lv(1),
        "seed": 7321,
        "loops": [
            {"levelMin": 0, "steps": [{"levels": [lv(cfg["n"])]} for cfg in LEVELS]},
            {"levelMin": count, "steps": [{"levels": [lv(n) for n in range(half + 1, count + 1)]},
                                          {"levels": [lv(n) for n in range(2, half + 1)]}]},
        ],
    })


def main():
    write_resources()
    write_audio_library()
    for v in VEHICULES:
        write(ASSETS, f"templates/vehicules/{v[0]}.template.json", vehicule_template(*v))
    for name, row in PROPS.items():
        write(ASSETS, f"templates/props/{name}.template.json", prop_template(name, *row))
    write(ASSETS, "templates/props/Zombi.template.json", zombi_template())
    for name, mid, kind in INTROS:
        write(ASSETS, f"templates/track/intro/{name}.template.json", intro_template(name, mid, kind))
    for name, kind in (("Forest", "forest"), ("Farm", "farm"), ("Village", "village")):
        write(ASSETS, f"templates/decor/{name}.template.json", decor_template(name, kind))
    write(ASSETS, "templates/level/Pusher.template.json", pusher_template())
    for cfg in LEVELS:
        chunk, length = level_chunk(cfg)
        write(ASSETS, f"templates/track/levels/Level_{cfg['n']:02d}.template.json", chunk)
        level_scene(cfg, length)
    progression()
    main_scene()


if __name__ == "__main__":
    main()

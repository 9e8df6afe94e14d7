// Cost and heap traffic of turning the interface into the frame's 2D draw list: a 300-element
// canvas (sliced images, texts, rounded rectangles, plain images), then the game's own menus on the
// shipped content (booted Main scene, with the tap-to-start, life bar and win screens up at once).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Simulation.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawing.h"
#include "menus/TapToStart.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in, and a variable set to nothing still
// counts as set.
fs::path Assets() {
    const char* assets = std::getenv("CONVOY_ASSETS");
    return assets ? fs::path(assets) : fs::path(CONVOY_SOURCE_ASSETS);
}

/// Builds the list `state` times, reporting allocations, vertices and draw commands per frame.
void MeasureBuild(benchmark::State& state, engine::DrawList2D& list) {
    engine::UiDrawing::Build(list);  // warm: sprites read, glyphs rasterised, layouts made
    engine::UiDrawing::Build(list);
    bench::TimeCountingAllocations(state, "allocs/frame", [&](long long) {
        engine::UiDrawing::Build(list);
        // Makes the vertices count as used, so the compiler cannot drop the work that fills them.
        benchmark::DoNotOptimize(list.vertices.data());
    });
    // Both counts describe the list as the last timed build left it.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

// Needs only a simulation and the content folder, not a booted game, so its cost does not change
// with the game's menus.
void BM_Canvas300Elements(benchmark::State& state) {
    engine::Simulation simulation;
    engine::Content::Initialise(Assets());
    engine::Screen::SetSize(1080, 1920, 420.0f);
    engine::SceneObject* root = engine::SceneObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    for (int i = 0; i < 300; ++i) {
        engine::SceneObject* element = engine::SceneObject::CreateUI("Element");
        element->transform().SetParent(&root->transform(), false);
        auto& rect = static_cast<engine::RectTransform&>(element->transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        // Ten columns 100 apart and thirty rows 60 apart: element 299 lands at (960, 1800). At 96
        // by 52 each element is smaller than its cell, so neighbours do not overlap.
        rect.SetAnchoredPosition({static_cast<float>(60 + (i % 10) * 100), static_cast<float>(60 + (i / 10) * 60)});
        rect.SetSizeDelta({96, 52});
        // The kinds take turns, 75 of each, so neighbours in a row differ. The default case is an
        // image with no sprite set.
        switch (i % 4) {
            case 0: element->AddComponent<engine::Image>()->sprite = "ui/bar"; break;
            case 1: {
                auto* text = element->AddComponent<engine::Text>();
                text->text = "SCORE " + std::to_string(i);
                // Text falls on every fourth index, which gives 15 different sizes from 21 to 49,
                // so glyphs are needed at many sizes.
                text->fontSize = 20 + i % 30;
                text->alignment = engine::TextAnchor::MiddleCenter;
                break;
            }
            case 2: {
                auto* shape = element->AddComponent<engine::Rectangle>();
                shape->cornerRadius = 20;
                shape->borderWidth = 3;
                break;
            }
            default: element->AddComponent<engine::Image>(); break;
        }
    }
    // Lets the new components start and the canvas lay itself out before the first build.
    simulation.RunFrames(2);
    engine::DrawList2D list;
    MeasureBuild(state, list);
    // This state is shared by the whole process, so it is released here before another benchmark
    // sets up its own.
    engine::UiDrawing::Shutdown();
    engine::Content::Shutdown();
}
BENCHMARK(BM_Canvas300Elements)->Unit(benchmark::kMicrosecond);

// Boots the real game, runs it until the first menu is up, adds two more screens, measures, then
// checks that the title really was laid out.
void BM_GameMenus(benchmark::State& state) {
    const int sink = engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", e.message.c_str());
    });
    const fs::path data = fs::temp_directory_path() / ("convoy-bench-ui-" + std::to_string(::getpid()));
    fs::remove_all(data);
    app::PrepareRun({data});
    {
        // The enclosing block destroys the loop before the shutdown calls below.
        engine::Loop loop{engine::Loop::Settings{true, 1.0 / 60.0}};
        const std::string error = app::Boot(Assets());
        auto* manager = TarvoTools::Menus::MenuManager::Instance();
        // Asks the manager afresh each time and accepts only the fully shown state; a missing
        // manager or menu counts as not shown.
        const auto tapShown = [&] {
            auto* tap = manager ? manager->MenuList().TapToStart<Menus::TapToStart>() : nullptr;
            return tap && tap->State() == TarvoTools::Menus::Menu::States::Shown;
        };
        // A boot error stops this before the first frame, and the cap of 2000 frames ends the wait
        // for a menu that never appears.
        for (int i = 0; i < 2000 && error.empty() && !tapShown(); ++i) loop.RunFrame();
        // The wait can end in several ways, so both conditions are tested again. A boot error is
        // reported in preference to the missing menu.
        if (!error.empty() || !tapShown()) {
            state.SkipWithError(error.empty() ? "the tap-to-start menu never showed" : error.c_str());
        } else {
            // The manager cannot be null here, since the menu was found through it.
            manager->MenuList().LifeBar()->ShowImmediately();
            manager->MenuList().Win()->ShowImmediately();
            for (int i = 0; i < 120; ++i) loop.RunFrame();
            engine::DrawList2D list;
            MeasureBuild(state, list);
            // The tap-to-start title is real text on screen.
            const engine::SceneObject* title = engine::SceneObject::Find("tapLevel");
            const auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
            const auto* layout = text ? engine::UiDrawing::LayoutOf(*text) : nullptr;
            // The space in the seven-character title produces no quad, which leaves six. Any
            // missing link in the chain above leaves the layout null and fails the run too.
            if (!layout || layout->quads().size() != 6) state.SkipWithError("\"LEVEL 1\" did not come out as six glyphs");
        }
    }
    app::Shutdown();
    engine::UiDrawing::Shutdown();
    // Removed after the shutdown calls, so their warnings and errors still reach stderr.
    engine::Log::RemoveSink(sink);
    fs::remove_all(data);
}
// A fixed count keeps the library from calling the function again with growing counts to find one,
// which would boot the game each time.
BENCHMARK(BM_GameMenus)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

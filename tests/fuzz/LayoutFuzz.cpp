// Screen layout files: any text is read, with the game's theme and without, into a layout or
// a "file:line: what" reason; a layout that reads is built into a canvas and laid out for a
// frame. Nothing may crash, hang or overflow, whatever the file says.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/render/Screen.h>
#include <engine/ui/UILayout.h>
#include <engine/ui/UISystem.h>

namespace {

struct World {
    qm::Engine engine;
    qm::Scene* scene = nullptr;
    std::optional<qm::UILayout> theme;
};

World& TheWorld() {
    static World* w = new World; // lives to the end, as the game's own engine does
    return *w;
}

void Trap() { __builtin_trap(); }

// A reason names the file first: "fuzz.xml:<line>: ...".
void CheckReason(const std::string& error) {
    if (error.rfind("fuzz.xml:", 0) != 0) Trap();
}

void BuildAndLayOut(const qm::UILayout& layout) {
    World& w = TheWorld();
    qm::UIView view = layout.BuildCanvas(*w.scene);
    qm::GameObject* canvas = view.rootObject();
    if (!canvas) return;
    canvas->SetActive(true);
    w.engine.RunFrames(1);
    qm::GameObject::Destroy(canvas);
    w.engine.RunFrames(1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetConsole(false);
    qm::Screen::SetSize(1280, 720);
    World& w = TheWorld();
    w.engine.Own<qm::UISystem>();
    w.engine.scenes().Register("Layouts", [](qm::Scene&) {});
    w.scene = w.engine.scenes().LoadScene("Layouts");
    if (!w.scene) Trap();
    std::ifstream in(QM_SOURCE_DIR "/content/ui/theme.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    w.theme = qm::UILayout::Parse(text, "ui/theme.xml", nullptr, error);
    if (!w.theme) Trap(); // the shipped theme must read
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    World& w = TheWorld();
    const qm::UILayout* themes[] = {&*w.theme, nullptr};
    for (const qm::UILayout* theme : themes) {
        std::string error;
        auto layout = qm::UILayout::Parse(text, "fuzz.xml", theme, error);
        if (!layout) {
            CheckReason(error);
            continue;
        }
        if (layout->file() != "fuzz.xml") Trap();
        BuildAndLayOut(*layout);
    }
    return 0;
}

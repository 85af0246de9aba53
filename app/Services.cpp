/*
 * Builds the lasting services in a fixed order and relays the quit state from the platform. The
 * platform is attached to the engine before the other services are created. An existing controller
 * is reused, and SetSettings runs either way.
 */
#include "Services.h"

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <game/data/Controller.h>
#include <game/menus/ScreenFader.h>
#include <game/menus/SoundBank.h>
#include <game/menus/SoundController.h>
#include <platform/Platform.h>

namespace qm::app {

Services::Services(Engine& engine, const std::string& profileFolder)
    : platform_(std::make_unique<Platform>(profileFolder)) {
    platform_->Attach(engine);
    // The sound player first, so the controller's settings reach it.
    SoundController::Create(SoundBank::Load(QM_GENERATED_CONTENT_DIR "/sounds"));
    ScreenFader::Create(true);
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    c->SetSettings();
}

// Defined here because unique_ptr needs the complete Platform type to delete it.
Services::~Services() = default;

bool Services::QuitRequested() const { return platform_->quit().IsQuitRequested(); }

int Services::QuitCode() const { return platform_->quit().ExitCode(); }

} // namespace qm::app

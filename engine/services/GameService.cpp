/*
 * Moves a service into storage the engine owns, registers the raw pointer under its interface
 * type, and finds it again through the current engine.
 */
#include "engine/services/GameService.h"

#include "engine/core/Engine.h"
#include "engine/services/RewardedVideo.h"

namespace engine {

GameService& GameService::install(Engine& engine, std::unique_ptr<GameService> s) {
    // s has been moved from, so the service is reached through holder from here on.
    auto& holder = engine.own<std::unique_ptr<GameService>>(std::move(s));
    engine.setService<GameService>(holder.get());
    return *holder;
}

GameService* gameService() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<GameService>() : nullptr;
}

RewardedVideo& RewardedVideo::install(Engine& engine, std::unique_ptr<RewardedVideo> v) {
    auto& holder = engine.own<std::unique_ptr<RewardedVideo>>(std::move(v));
    engine.setService<RewardedVideo>(holder.get());
    return *holder;
}

RewardedVideo* rewardedVideo() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<RewardedVideo>() : nullptr;
}

} // namespace engine

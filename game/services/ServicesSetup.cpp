/*
 * Builds the local game service and the local rewarded video, connects each to the game's own
 * display through a callback, and hands their ownership to the engine. The overload with a file
 * name only fills in the options and passes them on.
 */
#include "game/services/ServicesSetup.h"

#include <memory>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalGameService.h"
#include "engine/services/LocalRewardedVideo.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ClassAdsVideo.h"
#include "game/services/ClassSliderServiceView.h"

void ServicesSetup::InstallLocal(engine::Engine& engine, const std::string& file, bool fail) {
    engine::LocalGameService::Options go;
    go.file = file;
    go.fail = fail;
    engine::LocalRewardedVideo::Options vo;
    vo.fail = fail;
    InstallLocal(engine, go, vo);
}

void ServicesSetup::InstallLocal(engine::Engine& engine, engine::LocalGameService::Options go,
                                 engine::LocalRewardedVideo::Options vo) {
    auto gs = std::make_unique<engine::LocalGameService>(engine, go);
    // The achievements and the presenter are set while the service is still owned here; after the
    // move below, gs is empty.
    for (const auto& a : ClassAchievements::Achievements())
        gs->defineAchievement(a.id, a.steps);
    gs->setViewPresenter([](engine::LocalGameService::View v) {
        ClassSliderServiceView::Show(v == engine::LocalGameService::View::Leaderboard
                                         ? ClassSliderServiceView::LEADERBOARD
                                         : ClassSliderServiceView::ACHIEVEMENTS);
    });
    engine::GameService::install(engine, std::move(gs));

    auto video = std::make_unique<engine::LocalRewardedVideo>(vo);
    video->setPresenter([] {
        // If the clip's template can't be created, nothing would be left to end the video, so it
        // is finished at once with false.
        if (!engine::instantiate(ClassAdsVideo::kTemplate))
            if (auto* v = engine::LocalRewardedVideo::current()) v->finish(false);
    });
    engine::RewardedVideo::install(engine, std::move(video));
}

// The player is told on screen when progress will not be saved, and only then; when saving
// stops on a full disk, and when it resumes.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/SaveNotice.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "support/SmallDisk.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Null both when the notice object is gone and when it has no label, so a test can ask at any
// time.
UILabel* noticeLabel(Engine& e) {
    GameObject* g = e.find("SaveNotice");
    return g ? g->getComponentInChildren<UILabel>() : nullptr;
}
} // namespace

TEST(SaveNoticeTest, ShownOnceWhenTheStoreCannotSaveAndGoesAway) {
    fs::path base = fs::temp_directory_path() / ("td_notice_" + std::to_string(::getpid()));
    fs::create_directories(base);
    // An ordinary file stands where the store's path below needs a folder, so nothing can be
    // created under it and the store cannot save.
    std::ofstream(base / "file") << "x";
    {
        Engine e;
        Renderer::installOffscreen(e, 640, 360, false);
        Prefs::install(e, Prefs::open((base / "file" / "data").string()));
        watchSaveNotice(e);
        e.runFrame(1.0f / 60);
        UILabel* label = noticeLabel(e);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text.find("Progress will not be saved"), std::string::npos);
        // The notice must outlive a scene change, or a quick load would take it away unread.
        EXPECT_TRUE(e.find("SaveNotice")->survivesSceneChange());
        e.time().timeScale = 0; // a paused game still lets it go
        e.runFrames(9 * 60);
        EXPECT_EQ(noticeLabel(e), nullptr);
        // The store still cannot save, yet the notice must not come back.
        e.runFrames(10);
        EXPECT_EQ(noticeLabel(e), nullptr) << "told once";
    }
    {
        Engine e;
        Renderer::installOffscreen(e, 640, 360, false);
        // The counterpart: a store that can save brings up no notice. The assertion first makes
        // sure the store really is a lasting one.
        ASSERT_TRUE(Prefs::install(e, Prefs::open((base / "ok").string())).persistent());
        watchSaveNotice(e);
        e.runFrames(3);
        EXPECT_EQ(noticeLabel(e), nullptr);
    }
    fs::remove_all(base);
}

TEST(SaveNoticeTest, AFullDiskIsToldAndSoIsTheSavingThatResumes) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    testing_support::SmallDisk disk(256);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a 256 KiB tmpfs: " << disk.error;
    Engine e;
    Renderer::installOffscreen(e, 640, 360, false);
    Prefs& p = Prefs::install(e, Prefs::open((disk.dir.path / "data").string()));
    ASSERT_TRUE(p.persistent()) << p.openError();
    p.setRetryDelays(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    watchSaveNotice(e);
    e.runFrames(3);
    EXPECT_EQ(noticeLabel(e), nullptr);

    disk.fill();
    p.setString("big", std::string(32 * 1024, 'x'));
    e.runFrame(1.0f / 60);
    ASSERT_NE(noticeLabel(e), nullptr);
    EXPECT_EQ(noticeLabel(e)->text, "Progress is not being saved: the disk is full. It is kept "
                                    "and saved as soon as the file takes it again.");
    e.runFrames(3);
    EXPECT_TRUE(p.savingPaused()) << "still full";

    disk.freeSpace();
    e.runFrame(1.0f / 60); // the store tries again without another write
    EXPECT_FALSE(p.savingPaused());
    ASSERT_NE(noticeLabel(e), nullptr);
    EXPECT_EQ(noticeLabel(e)->text, "Saving resumed: all progress is saved.");
    e.runFrames(9 * 60);
    EXPECT_EQ(noticeLabel(e), nullptr);
}

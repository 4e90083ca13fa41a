/*
 * Checks the play camera: its start position for normal and wide levels, the move when play
 * begins, and panning by the scroll bar. Wide sets up a level of either kind in a state where
 * panning is allowed, and the tests then change one condition at a time.
 */
#include "PlayFixture.h"

namespace {

class CameraTest : public PlayFixture {
protected:
    void Wide(bool wide) {
        // Set before OnInit_Camera, which picks the walls and start position from it.
        game->levelType = wide ? 3 : 0;
        game->OnInit_Camera();
        game->gameState = GameState::Playing;
        game->isCameraMove = true;
    }
    float CameraX() const { return camera->position().x; }
};

TEST_F(CameraTest, ABuildShowsTheWallsAndStartPositionOfItsKind) {
    Wide(true);
    EXPECT_FALSE(tra->m_Wall_Tra->GetChild(0)->activeSelf());
    EXPECT_TRUE(tra->m_Wall_Tra->GetChild(1)->activeSelf());
    EXPECT_FLOAT_EQ(camera->position().y, 24);
    Wide(false);
    EXPECT_TRUE(tra->m_Wall_Tra->GetChild(0)->activeSelf());
    EXPECT_FALSE(tra->m_Wall_Tra->GetChild(1)->activeSelf());
    EXPECT_FLOAT_EQ(camera->position().y, 20);
}

TEST_F(CameraTest, PlayStartsWithAMoveToThePlayPosition) {
    Wide(false);
    // Moved away first, to show that starting play returns to the start height before easing down
    // to 18.
    camera->SetPosition({3, 3, 3});
    game->OnStartGame_Camera();
    EXPECT_FLOAT_EQ(camera->position().y, 20) << "from the start position";
    Seconds(0.6f);
    EXPECT_NEAR(camera->position().y, 18, 1e-4);
}

TEST_F(CameraTest, TheScrollBarPansAWideLevelWithinItsRange) {
    Wide(true);
    struct Case {
        float value, x;
    };
    // The bar maps 0 to 1 onto x from -6 to 6, so 0.25 gives -6 + 0.25 * 12 = -3. Values outside
    // are clamped, so 2 gives 6.
    for (Case c : {Case{0, -6}, Case{1, 6}, Case{0.5f, 0}, Case{0.25f, -3}, Case{-1, -6}, Case{2, 6}}) {
        ui->OnClick_MapScrollbar(c.value);
        EXPECT_FLOAT_EQ(CameraX(), c.x) << c.value;
        EXPECT_FLOAT_EQ(camera->position().y, 24) << "only x follows the bar";
    }
}

TEST_F(CameraTest, TheScrollBarDoesNothingOnNormalLevelsOrWhilePaused) {
    Wide(false);
    ui->OnClick_MapScrollbar(1);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    Wide(true);
    game->OnGame_Pause();
    ui->OnClick_MapScrollbar(1);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    // Playing again, so only isCameraMove can hold the camera still here.
    game->gameState = GameState::Playing;
    game->isCameraMove = false;
    ui->OnClick_MapScrollbar(1);
    EXPECT_FLOAT_EQ(CameraX(), 0);
}

} // namespace

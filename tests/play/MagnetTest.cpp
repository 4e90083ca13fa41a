/*
 * Checks how many distractors the magnet pulls, to which of its two poles, and that they return.
 * OnMagnet moves the pulled models from m_Model_Tra to m_DestroyModel_Tra at once, so the size of
 * a pull can be read without waiting; the flight and the return need Seconds().
 */
#include "PlayFixture.h"
#include "core/StaticData.h"

#include <vector>

namespace {

class MagnetTest : public PlayFixture {
protected:
    // Kinds run through 1 to 14 and places through rows of eight: i = 9 gives kind 10 at x = -3, z
    // = 1. The result keeps the order of adding, which is the order the magnet takes them in.
    std::vector<Qel_Model*> AddDistractors(int n) {
        std::vector<Qel_Model*> models;
        for (int i = 0; i < n; ++i)
            models.push_back(AddModel(1 + i % 14, false,
                                      {static_cast<float>(i % 8) - 4, 0.5f, static_cast<float>(i / 8)}));
        return models;
    }
    static constexpr engine::Vec3 kLeft{-5, 8, 0};
    static constexpr engine::Vec3 kRight{5, 8, 0};
};

} // namespace

TEST_F(MagnetTest, PullsThreeInTenOfTheDistractorsAlternatelyLeftFirst) {
    static_assert(StaticData::magnetModelNum == 50);
    std::vector<Qel_Model*> models = AddDistractors(40);
    game->OnMagnet(kLeft, kRight);
    EXPECT_EQ(tra->m_Model_Tra->childCount(), 28);
    EXPECT_EQ(tra->m_DestroyModel_Tra->childCount(), 12);
    Seconds(0.35f);
    for (int i = 0; i < 12; ++i) {
        engine::Vec3 pole = i % 2 == 0 ? kLeft : kRight;
        EXPECT_NEAR(models[i]->gameObject()->position().x, pole.x, 1e-3f) << i;
    }
    EXPECT_EQ(models[12]->gameObject()->parent(), tra->m_Model_Tra.Get()) << "the rest stay on the field";
}

TEST_F(MagnetTest, TakesTheWholePartOfThreeInTen) {
    struct Case {
        int distractors, pulled;
    };
    // Fractions are cut off: 3 gives 0.9 and pulls none, 4 gives 1.2 and pulls 1, 7 gives 2.1 and
    // pulls 2.
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 2}}) {
        SCOPED_TRACE(c.distractors);
        for (const auto& child : tra->m_Model_Tra->children())
            engine::Destroy(child.get());
        for (const auto& child : tra->m_DestroyModel_Tra->children())
            engine::Destroy(child.get());
        // Destroyed models leave their holders with this frame and would otherwise spoil the next
        // count.
        Frames(1);
        AddDistractors(c.distractors);
        game->OnMagnet(kLeft, kRight);
        EXPECT_EQ(tra->m_DestroyModel_Tra->childCount(), c.pulled);
    }
}

TEST_F(MagnetTest, PulledModelsComeBackUnderTheDistractorsAndCountAgain) {
    AddDistractors(10);
    game->OnMagnet(kLeft, kRight);
    Seconds(0.6f);
    EXPECT_EQ(tra->m_Model_Tra->childCount(), 10);
    EXPECT_EQ(tra->m_DestroyModel_Tra->childCount(), 0);
    game->OnMagnet(kLeft, kRight);
    // Three out of ten; if the returned models did not count, the seven others would give 2.
    EXPECT_EQ(tra->m_DestroyModel_Tra->childCount(), 3);
}

/*
 * Checks the prompt, settings and loading panels on a bare scene, with only the labels, buttons
 * and images each test needs. Time is stepped by hand, mostly in frames of 0.125 s, which a float
 * holds exactly, so sums such as 12 frames = 1.5 s carry no rounding and a panel can be pinned to
 * the frame in which it closes.
 */
#include "ScreensFixture.h"
#include "engine/resources/Sprite.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "profile/UserData.h"
#include "screens/UI_Loading.h"
#include "screens/UI_Prompt.h"
#include "screens/UI_Setting.h"

#include <memory>

using engine::GameObject;

namespace {

class SmallPanelsTest : public ScreensTest {
protected:
    // Must run before ShowPrompt, which opens whatever panel sits in the prompt's slot.
    UI_Prompt* MakePrompt() {
        auto* prompt = AddPanel<UI_Prompt>(UIID::UI_Prompt);
        prompt->m_Prompt_Info_Text = Label(prompt->gameObject(), "Info");
        return prompt;
    }
    // Opening comes first and Init second, for the first message and for one that replaces it.
    void ShowPrompt(int type) {
        UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None)->GetComponent<UI_Prompt>()->Init(type);
    }
};

// Sprites are compared by pointer, so each call yields a picture of its own, and the path only
// names it.
std::shared_ptr<const engine::Sprite> Picture(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->path = name;
    return s;
}

} // namespace

TEST_F(SmallPanelsTest, PromptShowsItsMessageAndClosesAfterShowTime) {
    UI_Prompt* prompt = MakePrompt();
    ShowPrompt(100);
    EXPECT_EQ(prompt->m_Prompt_Info_Text->text(), "The magnet doesn't work on wide fields.");
    Frames(11, 0.125f); // 1.375 s
    EXPECT_TRUE(IsOpen(UIID::UI_Prompt));
    // The twelfth frame brings the total to 1.5 s, the show time.
    Frames(1, 0.125f);
    EXPECT_FALSE(IsOpen(UIID::UI_Prompt));
}

TEST_F(SmallPanelsTest, APromptShownAgainRestartsItsTime) {
    UI_Prompt* prompt = MakePrompt();
    ShowPrompt(100);
    Frames(10, 0.125f);
    // 1.25 s have passed. Without a restart the prompt would close two frames later; with it,
    // eleven more frames must leave it open.
    ShowPrompt(0);
    EXPECT_EQ(prompt->m_Prompt_Info_Text->text(), "Not enough gold!");
    Frames(11, 0.125f);
    EXPECT_TRUE(IsOpen(UIID::UI_Prompt));
    Frames(1, 0.125f);
    EXPECT_FALSE(IsOpen(UIID::UI_Prompt));
}

TEST_F(SmallPanelsTest, SwitchesStoreTheirValueAndShowIt) {
    auto* setting = AddPanel<UI_Setting>(UIID::UI_Setting);
    GameObject* panel = setting->gameObject();
    setting->m_Close_Btn_Obj = ButtonObj(panel, "Close");
    setting->m_Sound_Btn_Obj = ButtonObj(panel, "Sound");
    setting->m_Shake_Btn_Obj = ButtonObj(panel, "Shake");
    // The picture that changes sits on a child of the button, not on the button itself.
    auto* soundImage = Child(setting->m_Sound_Btn_Obj.Get(), "Switch")->AddComponent<engine::Image>();
    auto* shakeImage = Child(setting->m_Shake_Btn_Obj.Get(), "Switch")->AddComponent<engine::Image>();
    auto soundOn = Picture("sound on"), soundOff = Picture("sound off");
    auto shakeOn = Picture("shake on"), shakeOff = Picture("shake off");
    // The order is on first, off second.
    setting->m_Sound_Sprites = {soundOn, soundOff};
    setting->m_Shake_Sprites = {shakeOn, shakeOff};
    // Sound stays on and shake is switched off before opening, so the panel must read both values
    // and cannot simply show one state for both.
    UserData::CloseShake();

    UIManager::OpenUI(UIID::UI_Setting, UIID::UI_None);
    EXPECT_EQ(soundImage->sprite(), soundOn);
    EXPECT_EQ(shakeImage->sprite(), shakeOff);

    Click(setting->m_Sound_Btn_Obj.Get());
    EXPECT_FALSE(UserData::IsOpenSound());
    EXPECT_EQ(soundImage->sprite(), soundOff);
    Click(setting->m_Sound_Btn_Obj.Get());
    EXPECT_TRUE(UserData::IsOpenSound());
    // A stored 0 means on. The default of -1 tells a stored value from a missing key.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("sound", -1), 0);
    EXPECT_EQ(soundImage->sprite(), soundOn);

    Click(setting->m_Shake_Btn_Obj.Get());
    EXPECT_TRUE(UserData::IsOpenShake());
    EXPECT_EQ(shakeImage->sprite(), shakeOn);

    Click(setting->m_Close_Btn_Obj.Get());
    // The close is bracketed: still open after 29 frames, gone after 31.
    Frames(29);
    EXPECT_TRUE(IsOpen(UIID::UI_Setting));
    Frames(2);
    EXPECT_FALSE(IsOpen(UIID::UI_Setting));
}

TEST_F(SmallPanelsTest, LoadingFillsItsBarInTwoSecondsThenOpensTheHomeScreen) {
    auto* loading = AddPanel<UI_Loading>(UIID::UI_Loading);
    GameObject* panel = loading->gameObject();
    loading->m_LoadingInfo_Text = Label(panel, "Tip");
    loading->m_Loading_Slider = Child(panel, "Bar")->AddComponent<engine::Slider>();
    // With tips available the panel replaces its text; the last test leaves this field alone and
    // expects the text to stay.
    loading->infoSum = 10;
    AddPlainPanel(UIID::UI_Main);

    Frames(1, 0.125f); // the manager opens the loading panel once the root has loaded
    ASSERT_TRUE(IsOpen(UIID::UI_Loading));
    EXPECT_EQ(loading->m_Loading_Slider->maxValue(), 10);
    // The text must not begin with a key prefix, which would mean the tip was never looked up in
    // the language table.
    EXPECT_EQ(loading->m_LoadingInfo_Text->text().rfind("txt_", 0), std::string::npos);
    EXPECT_FALSE(loading->m_LoadingInfo_Text->text().empty());

    // Sixteen frames make the two seconds. The full bar is still shown for that frame, and home
    // opens on the next.
    Frames(16, 0.125f);
    EXPECT_FLOAT_EQ(loading->m_Loading_Slider->value(), 10);
    EXPECT_TRUE(IsOpen(UIID::UI_Loading));
    EXPECT_FALSE(IsOpen(UIID::UI_Main));
    Frames(1, 0.125f);
    EXPECT_FALSE(IsOpen(UIID::UI_Loading));
    EXPECT_TRUE(IsOpen(UIID::UI_Main));
    EXPECT_EQ(UIManager::Instance()->curUIID, UIID::UI_Main);
}

TEST_F(SmallPanelsTest, LoadingWithoutTipsKeepsTheLaidOutText) {
    auto* loading = AddPanel<UI_Loading>(UIID::UI_Loading);
    loading->m_LoadingInfo_Text = Label(loading->gameObject(), "Tip");
    loading->m_LoadingInfo_Text->SetText("Loading");
    UIManager::OpenUI(UIID::UI_Loading, UIID::UI_None);
    EXPECT_EQ(loading->m_LoadingInfo_Text->text(), "Loading");
}

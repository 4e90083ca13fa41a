#include "play/Qel_Game.h"
#include "profile/UserData.h"

// The flights are not drawn yet: the award is granted at once.
void Qel_Game::OnAddAwardAnim(int type, int num, engine::Vec3 /*startPos*/) {
    switch (type) {
    case 0:
        UserData::AddGold(num);
        break;
    case 1:
        UserData::AddPower(num);
        break;
    case 2:
        UserData::SetHintNum(UserData::GetHintNum() + num);
        break;
    case 3:
        UserData::SetCoolTimeNum(UserData::GetCoolTimeNum() + num);
        break;
    case 4:
        UserData::SetMagnetNum(UserData::GetMagnetNum() + num);
        break;
    case 5:
        UserData::SetAddLevelTimeNum(UserData::GetAddLevelTimeNum() + num);
        break;
    default:
        break;
    }
}
